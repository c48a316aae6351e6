// The tile section of the palette: its items at computed places, its update,
// hide, move, position and resize routines, and its two buttons (port
// dialog, reading the plotter's hard clip into the panel size).
#include "plugin/palette/QVRTileDItem.h"

#include <cstdio>

#include <initializer_list>

#include "platform/carbon/CarbonTypes.h"

#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/core/QVRwelcome.h"
#include "plugin/devicelink/QVRPORT_ADMItem.h"
#include "plugin/devicelink/QVRUSB_ADMItem.h"
#include "plugin/devicelink/QVR_loadDeviceString.h"
#include "plugin/engine/QVRreadHarclip.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/palette/QVRNumberEntry.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRPaletteNumberFields.h"
#include "plugin/palette/QVRPaletteTitlDItem.h"
#include "plugin/palette/QVRPalette_iconHandler.h"
#include "plugin/palette/QVRToolHeadHooks.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/settings/QVRloadcustomerSerial.h"
#include "plugin/settings/QVRprefKeys.h"


namespace {

// Builds the tile section from tables of offsets, keeps its fields in step with the settings and
// runs its two buttons. Heights pass through g->QVR_G_paletteLayout: the title builder stores the
// height that the body builder starts from, and QVR_resizeTileManager measures the body for the
// sections stacked below. The panel and count fields ask QVR_tilePanelShowsX which plotter axis
// they stand for, so both turn with the job. The buttons do their work first and update the
// palette last.
#define COUNT(a) (int)(sizeof(a) / sizeof((a)[0]))

const QVR_SectionItem kTitleRow[] = {
    {kQVR_PLT_TileLine, kQVR_Line}, {kQVR_PLT_TileTriangle, kQVR_Icon}, {kQVR_PLT_TileTitle, kQVR_Plain}};
// These three have conditions of their own, so the update handles them one by one and this list
// serves hiding and moving.
const QVR_SectionItem kOwnItems[] = {
    {kQVR_PLT_Port, kQVR_Button}, {kQVR_PLT_ReadHardClip, kQVR_Button}, {kQVR_PLT_FrameTilesBox, kQVR_Button}};
const QVR_SectionItem kSizeGroup[] = {{kQVR_PLT_PanelTitle, kQVR_Plain}, {kQVR_PLT_PanelField1, kQVR_Plain},
                                      {kQVR_PLT_PanelUnit1, kQVR_Plain}, {kQVR_PLT_PanelField2, kQVR_Plain},
                                      {kQVR_PLT_PanelUnit2, kQVR_Plain}, {kQVR_PLT_PanelIcon1, kQVR_Icon},
                                      {kQVR_PLT_PanelIcon2, kQVR_Icon}};
const QVR_SectionItem kOverlapGroup[] = {{kQVR_PLT_OverlapTitle, kQVR_Plain},
                                         {kQVR_PLT_OverlapField, kQVR_Plain},
                                         {kQVR_PLT_OverlapUnit, kQVR_Plain},
                                         {kQVR_PLT_OverlapIcon, kQVR_Icon}};
const QVR_SectionItem kCountGroup[] = {{kQVR_PLT_TilesTitle, kQVR_Plain}, {kQVR_PLT_TilesCount1, kQVR_Plain},
                                       {kQVR_PLT_TilesTotal, kQVR_Plain}, {kQVR_PLT_TilesCount2, kQVR_Plain},
                                       {kQVR_PLT_TilesIcon1, kQVR_Icon},  {kQVR_PLT_TilesTotalIcon, kQVR_Icon},
                                       {kQVR_PLT_TilesIcon2, kQVR_Icon}};
const QVR_SectionItem kAxisShown[] = {
    {kQVR_PLT_AxisTitle, kQVR_Plain}, {kQVR_PLT_AxisIcon1, kQVR_Icon}, {kQVR_PLT_AxisIcon2, kQVR_Icon}};
const QVR_SectionItem kAxisHidden[] = {{kQVR_PLT_AxisIcon3, kQVR_Icon}, {kQVR_PLT_AxisIcon4, kQVR_Icon}};
// Must hold the items of kAxisShown and kAxisHidden together, since hiding and moving use this
// list and the update uses the other two.
const QVR_SectionItem kAxisGroup[] = {{kQVR_PLT_AxisTitle, kQVR_Plain},
                                      {kQVR_PLT_AxisIcon1, kQVR_Icon},
                                      {kQVR_PLT_AxisIcon2, kQVR_Icon},
                                      {kQVR_PLT_AxisIcon3, kQVR_Icon},
                                      {kQVR_PLT_AxisIcon4, kQVR_Icon}};

// Maker groups whose plotters turn the job by their axis icons.
const int32_t kAxisMakers[] = {0, 22, 26, 36, 52, 84, 86, 88, 96, 109, 120, 138};

SPPluginRef pluginOf(ADMItemRef item) { return sADMItem->GetPluginRef(item); }
int32_t* layout() { return g->QVR_G_paletteLayout; }

// The project's body counts while it is open: heights of 20, 30 and 100 give 150 open and 50
// closed.
int32_t rowsAbove() {
  const int32_t* h = layout();
  return h[kQVR_RowTitle] + h[kQVR_RowProjectTitle] + (QVR_PLT.KVL_PlProjSet ? h[kQVR_RowProjectBody] : 0);
}

// One of the three is enough, and a value other than 1 counts as not offered.
bool modelOffersPort() {
  const QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  return d.QVR_DEF_SOX_USBREADY == 1 || d.QVR_DEF_SOX_SERIALREADY == 1 || d.QVR_DEF_SOX_CENTRONICSREADY == 1;
}

// Only a serial or USB plotter can be asked for its hard clip; the other
// methods write plot files. With no port chosen yet the read asks for one.
bool methodReachesAPlotter() {
  const int32_t method = QVR_SER.SER_OSX_OUTPUT_METHOD;
  return method == kQVR_OutputSerial || method == kQVR_OutputUSB;
}

// False without the notifier suite, so the buttons then ignore the click.
bool userChanged(ADMNotifierRef notifier) {
  return sADMNotifier && sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier);
}

