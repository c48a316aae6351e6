// The item IDs of the plotter palette, shared by its code and its tests. An
// item's label is the entry of the palette's string list with the same
// number (kQVR_PaletteStrings). The series menu in the title bar is the
// host's menu item (kADMMenuItemID). The tool-head section's own items are
// in plugin/toolhead/QVRToolheadItems.h; the palette names only the ones it
// handles itself.
#pragma once

enum {
  // ---- Title row ----
  kQVR_PLT_PlotterTitle = 1,
  kQVR_PLT_ModelPopup = 2,
  kQVR_PLT_Send = 110,
  kQVR_PLT_SendNote = 213,  // why Send or the read button is greyed, below the model popup

  // ---- Project section: title row ----
  kQVR_PLT_ProjectLine = 3,
  kQVR_PLT_ProjectTriangle = 4,
  kQVR_PLT_ProjectTitle = 5,
  kQVR_PLT_UnitPopup = 123,

  // ---- Project section: origin ----
  kQVR_PLT_OriginTitle = 6,
  kQVR_PLT_OriginSelection = 7,  // radio: the selection's corner
  kQVR_PLT_OriginDocument = 8,   // radio: the document's corner

  // ---- Project section: size (its icons set the largest scale) ----
  kQVR_PLT_SizeTitle = 9,
  kQVR_PLT_SizeIcon1 = 10,
  kQVR_PLT_SizeField1 = 11,
  kQVR_PLT_SizeUnit1 = 12,
  kQVR_PLT_SizeIcon2 = 13,
  kQVR_PLT_SizeField2 = 14,
  kQVR_PLT_SizeUnit2 = 15,
  kQVR_PLT_ProportionsIcon = 21,  // keeps or frees the proportions

  // ---- Project section: offset (its icons zero the offset) ----
  kQVR_PLT_OffsetTitle = 22,
  kQVR_PLT_OffsetIcon1 = 23,
  kQVR_PLT_OffsetField1 = 24,
  kQVR_PLT_OffsetUnit1 = 25,
  kQVR_PLT_OffsetIcon2 = 26,
  kQVR_PLT_OffsetField2 = 27,
  kQVR_PLT_OffsetUnit2 = 28,

  // ---- Project section: scale (its icons reset it to 100 %) ----
  kQVR_PLT_ScaleTitle = 29,
  kQVR_PLT_ScaleIcon1 = 30,
  kQVR_PLT_ScaleField1 = 31,
  kQVR_PLT_ScalePercent1 = 32,
  kQVR_PLT_ScaleIcon2 = 33,
  kQVR_PLT_ScaleField2 = 34,
  kQVR_PLT_ScalePercent2 = 35,

  // ---- Project section: the copy grid ----
  kQVR_PLT_CopyGridTitle = 36,
  kQVR_PLT_CopyGridIcon1 = 37,   // toggles the copies across
  kQVR_PLT_CopyGridField1 = 38,
  kQVR_PLT_FixedCopiesIcon = 39, // fixes or frees the grid
  kQVR_PLT_MaxCopies = 40,
  kQVR_PLT_CopyGridIcon2 = 41,   // toggles the copies along
  kQVR_PLT_CopyGridField2 = 42,

  // ---- Project section: the copy count ----
  kQVR_PLT_CopiesTitle = 127,
  kQVR_PLT_CopiesIcon = 128,  // one copy or all that fit
  kQVR_PLT_CopiesField = 129,

  // ---- Project section: frame. Each side is an icon that resets it, a
  // width field and a unit label. Line 1 holds left and top, line 2 (four
  // sides only) right and bottom; with pairs the left stands for left and
  // right and the top for top and bottom, uniform the left for all four. ----
  kQVR_PLT_FrameBox = 45,
  kQVR_PLT_FrameUniform = 46,  // the mode icons
  kQVR_PLT_FramePairs = 47,
  kQVR_PLT_FrameFourSides = 48,
  kQVR_PLT_FrameLeftIcon = 49,
  kQVR_PLT_FrameLeft = 50,
  kQVR_PLT_FrameLeftUnit = 51,
  kQVR_PLT_FrameRightIcon = 52,
  kQVR_PLT_FrameRight = 53,
  kQVR_PLT_FrameRightUnit = 54,
  kQVR_PLT_FrameTopIcon = 55,
  kQVR_PLT_FrameTop = 56,
  kQVR_PLT_FrameTopUnit = 57,
  kQVR_PLT_FrameBottomIcon = 58,
  kQVR_PLT_FrameBottom = 59,
  kQVR_PLT_FrameBottomUnit = 60,

