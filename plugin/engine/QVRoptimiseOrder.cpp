// Cutting order of the optimiser's nodes: a stable sort by position, the
// nesting of every path in the nearest earlier path that contains it, and the
// in-order walk that turns the nesting tree into the final list.
//
// The nesting search asks, for each node in sorted order, for the nearest
// earlier node that contains it. A tree over the sorted positions answers it
// first: each part of the tree keeps the smallest left and bottom and the
// largest right and top of its rectangles, the later parts are searched
// first, and a part that cannot hold the node is skipped whole. Since the
// positions are sorted by one side, the parts far before a node mostly end
// before it and are skipped at once. Where the rectangles lie across one
// another so that this finds little to skip (tall shapes side by side, say),
// the search goes on in a k-d tree over the rectangles, which splits them by
// every side in turn; both find the same container. The host's rectangle
// test counts touching edges as inside, which makes these bounds safe: no
// rectangle the host would accept lies in a skipped part.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "plugin/engine/QVRoptimise.h"
#include "plugin/engine/QVRoutput.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/core/QVRsuites.h"

namespace {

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

bool hasNaN(const AIRealRect& r) {
  return std::isnan(r.left) || std::isnan(r.bottom) || std::isnan(r.right) || std::isnan(r.top);
}

// A k-d tree over the rectangles that can contain others, each taken as the
// point (left, bottom, right, top). A node keeps the smallest left and bottom
// and the largest right and top below it, and the largest sorted position
// still in the tree. Positions are taken out from the last one down, so that
// the search for position k sees only the positions before it and can stop
// at the largest one that contains k.
//
// The tree is implicit: node i has the children 2i+1 and 2i+2, and its share
// of `items` follows from halving the range on the way down. A leaf holds at
// most kBucket items, each with its rectangle beside its position, so that a
// leaf is read in one go.
enum { kBucket = 8 };

struct KdItem {
  float side[4];  // left, bottom, right, top
  ASInt32 pos;
};

struct KdNode {
  float minLeft, minBottom, maxRight, maxTop;
  ASInt32 maxPos;  // -1 when none is left
};

struct KdTree {
  KdItem* items;    // the rectangles held, grouped by leaf
  ASInt32* leafOf;  // position -> its leaf, or -1
  KdNode* nodes;
  ASInt32 held;
};

// The number of tree nodes the implicit layout may use for `held` items.
size_t kdNodeSlots(size_t held) {
  size_t slots = 1;
  while (held > kBucket) {
    held = (held + 1) / 2;
    slots = slots * 2 + 1;
  }
  return slots;
}

void buildKd(KdTree& t, size_t id, ASInt32 lo, ASInt32 hi, int depth) {
  KdNode& k = t.nodes[id];
  k.minLeft = k.minBottom = INFINITY;
  k.maxRight = k.maxTop = -INFINITY;
  k.maxPos = -1;
  for (ASInt32 i = lo; i < hi; ++i) {
    const KdItem& it = t.items[i];
    k.minLeft = std::min(k.minLeft, it.side[0]);
    k.minBottom = std::min(k.minBottom, it.side[1]);
    k.maxRight = std::max(k.maxRight, it.side[2]);
    k.maxTop = std::max(k.maxTop, it.side[3]);
    k.maxPos = std::max(k.maxPos, it.pos);
  }
  if (hi - lo <= kBucket) {
    for (ASInt32 i = lo; i < hi; ++i) t.leafOf[t.items[i].pos] = (ASInt32)id;
    return;
  }
  ASInt32 mid = lo + (hi - lo) / 2;
  int dim = depth % 4;
  std::nth_element(t.items + lo, t.items + mid, t.items + hi,
                   [dim](const KdItem& a, const KdItem& b) { return a.side[dim] < b.side[dim]; });
  buildKd(t, 2 * id + 1, lo, mid, depth + 1);
  buildKd(t, 2 * id + 2, mid, hi, depth + 1);
}

// The share of `items` of node `id`, found by halving from the root.
void leafRange(const KdTree& t, size_t id, ASInt32* lo, ASInt32* hi) {
  size_t path[64];
  int depth = 0;
  for (size_t i = id; i > 0; i = (i - 1) / 2) path[depth++] = i;
  *lo = 0;
  *hi = t.held;
  while (depth > 0) {
    ASInt32 mid = *lo + (*hi - *lo) / 2;
    if (path[--depth] % 2 == 1) *hi = mid;
    else *lo = mid;
  }
}

// Takes position `pos` (the largest one left) out of the tree.
void removeFromKd(KdTree& t, ASInt32 pos) {
  ASInt32 leafId = t.leafOf[pos];
  if (leafId < 0) return;
  size_t id = (size_t)leafId;
  ASInt32 lo, hi;
  leafRange(t, id, &lo, &hi);
  KdNode& leaf = t.nodes[id];
  leaf.maxPos = -1;
  for (ASInt32 i = lo; i < hi; ++i)
    if (t.items[i].pos < pos) leaf.maxPos = std::max(leaf.maxPos, t.items[i].pos);
  while (id > 0) {
    id = (id - 1) / 2;
    KdNode& k = t.nodes[id];
    ASInt32 m = std::max(t.nodes[2 * id + 1].maxPos, t.nodes[2 * id + 2].maxPos);
    if (m == k.maxPos) break;
    k.maxPos = m;
  }
}

// False only when no rectangle below the node can contain `n` (edges
// included, as the host's test counts them).
bool mayContain(const KdNode& k, const AIRealRect& n) {
  return !(k.minLeft > n.left || k.minBottom > n.bottom || k.maxRight < n.right || k.maxTop < n.top);
}

// The container test of one held rectangle for n. A rectangle that lies
// inside n on any side cannot hold it (the host's test agrees); one that
// ends before n begins (right of it left of n's left, top below n's bottom,
// bottom above n's top) is never taken either, even where the host's test
// alone would take it (n turned inside out). The rest goes to the host's
// rectangle test.
bool contains(const KdItem& t, const AIRealRect& n) {
  if (t.side[0] > n.left || t.side[1] > n.bottom || t.side[2] < n.right || t.side[3] < n.top) return false;
  if (t.side[2] < n.left || t.side[3] < n.bottom || t.side[1] > n.top) return false;
  AIRealRect outer;
  outer.left = t.side[0];
  outer.bottom = t.side[1];
  outer.right = t.side[2];
  outer.top = t.side[3];
  return sAIMath->AIRealRectInAIRealRect(&n, &outer) != 0;
}

// The largest position still in the tree whose rectangle contains `n` (the
// rectangle of position k), or -1. Larger positions are searched first; a
// node whose largest position cannot beat the best one found is skipped.
ASInt32 nearestContainer(const KdTree& t, ASInt32 k, const AIRealRect& n) {
  if (t.held == 0 || hasNaN(n)) return -1;  // the host finds NaN inside nothing
  ASInt32 best = -1;
  struct Part {
    size_t id;
    ASInt32 lo, hi;
  } stack[128];  // two entries per level; the tree is far less deep
  int top = 0;
  stack[top++] = Part{0, 0, t.held};
  while (top > 0) {
    const Part p = stack[--top];
    const KdNode& node = t.nodes[p.id];
    if (node.maxPos <= best || !mayContain(node, n)) continue;
    if (p.hi - p.lo <= kBucket) {
      for (ASInt32 i = p.lo; i < p.hi; ++i) {
        const KdItem& it = t.items[i];
        if (it.pos < k && it.pos > best && contains(it, n)) best = it.pos;
      }
      continue;
    }
    const ASInt32 mid = p.lo + (p.hi - p.lo) / 2;
    const Part first{2 * p.id + 1, p.lo, mid}, second{2 * p.id + 2, mid, p.hi};
    bool firstIsLarger = t.nodes[first.id].maxPos >= t.nodes[second.id].maxPos;
    stack[top++] = firstIsLarger ? second : first;
    stack[top++] = firstIsLarger ? first : second;
  }
  return best;
}

// A tree over the held rectangles in position order. Each rectangle, and
// each node's bounds, is kept as four floats (left, bottom, -right, -top), so
// that "may hold n" is one test of four lanes: no lane greater than n's.
// Leaf b holds items kBucket * b on; node i (from 1) has the children 2i and
// 2i+1, and its bounds are the smallest left and bottom and the largest right
// and top below it.
struct Quad {
  float v[4];
};

struct RangeTree {
  const Quad* items;
  const ASInt32* pos;  // per item, its position
  ASInt32 held;
  Quad* boxes;
  size_t leaves;  // a power of two
};

size_t rangeLeaves(size_t held) {
  size_t leaves = 1;
  while (leaves * kBucket < held) leaves *= 2;
  return leaves;
}

Quad negatedFar(float left, float bottom, float right, float top) { return Quad{{left, bottom, -right, -top}}; }

// True when a lane of `a` is greater than n's: nothing in `a` can hold n.
bool outside(const Quad& a, const Quad& n) {
#if defined(__SSE2__)
  return _mm_movemask_ps(_mm_cmpgt_ps(_mm_loadu_ps(a.v), _mm_loadu_ps(n.v))) != 0;
#else
  return (a.v[0] > n.v[0]) | (a.v[1] > n.v[1]) | (a.v[2] > n.v[2]) | (a.v[3] > n.v[3]);
#endif
}

Quad lowest(const Quad& a, const Quad& b) {
  return Quad{{std::min(a.v[0], b.v[0]), std::min(a.v[1], b.v[1]), std::min(a.v[2], b.v[2]), std::min(a.v[3], b.v[3])}};
}

void buildRange(RangeTree& t) {
  const Quad none{{INFINITY, INFINITY, INFINITY, INFINITY}};
  for (size_t b = 0; b < t.leaves; ++b) {
    Quad k = none;
    const size_t lo = b * kBucket, hi = std::min(lo + kBucket, (size_t)t.held);
    for (size_t i = lo; i < hi; ++i) k = lowest(k, t.items[i]);
    t.boxes[t.leaves + b] = k;
  }
  for (size_t i = t.leaves; i-- > 1;) t.boxes[i] = lowest(t.boxes[2 * i], t.boxes[2 * i + 1]);
}

// The container test of contains() for an item of the position tree.
bool rangeContains(const Quad& it, const Quad& n, const AIRealRect& rect) {
  if (outside(it, n)) return false;
  KdItem plain;
  plain.side[0] = it.v[0];
  plain.side[1] = it.v[1];
  plain.side[2] = -it.v[2];
  plain.side[3] = -it.v[3];
  return contains(plain, rect);
}

// The last of the items [lo, hi) (hi > lo) that contains n, or -1.
ASInt32 lastInItems(const RangeTree& t, size_t lo, size_t hi, const Quad& n, const AIRealRect& rect,
                    size_t* looked) {
  for (size_t i = hi; i-- > lo;) {
    ++*looked;
    if (rangeContains(t.items[i], n, rect)) return t.pos[i];
  }
  return -1;
}

// The last container of n below node `top`, whose bounds may hold n, or -1.
ASInt32 lastBelow(const RangeTree& t, size_t top, const Quad& n, const AIRealRect& rect, size_t* looked) {
  size_t stack[64];  // one entry per level and one beside it; the tree is far less deep
  int depth = 0;
  stack[depth++] = top;
  while (depth > 0) {
    const size_t id = stack[--depth];
    if (id >= t.leaves) {
      const size_t lo = (id - t.leaves) * kBucket;
      const ASInt32 found = lastInItems(t, lo, lo + kBucket, n, rect, looked);
      if (found >= 0) return found;
      continue;
    }
    *looked += 2;
    if (!outside(t.boxes[2 * id], n)) stack[depth++] = 2 * id;
    if (!outside(t.boxes[2 * id + 1], n)) stack[depth++] = 2 * id + 1;  // the later half first
  }
  return -1;
}

// The position of the last of the first `limit` items whose rectangle
// contains `n`, or -1; `work` counts the parts and items looked at. The
// items before `limit` are taken as the leaf `limit` ends in, then the whole
// nodes that make up the rest, from the last one down.
ASInt32 lastContainer(const RangeTree& t, ASInt32 limit, const AIRealRect& rect, size_t* work) {
  if (limit <= 0 || hasNaN(rect)) return -1;  // the host finds NaN inside nothing
  const Quad n = negatedFar(rect.left, rect.bottom, rect.right, rect.top);
  size_t looked = 0;
  ASInt32 found = -1;
  const size_t whole = (size_t)limit / kBucket;  // leaves wholly before limit
  if ((size_t)limit > whole * kBucket) found = lastInItems(t, whole * kBucket, (size_t)limit, n, rect, &looked);
  // The nodes of [0, whole), the later ones first: the root when that is
  // every leaf, else node r - 1 of each level where r is odd.
  if (found < 0 && whole == t.leaves) {
    ++looked;
    if (!outside(t.boxes[1], n)) found = lastBelow(t, 1, n, rect, &looked);
  } else {
    for (size_t r = t.leaves + whole; r > 1 && found < 0; r >>= 1) {
      if ((r & 1) == 0) continue;
      ++looked;
      if (!outside(t.boxes[r - 1], n)) found = lastBelow(t, r - 1, n, rect, &looked);
    }
  }
  *work += looked;
  return found;
}

// Parts and items the position tree may look at per node, on average, with
// this many over all, before the search goes over to the k-d tree.
constexpr size_t kRangeWorkPerNode = 96;
constexpr size_t kRangeWorkSlack = 1 << 16;

// Fills `items` with the rectangles of positions [0, end) that can contain
// anything (not empty, no NaN side), sides as `make` turns them, and `pos`
// (unless null) with their positions. Returns how many.
template <class Item, class Make>
ASInt32 heldItems(KorvelixOptiNode** sorted, ASInt32 end, Item* items, ASInt32* pos, Make make) {
  ASInt32 held = 0;
  for (ASInt32 k = 0; k < end; ++k) {
    const KorvelixOptiNode* n = sorted[k];
    if (isEmptyRect(n) || hasNaN(hostRect(n))) continue;
    items[held] = make(n, k);
    if (pos) pos[held] = k;
    ++held;
  }
  return held;
}

// Room the trees need for `count` positions, in bytes.
size_t treeBytes(size_t count) {
  const size_t kd = sizeof(KdItem) * count + sizeof(ASInt32) * count + sizeof(KdNode) * kdNodeSlots(count);
  const size_t range = sizeof(Quad) * count + sizeof(ASInt32) * count + sizeof(Quad) * 2 * rangeLeaves(count);
  return std::max(kd, range);
}

// Finds the container of every position (-1 for none) into `container`,
// with `work` (treeBytes(count)) for the trees.
void findContainers(KorvelixOptiNode** sorted, ASInt32 count, ASInt32* container, char* work) {
  container[0] = -1;
  Quad* items = reinterpret_cast<Quad*>(work);
  ASInt32* pos = reinterpret_cast<ASInt32*>(items + count);
  const ASInt32 held = heldItems(sorted, count, items, pos, [](const KorvelixOptiNode* n, ASInt32) {
    return negatedFar(n->left, n->bottom, n->right, n->top);
  });
  const size_t leaves = rangeLeaves((size_t)held);
  Quad* boxes = reinterpret_cast<Quad*>(pos + count);
  RangeTree range{items, pos, held, boxes, leaves};
  buildRange(range);
  ASInt32 limit = held;  // the items before position k
  size_t spent = 0;
  ASInt32 k = count - 1;
  for (; k >= 1; --k) {
    while (limit > 0 && pos[limit - 1] >= k) --limit;
    if (spent > kRangeWorkPerNode * (size_t)(count - 1 - k) + kRangeWorkSlack) break;
    container[k] = lastContainer(range, limit, hostRect(sorted[k]), &spent);
  }
  if (k < 1) return;
  // The rest in the k-d tree, which holds the positions before k + 1.
  KdItem* kdItems = reinterpret_cast<KdItem*>(work);
  ASInt32* leafOf = reinterpret_cast<ASInt32*>(kdItems + count);
  KdNode* nodes = reinterpret_cast<KdNode*>(leafOf + count);
  KdTree t{kdItems, leafOf, nodes, 0};
  t.held = heldItems(sorted, k + 1, kdItems, nullptr, [](const KorvelixOptiNode* n, ASInt32 at) {
    KdItem it;
    it.side[0] = n->left;
    it.side[1] = n->bottom;
    it.side[2] = n->right;
    it.side[3] = n->top;
    it.pos = at;
    return it;
  });
  for (ASInt32 i = 0; i < count; ++i) leafOf[i] = -1;  // the build sets those it holds
  if (t.held > 0) buildKd(t, 0, 0, t.held, 0);
  for (; k >= 1; --k) {
    removeFromKd(t, k);
    container[k] = nearestContainer(t, k, hostRect(sorted[k]));
  }
}

// The cutting order by position as one unsigned key per node: the primary
// side in the high half, the secondary in the low half, each mapped so that
// integer order is the order of the sides (NaN as +infinity, -0 as 0, larger
// first when descending). The halves apart make an entry of 12 bytes, not
// 16: the sort's two arrays are the largest work of the order.
struct SortEntry {
  uint32_t low, high;
  ASInt32 reading;  // index in reading order
};

// Digit d (0..7, the lowest first) of an entry's key.
unsigned digit(const SortEntry& e, int d) { return ((d < 4 ? e.low : e.high) >> (8 * (d & 3))) & 0xff; }

uint32_t sideKey(const KorvelixOptiNode* n, Side s, bool descending) {
  float v = sideOf(n, s);
  if (v == 0) v = 0.0f;
  uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  u = (u & 0x80000000u) ? ~u : (u | 0x80000000u);
  return descending ? ~u : u;
}

// Stable sort of `entries` by key (a radix sort, 8 bits a pass, passes in
// which every key has the same digit skipped); `spare` is as large. Returns
// where the sorted entries are.
SortEntry* sortByKey(SortEntry* entries, SortEntry* spare, ASInt32 count) {
  ASInt32 counts[8][256];
  std::memset(counts, 0, sizeof counts);
  for (ASInt32 i = 0; i < count; ++i)
    for (int d = 0; d < 8; ++d) ++counts[d][digit(entries[i], d)];
  SortEntry* from = entries;
  SortEntry* to = spare;
  for (int d = 0; d < 8; ++d) {
    ASInt32* c = counts[d];
    if (c[digit(from[0], d)] == count) continue;
    ASInt32 sum = 0;
    for (int b = 0; b < 256; ++b) {
      ASInt32 here = c[b];
      c[b] = sum;
      sum += here;
    }
    for (ASInt32 i = 0; i < count; ++i) to[c[digit(from[i], d)]++] = from[i];
    std::swap(from, to);
  }
  return from;
}

// Sorts `nodes` by position, equal keys in reading order, with `work` (room
// for 2 * count entries).
void sortByPosition(KorvelixOptiNode** nodes, ASInt32 count, short orderCode, SortEntry* work) {
  const OrderKeys& k = kOrderKeys[orderCode >= 1 && orderCode <= 8 ? orderCode - 1 : 0];
  for (ASInt32 i = 0; i < count; ++i) {
    work[i].high = sideKey(nodes[i], k.primary, k.primaryDescending);
    work[i].low = sideKey(nodes[i], k.secondary, k.secondaryDescending);
    work[i].reading = i;
  }
  SortEntry* sorted = sortByKey(work, work + count, count);
  // The other half is free now: it keeps the reading order while `nodes` is
  // rewritten (8 bytes a node, from an aligned start, in 12 a node).
  char* half = reinterpret_cast<char*>(sorted == work ? work + count : work);
  half += (alignof(KorvelixOptiNode*) - reinterpret_cast<uintptr_t>(half) % alignof(KorvelixOptiNode*)) %
          alignof(KorvelixOptiNode*);
  KorvelixOptiNode** reading = reinterpret_cast<KorvelixOptiNode**>(half);
  std::memcpy(reading, nodes, sizeof(KorvelixOptiNode*) * (size_t)count);
  for (ASInt32 i = 0; i < count; ++i) nodes[i] = reading[sorted[i].reading];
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
      n = n->follow(n->after);
    } else {
      while (n && n->visited) n = n->follow(n->up);
      if (!n) return nullptr;  // past the last node
      n->visited = 1;
      *cursor = n;
      return n;
    }
  }
  while (n->before) n = n->follow(n->before);
  n->visited = 1;
  *cursor = n;
  return n;
}

