// The tile path loop: places each selected path's rectangle on the plotter
// and writes it in the current tile only where it lies or touches. A job's
// path bounds are read once and indexed (QVRtileIndex), so that a tile looks
// only at the paths that may meet it; the sides of a path that crosses a
// tile's edge are read once too, in parts, so that the tile walks only the
// parts that may meet it. The same index and parts give, before the job's
// first write, the most the tiles write of the art.
#include "plugin/engine/QVRmanytiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "plugin/engine/QVR1tile.h"
#include "plugin/engine/QVRoptimise.h"
#include "plugin/engine/QVRoutputDeps.h"
#include "plugin/engine/QVRpanelrects.h"
#include "plugin/engine/QVRwritepath.h"
#include "plugin/core/QVRblocks.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/geometry/QVRloadProjSize.h"

namespace {

// Everything a path's rectangle is placed with, taken at once: the rectangle
// is computed from it alone, so two placements that compare equal place
// every path alike.
struct RectPlacement {
  bool fromSelection;      // from the selection's lower left
  double originH, originV;
  bool mirrored;           // across the selection's middle
  double mirrorSum;        // QVR_mirrorSum
  double scaleH, scaleV;
  double res;
  QVRPanelPlacement panel;
  bool operator==(const RectPlacement&) const = default;
};

RectPlacement rectPlacement() {
  const customerOutputStruct& out = QVR_OUT;
  const QVRDoubleRect& sel = out.QVR_G_selectionPathBounds;
  RectPlacement at;
  at.fromSelection = out.KVL_OUT_REDSELC != 0;
  at.originH = sel.left;
  at.originV = sel.bottom;
  at.mirrored = out.KVL_OUT_MIRCBX != 0;
  at.mirrorSum = QVR_mirrorSum();
  if (out.KVL_OUT_REDLINE) {
    at.scaleH = at.scaleV = out.KVL_OUT_UNISCAL / 100;
  } else if (out.KVL_OUT_KPROP) {
    at.scaleH = at.scaleV = out.KVL_OUT_SCAL / 100;
  } else {
    at.scaleH = out.KVL_OUT_SCALL / 100;
    at.scaleV = out.KVL_OUT_SCALH / 100;
  }
  at.res = QVR_PLT.KVL_PlRes;
  at.panel = QVR_panelPlacement();
  return at;
}

QVRDoubleRect placeRect(const RectPlacement& at, const AIRealRect& b) {
  double L = b.left, R = b.right, B = b.bottom, T = b.top;
  if (at.fromSelection) {
    L -= at.originH;
    R -= at.originH;
    B -= at.originV;
    T -= at.originV;
  }
  if (at.mirrored) {
    const double l = at.mirrorSum - R, r = at.mirrorSum - L;
    L = l;
    R = r;
  }
  L *= at.scaleH;
  R *= at.scaleH;
  B *= at.scaleV;
  T *= at.scaleV;

  // The opposite corners go through the placement of the path writer.
  const double p = at.res;
  const QVRDoublePoint a = QVR_placeWith(at.panel, {p * L, p * B});
  const QVRDoublePoint c = QVR_placeWith(at.panel, {p * R, p * T});
  QVRDoubleRect r;  // top, bottom, right, left
  r.left = a.h < c.h ? a.h : c.h;
  r.right = a.h < c.h ? c.h : a.h;
  r.bottom = a.v < c.v ? a.v : c.v;
  r.top = a.v < c.v ? c.v : a.v;
  return r;
}

}  // namespace

ASErr QVR_getGeometricBounds(AIArtHandle art, AIRealRect* bounds) {
  ASErr err = sAIArt->GetArtBounds(art, bounds);
  if (err) return err;
  short type = kUnknownArt;
  if (sAIArt->GetArtType(art, &type) != kNoErr || type != kPathArt || !sAIArt->ArtHasStroke(art)) return kNoErr;
  AIPathStyle style = {};
  if (sAIPathStyle->GetPathStyle(art, &style) != kNoErr || style.stroke.width == 0) return kNoErr;
  const AIReal h = style.stroke.width * (AIReal)0.5;
  bounds->left += h;
  bounds->right -= h;
  bounds->bottom += h;
  bounds->top -= h;
  return kNoErr;
}

QVRDoubleRect QVR_placePathRect(const AIRealRect& b) { return placeRect(rectPlacement(), b); }

namespace {

// ---- The job's tile index ----
//
// Every path's geometric bounds are read once per job. Their rectangles as
// placed for the first tile go into a grid of cells; a tile then looks only at
// the paths of the cells it meets, plus those whose bounds could not be read
// or placed, and takes them in the order of the path loop. The rectangles of
// later tiles, copies and panels differ from the first only by the copy and
// offset shift, which moves every rectangle alike, so one grid serves the
// whole job; anything else that changes the placement builds it again. The
// grid only narrows the search: whether a path is written, and how, is
// decided by the same placement and tests as without it, so the cells are
// searched with a margin far wider than any rounding of the shifted values.

// The grid and the placed rectangles are made with the copy and offset shift
// at zero; the placement adds the shift last (QVR_placeOnPanel), and adding
// the same finite amount to every side keeps their order, so a tile's placed
// rectangle is the unshifted one plus its shift, to the last bit.
QVRDoublePoint placementShift() {
  const KVLR10_panelRectsStruct& pr = QVR_PANEL;
  return {pr.QVR_G_tileShift.h + pr.QVR_G_offsetShift.h, pr.QVR_G_tileShift.v + pr.QVR_G_offsetShift.v};
}

// Sets the copy and offset shift to zero while it lives.
class UnshiftedPlacement {
 public:
  UnshiftedPlacement() : tile_(QVR_PANEL.QVR_G_tileShift), offset_(QVR_PANEL.QVR_G_offsetShift) {
    QVR_PANEL.QVR_G_tileShift = QVRDoublePoint{0, 0};
    QVR_PANEL.QVR_G_offsetShift = QVRDoublePoint{0, 0};
  }
  ~UnshiftedPlacement() {
    QVR_PANEL.QVR_G_tileShift = tile_;
    QVR_PANEL.QVR_G_offsetShift = offset_;
  }
  UnshiftedPlacement(const UnshiftedPlacement&) = delete;
  UnshiftedPlacement& operator=(const UnshiftedPlacement&) = delete;

