// The item IDs of the output dialog ("QVR Go Dialog"), shared by its code
// and its tests. An item's label is the entry of the dialog's string list
// with the same number (kQVR_GoStrings); the texts at the end label items of
// another number. The radios and icons that store their own ID in a setting
// take their numbers from plugin/core/QVRconstants.h.
//
// A value row of the setup sections is a switch (check box), its number
// field, unit label and slider, one after another; a timing row is a title,
// its field and unit label. Items that no section of this dialog builds are
// named where the code still handles them.
#pragma once
#include <cstdint>

#include "plugin/core/QVRconstants.h"

enum {
  // ---- Buttons, title row and frame lines ----
  kQVR_GO_OK = 1,
  kQVR_GO_Cancel = 2,
  kQVR_GO_File = 3,  // plot files, whatever the connection method
  kQVR_GO_PlotterTitle = 5,
  kQVR_GO_PlotterName = 6,
  kQVR_GO_TopLine = 43,
  kQVR_GO_SecondLine = 44,
  kQVR_GO_ButtonLine = 48,
  kQVR_GO_NoDocument = 57,  // the message of a dialog opened without a document

  // ---- Section title rows: line, disclosure triangle, title ----
  kQVR_GO_JobTriangle = 49,
  kQVR_GO_JobTitle = 53,
  kQVR_GO_SessionLine = 45,
  kQVR_GO_SessionTriangle = 50,
  kQVR_GO_SessionTitle = 54,
  kQVR_GO_PlotterSetupLine = 46,
  kQVR_GO_PlotterSetupTriangle = 51,
  kQVR_GO_PlotterSetupTitle = 55,
  kQVR_GO_Port = 4,  // opens the port dialog, at the right of the row
  kQVR_GO_ExpertLine = 47,
  kQVR_GO_ExpertTriangle = 52,
  kQVR_GO_ExpertTitle = 56,

  // ---- Job section: copies, copies per panel, repeats (KVL_OUT_STPS);
  // each icon resets its field ----
  kQVR_GO_CopiesTitle = 13,
  kQVR_GO_CopiesIcon = kQVR_GoCopiesIcon,
  kQVR_GO_CopiesField = 25,
  kQVR_GO_CopiesSlash = 26,
  kQVR_GO_MaxCopies = 27,
  kQVR_GO_PanelCopiesIcon = kQVR_GoPanelCopiesIcon,
  kQVR_GO_PanelCopiesField = 29,
  kQVR_GO_RepeatsIcon = kQVR_GoRepeatsIcon,
  kQVR_GO_RepeatsField = 31,

  // ---- Job section: the job mode (title and radios) and the tool
  // numbering icons; no section builds them, the job section shows, hides
  // and removes them where they exist ----
  kQVR_GO_JobModeTitle = 14,
  kQVR_GO_JobModeStandard = kQVR_JobModeStandard,
  kQVR_GO_JobModeAdvanced1 = kQVR_JobModeAdvanced1,
  kQVR_GO_JobModeAdvanced2 = kQVR_JobModeAdvanced2,
  kQVR_GO_FirstJobMode = kQVR_GO_JobModeStandard,
  kQVR_GO_LastJobMode = kQVR_GO_JobModeAdvanced2,
  kQVR_GO_ToolNumberingGrow = kQVR_ToolNumberingGrow,
  kQVR_GO_ToolNumberingReverse = kQVR_ToolNumberingReverse,

  // ---- Job section: the family popup: the head of the head families, the
  // resolution unit or the quality of the others ----
  kQVR_GO_FamilyPopupTitle = 122,
  kQVR_GO_FamilyPopup = 123,

  // ---- Job section: the tool row ----
  kQVR_GO_ToolLabel = 18,
  kQVR_GO_ToolPen = kQVR_ToolPen,
  kQVR_GO_ToolKnife = kQVR_ToolKnife,
  kQVR_GO_ToolMilling = kQVR_ToolMilling,
  kQVR_GO_ToolInkPen = kQVR_ToolInkPen,
  kQVR_GO_FirstTool = kQVR_FirstTool,
  kQVR_GO_LastTool = kQVR_LastTool,
  kQVR_GO_ToolIDLabel = 150,
  kQVR_GO_ToolIDPopup = 151,
  kQVR_GO_Tangential = 128,