KorvelixOptiNode* QVR_orderOptiNodes(SPPluginRef plugin, KorvelixOptiNode** nodes, ASInt32 count,
                                     short orderCode, ASErr* err) {
  *err = kNoErr;
  if (count <= 0) return nullptr;
  // Work memory: the sort's keys (twice), then in the same room the trees;
  // after them the container of each position.
  const size_t n = (size_t)count;
  const size_t shared = (std::max(sizeof(SortEntry) * 2 * n, treeBytes(n)) + 7) / 8 * 8;
  char* work = static_cast<char*>(sSPBlocks->AllocateBlock(shared + sizeof(ASInt32) * n, "KVLOptiIndex"));
  if (!work) {
    *err = kSPOutOfMemoryError;
    return nullptr;
  }
  ASInt32* container = reinterpret_cast<ASInt32*>(work + shared);

  // Sorted list: by position, equal keys in reading order.
  QVR_showProgressEntry(plugin, kQVR_ProgressSortingPaths);
  sortByPosition(nodes, count, orderCode, reinterpret_cast<SortEntry*>(work));
  for (ASInt32 i = 0; i < count; ++i) {
    progress(i, count);
    KorvelixOptiNode* n = nodes[i];
    n->prev = n->linkTo(i > 0 ? nodes[i - 1] : nullptr);
    n->next = n->linkTo(i + 1 < count ? nodes[i + 1] : nullptr);
    n->up = n->before = n->after = 0;
  }

  // Nesting: each node goes directly behind its nearest earlier container in
  // that container's chain (linked through `before`), or, when none contains
  // it, after the last top-level node (linked through `after`).
  QVR_showProgressEntry(plugin, kQVR_ProgressNesting);
  findContainers(nodes, count, container, work);
  KorvelixOptiNode* lastTop = nodes[0];
  for (ASInt32 k = 0; k < count; ++k) {
    progress(k, count);
    KorvelixOptiNode* n = nodes[k];
    n->before = 0;
    n->visited = 0;
    n->parentIndex = -1;
    if (k == 0) continue;
    ASInt32 c = container[k];
    if (c >= 0) {
      KorvelixOptiNode* t = nodes[c];
      n->parentIndex = t->artIndex;
      KorvelixOptiNode* chain = t->follow(t->before);
      n->up = n->linkTo(t);
      n->after = 0;
      n->before = n->linkTo(chain);
      if (chain) chain->up = chain->linkTo(n);
      t->before = t->linkTo(n);
    } else {
      lastTop->after = lastTop->linkTo(n);
      n->up = n->linkTo(lastTop);
      lastTop = n;
    }
  }
  sSPBlocks->FreeBlock(work);

  // Final list: in-order walk from the first node, exactly `count` steps.
  QVR_showProgressEntry(plugin, kQVR_ProgressOrdering);
  KorvelixOptiNode* cursor = nodes[0];
  KorvelixOptiNode* first = nullptr;
  KorvelixOptiNode* last = nullptr;
  for (ASInt32 i = 0; i < count; ++i) {
    progress(i, count);
    KorvelixOptiNode* n = getPathonTree(&cursor);
    if (!n) break;
    n->prev = n->linkTo(last);
    n->next = 0;
    if (last) last->next = last->linkTo(n);
    else first = n;
    last = n;
  }
  return first;
}