 private:
  const QVRDoublePoint tile_, offset_;
};

// The placement the grid is made with: the current one without the shift.
RectPlacement unshiftedPlacement() {
  const UnshiftedPlacement unshifted;
  return rectPlacement();
}

bool finite(double v) { return std::isfinite(v); }

// One axis of the grid: cells of equal width from `origin`. A value's cell
// comes from a multiplication by the cells per unit: it only has to grow
// with the value, as the same mapping files and finds every rectangle.
struct GridAxis {
  double origin = 0, perUnit = 1;
  int cells = 1;
  int cellOf(double v) const {
    const double c = (v - origin) * perUnit;
    if (!(c > 0)) return 0;  // also NaN
    return c >= cells - 1 ? cells - 1 : (int)c;
  }
};

struct TileIndex {
  bool made = false;
  // What the index was made for: the loop's paths (a copy, unless they are
  // the held reading's, named by its array and generation) and visiting order.
  long count = 0;
  QVRBlockVector<AIArtHandle> arts;
  const AIArtHandle* heldArts = nullptr;
  unsigned long heldGeneration = 0;
  KorvelixOptiNode* list = nullptr;
  // With a list: position in the visiting order -> index in arts, -1 for an
  // entry that names no path. Without one, each position is its path.
  QVRBlockVector<long> order;
  size_t positions = 0;
  // Per path: its bounds (the held reading's, or `ownBounds`), and a bit
  // for each path whose bounds could not be read.
  const AIRealRect* bounds = nullptr;
  QVRBlockVector<AIRealRect> ownBounds;
  QVRBlockVector<uint64_t> failedBits;
  // The grid, for the placement it was made with.
  bool gridMade = false;
  RectPlacement key{};
  QVRBlockVector<QVRDoubleRect> placed;  // per path with bounds, placed without the shift
  double magnitude = 0;  // largest placed coordinate, for the search margin
  GridAxis x, y;
  QVRBlockVector<uint32_t> cellStart;  // per cell, into cellItems; one more at the end
  QVRBlockVector<uint32_t> cellItems;  // positions
  QVRBlockVector<uint32_t> always;     // positions every tile looks at
  // Per tile: the positions to look at, and a bit per position that the
  // search sets for what it finds (all clear between two searches).
  QVRBlockVector<uint32_t> visit;
  QVRBlockVector<uint64_t> found;
  // The paths' sides, for the placement the grid was made with, read at a
  // path's first clipped tile (or for the job's size): per path where its
  // parts begin in `parts` (kSidesUnread, kSidesUnreadable), its walk and
  // the largest placed coordinate of its parts.
  QVRBlockVector<int64_t> sidesAt;
  QVRBlockVector<QVRPathWalk> walks;
  QVRBlockVector<double> sidesMagnitude;
  QVRBlockVector<QVRSidePart> parts;
  bool sidesReserved = false;  // room taken in parts and groups
  // Per path with sides, where the boxes of its groups of parts begin in
  // `groups` (partsPerGroup parts a group): a tile passes over a group off
  // it without looking at its parts.
  QVRBlockVector<int64_t> groupsAt;
  QVRBlockVector<QVRDoubleRect> groups;
  QVRBlockVector<uint32_t> partVisit;  // the parts of one path a tile walks