// The overlap is stored in points and shown in the current unit: 36 points at 72 points per unit
// read 0.5. With the overlap off this also writes 0 to the stored value, so a call to show the
// field can change the setting.
void showOverlap(ADMItemRef item) {
  customerPlotterStruct& p = QVR_PLT;
  if (QVR_OUT.KVL_OUT_OVERLCBX) {
    QVR_setDouble_DITEM(item, p.KVL_PLT_OVERL / g->QVR_G_pointsPerUnit, QVR_lengthDecimals());
  } else {
    sADMItem->SetText(item, "---");
    p.KVL_PLT_OVERL = 0;
  }
}

void setCount(ADMItemRef item, double value, ASInt32 justify) {
  // 1000 itself already shows as the text; smaller counts are written without decimals here.
  if (value >= 1000) sADMItem->SetText(item, ">1000");
  else QVR_setDouble_DITEM(item, value, 0);
  sADMItem->SetJustify(item, justify);
}

// The item's own ID is the index into the string list, so a new title needs a string at that
// number.
ASErr titleFromList(ADMItemRef item) {
  QVR_setItemTextFromList(item, kQVR_PaletteStrings, sADMItem->GetID(item));
  sADMItem->Enable(item, 1);
  return kNoErr;
}

ASErr PLT_TilesetupTitlItemInitProc(ADMItemRef item) {
  titleFromList(item);
  sADMItem->Show(item, 1);
  return kNoErr;
}
ASErr PLT_PortInitProc(ADMItemRef item) {
  titleFromList(item);
  sADMItem->SetNotifyProc(item, QVR_PRT_portsetupButtonUp);
  return kNoErr;
}
ASErr panelField(ADMItemRef item, bool first) {
  QVR_setDouble_DITEM(item, QVR_tilePanelShown(first) / g->QVR_G_pointsPerUnit, QVR_lengthDecimals());
  QVR_PLT_installNumberField(item, QVR_PLT.QVR_G_trackedItem);
  return kNoErr;
}
ASErr LPANItemInitProc(ADMItemRef item) { return panelField(item, true); }
ASErr HPANItemInitProc(ADMItemRef item) { return panelField(item, false); }
ASErr PLT_ReadHardClipInitProc(ADMItemRef item) {
  QVR_setItemTextFromList(item, kQVR_PaletteStrings, kQVR_PLT_ReadHardClip);
  // Visibility follows the model alone here; QVR_updateTileManager later adds whether the section
  // is open.
  sADMItem->Show(item, QVR_PLT.KVL_PlHardC ? 1 : 0);
  sADMItem->Enable(item, methodReachesAPlotter());
  sADMItem->SetNotifyProc(item, QVR_PRT_ReadHardClipsetupButtonUp);
  return kNoErr;
}
ASErr PLT_TileBoxCBXitemInitProc(ADMItemRef item) {
  QVR_setItemTextFromList(item, kQVR_PaletteStrings, kQVR_PLT_FrameTilesBox);
  // With fewer than two tiles the box is disabled and reads off, but this changes the display and
  // not the stored flag.
  const bool tiled = QVR_OUT.KVL_OUT_MAXTOP >= 2;
  sADMItem->Enable(item, tiled);
  sADMItem->SetBooleanValue(item, tiled && QVR_OUT.KVL_OUT_FRTILECBX);
  sADMItem->SetTrackProc(item, QVR_PLT_CheckBoxTrackProc);
  return kNoErr;
}
ASErr OverlapItemInitProc(ADMItemRef item) {
  showOverlap(item);
  QVR_PLT_installNumberField(item, QVR_PLT.QVR_G_trackedItem);
  return kNoErr;
}
ASErr Tile1_FlditemInitProc(ADMItemRef item) {
  setCount(item, QVR_tileCountShown(true), kADMCenterJustify);
  return kNoErr;
}
ASErr Tile2_FlditemInitProc(ADMItemRef item) {
  setCount(item, QVR_tileCountShown(false), kADMCenterJustify);
  return kNoErr;
}
ASErr PLT_MaxTilesTitlItemInitProc(ADMItemRef item) {
  setCount(item, QVR_OUT.KVL_OUT_MAXTOP, kADMLeftJustify);
  sADMItem->Enable(item, 0);
  return kNoErr;
}
ASErr AxisTitlItemInitProc(ADMItemRef item) {
  titleFromList(item);
  sADMItem->SetJustify(item, kADMLeftJustify);
  sADMItem->Show(item, 1);
  return kNoErr;
}
ASErr QVR_PlotterAxis_IconInitProc(ADMItemRef item) {
  sADMItem->SetDrawProc(item, QVR_PLT_IconDrawProc);
  sADMItem->SetTrackProc(item, QVR_PLT_IconTrackProc);
  sADMItem->SetNotifyProc(item, QVR_PLT_IconNotifyProc);
  return kNoErr;
}

