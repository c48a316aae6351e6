// Which rows of the session and setup sections the plotter language can
// send, and the lines under a section that say why its other rows stay
// disabled: the language has no command for them, or sends one only with
// another switch. One table names the set-up value behind each row's items;
// the plot engine says which values the current language carries
// (QVRresumeReads.h). Every enabling of an item goes through
// QVR_GO_setEnabled, so a row the language cannot send is never live, in
// whichever section or group it stands, and becomes live again when the
// user chooses a language, or ticks the switch, that sends it.
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/engine/QVRresumeReads.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_expertSections.h"

namespace {

enum Section { kJobSection, kSession, kPlotterSetup, kExpertSetup };

struct RowValue {
  int32_t first, last;  // the row's items
  QVR_SetupValue value;
  Section section;
  int alternative = -1;  // a value that makes the items live as well (a QVR_SetupValue)
  bool (*offered)(void) = nullptr;  // whether the model shows the row now; null: while it exists
};

bool foilCutOffered() { return QVR_PLT.KVL_PlFoilCut != 0; }
// The tangential knife box shows with the knife only.
bool tangentialOffered() { return QVR_PLT.KVL_PlTool == kQVR_ToolKnife; }

// clang-format off
const RowValue kRowValues[] = {
  // The tool row's tangential knife.
  {kQVR_GO_Tangential,               kQVR_GO_Tangential,             kQVR_SetupTangential,     kJobSection,
   -1, tangentialOffered},
  {kQVR_GO_FoilCut,                  kQVR_GO_FoilCut,                kQVR_SetupFoilCut,        kSession,
   -1, foilCutOffered},
  // Where the head goes after a panel: the feed radios, or home.
  {kQVR_GO_FeedNone,                 kQVR_GO_FeedHome,               kQVR_SetupPanelEnd,       kSession},
  {kQVR_GO_ReturnHome,               kQVR_GO_ReturnHome,             kQVR_SetupReturnHome,     kSession},
  {kQVR_GO_CoordinatesTitle,         kQVR_GO_Absolute,               kQVR_SetupCoordinateMode, kPlotterSetup},
  {kQVR_GO_UpSpeedSwitch,            kQVR_GO_UpSpeedSlider,          kQVR_SetupUpSpeed,        kPlotterSetup},
  {kQVR_GO_DownSpeedSwitch,          kQVR_GO_DownSpeedSlider,        kQVR_SetupDownSpeed,      kPlotterSetup},
  {kQVR_GO_PressureSwitch,           kQVR_GO_PressureSlider,         kQVR_SetupPressure,       kPlotterSetup},
  {kQVR_GO_PressureRangeSwitch,      kQVR_GO_PressureMaxSlider,      kQVR_SetupPressureRange,  kPlotterSetup},
  // The Aristo Liberty's acceleration row is its vacuum delay. A language
  // that sends a level of its own by the switch takes no value.
  {kQVR_GO_AccelerationSwitch,       kQVR_GO_AccelerationSwitch,     kQVR_SetupAcceleration,   kPlotterSetup,
   kQVR_SetupAccelerationOn},
  {kQVR_GO_AccelerationField,        kQVR_GO_AccelerationSlider,     kQVR_SetupAcceleration,   kPlotterSetup},
  {kQVR_GO_AristoAccelerationSwitch, kQVR_GO_AristoAccelerationSwitch, kQVR_SetupAccelerationOn, kPlotterSetup},
  {kQVR_GO_OffsetSwitch,             kQVR_GO_OffsetSlider,           kQVR_SetupToolOffset,     kExpertSetup},
  {kQVR_GO_ForceTitle,               kQVR_GO_ForceSlider,            kQVR_SetupOffsetForce,    kExpertSetup},
  {kQVR_GO_AngleSwitch,              kQVR_GO_AngleSlider,            kQVR_SetupOffsetAngle,    kExpertSetup},
  {kQVR_GO_GoldenHead,               kQVR_GO_GoldenHead,             kQVR_SetupGoldenHead,     kExpertSetup},
  {kQVR_GO_FeedMode,                 kQVR_GO_FeedMode,               kQVR_SetupFeedMode,       kExpertSetup},
  {kQVR_GO_Feeder,                   kQVR_GO_Feeder,                 kQVR_SetupFeeder,         kExpertSetup},
  {kQVR_GO_FirstWildMode,            kQVR_GO_LastWildMode,           kQVR_SetupWildMode,       kExpertSetup},
  {kQVR_GO_AristomatWaitsSwitch,     kQVR_GO_AristomatAfterUpUnit,   kQVR_SetupPenWaits,       kExpertSetup},
  {kQVR_GO_TwoWaitsSwitch,           kQVR_GO_TwoWaitsBeforeUpUnit,   kQVR_SetupPenWaits,       kExpertSetup},
  {kQVR_GO_FourWaitsSwitch,          kQVR_GO_FourWaitsAfterUpUnit,   kQVR_SetupPenWaits,       kExpertSetup},
  {kQVR_GO_PulseSwitch,              kQVR_GO_UpStopUnit,             kQVR_SetupPulses,         kExpertSetup},
  {kQVR_GO_ZSwitch,                  kQVR_GO_ZUpUnit,                kQVR_SetupZDepths,        kExpertSetup},
  {kQVR_GO_LiftSpeedTitle,           kQVR_GO_LiftSpeedSlider,        kQVR_SetupZSpeeds,        kExpertSetup},
  {kQVR_GO_DepthStepTitle,           kQVR_GO_ZDownUnit,              kQVR_SetupZDepths,        kExpertSetup},
  {kQVR_GO_LowerSpeedTitle,          kQVR_GO_LowerSpeedSlider,       kQVR_SetupZSpeeds,        kExpertSetup},
  {kQVR_GO_PortWaitSwitch,           kQVR_GO_PortWaitAfterUnit,      kQVR_SetupPortWaits,      kExpertSetup},
  {kQVR_GO_VacuumSwitch,             kQVR_GO_VacuumUnit,             kQVR_SetupVacuumDelay,    kExpertSetup},
  {kQVR_GO_LineTypeSwitch,           kQVR_GO_LineTypeField,          kQVR_SetupLineType,       kExpertSetup},
  {kQVR_GO_UseMarks,                 kQVR_GO_LastMarkItem,           kQVR_SetupMarks,          kExpertSetup},
};
// clang-format on

const RowValue* rowOf(int32_t itemID) {
  for (const RowValue& r : kRowValues)
    if (itemID >= r.first && itemID <= r.last) return &r;
  return nullptr;
}

bool rowSent(SPPluginRef plugin, const RowValue& row) {
  if (row.value == kQVR_SetupAcceleration && QVR_GO_libertyFamily())
    return QVR_setupValueSent(plugin, kQVR_SetupVacuumDelay);
  return QVR_setupValueSent(plugin, row.value) ||
         (row.alternative >= 0 && QVR_setupValueSent(plugin, (QVR_SetupValue)row.alternative));
}

bool sendable(SPPluginRef plugin, int32_t itemID) {
  const RowValue* row = rowOf(itemID);
  return !row || rowSent(plugin, *row);
}

// Why a row of the dialog is disabled: its language has no command for it,
// or sends it only while another choice allows, which does not.
enum Reason { kNoCommand, kAwaitsSwitch };

bool rowDead(SPPluginRef plugin, const RowValue& r, Reason why) {
  if (rowSent(plugin, r)) return false;
  return QVR_setupValueAwaitsSwitch(plugin, r.value) == (why == kAwaitsSwitch);
}

// The lines under the sections, each saying why some of its rows stay
// disabled, in the order they stand: a language without the command, or
// the choice that holds one value back (`value`, while `when` holds).
struct Note {
  int32_t item;
  Section section;
  Reason why;
  int value = -1;  // a QVR_SetupValue; -1: any row of the section
  bool (*when)(void) = nullptr;
};

bool downSpeedOff() { return !QVR_PLT.KVL_PlChSpeedDown; }
bool downSpeedOn() { return QVR_PLT.KVL_PlChSpeedDown != 0; }

const Note kNotes[] = {
    {kQVR_GO_JobNote, kJobSection, kNoCommand},
    {kQVR_GO_SessionNote, kSession, kNoCommand},
    {kQVR_GO_FoilCutNote, kSession, kAwaitsSwitch, kQVR_SetupFoilCut},
    {kQVR_GO_PlotterSetupNote, kPlotterSetup, kNoCommand},
    {kQVR_GO_SpeedNote, kPlotterSetup, kAwaitsSwitch, kQVR_SetupUpSpeed, downSpeedOff},
    {kQVR_GO_OneSpeedNote, kPlotterSetup, kAwaitsSwitch, kQVR_SetupUpSpeed, downSpeedOn},
    {kQVR_GO_ExpertNote, kExpertSetup, kNoCommand},
};

// Whether a row of the section that the dialog shows is disabled for the
// note's reason.
bool noteWanted(ADMDialogRef dialog, const Note& n) {
  if (n.when && !n.when()) return false;
  const SPPluginRef plugin = sADMDialog->GetPluginRef(dialog);
  for (const RowValue& r : kRowValues) {
    if (r.section != n.section || (n.value >= 0 && r.value != n.value) || (r.offered && !r.offered())) continue;
    for (int32_t id = r.first; id <= r.last; ++id)
      if (QVR_GO_item(dialog, id) && rowDead(plugin, r, n.why)) return true;
  }
  return false;
}

QVR_GoRow bodyOf(Section section) {
  switch (section) {
    case kJobSection: return kQVR_GoJobBody;
    case kSession: return kQVR_GoSessionBody;
    case kPlotterSetup: return kQVR_GoPlotterBody;
    default: return kQVR_GoExpertBody;
  }
}

ASErr noteInit(ADMItemRef item) { return QVR_GO_labelInit(item, sADMItem->GetID(item), true); }

enum { kNoteHeight = 16, kNoteGap = 2, kNoteLeft = 18, kLastItem = 511 };

// Every item from `top` down moves by `dy`: the rows below a section whose
// height changed.
void shiftBelow(ADMDialogRef dialog, int32_t top, int dy) {
  for (int32_t id = 1; id <= kLastItem; ++id)
    if (QVR_GO_item(dialog, id) && QVR_GO_bounds(dialog, id).top >= top) QVR_GO_moveItemBy(dialog, id, dy);
}

// The notes of one section, placed under its rows in their order, or taken
// away, as its rows ask; the section's height follows, and the rows below
// it move with it.
void fitNotes(ADMDialogRef dialog, Section section) {
  const QVR_GoRow body = bodyOf(section);
  const bool open = QVR_GO_rowCounts(body);
  bool wanted[sizeof kNotes / sizeof kNotes[0]] = {};
  bool same = true;
  for (size_t i = 0; i < sizeof kNotes / sizeof kNotes[0]; ++i) {
    const Note& n = kNotes[i];
    if (n.section != section) continue;
    wanted[i] = open && noteWanted(dialog, n);
    same = same && wanted[i] == (QVR_GO_item(dialog, n.item) != nullptr);
  }
  if (same) return;
  int32_t& height = g->QVR_G_goLayout[body];
  const int step = kNoteHeight + kNoteGap;
  int change = 0;
  for (size_t i = 0; i < sizeof kNotes / sizeof kNotes[0]; ++i) {
    if (kNotes[i].section != section) continue;
    if (QVR_GO_item(dialog, kNotes[i].item)) {
      QVR_GO_removeItem(dialog, kNotes[i].item);
      change -= step;
    }
    if (wanted[i]) change += step;
  }
  // The rows below first, then the notes into the room left.
  shiftBelow(dialog, QVR_GO_rowTop(body) + height, change);
  height += change;
  // The rows end 4 above the section's bottom.
  int top = QVR_GO_rowTop(body) + height - 4 + kNoteGap;
  for (size_t i = 0; i < sizeof kNotes / sizeof kNotes[0]; ++i)
    if (wanted[i]) top -= step;
  for (size_t i = 0; i < sizeof kNotes / sizeof kNotes[0]; ++i) {
    if (!wanted[i]) continue;
    QVR_GO_create(dialog, kNotes[i].item, kADMTextStaticType, top, kNoteLeft, top + kNoteHeight, kQVR_GoWidth - 4,
                  noteInit);
    top += step;
  }
}

}  // namespace

bool QVR_GO_itemSendable(ADMItemRef item) {
  return !item || sendable(sADMItem->GetPluginRef(item), sADMItem->GetID(item));
}

void QVR_GO_setEnabled(ADMItemRef item, bool enable) {
  if (item) sADMItem->Enable(item, enable && QVR_GO_itemSendable(item) ? 1 : 0);
}

void QVR_GO_takeNotesAway(ADMDialogRef dialog, QVR_GoRow body) {
  if (!g || !dialog) return;
  for (const Note& n : kNotes) {
    if (bodyOf(n.section) != body || !QVR_GO_item(dialog, n.item)) continue;
    QVR_GO_removeItem(dialog, n.item);
    g->QVR_G_goLayout[body] -= kNoteHeight + kNoteGap;
  }
}

void QVR_GO_placeNotes(ADMDialogRef dialog) {
  if (!g || !dialog) return;
  for (Section section : {kJobSection, kSession, kPlotterSetup, kExpertSetup}) fitNotes(dialog, section);
}
