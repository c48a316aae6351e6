// Capability block to customer plotter settings: the flag, ID and value
// copies are tables of (capability field, customer member) pairs.
#include "plugin/settings/QVRloadcustomerPlotter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plugin/catalogue/QVRlanguageValues.h"
#include "plugin/catalogue/QVRsettingMenus.h"
#include "plugin/catalogue/QVRstepSizes.h"
#include "plugin/catalogue/QVRzundHeads.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/settings/QVRmaterialPresets.h"
#include "plugin/settings/QVRprefKeys.h"

namespace {

typedef QVR_DefaultSetup D;
typedef customerPlotterStruct P;

const double kQVR_DefaultOverlap = 8.503938;  // 3 mm in points

struct QVR_FlagCopy {
  uint8_t D::* from;
  QVRFlag P::* to;
};
// clang-format off
const QVR_FlagCopy kQVR_FlagCopies[] = {
  {&D::QVR_DEF_ToolHeadOrigin, &P::QVR_G_hasToolHeadOrigin},
  {&D::QVR_DEF_Registration,   &P::QVR_G_hasRegistration},
  {&D::QVR_DEF_PlotterSetup,   &P::QVR_G_plotterSetupOffered},
  {&D::QVR_DEF_PlMore,         &P::KVL_PlMore},
  {&D::QVR_DEF_PlHardC,        &P::KVL_PlHardC},
  {&D::QVR_DEF_PlNeedT,        &P::KVL_PlNeedT},
  {&D::QVR_DEF_PlFoilCut,      &P::KVL_PlFoilCut},
  {&D::QVR_DEF_PlTangeantial,  &P::KVL_PlTangeantial},
  {&D::QVR_DEF_PlZToolOn,      &P::KVL_PlZToolOn},
  {&D::QVR_DEF_PlAutoPenup,    &P::KVL_PlAutoPenup},
  {&D::QVR_DEF_PlFeeder,       &P::KVL_PlFeeder},
  {&D::QVR_DEF_PlChSpeedUp,    &P::KVL_PlChSpeedUp},
  {&D::QVR_DEF_PlChSpeedDown,  &P::KVL_PlChSpeedDown},
  {&D::QVR_DEF_PlChPressure,   &P::KVL_PlChPressure},
  {&D::QVR_DEF_PlChToolOffs,   &P::KVL_PlChToolOffs},
  {&D::QVR_DEF_PlChOffsAngle,  &P::KVL_PlChOffsAngle},
  {&D::QVR_DEF_PlChAccel,      &P::KVL_PlChAccel},
  {&D::QVR_DEF_PlChRes,        &P::KVL_PlChRes},
  {&D::QVR_DEF_PlChPenWait,    &P::KVL_PlChPenWait},
  {&D::QVR_DEF_PlChPenPulse,   &P::KVL_PlChPenPulse},
  {&D::QVR_DEF_PlChFeedMode,   &P::KVL_PlChFeedMode},
  {&D::QVR_DEF_PlExtraCommand, &P::QVR_G_chSpeedDown2},
  {&D::QVR_DEF_PlDoFoilcut,    &P::KVL_PlDoFoilcut},
  {&D::QVR_DEF_PlUseOPOS,      &P::KVL_PlUseOPOS},
  {&D::QVR_DEF_PlChZParms,     &P::KVL_PlChZParms},
  {&D::QVR_DEF_PlChportSel,    &P::KVL_PlChportSel},
  {&D::QVR_DEF_PlVacDelay,     &P::KVL_PlVacDelay},
  {&D::QVR_DEF_PlChangLTyp,    &P::KVL_PlChangLTyp},
  {&D::QVR_DEF_PlEngrave,      &P::KVL_PlEngrave},
  {&D::QVR_DEF_PlGoldenHead,   &P::KVL_PlGoldenHead},
};

// 16-bit capability IDs, widened with their sign.
struct QVR_IDCopy {
  int16_t D::* from;
  int32_t P::* to;
};
const QVR_IDCopy kQVR_IDCopies[] = {
  {&D::QVR_DEF_PlFormat,  &P::KVL_PlFormat},
  {&D::QVR_DEF_PlDrMode,  &P::KVL_PlDrMode},
  {&D::QVR_DEF_PlMat,     &P::KVL_PlMat},
  {&D::QVR_DEF_PlResUnit, &P::KVL_PlResUnit},
  {&D::QVR_DEF_PlHeadID,  &P::KVL_PlHeadID},
  {&D::QVR_DEF_PlToolID,  &P::KVL_PlToolID},
  {&D::QVR_DEF_PlJobID,   &P::KVL_PlJobID},
  {&D::QVR_DEF_PlFeeID,   &P::KVL_PlFeeID},
  {&D::QVR_DEF_PlResID,   &P::KVL_PlResID},
  {&D::QVR_DEF_PlBladeID, &P::KVL_PlBladeID},
};

// The default value of each triplet.
struct QVR_TripletCopy {
  QVR_Triplet D::* from;
  double P::* to;
};
const QVR_TripletCopy kQVR_TripletCopies[] = {
  {&D::QVR_DEF_PlUpVel,       &P::KVL_PlUpVel},
  {&D::QVR_DEF_PlDownVel,     &P::KVL_PlDownVel},
  {&D::QVR_DEF_PlPres,        &P::KVL_PlPres},
  {&D::QVR_DEF_PlOffs,        &P::KVL_PlOffs},
  {&D::QVR_DEF_PlOffsAng,     &P::KVL_PlOffsAng},
  {&D::QVR_DEF_PlUpAcc,       &P::KVL_PlUpAcc},
  {&D::QVR_DEF_PlDownAcc,     &P::KVL_PlDownAcc},
  {&D::QVR_DEF_PlBefUpDel,    &P::KVL_PlBefUpDel},
  {&D::QVR_DEF_PlAftUpDel,    &P::KVL_PlAftUpDel},
  {&D::QVR_DEF_PlBefDownDel,  &P::KVL_PlBefDownDel},
  {&D::QVR_DEF_PlAftDownDel,  &P::KVL_PlAftDownDel},
  {&D::QVR_DEF_PlZAxUpVel,    &P::KVL_PlZAxUpVel},
  {&D::QVR_DEF_PlZAxDownVel,  &P::KVL_PlZAxDownVel},
  {&D::QVR_DEF_PlDownPulLen,  &P::KVL_PlDownPulLen},
  {&D::QVR_DEF_PlDownPul,     &P::KVL_PlDownPul},
  {&D::QVR_DEF_PlDownHold,    &P::KVL_PlDownHold},
  {&D::QVR_DEF_PlUpPulLen,    &P::KVL_PlUpPulLen},
  {&D::QVR_DEF_PlUpPul,       &P::KVL_PlUpPul},
  {&D::QVR_DEF_PlUpHold,      &P::KVL_PlUpHold},
  {&D::QVR_DEF_PlMilVel,      &P::KVL_PlMilVel},
  {&D::QVR_DEF_PlMatDep,      &P::KVL_PlMatDep},
  {&D::QVR_DEF_PlDepIncr,     &P::KVL_PlDepIncr},
};

// Capability fields that hold a single value. The Z line type is not copied.
struct QVR_ValueCopy {
  double D::* from;
  double P::* to;
};
const QVR_ValueCopy kQVR_ValueCopies[] = {
  {&D::QVR_DEF_PlResX,      &P::KVL_PlResX},
  {&D::QVR_DEF_PlResY,      &P::KVL_PlResY},
  {&D::QVR_DEF_PlResZ,      &P::KVL_PlResZ},
  {&D::QVR_DEF_PlZSelPo,    &P::KVL_PlZSelPo},
  {&D::QVR_DEF_PlZBefPoDel, &P::KVL_PlZBefPoDel},
  {&D::QVR_DEF_PlZAftPoDel, &P::KVL_PlZAftPoDel},
  {&D::QVR_DEF_PlZVacDel,   &P::KVL_PlZVacDel},
  {&D::QVR_DEF_PlZAxUp,     &P::KVL_PlZAxUp},
  {&D::QVR_DEF_PlZAxDown,   &P::KVL_PlZAxDown},
  {&D::QVR_DEF_PlOPOSXDis,  &P::KVL_PlOPOSXDis},
  {&D::QVR_DEF_PlOPOSYDis,  &P::KVL_PlOPOSYDis},
  {&D::QVR_DEF_PlOPOSXSize, &P::KVL_PlOPOSXSize},
  {&D::QVR_DEF_PlOPOSYSize, &P::KVL_PlOPOSYSize},
  {&D::QVR_DEF_PlOPOSXN,    &P::KVL_PlOPOSXN},
};
// clang-format on

constexpr size_t kTriplets = sizeof kQVR_TripletCopies / sizeof kQVR_TripletCopies[0];

// What the last change of language held, and the values it held them
// from. A value that still holds what the change made of it was not set
// since, and the next change holds the value it was made from: choosing
// one language and then the other again gives back what was set, where
// holding what the first held would cut it down a step at every turn
// (14 in/s of DM/PL is 35 cm/s in HP-GL, and 35 cm/s is 13 in/s).
struct LanguageHold {
  bool kept;
  double from[kTriplets], held[kTriplets];
} gLanguageHeld;

}  // namespace

