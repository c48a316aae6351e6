// The registration section. No model of the catalogue offers it; a model
// that did would get the same stacking and disclosure as the other sections.
#include "plugin/palette/QVRRegistrationDItem.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRPalette_iconHandler.h"
#include "plugin/palette/QVRupdatePaletteADM.h"

namespace {

// Builds, stacks and refreshes a title row and, below it, a tool-test label with its picture. Row
// heights pass through g->QVR_G_paletteLayout: the title builder stores the height from which the
// body builder works out its top, so the title must be built first. QVR_resizeRegistrationManager
// then measures the body. Starting points are summed from the heights of the sections above, which
// therefore have to be stored before these routines run.
#define COUNT(a) (int)(sizeof(a) / sizeof((a)[0]))

enum { kQVR_ToolTestIconID = 20053 };

// Hiding and moving both walk this list, so an item missing from it would stay behind when the row
// moves.
const QVR_SectionItem kTitleRow[] = {{kQVR_PLT_RegistrationLine, kQVR_Line},
                                     {kQVR_PLT_RegistrationTriangle, kQVR_Icon},
                                     {kQVR_PLT_RegistrationTitle, kQVR_Plain}};
const QVR_SectionItem kToolTest[] = {{kQVR_PLT_ToolTestTitle, kQVR_Plain}, {kQVR_PLT_ToolTestIcon, kQVR_Icon}};

// Also false while g is missing, so a routine that starts with this test may use g below it.
bool available() { return g && QVR_PLT.QVR_G_hasRegistration; }

// Rows above the registration title: title row, project, tiles, tool head.
int32_t rowsAbove() {
  // A closed section adds its title height alone.
  const int32_t* h = g->QVR_G_paletteLayout;
  const customerPlotterStruct& p = QVR_PLT;
  return h[kQVR_RowTitle] + h[kQVR_RowProjectTitle] + (p.KVL_PlProjSet ? h[kQVR_RowProjectBody] : 0) +
         h[kQVR_RowTileTitle] + (QVR_tilesOpen(p) ? h[kQVR_RowTileBody] : 0) + h[kQVR_RowToolHeadTitle] +
         (QVR_toolHeadOriginOpen(p) ? h[kQVR_RowToolHeadBody] : 0);
}

ASErr titleInit(ADMItemRef item) {
  // The item's ID doubles as its index in the string list. The tool-test label is not shown here;
  // its visibility is left to QVR_updateRegistrationManager.
  QVR_setItemTextFromList(item, kQVR_PaletteStrings, sADMItem->GetID(item));
  sADMItem->Enable(item, 1);
  if (sADMItem->GetID(item) == kQVR_PLT_RegistrationTitle) sADMItem->Show(item, 1);
  return kNoErr;
}

}  // namespace

void QVR_addRegistrationManagerTitle(ADMDialogRef palette) {
  if (!available()) return;
  const int t = rowsAbove() + 4;
  QVR_createPaletteItem(palette, kQVR_PLT_RegistrationLine, kADMFrameType, t, 2, t, 204, PLT_LineItemInitProc);
  QVR_createPaletteItem(palette, kQVR_PLT_RegistrationTriangle, kADMUserType, t + 8, 4, t + 24, 18,
                        QVR_PLT_IconInitProc);
  QVR_createPaletteItem(palette, kQVR_PLT_RegistrationTitle, kADMTextStaticType, t + 8, 19, t + 24, 140, titleInit);
  // Measured from rowsAbove(), so the gap of 4 above the line counts too: with 200 above, the
  // title ends at 228 and the height is 30.
  g->QVR_G_paletteLayout[kQVR_RowRegistrationTitle] = QVR_itemBottom(palette, kQVR_PLT_RegistrationTitle) + 2 - (t - 4);
}