// Offsets count from the top of the body, so the section can start anywhere: with the body at 300
// the first panel icon, 22 to 38, lies at 322 to 338. The columns run left, right, top, bottom,
// while QVR_createPaletteItem takes top, left, bottom, right; create() does the reordering.
struct TileItem {
  int32_t id;
  int32_t type;
  ASErr (*init)(ADMItemRef);
  int left, right, top, bottom;  // y from the body's top T
};

// clang-format off
const TileItem kSizeAndOverlap[] = {
  {kQVR_PLT_PanelTitle,    kADMTextStaticType,   titleFromList,              2,   70,  4,   18},
  {kQVR_PLT_PanelIcon1,    kADMUserType,         QVR_PLT_IconInitProc,       4,   20,  22,  38},
  {kQVR_PLT_PanelField1,   kADMTextEditType,     LPANItemInitProc,           kQVR_PLT_LengthLeft, kQVR_PLT_LengthRight,  20,  40},
  {kQVR_PLT_PanelUnit1,    kADMTextStaticType,   PLT_unitTitlItemInitProc,   kQVR_PLT_UnitLeft, kQVR_PLT_UnitRight,  22,  38},
  {kQVR_PLT_PanelIcon2,    kADMUserType,         QVR_PLT_IconInitProc,       4,   20,  42,  58},
  {kQVR_PLT_PanelField2,   kADMTextEditType,     HPANItemInitProc,           kQVR_PLT_LengthLeft, kQVR_PLT_LengthRight,  40,  60},
  {kQVR_PLT_PanelUnit2,    kADMTextStaticType,   PLT_unitTitlItemInitProc,   kQVR_PLT_UnitLeft, kQVR_PLT_UnitRight,  42,  58},
  {kQVR_PLT_ReadHardClip,  kADMPushButtonType,   PLT_ReadHardClipInitProc,   4,   102, 70,  86},
  {kQVR_PLT_FrameTilesBox, kADMTextCheckBoxType, PLT_TileBoxCBXitemInitProc, 114, 189, 70,  84},
  {kQVR_PLT_OverlapTitle,  kADMTextStaticType,   titleFromList,              4,   102, 90,  104},
  {kQVR_PLT_OverlapIcon,   kADMUserType,         QVR_PLT_IconInitProc,       4,   20,  108, 124},
  {kQVR_PLT_OverlapField,  kADMTextEditType,     OverlapItemInitProc,        kQVR_PLT_LengthLeft, kQVR_PLT_LengthRight,  106, 126},
  {kQVR_PLT_OverlapUnit,   kADMTextStaticType,   PLT_unitTitlItemInitProc,   kQVR_PLT_UnitLeft, kQVR_PLT_UnitRight,  108, 124},
};
// The last two axis icons share the places of the first two, which works because
// QVR_updateTileManager keeps the last two hidden.
const TileItem kCountsAndAxis[] = {
  {kQVR_PLT_TilesTitle,     kADMTextStaticType, titleFromList,                103, 205, 4,   20},
  {kQVR_PLT_TilesIcon1,     kADMUserType,       QVR_PLT_IconInitProc,         103, 119, 24,  40},
  {kQVR_PLT_TilesCount1,    kADMTextStaticType, Tile1_FlditemInitProc,        121, 152, 24,  40},
  {kQVR_PLT_TilesTotalIcon, kADMUserType,       QVR_PLT_IconInitProc,         154, 170, 30,  46},
  {kQVR_PLT_TilesTotal,     kADMTextStaticType, PLT_MaxTilesTitlItemInitProc, 172, 203, 30,  46},
  {kQVR_PLT_TilesIcon2,     kADMUserType,       QVR_PLT_IconInitProc,         103, 119, 44,  60},
  {kQVR_PLT_TilesCount2,    kADMTextStaticType, Tile2_FlditemInitProc,        121, 152, 44,  60},
  {kQVR_PLT_AxisTitle,      kADMTextStaticType, AxisTitlItemInitProc,         103, 203, 90,  106},
  {kQVR_PLT_AxisIcon1,      kADMUserType,       QVR_PlotterAxis_IconInitProc, 103, 119, 108, 124},
  {kQVR_PLT_AxisIcon2,      kADMUserType,       QVR_PlotterAxis_IconInitProc, 154, 170, 108, 124},
  {kQVR_PLT_AxisIcon3,      kADMUserType,       QVR_PlotterAxis_IconInitProc, 103, 119, 108, 124},
  {kQVR_PLT_AxisIcon4,      kADMUserType,       QVR_PlotterAxis_IconInitProc, 154, 170, 108, 124},
};
// clang-format on

