// The command writer: builds one command line (entry of the emulation's
// command list, numbers or a point, terminator) in a bounded 255-character
// buffer and writes it with one call of the output sink. The command list of
// the current emulation is read from the resource file once and kept.
#include "plugin/engine/QVRwriteCommand.h"

#include <cmath>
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
};
CommandList gList;

void loadCommandList(SPPluginRef plugin, ASInt32 emulation) {
  std::memset(&gList, 0, sizeof gList);
  gList.kept = true;
  gList.emulation = emulation;
  if (!sADMBasic || !sADMBasic->GetIndexString) return;
  for (ASInt32 n = 1; n <= kQVR_CommandListSize; ++n) {
    char* entry = gList.entries[n];
    if (sADMBasic->GetIndexString(plugin, QVR_commandList(emulation), n, entry, kQVR_CommandLineMax + 1) != 0)
      entry[0] = 0;
    entry[kQVR_CommandLineMax] = 0;
  }
}

// ---- Line building -----------------------------------------------------------

// A command line and its length; parts beyond kQVR_CommandLineMax are cut.
struct Line {
  char text[kQVR_CommandLineMax + 1];
  ASInt32 length;
};

void append(Line& line, const char* part) {
  ASInt32 n = line.length;
  while (*part && n < kQVR_CommandLineMax) line.text[n++] = *part++;
  line.text[n] = 0;
  line.length = n;
}

// Terminator rule: KVL_PlNeedT or code 2.0 appends entry 40, code 1.0 entry
// 39; the separator clears the line flag except in the number and
// coordinate forms.
void appendTerminator(SPPluginRef plugin, Line& line, double code, bool keepFlagOnSeparator) {
  if (QVR_PLT.KVL_PlNeedT || code == kQVR_TermLine) {
    append(line, QVRcommandText(plugin, kQVR_CmdTerminator));
    QVR_RUN.QVR_G_lineTerminated = 1;
  } else if (code == kQVR_TermSeparator) {
    append(line, QVRcommandText(plugin, kQVR_CmdSeparator));
    if (!keepFlagOnSeparator) QVR_RUN.QVR_G_lineTerminated = 0;
  }
}

double codeOfByte(unsigned char terminated) {
  return terminated ? kQVR_TermLine : kQVR_TermSeparator;
}

ASInt32 writeLine(SPPluginRef plugin, FILE* file, FSSpec fileSpec, const Line& line) {
  return QVRWriteText(plugin, file, fileSpec, line.text, line.length);
}

bool allFinite(double a, double b = 0.0, double c = 0.0) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

// A number that is not finite never reaches a plotter: the job stops, and
// the user reads why.
ASInt32 refuse(const char* who, ASInt32 command) {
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
  return QVRcommandText(plugin, command)[0] == 0;
}

const char* textOrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

const char* QVRcommandText(SPPluginRef plugin, ASInt32 command) {
  ASInt32 emulation = QVR_PLT.KVL_PlEmul;
  if (!gList.kept || gList.emulation != emulation) loadCommandList(plugin, emulation);
  if (command < 1 || command > kQVR_CommandListSize) return "";
  return gList.entries[command];
}

void QVRresetCommandList() { gList.kept = false; }

ASInt32 QVRWriteFullCommand(SPPluginRef plugin, FILE* file, FSSpec fileSpec, const char* text,
                            ASInt32 command, double form, double x, double y, double z,
                            double terminator, double /*value1*/, double /*value2*/, short decimals,
                            double method) {
  Line line;
  line.text[0] = 0;
  line.length = 0;
  char number[kQVR_CoordTextSize];
  if (form == kQVR_FormEntry || form == kQVR_FormEntryTerm) {
    // A command the language lacks writes nothing, not even its terminator.
    if (entryMissing(plugin, command)) return noErr;
    append(line, QVRcommandText(plugin, command));
    if (form == kQVR_FormEntryTerm) appendTerminator(plugin, line, terminator, false);
  } else if (form == kQVR_FormText || form == kQVR_FormTextTerm) {
    append(line, textOrEmpty(text));
    if (form == kQVR_FormTextTerm) appendTerminator(plugin, line, terminator, false);
  } else if (form == kQVR_FormNumber || form == kQVR_FormPair || form == kQVR_FormTriple) {
    if (!allFinite(x, form == kQVR_FormNumber ? 0.0 : y, form == kQVR_FormTriple ? z : 0.0))
      return refuse("QVRWriteFullCommand", command);
    append(line, textOrEmpty(text));
    if (form == kQVR_FormNumber)
      QVRconvertDouble4Write(plugin, number, x, decimals);
    else if (form == kQVR_FormPair)
      QVRconvertCoord(plugin, number, x, y, decimals);
    else
      QVRconvert3DCoord(plugin, number, x, y, z, decimals);
    append(line, number);
    appendTerminator(plugin, line, terminator, true);
  } else if (form == kQVR_Form1D) {
    return QVRwriteCommand_1DCoord(plugin, file, fileSpec, command, x, terminator, decimals);
  } else if (form == kQVR_FormCoord) {
    unsigned char terminated = terminator == kQVR_TermLine ? 1 : 0;
    if (method == kQVR_MethodCommon)
      return QVRwriteCommand_CommonCoord(plugin, file, fileSpec, command, x, y, z, terminated);
    if (method == kQVR_MethodPair)
      return QVRwriteCommand_2DCoord(plugin, file, fileSpec, command, x, y, terminated);
    return noErr;
  } else {
    return QVRwriteCommand_3DCoord(plugin, file, fileSpec, command, x, y, z, 1);
  }
  return writeLine(plugin, file, fileSpec, line);
}

