// The common frame of the set-up preambles: the dispatch from the emulation
// to its maker's preamble, the writers of setting values and built lines the
// preambles share (over the emitter of QVRemit.h), and the rule that chooses
// between the relative and the absolute closing mode.
#include <cmath>
#include <cstring>

#include "plugin/engine/QVRresumeFrame.h"
#include "plugin/catalogue/QVRlanguageValues.h"
#include "plugin/catalogue/QVRstepSizes.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdmplResolution.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/settings/QVRprefKeys.h"

namespace {

typedef ASInt32 (*QVRpreambleProc)(SPPluginRef, FILE*, FSSpec);

// The HP-GL pen plotter (17024) sends no set-up but the coordinate mode its
// moves need: absolute moves say so too, since a plotter keeps the relative
// mode of an earlier job and would read them as steps.
ASInt32 QVR_resumePenPlotter(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  return QVRR_closeMode({plugin, file, fileSpec}, "PR;", "PA;");
}

// Emulation to preamble. Emulations without a row (17018 to 17021, 17025 to
// 17027 and anything unknown) have no set-up commands.
struct QVRpreambleRow {
  int32_t first;
  int32_t last;
  QVRpreambleProc preamble;
};

const QVRpreambleRow kQVRpreambles[] = {
    {kQVR_EmulHPGL, kQVR_EmulHPGL, QVR_resumeHPGL},
    {kQVR_EmulRolandHPGL, kQVR_EmulRolandHPGL, QVR_resumeRoland},
    {kQVR_EmulZund, kQVR_EmulZund, QVR_resumeZund},
    {kQVR_EmulZundVariant, kQVR_EmulZundVariant, QVR_resumeZund},
    {kQVR_EmulAnagraph, kQVR_EmulAnagraph, QVR_resumeAnagraph},
    {kQVR_EmulMutoh, kQVR_EmulMutoh, QVR_resumeMutoh},
    {kQVR_EmulWildHPGL, kQVR_EmulWildHPGL, QVR_resumeWild},
    {kQVR_EmulWildNative, kQVR_EmulWild, QVR_resumeWild},
    {kQVR_EmulAristoHPGL, kQVR_EmulAristoHPGL, QVR_resumeAristo},
    {kQVR_EmulAristomatDIN, kQVR_EmulLibertyHPGL, QVR_resumeAristo},
    {kQVR_EmulDIN, kQVR_EmulDIN, QVR_resumeAristo},
    {kQVR_EmulDMPL, kQVR_EmulDMPL, QVR_resumeSumma},
    {kQVR_EmulSummaHPGL, kQVR_EmulSummaHPGL, QVR_resumeSumma},
    {kQVR_EmulGPGL, kQVR_EmulGraphtecHPGL, QVR_resumeGraphtec},
    {kQVR_EmulMimaki, kQVR_EmulMimaki3, QVR_resumeMimaki},
    {kQVR_EmulGCCHPGL, kQVR_EmulGCCHPGL, QVR_resumeGCC},
    {kQVR_EmulAllenHPGL, kQVR_EmulAllenHPGL, QVR_resumeAllen},
    {kQVR_EmulAllenDMPL, kQVR_EmulAllenDMPL, QVR_resumeAllen},
    {kQVR_EmulIolineHPGL, kQVR_EmulIolineDMPL, QVR_resumeIoline},
    {kQVR_EmulDilliHPGL, kQVR_EmulDilliHPGLAbsolute, QVR_resumeDilli},
    {kQVR_EmulOdyssey, kQVR_EmulOdyssey, QVR_resumeOdyssey},
    {kQVR_EmulGBCHPGL, kQVR_EmulGBCHPGL, QVR_resumeGCC_4GBC},
    {kQVR_EmulGencia, kQVR_EmulGencia, QVR_resumeGencia},
    {kQVR_EmulPenPlotter, kQVR_EmulPenPlotter, QVR_resumePenPlotter},
};

// How the common coordinate writer places points, per emulation: always
// relative, relative only while KVL_PlRelMode is set, or (every emulation
// not listed) absolute. The panel-centre origin of 17015 to 17017 and 17029
// is an absolute origin, not relative moves. The Summa line language (17008)
// is absolute: its preamble clears the setting before any coordinate.
enum QVRcoordMode { kQVRcoordRelativeAlways, kQVRcoordRelativeBySetting };

struct QVRcoordRow {
  int32_t emulation;
  QVRcoordMode mode;
};

const QVRcoordRow kQVRcoordModes[] = {
    {kQVR_EmulHPGL, kQVRcoordRelativeBySetting}, {kQVR_EmulRolandHPGL, kQVRcoordRelativeBySetting},
    {kQVR_EmulAnagraph, kQVRcoordRelativeBySetting}, {kQVR_EmulMutoh, kQVRcoordRelativeBySetting},
    {kQVR_EmulGraphtecHPGL, kQVRcoordRelativeBySetting},
    {kQVR_EmulThreeAxis, kQVRcoordRelativeAlways},    {kQVR_EmulGCCHPGL, kQVRcoordRelativeBySetting},
    {kQVR_EmulAllenHPGL, kQVRcoordRelativeBySetting}, {kQVR_EmulPenPlotter, kQVRcoordRelativeBySetting},
    {kQVR_EmulDIN, kQVRcoordRelativeAlways},    {kQVR_EmulSummaHPGL, kQVRcoordRelativeBySetting},
    {kQVR_EmulDilliHPGL, kQVRcoordRelativeBySetting}, {kQVR_EmulOdyssey, kQVRcoordRelativeBySetting},
    {kQVR_EmulAllenDMPL, kQVRcoordRelativeBySetting}, {kQVR_EmulGBCHPGL, kQVRcoordRelativeBySetting},
};

bool QVRR_entryIsEmpty(SPPluginRef plugin, ASInt32 command) {
  const char* t = QVRcommandText(plugin, command);
  return t == nullptr || t[0] == 0;
}

// The DM/PL resolution code by resolution choice (87 fine, any other coarse)
// and unit system.
const int kQVRdmplCodes[2][2] = {
    //  metric          inch
    {kQVR_DMPL_ECN, kQVR_DMPL_EC1},  // 87: 0.025 mm, 0.001 inch
    {kQVR_DMPL_ECM, kQVR_DMPL_EC5},  // other: 0.1 mm, 0.005 inch
};

const QVR_DMPLResolution& dmplUnit() {
  const bool metric = QVR_isMetricResUnit(QVR_PLT.KVL_PlResUnit);
  return kQVR_DMPLResolutions[kQVRdmplCodes[QVR_PLT.KVL_PlResID == kQVR_Resolution1 ? 0 : 1][metric ? 0 : 1]];
}

// GP-GL's plotter unit, 0.05 mm, where the model names no step of its own.
constexpr double kQVRgpglUnitsPerMm = 20.0;

bool gpglStepOfModel() {
  const QVRFamilyID family = g->QVR_G_defaultSetup.QVR_DEF_FamilyID;
  return family == kQVR_FamilyGraphtec || family == kQVR_FamilyCraftRobo;
}

}  // namespace

