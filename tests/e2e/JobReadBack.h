// What the layout tests share: the models that plot, as plotjob --models
// lists them, a job's plot files read back in millimetres from the panel's
// origin, the drawing of one rectangle and the margins they lay copies out
// with.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/E2ESupport.h"
#include "tests/support/PlotLanguages.h"
#include "tests/support/PlotReader.h"
#include "tools/plotjob/PlotJob.h"

struct KorvModelLanguage {
  int device, language;
};

// Every model of the catalogue whose language can plot, in the order plotjob
// --models lists them, with the language it speaks.
inline std::vector<KorvModelLanguage> korvModelsThatPlot() {
  PlotJobOptions o;
  o.resourceDir = KORV_RESOURCE_DIR;
  std::ostringstream out, err;
  EXPECT_EQ(listPlotterModels(o, out, err), 0) << err.str();
  std::vector<KorvModelLanguage> models;
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);  // the column titles
  while (std::getline(lines, line)) {
    if (line.size() < 77 || line.find("(cannot plot)") != std::string::npos) continue;
    models.push_back({std::stoi(line.substr(0, 6)), std::stoi(line.substr(72, 5))});
  }
  return models;
}

// What a job wrote below a folder: its plot files, the length of their cuts,
// and the least coordinate and farthest x and y of their moves, all in
// millimetres, each file read in the unit it declares, else the language's,
// else the one the model reads.
struct KorvJobReadBack {
  size_t files = 0;
  double length = 0, least = 0, mostX = 0, mostY = 0;
};

inline KorvJobReadBack korvReadJobBack(const std::filesystem::path& out, const KorvModelLanguage& m) {
  KorvJobReadBack w;
  const korvtest::Language* language = korvtest::languageOf(m.language);
  for (const auto& [name, bytes] : korvPlotFilesBelow(out)) {
    ++w.files;
    const korvtest::PlotReading r = korvtest::readPlotFile(bytes, korvtest::dialectOfEmulation(m.language));
    EXPECT_EQ(r.error, "") << name;
    const double units = r.unitMillimetres > 0               ? 1 / r.unitMillimetres
                         : language && language->unitMm > 0 ? 1 / language->unitMm
                                                             : korvtest::modelUnitsPerMm(m.device);
    for (const auto* moves : {&r.cuts, &r.travels})
      for (const korvtest::PlotMove& move : *moves) {
        w.least = std::min({w.least, move.x0 / units, move.y0 / units, move.x1 / units, move.y1 / units});
        w.mostX = std::max({w.mostX, move.x0 / units, move.x1 / units});
        w.mostY = std::max({w.mostY, move.y0 / units, move.y1 / units});
      }
    for (const korvtest::PlotMove& cut : r.cuts) w.length += std::hypot(cut.x1 - cut.x0, cut.y1 - cut.y0) / units;
  }
  return w;
}

// A drawing of one rectangle of `width` by `height` millimetres, 10 mm in
// from its page's corner, written to `path`.
inline void korvWriteRectangleDrawing(const std::filesystem::path& path, double width, double height) {
  std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width + 20 << "mm' height='"
                      << height + 20 << "mm' viewBox='0 0 " << width + 20 << " " << height + 20
                      << "'><rect x='10' y='10' width='" << width << "' height='" << height
                      << "' fill='none' stroke='black' stroke-width='0.1'/></svg>\n";
}

// Margins: none, and the highlight style's, each side of its own width in
// points, the widest kKorvWidestMarginPoints (its top and right are the
// step between the copies of a row, where a row takes one).
struct KorvMarginCase {
  const char* name;
  std::vector<std::string> settings;
};
constexpr double kKorvWidestMarginPoints = 20;
inline const KorvMarginCase kKorvMarginCases[] = {
    {"no margin", {"KVL_OUT_MARGECBX=0"}},
    {"highlighted margin",
     {"KVL_OUT_MARGECBX=1", "KVL_USE_HL4MARCBX=1", "KVL_USE_RECT4MARCBX=0", "KVL_OUT_MAR_L=5", "KVL_OUT_MAR_R=10",
      "KVL_OUT_MAR_T=15", "KVL_OUT_MAR_B=20"}},
};
