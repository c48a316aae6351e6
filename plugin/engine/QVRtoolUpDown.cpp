// Tool up and tool down. Plotters that take separate travel and cutting
// velocities hold one of them at a time; before a move whose velocity the
// plotter does not hold, the velocity command of that move is sent, in the
// language's own form. QVR_G_upVelocityActive/QVR_G_downVelocityActive say
// which one the plotter holds (the preambles set them at the panel start).
#include "plugin/engine/QVRtoolUpDown.h"

#include <cmath>

#include "plugin/engine/QVRemit.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/catalogue/QVRlanguageValues.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"

namespace {

// How a language sends the velocity in front of a move.
enum VelocityStyle {
  kVelocityNone,       // never
  kVelocityLevels,     // settings source 66: a level 1..5 (1..6 fine) of the maximum
  kVelocityDMPL,       // source 66 with a slower travel or a reduced cutting speed; command 27
                       // in whole inches per second
  kVelocityAristomat,  // source 66: "D69I" v*10 "J" acceleration, terminator
  kVelocityGencia,     // source 66: at least 1, one decimal; tool line before cutting
  kVelocityGPGL,       // sources 62, 64, 65, 66: command 28 or 27 with the speed level
  kVelocityPlain,      // sources 62, 64, 65, 66: command 28 or 27 with the value
};

struct VelocityRow {
  QVRLanguageID emulations[8];  // 0 ends a row
  VelocityStyle style;
};

// Emulations not listed here take kVelocityPlain.
const VelocityRow kVelocityTable[] = {
    {{kQVR_EmulHPGL, kQVR_EmulZund, kQVR_EmulWildHPGL, kQVR_EmulWildNative, kQVR_EmulWild, kQVR_EmulThreeAxis,
      kQVR_EmulUnnamed19, kQVR_EmulPenPlotter},
     kVelocityNone},
    {{kQVR_EmulAristoHPGL, kQVR_EmulLibertyHPGL}, kVelocityLevels},
    {{kQVR_EmulDMPL, kQVR_EmulIolineDMPL, kQVR_EmulAllenDMPL}, kVelocityDMPL},
    {{kQVR_EmulAristomatDIN}, kVelocityAristomat},
    {{kQVR_EmulGencia}, kVelocityGencia},
    {{kQVR_EmulGPGL}, kVelocityGPGL},
};

VelocityStyle lookUpVelocityStyle(QVRLanguageID emulation) {
  for (const VelocityRow& row : kVelocityTable)
    for (QVRLanguageID e : row.emulations)
      if (e == emulation) return row.style;
  return kVelocityPlain;
}

// Every move asks; the answer for the last emulation asked about is kept.
struct KeptVelocityStyle {
  QVRLanguageID emulation;
  VelocityStyle style;
};
KeptVelocityStyle gKeptStyle = {0, lookUpVelocityStyle(0)};

inline VelocityStyle velocityStyle(QVRLanguageID emulation) {
  if (emulation != gKeptStyle.emulation) gKeptStyle = {emulation, lookUpVelocityStyle(emulation)};
  return gKeptStyle.style;
}

inline bool sourceAllows(VelocityStyle style) {
  ASInt32 source = QVR_PLT.KVL_PlDrMode;
  if (style == kVelocityPlain || style == kVelocityGPGL)
    return source == kQVR_DrModeStoredJob || source == kQVR_DrModePredefined ||
           source == kQVR_DrModeUnlisted || source == kQVR_DrModeCustom;
  return source == kQVR_DrModeCustom;
}

void holdVelocity(bool up) {
  QVR_RUN.QVR_G_upVelocityActive = up ? 1 : 0;
  QVR_RUN.QVR_G_downVelocityActive = up ? 0 : 1;
}

ASInt32 sendVelocityOf(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, bool up, VelocityStyle style);

// Sends the velocity of the coming move when the plotter holds the other one.
// Inline in every move: mostly there is nothing to send.
[[gnu::always_inline]] inline ASInt32 sendVelocity(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec,
                                                   bool up) {
  VelocityStyle style = velocityStyle(QVR_PLT.KVL_PlEmul);
  if (style == kVelocityNone || !sourceAllows(style)) return noErr;
  if (up ? QVR_RUN.QVR_G_upVelocityActive : QVR_RUN.QVR_G_downVelocityActive) return noErr;
  return sendVelocityOf(plugin, file, fileSpec, up, style);
}

ASInt32 sendVelocityOf(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, bool up, VelocityStyle style) {
  if (!QVR_PLT.KVL_PlChSpeedUp || !QVR_PLT.KVL_PlChSpeedDown) return noErr;
  if (QVR_PLT.KVL_PlUpVel == QVR_PLT.KVL_PlDownVel) return noErr;

  const QVRemitOut o = {plugin, file, fileSpec};
  const double* velocity = up ? &QVR_PLT.KVL_PlUpVel : &QVR_PLT.KVL_PlDownVel;
  const double v = *velocity;
  const ASInt32 command = up ? kQVR_CmdUpVelocity : kQVR_CmdDownVelocity;
  const double maxDown = g->QVR_G_defaultSetup.QVR_DEF_PlDownVel.max;
  ASInt32 err = noErr;
  switch (style) {
    case kVelocityLevels: {
      // The level the set-up sends (QVRlanguageValues.h), to a tenth on the
      // fine models in either direction.
      if (!up && QVR_modelHasFineVelocityLevels(g->KVL_DeviceID)) holdVelocity(up);
      err = QVRemit_value(o, command, QVR_languageSent(velocity, v), QVR_languageSentDecimals(velocity));
      break;
    }
    case kVelocityDMPL: {
      if (!(QVR_PLT.KVL_PlUpVel < QVR_PLT.KVL_PlDownVel || QVR_PLT.KVL_PlDownVel < maxDown))
        return noErr;
      // The plotter reads V in the unit of the last resolution code, and
      // the set-up sends whole inches per second after "EC1,": a job in a
      // metric unit declares inches for the velocity, then its own unit
      // again.
      const bool metric = QVR_isMetricResUnit(QVR_PLT.KVL_PlResUnit);
      if (metric) err = QVRemit_literal(o, "EC1,");
      if (err == noErr) err = QVRemit_value(o, kQVR_CmdDownVelocity, QVR_languageSent(velocity, v), 0);
      if (err == noErr && metric) err = QVRemit_literal(o, QVR_dmplResolutionCode());
      break;
    }
    case kVelocityAristomat: {
      err = QVRemit_literal(o, "D69I");
      if (err == noErr) err = QVRemit_number(o, v * 10);
      if (err != noErr) return err;
      holdVelocity(up);
      err = QVRemit_literal(o, "J");
      if (err == noErr) err = QVRemit_number(o, QVR_PLT.KVL_PlDownAcc);
      if (err == noErr) err = QVRemit_terminator(o);
      return err;
    }
    case kVelocityGencia: {
      if (!up && QVRcommandText(o.plugin, kQVR_CmdSelect)[0]) {
        char line[kQVR_CommandLineMax + 1];
        snprintf(line, sizeof line, "%s%s", QVRcommandText(o.plugin, kQVR_CmdSelect),
                 QVR_PLT.KVL_PlTool == kQVR_ToolPen ? "12 " : "11 ");
        err = QVRemit_literal(o, line);
        if (err != noErr) return err;
      }
      err = QVRemit_value(o, command, v > 1 ? v : 1, 1);
      break;
    }
    case kVelocityPlain:
      err = QVRemit_value(o, command, v, 0);
      break;
    case kVelocityGPGL:
      err = QVRemit_value(o, command, QVR_languageSent(velocity, v), 0);
      break;
    case kVelocityNone:
      break;
  }
  if (err == noErr) holdVelocity(up);
  return err;
}

// The emulations whose raised-tool down move is "command 18 alone, then 20".
bool penLiftLanguage(QVRLanguageID emulation) {
  switch (emulation) {
    case kQVR_EmulHPGL: case kQVR_EmulZund: case kQVR_EmulWildHPGL: case kQVR_EmulWildNative:
    case kQVR_EmulWild: case kQVR_EmulThreeAxis: case kQVR_EmulUnnamed19: case kQVR_EmulPenPlotter:
      return true;
    default:
      return false;
  }
}

// A move's command line; a point goes to the coordinate writer directly.
// Inline, as are the bodies below: a move to a point then takes no branch
// on its form.
[[gnu::always_inline]] inline ASInt32 writeMove(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, ASInt32 command, double form,
                  double x, double y, double z, double terminator, double ignored1, double ignored2,
                  short decimals, double method) {
  if (form == kQVR_FormCoord)
    return QVRwriteCoordCommand(plugin, file, fileSpec, command, x, y, z, terminator, method);
  return QVRWriteFullCommand(plugin, file, fileSpec, nullptr, command, form, x, y, z, terminator, ignored1,
                             ignored2, decimals, method);
}

// The bodies of QVRapplyFullToolUp and QVRapplyFullToolDown.
[[gnu::always_inline]] inline ASInt32 toolUp(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, double form, double x, double y,
               double z, double terminator, double ignored1, double ignored2, short decimals,
               double method) {
  ASInt32 err = sendVelocity(plugin, file, fileSpec, true);
  if (err != noErr) return err;
  if (QVR_PLT.KVL_PlEmul == kQVR_EmulGencia && QVR_PLT.KVL_PlDrMode == kQVR_DrModeCustom)
    form = kQVR_FormCoord;
  err = writeMove(plugin, file, fileSpec, kQVR_CmdToolUp, form, x, y, z, terminator, ignored1, ignored2,
                  decimals, method);
  if (err == noErr) QVR_RUN.QVR_G_toolIsDown = 0;
  return err;
}

[[gnu::always_inline]] inline ASInt32 toolDown(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, double form, double x, double y,
                 double z, double terminator, double ignored1, double ignored2, short decimals,
                 double method) {
  ASInt32 err = sendVelocity(plugin, file, fileSpec, false);
  if (err != noErr) return err;
  ASInt32 command = kQVR_CmdToolDown;
  if (QVR_PLT.KVL_PlTool == kQVR_ToolRaised) {
    if (penLiftLanguage(QVR_PLT.KVL_PlEmul)) QVRemit_entryTerm({plugin, file, fileSpec}, kQVR_CmdToolDown);
    command = kQVR_CmdToolUp;
  }
  err = writeMove(plugin, file, fileSpec, command, form, x, y, z, terminator, ignored1, ignored2, decimals,
                  method);
  if (err == noErr) QVR_RUN.QVR_G_toolIsDown = 1;
  return err;
}

}  // namespace

ASInt32 QVRapplyFullToolUp(SPPluginRef plugin, FILE* file, FSSpec fileSpec, double form, double x,
                           double y, double z, double terminator, double ignored1,
                           double ignored2, short decimals, double method) {
  return toolUp(plugin, file, fileSpec, form, x, y, z, terminator, ignored1, ignored2, decimals, method);
}

ASInt32 QVRapplyFullToolDown(SPPluginRef plugin, FILE* file, FSSpec fileSpec, double form,
                             double x, double y, double z, double terminator, double ignored1,
                             double ignored2, short decimals, double method) {
  return toolDown(plugin, file, fileSpec, form, x, y, z, terminator, ignored1, ignored2, decimals, method);
}

ASInt32 QVRtoolUpTo(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, double x, double y,
                    double method) {
  return toolUp(plugin, file, fileSpec, kQVR_FormCoord, x, y, 0, kQVR_TermLine, 0, 0, 0, method);
}

ASInt32 QVRtoolDownTo(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, double x, double y) {
  return toolDown(plugin, file, fileSpec, kQVR_FormCoord, x, y, 0, kQVR_TermLine, 0, 0, 0,
                  kQVR_MethodCommon);
}