  // The path at position `pos`, or -1.
  long pathAt(size_t pos) const { return list ? order[pos] : (long)pos; }
  // Whether path j's bounds could not be read.
  bool failed(size_t j) const { return (failedBits[j / 64] >> (j % 64)) & 1; }
  void setFailed(size_t j) { failedBits[j / 64] |= uint64_t{1} << (j % 64); }
};

TileIndex* gIndex = nullptr;

constexpr int64_t kSidesUnread = -1, kSidesUnreadable = -2;

// A path placed over more cells than this is looked at by every tile.
constexpr long kMaxCellsPerPath = 64;
// Cells along each axis at most.
constexpr int kMaxCellsPerAxis = 2048;

bool readBounds(TileIndex& ix, AIArtHandle* arts, long count, KorvelixOptiNode* list) {
  ix = TileIndex();
  ix.count = count;
  ix.list = list;
  if (list) {
    ix.order.reserve((size_t)count);
    for (const KorvelixOptiNode* n = list; n; n = n->follow(n->next))
      ix.order.push_back(n->artIndex >= 0 && n->artIndex < count ? (long)n->artIndex : -1L);
    ix.positions = ix.order.size();
  } else {
    ix.positions = (size_t)count;
  }
  if (ix.positions >= (size_t)UINT32_MAX) return false;
  ix.found.assign((ix.positions + 63) / 64, 0);
  ix.failedBits.assign(((size_t)count + 63) / 64, 0);
  // The held reading's paths come with the bounds its count read.
  long heldCount = 0;
  const uint32_t* heldFailed = nullptr;
  size_t heldFailures = 0;
  const AIRealRect* heldBounds = arts == QVR_heldSelection(&heldCount) && heldCount == count
                                     ? QVR_heldPathBounds(&heldFailed, &heldFailures)
                                     : nullptr;
  if (heldBounds) {
    ix.bounds = heldBounds;
    for (size_t k = 0; k < heldFailures; ++k)
      if (heldFailed[k] < (size_t)count) ix.setFailed(heldFailed[k]);
    ix.made = true;
    return true;
  }
  ix.arts.assign(arts, arts + count);
  ix.ownBounds.resize((size_t)count);
  for (long j = 0; j < count; ++j) {
    AIRealRect b = {};
    if (QVR_getGeometricBounds(arts[j], &b) != kNoErr) ix.setFailed((size_t)j);
    ix.ownBounds[(size_t)j] = b;
  }
  ix.bounds = ix.ownBounds.data();
  ix.made = true;
  return true;
}

// A placed rectangle's sides in order (its placed sides may come out
// crossed).
struct Span {
  double x0, x1, y0, y1;
};

Span spanOf(const QVRDoubleRect& r) {
  return {std::min(r.left, r.right), std::max(r.left, r.right), std::min(r.bottom, r.top), std::max(r.bottom, r.top)};
}

void makeGrid(TileIndex& ix) {
  ix.gridMade = true;
  ix.key = unshiftedPlacement();
  ix.placed.resize((size_t)ix.count);
  ix.sidesAt.assign((size_t)ix.count, kSidesUnread);
  ix.walks.resize((size_t)ix.count);
  ix.sidesMagnitude.assign((size_t)ix.count, 0);
  ix.parts.clear();
  ix.groupsAt.assign((size_t)ix.count, 0);
  ix.groups.clear();
  ix.cellStart.clear();
  ix.cellItems.clear();
  ix.always.clear();
  const size_t n = ix.positions;
  QVRBlockVector<bool> indexed(n, false);
  double minX = 0, maxX = 0, minY = 0, maxY = 0, magnitude = 0;
  bool any = false;
  for (size_t pos = 0; pos < n; ++pos) {
    const long j = ix.pathAt(pos);
    if (j < 0) continue;
    if (ix.failed((size_t)j)) {
      ix.always.push_back((uint32_t)pos);
      continue;
    }
    const QVRDoubleRect r = placeRect(ix.key, ix.bounds[j]);
    ix.placed[(size_t)j] = r;
    if (!finite(r.left) || !finite(r.right) || !finite(r.top) || !finite(r.bottom)) {
      ix.always.push_back((uint32_t)pos);
      continue;
    }
    const Span sp = spanOf(r);
    indexed[pos] = true;
    if (!any) {
      minX = sp.x0, maxX = sp.x1, minY = sp.y0, maxY = sp.y1;
      any = true;
    }
    minX = std::min(minX, sp.x0);
    maxX = std::max(maxX, sp.x1);
    minY = std::min(minY, sp.y0);
    maxY = std::max(maxY, sp.y1);
    magnitude = std::max({magnitude, std::fabs(sp.x0), std::fabs(sp.x1), std::fabs(sp.y0), std::fabs(sp.y1)});
  }
  ix.magnitude = magnitude;
  int side = (int)std::ceil(std::sqrt((double)n));
  side = std::max(1, std::min(side, kMaxCellsPerAxis));
  ix.x = GridAxis();
  ix.y = GridAxis();
  if (any) {
    ix.x.origin = minX;
    ix.y.origin = minY;
    ix.x.cells = maxX > minX ? side : 1;
    ix.y.cells = maxY > minY ? side : 1;
    ix.x.perUnit = maxX > minX ? ix.x.cells / (maxX - minX) : 1;
    ix.y.perUnit = maxY > minY ? ix.y.cells / (maxY - minY) : 1;
  }
  const size_t cells = (size_t)ix.x.cells * (size_t)ix.y.cells;
  // Counted first, then filled: one array for all cells. A rectangle's cells
  // are found again for the filling rather than kept.
  ix.cellStart.assign(cells + 1, 0);
  struct Cells {
    int x0, x1, y0, y1;
  };
  auto cellsOf = [&ix](size_t pos) {
    const Span sp = spanOf(ix.placed[(size_t)ix.pathAt(pos)]);
    return Cells{ix.x.cellOf(sp.x0), ix.x.cellOf(sp.x1), ix.y.cellOf(sp.y0), ix.y.cellOf(sp.y1)};
  };
  auto cover = [&](const Cells& cs, auto each) {
    for (int cy = cs.y0; cy <= cs.y1; ++cy)
      for (int cx = cs.x0; cx <= cs.x1; ++cx) each((size_t)cy * (size_t)ix.x.cells + (size_t)cx);
  };
  for (size_t pos = 0; pos < n; ++pos) {
    if (!indexed[pos]) continue;
    const Cells cs = cellsOf(pos);
    if ((long)(cs.x1 - cs.x0 + 1) * (long)(cs.y1 - cs.y0 + 1) > kMaxCellsPerPath) {
      indexed[pos] = false;
      ix.always.push_back((uint32_t)pos);
      continue;
    }
    cover(cs, [&](size_t c) { ++ix.cellStart[c + 1]; });
  }
  for (size_t c = 0; c < cells; ++c) ix.cellStart[c + 1] += ix.cellStart[c];
  ix.cellItems.resize(ix.cellStart[cells]);
  QVRBlockVector<uint32_t> fill(ix.cellStart.begin(), ix.cellStart.end() - 1);
  for (size_t pos = 0; pos < n; ++pos)
    if (indexed[pos]) cover(cellsOf(pos), [&](size_t c) { ix.cellItems[fill[c]++] = (uint32_t)pos; });
  std::sort(ix.always.begin(), ix.always.end());
}

// The positions tile `t` looks at with the copy and offset shift `shift`, in
// visiting order: every path whose placed rectangle may meet the tile, or
// all of them when the tile or the shift cannot be searched.
void gatherVisits(TileIndex& ix, const QVRDoubleRect& t, QVRDoublePoint shift) {
  ix.visit.clear();
  const QVRTileBox box = QVR_tileBox(t, shift, ix.magnitude);
  if (!box.finite) {
    for (size_t pos = 0; pos < ix.positions; ++pos)
      if (ix.pathAt(pos) >= 0) ix.visit.push_back((uint32_t)pos);
    return;
  }
  // The positions found set their bits (a path met in several cells once);
  // reading the bits from the lowest word found to the highest gives them
  // in visiting order, and clears them for the next tile.
  const int cx0 = ix.x.cellOf(box.x0), cx1 = ix.x.cellOf(box.x1);
  const int cy0 = ix.y.cellOf(box.y0), cy1 = ix.y.cellOf(box.y1);
  uint64_t* bits = ix.found.data();
  size_t low = SIZE_MAX, high = 0;
  auto take = [&](uint32_t pos) {
    bits[pos / 64] |= uint64_t{1} << (pos % 64);
    low = std::min(low, (size_t)pos / 64);
    high = std::max(high, (size_t)pos / 64);
  };
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) {
      const size_t c = (size_t)cy * (size_t)ix.x.cells + (size_t)cx;
      for (uint32_t k = ix.cellStart[c]; k < ix.cellStart[c + 1]; ++k) take(ix.cellItems[k]);
    }
  for (uint32_t pos : ix.always) take(pos);
  for (size_t w = low; w <= high; ++w) {  // none when nothing was found
    for (uint64_t word = bits[w]; word; word &= word - 1)
      ix.visit.push_back((uint32_t)(w * 64 + (size_t)__builtin_ctzll(word)));
    bits[w] = 0;
  }
}