template <size_t N>
void create(ADMDialogRef palette, const TileItem (&items)[N], int t) {
  for (const TileItem& it : items)
    QVR_createPaletteItem(palette, it.id, it.type, t + it.top, it.left, t + it.bottom, it.right, it.init);
}

void setLabel(ADMDialogRef palette, int32_t id) { QVR_setUnitLabels(palette, &id, 1); }

}  // namespace

// The two fields get opposite axes whichever way the job lies. For axis 0 not rotated, axis01 is
// true and the rotation false, so the inner comparison gives false: the first field shows Y and
// the second X. For axis 2 not rotated both are false, the comparison gives true and the first
// field shows X.
bool QVR_tilePanelShowsX(bool first) {
  const int32_t axis = QVR_jobPlotterAxis();
  const bool axis01 = axis == 0 || axis == 1;
  // 0/1 not turned: the first shows Y; turned, or axes 2/3 not turned: X.
  return first == (axis01 == (QVR_OUT.KVL_OUTPORTR != 0));
}

double QVR_tilePanelShown(bool first) {
  return QVR_tilePanelShowsX(first) ? QVR_PLT.KVL_PlXPAN : QVR_PLT.KVL_PlYPAN;
}

// Makes the same choice as the panel fields, so the first count belongs to the same axis as the
// first panel size.
double QVR_tileCountShown(bool first) {
  return QVR_tilePanelShowsX(first) ? QVR_OUT.QVR_G_tileCountX : QVR_OUT.QVR_G_tileCountY;
}

