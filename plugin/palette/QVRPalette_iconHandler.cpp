// The palette's shared icon procedures and their dispatch on the item ID.
#include "plugin/palette/QVRPalette_iconHandler.h"

#include <algorithm>
#include <iterator>

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/palette/QVRManagers_iconHandler.h"
#include "plugin/palette/QVRProject_iconHandler.h"
#include "plugin/palette/QVRRegistrationDItem.h"
#include "plugin/palette/QVRTile_iconHandler.h"
#include "plugin/palette/QVRToolHeadHooks.h"

namespace {

const int32_t kProjectIcons[] = {10, 13, 21, 23, 26, 30, 33, 37, 39, 41, 46, 47, 48, 49, 52, 55,
                                 58, 62, 63, 64, 65, 68, 71, 74, 78, 79, 128};
const int32_t kTileIcons[] = {85, 88, 92, 96, 98, 100, 114, 115, 116, 117};
const int32_t kToolHeadIcons[] = {134, 137, 140, 141, 143, 146, 149, 150, 152, 155};

template <size_t N>
bool among(const int32_t (&ids)[N], int32_t id) {
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

bool toolHeadIcon(int32_t id) { return among(kToolHeadIcons, id) || (id >= 158 && id <= 207); }

// The disclosure triangle's flag of a section title icon, null for others.
QVRFlag* triangleFlag(int32_t id) {
  customerPlotterStruct& p = QVR_PLT;
  switch (id) {
    case 4: return &p.KVL_PlProjSet;
    case 81: return &p.KVL_PlHideTilSet;
    case 131: return p.QVR_G_hasToolHeadOrigin ? &p.KVL_PlHideToolHeadOr : nullptr;
    case 209: return p.QVR_G_hasRegistration ? &p.KVL_PlHideRegistSet : nullptr;
    default: return nullptr;
  }
}

}  // namespace

ASErr QVR_PLT_IconInitProc(ADMItemRef item) {
  sADMItem->SetDrawProc(item, QVR_PLT_IconDrawProc);
  sADMItem->SetTrackProc(item, QVR_PLT_IconTrackProc);
  sADMItem->SetNotifyProc(item, QVR_PLT_IconNotifyProc);
  sADMItem->SetDestroyProc(item, QVR_PLT_IconDestroyProc);
  return kNoErr;
}

void QVR_PLT_IconNotifyProc(ADMItemRef item, ADMNotifierRef notifier) { sADMItem->DefaultNotify(item, notifier); }

void QVR_PLT_IconDestroyProc(ADMItemRef) {}

void QVR_PLT_IconDrawProc(ADMItemRef item, ADMDrawerRef drawer) {
  sADMItem->DefaultDraw(item, drawer);
  if (!g) return;
  const int32_t id = sADMItem->GetID(item);
  const customerPlotterStruct& p = QVR_PLT;
  if (QVRFlag* flag = triangleFlag(id)) return QVR_PLT_Palette_ManagersTitle_DrawIcon(item, drawer, *flag);
  if (among(kProjectIcons, id)) {
    if (p.KVL_PlProjSet) QVR_PLT_Project_DrawIcon(item, drawer);
  } else if (among(kTileIcons, id)) {
    if (p.KVL_PlHideTilSet) QVR_PLT_Tile_DrawIcon(item, drawer);
  } else if (toolHeadIcon(id)) {
    if (p.QVR_G_hasToolHeadOrigin && p.KVL_PlHideToolHeadOr && gQVR_ToolHeadHooks.drawIcon)
      gQVR_ToolHeadHooks.drawIcon(item, drawer);
  } else if (id == 212) {
    if (p.QVR_G_hasRegistration && p.KVL_PlHideRegistSet) QVR_PLT_Registration_DrawIcon(item, drawer);
  }
}

ASBoolean QVR_PLT_IconTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  if (!g) return sADMItem->DefaultTrack(item, tracker);
  const ASInt32 action = sADMTracker->GetAction(tracker);
  QVR_OUT.QVR_G_paletteEditItem = 0;
  const int32_t id = sADMItem->GetID(item);
  const customerPlotterStruct& p = QVR_PLT;
  if (action == kADMMouseDownAction) {
    if (QVRFlag* flag = triangleFlag(id)) {
      *flag = !*flag;
      return QVR_PLT_Palette_ManagersTitle_TrackIcon(item, tracker);
    }
    if (among(kProjectIcons, id) && p.KVL_PlProjSet) return QVR_PLT_Project_TrackIcon(item, tracker);
    if (among(kTileIcons, id) && p.KVL_PlHideTilSet) return QVR_PLT_Tile_TrackIcon(item, tracker);
    if (toolHeadIcon(id) && p.QVR_G_hasToolHeadOrigin && p.KVL_PlHideToolHeadOr && gQVR_ToolHeadHooks.trackIcon)
      return gQVR_ToolHeadHooks.trackIcon(item, tracker);
  }
  sADMItem->DefaultTrack(item, tracker);
  QVR_OUT.QVR_G_paletteEditItem = 0;
  return 1;
}

void QVR_blankIcon(ADMDrawerRef drawer) {
  ASRect r;
  sADMDrawer->GetBoundsRect(drawer, &r);
  sADMDrawer->ClearRect(drawer, &r);
  sADMDrawer->SetADMColor(drawer, kADMBackgroundColor);
  sADMDrawer->FillRect(drawer, &r);
}

bool QVR_drawPaletteIcon(ADMItemRef item, ADMDrawerRef drawer, const char* name, int32_t iconID) {
  if (!sADMIcon || !sADMDrawer) return false;
  // Icons are found by their resource ID: several IDs carry the same name.
  ADMIconRef icon = sADMIcon->GetFromResource(sADMItem->GetPluginRef(item), name, iconID, 0);
  if (!icon) return false;
  ASRect r;
  sADMDrawer->GetBoundsRect(drawer, &r);
  QVR_blankIcon(drawer);
  sADMDrawer->DrawIconCentered(drawer, icon, &r);
  sADMIcon->Destroy(icon);
  return true;
}
