// The command writer: builds one command line (entry of the emulation's
// command list, numbers or a point, terminator) in a bounded 255-character
// buffer and writes it with one call of the output sink. The command list of
// the current emulation is read from the resource file once and kept.
#include "plugin/engine/QVRwriteCommand.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/corefoundation/CFConsole.h"
#include "plugin/engine/QVRwrite.h"
#include "plugin/engine/QVRwriteCoord.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRstopJob.h"
#include "plugin/core/QVRsuites.h"

namespace {

// ---- The kept command list ---------------------------------------------------

struct CommandList {
  bool kept;
  ASInt32 emulation;
  char entries[kQVR_CommandListSize + 1][kQVR_CommandLineMax + 1];
  ASInt32 lengths[kQVR_CommandListSize + 1];
};
CommandList gList;

void loadCommandList(SPPluginRef plugin, QVRLanguageID emulation) {
  std::memset(&gList, 0, sizeof gList);
  gList.kept = true;
  gList.emulation = emulation;
  if (!sADMBasic || !sADMBasic->GetIndexString) return;
  for (ASInt32 n = 1; n <= kQVR_CommandListSize; ++n) {
    char* entry = gList.entries[n];
    if (sADMBasic->GetIndexString(plugin, QVR_commandList(emulation), n, entry, kQVR_CommandLineMax + 1) != 0)
      entry[0] = 0;
    entry[kQVR_CommandLineMax] = 0;
    gList.lengths[n] = (ASInt32)std::strlen(entry);
  }
}

// An entry of the current emulation's list and its length. A number outside
// the list gets row 0, which stays empty. Every text is at the start of a
// row of kQVR_CommandLineMax + 1 bytes.
struct Entry {
  const char* text;
  ASInt32 length;
};

// Inline: every move looks up its entry and its ending.
[[gnu::always_inline]] inline Entry entryOf(SPPluginRef plugin, ASInt32 command) {
  ASInt32 emulation = QVR_PLT.KVL_PlEmul;
  if (!gList.kept || gList.emulation != emulation) loadCommandList(plugin, emulation);
  if (command < 1 || command > kQVR_CommandListSize) command = 0;
  return {gList.entries[command], gList.lengths[command]};
}

// ---- Line building -----------------------------------------------------------

// A command line and its length; parts beyond kQVR_CommandLineMax are cut.
struct Line {
  char text[kQVR_CommandLineMax + 1];
  ASInt32 length;
};

void append(Line& line, const char* part, ASInt32 n) {
  if (n > kQVR_CommandLineMax - line.length) n = kQVR_CommandLineMax - line.length;
  std::memcpy(line.text + line.length, part, (size_t)n);
  line.length += n;
  line.text[line.length] = 0;
}

void append(Line& line, const char* part) { append(line, part, (ASInt32)std::strlen(part)); }

// Entries are mostly a few characters: those are copied as one 8-byte word
// from their row, the bytes past the entry's end being overwritten after.
void append(Line& line, Entry entry) {
  if (entry.length <= 8 && line.length + 8 <= kQVR_CommandLineMax) {
    std::memcpy(line.text + line.length, entry.text, 8);
    line.length += entry.length;
    line.text[line.length] = 0;
    return;
  }
  append(line, entry.text, entry.length);
}

// Appends the text that `write` puts at a place of kQVR_CoordTextSize bytes
// (returning its end). Where the line has that room, the text is made in the
// line itself, else made aside and cut like any part.
template <class Write>
void appendMade(Line& line, Write write) {
  if (line.length + kQVR_CoordTextSize <= kQVR_CommandLineMax + 1) {
    line.length = (ASInt32)(write(line.text + line.length) - line.text);
    return;
  }
  char part[kQVR_CoordTextSize];
  write(part);
  append(line, part);
}

// Terminator rule: KVL_PlNeedT or code 2.0 appends entry 40, code 1.0 entry
// 39; the separator clears the line flag except in the number and
// coordinate forms.
[[gnu::always_inline]] inline void appendTerminator(SPPluginRef plugin, Line& line, double code,
                                                   bool keepFlagOnSeparator) {
  if (QVR_PLT.KVL_PlNeedT || code == kQVR_TermLine) {
    append(line, entryOf(plugin, kQVR_CmdTerminator));
    QVR_RUN.QVR_G_lineTerminated = 1;
  } else if (code == kQVR_TermSeparator) {
    append(line, entryOf(plugin, kQVR_CmdSeparator));
    if (!keepFlagOnSeparator) QVR_RUN.QVR_G_lineTerminated = 0;
  }
}

double codeOfByte(unsigned char terminated) {
  return terminated ? kQVR_TermLine : kQVR_TermSeparator;
}

ASInt32 writeLine(SPPluginRef plugin, FILE* /*file*/, const FSSpec& fileSpec, const Line& line) {
  return QVRwritePlotText(plugin, fileSpec, line.text, line.length);
}

bool allFinite(double a, double b = 0.0, double c = 0.0) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

// A number that is not finite never reaches a plotter: the job stops, and
// the user reads why.
[[gnu::cold, gnu::noinline]] ASInt32 refuse(const char* who, ASInt32 command) {
  char text[160];
  std::snprintf(text, sizeof text,
                "QVR Korvelix: command %d refused: a value is not a finite number; the plot is stopped !\n",
                (int)command);
  KorvConsolePrintf("[%s] %s", who, text + std::strlen("QVR Korvelix: "));
  QVR_stopJob(text);
  return paramErr;
}

// A command written with a value and an empty entry would leave a stray
// number in the stream; such a line is not written at all.
bool entryMissing(SPPluginRef plugin, ASInt32 command) {
  return entryOf(plugin, command).length == 0;
}

const char* textOrEmpty(const char* text) { return text ? text : ""; }

// Most lines of a plot are a move to whole plotter units: a short entry,
// the point and a short terminator or separator. Such a line is made where
// it goes, in the plot file's buffer, as the one twoDCoordOf makes would be
// written there; false, with nothing done, for any other line or where the
// write would do more than append to the buffer.
[[gnu::always_inline]] inline bool wholeMove(SPPluginRef plugin, Entry entry, double x, double y,
                                             unsigned char terminated) {
  if (entry.length > 8 || QVR_PLT.KVL_PlEmul == kQVR_EmulDIN || !QVRisWholeCoord(x, y)) return false;
  const bool lineEnd = QVR_PLT.KVL_PlNeedT || terminated;
  const Entry ending = entryOf(plugin, lineEnd ? kQVR_CmdTerminator : kQVR_CmdSeparator);
  if (ending.length > 8) return false;
  // The entry, "-4294967295,-4294967295" and the ending, each short part
  // copied as 8 bytes.
  char* const start = QVRplotTextRoom(8 + 23 + 8);
  if (!start) return false;
  std::memcpy(start, entry.text, 8);
  char* end = QVRwriteWholeCoord(start + entry.length, x, y);
  std::memcpy(end, ending.text, 8);
  end += ending.length;
  QVRkeepPlotText((ASInt32)(end - start));
  QVR_RUN.QVR_G_lineTerminated = lineEnd ? 1 : 0;
  return true;
}

// The bodies of QVRwriteCommand_2DCoord and QVRwriteCommand_CommonCoord,
// passing the FSSpec on by reference.
// twoDCoordOf writes the command whose entry, not empty, the caller has
// looked up already.
[[gnu::always_inline]] inline ASInt32 twoDCoordOf(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec,
                                                  ASInt32 command, Entry entry, double x, double y,
                                                  unsigned char terminated) {
  if (!allFinite(x, y)) return refuse("QVRwriteCommand_2DCoord", command);
  if (wholeMove(plugin, entry, x, y, terminated)) return noErr;
  Line line;
  line.length = 0;
  append(line, entry);
  appendMade(line, [&](char* at) { return QVRconvertCoord(plugin, at, x, y, 0); });
  appendTerminator(plugin, line, codeOfByte(terminated), false);
  return writeLine(plugin, file, fileSpec, line);
}

[[gnu::always_inline]] inline ASInt32 twoDCoord(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec,
                                                ASInt32 command, double x, double y, unsigned char terminated) {
  if (!allFinite(x, y)) return refuse("QVRwriteCommand_2DCoord", command);
  const Entry entry = entryOf(plugin, command);
  if (entry.length == 0) return noErr;
  return twoDCoordOf(plugin, file, fileSpec, command, entry, x, y, terminated);
}

[[gnu::always_inline]] inline ASInt32 commonCoord(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec,
                                                  ASInt32 command, double x, double y, double z,
                                                  unsigned char terminated) {
  if (!allFinite(x, y, z)) return refuse("QVRwriteCommand_CommonCoord", command);
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  double& lastX = QVR_RUN.QVR_G_lastX;
  double& lastY = QVR_RUN.QVR_G_lastY;
  ASInt32 emulation = QVR_PLT.KVL_PlEmul;
  switch (emulation) {
    case kQVR_EmulAristomatDIN:
      return QVRwriteAristomatCoord(plugin, file, fileSpec, x, y, terminated);
    case kQVR_EmulHPGL: case kQVR_EmulPenPlotter:
    case kQVR_EmulRolandHPGL: case kQVR_EmulAnagraph: case kQVR_EmulMutoh: case kQVR_EmulDMPL:
    case kQVR_EmulGraphtecHPGL: case kQVR_EmulGCCHPGL: case kQVR_EmulAllenHPGL: case kQVR_EmulSummaHPGL:
    case kQVR_EmulDilliHPGL: case kQVR_EmulOdyssey: case kQVR_EmulAllenDMPL: case kQVR_EmulGBCHPGL: {
      if (emulation == kQVR_EmulHPGL || emulation == kQVR_EmulPenPlotter) terminated = 1;
      if (!QVR_PLT.KVL_PlRelMode)
        return twoDCoord(plugin, file, fileSpec, command, x, y, terminated);
      const Entry entry = entryOf(plugin, command);
      if (entry.length == 0) return noErr;
      // Relative steps in whole units, so the plotter's sum never drifts:
      // between the whole points an absolute job writes for the same
      // points, so the head stands where that one puts it.
      double wholeX = QVRwholeUnits(x), wholeY = QVRwholeUnits(y);
      ASInt32 err =
          twoDCoordOf(plugin, file, fileSpec, command, entry, wholeX - lastX, wholeY - lastY, terminated);
      if (err == noErr) {
        lastX = wholeX;
        lastY = wholeY;
      }
      return err;
    }
    case kQVR_EmulMimaki: case kQVR_EmulMimaki2: case kQVR_EmulMimaki3: case kQVR_EmulIolineHPGL:
      if (QVR_PLT.KVL_PlAxe) {
        x -= lastX;
        y -= lastY;
        if (emulation != kQVR_EmulIolineHPGL && QVR_modelMirrorsRelativeX(g->KVL_DeviceID)) x = -x;
      }
      return twoDCoord(plugin, file, fileSpec, command, x, y, terminated);
    case kQVR_EmulDIN: {
      QVR_PLT.KVL_PlRelMode = 1;
      const Entry entry = entryOf(plugin, command);
      if (entry.length == 0) return noErr;
      ASInt32 err = twoDCoordOf(plugin, file, fileSpec, command, entry, x - lastX, y - lastY, 1);
      if (err == noErr) {
        lastX = x;
        lastY = y;
      }
      return err;
    }
    case kQVR_EmulThreeAxis: {
      QVR_PLT.KVL_PlRelMode = 1;
      if (entryMissing(plugin, command)) return noErr;
      double dx = x - lastX, dy = y - lastY;
      lastX = x;
      lastY = y;
      if (g->QVR_G_defaultSetup.QVR_DEF_PlZToolOn)
        return QVRwriteCommand_3DCoord(plugin, file, fileSpec, command, dx, dy, z, 1);
      return twoDCoord(plugin, file, fileSpec, command, dx, dy, 1);
    }
    default:
      return twoDCoord(plugin, file, fileSpec, command, x, y, terminated);
  }
}

// The point text a common-form move writes for (x, y): the point, or where
// the language writes steps from the last point, the step from `from`.
void commonPointText(SPPluginRef plugin, char* out, QVRDoublePoint from, double x, double y) {
  from = {from.h < 0 ? 0 : from.h, from.v < 0 ? 0 : from.v};
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  const ASInt32 emulation = QVR_PLT.KVL_PlEmul;
  switch (emulation) {
    case kQVR_EmulAristomatDIN:
      QVRconvertAristomatCoord(plugin, out, x, y, 0);
      return;
    case kQVR_EmulMimaki: case kQVR_EmulMimaki2: case kQVR_EmulMimaki3: case kQVR_EmulIolineHPGL:
      if (QVR_PLT.KVL_PlAxe) {
        x -= QVR_RUN.QVR_G_lastX;
        y -= QVR_RUN.QVR_G_lastY;
        if (emulation != kQVR_EmulIolineHPGL && QVR_modelMirrorsRelativeX(g->KVL_DeviceID)) x = -x;
      }
      break;
    case kQVR_EmulDIN: case kQVR_EmulThreeAxis:
      x -= from.h;
      y -= from.v;
      break;
    default:
      // Steps in whole units (relative HP-GL) are zero exactly where the
      // whole points are the same.
      break;
  }
  QVRconvertCoord(plugin, out, x, y, 0);
}

}  // namespace