  // ---- Job section: the panel range of a job of several panels ----
  kQVR_GO_PanelTitle = 7,
  kQVR_GO_AllPanels = 8,   // radio
  kQVR_GO_PanelRange = 9,  // radio: from ... to ...
  kQVR_GO_PanelFrom = 10,
  kQVR_GO_PanelToLabel = 11,
  kQVR_GO_PanelTo = 12,
  kQVR_GO_PanelFlowIcon = 42,  // every panel again

  // ---- Session section: before plotting ----
  kQVR_GO_BeforeTitle = 34,
  kQVR_GO_ReadHardClip = 35,
  kQVR_GO_Mirror = 36,
  kQVR_GO_Optimise = 37,

  // ---- Session section: after each panel; the return-home box or the feed
  // radios by family ----
  kQVR_GO_AfterTitle = 38,
  kQVR_GO_ReturnHome = 39,
  kQVR_GO_Pause = 40,
  kQVR_GO_FoilCut = 41,
  kQVR_GO_FeedTitle = 117,
  kQVR_GO_FeedNone = kQVR_FeedNone,
  kQVR_GO_FeedOneInFromAxis = kQVR_FeedOneInFromAxis,
  kQVR_GO_FeedPastCopies = kQVR_FeedPastCopies,
  kQVR_GO_FeedHome = kQVR_FeedHome,
  kQVR_GO_FeedAristomat1 = kQVR_FeedAristomat1,
  kQVR_GO_FeedAristomat2 = kQVR_FeedAristomat2,

  // ---- Session section: quality ----
  kQVR_GO_QualityTitle = 32,
  kQVR_GO_QualityPopup = 33,

  // ---- Plotter setup: coordinate mode ----
  kQVR_GO_CoordinatesTitle = 255,
  kQVR_GO_Relative = 256,
  kQVR_GO_Absolute = 257,

  // ---- Plotter setup: settings source (KVL_PlDrMode) ----
  kQVR_GO_SourceTitle = 60,
  kQVR_GO_SourcePlotter = kQVR_DrModePlotter,
  kQVR_GO_SourceStoredJob = kQVR_DrModeStoredJob,
  kQVR_GO_JobPopup = 63,
  kQVR_GO_SourcePredefined = kQVR_DrModePredefined,
  kQVR_GO_MaterialPopup = 65,
  kQVR_GO_SourceCustom = kQVR_DrModeCustom,

  // ---- Plotter setup: value rows ----
  kQVR_GO_UpSpeedSwitch = 67,
  kQVR_GO_UpSpeedField = 68,
  kQVR_GO_UpSpeedUnit = 69,
  kQVR_GO_UpSpeedSlider = 70,
  kQVR_GO_DownSpeedSwitch = 71,
  kQVR_GO_DownSpeedField = 72,
  kQVR_GO_DownSpeedUnit = 73,
  kQVR_GO_DownSpeedSlider = 74,
  kQVR_GO_PressureSwitch = 75,
  kQVR_GO_PressureField = 76,
  kQVR_GO_PressureUnit = 77,
  kQVR_GO_PressureSlider = 78,
  // The Aristo Liberty's acceleration row is its vacuum delay.
  kQVR_GO_AccelerationSwitch = 79,
  kQVR_GO_AccelerationField = 80,
  kQVR_GO_AccelerationUnit = 81,
  kQVR_GO_AccelerationSlider = 82,
  kQVR_GO_AristoAccelerationSwitch = 160,  // a switch alone (KVL_PlChAccel)

  // ---- Plotter setup: the Ioline's pressure range, under the pen-pulse
  // switch (KVL_PlChPenPulse); the minimum is stored in KVL_PlDownPul, the
  // maximum in KVL_PlUpPul ----
  kQVR_GO_PressureRangeSwitch = 176,
  kQVR_GO_PressureMinTitle = 177,
  kQVR_GO_PressureMinField = 178,
  kQVR_GO_PressureMinUnit = 179,
  kQVR_GO_PressureMaxTitle = 180,
  kQVR_GO_PressureMaxField = 181,
  kQVR_GO_PressureMaxUnit = 182,
  kQVR_GO_PressureMinSlider = 183,
  kQVR_GO_PressureMaxSlider = 184,

  // ---- Expert setup: language (emulation) and the Allen's golden head ----
  kQVR_GO_LanguageTitle = 83,
  kQVR_GO_Language1 = 84,
  kQVR_GO_Language2 = 85,
  kQVR_GO_GoldenHead = 261,

