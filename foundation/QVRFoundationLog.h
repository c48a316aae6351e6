// The bundle's console log and status line. Every console line of the
// bundle goes through here, to the process's console (CFConsole: standard
// error, when the process asked for traces); lines are usually led by their
// function's or service's name in brackets. The status line is the text the bundle leaves
// in QVR_statusMessage of the record being served.
#pragma once
#include "platform/corefoundation/CFString.h"

// Prints on the console, as formatted (no line end is added).
void QVR_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints `text` and a line end on the console.
void QVR_logLine(const char* text);
// Prints on the console, as formatted: a failed file-system call.
void QVR_logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Silences (true) or restores the console log. Returns the previous state.
bool QVR_silenceLog(bool silenced);

// Replaces QVR_statusMessage of the record being served with the formatted
// text (at most 1023 bytes). The status strings are kept by the bundle for
// as long as it is loaded (one per distinct text), so no record ever holds
// a reference that was freed and none needs releasing.
void QVR_setStatus(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A string equal to `text` that the bundle keeps while it is loaded (one per
// distinct text), for the references it puts into records; null when `text`
// is null or cannot be read as UTF-8 text of at most 64 KiB.
CFStringRef QVR_keepString(CFStringRef text);
CFStringRef QVR_keepCString(const char* text);
