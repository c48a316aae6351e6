// The one table of the Zund heads' tools, read by the tool row's builder, by
// the head popup and its notifier, and by the check of a saved or given head;
// and what the Zund preamble selects for each tool on each head.
#include "plugin/catalogue/QVRzundHeads.h"

#include <array>
#include <cstddef>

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

// A value per tool (pen, knife, milling tool, ink pen, any other) for a
// family and a set of heads. A row with no heads holds the family's
// remaining heads; family 0 any other family.
struct PreambleRow {
  int32_t family;
  int32_t heads[6];
  int byTool[5];
};
enum { kNone = kQVR_ZundNotWritten };

// Tool number (command 22).
const PreambleRow kToolNumber[] = {
    // family  heads                        pen knife milling ink other
    {kQVR_FamilyZundP, {1, 3, 4, 5, 6}, {2, 1, 2, 2, 2}},
    {kQVR_FamilyZundP, {}, {2, 1, 3, 3, 3}},
    {kQVR_FamilyZund, {1, 2}, {1, 2, 3, 4, kNone}},
    {kQVR_FamilyZund, {5}, {1, 1, 1, 1, 1}},
    {kQVR_FamilyZund, {4, 6, 8, 9, 10, 11}, {2, 1, 2, 2, 2}},
    {kQVR_FamilyZund, {}, {2, 1, 3, 3, 3}},
    {0, {}, {kNone, kNone, kNone, kNone, kNone}},
};

// Tangential value (command 24).
const PreambleRow kTangential[] = {
    {kQVR_FamilyZundP, {1, 3}, {0, 1, 0, 0, 0}},
    {kQVR_FamilyZundP, {8}, {0, 1, 1, 1, 1}},
    {kQVR_FamilyZundP, {9}, {0, 1, 0, 0, 0}},
    {kQVR_FamilyZundP, {}, {0, 0, 0, 0, 0}},
    {0, {4, 5, 6, 8, 14}, {0, 1, 0, 0, 0}},
    {0, {13}, {0, 1, 1, 1, 1}},
    {0, {}, {0, 0, 0, 0, 0}},
};

bool headListed(const PreambleRow& row, int32_t head) {
  for (int32_t h : row.heads)
    if (h != 0 && h == head) return true;
  return false;
}

template <size_t N>
int lookUp(const PreambleRow (&rows)[N], int32_t family, int32_t head, int32_t tool) {
  const int column = QVR_isRowTool(tool) ? QVR_rowToolIndex(tool) : 4;
  bool familyKnown = false;
  for (const PreambleRow& row : rows) familyKnown = familyKnown || row.family == family;
  const int32_t wanted = familyKnown ? family : 0;
  for (const PreambleRow& row : rows) {
    if (row.family != wanted) continue;
    if (row.heads[0] == 0 || headListed(row, head)) return row.byTool[column];
  }
  return kNone;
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

int QVR_zundToolNumber(int32_t family, int32_t head, int32_t tool) { return lookUp(kToolNumber, family, head, tool); }

int QVR_zundTangential(int32_t family, int32_t head, int32_t tool) { return lookUp(kTangential, family, head, tool); }

bool QVR_zundHeadHolds(QVRFamilyID family, int32_t head, int32_t tool) {
  const std::vector<int32_t> row = QVR_zundTools(family, head).tools;
  if (row.empty()) return true;
  const int number = QVR_zundToolNumber(family, head, tool);
  for (int32_t t : row)
    if (t == tool || QVR_zundToolNumber(family, head, t) == number) return true;
  return false;
}