ASInt32 QVRwriteCommand_1DCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec, ASInt32 command,
                                double value, double terminator, short decimals) {
  if (!allFinite(value)) return refuse("QVRwriteCommand_1DCoord", command);
  if (entryMissing(plugin, command)) return noErr;
  Line line;
  line.text[0] = 0;
  line.length = 0;
  char number[kQVR_CoordTextSize];
  append(line, QVRcommandText(plugin, command));
  QVRconvertDouble4Write(plugin, number, value, decimals);
  append(line, number);
  appendTerminator(plugin, line, terminator, false);
  return writeLine(plugin, file, fileSpec, line);
}

ASInt32 QVRwriteCommand_2DCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec, ASInt32 command,
                                double x, double y, unsigned char terminated) {
  if (!allFinite(x, y)) return refuse("QVRwriteCommand_2DCoord", command);
  if (entryMissing(plugin, command)) return noErr;
  Line line;
  line.text[0] = 0;
  line.length = 0;
  char pair[kQVR_CoordTextSize];
  append(line, QVRcommandText(plugin, command));
  QVRconvertCoord(plugin, pair, x, y, 0);
  append(line, pair);
  appendTerminator(plugin, line, codeOfByte(terminated), false);
  return writeLine(plugin, file, fileSpec, line);
}

ASInt32 QVRwriteCommand_3DCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec, ASInt32 command,
                                double x, double y, double z, unsigned char terminated) {
  if (!allFinite(x, y, z)) return refuse("QVRwriteCommand_3DCoord", command);
  if (entryMissing(plugin, command)) return noErr;
  Line line;
  line.text[0] = 0;
  line.length = 0;
  char triple[kQVR_CoordTextSize];
  append(line, QVRcommandText(plugin, command));
  QVRconvert3DCoord(plugin, triple, x, y, z, 0);
  append(line, triple);
  ASInt32 err = writeLine(plugin, file, fileSpec, line);
  if (err != noErr) return QVRdescribeFSWriteError(plugin, err);
  if (QVR_PLT.KVL_PlNeedT || terminated) return QVRWritekTERM(plugin, file, fileSpec);
  QVR_RUN.QVR_G_lineTerminated = 0;
  return QVRWriteFullCommand(plugin, file, fileSpec, nullptr, kQVR_CmdSeparator, kQVR_FormEntry,
                             0, 0, 0, kQVR_TermNone, 0, 0, 0, 0);
}

ASInt32 QVRwriteCommand_CommonCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec,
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
        return QVRwriteCommand_2DCoord(plugin, file, fileSpec, command, x, y, terminated);
      if (entryMissing(plugin, command)) return noErr;
      // Relative steps in whole units, so the plotter's sum never drifts.
      double wholeX = std::trunc(x), wholeY = std::trunc(y);
      ASInt32 err = QVRwriteCommand_2DCoord(plugin, file, fileSpec, command, wholeX - lastX,
                                            wholeY - lastY, terminated);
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
      return QVRwriteCommand_2DCoord(plugin, file, fileSpec, command, x, y, terminated);
    case kQVR_EmulDIN: {
      QVR_PLT.KVL_PlRelMode = 1;
      if (entryMissing(plugin, command)) return noErr;
      ASInt32 err =
          QVRwriteCommand_2DCoord(plugin, file, fileSpec, command, x - lastX, y - lastY, 1);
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
      return QVRwriteCommand_2DCoord(plugin, file, fileSpec, command, dx, dy, 1);
    }
    default:
      return QVRwriteCommand_2DCoord(plugin, file, fileSpec, command, x, y, terminated);
  }
}

ASInt32 QVRwriteAristomatCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec, double x, double y,
                               unsigned char terminated) {
  if (!allFinite(x, y)) return refuse("QVRwriteAristomatCoord", 0);
  Line line;
  line.text[0] = 0;
  line.length = 0;
  char pair[kQVR_CoordTextSize];
  QVRconvertAristomatCoord(plugin, pair, x, y, 0);
  append(line, pair);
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