// The index for this loop's paths and order, read or made again when they
// or the placement changed. Null when it cannot be had.
TileIndex* indexFor(AIArtHandle* arts, long count, KorvelixOptiNode* list) {
  if (!gIndex) gIndex = new (std::nothrow) TileIndex();
  if (!gIndex) return nullptr;
  TileIndex& ix = *gIndex;
  // The held reading's array, under the generation the index was made with,
  // still holds the same paths; any other array is compared.
  long heldCount = 0;
  const AIArtHandle* held = QVR_heldSelection(&heldCount);
  const bool fromHeld = held && arts == held && heldCount == count;
  const unsigned long generation = QVR_heldSelectionGeneration();
  // An index that keeps copies of its own is compared with any array; one
  // that reads the held reading's arrays serves only that reading.
  const bool ownCopies = ix.bounds == ix.ownBounds.data();
  const bool samePaths =
      ix.made && ix.list == list && ix.count == count &&
      ((fromHeld && ix.heldArts == held && ix.heldGeneration == generation) ||
       (ownCopies && (count == 0 || std::memcmp(ix.arts.data(), arts, sizeof(AIArtHandle) * (size_t)count) == 0)));
  if (!samePaths && !readBounds(ix, arts, count, list)) return nullptr;
  ix.heldArts = fromHeld ? held : nullptr;
  ix.heldGeneration = generation;
  // A placement that is not a number anywhere never compares equal: the
  // grid is made again.
  if (!ix.gridMade || !(ix.key == unshiftedPlacement())) makeGrid(ix);
  return &ix;
}

// Parts of a path of `sides` sides.
size_t partsFor(long sides) { return (size_t)(sides + kQVR_SidesPerPart - 1) / kQVR_SidesPerPart; }
size_t partsOf(const QVRPathWalk& walk) { return partsFor(walk.count); }

// Parts in a group of a path of `parts` parts: about as many groups as
// parts in each, so that a tile looks at few of either.
size_t partsPerGroup(size_t parts) { return std::max<size_t>(1, (size_t)std::ceil(std::sqrt((double)parts))); }

// The boxes of the groups of path j's parts `parts` (`count` of them),
// appended to ix.groups. A group's box holds the boxes of its parts, so that
// a tile it lies off lies off each of them; a part whose box is no number
// on any side makes its group's box none, which no tile lies off.
void groupParts(TileIndex& ix, size_t j, const QVRSidePart* parts, size_t count) {
  ix.groupsAt[j] = (int64_t)ix.groups.size();
  const size_t per = partsPerGroup(count);
  for (size_t first = 0; first < count; first += per) {
    QVRDoubleRect u = parts[first].box;
    bool number = true;
    for (size_t k = first; k < std::min(count, first + per); ++k) {
      const QVRDoubleRect& b = parts[k].box;
      if (std::isnan(b.left) || std::isnan(b.right) || std::isnan(b.bottom) || std::isnan(b.top)) number = false;
      u.left = std::min(u.left, b.left);
      u.right = std::max(u.right, b.right);
      u.bottom = std::min(u.bottom, b.bottom);
      u.top = std::max(u.top, b.top);
    }
    if (!number) u.left = u.right = u.bottom = u.top = std::nan("");
    ix.groups.push_back(u);
  }
}

