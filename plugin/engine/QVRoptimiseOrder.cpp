// Cutting order of the optimiser's nodes: a stable sort by position, the
// nesting of every path in the nearest earlier path that contains it, and the
// in-order walk that turns the nesting tree into the final list.
//
// The nesting search asks, for each node in sorted order, for the nearest
// earlier node that contains it. A k-d tree over the rectangles answers it:
// a part of the tree whose rectangles cannot hold the node, or whose sorted
// positions cannot beat the nearest container found so far, is skipped whole,
// so a node is compared only with the few earlier nodes that could contain it
// instead of with every one of them. The host's rectangle test counts
// touching edges as inside, which makes these bounds safe: no rectangle the
// host would accept lies in a skipped part.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "plugin/engine/QVRoptimise.h"
#include "plugin/engine/QVRoutput.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/core/QVRsuites.h"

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

bool hasNaN(const KorvelixOptiNode* n) {
  return std::isnan(n->left) || std::isnan(n->bottom) || std::isnan(n->right) || std::isnan(n->top);
}

// The container test of one earlier node t for n: cheap rejections first,
// then the host's rectangle test.
bool contains(const KorvelixOptiNode* t, const KorvelixOptiNode* n) {
  if (isEmptyRect(t)) return false;
  if (t->right < n->left || t->top < n->bottom || t->bottom > n->top) return false;
  AIRealRect inner = hostRect(n), outer = hostRect(t);
  return sAIMath->AIRealRectInAIRealRect(&inner, &outer) != 0;
}

// A k-d tree over the rectangles that can contain others, each taken as the
// point (left, bottom, right, top). A node keeps the smallest left and bottom
// and the largest right and top below it, and the largest sorted position
// still in the tree. Positions are taken out from the last one down, so that
// the search for position k sees only the positions before it and can stop
// at the largest one that contains k.
enum { kBucket = 8 };

struct KdNode {
  float minLeft, minBottom, maxRight, maxTop;
  ASInt32 maxPos;  // -1 when none is left
  ASInt32 parent;
  ASInt32 child[2];  // -1 for a leaf
  ASInt32 lo, hi;    // the leaf's share of `perm`
};

struct KdTree {
  KorvelixOptiNode** sorted;
  ASInt32* perm;    // positions held by the tree, grouped by leaf
  ASInt32* leafOf;  // position -> its leaf, or -1
  KdNode* nodes;
  ASInt32 used;
};

float coord(const KorvelixOptiNode* n, int dim) {
  return dim == 0 ? n->left : dim == 1 ? n->bottom : dim == 2 ? n->right : n->top;
}

ASInt32 buildKd(KdTree& t, ASInt32 lo, ASInt32 hi, int depth, ASInt32 parent) {
  ASInt32 id = t.used++;
  KdNode& k = t.nodes[id];
  k.minLeft = k.minBottom = INFINITY;
  k.maxRight = k.maxTop = -INFINITY;
  k.maxPos = -1;
  k.parent = parent;
  k.lo = lo;
  k.hi = hi;
  k.child[0] = k.child[1] = -1;
  for (ASInt32 i = lo; i < hi; ++i) {
    const KorvelixOptiNode* n = t.sorted[t.perm[i]];
    k.minLeft = std::min(k.minLeft, n->left);
    k.minBottom = std::min(k.minBottom, n->bottom);
    k.maxRight = std::max(k.maxRight, n->right);
    k.maxTop = std::max(k.maxTop, n->top);
    k.maxPos = std::max(k.maxPos, t.perm[i]);
  }
  if (hi - lo <= kBucket) {
    for (ASInt32 i = lo; i < hi; ++i) t.leafOf[t.perm[i]] = id;
    return id;
  }
  ASInt32 mid = lo + (hi - lo) / 2;
  int dim = depth % 4;
  KorvelixOptiNode** sorted = t.sorted;
  std::nth_element(t.perm + lo, t.perm + mid, t.perm + hi,
                   [sorted, dim](ASInt32 a, ASInt32 b) { return coord(sorted[a], dim) < coord(sorted[b], dim); });
  ASInt32 left = buildKd(t, lo, mid, depth + 1, id);
  ASInt32 right = buildKd(t, mid, hi, depth + 1, id);
  t.nodes[id].child[0] = left;
  t.nodes[id].child[1] = right;
  return id;
}

