// The one way engine units write commands: the few shapes of command line the
// writers, panels and preambles use, each a call of the command writer
// QVRWriteFullCommand (or, for a literal, of the output sink). A unit names
// where it writes once, as a QVRemitOut, and passes that on.
//
// Every emitter returns 0 or the error of its sink write (the sink has then
// stopped the run and told the user); a line whose command entry is empty
// while a value follows it is not written (0).
#pragma once
#include "plugin/engine/QVRwrite.h"
#include "plugin/engine/QVRwriteCommand.h"

// Where commands go: the three arguments every plot writer passes on.
struct QVRemitOut {
  SPPluginRef plugin;
  FILE* file;
  FSSpec fileSpec;
};

// Entry `command` alone, no terminator.
inline ASInt32 QVRemit_entry(const QVRemitOut& o, ASInt32 command) {
  return QVRWriteFullCommand(o.plugin, o.file, o.fileSpec, nullptr, command, kQVR_FormEntry, 0, 0, 0,
                             kQVR_TermNone, 0, 0, 0, 0);
}

// Entry `command`, then the line terminator (entry 40).
inline ASInt32 QVRemit_entryTerm(const QVRemitOut& o, ASInt32 command) {
  return QVRWriteFullCommand(o.plugin, o.file, o.fileSpec, nullptr, command, kQVR_FormEntryTerm, 0, 0,
                             0, kQVR_TermLine, 0, 0, 0, 0);
}

// Entry `command`, `value` as plot-file number text with `decimals` places,
// then the terminator by code (the line terminator unless told otherwise). A
// value that is not a finite number refuses the line (paramErr).
inline ASInt32 QVRemit_value(const QVRemitOut& o, ASInt32 command, double value, short decimals = 0,
                             double terminator = kQVR_TermLine) {
  return QVRWriteFullCommand(o.plugin, o.file, o.fileSpec, nullptr, command, kQVR_Form1D, value, 0, 0,
                             terminator, 0, 0, decimals, 0);
}

// `text` (an entry's text, a literal, or "") followed by (a, b) as one
// coordinate pair with no decimals, then the line terminator.
inline ASInt32 QVRemit_pair(const QVRemitOut& o, const char* text, double a, double b) {
  return QVRWriteFullCommand(o.plugin, o.file, o.fileSpec, text, kQVR_CmdNone, kQVR_FormPair, a, b, 0,
                             kQVR_TermLine, 0, 0, 0, 0);
}

// Entry `command` with the point (x, y), then the line terminator: in the
// coordinate form of the current emulation (kQVR_MethodCommon) or as a plain
// pair (kQVR_MethodPair). Moves only: no velocity command and no tool state
// (QVRtoolUpDown.h is for tool moves).
inline ASInt32 QVRemit_move(const QVRemitOut& o, ASInt32 command, double x, double y,
                            double method = kQVR_MethodCommon) {
  return QVRWriteFullCommand(o.plugin, o.file, o.fileSpec, nullptr, command, kQVR_FormCoord, x, y, 0,
                             kQVR_TermLine, 0, 0, 0, method);
}

// Entry `command` with (x, y, z) as one line, then the line terminator.
inline ASInt32 QVRemit_move3D(const QVRemitOut& o, ASInt32 command, double x, double y, double z) {
  return QVRWriteFullCommand(o.plugin, o.file, o.fileSpec, nullptr, command, kQVR_Form3D, x, y, z,
                             kQVR_TermLine, 0, 0, 0, 0);
}

// A literal, unchanged.
inline ASInt32 QVRemit_literal(const QVRemitOut& o, const char* text) {
  return QVRWriteCstring(o.plugin, o.file, o.fileSpec, text);
}

// A literal, `value` as plot-file number text (no decimals), the terminator.
inline ASInt32 QVRemit_literalValue(const QVRemitOut& o, const char* text, double value) {
  return QVRWriteFullCommand(o.plugin, o.file, o.fileSpec, text, kQVR_CmdNone, kQVR_FormNumber, value, 0,
                             0, kQVR_TermLine, 0, 0, 0, 0);
}

// A literal, then the line terminator.
inline ASInt32 QVRemit_literalTerm(const QVRemitOut& o, const char* text) {
  return QVRWriteFullCommand(o.plugin, o.file, o.fileSpec, text, kQVR_CmdNone, kQVR_FormTextTerm, 0, 0,
                             0, kQVR_TermLine, 0, 0, 0, 0);
}

// `value` alone as dialog number text with `decimals` places.
inline ASInt32 QVRemit_number(const QVRemitOut& o, double value, short decimals = 0) {
  return QVRWriteDouble(o.plugin, o.file, o.fileSpec, value, decimals);
}

// The line terminator alone; the line then counts as terminated.
inline ASInt32 QVRemit_terminator(const QVRemitOut& o) {
  return QVRWritekTERM(o.plugin, o.file, o.fileSpec);
}
