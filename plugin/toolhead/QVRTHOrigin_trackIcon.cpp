// Clicks on the tool-head section's buttons: the zero buttons, the arrow
// pads and their step buttons, the pad-clear buttons, the activators, and
// the sends, which run a small tool-head job of the plot engine.
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/engine/QVRoutput.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/toolhead/QVRToolheadOrigin.h"

namespace {

void setState(int32_t action, int32_t direction, int32_t step) {
  g->QVR_G_toolHeadAction = action;
  g->QVR_G_toolHeadDirection = direction;
  g->QVR_G_toolHeadStep = step;
}

// Every send goes where the connection method leads: to the plotter for a
// device (USB or serial), into a plot file otherwise. (Forcing file output
// for every method would never let a move reach a plotter.)

// The parking and position sends: the job, then the sub-manager active
// with step 1 and direction 1.
void sendToPoint(SPPluginRef plugin, ADMDialogRef palette, const QVR_THSubManager& sub) {
  QVR_setOutputModeByMethod();
  setState(sub.sending, 0, 0);
  QVR_output(plugin, palette);
  setState(sub.active, 1, 1);
}

// The offset send keeps the state it found, and holds the palette's Send
// button disabled while the job runs. The button gets back the enabled
// state it had: a Send that was disabled (nothing selected) stays so.
void sendToOffset(SPPluginRef plugin, ADMDialogRef palette) {
  QVR_setOutputModeByMethod();
  ADMItemRef send = QVR_paletteItem(palette, kQVR_PLT_Send);
  const ASBoolean wasEnabled = send ? sADMItem->IsEnabled(send) : 0;
  if (send) sADMItem->Enable(send, 0);
  const int32_t action = g->QVR_G_toolHeadAction;
  const int32_t direction = g->QVR_G_toolHeadDirection;
  const int32_t step = g->QVR_G_toolHeadStep;
  setState(kQVR_HeadToOffset, 0, 0);
  QVR_output(plugin, palette);
  setState(action, direction, step);
  if ((send = QVR_paletteItem(palette, kQVR_PLT_Send))) sADMItem->Enable(send, wasEnabled);
}

// Acts on a click of item `id`; true when the palette is to be refreshed.
bool click(SPPluginRef plugin, ADMDialogRef palette, int32_t id) {
  const QVR_THSubManager* sub = QVR_THSubOfIcon(id);
  if (!sub) return false;
  customerOutputStruct& o = QVR_OUT;
  if (id == sub->zero1 || id == sub->zero2) {
    g->QVR_G_toolHeadAction = sub->active;
    QVR_THCoordinate(*sub, id == sub->zero1 ? 1 : 2) = 0;
    o.QVR_G_nextFocusItem = id == sub->zero1 ? sub->field1 : sub->field2;
    return true;
  }
  if (id == sub->padClear) {
    setState(sub->cleared, 0, 0);
    return true;
  }
  if (id == sub->send) {
    QVR_THHoldPoints();
    if (sub->sending == kQVR_HeadToOffset) {
      sendToOffset(plugin, palette);
      return false;
    }
    sendToPoint(plugin, palette, *sub);
    return true;
  }
  if (id >= sub->firstArrow && id < sub->firstArrow + 9) {
    g->QVR_G_toolHeadAction = sub->active;
    g->QVR_G_toolHeadDirection = id - sub->firstArrow + 1;
    switch (sub->active) {
      case kQVR_HeadOffsetActive: QVR_modifyToolHeadOffset(palette); break;
      case kQVR_HeadParkingActive: QVR_modifyToolHeadParking(palette); break;
      default: QVR_modifyToolHeadPosition(palette); break;
    }
    return true;
  }
  if (id >= sub->firstStep && id < sub->firstStep + 4) {
    g->QVR_G_toolHeadAction = sub->active;
    g->QVR_G_toolHeadStep = id - sub->firstStep + 1;
    return true;
  }
  // The activator.
  g->QVR_G_toolHeadAction = sub->active;
  return true;
}

}  // namespace

ASBoolean QVR_PLT_THOrigin_TrackIcon(ADMItemRef item, ADMTrackerRef tracker) {
  ADMDialogRef palette = sADMItem->GetDialog(item);
  SPPluginRef plugin = sADMDialog->GetPluginRef(palette);
  const ASInt32 action = sADMTracker->GetAction(tracker);
  QVR_OUT.QVR_G_paletteEditItem = 0;
  if (action == kADMMouseDownAction && click(plugin, palette, sADMItem->GetID(item)))
    QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0);
  sADMItem->DefaultTrack(item, tracker);
  QVR_OUT.QVR_G_paletteEditItem = 0;
  return 1;
}