const char* QVRcommandText(SPPluginRef plugin, ASInt32 command) { return entryOf(plugin, command).text; }

void QVRresetCommandList() { gList.kept = false; }

ASInt32 QVRWriteFullCommand(SPPluginRef plugin, FILE* file, FSSpec fileSpec, const char* text,
                            ASInt32 command, double form, double x, double y, double z,
                            double terminator, double /*value1*/, double /*value2*/, short decimals,
                            double method) {
  if (form == kQVR_FormCoord)
    return QVRwriteCoordCommand(plugin, file, fileSpec, command, x, y, z, terminator, method);
  Line line;
  line.text[0] = 0;
  line.length = 0;
  if (form == kQVR_FormEntry || form == kQVR_FormEntryTerm) {
    // A command the language lacks writes nothing, not even its terminator.
    if (entryMissing(plugin, command)) return noErr;
    append(line, entryOf(plugin, command));
    if (form == kQVR_FormEntryTerm) appendTerminator(plugin, line, terminator, false);
  } else if (form == kQVR_FormText || form == kQVR_FormTextTerm) {
    append(line, textOrEmpty(text));
    if (form == kQVR_FormTextTerm) appendTerminator(plugin, line, terminator, false);
  } else if (form == kQVR_FormNumber || form == kQVR_FormPair || form == kQVR_FormTriple) {
    if (!allFinite(x, form == kQVR_FormNumber ? 0.0 : y, form == kQVR_FormTriple ? z : 0.0))
      return refuse("QVRWriteFullCommand", command);
    append(line, textOrEmpty(text));
    appendMade(line, [&](char* at) {
      if (form == kQVR_FormNumber) return QVRconvertDouble4Write(plugin, at, x, decimals);
      if (form == kQVR_FormPair) return QVRconvertCoord(plugin, at, x, y, decimals);
      return QVRconvert3DCoord(plugin, at, x, y, z, decimals);
    });
    appendTerminator(plugin, line, terminator, true);
  } else if (form == kQVR_Form1D) {
    return QVRwriteCommand_1DCoord(plugin, file, fileSpec, command, x, terminator, decimals);
  } else {
    return QVRwriteCommand_3DCoord(plugin, file, fileSpec, command, x, y, z, 1);
  }
  return writeLine(plugin, file, fileSpec, line);
}

