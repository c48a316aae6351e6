// The tool-head section's items in line with its open flag, the state and
// the three points: each sub-manager's body, its pad group by the state, and
// the points in its fields in the display unit.
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/toolhead/QVRToolheadOrigin.h"

namespace {

bool ownState(const QVR_THSubManager& s) { return QVR_THSubOfState(g->QVR_G_toolHeadAction) == &s; }

// Idle with a step chosen (or none): every pad shows.
bool idleWithStep() {
  const int32_t step = g->QVR_G_toolHeadStep;
  return g->QVR_G_toolHeadAction == kQVR_HeadIdle && step >= 0 && step <= 4;
}

// The modifier row (pad group and activators) and then the pad icons of a
// shown sub-manager: its own states show its pad, the other sub-managers'
// states and the title's state 13 hide it.
void updateModifierRow(ADMDialogRef dialog, const QVR_THSubManager& s) {
  if (ownState(s) || idleWithStep()) QVR_showModifierSubManager(dialog, s);
  else QVR_hideModifierSubManager(dialog, s);
}

void updatePadIcons(ADMDialogRef dialog, const QVR_THSubManager& s) {
  if (g->QVR_G_toolHeadAction == kQVR_HeadIdle) {
    if (idleWithStep()) QVR_showJoystickSubManager(dialog, s);
    else QVR_hideJoystickSubManager(dialog, s);
  } else if (ownState(s)) {
    QVR_showModifierSubManager(dialog, s);
  } else {
    QVR_hideJoystickSubManager(dialog, s);
  }
}

void showCoordinate(ADMDialogRef dialog, const QVR_THSubManager& s, int which, short decimals) {
  const int32_t field = which == 1 ? s.field1 : s.field2;
  const int32_t label = which == 1 ? s.label1 : s.label2;
  if (QVR_paletteItem(dialog, field))
    QVR_setFieldValue(dialog, field, QVR_THCoordinate(s, which) / g->QVR_G_pointsPerUnit, decimals);
  QVR_setUnitLabels(dialog, &label, 1);
}

void updateSubManager(ADMDialogRef dialog, const QVR_THSubManager& s, bool shown) {
  const short decimals = QVR_initDecimals();
  if (!shown) {
    QVR_hideToolHeadSubManager(dialog, s);
    QVR_redrawPalette(dialog);
    return;
  }
  const uint8_t open = QVR_toolHeadOriginOpen(QVR_PLT) ? 1 : 0;
  QVR_updateDItem(dialog, kQVR_PaletteStrings, s.title, 1, open);
  // Only the offset shows its activator with its body; the others follow
  // the modifier rows.
  if (s.active == kQVR_HeadOffsetActive) QVR_updateIconDItem(dialog, kQVR_PaletteStrings, s.activator, 1, open);
  QVR_updateIconDItem(dialog, kQVR_PaletteStrings, s.zero1, 1, open);
  QVR_updateDItem(dialog, kQVR_PaletteStrings, s.field1, 1, open);
  QVR_updateDItem(dialog, kQVR_PaletteStrings, s.label1, 1, open);
  QVR_updateIconDItem(dialog, kQVR_PaletteStrings, s.zero2, 1, open);
  QVR_updateDItem(dialog, kQVR_PaletteStrings, s.field2, 1, open);
  QVR_updateDItem(dialog, kQVR_PaletteStrings, s.label2, 1, open);
  updateModifierRow(dialog, s);
  updatePadIcons(dialog, s);
  showCoordinate(dialog, s, 1, decimals);
  showCoordinate(dialog, s, 2, decimals);
  QVR_redrawPalette(dialog);
}

}  // namespace

void QVR_updateToolHeadOriginManager(ADMDialogRef palette) {
  if (!QVR_PLT.QVR_G_hasToolHeadOrigin) return;
  // The fields show what a send would send.
  QVR_THHoldPoints();
  const bool shown = QVR_toolHeadOriginOpen(QVR_PLT) != 0;
  for (const QVR_THSubManager& s : kQVR_THSubs) updateSubManager(palette, s, shown);
  QVR_redrawPalette(palette);
}
