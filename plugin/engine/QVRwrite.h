// The output sink: the one place that knows where plot command text goes.
// On the file routes (device spool or file output) it appends to the open
// plot file through a buffered writer; on the direct route it hands each
// text to the device-services bundle through the request record.
#pragma once
#include <string>

#include "plugin/engine/QVRplotWriter.h"

// Writes the characters of `text` (no terminator, nothing added).
// Returns 0 when the text was written, buffered or there was nothing to do
// (empty text, or CANCELED set: then nothing is touched at all).
// File routes: appends to the plot file QVR_G_plotFileRef; with no plot file
// open (commands written outside a panel) nothing is written. A failed system
// write returns its code, sets CANCELED and tells the user which file failed;
// the same error is returned for every later write to that file.
// Direct route: the text goes to QVR_commandText/QVR_commandLength of
// QVR_Answer and is pushed with service 9 (USB) or 5 (serial); the
// Centronics and file methods leave it in the record. A text longer than 255 characters is pushed in
// 255-character pieces. The push result is not examined (the service
// reports its own failures); 0 is returned.
ASInt32 QVRWriteCstring(SPPluginRef plugin, FILE* file, FSSpec fileSpec, const char* text);

// The same for the first `n` characters of `text`, which the caller has
// counted (the command writer knows the length of every line it builds).
ASInt32 QVRWriteText(SPPluginRef plugin, FILE* file, FSSpec fileSpec, const char* text, ASInt32 n);
// The name the plot file `refNum`, just opened, is told by when a write to it
// fails: the file's own (UTF-8), of which its FSSpec holds only the first 63
// bytes. Without it, the FSSpec's name is told.
void QVRnamePlotFile(ASInt16 refNum, const std::string& name);

// QVRWriteText for writers that hold the file's FSSpec and pass it on by
// reference, as every command does.
ASInt32 QVRwritePlotText(SPPluginRef plugin, const FSSpec& fileSpec, const char* text, ASInt32 n);

// A text made in place: where QVRwritePlotText would only append a text of
// up to `most` bytes to the plot file's buffer, the room at the buffer's end
// (the record's command text cleared as a write clears it), else null. The
// caller makes its text there and keeps its first `n` bytes with
// QVRkeepPlotText, writing nothing else in between; the file gets the bytes
// QVRwritePlotText would have given it.
char* QVRplotTextRoom(ASInt32 most);
void QVRkeepPlotText(ASInt32 n);

// Counting instead of writing, to learn what some commands would take:
// from QVRbeginCountingPlotText to QVRendCountingPlotText every text is
// counted and goes nowhere (no plot file, no buffer, no device); the end
// returns the bytes counted. Writers behave as they do for a plot file.
void QVRbeginCountingPlotText(void);
double QVRendCountingPlotText(void);

// Hands back `error` unchanged; shows nothing.
ASInt32 QVRdescribeFSWriteError(SPPluginRef plugin, ASInt32 error);

// Writes out what the sink still buffers for the current plot file and
// forgets the file. Whoever closes a plot file calls this first, also after
// a cancel (what was written before the cancel belongs in the file).
// Returns 0 or the write error (which has then set CANCELED and been shown).
ASInt32 QVRflushPlotFile(SPPluginRef plugin);