// ---- Builders ----

void QVR_addTileManagerTitle(ADMDialogRef palette) {
  const int h = rowsAbove(), l = h + 4;
  QVR_createPaletteItem(palette, kQVR_PLT_TileLine, kADMFrameType, l, 2, l, 204, PLT_LineItemInitProc);
  QVR_createPaletteItem(palette, kQVR_PLT_TileTriangle, kADMUserType, l + 8, 4, l + 24, 18, QVR_PLT_IconInitProc);
  QVR_createPaletteItem(palette, kQVR_PLT_TileTitle, kADMTextStaticType, l + 10, 19, l + 26, 145,
                        PLT_TilesetupTitlItemInitProc);
  // The port button stands in the title row but belongs to kOwnItems, so it hides and moves with
  // the body's items.
  QVR_createPaletteItem(palette, kQVR_PLT_Port, kADMPushButtonType, l + 5, 146, l + 23, 200, PLT_PortInitProc);
  // The height runs from the end of the section above, so it includes the gap of 4: with 150
  // above, the line is at 154, the title ends at 180 and the height is 33. QVR_addTileManager
  // reads it for the body's top, so the title must be built first.
  layout()[kQVR_RowTileTitle] = QVR_itemBottom(palette, kQVR_PLT_TileTitle) + 3 - h;
}

void QVR_addTileManager(ADMDialogRef palette) {
  const int t = rowsAbove() + layout()[kQVR_RowTileTitle];
  create(palette, kSizeAndOverlap, t);
  QVR_resizeTileManager(palette);
  create(palette, kCountsAndAxis, t);
  // The last two calls work on the dialog held in g, which must already be set. Positioning goes
  // before resizing, because the height is measured from where the items stand.
  QVR_positionTileManager(g->QVR_G_paletteDialog);
  QVR_resizeTileManager(g->QVR_G_paletteDialog);
}

// ---- Hide, move, position, resize ----

void QVR_hideTileManagerTitle(ADMDialogRef palette) { QVR_hideItems(palette, kTitleRow, COUNT(kTitleRow)); }

void QVR_hideTileManager(ADMDialogRef palette) {
  QVR_hideItems(palette, kOwnItems, COUNT(kOwnItems));
  QVR_hideItems(palette, kSizeGroup, COUNT(kSizeGroup));
  QVR_hideItems(palette, kOverlapGroup, COUNT(kOverlapGroup));
  QVR_hideItems(palette, kCountGroup, COUNT(kCountGroup));
  QVR_hideItems(palette, kAxisGroup, COUNT(kAxisGroup));
  QVR_redrawPalette(palette);
}

void QVR_moveTileManagerTitle(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  QVR_moveItems(palette, kTitleRow, COUNT(kTitleRow), down, a, b);
}

void QVR_moveTileManager(ADMDialogRef palette, uint8_t down, ASRect a, ASRect b) {
  QVR_moveItems(palette, kOwnItems, COUNT(kOwnItems), down, a, b);
  QVR_moveItems(palette, kSizeGroup, COUNT(kSizeGroup), down, a, b);
  QVR_moveItems(palette, kOverlapGroup, COUNT(kOverlapGroup), down, a, b);
  QVR_moveItems(palette, kCountGroup, COUNT(kCountGroup), down, a, b);
  QVR_moveItems(palette, kAxisGroup, COUNT(kAxisGroup), down, a, b);
}

void QVR_positionTileManager(ADMDialogRef palette) {
  QVR_positionSection(
      palette, kQVR_PLT_TileLine, rowsAbove() + 2,
      [](ADMDialogRef d) {
        QVR_hideTileManagerTitle(d);
        QVR_hideTileManager(d);
      },
      [](ADMDialogRef d, uint8_t down, ASRect a, ASRect b) {
        QVR_moveTileManagerTitle(d, down, a, b);
        QVR_moveTileManager(d, down, a, b);
        // The tool head section is stacked below the tiles, so it has to move along with them to
        // keep its distance.
        QVR_moveToolHeadSection(d, down, a, b);
      });
}

