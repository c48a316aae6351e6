// The one table of the Zund heads' tools, read by the tool row's builder, by
// the head popup and its notifier, and by the check of a saved or given head.
#include "plugin/catalogue/QVRzundHeads.h"

#include <array>

#include "plugin/core/QVRconstants.h"

namespace {

enum : int32_t {
  P = kQVR_ToolPen,
  K = kQVR_ToolKnife,
  M = kQVR_ToolMilling,
  I = kQVR_ToolInkPen,
};

typedef std::array<int32_t, 4> Four;  // 0 ends a shorter list

struct Row {
  int32_t family;
  Four heads;
  Four tools;  // the tool row, left to right
  int32_t tool;
};

// A head shows the one row however the dialog came to it (built for a saved
// head, or rebuilt when the head is chosen). Head 2 of the L, M and XL holds
// all four tools, each in a place of its own (the preamble selects 1 to 4);
// head 13 holds three, the ink pen in its third place.
// clang-format off
const Row kRows[] = {
  // family             heads          tool row       tool
  {kQVR_FamilyZundP, {1, 3, 5},     {K, P},       K},
  {kQVR_FamilyZundP, {4, 6},        {M, P},       M},
  {kQVR_FamilyZundP, {8},           {K, P, I},    K},
  {kQVR_FamilyZundP, {9},           {K, P, M},    K},
  {kQVR_FamilyZund,  {1},           {P, K},       K},
  {kQVR_FamilyZund,  {2},           {P, K, I, M}, K},
  {kQVR_FamilyZund,  {4, 6, 8, 10}, {K, P},       K},
  {kQVR_FamilyZund,  {5},           {K},          K},
  {kQVR_FamilyZund,  {9, 11},       {M, P},       M},
  {kQVR_FamilyZund,  {13},          {K, P, I},    K},
  {kQVR_FamilyZund,  {14},          {K, P, M},    K},
};
// clang-format on

bool holds(const Four& list, int32_t v) {
  for (int32_t x : list)
    if (x != 0 && x == v) return true;
  return false;
}

}  // namespace

QVR_ZundTools QVR_zundTools(QVRFamilyID family, int32_t head) {
  for (const Row& r : kRows) {
    if (r.family != family || !holds(r.heads, head)) continue;
    QVR_ZundTools t{{}, r.tool};
    for (int32_t id : r.tools)
      if (id) t.tools.push_back(id);
    return t;
  }
  return {{}, 0};
}
