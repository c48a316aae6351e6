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

// The tool row of `head`, as the dialog builds it for a saved head and as
// choosing the head in the head popup builds it, and the tool the head
// starts with. A head of neither Zund family, or one the table does not
// list, has none.
QVR_ZundTools QVR_zundTools(QVRFamilyID family, int32_t head);