void QVR_loadCustomerPlotterSetup(SPPluginRef) {
  D& d = g->QVR_G_defaultSetup;
  P& p = QVR_PLT;
  gLanguageHeld.kept = false;
  g->QVR_G_plotterSetupFlag = 0;
  p.QVR_G_singlePointSelected = p.QVR_G_skipSelectionChange = 0;
  p.KVL_PlProjSet = QVR_tilesOpen(p) = QVR_toolHeadOriginOpen(p) = QVR_registrationOpen(p) = 0;
  QVR_plotterSetupOpen(p) = QVR_expertSetupOpen(p) = 0;
  QVR_jobOpen(p) = QVR_sessionOpen(p) = 1;
  p.KVL_PLT_OVERL = kQVR_DefaultOverlap;

  p.KVL_PlEmul = d.QVR_DEF_PlEmul;
  p.KVL_PlRelMode = d.QVR_DEF_PlRelMode;
  p.KVL_PlHome = d.QVR_DEF_PlHome;
  p.KVL_PlAdvMode = d.QVR_DEF_PlAdvMode;
  p.KVL_Plotteraxis = d.QVR_DEF_Plotteraxis;
  p.KVL_PlAxe = d.QVR_DEF_PlAxe;

  // The catalogue offers the tool-head manager for no model; the model's
  // preferences may (KVL_PlToolHeadOrigin).
  d.QVR_DEF_ToolHeadOrigin = 0;
  d.QVR_DEF_SpareSection = 0;
  for (const auto& c : kQVR_FlagCopies) p.*c.to = d.*c.from;

  p.KVL_PlTool = d.QVR_DEF_PlTool;
  p.KVL_PlToolNumbering = d.QVR_DEF_PlToolNumbering;
  for (const auto& c : kQVR_IDCopies) p.*c.to = d.*c.from;
  p.KVL_PlWildMode = QVR_isWildMode(d.QVR_DEF_PlFeeID) ? int32_t{d.QVR_DEF_PlFeeID} : int32_t{kQVR_FeedWildMode1};
  // A Wild mode is no feed: the panel then ends at the origin, where going
  // home ends it, and the session's choice says so.
  if (QVR_isWildMode(p.KVL_PlFeeID)) p.KVL_PlFeeID = kQVR_FeedHome;

  for (const auto& c : kQVR_ValueCopies) p.*c.to = d.*c.from;
  p.KVL_PlRes = d.QVR_DEF_PlResX / kQVR_PointsPerMillimetre;
  // Each default as the model's language can send it.
  for (const auto& c : kQVR_TripletCopies) p.*c.to = QVR_languageValue(&(p.*c.to), (d.*c.from).value);

  bool turned = p.KVL_Plotteraxis == 1 || p.KVL_Plotteraxis == 2;
  p.KVL_PlXPAN = (turned ? d.QVR_DEF_MediaY : d.QVR_DEF_MediaX) * kQVR_PointsPerMillimetre;
  p.KVL_PlYPAN = (turned ? d.QVR_DEF_MediaX : d.QVR_DEF_MediaY) * kQVR_PointsPerMillimetre;

  // Single precision on purpose: the float rectangles are the host's.
  customerOutputStruct& o = QVR_OUT;
  o.QVR_FL_1TILEAREA.left = 0;
  o.QVR_FL_1TILEAREA.right = (float)p.KVL_PlXPAN * (float)o.QVR_G_tileCountX;
  o.QVR_FL_1TILEAREA.top = (float)p.KVL_PlYPAN * (float)o.QVR_G_tileCountY;
  o.QVR_FL_1TILEAREA.bottom = 0;
  o.KVL_OUTZOOMPREVCBX = 1;
  o.KVL_OUTZOOMPREV = 50;
}