  // ---- Project section: margin, the frame's twin ----
  kQVR_PLT_MarginBox = 61,
  kQVR_PLT_MarginUniform = 62,
  kQVR_PLT_MarginPairs = 63,
  kQVR_PLT_MarginFourSides = 64,
  kQVR_PLT_MarginLeftIcon = 65,
  kQVR_PLT_MarginLeft = 66,
  kQVR_PLT_MarginLeftUnit = 67,
  kQVR_PLT_MarginRightIcon = 68,
  kQVR_PLT_MarginRight = 69,
  kQVR_PLT_MarginRightUnit = 70,
  kQVR_PLT_MarginTopIcon = 71,
  kQVR_PLT_MarginTop = 72,
  kQVR_PLT_MarginTopUnit = 73,
  kQVR_PLT_MarginBottomIcon = 74,
  kQVR_PLT_MarginBottom = 75,
  kQVR_PLT_MarginBottomUnit = 76,
  // A margin item's ID is its frame twin's plus this.
  kQVR_PLT_MarginShift = kQVR_PLT_MarginBox - kQVR_PLT_FrameBox,

  // ---- Project section: rotation ----
  kQVR_PLT_RotateTitle = 77,
  kQVR_PLT_RotateOn = 78,   // turns the job (KVL_OUTPORTR set)
  kQVR_PLT_RotateOff = 79,  // lays it back (KVL_OUTPORTR clear)

  // The height field of the red-line mode (no section builds it).
  kQVR_PLT_RedLineHeight = 125,

  // ---- Tile section: title row ----
  kQVR_PLT_TileLine = 80,
  kQVR_PLT_TileTriangle = 81,
  kQVR_PLT_TileTitle = 82,
  kQVR_PLT_Port = 112,  // opens the port dialog

  // ---- Tile section: panel ----
  kQVR_PLT_PanelTitle = 83,
  kQVR_PLT_PanelField1 = 84,
  kQVR_PLT_PanelIcon1 = 85,
  kQVR_PLT_PanelUnit1 = 86,
  kQVR_PLT_PanelField2 = 87,
  kQVR_PLT_PanelIcon2 = 88,
  kQVR_PLT_PanelUnit2 = 89,
  kQVR_PLT_ReadHardClip = 90,
  kQVR_PLT_FrameTilesBox = 118,

  // ---- Tile section: overlap ----
  kQVR_PLT_OverlapTitle = 91,
  kQVR_PLT_OverlapIcon = 92,  // sets the overlap to 0
  kQVR_PLT_OverlapField = 93,
  kQVR_PLT_OverlapUnit = 94,

  // ---- Tile section: tile counts ----
  kQVR_PLT_TilesTitle = 95,
  kQVR_PLT_TilesIcon1 = 96,
  kQVR_PLT_TilesCount1 = 97,
  kQVR_PLT_TilesTotalIcon = 98,
  kQVR_PLT_TilesTotal = 99,
  kQVR_PLT_TilesIcon2 = 100,
  kQVR_PLT_TilesCount2 = 101,

  // ---- Tile section: plotter axis. Each icon stands for an orientation:
  // the first 1, the second 0, the third 3, the fourth 2. ----
  kQVR_PLT_AxisTitle = 113,
  kQVR_PLT_AxisIcon1 = 114,
  kQVR_PLT_AxisIcon2 = 115,
  kQVR_PLT_AxisIcon3 = 116,
  kQVR_PLT_AxisIcon4 = 117,

  // ---- Tool-head section: its title row, the span of its body (whose
  // icons the palette hands to the section), and the items whose init
  // procedures and number tracker are the palette's ----
  kQVR_PLT_ToolHeadLine = 130,
  kQVR_PLT_ToolHeadTriangle = 131,
  kQVR_PLT_ToolHeadTitle = 132,
  kQVR_PLT_ToolHeadFirstItem = 133,
  kQVR_PLT_ToolHeadLastItem = 207,
  kQVR_PLT_HeadPositionField1 = 135,
  kQVR_PLT_HeadPositionField2 = 138,
  kQVR_PLT_HeadParkingField1 = 144,
  kQVR_PLT_HeadParkingField2 = 147,
  kQVR_PLT_HeadOffsetTitle = 151,
  kQVR_PLT_HeadOffsetField1 = 153,
  kQVR_PLT_HeadOffsetField2 = 156,

  // ---- Registration section ----
  kQVR_PLT_RegistrationLine = 208,
  kQVR_PLT_RegistrationTriangle = 209,
  kQVR_PLT_RegistrationTitle = 210,
  kQVR_PLT_ToolTestTitle = 211,
  kQVR_PLT_ToolTestIcon = 212,
};
