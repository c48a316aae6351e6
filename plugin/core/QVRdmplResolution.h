// The DM/PL resolution codes and the unit each one declares. A job's set-up
// lines name one, and so does the hard-clip query: the plotter reads the
// coordinates that follow, and answers the query, in the unit last named.
#pragma once
#include <cstddef>
#include <cstring>

struct QVR_DMPLResolution {
  const char* code;   // as written, with its separator
  double unitsPerMm;  // plotter units per millimetre
};

enum { kQVR_DMPL_ECN, kQVR_DMPL_EC1, kQVR_DMPL_ECM, kQVR_DMPL_EC5, kQVR_DMPL_CodeCount };

// 0.025 mm, 0.001 inch, 0.1 mm, 0.005 inch.
inline constexpr QVR_DMPLResolution kQVR_DMPLResolutions[kQVR_DMPL_CodeCount] = {
    {"ECN,", 40.0}, {"EC1,", 39.37}, {"ECM,", 10.0}, {"EC5,", 7.874}};

// The plotter units per millimetre of the last resolution code in the first
// `length` bytes of `text` (a NUL ends it sooner); 0 when it names none.
inline double QVR_dmplUnitsNamed(const char* text, size_t length) {
  length = strnlen(text, length);
  double units = 0;
  for (size_t at = 0; at + 4 <= length; ++at)
    for (const QVR_DMPLResolution& r : kQVR_DMPLResolutions)
      if (std::memcmp(text + at, r.code, 4) == 0) units = r.unitsPerMm;
  return units;
}