namespace {

// What the last load of a model's settings refused of the panel and its
// overlap, as saved; no model's name when it took them.
struct RefusedPanel {
  double overlap, x, y;
  char model[sizeof g->QVR_G_plotterName];
} gRefused;
char gRefusedCause[kQVR_OverlapTextSize + sizeof g->QVR_G_plotterName + 60];
char gRefusedPanel[sizeof gRefusedCause + 60];

// The words of the refusal, lengths in the display unit of now.
void describeRefusal() {
  char why[kQVR_OverlapTextSize];
  QVR_describeOverlapMisfit(gRefused.overlap, gRefused.x, gRefused.y, why, sizeof why);
  std::snprintf(gRefusedCause, sizeof gRefusedCause, "The saved panel and overlap of %s were not taken: %s.",
                gRefused.model, why);
  std::snprintf(gRefusedPanel, sizeof gRefusedPanel, "%s The model's own panel and overlap are used instead.",
                gRefusedCause);
}

// A saved overlap that a saved panel cannot take is refused with that
// panel: both stay the model's own, as any saved number out of its range
// does, and the user is told. It is held as though in use, for the overlap
// field shows it once tiling with overlap is on. The verdict does not hang
// on the display unit (the unit is no setting of the model, and may have
// changed since the pair was saved). The pair is told as it was saved: a
// side the load held at an end of its range is not told again.
void refuseMisfitPanel(const P& before) {
  P& p = QVR_PLT;
  gRefused.model[0] = 0;
  if (QVR_savedOverlapFitsPanel(p.KVL_PLT_OVERL, p.KVL_PlXPAN, p.KVL_PlYPAN)) return;
  const char* prefix = g->QVR_G_modelPrefix;
  gRefused.overlap = QVR_savedPastItsRange(prefix, "KVL_PLT_OVERL", p.KVL_PLT_OVERL);
  gRefused.x = QVR_savedPastItsRange(prefix, "KVL_PlXPAN", p.KVL_PlXPAN);
  gRefused.y = QVR_savedPastItsRange(prefix, "KVL_PlYPAN", p.KVL_PlYPAN);
  std::snprintf(gRefused.model, sizeof gRefused.model, "%s", g->QVR_G_plotterName);
  p.KVL_PLT_OVERL = before.KVL_PLT_OVERL;
  p.KVL_PlXPAN = before.KVL_PlXPAN;
  p.KVL_PlYPAN = before.KVL_PlYPAN;
  describeRefusal();
  if (sADMBasic) sADMBasic->MessageAlert(gRefusedPanel);
}

// The plotter settings saved as the item ID of a radio or icon, or as the
// entry of a menu, with what each names: the step sizes and their unit that
// the model offers in its language, the PNC-1000's formats, the tools, feeds
// and settings sources of the dialog's rows, and the head (one the head menu does not grey), tool
// number, stored job and material of its menus (any value where the model
// has no such menu).
bool namesTool(int32_t v) { return QVR_isRowTool(v); }
bool namesFeed(int32_t v) {
  return (v >= kQVR_FeedNone && v <= kQVR_FeedHome) || v == kQVR_FeedAristomat1 || v == kQVR_FeedAristomat2 ||
         QVR_isWildMode(v);
}
bool namesSource(int32_t v) {
  return v == kQVR_DrModePlotter || v == kQVR_DrModeStoredJob || v == kQVR_DrModePredefined ||
         v == kQVR_DrModeUnlisted || v == kQVR_DrModeCustom;
}

std::string offeredUnits() {
  std::string list;
  for (int32_t u = kQVR_ResUnitMmStep; u <= kQVR_ResUnitStepsPerInch; ++u)
    if (QVR_resolutionUnitNamed(u)) list += (list.empty() ? "" : ", ") + std::to_string(u);
  return "this plotter offers the resolution units " + list;
}
std::string offeredSteps() {
  std::string list;
  const QVR_StepSizeChoice c = QVR_stepSizeChoice();
  for (int k = 0; k < c.count; ++k) {
    if (!QVR_stepSizeOffered(c.radios[k].id)) continue;
    const char* label = QVR_stepSizeText(c.radios[k]);
    list += (list.empty() ? "" : ", ") + std::to_string(c.radios[k].id) + (label ? std::string(" (") + label + ")" : "");
  }
  return "this plotter offers the step sizes " + list + " in its language";
}
std::string offeredFormats() {
  return "the format radios offer " + std::to_string(kQVR_FirstFormat) + " to " + std::to_string(kQVR_LastFormat);
}
std::string offeredTools() { return "the tool row offers 20 (pen), 21 (knife), 22 (milling) and 23 (ink pen)"; }
std::string offeredFeeds() {
  return "where the head goes after a panel takes 118 to 121, the Aristomat's 167 and 168, or a Wild mode 198 to 201";
}
std::string offeredSources() { return "the plotter settings' source takes 61, 62, 64, 65 or 66"; }
// The menus' entries: the head first, as the tool numbers follow it.
bool namesHead(int32_t v) { return QVR_headOffered(v); }
bool namesToolNumber(int32_t v) { return QVR_menuEntryNamed(QVR_toolNumberMenuEntries(), v); }
bool namesStoredJob(int32_t v) { return QVR_menuEntryNamed(QVR_storedJobMenuEntries(), v); }
bool namesMaterial(int32_t v) { return QVR_menuEntryNamed(QVR_materialMenuEntries(), v); }
// The heads offered, a run of three or more as its ends ("1, 2, 4 to 6").
std::string offeredHeads() {
  std::string list;
  const int32_t entries = QVR_headMenuEntries();
  for (int32_t head = 1; head <= entries; ++head) {
    if (!QVR_headOffered(head)) continue;
    int32_t last = head;
    while (last < entries && QVR_headOffered(last + 1)) ++last;
    if (last - head < 2) last = head;
    list += (list.empty() ? "" : ", ") + std::to_string(head) + (last > head ? " to " + std::to_string(last) : "");
    head = last;
  }
  return "the head menu offers " + list;
}
std::string offeredToolNumbers() {
  return "the tool-number menu offers 1 to " + std::to_string(QVR_toolNumberMenuEntries());
}
std::string offeredStoredJobs() {
  return "the menu of the plotter's stored jobs offers 1 to " + std::to_string(QVR_storedJobMenuEntries());
}
std::string offeredMaterials() {
  return "the material menu offers 1 to " + std::to_string(QVR_materialMenuEntries());
}

// "a", "a or b", "a, b or c" (`last` the word before the last).
std::string spokenList(const std::vector<std::string>& items, const char* last) {
  std::string list;
  for (size_t k = 0; k < items.size(); ++k)
    list += (k == 0 ? "" : k + 1 == items.size() ? std::string(" ") + last + " " : ", ") + items[k];
  return list;
}

// Given, a tool, a source of the settings and where the head goes after a
// panel are held to what the dialog can set on the model: a tool of the
// chosen head's row, a source whose radio the plotter setup shows in one of
// the model's languages, a feed radio the session section shows. A saved one
// is taken as the host takes it, for a preference file may hold one that
// another head, language or version left; giving it again changes nothing.
bool toolShown(int32_t v, int32_t held) {
  const std::vector<int32_t> row = QVR_headTools();
  return v == held || row.empty() || std::find(row.begin(), row.end(), v) != row.end();
}
std::string shownTools() {
  static const char* const kNames[] = {"pen", "knife", "milling", "ink pen"};
  std::vector<std::string> items;
  for (int32_t t : QVR_headTools()) items.push_back(std::to_string(t) + " (" + kNames[QVR_rowToolIndex(t)] + ")");
  return "the tool row of head " + std::to_string(QVR_PLT.KVL_PlHeadID) + " shows " + spokenList(items, "and");
}
// Where no radio may show (a model without the plotter setup, or one that
// speaks only generic HP-GL), the value held before (the model's own, or
// the saved one) is taken: giving it changes nothing.
bool sourceShown(int32_t v, int32_t held) { return v == held || QVR_sourceOffered(v); }
bool feedShown(int32_t v, int32_t held) { return v == held || QVR_feedRadioOffered(v); }
// The values from `first` to `last` that `shown` takes with `held`.
std::string takenValues(int32_t first, int32_t last, bool (*shown)(int32_t, int32_t), int32_t held) {
  std::vector<std::string> items;
  for (int32_t v = first; v <= last; ++v)
    if (shown(v, held)) items.push_back(std::to_string(v));
  if (items.empty()) return "no value this plotter shows";
  return (items.size() == 1 ? "only " : "") + spokenList(items, "or") + " on this plotter";
}

struct ChoiceRow {
  const char* key;
  int32_t P::* member;
  bool (*names)(int32_t);
  const char* why;  // as the user is told a saved one
  std::string (*offered)();
  bool (*shown)(int32_t value, int32_t held) = nullptr;  // given: what the dialog can set (null: `names`)
  std::string (*shownOffered)(int32_t held) = nullptr;
};
// The unit before the step: the unit chooses the labels the step is told in.
const ChoiceRow kChoiceRows[] = {
    {"KVL_PlResUnit", &P::KVL_PlResUnit, QVR_resolutionUnitNamed, "names no resolution unit this plotter offers",
     offeredUnits},
    {"KVL_PlResID", &P::KVL_PlResID, QVR_stepSizeNamed, "names no step size this plotter offers in its language",
     offeredSteps},
    {"KVL_PlFormat", &P::KVL_PlFormat, QVR_formatRadioNamed, "names no format of the format radios", offeredFormats},
    {"KVL_PlTool", &P::KVL_PlTool, namesTool, "names no tool of the tool row", offeredTools, toolShown,
     [](int32_t) { return shownTools(); }},
    {"KVL_PlFeeID", &P::KVL_PlFeeID, namesFeed, "names no choice of where the head goes after a panel", offeredFeeds,
     feedShown,
     [](int32_t held) {
       return "where the head goes after a panel takes " + takenValues(kQVR_FeedNone, kQVR_FeedHome, feedShown, held);
     }},
    {"KVL_PlDrMode", &P::KVL_PlDrMode, namesSource, "names no source of the plotter settings", offeredSources,
     sourceShown,
     [](int32_t held) {
       return "the plotter settings' source takes " +
              takenValues(kQVR_DrModePlotter, kQVR_DrModeCustom, sourceShown, held);
     }},
    {"KVL_PlHeadID", &P::KVL_PlHeadID, namesHead, "names no head the head menu offers", offeredHeads},
    {"KVL_PlToolID", &P::KVL_PlToolID, namesToolNumber, "names no entry of the tool-number menu",
     offeredToolNumbers},
    {"KVL_PlJobID", &P::KVL_PlJobID, namesStoredJob, "names no job of the plotter's stored jobs", offeredStoredJobs},
    {"KVL_PlMat", &P::KVL_PlMat, namesMaterial, "names no material of the material menu", offeredMaterials},
};

// A saved choice that names none of what the model offers (written by hand,
// or saved for a model that offered others) would plot with a step, tool or
// ending that no item of the dialog shows. It gives way to the model's own,
// and the step choice to the one the language starts on (the model's own,
// or the one its second language takes when chosen); each is told.
void settleSavedChoices(const P& before) {
  P& p = QVR_PLT;
  P own = before;
  int32_t unit = 0, id = 0;
  QVRLanguageID second = 0;
  if (QVR_secondLanguageStep(g->QVR_G_defaultSetup.QVR_DEF_FamilyID, &second, &unit, &id) &&
      p.KVL_PlEmul == second && second != before.KVL_PlEmul) {
    own.KVL_PlResUnit = unit;
    own.KVL_PlResID = id;
  }
  const int32_t savedTool = p.KVL_PlTool, savedHead = p.KVL_PlHeadID;
  for (const ChoiceRow& r : kChoiceRows) {
    if (r.names(p.*r.member)) continue;
    QVR_noteSavedChoiceNotOffered(g->QVR_G_modelPrefix, r.key, p.*r.member, r.why);
    p.*r.member = own.*r.member;
  }
  // A head that gave way brings what choosing the head that takes its place
  // in the head menu brings: that head's own tool, not the one saved for
  // another head.
  QVR_headChosen(savedHead);
  // A saved tool that the saved head does not hold would have the plotter
  // take a tool from a place of the head that holds none (the milling tool
  // on head 1 of a Zund L); it gives way to the tool the head starts with.
  // One the head holds in the place of a tool of its row is kept. (A tool
  // that named no tool at all was told already.)
  const QVRFamilyID family = QVR_modelFamily();
  if (!QVR_zundHeadHolds(family, p.KVL_PlHeadID, p.KVL_PlTool)) {
    if (p.KVL_PlTool == savedTool)
      QVR_noteSavedChoiceNotOffered(g->QVR_G_modelPrefix, "KVL_PlTool", savedTool, "names no tool the head holds");
    p.KVL_PlTool = QVR_zundTools(family, p.KVL_PlHeadID).tool;
  }
  // A step of the language's start that the model lacks: its first radio.
  const QVR_StepSizeChoice c = QVR_stepSizeChoice();
  for (int k = 0; k < c.count && !QVR_stepSizeNamed(p.KVL_PlResID); ++k)
    if (QVR_stepSizeOffered(c.radios[k].id)) p.KVL_PlResID = c.radios[k].id;
  if (!QVR_resolutionUnitNamed(p.KVL_PlResUnit)) p.KVL_PlResUnit = kQVR_ResUnitMmStep;
}

}  // namespace