void QVR_addRegistrationManager(ADMDialogRef palette) {
  if (!available()) return;
  const int u = rowsAbove() + g->QVR_G_paletteLayout[kQVR_RowRegistrationTitle];
  QVR_createPaletteItem(palette, kQVR_PLT_ToolTestTitle, kADMTextStaticType, u, 8, u + 14, 78, titleInit);
  QVR_createPaletteItem(palette, kQVR_PLT_ToolTestIcon, kADMUserType, u + 16, 24, u + 32, 40, QVR_PLT_IconInitProc);
  // Positioning comes before resizing, because the height is measured from where the items stand.
  QVR_positionRegistrationManager(palette);
  QVR_resizeRegistrationManager(palette);
}

void QVR_hideRegistrationManagerTitle(ADMDialogRef palette) { QVR_hideItems(palette, kTitleRow, COUNT(kTitleRow)); }
void QVR_hideRegistrationManager(ADMDialogRef palette) { QVR_hideItems(palette, kToolTest, COUNT(kToolTest)); }

void QVR_moveRegistrationManagerTitle(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  if (available()) QVR_moveItems(palette, kTitleRow, COUNT(kTitleRow), down, a, b);
}
void QVR_moveRegistrationManager(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  if (available()) QVR_moveItems(palette, kToolTest, COUNT(kToolTest), down, a, b);
}

void QVR_positionRegistrationManager(ADMDialogRef palette) {
  if (!available()) return;
  // Both callbacks take the title and the body, so the section hides or moves as one block.
  QVR_positionSection(
      palette, 208, rowsAbove(),
      [](ADMDialogRef d) {
        QVR_hideRegistrationManagerTitle(d);
        QVR_hideRegistrationManager(d);
      },
      [](ADMDialogRef d, uint8_t down, ASRect a, ASRect b) {
        QVR_moveRegistrationManagerTitle(d, down, a, b);
        QVR_moveRegistrationManager(d, down, a, b);
      });
}

void QVR_resizeRegistrationManager(ADMDialogRef palette) {
  if (!g) return;
  // The watched notifiers are off while measuring and get their saved state back at the end; an
  // early return in between would skip that.
  const ASBoolean active = QVR_watchedNotifiersOff();
  int32_t* h = g->QVR_G_paletteLayout;
  // Stays 0 for a closed section. For an open one with 200 above and a title height of 30, the
  // picture ends at 262 and the body height is 34. A missing picture falls back on the title's
  // bottom.
  h[kQVR_RowRegistrationBody] = 0;
  if (QVR_registrationOpen(QVR_PLT)) {
    int32_t bottom = QVR_itemBottom(palette, kQVR_PLT_ToolTestIcon);
    if (bottom < 0) bottom = QVR_itemBottom(palette, kQVR_PLT_RegistrationTitle);
    if (bottom >= 0) h[kQVR_RowRegistrationBody] = bottom + 2 - (h[kQVR_RowRegistrationTitle] + rowsAbove());
  }
  QVR_restoreWatchedNotifiers(active);
}

void QVR_updateRegistrationManagerTitle(ADMDialogRef palette) {
  if (!available()) return;
  QVR_updateLineDrawDItem(palette, kQVR_PaletteStrings, kQVR_PLT_RegistrationLine, 1);
  QVR_updateIconDItem(palette, kQVR_PaletteStrings, kQVR_PLT_RegistrationTriangle, 1, 1);
  QVR_updateDItem(palette, kQVR_PaletteStrings, kQVR_PLT_RegistrationTitle, 1, 1);
}

void QVR_updateRegistrationManager(ADMDialogRef palette) {
  if (!available()) return;
  QVR_updateItems(palette, kToolTest, COUNT(kToolTest), QVR_registrationOpen(QVR_PLT), 1);
}

// The tool test the plotter cuts: a square with a triangle inside.
void QVR_PLT_Registration_DrawIcon(ADMItemRef item, ADMDrawerRef drawer) {
  sADMItem->DefaultDraw(item, drawer);
  QVR_drawPaletteIcon(item, drawer, "siTOOL_TEST", kQVR_ToolTestIconID);
}
