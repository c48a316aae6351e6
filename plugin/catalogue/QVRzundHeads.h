// The tools of each head of the two Zund families: which tools the output
// dialog's tool row shows for a head (a tool's icon item has the tool's ID),
// which tool a newly chosen head starts with, and so which heads the head
// menu offers at all.
#pragma once
#include <cstdint>
#include <vector>

#include "plugin/core/QVRconstants.h"

struct QVR_ZundTools {
  std::vector<int32_t> tools;  // tool IDs (kQVR_ToolPen...), left to right; none for a head not listed
  int32_t tool;                // the current tool once the head is chosen; 0: left as it is
};

// The tools of `head` as the tool row is first built (`chosen` false), or as
// choosing that head in the head popup builds it (`chosen` true): heads 2
// and 13 of the L, M and XL differ between the two. A head of neither Zund
// family, or one the table does not list, has none.
QVR_ZundTools QVR_zundTools(QVRFamilyID family, int32_t head, bool chosen);
