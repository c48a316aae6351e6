// How a plotter language carries a setting, where it does not take the
// value as it stands: the range its command takes (GP-GL's acceleration and
// force pair), the steps it can send (whole inches per second in DM/PL,
// multiples of 3 cm/s on GCC plotters, half the acceleration on Mutoh
// plotters), the levels of the model's greatest value it counts in (GP-GL
// and Aristo speeds, Allen and Mimaki pressures). One table serves the
// writers, which send the number it gives, the settings, which hold every
// value on the steps the language can send, and the output dialog, which
// shows the figure that number stands for: what is stored, shown and sent
// is one value.
#pragma once
#include <cstdint>

#include "plugin/core/QVRconstants.h"

// The range `emulation` gives the setting held at `member` (a number of
// the customer plotter settings in g); false where it gives none.
bool QVR_languageRange(QVRLanguageID emulation, const double* member, double* min, double* max);

// `value` of the setting held at `member` as the current language
// (KVL_PlEmul) carries it: brought to the nearer end of the language's
// range where it lies outside, and cut down to a step the language can
// send, as its commands cut it (never to a step that sends nothing: the
// least step is one), except that a value the output dialog's row shows as
// the step above (its figure, to the row's decimals and in the session's
// unit) is that step. Unchanged where the language states neither.
double QVR_languageValue(const double* member, double value);

// True when the current language holds the setting on steps or levels of
// its own, which take the place of the setting's whole units.
bool QVR_languageHasSteps(const double* member);

// The number the current language's command carries for `value` (held as
// QVR_languageValue holds it), and how many decimals it is written with.
double QVR_languageSent(const double* member, double value);
short QVR_languageSentDecimals(const double* member);

// The figure the output dialog shows for `value` (held first), in the unit
// of its row, and the value a figure typed into the row stands for.
double QVR_languageShown(const double* member, double value);
double QVR_languageFromShown(const double* member, double figure);

// How the row of the setting names its unit in the current language: its
// own unit, the levels the command counts, or millimetres per minute, the
// unit the language takes and the catalogue states its speeds in (then in
// every display unit).
enum QVR_LanguageLabel { kQVR_LabelOwn, kQVR_LabelLevel, kQVR_LabelPerMinute };
QVR_LanguageLabel QVR_languageLabel(const double* member);

// Aristo HP-GL (17007) sends no acceleration value: its switch alone sends
// level 2 ticked and level 1 unticked (the other way round on the models
// that count it so). The level the current settings send.
double QVR_aristoAccelerationLevel(void);