ASInt32 QVRwriteCommand_1DCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec, ASInt32 command,
                                double value, double terminator, short decimals) {
  if (!allFinite(value)) return refuse("QVRwriteCommand_1DCoord", command);
  const Entry entry = entryOf(plugin, command);
  if (entry.length == 0) return noErr;
  Line line;
  line.length = 0;
  append(line, entry);
  appendMade(line, [&](char* at) { return QVRconvertDouble4Write(plugin, at, value, decimals); });
  appendTerminator(plugin, line, terminator, false);
  return writeLine(plugin, file, fileSpec, line);
}

ASInt32 QVRwriteCommand_3DCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec, ASInt32 command,
                                double x, double y, double z, unsigned char terminated) {
  if (!allFinite(x, y, z)) return refuse("QVRwriteCommand_3DCoord", command);
  const Entry entry = entryOf(plugin, command);
  if (entry.length == 0) return noErr;
  Line line;
  line.length = 0;
  append(line, entry);
  appendMade(line, [&](char* at) { return QVRconvert3DCoord(plugin, at, x, y, z, 0); });
  ASInt32 err = writeLine(plugin, file, fileSpec, line);
  if (err != noErr) return QVRdescribeFSWriteError(plugin, err);
  if (QVR_PLT.KVL_PlNeedT || terminated) return QVRWritekTERM(plugin, file, fileSpec);
  QVR_RUN.QVR_G_lineTerminated = 0;
  return QVRWriteFullCommand(plugin, file, fileSpec, nullptr, kQVR_CmdSeparator, kQVR_FormEntry,
                             0, 0, 0, kQVR_TermNone, 0, 0, 0, 0);
}