bool QVR_isDMPL(QVRLanguageID emulation) {
  return emulation == kQVR_EmulDMPL || emulation == kQVR_EmulIolineDMPL || emulation == kQVR_EmulAllenDMPL;
}

ASInt32 QVR_resumePlotterSetup(SPPluginRef plugin, FILE* file, FSSpec fileSpec) {
  const int32_t emulation = QVR_PLT.KVL_PlEmul;
  for (const QVRpreambleRow& row : kQVRpreambles)
    if (emulation >= row.first && emulation <= row.last) return row.preamble(plugin, file, fileSpec);
  return 0;
}

void QVR_coupleSpeeds(void) {
  if (!g) return;
  customerPlotterStruct& p = QVR_PLT;
  const QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  // DM/PL speaks its travel speed half as fast again as its cutting speed.
  const bool dmpl = QVR_isDMPL(p.KVL_PlEmul);
  if (!p.KVL_PlChSpeedUp) {
    double up = p.KVL_PlDownVel;
    if (dmpl) up *= 1.5;
    if (up > d.QVR_DEF_PlUpVel.max) up = d.QVR_DEF_PlUpVel.max;
    p.KVL_PlUpVel = QVR_settingTaken(&p.KVL_PlUpVel, up);
  } else if (!p.KVL_PlChSpeedDown) {
    double down = p.KVL_PlUpVel;
    if (dmpl) down /= 1.5;
    if (down < d.QVR_DEF_PlDownVel.min) down = d.QVR_DEF_PlDownVel.min;
    p.KVL_PlDownVel = QVR_settingTaken(&p.KVL_PlDownVel, down);
  }
}

namespace {

// The step a job writes in, settled as the job settles it: the step the
// output dialog shows chosen, though the dialog was never opened (a
// tool-head send from the palette), the Anagraph's resolution from that
// choice, and KVL_PlRes from them.
void settleJobStep() {
  if (QVR_PLT.KVL_PlMore) QVR_applyChosenStep();
  if (QVR_PLT.KVL_PlEmul == kQVR_EmulAnagraph) g->QVR_G_defaultSetup.QVR_DEF_PlResX = QVRR_anagraphResolution();
  QVR_PLT.KVL_PlRes = QVR_jobUnitsPerMm() / kQVR_PointsPerMillimetre;
}

}  // namespace

