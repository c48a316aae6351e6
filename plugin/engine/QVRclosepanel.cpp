// End of panel: either the head goes home, or it travels to the end point
// chosen by the feed mode and the media is advanced, fed or cut off; then the
// language's closing commands. Each of the three steps (home sequence, panel
// advance, closing commands) is one switch on the emulation.
#include "plugin/engine/QVRclosepanel.h"

#include "plugin/engine/QVRemit.h"
#include "plugin/engine/QVRopenpanel.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/engine/QVRtoolUpDown.h"
#include "plugin/catalogue/QVRlanguageValues.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/stringUtils.h"

namespace {

// A travel move in the emulation's own form (kQVR_MethodCommon) or as a
// plain pair (kQVR_MethodPair).
ASInt32 up(const QVRemitOut& o, double a, double b, double method) {
  return QVRtoolUpTo(o.plugin, o.file, o.fileSpec, a, b, method);
}
// A text written as one line of its own.
void line(const QVRemitOut& o, const char* t) {
  QVR_RUN.QVR_G_lineTerminated = 1;
  QVRemit_literal(o, t);
}

// Where a panel in relative coordinates started: the next one starts there
// too. (A language that writes absolute coordinates keeps its corner.)
QVRDoublePoint relativeOrigin() {
  return QVR_coordinatesAreRelative() ? QVR_panelBase() : QVRDoublePoint{0, 0};
}

// Back to the origin in relative coordinates, where the panel started (its
// centre where the plotter's origin lies there): the step is from the last
// position to it, and it becomes the last position. In the emulation's own
// form the writer takes the step from the last position itself, so it is
// given the origin.
ASInt32 relativeHome(const QVRemitOut& o, double method) {
  const QVRDoublePoint origin = relativeOrigin();
  if (method == kQVR_MethodCommon) return up(o, origin.h, origin.v, method);
  double dx = origin.h - QVR_RUN.QVR_G_lastX, dy = origin.v - QVR_RUN.QVR_G_lastY;
  QVR_RUN.QVR_G_lastX = origin.h;
  QVR_RUN.QVR_G_lastY = origin.v;
  return up(o, dx, dy, method);
}

// The travel to the end point (ex, ey). In relative coordinates the next
// panel takes the head for its origin: where that lies at the panel's
// centre, the head goes that far past the end point, so that the next
// panel's corner is the end point, as it is for a corner origin.
ASInt32 upToEnd(const QVRemitOut& o, double ex, double ey) {
  const QVRDoublePoint origin = relativeOrigin();
  return up(o, ex + origin.h, ey + origin.v, kQVR_MethodCommon);
}

ASInt32 homeOrClosing32(const QVRemitOut& o) {
  return QVR_PLT.KVL_PlRelMode ? relativeHome(o, kQVR_MethodPair) : QVRemit_entry(o, kQVR_CmdClosing);
}

bool settingsFromPlotterJob() {
  ASInt32 mode = QVR_PLT.KVL_PlDrMode;
  return mode == kQVR_DrModeStoredJob || mode == kQVR_DrModePredefined || mode == kQVR_DrModeCustom;
}

bool pausing() { return QVR_OUT.KVL_OUT_PAUSECBX != 0; }

bool hasCommand(const QVRemitOut& o, ASInt32 n) { return QVRcommandText(o.plugin, n)[0] != 0; }

// Sub-group 161 closes the panel with command 47, a lone 0 and the terminator
// (nothing when the language lacks the command: a lone 0 would be garbage).
ASInt32 wildPanelEnd(const QVRemitOut& o) {
  if (!hasCommand(o, kQVR_CmdPanelStep47)) return noErr;
  ASInt32 err = QVRemit_entry(o, kQVR_CmdPanelStep47);
  if (err == noErr) err = QVRemit_number(o, 0);
  if (err == noErr) err = QVRemit_terminator(o);
  return err;
}

// The feeder move of the three-axis language: back by the base, with the
// blade offset as z.
ASInt32 threeAxisFeed(const QVRemitOut& o, double x, double offset) {
  double dx = -QVR_RUN.QVR_G_lastX, dy = -QVR_RUN.QVR_G_lastY;
  QVR_RUN.QVR_G_lastX = 0;
  QVR_RUN.QVR_G_lastY = 0;
  double resolution = g->QVR_G_defaultSetup.QVR_DEF_PlResX;
  double z = resolution > 0 ? x * offset / resolution : 0;
  return QVRemit_move3D(o, kQVR_CmdEndMove8, dx, dy, z);
}

// The Wild mode, counted from the first (0 to 3); a setting that names no
// Wild mode is the first.
double wildModeStep() {
  const int32_t mode = QVR_PLT.KVL_PlWildMode;
  return QVR_isWildMode(mode) ? mode - kQVR_FeedFirstWildMode : 0;
}

// ---- Home sequence ------------------------------------------------------------

ASInt32 homeSequence(const QVRemitOut& o, double x) {
  ASInt32 err = noErr;
  switch (QVR_PLT.KVL_PlEmul) {
    case kQVR_EmulHPGL: case kQVR_EmulPenPlotter: case kQVR_EmulDIN:
      return QVR_PLT.KVL_PlRelMode ? relativeHome(o, kQVR_MethodCommon) : QVRemit_entry(o, kQVR_CmdClosing);
    case kQVR_EmulRolandHPGL: case kQVR_EmulAnagraph: case kQVR_EmulGraphtecHPGL: case kQVR_EmulWildNative:
    case kQVR_EmulGCCHPGL: case kQVR_EmulAllenHPGL: case kQVR_EmulSummaHPGL: case kQVR_EmulDilliHPGL:
    case kQVR_EmulOdyssey: case kQVR_EmulGBCHPGL:
      return homeOrClosing32(o);
    case kQVR_EmulMutoh:
      err = homeOrClosing32(o);
      if (err == noErr && QVR_modelSelectsToolBy33(g->KVL_DeviceID)) err = QVRemit_value(o, kQVR_CmdSecondTool, 0);
      return err;
    case kQVR_EmulWildHPGL:
      err = homeOrClosing32(o);
      if (err == noErr && QVR_PLT.QVR_G_chSpeedDown2) err = QVRemit_value(o, kQVR_CmdPanelToggle, 1);
      if (err == noErr && g->KVL_DeviceSubGroupID == kQVR_SeriesWildTA40) err = wildPanelEnd(o);
      return err;
    case kQVR_EmulMimaki: case kQVR_EmulMimaki2: case kQVR_EmulMimaki3: case kQVR_EmulIolineHPGL:
      if (QVR_PLT.KVL_PlAxe) return up(o, -QVR_RUN.QVR_G_lastX, -QVR_RUN.QVR_G_lastY, kQVR_MethodPair);
      return up(o, 0, 0, kQVR_MethodPair);
    case kQVR_EmulThreeAxis:
      if (QVR_PLT.KVL_PlFeeder) return threeAxisFeed(o, x, QVR_PLT.KVL_PlOffs);
      // The language's writer takes the step from the base and resets it.
      return QVRemit_move(o, kQVR_CmdToolUp, 0, 0);
    case kQVR_EmulLibertyHPGL:
      if (QVR_PLT.KVL_PlDrMode == kQVR_DrModeCustom) {
        // The travel level of the set-up (QVRlanguageValues.h).
        const double* up = &QVR_PLT.KVL_PlUpVel;
        if (QVR_PLT.KVL_PlChSpeedUp && QVR_PLT.KVL_PlChSpeedDown && *up != QVR_PLT.KVL_PlDownVel)
          err = QVRemit_value(o, kQVR_CmdUpVelocity, QVR_languageSent(up, *up), QVR_languageSentDecimals(up));
        if (err == noErr) err = QVRemit_entry(o, kQVR_CmdClosing);
        if (err == noErr && QVR_PLT.KVL_PlVacDelay)
          err = QVRemit_value(o, kQVR_CmdZStep26, QVR_PLT.KVL_PlZVacDel);
        return err;
      }
      return QVRemit_entry(o, kQVR_CmdClosing);
    case kQVR_EmulZund:
      if (QVR_PLT.KVL_PlChangLTyp) err = QVRemit_literal(o, "LT;");
      if (err == noErr) err = QVRemit_entry(o, kQVR_CmdClosing);
      return err;
    case kQVR_EmulDMPL: case kQVR_EmulIolineDMPL: case kQVR_EmulAllenDMPL: case kQVR_EmulGencia:
      return noErr;
    default:
      return QVRemit_entry(o, kQVR_CmdClosing);
  }
}

// ---- End point ---------------------------------------------------------------

void endPoint(double x, double y, double* ex, double* ey) {
  ASInt32 axis = QVR_PLT.KVL_Plotteraxis;
  switch (QVR_PLT.KVL_PlFeeID) {
    case kQVR_FeedPastCopies:
      *ex = x;
      *ey = y;
      return;
    case kQVR_FeedOneInFromAxis:
      if (axis == 1 || axis == 2) {
        *ex = 0;
        *ey = QVR_PLT.KVL_PlYPAN * QVR_PLT.KVL_PlRes;
      } else {
        *ex = QVR_PLT.KVL_PlXPAN * QVR_PLT.KVL_PlRes;
        *ey = 0;
      }
      return;
    default: {
      bool swap = (axis == 1 && QVR_OUT.KVL_OUTPORTR) || (axis == 2 && !QVR_OUT.KVL_OUTPORTR);
      *ex = swap ? y : x;
      *ey = swap ? x : y;
    }
  }
}

// ---- Panel advance ------------------------------------------------------------

ASInt32 panelAdvance(const QVRemitOut& o, double x, double y, double ex, double ey, char* closing,
                     size_t closingSize) {
  ASInt32 err = noErr;
  const ASInt32 emulation = QVR_PLT.KVL_PlEmul;
  char number[kQVRNumberTextMax];
  switch (emulation) {
    case kQVR_EmulGPGL:
      if (QVR_PLT.QVR_G_chSpeedDown2) err = QVRemit_value(o, kQVR_CmdPanelToggle, 1);
      if (err == noErr) err = up(o, ex, ey, kQVR_MethodCommon);
      return err;
    case kQVR_EmulWildNative: {
      err = up(o, ex, ey, kQVR_MethodCommon);
      if (err != noErr) return err;
      if (!QVR_PLT.KVL_PlFeeder) return QVRemit_entry(o, kQVR_CmdClosing);
      double resolution = g->QVR_G_defaultSetup.QVR_DEF_PlResX;
      return resolution > 0 ? QVRemit_value(o, kQVR_CmdFeed, ex / resolution) : noErr;
    }
    case kQVR_EmulWildHPGL:
      err = up(o, ex, ey, kQVR_MethodCommon);
      if (err == noErr) err = QVRemit_value(o, kQVR_CmdFeedMode, ex);
      if (err == noErr && QVR_PLT.QVR_G_chSpeedDown2) err = QVRemit_value(o, kQVR_CmdPanelToggle, 1);
      if (err == noErr) err = QVRemit_value(o, kQVR_CmdEndStep46, wildModeStep());
      if (err == noErr) err = QVRemit_entry(o, kQVR_CmdEndMove8);
      if (err == noErr && QVR_PLT.KVL_PlDoFoilcut) err = QVRemit_entry(o, kQVR_CmdEndMove7);
      if (err == noErr && g->KVL_DeviceSubGroupID == kQVR_SeriesWildTA40) err = wildPanelEnd(o);
      return err;
    case kQVR_EmulZund:
      if (QVR_PLT.QVR_G_chSpeedDown2) err = QVRemit_entry(o, kQVR_CmdPanelToggle);
      if (err == noErr) err = up(o, x, y, kQVR_MethodCommon);  // the given position
      if (err == noErr) err = QVRemit_value(o, kQVR_CmdFeedMode, ex);
      if (err == noErr && QVR_PLT.KVL_PlFeeder) err = QVRemit_entryTerm(o, kQVR_CmdEndMove8);
      if (err == noErr && QVR_PLT.KVL_PlEngrave) err = QVRemit_value(o, kQVR_CmdAllenUpVelocity, 0);
      if (err == noErr && QVR_PLT.KVL_PlDoFoilcut) err = QVRemit_entryTerm(o, kQVR_CmdEndMove7);
      return err;
    case kQVR_EmulAristoHPGL:
      err = up(o, ex, ey, kQVR_MethodCommon);
      if (err == noErr) err = QVRemit_literalValue(o, "PG", ex);
      return err;
    case kQVR_EmulLibertyHPGL:
      err = up(o, ex, ey, kQVR_MethodCommon);
      if (err == noErr) err = QVRemit_literalValue(o, "PG", ex);
      if (err == noErr) err = QVRemit_entry(o, kQVR_CmdInitialise);
      if (err == noErr && QVR_PLT.KVL_PlDrMode == kQVR_DrModeCustom && QVR_PLT.KVL_PlVacDelay)
        err = QVRemit_value(o, kQVR_CmdZStep26, QVR_PLT.KVL_PlZVacDel);
      return err;
    case kQVR_EmulMutoh: {
      ASInt32 device = g->KVL_DeviceID;
      // "PA0,0;" takes the head to the new origin in absolute coordinates;
      // a job in relative ones goes back to them, since the next panel
      // (without a pause, no set-up) writes steps from there. "PG0,1;"
      // leaves the head where the travel took it.
      const bool byPG01 = QVR_modelAdvancesPanelByPG01(device);
      err = byPG01 ? upToEnd(o, ex, ey) : up(o, ex, ey, kQVR_MethodCommon);
      if (err != noErr) return err;
      const char* advance = QVR_PLT.KVL_PlRelMode ? "PG;PU;PA0,0;PR;" : "PG;PU;PA0,0;";
      line(o, byPG01 ? "PG0,1;" : advance);
      if (QVR_modelSelectsToolBy33(device)) err = QVRemit_value(o, kQVR_CmdSecondTool, 0);
      if (err == noErr && QVR_PLT.KVL_PlDoFoilcut) err = QVRemit_entry(o, kQVR_CmdEndMove7);
      return err;
    }
    case kQVR_EmulAristomatDIN: {
      if (!QVR_PLT.KVL_PlFeeder) return noErr;
      char feed[kQVR_CommandLineMax + 1] = "D95I";
      QVRconvertDouble(number, ex, 0);
      SUsafestrncat(feed, number, sizeof feed);
      SUsafestrncat(feed, QVR_PLT.KVL_PlDoFoilcut ? "J1" : "J-1", sizeof feed);
      SUsafestrncat(feed, QVRcommandText(o.plugin, kQVR_CmdTerminator), sizeof feed);
      line(o, feed);
      return noErr;
    }
    case kQVR_EmulDMPL: case kQVR_EmulIolineDMPL: case kQVR_EmulAllenDMPL:
      // Nothing moves: the feed goes in front of the closing line.
      if (!hasCommand(o, kQVR_CmdEndMove8)) return noErr;
      SUsafestrncat(closing, QVRcommandText(o.plugin, kQVR_CmdEndMove8), closingSize);
      QVRconvertDouble(number, ex, 0);
      SUsafestrncat(closing, number, closingSize);
      SUsafestrncat(closing, QVRcommandText(o.plugin, kQVR_CmdTerminator), closingSize);
      return noErr;
    case kQVR_EmulThreeAxis:
      if (QVR_PLT.KVL_PlFeeder)
        return threeAxisFeed(o, x, g->QVR_G_defaultSetup.QVR_DEF_PlOffs.value);
      return up(o, 0, 0, kQVR_MethodCommon);
    case kQVR_EmulGencia:
      return noErr;
    default:
      return upToEnd(o, ex, ey);
  }
}

// ---- Closing commands ---------------------------------------------------------

ASInt32 closingCommands(const QVRemitOut& o, char* closing) {
  ASInt32 err = noErr;
  const bool cutOff = QVR_PLT.KVL_PlDoFoilcut != 0;
  const bool jobPause = settingsFromPlotterJob() && pausing();
  switch (QVR_PLT.KVL_PlEmul) {
    case kQVR_EmulRolandHPGL:
      if (QVR_modelHasPlainSetup(g->KVL_DeviceID)) return QVRemit_literal(o, "PG0;");
      err = QVRemit_entry(o, kQVR_CmdFeed);
      if (err == noErr && jobPause) err = QVRemit_value(o, kQVR_CmdSecondTool, 0);
      if (err == noErr && !QVR_PLT.KVL_PlHome && g->QVR_G_defaultSetup.QVR_DEF_PlFoilCut && cutOff)
        err = QVRemit_literal(o, "EC1;");
      if (err == noErr && jobPause) err = QVRemit_entry(o, kQVR_CmdInitialise);
      return err;
    case kQVR_EmulDilliHPGL:
      err = QVRemit_entry(o, kQVR_CmdFeed);
      if (err == noErr && !QVR_PLT.KVL_PlHome && g->QVR_G_defaultSetup.QVR_DEF_PlFoilCut && cutOff)
        err = QVRemit_literal(o, "EC1;");
      if (err == noErr && jobPause) err = QVRemit_entry(o, kQVR_CmdInitialise);
      return err;
    case kQVR_EmulIolineHPGL:
      err = QVRemit_entry(o, kQVR_CmdFeed);
      if (err == noErr && jobPause) err = QVRemit_value(o, kQVR_CmdSecondTool, 0);
      if (err == noErr && jobPause) err = QVRemit_entry(o, kQVR_CmdInitialise);
      return err;
    case kQVR_EmulSummaHPGL: {
      bool foil = QVR_PLT.KVL_PlFoilCut && cutOff;
      if (foil) err = QVRemit_entry(o, kQVR_CmdEndMove7);
      if (err == noErr) err = QVRemit_entry(o, kQVR_CmdFeed);
      if (err == noErr && foil) err = QVRemit_literal(o, "EC1;");
      if (err == noErr && jobPause) err = QVRemit_value(o, kQVR_CmdSecondTool, 0);
      if (err == noErr && jobPause) err = QVRemit_entry(o, kQVR_CmdInitialise);
      return err;
    }
    case kQVR_EmulMutoh:
      if (jobPause) err = QVRemit_value(o, kQVR_CmdSecondTool, 0);
      if (err == noErr && jobPause) err = QVRemit_entryTerm(o, kQVR_CmdInitialise);
      return err;
    case kQVR_EmulDMPL: case kQVR_EmulIolineDMPL: case kQVR_EmulAllenDMPL: {
      // The closing line lifts the tool where it stands first ("U" without
      // coordinates moves nothing): the block ends with no knife or pen left
      // down in the material, whatever the feed and the block's end do.
      char text[kQVR_CommandLineMax + 1] = "";
      if (hasCommand(o, kQVR_CmdToolUp)) {
        SUsafestrncat(text, QVRcommandText(o.plugin, kQVR_CmdToolUp), sizeof text);
        SUsafestrncat(text, QVRcommandText(o.plugin, kQVR_CmdTerminator), sizeof text);
      }
      SUsafestrncat(text, closing, sizeof text);
      SUsafestrncat(text, QVRcommandText(o.plugin, kQVR_CmdFeed), sizeof text);
      if (QVR_PLT.KVL_PlFoilCut && cutOff) SUsafestrncat(text, "c", sizeof text);
      SUsafestrncat(text, "@", sizeof text);
      line(o, text);
      closing[0] = 0;
      return noErr;
    }
    case kQVR_EmulGPGL:
      return QVR_PLT.QVR_G_chSpeedDown2 ? QVRemit_value(o, kQVR_CmdPanelToggle, 0) : noErr;
    case kQVR_EmulGraphtecHPGL:
      return QVR_modelHasNoPanelFeed(g->KVL_DeviceID) ? noErr : QVRemit_entry(o, kQVR_CmdFeed);
    case kQVR_EmulAristomatDIN:
      return QVRemit_literal(o, QVR_PLT.KVL_PlHome ? "M2I1\nM4\nM2\n" : "M2I3\nM4\nM2\n");
    case kQVR_EmulThreeAxis:
      return QVRemit_literal(o, "S\rN\rZ\rK\r");
    case kQVR_EmulHPGL: case kQVR_EmulZund: case kQVR_EmulAnagraph: case kQVR_EmulWildHPGL:
    case kQVR_EmulWildNative: case kQVR_EmulLibertyHPGL: case kQVR_EmulUnnamed19: case kQVR_EmulPenPlotter:
    case kQVR_EmulDIN: case kQVR_EmulGencia:
      return noErr;
    default:
      // Aristo's panel advance already fed the media by its length ("PG"
      // with the end point); a second, plain feed would advance it again.
      if (!(QVR_PLT.KVL_PlEmul == kQVR_EmulAristoHPGL && !QVR_PLT.KVL_PlHome))
        err = QVRemit_entry(o, kQVR_CmdFeed);
      if (err == noErr && jobPause) err = QVRemit_value(o, kQVR_CmdSecondTool, 0);
      if (err == noErr && jobPause)
        err = QVR_PLT.KVL_PlEmul == kQVR_EmulOdyssey ? QVRemit_entryTerm(o, kQVR_CmdInitialise)
                                          : QVRemit_entry(o, kQVR_CmdInitialise);
      return err;
  }
}

}  // namespace

ASInt32 QVR_closePanel(SPPluginRef plugin, FILE* file, FSSpec fileSpec, double x, double y) {
  if (QVR_isToolHeadMove(g->QVR_G_toolHeadAction)) return noErr;
  const QVRemitOut o = {plugin, file, fileSpec};
  char closing[kQVR_CommandLineMax + 1] = "";
  ASInt32 err;
  if (QVR_PLT.KVL_PlHome) {
    err = homeSequence(o, x);
  } else {
    double ex, ey;
    endPoint(x, y, &ex, &ey);
    err = panelAdvance(o, x, y, ex, ey, closing, sizeof closing);
  }
  if (err != noErr) return err;
  return closingCommands(o, closing);
}