ASInt32 QVRwriteCommand_2DCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec, ASInt32 command,
                                double x, double y, unsigned char terminated) {
  return twoDCoord(plugin, file, fileSpec, command, x, y, terminated);
}

ASInt32 QVRwriteCommand_CommonCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec,
                                    ASInt32 command, double x, double y, double z,
                                    unsigned char terminated) {
  return commonCoord(plugin, file, fileSpec, command, x, y, z, terminated);
}

ASInt32 QVRwriteCoordCommand(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, ASInt32 command,
                             double x, double y, double z, double terminator, double method) {
  unsigned char terminated = terminator == kQVR_TermLine ? 1 : 0;
  if (method == kQVR_MethodCommon) return commonCoord(plugin, file, fileSpec, command, x, y, z, terminated);
  if (method == kQVR_MethodPair) return twoDCoord(plugin, file, fileSpec, command, x, y, terminated);
  return noErr;
}

ASInt32 QVRwriteAristomatCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec, double x, double y,
                               unsigned char terminated) {
  if (!allFinite(x, y)) return refuse("QVRwriteAristomatCoord", 0);
  Line line;
  line.text[0] = 0;
  line.length = 0;
  appendMade(line, [&](char* at) { return QVRconvertAristomatCoord(plugin, at, x, y, 0); });
  appendTerminator(plugin, line, codeOfByte(terminated), false);
  return writeLine(plugin, file, fileSpec, line);
}