  // ---- Expert setup: step sizes (KVL_PlResID) ----
  kQVR_GO_ResolutionTitle = 86,
  kQVR_GO_Resolution1 = kQVR_Resolution1,
  kQVR_GO_Resolution2 = kQVR_Resolution2,
  kQVR_GO_Resolution3 = kQVR_Resolution3,
  kQVR_GO_Resolution4 = kQVR_Resolution4,
  kQVR_GO_Resolution5 = kQVR_Resolution5,
  kQVR_GO_FirstResolution = kQVR_FirstResolution,
  kQVR_GO_LastResolution = kQVR_LastResolution,
  // Beside or under the step radios where no command of the language sets
  // the plotter's step, which the user must set to the one chosen.
  kQVR_GO_StepNote = 270,

  // ---- Expert setup: tool offset, offset force (the Graphtec families keep
  // it in KVL_PlBefDownDel) and offset angle ----
  kQVR_GO_OffsetSwitch = 92,
  kQVR_GO_OffsetField = 93,
  kQVR_GO_OffsetUnit = 94,
  kQVR_GO_OffsetSlider = 95,
  kQVR_GO_ForceTitle = 96,
  kQVR_GO_ForceField = 97,
  kQVR_GO_ForceUnit = 98,
  kQVR_GO_ForceSlider = 99,
  kQVR_GO_AngleSwitch = 100,
  kQVR_GO_AngleField = 101,
  kQVR_GO_AngleUnit = 102,
  kQVR_GO_AngleSlider = 103,

  // ---- Expert setup: the PNC-1000's formats (KVL_PlFormat) ----
  kQVR_GO_FormatTitle = 104,
  kQVR_GO_Format1 = kQVR_Format1,
  kQVR_GO_Format2 = kQVR_Format2,
  kQVR_GO_Format3 = kQVR_Format3,
  kQVR_GO_Format4 = kQVR_Format4,
  kQVR_GO_Format5 = kQVR_Format5,
  kQVR_GO_Format6 = kQVR_Format6,
  kQVR_GO_Format7 = kQVR_Format7,
  kQVR_GO_Format8 = kQVR_Format8,
  kQVR_GO_Format9 = kQVR_Format9,
  kQVR_GO_Format10 = kQVR_Format10,
  kQVR_GO_Format11 = kQVR_Format11,
  kQVR_GO_Format12 = kQVR_Format12,
  kQVR_GO_FirstFormat = kQVR_FirstFormat,
  kQVR_GO_LastFormat = kQVR_LastFormat,

  // ---- Expert setup: optical registration marks; each row a title, a
  // field, a unit label and a slider no section builds ----
  kQVR_GO_UseMarks = 129,
  kQVR_GO_MarkCountTitle = 130,
  kQVR_GO_MarkCountField = 131,
  kQVR_GO_MarkCountUnit = 132,
  kQVR_GO_MarkCountSlider = 133,
  kQVR_GO_MarkXDistanceTitle = 134,
  kQVR_GO_MarkXDistanceField = 135,
  kQVR_GO_MarkXDistanceUnit = 136,
  kQVR_GO_MarkXDistanceSlider = 137,
  kQVR_GO_MarkYDistanceTitle = 138,
  kQVR_GO_MarkYDistanceField = 139,
  kQVR_GO_MarkYDistanceUnit = 140,
  kQVR_GO_MarkYDistanceSlider = 141,
  kQVR_GO_MarkXSizeTitle = 142,
  kQVR_GO_MarkXSizeField = 143,
  kQVR_GO_MarkXSizeUnit = 144,
  kQVR_GO_MarkXSizeSlider = 145,
  kQVR_GO_MarkYSizeTitle = 146,
  kQVR_GO_MarkYSizeField = 147,
  kQVR_GO_MarkYSizeUnit = 148,
  kQVR_GO_MarkYSizeSlider = 149,
  kQVR_GO_FirstMarkItem = kQVR_GO_MarkCountTitle,
  kQVR_GO_LastMarkItem = kQVR_GO_MarkYSizeSlider,
  kQVR_GO_MarkRowItems = kQVR_GO_MarkXDistanceTitle - kQVR_GO_MarkCountTitle,

  // ---- Expert setup: sheet feeder, and the Aristo family's feed mode ----
  kQVR_GO_Feeder = 152,
  kQVR_GO_FeedMode = 161,