void QVR_settleReturnHome(void) {
  P& p = QVR_PLT;
  if (QVR_panelEndChoice() == kQVR_PanelEndFeedRadios) p.KVL_PlHome = p.KVL_PlFeeID == kQVR_FeedHome ? 1 : 0;
}

bool QVR_plotterChoiceNamed(const char* key, int32_t value, std::string* offered) {
  for (const ChoiceRow& r : kChoiceRows) {
    if (!key || std::strcmp(key, r.key) != 0 || r.names(value)) continue;
    if (offered) *offered = r.offered();
    return false;
  }
  return true;
}

bool QVR_givenPlotterChoiceNamed(const char* key, int32_t value, int32_t held, std::string* offered) {
  if (!QVR_plotterChoiceNamed(key, value, offered)) return false;
  for (const ChoiceRow& r : kChoiceRows) {
    if (!key || std::strcmp(key, r.key) != 0 || !r.shown || r.shown(value, held)) continue;
    if (offered) *offered = r.shownOffered(held);
    return false;
  }
  return true;
}

const char* QVR_refusedSavedPanel(void) {
  if (!gRefused.model[0]) return nullptr;
  describeRefusal();
  return gRefusedPanel;
}
const char* QVR_refusedSavedPanelCause(void) {
  if (!gRefused.model[0]) return nullptr;
  describeRefusal();
  return gRefusedCause;
}