ASInt32 QVRWriteDouble(SPPluginRef plugin, FILE* file, FSSpec fileSpec, double value,
                       short decimals) {
  if (!allFinite(value)) return refuse("QVRWriteDouble", 0);
  char number[kQVRNumberTextMax];
  QVRconvertDouble(number, value, decimals);
  return QVRWriteCstring(plugin, file, fileSpec, number);
}

ASInt32 QVRWritekTERM(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  ASInt32 err = QVRWriteCstring(plugin, file, fileSpec, QVRcommandText(plugin, kQVR_CmdTerminator));
  if (err == noErr) QVR_RUN.QVR_G_lineTerminated = 1;
  return err;
}

bool QVRcommonMoveStays(SPPluginRef plugin, double fromX, double fromY, double toX, double toY) {
  if (!allFinite(fromX, fromY) || !allFinite(toX, toY)) return false;
  // Every form writes a value cut toward zero, in whole units or finer, and
  // one text stands for values less than two units apart; a step keeps the
  // distance between the two points. Far within the 32-bit count, points
  // more than that apart on an axis (as written, negatives as 0) are written
  // apart: their text need not be made.
  constexpr double kSmall = 1073741824.0;  // 2^30
  auto asWritten = [](double v) { return v < 0 ? 0 : v; };
  const double fx = asWritten(fromX), fy = asWritten(fromY), tx = asWritten(toX), ty = asWritten(toY);
  if (fx < kSmall && fy < kSmall && tx < kSmall && ty < kSmall && std::fabs(QVR_RUN.QVR_G_lastX) < kSmall &&
      std::fabs(QVR_RUN.QVR_G_lastY) < kSmall && (std::fabs(tx - fx) > 2.5 || std::fabs(ty - fy) > 2.5))
    return false;
  char there[2 * kQVRNumberTextMax + 16], here[2 * kQVRNumberTextMax + 16];
  commonPointText(plugin, there, {fromX, fromY}, fromX, fromY);
  commonPointText(plugin, here, {fromX, fromY}, toX, toY);
  return std::strcmp(there, here) == 0;
}
