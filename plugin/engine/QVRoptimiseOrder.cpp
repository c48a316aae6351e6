// Cutting order of the optimiser's nodes: a stable sort by position, the
// nesting of every path in the nearest earlier path that contains it, and the
// in-order walk that turns the nesting tree into the final list.
//
// The nesting search asks, for each node in sorted order, for the nearest
// earlier node that contains it. A segment tree over the sorted positions
// keeps, per range, the smallest left and bottom and the largest right and
// top of its non-empty rectangles; a range that cannot hold a container is
// skipped whole, so a node is compared only with the few earlier nodes that
// could contain it instead of with every one of them. The host's rectangle
// test counts touching edges as inside, which makes these bounds safe: no
// rectangle the host would accept lies in a skipped range.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "plugin/engine/QVRoptimise.h"
#include "plugin/shell/QVRsuites.h"

// TEMP until the lead lands plugin/engine/QVRoutput.h in the repository.
void QVR_showProgressEntry(SPPluginRef plugin, ASInt32 entry);

namespace {

// Progress texts of the ordering passes (list kQVR_ProgressStrings).
enum { kSortedListText = 27, kNestingText = 28, kFinalListText = 29 };

// The sort keys of one order code: which side, and whether larger comes first.
enum Side { kLeft, kBottom, kRight, kTop };
struct OrderKeys {
  Side primary;
  bool primaryDescending;
  Side secondary;
  bool secondaryDescending;
};

// Order codes 1..8, as the plotter axis and rotation choose them.
const OrderKeys kOrderKeys[8] = {
    /* 1 */ {kLeft, false, kBottom, false},
    /* 2 */ {kLeft, false, kTop, true},
    /* 3 */ {kBottom, false, kLeft, false},
    /* 4 */ {kBottom, false, kRight, true},
    /* 5 */ {kRight, true, kBottom, false},
    /* 6 */ {kRight, true, kTop, true},
    /* 7 */ {kTop, true, kLeft, false},
    /* 8 */ {kTop, true, kRight, true},
};

// A side as a sort key. NaN sorts as +infinity, so that the sort always sees
// a strict weak order.
float sideOf(const KorvelixOptiNode* n, Side s) {
  float v = s == kLeft ? n->left : s == kBottom ? n->bottom : s == kRight ? n->right : n->top;
  return std::isnan(v) ? INFINITY : v;
}

// -1 when a's key comes first, 1 when b's, 0 when equal.
int compareKey(const KorvelixOptiNode* a, const KorvelixOptiNode* b, Side s, bool descending) {
  float x = sideOf(a, s), y = sideOf(b, s);
  if (x == y) return 0;
  return (x < y) != descending ? -1 : 1;
}

bool isEmptyRect(const KorvelixOptiNode* n) { return n->left == n->right && n->bottom == n->top; }

AIRealRect hostRect(const KorvelixOptiNode* n) {
  AIRealRect r;
  r.left = n->left;
  r.top = n->top;
  r.right = n->right;
  r.bottom = n->bottom;
  return r;
}

// Range bounds of the non-empty rectangles below a segment-tree node.
struct RangeBounds {
  float minLeft, minBottom, maxRight, maxTop;
};

struct NestingIndex {
  RangeBounds* tree;  // 1-based heap layout over `leaves` positions
  ASInt32 leaves;
};

void buildIndex(NestingIndex& ix, KorvelixOptiNode** sorted, ASInt32 count) {
  const RangeBounds none = {INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (ASInt32 i = 0; i < 2 * ix.leaves; ++i) ix.tree[i] = none;
  for (ASInt32 i = 0; i < count; ++i) {
    const KorvelixOptiNode* n = sorted[i];
    if (!isEmptyRect(n)) ix.tree[ix.leaves + i] = {n->left, n->bottom, n->right, n->top};
  }
  for (ASInt32 i = ix.leaves - 1; i >= 1; --i) {
    const RangeBounds& a = ix.tree[2 * i];
    const RangeBounds& b = ix.tree[2 * i + 1];
    ix.tree[i] = {std::min(a.minLeft, b.minLeft), std::min(a.minBottom, b.minBottom),
                  std::max(a.maxRight, b.maxRight), std::max(a.maxTop, b.maxTop)};
  }
}

// False only when no rectangle of the range can contain `n` (edges included).
bool mayContain(const RangeBounds& r, const KorvelixOptiNode* n) {
  return !(r.minLeft > n->left || r.minBottom > n->bottom || r.maxRight < n->right || r.maxTop < n->top);
}

// The container test of one earlier node t for n: cheap rejections first,
// then the host's rectangle test.
bool contains(const KorvelixOptiNode* t, const KorvelixOptiNode* n) {
  if (isEmptyRect(t)) return false;
  if (t->right < n->left || t->top < n->bottom || t->bottom > n->top) return false;
  AIRealRect inner = hostRect(n), outer = hostRect(t);
  return sAIMath->AIRealRectInAIRealRect(&inner, &outer) != 0;
}

// The nearest node before position k (largest index) that contains sorted[k],
// or -1. Walks the tree right to left, skipping ranges that cannot hold one.
ASInt32 nearestContainer(const NestingIndex& ix, KorvelixOptiNode** sorted, ASInt32 k) {
  const KorvelixOptiNode* n = sorted[k];
  // Explicit stack of (tree node, first leaf, leaf count); depth is log2 of
  // the leaves, at most 32 levels, two entries pushed per level.
  struct Frame {
    ASInt32 node, first, size;
  } stack[70];
  int top = 0;
  stack[top++] = {1, 0, ix.leaves};
  while (top > 0) {
    Frame f = stack[--top];
    if (f.first >= k || !mayContain(ix.tree[f.node], n)) continue;
    if (f.size == 1) {
      if (contains(sorted[f.first], n)) return f.first;
      continue;
    }
    ASInt32 half = f.size / 2;
    stack[top++] = {2 * f.node, f.first, half};             // left half, visited last
    stack[top++] = {2 * f.node + 1, f.first + half, half};  // right half first
  }
  return -1;
}

void progress(long current, long max) { sAIUser->UpdateProgress(current, max); }

}  // namespace

short QVR_optimiseOrderCode(ASInt32 plotterAxis, unsigned char keepOrientation) {
  // Rows: axis 0, 1, 2, any other; columns: orientation flag off, on.
  static const short kCodes[4][2] = {{4, 1}, {3, 1}, {1, 3}, {1, 4}};
  int row = plotterAxis >= 0 && plotterAxis <= 2 ? plotterAxis : 3;
  return kCodes[row][keepOrientation ? 1 : 0];
}

bool QVR_pathGoesBefore(const KorvelixOptiNode* a, const KorvelixOptiNode* b, short orderCode) {
  const OrderKeys& k = kOrderKeys[orderCode >= 1 && orderCode <= 8 ? orderCode - 1 : 0];
  int primary = compareKey(a, b, k.primary, k.primaryDescending);
  if (primary != 0) return primary < 0;
  return compareKey(a, b, k.secondary, k.secondaryDescending) < 0;
}

KorvelixOptiNode* getPathonTree(KorvelixOptiNode** cursor) {
  KorvelixOptiNode* n = *cursor;
  if (!n) return nullptr;
  if (n->visited) {
    if (n->after) {
      n = n->after;
    } else {
      while (n && n->visited) n = n->up;
      if (!n) return nullptr;  // past the last node
      n->visited = 1;
      *cursor = n;
      return n;
    }
  }
  while (n->before) n = n->before;
  n->visited = 1;
  *cursor = n;
  return n;
}

KorvelixOptiNode* QVR_orderOptiNodes(SPPluginRef plugin, KorvelixOptiNode** nodes, ASInt32 count,
                                     short orderCode, ASErr* err) {
  *err = kNoErr;
  if (count <= 0) return nullptr;
  NestingIndex ix;
  ix.leaves = 1;
  while (ix.leaves < count) ix.leaves *= 2;
  ix.tree = static_cast<RangeBounds*>(sSPBlocks->AllocateBlock(sizeof(RangeBounds) * 2 * (size_t)ix.leaves,
                                                               "KVLOptiIndex"));
  if (!ix.tree) {
    *err = kSPOutOfMemoryError;
    return nullptr;
  }

  // Sorted list: by position, equal keys in reading order.
  QVR_showProgressEntry(plugin, kSortedListText);
  std::stable_sort(nodes, nodes + count, [orderCode](const KorvelixOptiNode* a, const KorvelixOptiNode* b) {
    return QVR_pathGoesBefore(a, b, orderCode);
  });
  for (ASInt32 i = 0; i < count; ++i) {
    progress(i, count);
    KorvelixOptiNode* n = nodes[i];
    n->prev = i > 0 ? nodes[i - 1] : nullptr;
    n->next = i + 1 < count ? nodes[i + 1] : nullptr;
    n->up = n->before = n->after = nullptr;
  }

  // Nesting: each node goes directly behind its nearest earlier container in
  // that container's chain (linked through `before`), or, when none contains
  // it, after the last top-level node (linked through `after`).
  QVR_showProgressEntry(plugin, kNestingText);
  buildIndex(ix, nodes, count);
  KorvelixOptiNode* lastTop = nodes[0];
  for (ASInt32 k = 0; k < count; ++k) {
    progress(k, count);
    KorvelixOptiNode* n = nodes[k];
    n->before = nullptr;
    n->visited = 0;
    n->parentIndex = -1;
    if (k == 0) continue;
    ASInt32 c = nearestContainer(ix, nodes, k);
    if (c >= 0) {
      KorvelixOptiNode* t = nodes[c];
      n->parentIndex = t->artIndex;
      n->up = t;
      n->after = nullptr;
      n->before = t->before;
      if (t->before) t->before->up = n;
      t->before = n;
    } else {
      lastTop->after = n;
      n->up = lastTop;
      lastTop = n;
    }
  }
  sSPBlocks->FreeBlock(ix.tree);

  // Final list: in-order walk from the first node, exactly `count` steps.
  QVR_showProgressEntry(plugin, kFinalListText);
  KorvelixOptiNode* cursor = nodes[0];
  KorvelixOptiNode* first = nullptr;
  KorvelixOptiNode* last = nullptr;
  for (ASInt32 i = 0; i < count; ++i) {
    progress(i, count);
    KorvelixOptiNode* n = getPathonTree(&cursor);
    if (!n) break;
    n->prev = last;
    n->next = nullptr;
    if (last) last->next = n;
    else first = n;
    last = n;
  }
  return first;
}
