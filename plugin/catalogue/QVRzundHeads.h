// The tools of each head of the two Zund families: which tools the output
// dialog's tool row shows for a head (a tool's icon item has the tool's ID),
// which tool a newly chosen head starts with, and so which heads the head
// menu offers at all; and what the Zund preamble selects for a tool.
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

// What the Zund preamble writes for `tool` (a tool ID; any other value has
// a column of its own) on `head` of `family` (the model's, as the catalogue
// gives it): the tool number it selects (command 22) and the tangential
// value (command 24). A family without rows of its own (another model given
// a Zund language) takes those of any other family. kQVR_ZundNotWritten:
// the command is not written.
enum { kQVR_ZundNotWritten = -1 };
int QVR_zundToolNumber(int32_t family, int32_t head, int32_t tool);
int QVR_zundTangential(int32_t family, int32_t head, int32_t tool);

// Whether `head` holds `tool`: a tool of the head's row, or one the
// preamble selects by the number of a tool of the row (the milling tool on
// head 13 of the L, M and XL selects its third place, the ink pen's). Not
// so for the milling tool on head 1 of the L, M and XL (the pen and the
// knife hold places 1 and 2, and it selects 3). True for a head without a
// row (no Zund head, or one the head menu greys).
bool QVR_zundHeadHolds(QVRFamilyID family, int32_t head, int32_t tool);
