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
//
// Then each setting of the dialogs that changes the commands written (the
// tool, speeds, force, acceleration, passes, relative coordinates, the
// origin, the head's end, feeds, the foil's cut-off, the other language,
// copies, a frame, tiles on both axes, a range of panels), at a value the
// model's dialog offers, on a model of every series: every file read the
// same way, the tool up at every panel's end, each panel's cuts within it,
// and the art cut as often as asked and no more, so that no travel is made
// with the tool down.
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/core/QVRconstants.h"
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
  std::string series;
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
  // The series is the column under its heading, up to the model's.
  size_t from = 0, to = 0;
  for (std::string text; std::getline(lines, text);) {
    KorvMatch m;
    if (text.starts_with("device")) {
      from = text.find("series");
      to = text.find("model");
    } else if (line.search(text, &m)) {
      std::string series = from < to ? text.substr(from, to - from) : "";
      series.erase(series.find_last_not_of(' ') + 1);
      models.push_back({std::stoi(m[1]), std::stoi(m[2]), text.find("(cannot plot)") == std::string::npos, series});
    }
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

// What is wrong with a plot file in language `l` as any file of it is read,
// or "": its grammar, nothing but the end of panel after its last cut, no
// initialise, page feed or unit between its first move and its last cut,
// one whole block where the language reads blocks, and the tool up at its
// end. Hands back the tool's moves and the millimetres per coordinate: the
// language's, the file's or those of the step model `device` reads.
std::string readFault(const korvtest::Language& l, int device, const std::string& file, korvtest::PlotReading* r,
                      double* mm) {
  const korvtest::Reading words = korvtest::instructionsOf(l, file);
  const std::string grammar = korvtest::grammarFault(l, words);
  if (!grammar.empty()) return "grammar: " + grammar;
  const std::string ending = endFault(l, words);
  if (!ending.empty()) return ending;
  const std::vector<korvtest::Instruction>& in = words.instructions;
  size_t first = in.size(), last = 0;
  for (size_t k = 0; k < in.size(); ++k) {
    const std::string& c = in[k].command;
    const bool move = c == "PU" || c == "PD" || c == "U" || c == "D" || c == "M";
    if (move && !in[k].values.empty() && first == in.size()) first = k;
    if ((c == "PD" || c == "D") && !in[k].values.empty()) last = k;
  }
  for (size_t k = first; k < last; ++k)
    if (in[k].command == "IN" || in[k].command == "PG" || in[k].command == "EC")
      return in[k].command + " between the first move and the last cut";
  const std::string bytes = korvtest::afterLead(l, file);
  if (!bytes.starts_with(l.opens) || !bytes.ends_with(l.closes)) return "not one whole block";
  *r = korvtest::readPlotFile(bytes, korvtest::dialectOfEmulation(l.emulation));
  if (!r->error.empty()) return "unreadable: " + r->error;
  if (r->endedDown) return "the tool is left down";
  *mm = l.unitMm;
  if (l.syntax == korvtest::Syntax::DMPL) *mm = r->unitMillimetres;
  if (l.syntax == korvtest::Syntax::HPGL) *mm = 1 / korvtest::modelUnitsPerMm(device);
  return *mm == 0 ? "no unit declared" : "";
}

// What is wrong with the plot file of model `m`, or "".
std::string fault(const Model& m, const std::string& file) {
  const korvtest::Language* l = korvtest::languageOf(m.emulation);
  if (!l) return "no language " + std::to_string(m.emulation);
  korvtest::PlotReading r;
  double mm = 0;
  const std::string read = readFault(*l, m.device, file, &r, &mm);
  if (!read.empty()) return read;
  if (r.cuts.empty()) return "nothing cut";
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

// A job's plot files, in the order written, with its exit code and what it
// said on standard error.
struct Job {
  int code = 0;
  std::vector<std::string> files;
  std::string said;
};

Job plot(const fs::path& folder, const Model& m, const std::vector<std::string>& settings) {
  PlotJobOptions o;
  o.drawing = (folder / "art.svg").string();
  o.deviceID = m.device;
  o.resourceDir = KORV_RESOURCE_DIR;
  o.outDir = (folder / "out").string();
  o.settings = settings;
  std::ostringstream out, err;
  Job j;
  j.code = runPlotJob(o, out, err);
  j.said = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) j.files.push_back(korvtest::plotFileBytes(line));
  fs::remove_all(o.outDir);
  return j;
}

TEST(ModelFiles, EveryModelWritesItsLanguageAtTheDrawingsSize) {
  KorvTempFolder tmp("korv-model-files");
  std::ofstream(tmp / "art.svg") << drawing();
  const std::vector<Model> models = listedModels();
  ASSERT_GE(models.size(), 400u) << "the listing was not read";
  for (const Model& m : models) {
    if (!m.canPlot) continue;  // refused before anything is written: model_shapes_test
    // No weeding frame around the art, and one panel that holds it on the
    // smallest models too.
    const Job j = plot(tmp.path(), m, {"KVL_OUT_CADRECBX=0", "KVL_PlXPAN=700", "KVL_PlYPAN=700"});
    SCOPED_TRACE(testing::Message() << "model " << m.device << " in " << m.emulation);
    if (j.code != kPlotJobDone || j.files.size() != 1) {
      ADD_FAILURE() << "job " << j.code << ", " << j.files.size() << " files: " << j.said;
      continue;
    }
    EXPECT_EQ(fault(m, j.files[0]), "") << j.files[0];
  }
}

// The settings of a model's dialog that change the commands written, each
// at a value the dialog offers; a job of tiles, one of panels of 120 x 110
// points on both axes, with no overlap unless the settings give one.
struct Variation {
  const char* name;
  std::vector<std::string> settings;
  // A setting taken at the top (or the bottom) of the range the model's
  // dialog field takes, which plotjob names for a value beyond it.
  const char* ranged = "";
  bool top = true;
  // Times the art is cut (passes, copies); 0 at least once (tiles that
  // overlap), -1 not counted (a frame, a range of panels, copies lowered to
  // what fits).
  int times = 1;
  bool tiled = false;
  // The model's other language, as the expert setup's radio chooses it.
  bool otherLanguage = false;
};

void PrintTo(const Variation& v, std::ostream* os) { *os << v.name; }

const double kPanelW = 120 / kPointsPerMm, kPanelH = 110 / kPointsPerMm;

const Variation kVariations[] = {
    {"up speed", {"KVL_PlChSpeedUp=1"}, "KVL_PlUpVel", true},
    {"lowest up speed", {"KVL_PlChSpeedUp=1"}, "KVL_PlUpVel", false},
    {"down speed", {"KVL_PlChSpeedDown=1"}, "KVL_PlDownVel", true},
    {"lowest down speed", {"KVL_PlChSpeedDown=1"}, "KVL_PlDownVel", false},
    {"pressure", {"KVL_PlChPressure=1"}, "KVL_PlPres", true},
    {"lowest pressure", {"KVL_PlChPressure=1"}, "KVL_PlPres", false},
    {"acceleration", {"KVL_PlChAccel=1"}, "KVL_PlDownAcc", true},
    {"lowest acceleration", {"KVL_PlChAccel=1"}, "KVL_PlDownAcc", false},
    {"tool offset", {"KVL_PlChToolOffs=1"}, "KVL_PlOffs", true},
    {"passes", {"KVL_OUT_STPS=2"}, "", true, 2},
    {"relative", {"KVL_PlRelMode=1"}},
    {"absolute", {"KVL_PlRelMode=0"}},
    {"centre origin", {"KVL_PlAxe=1"}},
    {"home at end", {"KVL_PlHome=1"}},
    {"no home at end", {"KVL_PlHome=0"}},
    {"foil cut", {"KVL_PlFoilCut=1", "KVL_PlDoFoilcut=1", "KVL_PlHome=0"}},
    {"feeder", {"KVL_PlFeeder=1"}},
    {"feed 119", {"KVL_PlFeeID=119"}},
    {"feed 120", {"KVL_PlFeeID=120"}},
    {"feed 121", {"KVL_PlFeeID=121"}},
    {"pen", {"KVL_PlTool=20"}},
    {"knife", {"KVL_PlTool=21"}},
    {"milling tool", {"KVL_PlTool=22"}},
    {"ink pen", {"KVL_PlTool=23"}},
    {"tool number 2", {"KVL_PlToolID=2"}},
    {"head 2", {"KVL_PlHeadID=2"}},
    {"head 3", {"KVL_PlHeadID=3"}},
    {"material 3", {"KVL_PlDrMode=64", "KVL_PlMat=3"}},
    {"other language", {}, "", true, 1, false, true},
    {"optimiser", {"KVL_OUT_OPTICBX=1"}},
    {"copies", {"KVL_OUT_COP=3"}, "", true, 3},
    {"frame", {"KVL_OUT_CADRECBX=1"}, "", true, -1},
    {"tiles", {}, "", true, 1, true},
    {"tiles relative", {"KVL_PlRelMode=1"}, "", true, 1, true},
    {"tiles centre origin", {"KVL_PlAxe=1"}, "", true, 1, true},
    {"tiles foil cut", {"KVL_PlFoilCut=1", "KVL_PlDoFoilcut=1", "KVL_PlHome=0"}, "", true, 1, true},
    {"tiles pause", {"KVL_OUT_PAUSECBX=1"}, "", true, 1, true},
    {"tiles copies", {"KVL_OUT_COP=2"}, "", true, -1, true},
    {"tiles copies of each panel", {"KVL_OUT_PANCOP=2"}, "", true, 2, true},
    {"tiles overlap", {"KVL_OUT_OVERLCBX=1", "KVL_PLT_OVERL=20"}, "", true, 0, true},
    {"tiles from panel 2", {"KVL_OUT_PANAL=0", "KVL_OUT_FRPAN=2", "KVL_OUT_TOPAN=8"}, "", true, -1, true},
};

// The language a model speaks besides its own, where its expert setup
// offers two.
int otherLanguage(int emulation) {
  static const std::map<int, int> pairs = {{17009, 17010}, {17010, 17009}, {17029, 17030}, {17030, 17029},
                                           {17023, 17036}, {17036, 17023}, {17008, 17032}, {17032, 17008}};
  const auto it = pairs.find(emulation);
  return it == pairs.end() ? 0 : it->second;
}

// The settings of variation `v` on model `m`; empty where the model has no
// such setting.
std::vector<std::string> settingsOf(const fs::path& folder, const Model& m, const Variation& v) {
  std::vector<std::string> s = {"KVL_OUT_CADRECBX=0"};
  if (v.tiled) s.insert(s.end(), {"KVL_OUT_OVERLCBX=0", "KVL_PlXPAN=120", "KVL_PlYPAN=110"});
  else s.insert(s.end(), {"KVL_PlXPAN=700", "KVL_PlYPAN=700"});
  s.insert(s.end(), v.settings.begin(), v.settings.end());
  if (v.otherLanguage) {
    if (!otherLanguage(m.emulation)) return {};
    s.push_back("KVL_PlEmul=" + std::to_string(otherLanguage(m.emulation)));
  }
  if (*v.ranged) {
    static const KorvRegex range(R"( in (-?[0-9.]+)\.\.(-?[0-9.]+))");
    KorvMatch r;
    if (!range.search(plot(folder, m, {std::string(v.ranged) + "=99999999"}).said, &r)) return {};
    s.push_back(std::string(v.ranged) + "=" + (v.top ? r[2] : r[1]));
  }
  return s;
}

// What is wrong with one plot file of a job with settings that change its
// commands, or "": what any file may not hold, and cuts beyond the panel
// (`panelW` x `panelH` mm, where given). Adds the length it cuts, in mm, to
// *cut.
std::string settingsFault(const korvtest::Language& l, int device, const std::string& file, double* cut,
                          double panelW = 0, double panelH = 0) {
  korvtest::PlotReading r;
  double mm = 0;
  const std::string read = readFault(l, device, file, &r, &mm);
  if (!read.empty()) return read;
  for (const PlotMove& c : r.cuts) *cut += length(c) * mm;
  if (panelW > 0 && !r.cuts.empty()) {
    const PlotBox b = korvtest::boundsOf(r.cuts);
    const double w = b.width() * mm, h = b.height() * mm, near = 0.1;
    if (!((w <= panelW + near && h <= panelH + near) || (w <= panelH + near && h <= panelW + near))) {
      std::ostringstream s;
      s << "cuts over " << w << " x " << h << " mm on a panel of " << panelW << " x " << panelH << " mm";
      return s.str();
    }
  }
  return "";
}

// These models offer no GP-GL step of their own and write GP-GL in the step
// of their catalogue entry (0.025 or 0.1 mm), not in the language's 0.05 mm:
// their length is not counted in GP-GL.
bool writesGpglInItsOwnStep(int device) {
  return device == 20121 || device == 20123 || device == 20129 || device == 20143;
}

class ModelSettings : public testing::TestWithParam<Variation> {};

// Each setting on one model of every series, a model after another from
// one setting to the next, so that the settings reach every model of a
// series of a few.
TEST_P(ModelSettings, FilesKeepTheLanguageAndLiftTheToolBeforeEachTravel) {
  const Variation& v = GetParam();
  const size_t index = &v - kVariations;
  KorvTempFolder tmp("korv-model-settings");
  std::ofstream(tmp / "art.svg") << drawing();
  std::map<std::string, std::vector<Model>> series;
  for (const Model& m : listedModels())
    if (m.canPlot) series[m.series].push_back(m);
  ASSERT_GE(series.size(), 100u) << "the listing was not read";
  const double perimeter = 2 * (kRectW + kRectH) + 2 * M_PI * kRadius;
  int plotted = 0;
  for (const auto& [name, models] : series) {
    const Model& m = models[index % models.size()];
    const std::vector<std::string> settings = settingsOf(tmp.path(), m, v);
    if (settings.empty()) continue;
    const Job j = plot(tmp.path(), m, settings);
    if (j.code == kPlotJobBadArguments) continue;  // a value this model's dialog does not offer
    const int emulation = v.otherLanguage ? otherLanguage(m.emulation) : m.emulation;
    SCOPED_TRACE(testing::Message() << "model " << m.device << " in " << emulation);
    if (j.code != kPlotJobDone || j.files.empty()) {
      ADD_FAILURE() << "job " << j.code << ", " << j.files.size() << " files: " << j.said;
      continue;
    }
    ++plotted;
    const korvtest::Language* l = korvtest::languageOf(emulation);
    ASSERT_NE(l, nullptr);
    double cut = 0;
    for (size_t f = 0; f < j.files.size(); ++f)
      EXPECT_EQ(v.tiled ? settingsFault(*l, m.device, j.files[f], &cut, kPanelW, kPanelH)
                        : settingsFault(*l, m.device, j.files[f], &cut),
                "")
          << "file " << f + 1 << " of " << j.files.size() << ": " << j.files[f];
    // A travel with the tool down cuts more than the art, a lost piece
    // less; tiles that overlap cut their overlap twice.
    if (emulation == kQVR_EmulGPGL && writesGpglInItsOwnStep(m.device)) continue;
    if (v.times > 0) {
      EXPECT_NEAR(cut, v.times * perimeter, 0.02 * v.times * perimeter);
    } else if (v.times == 0) {
      EXPECT_GE(cut, 0.98 * perimeter);
    }
  }
  EXPECT_GT(plotted, 0) << "no model took the setting";
}

INSTANTIATE_TEST_SUITE_P(Variations, ModelSettings, testing::ValuesIn(kVariations),
                         [](const testing::TestParamInfo<Variation>& i) {
                           std::string n = i.param.name;
                           for (char& c : n)
                             if (!std::isalnum((unsigned char)c)) c = '_';
                           return n;
                         });
}  // namespace