void QVR_holdPlotterValuesForLanguage(void) {
  customerPlotterStruct& p = QVR_PLT;
  for (size_t i = 0; i < kTriplets; ++i) {
    double& value = p.*kQVR_TripletCopies[i].to;
    const double from = gLanguageHeld.kept && value == gLanguageHeld.held[i] ? gLanguageHeld.from[i] : value;
    value = QVR_settingTaken(&value, from);
    gLanguageHeld.from[i] = from;
    gLanguageHeld.held[i] = value;
  }
  gLanguageHeld.kept = true;
}

void QVR_loadCustomerPlotterPrefs(SPPluginRef) {
  const P before = QVR_PLT;
  gLanguageHeld.kept = false;
  QVR_loadPrefKeys(g->QVR_G_modelPrefix, kQVR_PlotterKeys, kQVR_PlotterKeyCount);
  // A saved language holds the model's own values on its steps, as a
  // language chosen in the expert setup does.
  QVR_holdPlotterValuesForLanguage();
  // Earlier versions kept the Wild mode in the feed setting.
  customerPlotterStruct& p = QVR_PLT;
  const QVR_PrefKey* wildMode = QVR_findPrefKey("KVL_PlWildMode");
  if (wildMode && !QVR_loadPrefKey(g->QVR_G_modelPrefix, *wildMode) && QVR_isWildMode(p.KVL_PlFeeID))
    p.KVL_PlWildMode = p.KVL_PlFeeID;
  if (QVR_isWildMode(p.KVL_PlFeeID)) p.KVL_PlFeeID = kQVR_FeedHome;
  settleSavedChoices(before);
  // A saved predefined material loads its preset, as the plotter setup
  // shows it: the job never hangs on whether that section is open.
  if (p.QVR_G_plotterSetupOffered) QVR_loadSourcePreset();
  QVR_settleReturnHome();
  // The plotter settings end the model's load: a pair that the panel and
  // overlap taken make is refused, then what the load did not take as
  // saved is told, as the settings now hold it.
  refuseMisfitPanel(before);
  QVR_tellUntakenPrefs();
  g->QVR_G_defaultSetup.QVR_DEF_PlAdvMode = kQVR_JobModeStandard;
  QVR_PLT.KVL_PlAdvMode = kQVR_JobModeStandard;
}