// Room for the parts and group boxes of every path of the index (`arts`),
// taken once, before the first path's sides are read: read path after path
// into arrays that grow, they would be copied again and again into fresh
// memory. Paths whose sides are never read leave their room untouched. The
// room is only a hint: without it the arrays grow as they need.
void reserveSides(TileIndex& ix, AIArtHandle* arts) {
  ix.sidesReserved = true;
  size_t parts = 0, groups = 0;
  for (long j = 0; j < ix.count; ++j) {
    short segments = 0;
    if (sAIPath->GetPathSegmentCount(arts[j], &segments) != kNoErr || segments < 1) continue;
    const size_t n = partsFor(segments);
    parts += n;
    groups += (n + partsPerGroup(n) - 1) / partsPerGroup(n);
  }
  try {
    ix.parts.reserve(parts);
    ix.groups.reserve(groups);
  } catch (const std::bad_alloc&) {
  }
}

// The sides of path j (of the loop's paths `arts`) and its walk, read at
// their first need; false when they cannot be read.
bool sidesOf(TileIndex& ix, AIArtHandle* arts, size_t j, const QVRSidePart** parts, size_t* count) {
  if (ix.sidesAt[j] == kSidesUnread) {
    if (!ix.sidesReserved) reserveSides(ix, arts);
    const size_t at = ix.parts.size();
    const UnshiftedPlacement unshifted;
    if (QVR_readPathSides(arts[j], &ix.walks[j], &ix.parts) != kNoErr) {
      ix.parts.resize(at);
      ix.sidesAt[j] = kSidesUnreadable;
    } else {
      ix.sidesAt[j] = (int64_t)at;
      double magnitude = 0;
      for (size_t k = at; k < ix.parts.size(); ++k) {
        const QVRDoubleRect& b = ix.parts[k].box;
        for (const double v : {b.left, b.right, b.bottom, b.top})
          if (finite(v)) magnitude = std::max(magnitude, std::fabs(v));
      }
      ix.sidesMagnitude[j] = magnitude;
      groupParts(ix, j, ix.parts.data() + at, partsOf(ix.walks[j]));
    }
  }
  if (ix.sidesAt[j] < 0) return false;
  const size_t first = (size_t)ix.sidesAt[j];
  *parts = ix.parts.data() + first;
  *count = partsOf(ix.walks[j]);
  return true;
}

// Into ix.partVisit, ascending: the parts of path j (its `count` parts
// `parts`) that do not lie off `box`.
void partsMeeting(TileIndex& ix, size_t j, const QVRSidePart* parts, size_t count, const QVRTileBox& box) {
  ix.partVisit.clear();
  const size_t per = partsPerGroup(count);
  const QVRDoubleRect* group = ix.groups.data() + ix.groupsAt[j];
  for (size_t first = 0; first < count; first += per, ++group) {
    if (QVR_boxLies(*group, box) == QVRLies::kOff) continue;
    for (size_t k = first; k < std::min(count, first + per); ++k)
      if (QVR_boxLies(parts[k].box, box) != QVRLies::kOff) ix.partVisit.push_back((uint32_t)k);
  }
}

// How a path's placed rectangle lies to the tile: written whole, written
// clipped to the tile, or not written.
enum class PathLies { kOff, kInside, kAcross };

PathLies pathLies(const QVRDoubleRect& r, const QVRDoubleRect& tile) {
  if (r.top < tile.top && r.bottom >= tile.bottom && r.right < tile.right && r.left >= tile.left)
    return PathLies::kInside;
  if (r.top >= tile.bottom && r.bottom <= tile.top && r.right >= tile.left && r.left <= tile.right)
    return PathLies::kAcross;
  return PathLies::kOff;
}

// Path j's rectangle as QVR_placePathRect places it with the copy and
// offset shift `shift` (which it does itself when the shift is no number).
QVRDoubleRect placedWith(const TileIndex& ix, size_t j, QVRDoublePoint shift) {
  if (!std::isfinite(shift.h) || !std::isfinite(shift.v)) return QVR_placePathRect(ix.bounds[j]);
  const QVRDoubleRect& u = ix.placed[j];
  return QVRDoubleRect{u.top + shift.v, u.bottom + shift.v, u.right + shift.h, u.left + shift.h};
}

// Tile `t` as the parts of path j are looked at on it.
QVRTileBox partsBox(const TileIndex& ix, size_t j, const QVRDoubleRect& t, QVRDoublePoint shift) {
  return QVR_tileBox(t, shift, std::max(ix.magnitude, ix.sidesMagnitude[j]));
}

// Writes path j of `arts` (the current path), which crosses the edge of tile
// `t`, walking only the parts of it that may meet the tile; every side when
// its sides cannot be read or the tile cannot be searched.
ASInt32 writeAcross(SPPluginRef plugin, FILE* file, FSSpec fileSpec, TileIndex& ix, AIArtHandle* arts, size_t j,
                    const QVRDoubleRect& t, QVRDoublePoint shift) {
  const QVRSidePart* parts = nullptr;
  size_t count = 0;
  if (!sidesOf(ix, arts, j, &parts, &count)) return QVR_writePathifInBounds(plugin, file, fileSpec);
  const QVRTileBox box = partsBox(ix, j, t, shift);
  if (!box.finite) return QVR_writePathifInBounds(plugin, file, fileSpec);
  partsMeeting(ix, j, parts, count, box);
  return QVR_writePathPartsInTile(plugin, file, fileSpec, ix.walks[j], parts, ix.partVisit.data(),
                                  ix.partVisit.size());
}

