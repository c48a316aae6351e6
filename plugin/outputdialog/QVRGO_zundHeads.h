// The tools of each head of the two Zund families: which tool icons the
// tool row holds for a head and which tool a newly chosen head starts with.
#pragma once
#include <cstdint>
#include <vector>

#include "plugin/core/QVRconstants.h"

struct QVR_GO_ZundTools {
  std::vector<int32_t> icons;  // tool icon item IDs, left to right; none for a head not listed
  int32_t tool;                // the current tool once the head is chosen; 0: left as it is
};

// The icons of `head` as the tool row is first built (`chosen` false), or as
// choosing that head in the head popup creates them (`chosen` true): heads 2
// and 13 of the L, M and XL differ between the two.
QVR_GO_ZundTools QVR_GO_zundTools(QVRFamilyID family, int32_t head, bool chosen);
