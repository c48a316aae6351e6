// The model capability block: media size, language, ports, options and the
// default/minimum/maximum of every numeric setting of the current model.
// (Placeholder until the catalogue fills it in.)
#pragma once
#include <cstdint>

struct QVR_Triplet {
  double value;
  double min;
  double max;
};

struct QVR_DefaultSetup {
  int32_t QVR_DEF_PlEmul;
  int32_t QVR_DEF_FamilyID;
};