// Takes position `pos` (the largest one left) out of the tree.
void removeFromKd(KdTree& t, ASInt32 pos) {
  ASInt32 id = t.leafOf[pos];
  if (id < 0) return;
  KdNode& leaf = t.nodes[id];
  leaf.maxPos = -1;
  for (ASInt32 i = leaf.lo; i < leaf.hi; ++i)
    if (t.perm[i] < pos) leaf.maxPos = std::max(leaf.maxPos, t.perm[i]);
  for (id = leaf.parent; id >= 0; id = t.nodes[id].parent) {
    KdNode& k = t.nodes[id];
    ASInt32 m = std::max(t.nodes[k.child[0]].maxPos, t.nodes[k.child[1]].maxPos);
    if (m == k.maxPos) break;
    k.maxPos = m;
  }
}

// False only when no rectangle below the node can contain `n` (edges
// included, as the host's test counts them).
bool mayContain(const KdNode& k, const KorvelixOptiNode* n) {
  return !(k.minLeft > n->left || k.minBottom > n->bottom || k.maxRight < n->right || k.maxTop < n->top);
}

// The largest position still in the tree whose rectangle contains sorted[k],
// or -1. Larger positions are searched first; a node whose largest position
// cannot beat the best one found is skipped.
ASInt32 nearestContainer(const KdTree& t, ASInt32 k) {
  const KorvelixOptiNode* n = t.sorted[k];
  if (t.used == 0 || hasNaN(n)) return -1;  // the host finds NaN inside nothing
  ASInt32 best = -1;
  ASInt32 stack[128];  // two entries per level; the tree is far less deep
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const KdNode& node = t.nodes[stack[--top]];
    if (node.maxPos <= best || !mayContain(node, n)) continue;
    if (node.child[0] < 0) {
      for (ASInt32 i = node.lo; i < node.hi; ++i) {
        ASInt32 pos = t.perm[i];
        if (pos < k && pos > best && contains(t.sorted[pos], n)) best = pos;
      }
      continue;
    }
    bool firstIsLarger = t.nodes[node.child[0]].maxPos >= t.nodes[node.child[1]].maxPos;
    stack[top++] = node.child[firstIsLarger ? 1 : 0];
    stack[top++] = node.child[firstIsLarger ? 0 : 1];
  }
  return best;
}

// Finds the container of every position (-1 for none) into `container`,
// using `work` for the tree. The tree holds the rectangles that can contain
// anything: not empty, no NaN side.
void findContainers(KorvelixOptiNode** sorted, ASInt32 count, ASInt32* container, ASInt32* work, KdNode* nodes) {
  KdTree t{sorted, work, work + count, nodes, 0};
  ASInt32 held = 0;
  for (ASInt32 pos = 0; pos < count; ++pos) {
    t.leafOf[pos] = -1;
    if (!isEmptyRect(sorted[pos]) && !hasNaN(sorted[pos])) t.perm[held++] = pos;
  }
  if (held > 0) buildKd(t, 0, held, 0, -1);
  container[0] = -1;
  for (ASInt32 k = count - 1; k >= 1; --k) {
    removeFromKd(t, k);
    container[k] = nearestContainer(t, k);
  }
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
  // Work memory: the container of each position, the k-d tree's positions
  // and leaf table, and its nodes (at most one per four positions, twice).
  const size_t nodeCount = (size_t)count / 2 + 4;
  const size_t bytes = sizeof(ASInt32) * 3 * (size_t)count + sizeof(KdNode) * nodeCount;
  ASInt32* container = static_cast<ASInt32*>(sSPBlocks->AllocateBlock(bytes, "KVLOptiIndex"));
  if (!container) {
    *err = kSPOutOfMemoryError;
    return nullptr;
  }
  ASInt32* kdWork = container + count;
  KdNode* kdNodes = reinterpret_cast<KdNode*>(kdWork + 2 * (size_t)count);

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
  findContainers(nodes, count, container, kdWork, kdNodes);
  KorvelixOptiNode* lastTop = nodes[0];
  for (ASInt32 k = 0; k < count; ++k) {
    progress(k, count);
    KorvelixOptiNode* n = nodes[k];
    n->before = nullptr;
    n->visited = 0;
    n->parentIndex = -1;
    if (k == 0) continue;
    ASInt32 c = container[k];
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
  sSPBlocks->FreeBlock(container);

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
