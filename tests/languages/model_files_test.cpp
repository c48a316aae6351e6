// Every model that can plot, as `plotjob --models` lists it, plots a
// 100 x 50 mm rectangle with a circle of 30 mm beside it, both away from the
// origin, on the model's own settings but for the weeding frame and the
// panel. Each file is read back with what its language says and nothing the
// plug-in says: every instruction one the language has, with its values,
// separators and terminators; a whole block where the language reads
// blocks; nothing but the end of panel after the last cut, and the tool up
// when the file ends; and the drawing at its size in millimetres, in the
// language's own unit (GP-GL's 0.05 mm), the unit the file declares (DM/PL's
// resolution codes), or the step the model's plotter reads where the
// language leaves it to the plotter (HP-GL and its makers' dialects).
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/PlotInstructions.h"
#include "tests/support/PlotLanguages.h"
#include "tests/support/PlotReader.h"
#include "tests/support/Regex.h"
#include "tests/support/TempFolder.h"
#include "tools/plotjob/PlotJob.h"

namespace fs = std::filesystem;
using korvtest::PlotBox;
using korvtest::PlotMove;

namespace {

const double kPointsPerMm = 72.0 / 25.4;
// The drawing, in mm from its top left corner: the rectangle, and the
// circle's centre and radius, 10 mm to its right.
const double kRectX = 30, kRectY = 40, kRectW = 100, kRectH = 50;
const double kCircleX = kRectX + kRectW + 25, kCircleY = kRectY + 25, kRadius = 15;
const double kExtentW = kCircleX + kRadius - kRectX, kExtentH = kRectH;

std::string pt(double mm) {
  std::ostringstream s;
  s.precision(12);
  s << mm * kPointsPerMm;
  return s.str();
}

std::string drawing() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + pt(250) + "\" height=\"" + pt(150) +
         "\" viewBox=\"0 0 " + pt(250) + " " + pt(150) + "\"><g fill=\"none\" stroke=\"black\" stroke-width=\"0\">" +
         "<rect x=\"" + pt(kRectX) + "\" y=\"" + pt(kRectY) + "\" width=\"" + pt(kRectW) + "\" height=\"" +
         pt(kRectH) + "\"/><circle cx=\"" + pt(kCircleX) + "\" cy=\"" + pt(kCircleY) + "\" r=\"" + pt(kRadius) +
         "\"/></g></svg>\n";
}

struct Model {
  int device, emulation;
  bool canPlot;
};

// The models as `plotjob --models` lists them, with the language each
// starts in.
std::vector<Model> listedModels() {
  PlotJobOptions o;
  o.resourceDir = KORV_RESOURCE_DIR;
  std::ostringstream out, err;
  EXPECT_EQ(listPlotterModels(o, out, err), kPlotJobDone) << err.str();
  static const KorvRegex line(R"(^([0-9]+) .* (170[0-9][0-9]) .*$)");
  std::vector<Model> models;
  std::istringstream lines(out.str());
  for (std::string text; std::getline(lines, text);) {
    KorvMatch m;
    if (line.search(text, &m))
      models.push_back({std::stoi(m[1]), std::stoi(m[2]), text.find("(cannot plot)") == std::string::npos});
  }
  return models;
}

double length(const PlotMove& m) { return std::hypot(m.x1 - m.x0, m.y1 - m.y0); }

// "" when `w` x `h` mm is `want_w` x `want_h` mm either way round; else
// what it is.
std::string sizeFault(const char* what, double w, double h, double wantW, double wantH) {
  const double near = 0.25;  // mm: a curve is cut in chords, coordinates are cut to the step
  const bool asIs = std::fabs(w - wantW) <= near && std::fabs(h - wantH) <= near;
  const bool turned = std::fabs(w - wantH) <= near && std::fabs(h - wantW) <= near;
  if (asIs || turned) return "";
  std::ostringstream s;
  s << what << " " << w << " x " << h << " mm; ";
  return s.str();
}

