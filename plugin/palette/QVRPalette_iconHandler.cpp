// The palette's shared icon procedures and their dispatch on the item ID.
#include "plugin/palette/QVRPalette_iconHandler.h"

#include <algorithm>
#include <iterator>

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/palette/QVRManagers_iconHandler.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRProject_iconHandler.h"
#include "plugin/palette/QVRRegistrationDItem.h"
#include "plugin/palette/QVRTile_iconHandler.h"
#include "plugin/palette/QVRToolHeadHooks.h"

namespace {

// Gives the palette's icon items one set of procedures and routes their drawing and clicks by item
// ID. The init procedure installs the procedures; from then on the draw and track procedures test
// an ID in the same order, section triangles first, then project icons, tile icons and the
// tool-head range, and drawing ends with the registration icon. Whether a section is open is read
// from the plotter settings at each call, so a triangle click that flips a flag changes what later
// draws show. The tool-head section is reached through hooks that may be null.
const int32_t kProjectIcons[] = {
    kQVR_PLT_SizeIcon1,        kQVR_PLT_SizeIcon2,        kQVR_PLT_ProportionsIcon,  kQVR_PLT_OffsetIcon1,
    kQVR_PLT_OffsetIcon2,      kQVR_PLT_ScaleIcon1,       kQVR_PLT_ScaleIcon2,       kQVR_PLT_CopyGridIcon1,
    kQVR_PLT_FixedCopiesIcon,  kQVR_PLT_CopyGridIcon2,    kQVR_PLT_FrameUniform,     kQVR_PLT_FramePairs,
    kQVR_PLT_FrameFourSides,   kQVR_PLT_FrameLeftIcon,    kQVR_PLT_FrameRightIcon,   kQVR_PLT_FrameTopIcon,
    kQVR_PLT_FrameBottomIcon,  kQVR_PLT_MarginUniform,    kQVR_PLT_MarginPairs,      kQVR_PLT_MarginFourSides,
    kQVR_PLT_MarginLeftIcon,   kQVR_PLT_MarginRightIcon,  kQVR_PLT_MarginTopIcon,    kQVR_PLT_MarginBottomIcon,
    kQVR_PLT_RotateOn,         kQVR_PLT_RotateOff,        kQVR_PLT_CopiesIcon};
const int32_t kTileIcons[] = {kQVR_PLT_PanelIcon1,     kQVR_PLT_PanelIcon2, kQVR_PLT_OverlapIcon, kQVR_PLT_TilesIcon1,
                              kQVR_PLT_TilesTotalIcon, kQVR_PLT_TilesIcon2, kQVR_PLT_AxisIcon1,   kQVR_PLT_AxisIcon2,
                              kQVR_PLT_AxisIcon3,      kQVR_PLT_AxisIcon4};

// N is deduced from the array, so an icon added to a list is found without a count to maintain. An
// ID in neither list is simply not matched.
template <size_t N>
bool among(const int32_t (&ids)[N], int32_t id) {
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The icons of the tool-head section's body go to the section: its other
// items there are texts and fields, which have no icon procedures.
bool toolHeadIcon(int32_t id) { return id >= kQVR_PLT_ToolHeadFirstItem && id <= kQVR_PLT_ToolHeadLastItem; }

// The disclosure triangle's flag of a section title icon, null for others.
QVRFlag* triangleFlag(int32_t id) {
  customerPlotterStruct& p = QVR_PLT;
  switch (id) {
    case kQVR_PLT_ProjectTriangle: return &p.KVL_PlProjSet;
    case kQVR_PLT_TileTriangle: return &QVR_tilesOpen(p);
    // An unavailable section yields null, so its triangle is neither drawn as one nor flipped by a
    // click.
    case kQVR_PLT_ToolHeadTriangle: return p.QVR_G_hasToolHeadOrigin ? &QVR_toolHeadOriginOpen(p) : nullptr;
    case kQVR_PLT_RegistrationTriangle: return p.QVR_G_hasRegistration ? &QVR_registrationOpen(p) : nullptr;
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
  // Triangles come before the tests for open sections because a closed section still needs its
  // triangle drawn: a click on it is what opens the section again.
  if (QVRFlag* flag = triangleFlag(id)) return QVR_PLT_Palette_ManagersTitle_DrawIcon(item, drawer, *flag);
  if (among(kProjectIcons, id)) {
    if (p.KVL_PlProjSet) QVR_PLT_Project_DrawIcon(item, drawer);
  } else if (among(kTileIcons, id)) {
    if (QVR_tilesOpen(p)) QVR_PLT_Tile_DrawIcon(item, drawer);
  } else if (toolHeadIcon(id)) {
    // The hook is tested last and may be null; the item then keeps its default drawing.
    if (p.QVR_G_hasToolHeadOrigin && QVR_toolHeadOriginOpen(p) && gQVR_ToolHeadHooks.drawIcon)
      gQVR_ToolHeadHooks.drawIcon(item, drawer);
  } else if (id == kQVR_PLT_ToolTestIcon) {
    if (p.QVR_G_hasRegistration && QVR_registrationOpen(p)) QVR_PLT_Registration_DrawIcon(item, drawer);
  }
}

ASBoolean QVR_PLT_IconTrackProc(ADMItemRef item, ADMTrackerRef tracker) {
  if (!g) return sADMItem->DefaultTrack(item, tracker);
  const ASInt32 action = sADMTracker->GetAction(tracker);
  QVR_OUT.QVR_G_paletteEditItem = 0;
  const int32_t id = sADMItem->GetID(item);
  const customerPlotterStruct& p = QVR_PLT;
  if (action == kADMMouseDownAction) {
    // The pointer leads to the live setting, so the flip takes effect at once and the title's
    // tracking code that follows already finds the new state.
    if (QVRFlag* flag = triangleFlag(id)) {
      *flag = !*flag;
      return QVR_PLT_Palette_ManagersTitle_TrackIcon(item, tracker);
    }
    // An icon of a closed section fails this test and falls through to the default tracking below.
    if (among(kProjectIcons, id) && p.KVL_PlProjSet) return QVR_PLT_Project_TrackIcon(item, tracker);
    if (among(kTileIcons, id) && QVR_tilesOpen(p)) return QVR_PLT_Tile_TrackIcon(item, tracker);
    if (toolHeadIcon(id) && p.QVR_G_hasToolHeadOrigin && QVR_toolHeadOriginOpen(p) && gQVR_ToolHeadHooks.trackIcon)
      return gQVR_ToolHeadHooks.trackIcon(item, tracker);
  }
  // The default tracker's own answer is dropped: this path returns 1 whatever it says. The edit
  // item is cleared again afterwards, so it ends as 0 even if the tracking set it.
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
  // Leaving before the clearing keeps what is already drawn when the icon is missing.
  if (!icon) return false;
  ASRect r;
  sADMDrawer->GetBoundsRect(drawer, &r);
  QVR_blankIcon(drawer);
  sADMDrawer->DrawIconCentered(drawer, icon, &r);
  // The icon fetched above is given back here, after its last use. A return added between the two
  // would leak it.
  sADMIcon->Destroy(icon);
  return true;
}