void QVR_settlePlotterSetup(void) {
  // The speeds the output dialog shows are the job's too.
  if (QVR_PLT.QVR_G_plotterSetupOffered) QVR_coupleSpeeds();
  QVR_PLT.KVL_Plotteraxis = QVR_jobPlotterAxis();
  settleJobStep();
}

double QVR_settledJobUnitsPerMm(void) {
  if (!g) return 0;
  // The settling is tried on the settings and put back: what the dialogs
  // show is not settled before the job.
  const customerPlotterStruct plotter = QVR_PLT;
  const QVR_DefaultSetup model = g->QVR_G_defaultSetup;
  settleJobStep();
  const double unitsPerMm = QVR_jobUnitsPerMm();
  QVR_PLT = plotter;
  g->QVR_G_defaultSetup = model;
  return unitsPerMm;
}

double QVR_jobUnitsPerPoint(void) { return QVR_settledJobUnitsPerMm() / kQVR_PointsPerMillimetre; }

bool QVR_coordinatesAreRelative(void) {
  for (const QVRcoordRow& row : kQVRcoordModes) {
    if (row.emulation != QVR_PLT.KVL_PlEmul) continue;
    return row.mode == kQVRcoordRelativeAlways || QVR_PLT.KVL_PlRelMode != 0;
  }
  return false;
}

double QVRR_value(double v, short decimals) {
  if (!std::isfinite(v)) return 0.0;
  double limit = 4294967295.0;
  for (short d = 0; d < decimals; ++d) limit /= 10.0;
  if (v > limit) return limit;
  if (v < -limit) return -limit;
  return v;
}

ASInt32 QVRR_cmdValueTerm(const QVRemitOut& o, ASInt32 command, double value,
                          double terminator) {
  if (QVRR_entryIsEmpty(o.plugin, command)) return 0;
  return QVRemit_value(o, command, QVRR_value(value, 0), 0, terminator);
}

ASInt32 QVRR_cmdValue(const QVRemitOut& o, ASInt32 command, double value, short decimals) {
  if (QVRR_entryIsEmpty(o.plugin, command)) return 0;
  return QVRemit_value(o, command, QVRR_value(value, decimals), decimals);
}

ASInt32 QVRR_cmdPair(const QVRemitOut& o, ASInt32 command, double a, double b, bool common) {
  if (QVRR_entryIsEmpty(o.plugin, command)) return 0;
  a = QVRR_value(a, 0);
  b = QVRR_value(b, 0);
  if (common) return QVRemit_move(o, command, a, b);
  return QVRemit_pair(o, QVRcommandText(o.plugin, command), a, b);
}

ASInt32 QVRR_literalValue(const QVRemitOut& o, const char* text, double value) {
  return QVRemit_literalValue(o, text, QVRR_value(value, 0));
}

ASInt32 QVRR_closeMode(const QVRemitOut& o, const char* relative, const char* absolute) {
  if (QVR_coordinatesAreRelative()) return QVRemit_literal(o, relative);
  if (absolute) return QVRemit_literal(o, absolute);
  return QVRemit_entry(o, kQVR_CmdEndOfSetup);
}

ASInt32 QVRR_homeThenMode(const QVRemitOut& o) {
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdEndOfSetup));
  QVRR_TRY(QVRemit_entryTerm(o, kQVR_CmdToolUp));
  QVRR_TRY(QVRemit_entry(o, kQVR_CmdClosing));
  return QVRR_announceRelative(o);
}

ASInt32 QVRR_announceRelative(const QVRemitOut& o) {
  return QVR_coordinatesAreRelative() ? QVRemit_literal(o, "PR;") : 0;
}

void QVRR_upVelocityActive() {
  QVR_RUN.QVR_G_upVelocityActive = 1;
  QVR_RUN.QVR_G_downVelocityActive = 0;
}

void QVRR_downVelocityActive() {
  QVR_RUN.QVR_G_downVelocityActive = 1;
  QVR_RUN.QVR_G_upVelocityActive = 0;
}

ASInt32 QVRR_oneVelocity(const QVRemitOut& o, ASInt32 upCommand, double up, ASInt32 downCommand,
                         double down, short decimals) {
  if (QVR_PLT.KVL_PlChSpeedUp) {
    QVRR_TRY(QVRR_cmdValue(o, upCommand, up, decimals));
    QVRR_upVelocityActive();
  } else if (QVR_PLT.KVL_PlChSpeedDown) {
    QVRR_TRY(QVRR_cmdValue(o, downCommand, down, decimals));
    QVRR_downVelocityActive();
  }
  return 0;
}

ASInt32 QVRR_offsets(const QVRemitOut& o) {
  if (QVR_PLT.KVL_PlChToolOffs) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdToolOffset, QVR_PLT.KVL_PlOffs));
  if (QVR_PLT.KVL_PlChOffsAngle) QVRR_TRY(QVRR_cmdValue(o, kQVR_CmdOffsetAngle, QVR_PLT.KVL_PlOffsAng));
  return 0;
}