  // ---- Expert setup: the Wild modes (KVL_PlWildMode) ----
  kQVR_GO_WildMode1 = kQVR_FeedWildMode1,
  kQVR_GO_WildMode2 = kQVR_FeedWildMode2,
  kQVR_GO_WildMode3 = kQVR_FeedWildMode3,
  kQVR_GO_WildMode4 = kQVR_FeedWildMode4,
  kQVR_GO_FirstWildMode = kQVR_FeedFirstWildMode,
  kQVR_GO_LastWildMode = kQVR_FeedLastWildMode,

  // ---- Expert setup: the Aristomat's waits after the tool goes down and
  // up ----
  kQVR_GO_AristomatWaitsSwitch = 153,
  kQVR_GO_AristomatAfterDownTitle = 154,
  kQVR_GO_AristomatAfterDownField = 155,
  kQVR_GO_AristomatAfterDownUnit = 156,
  kQVR_GO_AristomatAfterUpTitle = 157,
  kQVR_GO_AristomatAfterUpField = 158,
  kQVR_GO_AristomatAfterUpUnit = 159,

  // ---- Expert setup: the two waits of the Ioline and the Wild TA10,
  // before the tool goes down and before it goes up ----
  kQVR_GO_TwoWaitsSwitch = 169,
  kQVR_GO_TwoWaitsBeforeDownTitle = 170,
  kQVR_GO_TwoWaitsBeforeDownField = 171,
  kQVR_GO_TwoWaitsBeforeDownUnit = 172,
  kQVR_GO_TwoWaitsBeforeUpTitle = 173,
  kQVR_GO_TwoWaitsBeforeUpField = 174,
  kQVR_GO_TwoWaitsBeforeUpUnit = 175,

  // ---- Expert setup: the four waits of the Wild and Zund machines ----
  kQVR_GO_FourWaitsSwitch = 185,
  kQVR_GO_FourWaitsBeforeDownTitle = 186,
  kQVR_GO_FourWaitsBeforeDownField = 187,
  kQVR_GO_FourWaitsBeforeDownUnit = 188,
  kQVR_GO_FourWaitsAfterDownTitle = 189,
  kQVR_GO_FourWaitsAfterDownField = 190,
  kQVR_GO_FourWaitsAfterDownUnit = 191,
  kQVR_GO_FourWaitsBeforeUpTitle = 192,
  kQVR_GO_FourWaitsBeforeUpField = 193,
  kQVR_GO_FourWaitsBeforeUpUnit = 194,
  kQVR_GO_FourWaitsAfterUpTitle = 195,
  kQVR_GO_FourWaitsAfterUpField = 196,
  kQVR_GO_FourWaitsAfterUpUnit = 197,

  // ---- Expert setup: the Wild pulses, in milliseconds ----
  kQVR_GO_PulseSwitch = 202,
  kQVR_GO_DownPulseLengthTitle = 203,
  kQVR_GO_DownPulseLengthField = 204,
  kQVR_GO_DownPulseLengthUnit = 205,
  kQVR_GO_DownPulseTitle = 206,
  kQVR_GO_DownPulseField = 207,
  kQVR_GO_DownPulseUnit = 208,
  kQVR_GO_DownStopTitle = 209,
  kQVR_GO_DownStopField = 210,
  kQVR_GO_DownStopUnit = 211,
  kQVR_GO_UpPulseLengthTitle = 212,
  kQVR_GO_UpPulseLengthField = 213,
  kQVR_GO_UpPulseLengthUnit = 214,
  kQVR_GO_UpPulseTitle = 215,
  kQVR_GO_UpPulseField = 216,
  kQVR_GO_UpPulseUnit = 217,
  kQVR_GO_UpStopTitle = 218,
  kQVR_GO_UpStopField = 219,
  kQVR_GO_UpStopUnit = 220,

  // ---- Expert setup: the Zund's Z control, the speeds with sliders ----
  kQVR_GO_ZSwitch = 221,
  kQVR_GO_DepthTitle = 222,
  kQVR_GO_DepthField = 223,
  kQVR_GO_DepthUnit = 224,
  kQVR_GO_ZUpTitle = 225,
  kQVR_GO_ZUpField = 226,
  kQVR_GO_ZUpUnit = 227,
  kQVR_GO_LiftSpeedTitle = 228,
  kQVR_GO_LiftSpeedField = 229,
  kQVR_GO_LiftSpeedUnit = 230,
  kQVR_GO_LiftSpeedSlider = 231,
  kQVR_GO_DepthStepTitle = 232,
  kQVR_GO_DepthStepField = 233,
  kQVR_GO_DepthStepUnit = 234,
  kQVR_GO_ZDownTitle = 235,
  kQVR_GO_ZDownField = 236,
  kQVR_GO_ZDownUnit = 237,
  kQVR_GO_LowerSpeedTitle = 238,
  kQVR_GO_LowerSpeedField = 239,
  kQVR_GO_LowerSpeedUnit = 240,
  kQVR_GO_LowerSpeedSlider = 241,

