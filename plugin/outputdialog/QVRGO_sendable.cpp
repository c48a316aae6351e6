// Which rows of the setup sections the plotter language can send, and the
// line under a section that says why its other rows stay disabled. One
// table names the set-up value behind each row's items; the plot engine
// says which values the current language carries (QVRresumeReads.h). Every
// enabling of an item goes through QVR_GO_setEnabled, so a row the language
// cannot send is never live, in whichever section or group it stands, and
// becomes live again when the user chooses a language that sends it.
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/engine/QVRresumeReads.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/outputdialog/QVRGO_expertSections.h"

namespace {

enum Section { kPlotterSetup, kExpertSetup };

struct RowValue {
  int32_t first, last;  // the row's items
  QVR_SetupValue value;
  Section section;
  int alternative = -1;  // a value that makes the items live as well (a QVR_SetupValue)
};

// clang-format off
const RowValue kRowValues[] = {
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

// Whether any row of the section that the dialog holds cannot be sent.
bool sectionHasDeadRow(ADMDialogRef dialog, Section section) {
  const SPPluginRef plugin = sADMDialog->GetPluginRef(dialog);
  for (const RowValue& r : kRowValues) {
    if (r.section != section) continue;
    for (int32_t id = r.first; id <= r.last; ++id)
      if (QVR_GO_item(dialog, id) && !rowSent(plugin, r)) return true;
  }
  return false;
}

ASErr noteInit(ADMItemRef item) { return QVR_GO_labelInit(item, sADMItem->GetID(item), true); }

enum { kNoteHeight = 16, kNoteGap = 2, kNoteLeft = 18 };

// The note of one section, placed under its rows or taken away, as the
// rows ask; the section's height follows. Returns the change of height.
int fitNote(ADMDialogRef dialog, int32_t note, QVR_GoRow body, bool wanted) {
  const bool present = QVR_GO_item(dialog, note) != nullptr;
  if (wanted == present) return 0;
  int32_t& height = g->QVR_G_goLayout[body];
  const int step = kNoteHeight + kNoteGap;
  if (!wanted) {
    QVR_GO_removeItem(dialog, note);
    height -= step;
    return -step;
  }
  // The rows end 4 above the section's bottom.
  const int top = QVR_GO_rowTop(body) + height - 4 + kNoteGap;
  QVR_GO_create(dialog, note, kADMTextStaticType, top, kNoteLeft, top + kNoteHeight, kQVR_GoWidth - 4, noteInit);
  height += step;
  return step;
}

}  // namespace

bool QVR_GO_itemSendable(ADMItemRef item) {
  return !item || sendable(sADMItem->GetPluginRef(item), sADMItem->GetID(item));
}

void QVR_GO_setEnabled(ADMItemRef item, bool enable) {
  if (item) sADMItem->Enable(item, enable && QVR_GO_itemSendable(item) ? 1 : 0);
}

void QVR_GO_placeNotes(ADMDialogRef dialog) {
  if (!g || !dialog) return;
  const bool plotterOpen = QVR_GO_rowCounts(kQVR_GoPlotterBody);
  const int moved = fitNote(dialog, kQVR_GO_PlotterSetupNote, kQVR_GoPlotterBody,
                            plotterOpen && sectionHasDeadRow(dialog, kPlotterSetup));
  // Everything of the expert section stands below the plotter setup.
  if (moved) QVR_GO_shiftExpertSection(dialog, moved);
  const bool expertOpen = QVR_GO_rowCounts(kQVR_GoExpertBody);
  fitNote(dialog, kQVR_GO_ExpertNote, kQVR_GoExpertBody, expertOpen && sectionHasDeadRow(dialog, kExpertSetup));
}
