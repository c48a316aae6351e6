// Model quirks: where a plotter model, or a family of models, departs from
// what the rest of its language does. The device-ID ranges are one table
// (QVRmodelQuirks.cpp); the writers and the output dialog ask through the
// named checks below and never compare device IDs themselves. A family check
// takes the family's ID (QVR_DEF_FamilyID), which is a device ID of the
// catalogue too: the two share the table's ranges.
#pragma once
#include <cstdint>

#include "plugin/core/QVRconstants.h"

enum QVR_ModelQuirk : int {
  kQVR_QuirkNone = 0,                // no quirk: every model
  kQVR_QuirkFineVelocityLevels,      // 17007, 17014: velocity levels of 6, one decimal
  kQVR_QuirkToolBy33,                // 17005: command 33 selects the tool, and resets it; the
                                     // tool row offers tool numbers (the tool devices)
  kQVR_QuirkPanelAdvancePG01,        // 17005: the panel advance is "PG0,1;"
  kQVR_QuirkPlainSetup,              // 17002: "PA0,0;" for the tool, "PG0;" ends the panel
  kQVR_QuirkNoToolSelect,            // 17002: no tool commands at all
  kQVR_QuirkNoSetupVelocity,         // 17002: no velocity in the set-up
  kQVR_QuirkBeepSetup,               // 17002: "BP5,1;" in place of the initialise
  kQVR_QuirkSetupPressure,           // 17002: the pressure is sent in the set-up
  kQVR_QuirkNoPanelFeed,             // 17010: no feed command at the end of a panel
  kQVR_QuirkSwitchedInterface,       // 17009, 17010: the serial interface is switched first
  kQVR_QuirkInvertedAcceleration,    // 17007: the acceleration codes 1 and 2 swapped
  kQVR_QuirkAnagraphResolutionsA,    // 17004: first column of resolution choices (radios 87 to 90)
  kQVR_QuirkAnagraphResolutionsB,    // 17004: second column of resolution choices (87 to 91)
  kQVR_QuirkNoNativeBlock,           // 17029, 17030: no native block in the set-up
  kQVR_QuirkMirroredRelativeX,       // 17015 to 17017: centred x steps negated
  kQVR_QuirkHalfTolerance,           // 17011: half the flattening tolerance
  kQVR_QuirkZDepthWithKnife,         // 17018: tools 7 and 8 take the Z depth
  kQVR_QuirkPressureCappedAt23,      // 17015 to 17017: pressure steps end at 23
  kQVR_QuirkPressureTwoPieces,       // 17015 to 17017: pressure in two pieces
  kQVR_QuirkWildFamily,              // 17006, 17011, 17012: the family's tool options
  kQVR_QuirkPressureTwice,           // 17003, 17028: the family's pressure sent again
  kQVR_QuirkNoStepSizes,             // 17009: no step-size radios
  kQVR_QuirkStepSizes1And3,          // 17009: the first and third step sizes only
  kQVR_QuirkStepSizes1And2,          // 17009: the first two step sizes only
};

// True when `device`, or `family`, lies in a range of `quirk` (always for
// kQVR_QuirkNone).
bool QVR_modelHasQuirk(QVRDeviceID device, QVR_ModelQuirk quirk);
bool QVR_familyHasQuirk(QVRFamilyID family, QVR_ModelQuirk quirk);

inline bool QVR_modelHasFineVelocityLevels(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkFineVelocityLevels); }
inline bool QVR_modelSelectsToolBy33(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkToolBy33); }
inline bool QVR_modelAdvancesPanelByPG01(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkPanelAdvancePG01); }
inline bool QVR_modelHasPlainSetup(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkPlainSetup); }
inline bool QVR_modelHasNoToolSelect(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkNoToolSelect); }
inline bool QVR_modelHasNoSetupVelocity(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkNoSetupVelocity); }
inline bool QVR_modelBeepsAtSetup(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkBeepSetup); }
inline bool QVR_modelTakesSetupPressure(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkSetupPressure); }
inline bool QVR_modelHasNoPanelFeed(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkNoPanelFeed); }
inline bool QVR_modelSwitchesInterface(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkSwitchedInterface); }
inline bool QVR_modelHasInvertedAcceleration(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkInvertedAcceleration); }
inline bool QVR_modelHasNoNativeBlock(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkNoNativeBlock); }
inline bool QVR_modelMirrorsRelativeX(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkMirroredRelativeX); }
inline bool QVR_modelHalvesTolerance(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkHalfTolerance); }
inline bool QVR_modelTakesZDepthWithKnife(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkZDepthWithKnife); }
inline bool QVR_modelHasToolNumbers(QVRDeviceID d) { return QVR_modelHasQuirk(d, kQVR_QuirkToolBy33); }
inline bool QVR_familyIsWild(QVRFamilyID family) { return QVR_familyHasQuirk(family, kQVR_QuirkWildFamily); }
inline bool QVR_familyRepeatsPressure(QVRFamilyID family) { return QVR_familyHasQuirk(family, kQVR_QuirkPressureTwice); }

// Whether a job of the current model (g) carries the optical-mark set-up,
// which the device bundle sends in front of it from the job ticket: the
// Summa series that take it, in DM/PL. No plotter language of the command
// lists has a command for the marks.
bool QVR_jobCarriesMarks(void);

// The two plotter languages between which the output dialog's language row
// switches a family's models (the first radio's, the second radio's); false
// for a family without the row, whose models keep the language the
// catalogue gives them.
bool QVR_familyLanguages(QVRFamilyID family, QVRLanguageID* first, QVRLanguageID* second);

// Whether the output dialog of a family's models has the acceleration row,
// and whether that row holds the acceleration (the Aristo Liberty's holds its
// vacuum delay instead); the step it sets the acceleration by, in the unit
// the acceleration is held in: GCC and GBC plotters take steps of 0.7 G,
// held in tenths.
bool QVR_familyHasAccelerationRow(QVRFamilyID family);
inline bool QVR_familyShowsAcceleration(QVRFamilyID family) {
  return QVR_familyHasAccelerationRow(family) && family != kQVR_FamilyLiberty;
}
inline double QVR_familyAccelerationStep(QVRFamilyID family) { return family == kQVR_FamilyGCC ? 7 : 1; }

// The range the plotters of a family give the setting held at `member` (a
// number of the customer plotter settings in g), where they take less of
// it than every model: the Aristo Liberty's vacuum delay, which its
// acceleration row sets, 1 to 10 milliseconds. False where they give none.
bool QVR_familyRange(QVRFamilyID family, const double* member, double* min, double* max);