  // ---- Expert setup: the Zund's port waiting, vacuum delay and line type ----
  kQVR_GO_PortWaitSwitch = 242,
  kQVR_GO_PortWaitBeforeTitle = 243,
  kQVR_GO_PortWaitBeforeField = 244,
  kQVR_GO_PortWaitBeforeUnit = 245,
  kQVR_GO_PortWaitAfterTitle = 246,
  kQVR_GO_PortWaitAfterField = 247,
  kQVR_GO_PortWaitAfterUnit = 248,
  kQVR_GO_VacuumSwitch = 249,
  kQVR_GO_VacuumField = 250,
  kQVR_GO_VacuumUnit = 251,
  kQVR_GO_LineTypeSwitch = 253,
  kQVR_GO_LineTypeField = 254,

  // ---- The lines under the sections that say why some of their rows stay
  // disabled: the plotter language has no command for them (the job
  // section's tool row, the session, the plotter setup, the expert setup),
  // or another choice holds one back (the up speed only with, or only
  // without, the down speed; the foil cut where the head goes home) ----
  kQVR_GO_PlotterSetupNote = 262,
  kQVR_GO_ExpertNote = 263,
  kQVR_GO_SpeedNote = 264,
  kQVR_GO_SessionNote = 265,
  kQVR_GO_OneSpeedNote = 267,   // the up speed of a language that keeps one speed
  kQVR_GO_FoilCutNote = 268,    // the foil cut of a panel end where the head goes home
  kQVR_GO_JobNote = 269,        // the tool row's tangential knife

  // ---- Texts of the string list that label items of another number ----
  kQVR_GO_BladeOffsetText = 162,  // the Aristo families' offset switch
  kQVR_GO_BladeAngleText = 163,   // and angle switch
  kQVR_GO_HeadText = 164,         // the family popup's title for a head
  kQVR_GO_VacuumDelayText = 165,  // the Aristo Liberty's acceleration switch
  kQVR_GO_LevelText = 98,         // a unit the language counts in levels (the force unit's)
  kQVR_GO_PerMinuteText = 266,    // speeds a language takes in millimetres per minute
};

// Menus of the dialog's popups. (The tool-ID popup's menus are
// QVRGO_headLists.cpp's.)
enum {
  kQVR_GO_QualityMenu = 18000,
  kQVR_GO_ResUnit2Menu = 18003,  // the step or steps per mm
  kQVR_GO_ResUnit4Menu = 18004,  // the step or steps per mm or per inch
  kQVR_GO_GraphtecMaterialMenu = 18005,
  kQVR_GO_AnagraphMaterialMenu = 18006,
  kQVR_GO_JobMenu = 18007,       // the jobs stored in the plotter
  // The head menus of the families with heads.
  kQVR_GO_LibertyHeadMenu = 18011,  // Aristo Liberty and Wild TA100
  kQVR_GO_WildTA400HeadMenu = 18012,
  kQVR_GO_WildTA400ToolsHeadMenu = 18013,
  kQVR_GO_WildTA500HeadMenu = 18014,
  kQVR_GO_WildTA10HeadMenu = 18015,
  kQVR_GO_WildTA30HeadMenu = 18016,
  kQVR_GO_ZundPHeadMenu = 18017,
  kQVR_GO_ZundHeadMenu = 18018,
};

// The field, unit label and slider of the value row whose switch is
// `switchID`.
constexpr int32_t QVR_GO_rowField(int32_t switchID) { return switchID + 1; }
constexpr int32_t QVR_GO_rowUnit(int32_t switchID) { return switchID + 2; }
constexpr int32_t QVR_GO_rowSlider(int32_t switchID) { return switchID + 3; }
static_assert(QVR_GO_rowSlider(kQVR_GO_UpSpeedSwitch) == kQVR_GO_UpSpeedSlider &&
                  QVR_GO_rowSlider(kQVR_GO_DownSpeedSwitch) == kQVR_GO_DownSpeedSlider &&
                  QVR_GO_rowSlider(kQVR_GO_PressureSwitch) == kQVR_GO_PressureSlider,
              "a value row's items follow its switch");
