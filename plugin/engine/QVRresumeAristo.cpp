// Set-up preamble of the Aristo languages: the HP-GL dialects 17007 and
// 17014 (velocities as a fraction of the model's maximum), the letter-command
// language 17013 (lines built here, each ended by BACKSPACE) and the DIN
// 66025 language 17031 (only the coordinate mode).
#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/catalogue/QVRlanguageValues.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRconstants.h"

namespace {

// Velocities of 17007 and 17014 are levels of the model's maximum, 1 to 5,
// or 1 to 6 to a tenth on the fine-velocity models (QVRlanguageValues.h).
ASInt32 QVRaristoVelocity(const QVRemitOut& o) {
  const customerPlotterStruct& p = QVR_PLT;
  return QVRR_oneVelocity(o, kQVR_CmdUpVelocity, QVR_languageSent(&p.KVL_PlUpVel, p.KVL_PlUpVel),
                          kQVR_CmdDownVelocity, QVR_languageSent(&p.KVL_PlDownVel, p.KVL_PlDownVel),
                          QVR_languageSentDecimals(&p.KVL_PlUpVel));
}

ASInt32 QVRaristoHPGL(const QVRemitOut& o) {
  const customerPlotterStruct& p = QVR_PLT;
  const bool custom = p.KVL_PlDrMode == kQVR_DrModeCustom;
  if (custom) QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));
  QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, p.KVL_PlToolID));
  if (custom) {
    QVRR_TRY(QVRR_offsets(o));
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdFeedMode, p.KVL_PlChFeedMode ? 1 : 0));
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdAcceleration, QVR_aristoAccelerationLevel()));
    QVRR_TRY(QVRaristoVelocity(o));
    if (p.KVL_PlChPressure) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
  }
  return QVRR_closeMode(o, "PR;");
}

ASInt32 QVRlibertyHPGL(const QVRemitOut& o) {
  const customerPlotterStruct& p = QVR_PLT;
  if (p.KVL_PlHeadID == 1) {
    QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdSelect, p.KVL_PlToolID));
    if (p.KVL_PlTool != kQVR_ToolPen) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdToolOption, 1));
    QVRR_TRY(QVRR_offsets(o));
    if (p.KVL_PlDrMode == kQVR_DrModeCustom) {
      QVRR_TRY(QVRaristoVelocity(o));
      if (p.KVL_PlChPressure) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdPressure, p.KVL_PlPres));
    }
  }
  return QVRR_closeMode(o, "PR;");
}

// Letter commands of 17013: tool letter by KVL_PlTool (pen to ink pen) and tool code
// by KVL_PlToolID 1..4.
const char* const kQVRaristomatToolLetter[] = {"I", "S", "G", "T"};
const char* const kQVRaristomatToolCode[] = {"K0", "K2200", "K4400", "K6600"};

ASInt32 QVRaristomat(const QVRemitOut& o) {
  const customerPlotterStruct& p = QVR_PLT;
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdInitialise));

  QVRsetupLine line;
  QVRRline_begin(line);
  QVRRline_text(line, "D63");
  if (QVR_isRowTool(p.KVL_PlTool)) QVRRline_text(line, kQVRaristomatToolLetter[QVR_rowToolIndex(p.KVL_PlTool)]);
  QVRRline_number(line, p.KVL_PlToolID, 0);
  if (p.KVL_PlToolID >= 1 && p.KVL_PlToolID <= 4) QVRRline_text(line, kQVRaristomatToolCode[p.KVL_PlToolID - 1]);
  if (p.KVL_PlChPenWait) {
    QVRRline_text(line, "L");
    QVRRline_number(line, p.KVL_PlAftDownDel, 0);
    QVRRline_text(line, "M");
    QVRRline_number(line, p.KVL_PlAftUpDel, 0);
  }
  if (p.KVL_PlDrMode == kQVR_DrModeCustom) {
    QVRRline_text(line, "O");
    QVRRline_number(line, 100, 0);
    QVRRline_text(line, "P");
    QVRRline_number(line, 100, 0);
    QVRRline_text(line, "Q");
    if (p.KVL_PlTool == kQVR_ToolKnife)
      QVRRline_number(line, p.KVL_PlOffsAng, 0);
    else if (p.KVL_PlTool == kQVR_ToolMilling)
      QVRRline_number(line, p.KVL_PlOffs, 0);
    else
      QVRRline_text(line, "0");
  }
  QVRRline_text(line, "\x08");
  QVRR_TRY(QVRRline_write(o, line));

  // The velocity line goes out whatever the settings source; the velocity
  // flags stay as they were.
  if (p.KVL_PlChSpeedUp || p.KVL_PlChSpeedDown) {
    QVRRline_begin(line);
    QVRRline_text(line, p.KVL_PlChSpeedUp ? "D69I" : "O");
    QVRRline_number(line, QVRR_value(p.KVL_PlChSpeedUp ? p.KVL_PlUpVel : p.KVL_PlDownVel, 0) * 10.0, 0);
    QVRRline_text(line, "J");
    QVRRline_number(line, p.KVL_PlDownAcc, 0);
    QVRRline_text(line, "\x08");
    QVRR_TRY(QVRRline_write(o, line));
  }

  QVRRline_begin(line);
  QVRRline_text(line, "D23I");
  QVRRline_number(line, QVRR_value(p.KVL_PlToolID, 0) * 10.0, 0);
  QVRRline_text(line, "\x08" "G0" "\x08" "G90" "\x08");
  return QVRRline_write(o, line);
}

}  // namespace

ASInt32 QVR_resumeAristo(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const QVRemitOut o = {plugin, file, fileSpec};
  switch (QVR_PLT.KVL_PlEmul) {
    case kQVR_EmulAristoHPGL:
      return QVRaristoHPGL(o);
    case kQVR_EmulAristomatDIN:
      return QVRaristomat(o);
    case kQVR_EmulDIN:
      // The coordinate writer of this language is always relative.
      return QVRemit_literalTerm(o, QVR_coordinatesAreRelative() ? "G91" : "G90");
    default:
      return QVRlibertyHPGL(o);
  }
}