// Measures what is visible at the moment, so the items must have been shown or hidden before it
// runs. The notifiers are off meanwhile and get their saved state back at the end.
void QVR_resizeTileManager(ADMDialogRef palette) {
  const ASBoolean active = QVR_watchedNotifiersOff();
  int32_t* h = layout();
  h[kQVR_RowTileBody] = 0;
  if (QVR_tilesOpen(QVR_PLT)) {
    int32_t bottom = -1;
    // The list runs from the lowest items upwards, so the first visible one marks the bottom. The
    // overlap and axis rows end at 124, the read button at 86 and the second panel unit at 58;
    // with 8 added the heights are 132, 94 and 66. A new item has to be entered in this order, or
    // the height would come out too small.
    for (int32_t id :
         {kQVR_PLT_OverlapUnit, kQVR_PLT_AxisIcon1, kQVR_PLT_AxisIcon3, kQVR_PLT_ReadHardClip, kQVR_PLT_PanelUnit2}) {
      ADMItemRef item = QVR_paletteItem(palette, id);
      if (item && sADMItem->IsVisible(item)) {
        bottom = QVR_itemBottom(palette, id);
        break;
      }
    }
    // The last resort is the first panel unit, visible or not; if that is missing too, the height
    // stays 0.
    if (bottom < 0) bottom = QVR_itemBottom(palette, kQVR_PLT_PanelUnit1);
    if (bottom >= 0) h[kQVR_RowTileBody] = bottom + 8 - (rowsAbove() + h[kQVR_RowTileTitle]);
  }
  QVR_restoreWatchedNotifiers(active);
}

// ---- Update ----

void QVR_updateTileManagerTitle(ADMDialogRef palette) {
  QVR_updateLineDrawDItem(palette, kQVR_PaletteStrings, kQVR_PLT_TileLine, 1);
  QVR_updateIconDItem(palette, kQVR_PaletteStrings, kQVR_PLT_TileTriangle, 1, 1);
  QVR_updateDItem(palette, kQVR_PaletteStrings, kQVR_PLT_TileTitle, 1, 1);
}

void QVR_updateTileManager(ADMDialogRef palette) {
  const bool open = QVR_tilesOpen(QVR_PLT) != 0;
  const bool tiled = QVR_OUT.KVL_OUT_MAXTOP >= 2;
  // The port button follows the model and not the section's open state, since it stands in the
  // title row.
  QVR_updateButtonDItem(palette, kQVR_PaletteStrings, kQVR_PLT_Port, modelOffersPort(), 1);
  // The button is shown but greyed when the output method is neither serial nor USB;
  // QVR_describeGreyedRead tests the same conditions to explain it.
  QVR_updateButtonDItem(palette, kQVR_PaletteStrings, kQVR_PLT_ReadHardClip, QVR_PLT.KVL_PlHardC && open,
                        methodReachesAPlotter());
  QVR_updateButtonDItem(palette, kQVR_PaletteStrings, kQVR_PLT_FrameTilesBox, tiled && open, tiled && open);

  QVR_updateItems(palette, kSizeGroup, COUNT(kSizeGroup), open, 1);
  if (open) {
    // The panel and the overlap are shown, and compared, to one precision.
    QVR_setFieldValue(palette, kQVR_PLT_PanelField1, QVR_tilePanelShown(true) / g->QVR_G_pointsPerUnit,
                      QVR_lengthDecimals());
    QVR_setFieldValue(palette, kQVR_PLT_PanelField2, QVR_tilePanelShown(false) / g->QVR_G_pointsPerUnit,
                      QVR_lengthDecimals());
    setLabel(palette, kQVR_PLT_PanelUnit1);
    setLabel(palette, kQVR_PLT_PanelUnit2);
  }

  QVR_updateItems(palette, kCountGroup, COUNT(kCountGroup), open, 1);
  if (open) {
    // The two counts take 2 decimals except in points, while the total goes through setCount
    // without decimals.
    const short decimals = g->KVL_UnitID == kQVR_UnitPoint ? 0 : 2;
    QVR_setCountValue(palette, kQVR_PLT_TilesCount1, QVR_tileCountShown(true), decimals);
    QVR_setCountValue(palette, kQVR_PLT_TilesCount2, QVR_tileCountShown(false), decimals);
    for (int32_t id : {kQVR_PLT_TilesCount1, kQVR_PLT_TilesCount2})
      if (ADMItemRef item = QVR_paletteItem(palette, id)) sADMItem->SetJustify(item, kADMCenterJustify);
    if (ADMItemRef item = QVR_paletteItem(palette, kQVR_PLT_TilesTotal))
      setCount(item, QVR_OUT.KVL_OUT_MAXTOP, kADMCenterJustify);
  }

  bool axisMaker = false;
  // A group that is not in the table gets no axis items.
  for (int32_t group : kAxisMakers) axisMaker = axisMaker || group == g->QVR_G_groupID;
  QVR_updateItems(palette, kAxisShown, COUNT(kAxisShown), axisMaker && open, 1);
  QVR_hideItems(palette, kAxisHidden, COUNT(kAxisHidden));

  QVR_updateItems(palette, kOverlapGroup, COUNT(kOverlapGroup), tiled && open, tiled && open);
  if (tiled && open) {
    // The text is left alone while the user is editing the field or has an entry pending.
    // Otherwise a refresh would replace what was typed, and with the overlap off it would also put
    // the stored value to 0.
    if (QVR_OUT.QVR_G_paletteEditItem != kQVR_PLT_OverlapField && !QVR_entryPending(palette, kQVR_PLT_OverlapField))
      if (ADMItemRef item = QVR_paletteItem(palette, kQVR_PLT_OverlapField)) showOverlap(item);
    setLabel(palette, kQVR_PLT_OverlapUnit);
  }
  QVR_redrawPalette(palette);
}