void QVRRline_begin(QVRsetupLine& line) {
  line.text[0] = 0;
  line.length = 0;
  line.overflow = false;
}

void QVRRline_text(QVRsetupLine& line, const char* text) {
  if (text == nullptr || line.overflow) return;
  const size_t n = std::strlen(text);
  if (n > (size_t)(kQVR_CommandLineMax - line.length)) {
    line.overflow = true;
    return;
  }
  std::memcpy(line.text + line.length, text, n);
  line.length += (int)n;
  line.text[line.length] = 0;
}

void QVRRline_entry(QVRsetupLine& line, SPPluginRef plugin, ASInt32 command) {
  QVRRline_text(line, QVRcommandText(plugin, command));
}

void QVRRline_number(QVRsetupLine& line, double value, short decimals) {
  char number[kQVRNumberTextMax];
  QVRconvertDouble(number, QVRR_value(value, decimals), decimals);
  QVRRline_text(line, number);
}

void QVRRline_number4Write(QVRsetupLine& line, SPPluginRef plugin, double value, short decimals) {
  char number[kQVRNumberTextMax];
  QVRconvertDouble4Write(plugin, number, QVRR_value(value, decimals), decimals);
  QVRRline_text(line, number);
}

void QVRRline_entryValue(QVRsetupLine& line, SPPluginRef plugin, ASInt32 command, double value) {
  if (QVRR_entryIsEmpty(plugin, command)) return;
  QVRRline_entry(line, plugin, command);
  QVRRline_number4Write(line, plugin, value, 0);
}

void QVRRline_terminate(QVRsetupLine& line, SPPluginRef plugin) {
  QVRRline_entry(line, plugin, kQVR_CmdTerminator);
  QVR_RUN.QVR_G_lineTerminated = 1;
}

ASInt32 QVRRline_write(const QVRemitOut& o, const QVRsetupLine& line) {
  if (line.overflow) return kBadParameterErr;
  return QVRemit_literal(o, line.text);
}

ASInt32 QVRR_timingLine(const QVRemitOut& o, ASInt32 command, const double* values, int count) {
  if (QVRR_entryIsEmpty(o.plugin, command)) return 0;
  QVRsetupLine line;
  QVRRline_begin(line);
  QVRRline_entry(line, o.plugin, command);
  for (int i = 0; i < count; ++i) {
    if (i > 0) QVRRline_entry(line, o.plugin, kQVR_CmdSeparator);
    QVRRline_number(line, values[i], 0);
  }
  QVRRline_terminate(line, o.plugin);
  return QVRRline_write(o, line);
}

void QVRRline_dmplVelocity(QVRsetupLine& line, SPPluginRef plugin, ASInt32 upCommand,
                           ASInt32 downCommand) {
  const bool up = QVR_PLT.KVL_PlChSpeedUp != 0;
  if (!up && !QVR_PLT.KVL_PlChSpeedDown) return;
  const ASInt32 command = up ? upCommand : downCommand;
  if (QVRR_entryIsEmpty(plugin, command)) return;
  QVRRline_text(line, "EC1,");
  const double* velocity = up ? &QVR_PLT.KVL_PlUpVel : &QVR_PLT.KVL_PlDownVel;
  QVRRline_entryValue(line, plugin, command, QVR_languageSent(velocity, QVRR_value(*velocity, 0)));
  QVRRline_terminate(line, plugin);
  if (up)
    QVRR_upVelocityActive();
  else
    QVRR_downVelocityActive();
}

const char* QVRR_dmplAxisCode() {
  return (QVR_PLT.KVL_Plotteraxis == 1 || QVR_PLT.KVL_Plotteraxis == 2) ? "EH," : "EF,";
}

const char* QVRR_dmplResolutionCode() { return QVR_dmplResolutionCode(); }

const char* QVR_dmplResolutionCode(void) { return dmplUnit().code; }

double QVR_jobUnitsPerMm(void) {
  // The DM/PL set-up declares its unit; the coordinates are written in it.
  if (QVR_isDMPL(QVR_PLT.KVL_PlEmul)) return dmplUnit().unitsPerMm;
  // GP-GL declares none: the plotter reads its coordinates in 0.05 mm. Only
  // a Graphtec model's step sizes (its radios, or the Craft Robo's own step)
  // name another; any other model's step belongs to its own language.
  if (QVR_PLT.KVL_PlEmul == kQVR_EmulGPGL && !gpglStepOfModel()) return kQVRgpglUnitsPerMm;
  return g->QVR_G_defaultSetup.QVR_DEF_PlResX;
}