// The moves a tile writes of a path at most beyond those of its sides: the
// travel to its start, the travel back to the first anchor of an open path
// and the choice of pen.
constexpr double kMovesAPath = 3;

// Where the job stands when a tile loop starts: the steps (a copy on a tile
// of a panel copy) written before it, and all the steps of the job.
struct TileProgress {
  long done, all;
};
// Positions of the bar a step takes.
constexpr long kProgressPerStep = 1000;

TileProgress tileProgress() {
  const customerOutputStruct& o = QVR_OUT;
  const long copies = std::max(1L, (long)o.KVL_OUT_COP);
  const long panelCopies = std::max(1L, (long)o.KVL_OUT_PANCOP);
  const long tiles = (long)(o.QVR_G_tileCountX * o.QVR_G_tileCountY);
  const long from = std::max(1L, (long)o.KVL_OUT_FRPAN), to = std::min(tiles, (long)o.KVL_OUT_TOPAN);
  const long range = to >= from ? to - from + 1 : 1;
  const long copy = std::max(0L, (long)QVR_RUN.QVR_G_copyIndex);
  const long tile = std::clamp((long)QVR_RUN.QVR_G_tileNumber - from, 0L, range - 1);
  TileProgress t;
  t.all = panelCopies * range * copies;
  t.done = std::min(t.all, ((copy / copies) * range + tile) * copies + copy % copies);
  return t;
}

// The first position from `pos` on that names a path, or -1.
long nextPath(const TileIndex& ix, size_t pos) {
  for (; pos < ix.positions; ++pos)
    if (ix.pathAt(pos) >= 0) return (long)pos;
  return -1;
}

long lastPath(const TileIndex& ix) {
  for (size_t pos = ix.positions; pos-- > 0;)
    if (ix.pathAt(pos) >= 0) return (long)pos;
  return -1;
}

}  // namespace

namespace {

// ---- The selection of a job's tiles ----
//
// Each tile reads the selection, which within a job is the held reading:
// counting it again sets the counts, bounds and layout the reading gave,
// from it and the settings. Where nothing of that has changed since the
// last tile's reading (the settings, the layout, the counts and the held
// reading all as that reading left them), a reading again would set them to
// what they are: the tile takes the held paths as they are. The path loop
// changes the current path's bounds only, which the reading sets again.
struct TileReading {
  bool valid = false;
  const AIArtHandle* arts = nullptr;
  long count = 0;
  unsigned long generation = 0;
  customerOutputStruct out;
  customerPlotterStruct plotter;
  int32_t selected = 0, segments = 0;
  double redLineShift = 0;
  double pointsPerUnit = 0;
  ADMDialogRef palette = nullptr;
};
TileReading* gTileReading = nullptr;

bool readingLeftAsItWas(const TileReading& r) {
  customerOutputStruct& out = QVR_OUT;
  const QVRDoubleRect bounds = out.QVR_G_artPathBounds;
  out.QVR_G_artPathBounds = r.out.QVR_G_artPathBounds;
  const bool same = QVR_RUN.QVR_G_selectedPathCount == r.selected && QVR_RUN.QVR_G_totalSegmentCount == r.segments &&
                    std::memcmp(&QVR_RUN.QVR_G_redLineShift, &r.redLineShift, sizeof r.redLineShift) == 0 &&
                    std::memcmp(&g->QVR_G_pointsPerUnit, &r.pointsPerUnit, sizeof r.pointsPerUnit) == 0 &&
                    g->QVR_G_paletteDialog == r.palette &&
                    std::memcmp(&out, &r.out, sizeof out) == 0 &&
                    std::memcmp(&QVR_PLT, &r.plotter, sizeof r.plotter) == 0;
  if (!same) out.QVR_G_artPathBounds = bounds;
  return same;
}

}  // namespace

bool QVR_tileSelection(SPPluginRef plugin, AIArtHandle*** matches, AIArtHandle** arts, long* count) {
  long held = 0;
  AIArtHandle* heldArts = QVR_heldSelection(&held);
  TileReading* r = gTileReading;
  if (r && r->valid && heldArts && heldArts == r->arts && held == r->count &&
      QVR_heldSelectionGeneration() == r->generation && readingLeftAsItWas(*r)) {
    *matches = nullptr;
    *arts = heldArts;
    *count = held;
    return true;
  }
  if (r) r->valid = false;
  if (!QVR_selectedPathArray(plugin, matches, arts, count)) return false;
  heldArts = QVR_heldSelection(&held);
  if (*matches || !heldArts || *arts != heldArts || *count != held) return true;
  if (!r) r = gTileReading = new (std::nothrow) TileReading();
  if (!r) return true;
  r->arts = heldArts;
  r->count = held;
  r->generation = QVR_heldSelectionGeneration();
  r->out = QVR_OUT;
  r->plotter = QVR_PLT;
  r->selected = QVR_RUN.QVR_G_selectedPathCount;
  r->segments = QVR_RUN.QVR_G_totalSegmentCount;
  r->redLineShift = QVR_RUN.QVR_G_redLineShift;
  r->pointsPerUnit = g->QVR_G_pointsPerUnit;
  r->palette = g->QVR_G_paletteDialog;
  r->valid = true;
  return true;
}

void QVR_releaseTileIndex() {
  delete gIndex;
  gIndex = nullptr;
  delete gTileReading;
  gTileReading = nullptr;
}

