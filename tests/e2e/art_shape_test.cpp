// Art keeps its shape wherever it is placed: every combination of the art's
// origin (the selection's corner or the document's), the mirror, each
// plotter axis, each orientation, the frame with the weeding margin, and one
// panel or tiles is plotted, and the plot files read back (the tiles put
// together again) hold each path of the drawing at its own size and shape,
// turned by quarter turns only, and mirrored exactly where the mirror is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/progress.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/settings/QVRprefKeys.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/support/PlotReader.h"
#include "tests/support/Regex.h"
#include "tests/support/TempFolder.h"
#include "tools/plotjob/PlotJob.h"

namespace fs = std::filesystem;

namespace {

// The HP-GL unit is 0.025 mm.
const double kUnitsPerPoint = 40 / kQVR_PointsPerMillimetre;
// Coordinates are written in whole units, and a tile's origin falls between
// two: a point read back lies this close to where it belongs.
const double kTolerance = 3;

struct Point {
  double x, y;
};

// The drawing: three paths in document points (y upwards) on a 600 x 400
// page, well away from its left and bottom edges and from each other. The
// triangle has a handedness a mirror shows; the diagonal is cut from its
// first point to its last.
struct Shape {
  const char* name;
  std::vector<Point> points;
  bool closed;
};
const double kPageHeight = 400;
const std::vector<Shape> kShapes = {
    {"square", {{200, 150}, {260, 150}, {260, 210}, {200, 210}}, true},
    {"diagonal", {{300, 150}, {380, 190}}, false},
    {"triangle", {{420, 150}, {470, 150}, {420, 250}}, true},
};
// Paths lie at least 40 points apart and 15 from the frame; cuts nearer
// than this belong to one path.
const double kSamePath = 10 * kUnitsPerPoint;

std::string drawing() {
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"" << kPageHeight << "\" viewBox=\"0 0 600 "
      << kPageHeight << "\">\n";
  for (const Shape& s : kShapes) {
    svg << "<path fill=\"none\" stroke=\"black\" d=\"";
    for (size_t k = 0; k < s.points.size(); ++k)
      svg << (k ? " L" : "M") << s.points[k].x << " " << kPageHeight - s.points[k].y;
    svg << (s.closed ? " Z" : "") << "\"/>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

// One combination of the settings that place the art.
struct Placing {
  bool selectionOrigin;
  bool mirrored;
  int axis;
  bool portrait;  // KVL_OUTPORTR
  bool framed;    // frame and weeding margin, four sides of their own each
  bool tiled;     // panels of 150 x 120 points; else one panel holds it all

  std::vector<std::string> settings() const {
    auto flag = [](const char* key, bool on) { return std::string(key) + (on ? "=1" : "=0"); };
    std::vector<std::string> s = {"KVL_PlRelMode=0",
                                  "KVL_OUT_OVERLCBX=0",
                                  flag("KVL_OUT_REDSELC", selectionOrigin),
                                  flag("KVL_OUT_MIRCBX", mirrored),
                                  "KVL_Plotteraxis=" + std::to_string(axis),
                                  flag("KVL_OUTPORTR", portrait),
                                  flag("KVL_OUT_CADRECBX", framed),
                                  flag("KVL_OUT_MARGECBX", framed)};
    if (framed)
      s.insert(s.end(), {"KVL_USE_RECT4CADCBX=1", "KVL_OUT_FRA_L=15", "KVL_OUT_FRA_R=20", "KVL_OUT_FRA_T=25",
                         "KVL_OUT_FRA_B=30", "KVL_USE_RECT4MARCBX=1", "KVL_OUT_MAR_L=5", "KVL_OUT_MAR_R=10",
                         "KVL_OUT_MAR_T=15", "KVL_OUT_MAR_B=20"});
    const char* side = tiled ? "150" : "1000";
    s.insert(s.end(), {std::string("KVL_PlXPAN=") + side, std::string("KVL_PlYPAN=") + side});
    return s;
  }
  std::string name() const {
    return std::string(selectionOrigin ? "selection" : "document") + (mirrored ? "_mirrored" : "_plain") + "_axis" +
           std::to_string(axis) + (portrait ? "_portrait" : "_landscape") + (framed ? "_framed" : "_bare") +
           (tiled ? "_tiled" : "_onepanel");
  }
};

// Every combination: both origins, mirror or not, every axis the setting
// takes, both orientations, frame and margin or neither, one panel or tiles.
std::vector<Placing> everyPlacing() {
  double lowest = 0, highest = 0;
  const QVR_PrefKey* axis = QVR_findPrefKey("KVL_Plotteraxis");
  if (!axis || !QVR_prefKeyRange(*axis, &lowest, &highest)) return {};
  std::vector<Placing> all;
  for (bool selection : {true, false})
    for (bool mirrored : {false, true})
      for (int a = (int)lowest; a <= (int)highest; ++a)
        for (bool portrait : {false, true})
          for (bool framed : {false, true})
            for (bool tiled : {false, true}) all.push_back({selection, mirrored, a, portrait, framed, tiled});
  return all;
}

// ---- Reading the job back ----

struct Box {
  double left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
  void add(double x, double y) {
    left = std::min(left, x), right = std::max(right, x);
    bottom = std::min(bottom, y), top = std::max(top, y);
  }
  void add(const Box& b) {
    add(b.left, b.bottom);
    add(b.right, b.top);
  }
  double width() const { return right - left; }
  double height() const { return top - bottom; }
  bool near(const Box& b) const {
    return std::abs(left - b.left) <= kTolerance && std::abs(right - b.right) <= kTolerance &&
           std::abs(bottom - b.bottom) <= kTolerance && std::abs(top - b.top) <= kTolerance;
  }
  bool encloses(const Box& b) const { return left < b.left && right > b.right && bottom < b.bottom && top > b.top; }
};

std::ostream& operator<<(std::ostream& o, const Box& b) {
  return o << "[" << b.left << ".." << b.right << " x " << b.bottom << ".." << b.top << "]";
}

using Cut = korvtest::PlotMove;

Box boxOf(const std::vector<Cut>& cuts) {
  Box b;
  for (const Cut& c : cuts) b.add(c.x0, c.y0), b.add(c.x1, c.y1);
  return b;
}

// Every cut of the job in the units of the whole job: a tile's file is moved
// by its tile's origin (its indexes in the file name, the one along the
// panel length first, whichever axis names it; tiles do not overlap here).
std::vector<Cut> cutsOfJob(const fs::path& out, double panelLength, double panelHeight) {
  std::vector<Cut> all;
  const KorvRegex tile("_[XY]([0-9]+)_[XY]([0-9]+)\\.TXT$");
  for (const auto& [name, bytes] : korvPlotFilesBelow(out)) {
    KorvMatch m;
    double dx = 0, dy = 0;
    if (tile.search(name, &m)) {
      dx = std::stoi(m[1]) * panelLength * kUnitsPerPoint;
      dy = std::stoi(m[2]) * panelHeight * kUnitsPerPoint;
    }
    const korvtest::PlotReading r = korvtest::readPlotFile(bytes, korvtest::PlotDialect::HPGL);
    EXPECT_TRUE(r.error.empty()) << name << ": " << r.error;
    for (Cut c : r.cuts) {
      // A cut of no length (a path's end written again) says nothing.
      if (c.x0 == c.x1 && c.y0 == c.y1) continue;
      all.push_back({c.x0 + dx, c.y0 + dy, c.x1 + dx, c.y1 + dy});
    }
  }
  return all;
}

// The cuts grouped by path: cuts whose boxes come within kSamePath of each
// other are one path (the pieces a tile edge cut a path into meet again).
std::vector<std::vector<Cut>> paths(const std::vector<Cut>& cuts) {
  std::vector<size_t> root(cuts.size());
  std::iota(root.begin(), root.end(), 0);
  auto find = [&root](size_t k) {
    while (root[k] != k) k = root[k] = root[root[k]];
    return k;
  };
  for (size_t a = 0; a < cuts.size(); ++a)
    for (size_t b = a + 1; b < cuts.size(); ++b) {
      const Box p = boxOf({cuts[a]}), q = boxOf({cuts[b]});
      if (p.left - kSamePath <= q.right && q.left - kSamePath <= p.right && p.bottom - kSamePath <= q.top &&
          q.bottom - kSamePath <= p.top)
        root[find(a)] = find(b);
    }
  std::vector<std::vector<Cut>> groups;
  std::vector<long> groupOf(cuts.size(), -1);
  for (size_t k = 0; k < cuts.size(); ++k) {
    long& g = groupOf[find(k)];
    if (g < 0) g = (long)groups.size(), groups.emplace_back();
    groups[(size_t)g].push_back(cuts[k]);
  }
  return groups;
}

// A quarter turn, possibly after a mirror: x' = a x + b y, y' = c x + d y,
// with entries 0 or +-1.
struct Turn {
  int a, b, c, d;
  Point of(Point p) const { return {a * p.x + b * p.y, c * p.x + d * p.y}; }
  bool mirrors() const { return a * d - b * c < 0; }
};
const std::array<Turn, 8> kTurns = {Turn{1, 0, 0, 1},  Turn{0, -1, 1, 0},  Turn{-1, 0, 0, -1}, Turn{0, 1, -1, 0},
                                    Turn{-1, 0, 0, 1}, Turn{0, 1, 1, 0},   Turn{1, 0, 0, -1},  Turn{0, -1, -1, 0}};

bool nearPoint(double x, double y, Point p) { return std::abs(x - p.x) <= kTolerance && std::abs(y - p.y) <= kTolerance; }

// Whether the paths read back are the drawing's, in plotter units, turned by
// `turn` and moved as a whole: each path where the others place it, as wide
// and high as it is, every corner of it cut, and the diagonal cut in its own
// direction. `why` says what did not hold.
bool holdsTheDrawing(const std::vector<std::vector<Cut>>& art, const Turn& turn, std::string* why) {
  if (art.size() != kShapes.size()) {
    *why = std::to_string(art.size()) + " paths";
    return false;
  }
  std::vector<std::vector<Point>> placed;
  Box drawn, read;
  for (const Shape& s : kShapes) {
    placed.emplace_back();
    for (Point p : s.points) {
      const Point q = turn.of({p.x * kUnitsPerPoint, p.y * kUnitsPerPoint});
      placed.back().push_back(q);
      drawn.add(q.x, q.y);
    }
  }
  for (const auto& path : art) read.add(boxOf(path));
  const double dx = read.left - drawn.left, dy = read.bottom - drawn.bottom;
  for (size_t k = 0; k < kShapes.size(); ++k) {
    Box want;
    for (Point& p : placed[k]) p = {p.x + dx, p.y + dy}, want.add(p.x, p.y);
    const auto path = std::find_if(art.begin(), art.end(), [&](const auto& cuts) { return boxOf(cuts).near(want); });
    if (path == art.end()) {
      *why = std::string("no ") + kShapes[k].name + " at " + testing::PrintToString(want);
      return false;
    }
    for (const Point& corner : placed[k]) {
      const bool cut = std::any_of(path->begin(), path->end(), [&](const Cut& c) {
        return nearPoint(c.x0, c.y0, corner) || nearPoint(c.x1, c.y1, corner);
      });
      if (!cut) {
        *why = std::string("the ") + kShapes[k].name + " has no corner at " + std::to_string(corner.x) + "," +
               std::to_string(corner.y);
        return false;
      }
    }
    if (!kShapes[k].closed) {
      const Point way = {placed[k].back().x - placed[k].front().x, placed[k].back().y - placed[k].front().y};
      for (const Cut& c : *path)
        if ((c.x1 - c.x0) * way.x + (c.y1 - c.y0) * way.y <= 0) {
          *why = std::string("the ") + kShapes[k].name + " is cut the other way";
          return false;
        }
    }
  }
  return true;
}

class ArtShape : public ::testing::TestWithParam<Placing> {
 protected:
  KorvTempHome scratch{"korv-shape"};
  const KorvTempFolder& temp = scratch.temp;

  void TearDown() override {
    korvhost::progressReset();
    korvcarbon::reset();
  }

  // The job of `at` read back: its art, one entry a path, and the frame's
  // box when it has one (the one path around all the others).
  struct Plotted {
    std::vector<std::vector<Cut>> art;
    Box frame;
  };
  Plotted plot(const Placing& at, const char* folder) {
    const fs::path file = temp / "drawing.svg", out = temp / folder;
    std::ofstream(file) << drawing();
    PlotJobOptions o;
    o.drawing = file.string();
    o.deviceID = 20300;  // HPGL Generic
    o.settings = at.settings();
    o.outDir = out.string();
    o.resourceDir = KORV_RESOURCE_DIR;
    std::ostringstream so, se;
    Plotted p;
    EXPECT_EQ(runPlotJob(o, so, se), kPlotJobDone) << se.str();
    const double side = at.tiled ? 150 : 1000;
    p.art = paths(cutsOfJob(out, side, side));
    if (at.framed && !p.art.empty()) {
      const auto frame = std::max_element(p.art.begin(), p.art.end(), [](const auto& a, const auto& b) {
        return boxOf(a).width() * boxOf(a).height() < boxOf(b).width() * boxOf(b).height();
      });
      p.frame = boxOf(*frame);
      p.art.erase(frame);
    }
    return p;
  }
};

std::string boxesOf(const std::vector<std::vector<Cut>>& art) {
  std::ostringstream read;
  for (const auto& path : art) read << " " << boxOf(path);
  return read.str();
}

TEST_P(ArtShape, PlotFilesHoldTheDrawingsShape) {
  const Placing& at = GetParam();
  const Plotted job = plot(at, "out");
  ASSERT_FALSE(job.art.empty());
  Box art;
  for (const auto& path : job.art) {
    art.add(boxOf(path));
    if (at.framed) {
      EXPECT_TRUE(job.frame.encloses(boxOf(path))) << job.frame << " around " << boxOf(path);
    }
  }

  std::vector<const Turn*> holding;
  std::string why;
  for (const Turn& turn : kTurns)
    if (holdsTheDrawing(job.art, turn, &why)) holding.push_back(&turn);
  ASSERT_EQ(holding.size(), 1u) << "the paths read back:" << boxesOf(job.art) << "\nunturned: "
                                << (holdsTheDrawing(job.art, kTurns[0], &why) ? "holds" : why);
  EXPECT_EQ(holding[0]->mirrors(), at.mirrored) << "the paths read back:" << boxesOf(job.art);

  if (at.mirrored) {
    // The mirror turns the art over where it lies: it covers what the art
    // covers unmirrored.
    Placing plain = at;
    plain.mirrored = false;
    Box unmirrored;
    for (const auto& path : plot(plain, "plain").art) unmirrored.add(boxOf(path));
    EXPECT_TRUE(art.near(unmirrored)) << "mirrored " << art << ", unmirrored " << unmirrored;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPlacing, ArtShape, ::testing::ValuesIn(everyPlacing()),
                         [](const ::testing::TestParamInfo<Placing>& info) { return info.param.name(); });

}  // namespace
