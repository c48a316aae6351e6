// The ranges a plotter language's commands take for a setting, where the
// language states them and they are narrower than a model's: GP-GL's
// acceleration and force pair. While a model speaks such a language the
// setting's range is narrowed to it (the preference keys' range, which the
// dialog, the preference load and plotjob keep), and the writer that sends
// the value keeps it inside.
#pragma once
#include <cstdint>

#include "plugin/core/QVRconstants.h"

// The range `emulation` gives the setting held at `member` (a number of
// the customer plotter settings in g); false where it gives none.
bool QVR_languageRange(QVRLanguageID emulation, const double* member, double* min, double* max);

// `value` of the setting held at `member` as the current language
// (KVL_PlEmul) sends it: brought to the nearer end of the language's range
// where it lies outside; unchanged where the language states none.
double QVR_languageValue(const double* member, double value);