ASInt32 QVRprocessManyTilesProject(SPPluginRef plugin, FILE* file, FSSpec fileSpec, KorvelixOptiNode* first) {
  AIArtHandle** matches = nullptr;
  AIArtHandle* arts = nullptr;
  long count = 0;
  if (!QVR_tileSelection(plugin, &matches, &arts, &count)) return kCanceledErr;

  const int passes = (int)QVR_OUT.KVL_OUT_STPS;
  const bool useList = QVR_OUT.KVL_OUT_OPTICBX && first;
  const QVRDoubleRect& tile = QVR_PANEL.QVR_G_tileRect;
  TileIndex* index = indexFor(arts, count, useList ? first : nullptr);
  if (!index) {
    sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
    return kCanceledErr;
  }
  TileIndex& ix = *index;
  const QVRDoublePoint shift = placementShift();
  gatherVisits(ix, tile, shift);
  ASInt32 result = 0;
  bool stopped = false;

  // The bar moves through the job's tiles and their copies, and within one
  // through the paths it looks at, pass after pass. A position within a
  // thousandth of the bar of the last one shown is held back, and the last
  // of the tile shown once its loop ends.
  const TileProgress bar = tileProgress();
  const long visits = (long)ix.visit.size();
  QVRProgressGate gate(bar.all * kProgressPerStep);
  long heldBack = -1;
  auto showProgress = [&](int pass, long v) {
    if (!sAIUser->UpdateProgress) return;
    const long within = visits > 0 ? kProgressPerStep * (pass * visits + v) / ((long)passes * visits) : 0;
    const long position = bar.done * kProgressPerStep + within;
    heldBack = gate.due(position) ? -1 : position;
    if (heldBack < 0) sAIUser->UpdateProgress(position, bar.all * kProgressPerStep);
  };
  showProgress(0, 0);

  // What the loop does for every path it comes to: it becomes the current
  // path with its bounds, and the loop stops on unreadable bounds or a
  // cancel. The paths the index leaves out would go no further, so coming to
  // them is left out too, except where it shows: the path the loop stops at,
  // and the last one of a pass.
  auto comeTo = [&](long pos) {
    const size_t j = (size_t)ix.pathAt((size_t)pos);
    g->QVR_G_currentpath = arts[j];
    if (ix.failed(j)) {
      result = kCanceledErr;
      stopped = true;
      return;
    }
    const AIRealRect& b = ix.bounds[j];
    QVR_OUT.QVR_G_artPathBounds = QVRDoubleRect{b.top, b.bottom, b.right, b.left};
    if (QVR_RUN.CANCELED) stopped = true;
  };

  QVR_beginPathLoop();
  for (int pass = 0; pass < passes && !stopped; ++pass) {
    QVR_RUN.QVR_G_passIndex = pass;
    size_t v = 0;
    long seen = -1;  // the last position come to in this pass
    while (!stopped) {
      long pos;
      if (QVR_RUN.CANCELED) {
        pos = nextPath(ix, (size_t)(seen + 1));
      } else {
        while (v < ix.visit.size() && (long)ix.visit[v] <= seen) ++v;
        pos = v < ix.visit.size() ? (long)ix.visit[v++] : -1;
      }
      if (pos < 0) break;
      seen = pos;
      comeTo(pos);
      if (stopped) break;
      const size_t j = (size_t)ix.pathAt((size_t)pos);
      ASInt32 err = 0;
      switch (pathLies(placedWith(ix, j, shift), tile)) {
        case PathLies::kInside:
          QVR_RUN.QVR_G_toolIsDown = 0;
          err = QVR_writePath(plugin, file, fileSpec);
          break;
        case PathLies::kAcross:
          QVR_RUN.QVR_G_penPlaced = 0;
          err = writeAcross(plugin, file, fileSpec, ix, arts, j, tile, shift);
          break;
        case PathLies::kOff:
          break;
      }
      if (err != 0) {
        result = kCanceledErr;
        stopped = true;
      }
      showProgress(pass, (long)v);
    }
    if (!stopped) {
      const long last = lastPath(ix);
      if (last > seen) comeTo(last);
    }
  }
  if (heldBack >= 0) sAIUser->UpdateProgress(heldBack, bar.all * kProgressPerStep);
  QVR_endPathLoop();
  sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
  return result;
}

QVRDoublePoint QVR_tileOrigin(const QVRTileGrid& grid, int i, int j) {
  auto origin = [&grid](int index, double side) {
    const double v = index * side - index * grid.overlap;
    return v < 0 ? 0.0 : v;
  };
  return {origin(i, grid.length), origin(j, grid.height)};
}

QVRDoubleRect QVR_tileRect(const QVRTileGrid& grid, int i, int j) {
  const QVRDoublePoint o = QVR_tileOrigin(grid, i, j);
  QVRDoubleRect r = {o.v + grid.height, o.v, o.h + grid.length, o.h};
  // A tile holds its left and bottom edges and leaves its right and top
  // edges to the next tile; the grid's own outer edges have no next tile,
  // and the art reaches them: where the panels divide the job exactly, its
  // right and top sides lie on them, and its left and bottom sides lie at 0
  // as the selection's bounds place them, which the host gives in floats,
  // less half the stroke (a rounding below 0, now and then). The outer
  // tiles take what lies on their outer edges, and within half a unit
  // beyond them, which a plot file writes on the edge (the tile count adds
  // no panel for that much).
  if (i == 0) r.left -= kQVR_TileEdgeSlack;
  if (j == 0) r.bottom -= kQVR_TileEdgeSlack;
  if (i == grid.countX - 1) r.right += kQVR_TileEdgeSlack;
  if (j == grid.countY - 1) r.top += kQVR_TileEdgeSlack;
  return r;
}