// After the last cut a file holds tool-up moves, coordinate modes and the
// language's end of panel, as far as its texts are known: home or the end
// point (HP-GL "PU", GP-GL "M" and "H", DM/PL "U"), the page feed ("PG"),
// the tool stored ("SP") and the initialise ("IN"); DM/PL's block ends with
// "@". The makers' own commands may stand there too. Else what stands there.
std::string endFault(const korvtest::Language& l, const korvtest::Reading& r) {
  std::set<std::string> ends;
  switch (l.syntax) {
    case korvtest::Syntax::HPGL: ends = {"PU", "PA", "PR", "PG", "SP", "IN"}; break;
    case korvtest::Syntax::DMPL: ends = {"U", "A", "R", "@"}; break;
    case korvtest::Syntax::GPGL: ends = {"M", "H"}; break;
    case korvtest::Syntax::None: break;
  }
  std::istringstream makers(l.makers);
  for (std::string w; makers >> w;) ends.insert(w);
  size_t last = 0;
  for (size_t k = 0; k < r.instructions.size(); ++k) {
    const std::string& c = r.instructions[k].command;
    if ((c == "PD" || c == "D") && !r.instructions[k].values.empty()) last = k;
  }
  std::string stray;
  for (size_t k = last + 1; k < r.instructions.size(); ++k) {
    const korvtest::Instruction& in = r.instructions[k];
    if (!in.bare && !ends.count(in.command)) stray += in.command + " ";
  }
  return stray.empty() ? "" : "after the last cut: " + stray;
}

// What is wrong with the plot file of model `m`, or "".
std::string fault(const Model& m, const std::string& file) {
  const korvtest::Language* l = korvtest::languageOf(m.emulation);
  if (!l) return "no language " + std::to_string(m.emulation);
  const korvtest::Reading words = korvtest::instructionsOf(*l, file);
  const std::string grammar = korvtest::grammarFault(*l, words);
  if (!grammar.empty()) return "grammar: " + grammar;
  const std::string ending = endFault(*l, words);
  if (!ending.empty()) return ending;
  const std::string bytes = korvtest::afterLead(*l, file);
  if (!bytes.starts_with(l->opens) || !bytes.ends_with(l->closes)) return "not one whole block";

  const korvtest::PlotReading r = korvtest::readPlotFile(bytes, korvtest::dialectOfEmulation(m.emulation));
  if (!r.error.empty()) return "unreadable: " + r.error;
  if (r.endedDown) return "the tool is left down";
  if (r.cuts.empty()) return "nothing cut";
  // Millimetres per coordinate: the language's, the file's or the model's.
  double mm = l->unitMm;
  if (l->syntax == korvtest::Syntax::DMPL) mm = r.unitMillimetres;
  if (l->syntax == korvtest::Syntax::HPGL) mm = 1 / korvtest::modelUnitsPerMm(m.device);
  if (mm == 0) return "no unit declared";

  const PlotBox all = korvtest::boundsOf(r.cuts);
  std::vector<PlotMove> sides, circle;
  for (const PlotMove& c : r.cuts)
    if (length(c) * mm > 40) sides.push_back(c);
  const PlotBox rect = korvtest::boundsOf(sides);
  for (const PlotMove& c : r.cuts)
    if (!korvtest::alongSide(c, rect, 1.5)) circle.push_back(c);
  const PlotBox round = korvtest::boundsOf(circle);
  std::string why = sizeFault("extent", all.width() * mm, all.height() * mm, kExtentW, kExtentH) +
                    sizeFault("rectangle", rect.width() * mm, rect.height() * mm, kRectW, kRectH) +
                    sizeFault("circle", round.width() * mm, round.height() * mm, 2 * kRadius, 2 * kRadius);
  if (circle.empty()) why += "no circle; ";
  return why;
}

TEST(ModelFiles, EveryModelWritesItsLanguageAtTheDrawingsSize) {
  KorvTempFolder tmp("korv-model-files");
  std::ofstream(tmp / "art.svg") << drawing();
  const std::vector<Model> models = listedModels();
  ASSERT_GE(models.size(), 400u) << "the listing was not read";
  for (const Model& m : models) {
    if (!m.canPlot) continue;  // refused before anything is written: model_shapes_test
    PlotJobOptions o;
    o.drawing = (tmp / "art.svg").string();
    o.deviceID = m.device;
    o.resourceDir = KORV_RESOURCE_DIR;
    o.outDir = (tmp / "out").string();
    // No weeding frame around the art, and one panel that holds it on the
    // smallest models too.
    o.settings = {"KVL_OUT_CADRECBX=0", "KVL_PlXPAN=700", "KVL_PlYPAN=700"};
    std::ostringstream out, err;
    const int code = runPlotJob(o, out, err);
    std::vector<std::string> files;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) files.push_back(korvtest::plotFileBytes(line));
    fs::remove_all(o.outDir);
    SCOPED_TRACE(testing::Message() << "model " << m.device << " in " << m.emulation);
    if (code != kPlotJobDone || files.size() != 1) {
      ADD_FAILURE() << "job " << code << ", " << files.size() << " files: " << err.str();
      continue;
    }
    EXPECT_EQ(fault(m, files[0]), "") << files[0];
  }
}

}  // namespace