// ---- Buttons ----

void QVR_PRT_portsetupButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  if (!g) return;
  // Notifications other than a user change do not open the dialog, nor does a click for a model
  // without a port.
  if (!userChanged(notifier) || !modelOffersPort()) return;
  QVR_PRT_runPortDialogUndoneByCancel(pluginOf(item));
  QVR_OUT.QVR_G_paletteEditItem = 0;
  // The read button follows the method chosen.
  QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 0);
}

namespace {

// Whether the user says to read the hard clip of the plotter the read holds.
bool askBeforeReading(SPPluginRef plugin) {
  // The alert number is handed over through the shared state, so it has to be set before the
  // dialog opens.
  g->QVR_G_alertID = kQVR_AskBeforeHardClip;
  const ASInt32 answer = sADMDialog->Modal(plugin, "QVR ReadHardClip Dialog", kQVR_PortDialogID,
                                           kADMModalDialogStyle, QVRWelcomeDlgInitProc, nullptr, 0);
  QVR_OUT.QVR_G_paletteEditItem = 0;
  // 1 is the one answer that lets the read go on; any other result beeps and refuses.
  if (answer == 1) return true;
  sADMBasic->Beep();
  return false;
}

}  // namespace

bool QVR_describeGreyedRead(char* out, size_t size) {
  if (!out || size == 0) return false;
  // Emptied before the tests, so a false return from here on leaves an empty text and not an old
  // one. A message longer than the buffer is cut by snprintf and still ends in a zero.
  out[0] = 0;
  if (!QVR_PLT.KVL_PlHardC || !QVR_tilesOpen(QVR_PLT) || methodReachesAPlotter()) return false;
  std::snprintf(out, size, "Read hard clip needs a serial or USB plotter: choose one with Port");
  return true;
}

void QVR_PRT_ReadHardClipsetupButtonUp(ADMItemRef item, ADMNotifierRef notifier) {
  // The method is tested here as well as for the greyed button, because the steps below assume
  // serial or USB.
  if (!g || !userChanged(notifier) || !methodReachesAPlotter()) return;
  SPPluginRef plugin = pluginOf(item);
  // For USB the setup is loaded and the port put to 0 before the read; a serial plotter goes
  // straight on.
  if (QVR_SER.SER_OSX_OUTPUT_METHOD == kQVR_OutputUSB) {
    QVR_loadCustomerDefaultUSBSetup(plugin);
    QVR_SER.QVR_USBPORT = 0;
    QVR_PRT_X_LoadCurrentUSBPort();
    QVR_loadEmptyDeviceString();
    QVR_loadUSB_NullProperties();
  }
  // The question is passed as a function, so the read itself calls it when it wants an answer. No
  // result is looked at here, and the palette is updated after a refusal too.
  QVR_readHardClipAsking(plugin, askBeforeReading);
  QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 1);
}