namespace {

// The most of `tiles` tiles in a row, `side` long and overlapping by
// `overlap`, that a stretch `width` long meets wherever it lies (widened by
// far more than the rounding of where it lies): tiles start a step apart.
double tilesAlong(double width, double side, double overlap, int tiles) {
  const double step = side - overlap;
  if (!(step > 0) || !std::isfinite(width)) return tiles;
  const double wide = width + 1e-6 * (1 + width + side);
  return std::min((double)tiles, std::floor((wide + side) / step) + 1);
}

}  // namespace

double QVR_tileJobMoves(SPPluginRef plugin, KorvelixOptiNode* first, const QVRTileGrid& grid, double copies) {
  AIArtHandle** matches = nullptr;
  AIArtHandle* arts = nullptr;
  long count = 0;
  // A selection that cannot be counted stops the job at its first tile.
  if (!QVR_selectedPathArray(plugin, &matches, &arts, &count)) return 0;
  const bool useList = QVR_OUT.KVL_OUT_OPTICBX && first;
  TileIndex* index = indexFor(arts, count, useList ? first : nullptr);
  double moves = 0;
  if (index) {
    TileIndex& ix = *index;
    const int tiles = grid.countX * grid.countY;
    const int from = std::max(1, grid.from), to = std::min(tiles, grid.to);
    const int inner = grid.heightFirst ? grid.countY : grid.countX;
    // What a path that cannot be read in parts writes on a tile at most.
    auto unread = [&](size_t j) { return kQVR_MovesAcross * QVR_passMoves(&arts[j], 1); };
    // Each tile writes the first copy with the offset shift alone.
    const QVRDoublePoint shift = QVR_PANEL.QVR_G_offsetShift;
    // Art lying far apart can take long to measure over thousands of
    // tiles: the bar moves through them and a cancel ends the measure.
    QVR_showProgressEntry(plugin, kQVR_ProgressMeasuring);
    const long measured = to >= from ? to - from + 1 : 0;
    QVRProgressGate bar(measured);
    for (int n = from; n <= to; ++n) {
      if (bar.due(n - from) && sAIUser->UpdateProgress) sAIUser->UpdateProgress(n - from, measured);
      if (sAIUser->Cancel && sAIUser->Cancel()) {
        QVR_RUN.CANCELED = 1;
        break;
      }
      const int a = (n - 1) / inner, b = (n - 1) % inner;
      const QVRDoubleRect t = QVR_tileRect(grid, grid.heightFirst ? a : b, grid.heightFirst ? b : a);
      gatherVisits(ix, t, shift);
      for (const uint32_t pos : ix.visit) {
        const size_t j = (size_t)ix.pathAt(pos);
        if (ix.failed(j)) continue;  // the job stops there
        const PathLies lies = pathLies(placedWith(ix, j, shift), t);
        if (lies == PathLies::kOff) continue;
        moves += kMovesAPath;
        // A path written whole is counted as a panel counts it: its sides
        // need not be read in parts.
        if (lies == PathLies::kInside) {
          moves += QVR_passMoves(&arts[j], 1);
          continue;
        }
        const QVRSidePart* parts = nullptr;
        size_t partCount = 0;
        if (!sidesOf(ix, arts, j, &parts, &partCount)) {
          moves += unread(j);
        } else {
          const QVRTileBox box = partsBox(ix, j, t, shift);
          if (box.finite) {
            // The sides placed as their parts were, without the shift.
            const UnshiftedPlacement unshifted;
            partsMeeting(ix, j, parts, partCount, box);
            moves += QVR_clippedMoves(arts[j], ix.walks[j], parts, ix.partVisit.data(), ix.partVisit.size(), box);
          } else {
            for (size_t k = 0; k < partCount; ++k) moves += kQVR_MovesAcross * parts[k].moves;
          }
        }
      }
    }
    // The further copies lie elsewhere on the tiles: each part of a path
    // counts on every tile a box of its size could meet, as the more of
    // lying on it and lying across its edge.
    if (copies > 1) {
      const double range = to >= from ? to - from + 1 : 0;
      auto tilesMet = [&](const QVRDoubleRect& r) {
        if (std::isnan(r.left)) return range;
        if (!(r.left <= r.right)) return 0.0;
        return std::min(range, tilesAlong(r.right - r.left, grid.length, grid.overlap, grid.countX) *
                                   tilesAlong(r.top - r.bottom, grid.height, grid.overlap, grid.countY));
      };
      double copy = 0;
      for (size_t pos = 0; pos < ix.positions; ++pos) {
        const long path = ix.pathAt(pos);
        if (path < 0 || ix.failed((size_t)path)) continue;
        const size_t j = (size_t)path;
        const QVRSidePart* parts = nullptr;
        size_t partCount = 0;
        const Span sp = spanOf(ix.placed[j]);
        const double pathTiles = tilesMet(QVRDoubleRect{sp.y1, sp.y0, sp.x1, sp.x0});
        if (!sidesOf(ix, arts, j, &parts, &partCount)) {
          copy += pathTiles * (kMovesAPath + unread(j));
          continue;
        }
        copy += pathTiles * kMovesAPath;
        for (size_t k = 0; k < partCount; ++k)
          copy += tilesMet(parts[k].box) *
                  std::max(parts[k].moves + parts[k].curves + 1, kQVR_MovesAcross * parts[k].moves);
      }
      moves += (copies - 1) * copy;
    }
  }
  sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
  return moves;
}
