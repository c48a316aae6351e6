// The user's road, end to end: each row is a korvelix-host script (run in
// this process by the host's own script runner, as korvelix-host runs it)
// and the plotjob --set of the same values. Both write the same plot files,
// and the panels, copies and size read back from them are the ones the
// user asked for. The hard-clip box is sent over the serial plotter
// simulator, on the device bundle's fast clock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/Host.h"
#include "platform/host/dialogs.h"
#include "platform/host/document.h"
#include "platform/host/notifiers.h"
#include "platform/host/progress.h"
#include "platform/host/resources.h"
#include "platform/host/script.h"
#include "platform/host/prefs.h"
#include "platform/host/uilog.h"
#include "plugin/catalogue/QVRsettingMenus.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/engine/QVRjobSize.h"
#include "plugin/engine/QVRlanguage.h"
#include "plugin/engine/QVRwritepath.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/shell/pluginHandler.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/e2e/HostScript.h"
#include "tests/support/PlotReader.h"
#include "tests/support/Regex.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/plotjob/PlotJob.h"
#include "tools/plotter-sim/PlotterSim.h"

namespace fs = std::filesystem;

namespace {

const double kMM = kQVR_PointsPerMillimetre;

std::string number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// A rectangle of 300 by 250 mm and a diagonal: two panels of the 200 mm
// wide Craft Robo.
const char* const kLargeDrawing =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="900" height="750" viewBox="0 0 900 750">
  <path fill="none" stroke="black" d="M 10 10 L 860.3938 10 L 860.3938 718.66150 L 10 718.66150 Z"/>
  <path fill="none" stroke="black" d="M 100 100 L 500 600"/>
</svg>
)";

// Whether another program gets the serial port at `path` now: it opens the
// port and locks it, as a job does, and lets go at once.
bool anotherProgramGetsThePort(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  const bool got = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (fd >= 0) close(fd);
  return got;
}

using PlotFiles = std::vector<std::pair<std::string, std::string>>;

// What the plot files hold: how many panels, how many cuts and the extent
// of the cuts, in the files' units.
struct ReadBack {
  size_t panels = 0;
  size_t cuts = 0;
  double width = 0, height = 0;
};

ReadBack readBack(const PlotFiles& files, int emulation) {
  ReadBack r;
  r.panels = files.size();
  std::vector<korvtest::PlotMove> cuts;
  for (const auto& [name, bytes] : files) {
    const korvtest::PlotReading reading = korvtest::readPlotFile(bytes, korvtest::dialectOfEmulation(emulation));
    EXPECT_TRUE(reading.error.empty()) << name << ": " << reading.error;
    cuts.insert(cuts.end(), reading.cuts.begin(), reading.cuts.end());
  }
  r.cuts = cuts.size();
  const korvtest::PlotBox box = korvtest::boundsOf(cuts);
  r.width = box.width();
  r.height = box.height();
  return r;
}

struct Road {
  const char* what;
  const char* drawing;  // null: the sample drawing
  std::vector<std::string> script;
  int device;  // the model plotjob is given (0: the start-up model)
  std::vector<std::string> settings;
  // What the files read back: the panels, the copies (cuts against the
  // model's plain job of the drawing; 0: not looked at, where tiles or a
  // scale cut the paths another way) and the size against that job (null:
  // not looked at).
  size_t panels;
  size_t copies;
  std::function<void(const ReadBack& got, const ReadBack& plain)> size;
  std::function<void()> after;  // what else holds once the script ran
};

class UserRoad : public ::testing::Test {
 protected:
  KorvTempFolder temp{"korv-road"};
  const fs::path home = temp / "home";
  KorvScopedEnv homeEnv{"HOME", home.string()};
  KorvScopedEnv dataEnv{"XDG_DATA_HOME", (home / "share").string()};
  KorvScopedEnv dirsEnv{"XDG_DATA_DIRS", (temp / "system").string()};
  KorvScopedEnv documentsEnv{"XDG_DOCUMENTS_DIR", nullptr};
  KorvScopedEnv extraPortsEnv{"KORVELIX_EXTRA_SERIAL_PORTS", nullptr};

  void SetUp() override {
    fs::create_directories(home / "share");
    fs::copy(KORV_FAST_BUNDLE_DIR, home / "share" / "KorvelixCS3Foundation.bundle", fs::copy_options::recursive);
  }
  void TearDown() override {
    korvhost::progressReset();
    korvcarbon::reset();
  }

  fs::path drawingFile(const char* svg) {
    if (!svg) return fs::path(KORV_SOURCE_DIR) / "examples" / "sample.svg";
    const fs::path p = temp / "drawing.svg";
    std::ofstream(p) << svg;
    return p;
  }

  // The script played in a host that starts as korvelix-host starts: the
  // preference file `prefs` when one is named, the drawing open and
  // selected, start-up, the notifications a running host sends, then
  // `setUp` (what the user's saved preferences would hold), the script, and
  // `after` before shutdown. The put-file dialog saves into `out`. Returns
  // the script's exit, which korvelix-host ends with.
  std::string said;  // the last script's message

  int script(const fs::path& drawing, const std::vector<std::string>& lines, const fs::path& out,
             const std::function<void()>& setUp = nullptr, const std::function<void()>& after = nullptr,
             const fs::path& prefs = {}) {
    KorvHostScript s;
    s.drawing = drawing;
    s.lines = lines;
    s.prefs = prefs;
    s.setUp = [&] {
      korvSaveFilesInto(out);
      if (setUp) setUp();
    };
    s.after = after;
    said.clear();
    const int exit = korvPlayHostScript(s, &said);
    EXPECT_EQ(said.empty(), exit == 0) << said;
    return exit;
  }

  int plotjob(const fs::path& drawing, PlotJobOptions o, std::string* messages) {
    o.drawing = drawing.string();
    o.resourceDir = KORV_RESOURCE_DIR;
    std::ostringstream so, se;
    const int code = runPlotJob(o, so, se);
    *messages = se.str();
    return code;
  }

  const fs::path mine = temp / "script";  // where a road's script saves
  std::map<std::tuple<int, std::string, int>, ReadBack> plainJobs;  // by model, drawing and language

  // The road's script, its plot files saved into `mine`; returns its exit
  // and sets `*emulation` to the language it plotted in.
  int playRoad(const Road& road, int* emulation) {
    fs::remove_all(mine);
    return script(drawingFile(road.drawing), road.script, mine, nullptr, [&] {
      *emulation = QVR_PLT.KVL_PlEmul;
      if (road.after) road.after();
    });
  }

  // plotjob of the road's settings writes the files its script wrote, and
  // they read back as the road says.
  void checkAgainstPlotjob(const Road& road, int emulation) {
    const fs::path drawing = drawingFile(road.drawing);
    const fs::path theirs = temp / "plotjob", plainOut = temp / "plain";
    for (const fs::path& p : {theirs, plainOut}) fs::remove_all(p);
    PlotJobOptions o;
    if (road.device) o.deviceID = road.device;
    o.settings = road.settings;
    o.outDir = theirs.string();
    std::string messages;
    ASSERT_EQ(plotjob(drawing, o, &messages), 0) << messages;
    const PlotFiles files = korvPlotFilesBelow(mine);
    EXPECT_EQ(files, korvPlotFilesBelow(theirs));

    // The model's plain job, read once for the drawing and the language.
    const std::tuple<int, std::string, int> plainKey{road.device, drawing.string(), emulation};
    if (!plainJobs.count(plainKey)) {
      o.settings.clear();
      o.outDir = plainOut.string();
      ASSERT_EQ(plotjob(drawing, o, &messages), 0) << messages;
      plainJobs[plainKey] = readBack(korvPlotFilesBelow(plainOut), emulation);
    }
    const ReadBack got = readBack(files, emulation), plainJob = plainJobs[plainKey];
    EXPECT_EQ(got.panels, road.panels);
    ASSERT_GT(plainJob.cuts, 0u);
    if (road.copies) {
      EXPECT_EQ(got.cuts, plainJob.cuts * road.copies);
    }
    if (road.size) road.size(got, plainJob);
  }

  void checkRoad(const Road& road) {
    int emulation = 0;
    EXPECT_EQ(playRoad(road, &emulation), korvhost::kScriptDone);
    checkAgainstPlotjob(road, emulation);
  }
};


const int kCraftRoboC100 = 20297, kHPGLGeneric = 20300, kSummaSClassD79 = 20450, kGraphtecCE5000 = 20467,
          kZundL80 = 20533;

// A plot ratio read back: `got` against the plain job, within a hundredth.
void near(double got, double plain, double ratio) { EXPECT_NEAR(got / plain, ratio, 0.01); }

std::vector<Road> roads() {
  return {
      {"a series change, then Send", kLargeDrawing,
       {"choose palette -5 60", "click port 1", "click palette 110", "click output 3"}, kCraftRoboC100, {}, 2, 1,
       nullptr, nullptr},
      {"a series change and a panel typed", nullptr,
       {"choose palette -5 88", "click port 1", "click palette 81", "type palette 84 60", "type palette 87 60",
        "click palette 110", "click output 3"},
       kHPGLGeneric, {"KVL_PlXPAN=" + number(60 * kMM), "KVL_PlYPAN=" + number(60 * kMM)}, 2, 0, nullptr, nullptr},
      {"the free copies grid", nullptr,
       {"click palette 4", "click palette 39", "type palette 38 3", "type palette 42 2", "type palette 129 6",
        "select all", "expect palette 38 3", "expect palette 42 2", "expect palette 129 6", "click palette 110",
        "expect output 25 6", "click output 3"},
       0, {"KVL_OUT_KPCOPIES=0", "KVL_OUT_COPX=3", "KVL_OUT_COPY=2", "KVL_OUT_COP=6"}, 1, 6,
       [](const ReadBack& got, const ReadBack& plain) {
         near(got.width, plain.width, 3);
         near(got.height, plain.height, 2);
       },
       nullptr},
      {"a scale", nullptr, {"click palette 4", "keys palette 31 50", "click palette 110", "click output 3"}, 0,
       {"KVL_OUT_SCAL=50"}, 1, 0,
       [](const ReadBack& got, const ReadBack& plain) {
         near(got.width, plain.width, 0.5);
         near(got.height, plain.height, 0.5);
       },
       nullptr},
      // A side of 1308000 points is refused; the four sides widen the job
      // by left and right (50 points) and heighten it by top and bottom (90).
      {"four frame sides", nullptr,
       {"click palette 4", "choose palette 123 1", "click palette 48", "type palette 50 20", "type palette 53 30",
        "type palette 56 1308000", "type palette 56 40", "type palette 59 50", "click palette 110",
        "click output 3"},
       0,
       {"KVL_OUT_CADRECBX=1", "KVL_USE_RECT4CADCBX=1", "KVL_OUT_FRA_L=20", "KVL_OUT_FRA_R=30", "KVL_OUT_FRA_T=40",
        "KVL_OUT_FRA_B=50"},
       1, 1,
       [](const ReadBack& got, const ReadBack& plain) {
         EXPECT_NEAR((got.width - plain.width) / (got.height - plain.height), 50.0 / 90, 0.01);
       },
       nullptr},
      // An overlap of a whole panel is refused; 28 points tile 300 points
      // of drawing into two panels of 170.
      {"an overlap", nullptr,
       {"choose palette -5 88", "click port 1", "click palette 4", "choose palette 123 1", "click palette 4",
        "click palette 81", "type palette 84 170", "type palette 87 170", "type palette 93 170",
        "type palette 93 28", "click palette 110", "click output 3"},
       kHPGLGeneric, {"KVL_PlXPAN=170", "KVL_PlYPAN=170", "KVL_PLT_OVERL=28"}, 2, 0, nullptr, nullptr},
      {"a count typed as a fraction", nullptr, {"click palette 110", "keys output 29 2.7", "click output 3"}, 0, {},
       1, 1, nullptr, [] { EXPECT_EQ(QVR_OUT.KVL_OUT_PANCOP, 1); }},
      // The Summa S Class cuts the foil off in its DM/PL panel end.
      {"the foil cut after opening Expert", nullptr,
       {"choose palette -5 155", "click port 1", "click palette 110", "click output 41", "click output 52",
        "expect output 41 Cut the foil off", "click output 3"},
       kSummaSClassD79, {"KVL_PlDoFoilcut=1"}, 1, 1, nullptr,
       [] {
         EXPECT_EQ(QVR_PLT.KVL_PlDoFoilcut, 1);
         EXPECT_EQ(QVR_PLT.KVL_PlFoilCut, 1);
       }},
  };
}

TEST_F(UserRoad, EachScriptWritesThePlotFilesOfPlotjob) {
  for (const Road& road : roads()) {
    SCOPED_TRACE(road.what);
    checkRoad(road);
  }
}

// The up speed follows the down speed while its box is clear, half as fast
// again in DM/PL, and its row shows it so: ticked, it sends that figure in
// the language chosen, by every road. plotjob once sent the catalogue's own
// up speed (V16 where the dialog sent V24), and coupled in the model's
// language what its radio had turned to HP-GL (VS61 for VS40).
TEST_F(UserRoad, AnUpSpeedTickedSendsTheSpeedItsRowShowed) {
  const fs::path drawing = drawingFile(nullptr);
  const struct {
    std::vector<std::string> language;
    const char *shown, *sent;
    std::vector<std::string> settings;
  } cases[] = {
      {{}, "60.98", ";:EC1,V24,", {}},
      {{"unless output 84: click output 52", "click output 84"}, "40", "IN;VS40;", {"KVL_PlEmul=17032"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    std::vector<std::string> lines = {"choose palette -5 155", "click port 1", "click palette 110",
                                      "unless output 66: click output 51"};
    lines.insert(lines.end(), c.language.begin(), c.language.end());
    lines.insert(lines.end(), {"click output 66", "click output 67", std::string("expect output 68 ") + c.shown,
                               "click output 3"});
    EXPECT_EQ(script(drawing, lines, mine), korvhost::kScriptDone);
    const PlotFiles files = korvPlotFilesBelow(mine);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].second.rfind(c.sent, 0), 0u) << files[0].second.substr(0, 20);
    PlotJobOptions o;
    o.deviceID = kSummaSClassD79;
    o.settings = c.settings;
    o.settings.insert(o.settings.end(), {"KVL_PlDrMode=66", "KVL_PlChSpeedUp=1"});
    o.outDir = (temp / "plotjob").string();
    fs::remove_all(o.outDir);
    std::string messages;
    ASSERT_EQ(plotjob(drawing, o, &messages), 0) << messages;
    EXPECT_EQ(korvPlotFilesBelow(o.outDir), files);
    fs::remove_all(mine);
  }
}

// A model of the catalogue as the palette chooses it: its entry of the
// series menu, its entry of the model popup and the name the popup shows.
struct CatalogueModel {
  int device;
  int series, entry;
  std::string name;
};

// Every model that can plot, as plotjob --models lists them, placed in the
// palette's menus.
std::vector<CatalogueModel> catalogueModels() {
  PlotJobOptions o;
  o.resourceDir = KORV_RESOURCE_DIR;
  std::ostringstream out, err;
  EXPECT_EQ(listPlotterModels(o, out, err), 0) << err.str();
  const std::vector<std::string>* seriesMenu = korvhost::menuItems(kQVR_SeriesMenu);
  std::vector<CatalogueModel> models;
  if (!seriesMenu) return models;
  auto trimmed = [](std::string t) { return t.erase(t.find_last_not_of(' ') + 1); };
  std::istringstream lines(out.str());
  std::string line, lastSeries;
  std::getline(lines, line);  // the column titles
  int first = 0;
  while (std::getline(lines, line)) {
    if (line.size() < 72 || line.find("(cannot plot)") != std::string::npos) continue;
    const int device = std::stoi(line.substr(0, 6));
    const std::string series = trimmed(line.substr(8, 28)), name = trimmed(line.substr(37, 34));
    // The popup lists the series' models from its first on.
    if (series != lastSeries) first = device, lastSeries = series;
    const auto at = std::find(seriesMenu->begin(), seriesMenu->end(), series);
    EXPECT_NE(at, seriesMenu->end()) << series;
    if (at == seriesMenu->end()) continue;
    models.push_back({device, int(at - seriesMenu->begin()) + 1, device - first + 1, name});
  }
  return models;
}

// Every model whose plotter setup offers the predefined source, with the
// source alone and with each material of its menu, and every head of every
// model's head menu: the script that chooses it in the output dialog writes
// the job of plotjob --set. Where the dialog shows no such radio, material
// or head (no plotter setup, or a head it does not offer), the model offers
// none.
TEST_F(UserRoad, EachMaterialAndHeadOfTheCatalogueWritesThePlotFilesOfPlotjob) {
  bool ce5000 = false, zundL80 = false;
  for (const CatalogueModel& m : catalogueModels()) {
    SCOPED_TRACE(m.name);
    auto road = [&](std::vector<std::string> lines, std::vector<std::string> settings) {
      lines.insert(lines.begin(), {"choose palette -5 " + std::to_string(m.series), "if port: click port 1",
                                   "choose palette 2 " + std::to_string(m.entry), "if port: click port 1",
                                   "expect palette 2 " + m.name, "click palette 110"});
      lines.push_back("click output 3");
      return Road{"", nullptr, lines, m.device, settings, 1, 1, nullptr, nullptr};
    };
    // A script stopped at a control the dialog does not show or offer (one
    // of `whys`): the model offers no such choice. Another stop is a fault.
    auto missing = [&](std::initializer_list<const char*> whys) {
      for (const char* why : whys)
        if (said.find(why) != std::string::npos) return;
      ADD_FAILURE() << said;
    };
    const std::vector<std::string> source = {"unless output 64: click output 51", "click output 64"};
    int emulation = 0, headEntries = 0;
    Road r = road(source, {"KVL_PlDrMode=64"});
    r.after = [&] { headEntries = QVR_headMenuEntries(); };
    if (playRoad(r, &emulation) == korvhost::kScriptDone) {
      checkAgainstPlotjob(r, emulation);
      ce5000 |= m.device == kGraphtecCE5000;
      for (int mat = 1; mat <= 64; ++mat) {
        SCOPED_TRACE("material " + std::to_string(mat));
        std::vector<std::string> lines = source;
        lines.push_back("choose output 65 " + std::to_string(mat));
        r = road(lines, {"KVL_PlMat=" + std::to_string(mat), "KVL_PlDrMode=64"});
        if (playRoad(r, &emulation) != korvhost::kScriptDone) {
          missing({"has no entry"});
          break;
        }
        checkAgainstPlotjob(r, emulation);
      }
    } else {
      missing({"has no item 64", "has no item 51"});
    }
    zundL80 |= headEntries && m.device == kZundL80;
    for (int head = 1; head <= headEntries; ++head) {
      SCOPED_TRACE("head " + std::to_string(head));
      r = road({"choose output 123 " + std::to_string(head)}, {"KVL_PlHeadID=" + std::to_string(head)});
      if (playRoad(r, &emulation) != korvhost::kScriptDone) {
        missing({"is disabled"});
        continue;
      }
      checkAgainstPlotjob(r, emulation);
    }
  }
  // The models these roads were first written for are among them.
  EXPECT_TRUE(ce5000);
  EXPECT_TRUE(zundL80);
}

// A head chosen takes a tool number its tool-number menu offers: a Wild
// TA100 left on head 2 with tool number 4 goes to tool 1 on head 1, whose
// menu offers two. plotjob given that head from those preferences once kept
// tool 4 (SP4), a tool number the head has not.
TEST_F(UserRoad, AHeadGivenOverSavedPreferencesTakesAToolNumberItOffers) {
  const fs::path drawing = drawingFile(nullptr), prefs = temp / "prefs.plist";
  KorvHostScript saving;
  saving.drawing = drawing;
  saving.prefs = prefs;
  saving.savePrefs = true;
  saving.lines = {"choose palette -5 159", "if port: click port 1", "expect palette 2 Wild TA100 100x121",
                  "click palette 110",     "choose output 123 2",   "choose output 151 4",
                  "click output 3"};
  saving.setUp = [&] { korvSaveFilesInto(temp / "first"); };
  ASSERT_EQ(korvPlayHostScript(saving, &said), korvhost::kScriptDone) << said;

  EXPECT_EQ(script(drawing, {"click palette 110", "choose output 123 1", "click output 3"}, mine, nullptr, nullptr,
                   prefs),
            korvhost::kScriptDone);
  PlotJobOptions o;
  o.prefsFile = prefs.string();
  o.settings = {"KVL_PlHeadID=1"};
  o.outDir = (temp / "plotjob").string();
  std::string messages;
  ASSERT_EQ(plotjob(drawing, o, &messages), 0) << messages;
  const PlotFiles files = korvPlotFilesBelow(mine);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].second.rfind("IN;SP1;", 0), 0u) << files[0].second.substr(0, 20);
  EXPECT_EQ(korvPlotFilesBelow(o.outDir), files);
}

// The maker's own language of a model that speaks two, chosen with the
// expert setup's radio or given to plotjob, starts on the step the radio
// gives it: the Graphtec CE5000's GP-GL in steps of 0.05 mm, half as many
// as its HP-GL's 0.025 mm. A language given to plotjob once kept the HP-GL
// step, and the plotter cut the job twice as large.
TEST_F(UserRoad, ALanguageGivenToPlotjobWritesTheJobItsRadioWrites) {
  const fs::path drawing = drawingFile(nullptr), mine = temp / "script";
  EXPECT_EQ(script(drawing,
                   {"choose palette -5 67", "click port 1", "click palette 110", "click output 52",
                    "click output 85", "click output 3"},
                   mine),
            korvhost::kScriptDone);
  const PlotFiles files = korvPlotFilesBelow(mine);
  std::string messages;
  for (bool asSetting : {false, true}) {
    SCOPED_TRACE(asSetting ? "--set KVL_PlEmul" : "--emulation");
    PlotJobOptions o;
    o.deviceID = kGraphtecCE5000;
    if (asSetting) o.settings = {"KVL_PlEmul=" + std::to_string(kQVR_EmulGPGL)};
    else o.emulationID = kQVR_EmulGPGL;
    o.outDir = (temp / (asSetting ? "set" : "emulation")).string();
    ASSERT_EQ(plotjob(drawing, o, &messages), 0) << messages;
    EXPECT_EQ(korvPlotFilesBelow(o.outDir), files);
  }
  PlotJobOptions hpgl;
  hpgl.deviceID = kGraphtecCE5000;
  hpgl.outDir = (temp / "hpgl").string();
  ASSERT_EQ(plotjob(drawing, hpgl, &messages), 0) << messages;
  const ReadBack got = readBack(files, kQVR_EmulGPGL);
  const ReadBack plain = readBack(korvPlotFilesBelow(hpgl.outDir), kQVR_EmulGraphtecHPGL);
  ASSERT_GT(plain.cuts, 0u);
  near(got.width, plain.width, 0.5);
  near(got.height, plain.height, 0.5);
}

// A predefined material given to plotjob cuts with that material's speed
// and force, read from the Graphtec's HP-GL (VS, FS): a source given once
// kept the rows' earlier values (VS30, FS14), and the plotter cut with a
// force that was not the material's. A row given beside it keeps its value.
TEST_F(UserRoad, APredefinedMaterialGivenToPlotjobCutsWithItsValues) {
  const fs::path drawing = drawingFile(nullptr);
  const KorvRegex speed("VS(\\d+);"), force("FS(\\d+);");
  const struct {
    std::vector<std::string> settings;
    const char *vs, *fs;
  } cases[] = {
      {{"KVL_PlDrMode=64"}, "28", "18"},
      {{"KVL_PlDrMode=64", "KVL_PlMat=5"}, "30", "12"},
      {{"KVL_PlPres=20", "KVL_PlDrMode=64"}, "28", "20"},
  };
  int run = 0;
  for (const auto& c : cases) {
    std::string given;
    for (const std::string& s : c.settings) given += s + " ";
    SCOPED_TRACE(given);
    PlotJobOptions o;
    o.deviceID = kGraphtecCE5000;
    o.settings = c.settings;
    o.outDir = (temp / ("material" + std::to_string(run++))).string();
    std::string messages;
    ASSERT_EQ(plotjob(drawing, o, &messages), 0) << messages;
    const PlotFiles files = korvPlotFilesBelow(o.outDir);
    ASSERT_EQ(files.size(), 1u);
    KorvMatch vs, fs;
    ASSERT_TRUE(speed.search(files[0].second, &vs));
    ASSERT_TRUE(force.search(files[0].second, &fs));
    EXPECT_EQ(vs[1], c.vs);
    EXPECT_EQ(fs[1], c.fs);
  }
}

// A predefined material saved in a preference file written by hand (the
// source and the material, without the rows' values) cuts with that
// material's speed and force, whether the job comes from plotjob --prefs
// or from the host with the plotter setup folded or open. The saved source
// once loaded no preset: the host cut with the rows' earlier values (VS30,
// FS14) unless the plotter setup was open, whose refresh loads it.
TEST_F(UserRoad, APredefinedMaterialSavedCutsWithItsValuesOnEveryRoad) {
  const fs::path drawing = drawingFile(nullptr), prefs = temp / "prefs.plist";
  const KorvRegex speed("VS(\\d+);"), force("FS(\\d+);");
  for (const char* open : {"false", "true"}) {
    SCOPED_TRACE(std::string("plotter setup open: ") + open);
    std::ofstream(prefs) << "<plist version=\"1.0\"><dict><key>QVR Korvelix 3.0 Globals</key><dict>"
                            "<key>KVL_DeviceID</key><integer>20467</integer></dict>"
                            "<key>QVR Graphtec CE5000 58 3.0</key><dict>"
                            "<key>KVL_PlDrMode</key><integer>64</integer><key>KVL_PlMat</key><integer>5</integer>"
                            "<key>KVL_PlHideSet</key><"
                         << open << "/></dict></dict></plist>";
    const fs::path host = temp / (std::string("host-") + open);
    ASSERT_EQ(script(drawing, {"click palette 110", "click output 3"}, host, nullptr, nullptr, prefs),
              korvhost::kScriptDone);
    PlotJobOptions o;
    o.prefsFile = prefs.string();
    o.outDir = (temp / (std::string("plotjob-") + open)).string();
    std::string messages;
    ASSERT_EQ(plotjob(drawing, o, &messages), 0) << messages;
    EXPECT_EQ(messages, "");
    for (const fs::path& out : {host, fs::path(o.outDir)}) {
      const PlotFiles files = korvPlotFilesBelow(out);
      ASSERT_EQ(files.size(), 1u) << out;
      KorvMatch vs, fs;
      ASSERT_TRUE(speed.search(files[0].second, &vs));
      ASSERT_TRUE(force.search(files[0].second, &fs));
      EXPECT_EQ(vs[1], "30") << out;
      EXPECT_EQ(fs[1], "12") << out;
    }
  }
}

// How a job ends, the script that runs it through the output dialog ends as
// plotjob ends for the same job (korvelix-host ends with the script's
// status): 0 for a job done, 1 for every other end.
TEST_F(UserRoad, AScriptEndsWithPlotjobsStatusForTheSameJob) {
  const char* const loneTick = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">
  <path d="M10 10" stroke="black"/></svg>)";
  const char* const strayPoint = R"(<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="200">
  <path d="M10 10 L100 10 L100 100 Z M1e7 1e7 L1.0001e7 1e7" fill="none" stroke="black"/></svg>)";
  const char* const strip = R"(<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="200">
  <path d="M10 10 L1010 10 L1010 10.1 L10 10.1 Z" fill="none" stroke="black"/></svg>)";
  const std::vector<std::string> send = {"click palette 110", "click output 3"};
  const struct {
    const char* what;
    const char* drawing;  // null: the sample drawing
    std::vector<std::string> settings;  // given to plotjob, and set before the script runs
    std::vector<std::string> script;
    std::function<void()> user;  // what the user or the disk does, for both
    int exit;
    std::vector<std::string> typed;  // given to plotjob; the script types them
    const char* cause;               // the host's one line on a status of 1
  } endings[] = {
      {"done", nullptr, {}, send, nullptr, 0, {}, ""},
      {"a full disk", nullptr, {}, send, [] { korvcarbon::failNthWrite(1, dskFulErr); }, 1, {},
       "status 1: the job stopped: "},
      {"cancelled while it runs", nullptr, {}, send, [] { korvhost::cancelAtTest(1); }, 1, {},
       "status 1: the job was cancelled while it ran (script:2: click output 3)"},
      {"a size refused", strayPoint, {}, send, nullptr, 1, {}, "status 1: the job stopped: This job would write"},
      {"the panel cap declined", strip, {},
       {"unless palette 31: click palette 4", "type palette 31 1000000", "if message: click message 1",
        "click palette 110", "click output 3", "click question 2"},
       nullptr, 1, {"KVL_OUT_SCAL=1000000"}, "status 1: the job's question was answered No (script:6: click question 2)"},
      {"a language that cannot plot", nullptr, {"KVL_PlEmul=17011"}, send, nullptr, 1, {},
       "status 1: the job stopped: "},
      {"red-line mode", nullptr, {"KVL_OUT_REDLINE=1"}, send, nullptr, 1, {}, "status 1: the job stopped: "},
  };
  for (const auto& e : endings) {
    SCOPED_TRACE(e.what);
    const fs::path drawing = drawingFile(e.drawing);
    fs::remove_all(temp / "script");
    const int mine = script(drawing, e.script, temp / "script", [&] {
      std::string error;
      for (const std::string& s : e.settings) EXPECT_TRUE(applyPlotJobSetting(s, &error)) << error;
      if (e.user) e.user();
    });
    EXPECT_EQ(mine, e.exit);
    EXPECT_EQ(said.rfind(e.cause, 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), std::string::npos) << said;
    EXPECT_EQ(korvFilesBelow(temp / "script").empty(), e.exit != 0) << "files only of a job done";

    PlotJobOptions o;
    o.settings = e.settings;
    o.settings.insert(o.settings.end(), e.typed.begin(), e.typed.end());
    o.outDir = (temp / "plotjob").string();
    fs::remove_all(o.outDir);
    if (e.user) e.user();
    std::string messages;
    EXPECT_EQ(plotjob(drawing, o, &messages), e.exit) << messages;
    korvcarbon::setWriteCheck(nullptr);
    korvhost::setCancelHook(nullptr);
  }
  // A drawing with nothing to plot starts no job: the palette greys Send and
  // says why, and the script's press of Send is refused.
  std::string note;
  EXPECT_EQ(script(drawingFile(loneTick), send, temp / "script", nullptr,
                   [&] { note = korvhost::shownText(korvhost::findItem(g->QVR_G_paletteDialog, kQVR_PLT_SendNote)); }),
            korvhost::kScriptBadLine);
  EXPECT_EQ(said, "script:1: item 110 is disabled: click palette 110");
  EXPECT_EQ(note, "the selection holds 1 lone anchor point: a path needs two points or more to be plotted");
  // The output dialog's Cancel runs no job: not a job done either.
  EXPECT_EQ(script(drawingFile(nullptr), {"click palette 110", "click output 2"}, temp / "script"),
            korvhost::kScriptJobNotDone);
  EXPECT_EQ(said, "status 1: the output dialog was cancelled (script:2: click output 2)");
}

// A job that pauses before each panel runs on through the lines that answer
// its questions: the status line names the line that cancelled one, not the
// line running when the job and its output dialog ended.
TEST_F(UserRoad, AStoppedJobNamesTheLineThatAnsweredItsDialog) {
  plottersim::Simulator sim(plottersim::Options{});
  std::string error;
  ASSERT_TRUE(sim.open(&error)) << error;
  sim.start();
  const std::vector<std::string> lines = {"click palette 110", "click output 1", "click message 2",
                                          "if message: click message 1", "if message: click message 1",
                                          "if message: click message 1"};
  const int exit = script(drawingFile(kKorvE2EDrawing), lines, temp / "unused", [&] {
    for (const char* s : {"KVL_PlEmul=17001", "KVL_OUT_PAUSECBX=1", "KVL_PlXPAN=170", "KVL_PlYPAN=170"})
      ASSERT_TRUE(applyPlotJobSetting(s, &error)) << error;
    ASSERT_TRUE(chooseSerialPort(korvhost::pluginRef(), sim.path(), &error)) << error;
  });
  EXPECT_EQ(exit, korvhost::kScriptJobNotDone);
  EXPECT_EQ(said, "status 1: the message dialog the job opened was cancelled (script:3: click message 2)");
}

// The Aristomat's own language has no tool moves. Its expert radio and the
// alert that it cannot plot name it alike; the whole alert is said once,
// when the model is chosen: Send opens the dialog without it again, and the
// refused job says so in one short line.
TEST_F(UserRoad, AModelThatCannotPlotIsToldOnceByTheNameItsRadioShows) {
  const std::string language = "DIN 66025";
  std::vector<std::string> alerts;
  const int exit = script(drawingFile(nullptr),
                          {"choose palette -5 22", "if port: click port 1", "click palette 110",
                           "unless output 85: click output 52", "expect output 85 " + language, "click output 3"},
                          temp / "script", nullptr, [&] {
                            for (const korvhost::UiEvent& e : korvhost::uiEvents())
                              if (e.kind == korvhost::UiEvent::Alert) alerts.push_back(e.text);
                          });
  EXPECT_EQ(exit, korvhost::kScriptJobNotDone) << said;
  ASSERT_EQ(alerts.size(), 2u) << ::testing::PrintToString(alerts);
  EXPECT_NE(alerts[0].find("17013, " + language + ", whose commands"), std::string::npos) << alerts[0];
  EXPECT_EQ(alerts[1].rfind("Nothing was plotted: the ", 0), 0u) << alerts[1];
  EXPECT_NE(alerts[1].find(" cannot plot in " + language + "."), std::string::npos) << alerts[1];
  EXPECT_EQ(said.rfind("status 1: the job stopped: Nothing was plotted", 0), 0u) << said;
}

// A count typed as a fraction is refused in the dialog, and by plotjob too.
TEST_F(UserRoad, PlotjobRefusesTheFractionTheDialogRefuses) {
  PlotJobOptions o;
  o.settings = {"KVL_OUT_PANCOP=2.7"};
  o.outDir = (temp / "plotjob").string();
  std::string messages;
  EXPECT_EQ(plotjob(drawingFile(nullptr), o, &messages), kPlotJobBadArguments);
  EXPECT_NE(messages.find("KVL_OUT_PANCOP: it takes a whole number in 1..998"), std::string::npos) << messages;
}

// The hard-clip box: OK reads the plotter's area, which tiles the job, and
// every panel reaches the plotter, as with plotjob --hard-clip.
TEST_F(UserRoad, TheHardClipBoxSendsEveryPanelOfTheNewSize) {
  plottersim::Options po;
  po.hardClip[2] = 2400;  // 60 by 50 mm at 40 units to the millimetre
  po.hardClip[3] = 2000;
  plottersim::Simulator sim(po);
  std::string error;
  ASSERT_TRUE(sim.open(&error)) << error;
  sim.start();
  const fs::path drawing = drawingFile(kKorvE2EDrawing);
  size_t panels = 0;
  // The port is the job's from the query to the last panel: another program
  // that tries it while a panel's question is open is refused.
  std::vector<bool> tries;
  korvhost::setModalWatcher([&](ADMDialogRef d) {
    if (korvhost::dialogSummary(d).find("The next panel is ready.") != std::string::npos)
      tries.push_back(anotherProgramGetsThePort(sim.path()));
  });
  const int exit = script(
      drawing,
      // The user sends each of the two panels when asked.
      {"click palette 110", "click output 35", "click output 1", "click message 1", "click message 1"},
      temp / "unused",
      [&] {
        for (const char* s : {"KVL_PlEmul=17001", "KVL_Plotteraxis=0"})
          ASSERT_TRUE(applyPlotJobSetting(s, &error)) << error;
        ASSERT_TRUE(chooseSerialPort(korvhost::pluginRef(), sim.path(), &error)) << error;
      },
      [&] { panels = (size_t)QVR_OUT.KVL_OUT_MAXTOP; });
  korvhost::setModalWatcher(nullptr);
  EXPECT_EQ(exit, korvhost::kScriptDone);
  ASSERT_TRUE(sim.settle(30));
  const std::string mine = sim.received();
  ASSERT_GT(panels, 1u) << "the plotter's small area tiles the job";
  EXPECT_EQ(tries, std::vector<bool>(panels, false));
  EXPECT_TRUE(anotherProgramGetsThePort(sim.path())) << "the job let go of the port";

  PlotJobOptions o;
  o.emulationID = kQVR_EmulHPGL;
  o.settings = {"KVL_Plotteraxis=0"};
  o.outDir = (temp / "plotjob").string();
  o.deviceOutput = true;
  o.serialPort = sim.path();
  o.readHardClip = true;
  std::string messages;
  ASSERT_EQ(plotjob(drawing, o, &messages), 0) << messages;
  ASSERT_TRUE(sim.settle(30));
  EXPECT_EQ(sim.received().substr(mine.size()), mine) << "the plotter received what plotjob --hard-clip sends";
  // Every panel was received: the query ("IN;OH;"), then a set-up that
  // opens each panel.
  EXPECT_EQ(mine.rfind("IN;OH;", 0), 0u);
  size_t opened = 0;
  for (size_t at = mine.find("SP1;"); at != std::string::npos; at = mine.find("SP1;", at + 1)) ++opened;
  EXPECT_EQ(opened, panels);
  sim.stop();
}

// The size of a job is known before its first write. The moves counted for
// a pass of the art, its curves flattened, are the moves the writer writes
// for it (at most one more a path, for the travel back to an open path's
// start; the panel's end move aside); at the passes that keep the job
// within the bound it is written, one pass more is refused.
TEST_F(UserRoad, TheMovesCountedBeforeAJobAreTheMovesItWrites) {
  for (const char* kind : {"circles", "arcs", "illustration"}) {
    SCOPED_TRACE(kind);
    const fs::path drawing = temp / (std::string(kind) + ".svg"), out = temp / kind;
    std::ofstream(drawing) << korvCurvedDrawing(kind);
    double counted = 0, paths = 0;
    std::string error;
    script(
        drawing, {"click palette 110", "click output 3"}, out,
        [&] {
          for (const char* setting : {"KVL_PlEmul=17001", "KVL_OUT_CADRECBX=0"})
            ASSERT_TRUE(applyPlotJobSetting(setting, &error)) << error;
        },
        [&] {
          std::vector<AIArtHandle> arts;
          for (korvhost::Art* art : korvhost::document()->arts)
            if (art->type == kPathArt) arts.push_back(korvhost::artHandle(art));
          paths = arts.size();
          counted = QVR_passMoves(arts.data(), (long)arts.size());
          auto measured = [counted] { return QVR_measureJob(korvhost::pluginRef(), false, counted); };
          QVR_OUT.KVL_OUT_STPS = 1;
          const QVR_JobSize one = measured();
          const double fileBytes = one.files * kQVR_PlotFileSetUpBytes;
          const double most = std::floor((kQVR_MostJobBytes - fileBytes) / (one.bytes - fileBytes));
          QVR_OUT.KVL_OUT_STPS = most;
          EXPECT_TRUE(QVR_jobSizeAccepted(korvhost::pluginRef(), measured(), nullptr, 0)) << most;
          QVR_OUT.KVL_OUT_STPS = most + 1;
          EXPECT_FALSE(QVR_jobSizeAccepted(korvhost::pluginRef(), measured(), nullptr, 0)) << most;
        });
    const PlotFiles files = korvPlotFilesBelow(out);
    ASSERT_EQ(files.size(), 1u);
    size_t written = 0;
    const std::string& bytes = files[0].second;
    for (size_t at = 0; (at = bytes.find('P', at)) != std::string::npos; ++at)
      if (at + 2 < bytes.size() && (bytes[at + 1] == 'U' || bytes[at + 1] == 'D') &&
          (std::isdigit((unsigned char)bytes[at + 2]) || bytes[at + 2] == '-'))
        ++written;
    EXPECT_GE(counted, written - 1);
    EXPECT_LE(counted, written - 1 + paths);
  }
}

// The plotter languages that can plot, in the order of the product's list.
std::vector<int> languagesThatPlot() {
  KorvTestEnv env;
  std::vector<int> languages;
  for (int e = kQVR_FirstEmulation; e <= kQVR_LastEmulation; ++e)
    if (QVR_languageCanPlot(env.plugin(), e)) languages.push_back(e);
  return languages;
}

// A zigzag of 40 straight cuts across a 600 x 400 point page and a small
// circle. At 160,000 % on a panel of a million points its coordinates run to
// some 900,000 points, seven or eight digits in every language's units.
const char* const kZigzag = R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="400" viewBox="0 0 600 400">
  <polyline fill="none" stroke="black" points="20,380 34,20 48,380 62,20 76,380 90,20 104,380 118,20 132,380 146,20
    160,380 174,20 188,380 202,20 216,380 230,20 244,380 258,20 272,380 286,20 300,380 314,20 328,380 342,20 356,380
    370,20 384,380 398,20 412,380 426,20 440,380 454,20 468,380 482,20 496,380 510,20 524,380 538,20 552,380 566,20
    580,380"/>
  <circle cx="300" cy="200" r="0.5" fill="none" stroke="black"/>
</svg>
)";

// Two hundred small closed triangles in a corner of a square page (the top
// right unless told otherwise), a short stroke in the corner across: at
// 160,000 % on a panel of a million points every side is a move nearly as
// long as one to the panel's farthest corner, and a path takes no travel
// back to its start.
std::string smallTrianglesInTheFarCorner(bool right = true, bool top = true) {
  std::ostringstream svg;
  svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="0 0 600 600">)" << "\n"
      << "  <path fill=\"none\" stroke=\"black\" d=\"M " << (right ? 0 : 599) << " " << (top ? 600 : 0) << " L "
      << (right ? 1 : 600) << " " << (top ? 600 : 0) << "\"/>\n";
  for (int k = 0; k < 200; ++k)
    svg << "  <path fill=\"none\" stroke=\"black\" d=\"M " << (right ? 560 : 2) + (k % 10) * 3.5 << " "
        << (top ? 5 + (k / 10) * 4.5 : 590 - (k / 10) * 4.5) << " l 1 5 l 1 -5 Z\"/>\n";
  svg << "</svg>\n";
  return svg.str();
}

class JobBytes : public UserRoad, public ::testing::WithParamInterface<int> {};

// The bound a job checks before its first write is a bound: each language,
// with coordinates of seven or eight digits, absolute and relative, writes
// no more bytes than the job counted for it (three passes, so that the moves
// outweigh the set-up and end of the file), for long paths and for many
// small closed ones, where what a language writes before each path (a pen
// plotter's choice of pen) tells.
TEST_P(JobBytes, NoJobWritesMoreThanItsBound) {
  const int language = GetParam();
  const std::string triangles = smallTrianglesInTheFarCorner();
  const struct {
    const char* name;
    const char* svg;
    const char* mode;
  } kJobs[] = {{"zigzag", kZigzag, "KVL_PlRelMode=0"},
               {"zigzag", kZigzag, "KVL_PlRelMode=1"},
               {"triangles", triangles.c_str(), "KVL_PlRelMode=0"}};
  for (const auto& job : kJobs) {
    const std::string mode = job.mode;
    SCOPED_TRACE(std::string(job.name) + ", " + mode);
    const fs::path drawing = drawingFile(job.svg);
    const fs::path out = temp / (std::string("out-") + job.name + "-" + mode);
    QVR_JobSize bound = {};
    std::string error;
    script(
        drawing, {"click palette 110", "click output 3"}, out,
        [&] {
          for (const std::string& setting :
               {"KVL_PlEmul=" + std::to_string(language), mode, std::string("KVL_OUT_CADRECBX=0"),
                std::string("KVL_PlXPAN=1000000"), std::string("KVL_PlYPAN=1000000"),
                std::string("KVL_OUT_SCAL=160000"), std::string("KVL_OUT_STPS=3")})
            ASSERT_TRUE(applyPlotJobSetting(setting, &error)) << setting << ": " << error;
        },
        [&] {
          std::vector<AIArtHandle> arts;
          for (korvhost::Art* art : korvhost::document()->arts)
            if (art->type == kPathArt) arts.push_back(korvhost::artHandle(art));
          bound = QVR_measureJob(korvhost::pluginRef(), false, QVR_passMoves(arts.data(), (long)arts.size()));
        });
    const PlotFiles files = korvPlotFilesBelow(out);
    ASSERT_EQ(files.size(), 1u);
    const std::string& bytes = files[0].second;
    EXPECT_LE((double)bytes.size(), bound.bytes) << bound.moveBytes << " bytes a move";
    size_t digits = 0;
    for (size_t at = 0, run = 0; at < bytes.size(); ++at)
      digits = std::max(digits, run = std::isdigit((unsigned char)bytes[at]) ? run + 1 : 0);
    EXPECT_GE(digits, 7u) << "the coordinates are as long as they were meant to be";
  }
}

// The zigzag, a wave of curves across the page, a fine zigzag of short
// sides across it too, a run of short sides with one that goes straight up
// and one of no length, and the small circle.
const char* const kZigzagAndWave = R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="400" viewBox="0 0 600 400">
  <polyline fill="none" stroke="black" points="20,380 34,20 48,380 62,20 76,380 90,20 104,380 118,20 132,380 146,20
    160,380 174,20 188,380 202,20 216,380 230,20 244,380 258,20 272,380 286,20 300,380 314,20 328,380 342,20 356,380
    370,20 384,380 398,20 412,380 426,20 440,380 454,20 468,380 482,20 496,380 510,20 524,380 538,20 552,380 566,20
    580,380"/>
  <path fill="none" stroke="black" d="M 20 200 C 60 100 100 300 140 200 C 180 100 220 300 260 200 C 300 100 340 300
    380 200 C 420 100 460 300 500 200 C 520 150 560 250 580 200"/>
  <polyline fill="none" stroke="black" points="20,198 24,201 28,198 32,201 36,198 40,201 44,198 48,201 52,198 56,201
    60,198 64,201 68,198 72,201 76,198 80,201 84,198 88,201 92,198 96,201 100,198 104,201 108,198 112,201 116,198
    120,201 124,198 128,201 132,198 136,201 140,198 144,201 148,198 152,201 156,198 160,201 164,198 168,201
    172,198 176,201 180,198 184,201 188,198 192,201 196,198 200,201 204,198 208,201 212,198 216,201 220,198
    224,201 228,198 232,201 236,198 240,201 244,198 248,201 252,198 256,201 260,198 264,201 268,198 272,201
    276,198 280,201 284,198 288,201 292,198 296,201 300,198 304,201 308,198 312,201 316,198 320,201 324,198
    328,201 332,198 336,201 340,198 344,201 348,198 352,201 356,198 360,201 364,198 368,201 372,198 376,201
    380,198 384,201 388,198 392,201 396,198 400,201 404,198 408,201 412,198 416,201 420,198 424,201 428,198
    432,201 436,198 440,201 444,198 448,201 452,198 456,201 460,198 464,201 468,198 472,201 476,198 480,201
    484,198 488,201 492,198 496,201 500,198 504,201 508,198 512,201 516,198 520,201 524,198 528,201 532,198
    536,201 540,198 544,201 548,198 552,201 556,198 560,201 564,198 568,201 572,198 576,201 580,198"/>
  <polyline fill="none" stroke="black" points="100,150 104,152 104,156 108,150 108,150 112,154 116,150 120,153 124,150
    128,155 132,150 136,152 140,150 144,156 148,150 152,152 156,150 160,154"/>
  <circle cx="300" cy="200" r="0.5" fill="none" stroke="black"/>
</svg>
)";

// A tiled job writes again, on each tile, what of the art crosses it, with
// the travel into and out of it. The bound the job accepted (its console
// line) holds the bytes it wrote, on grids of 1 x 1 to 60 x 60 (of which
// three rows are written), with and without overlap, a frame and copies,
// at 20 passes, so that the art outweighs the set-up of the files. A bound
// far above what a job writes would refuse jobs that fit: the art counted
// once more for every tile its box meets was such a one.
// The bytes a plotjob run (with --verbose) wrote into its plot files, and
// the bound it accepted the job under (its console line); the files are as
// many as it counted.
struct WrittenAndBound {
  double written = 0, bound = 0;
};

WrittenAndBound writtenAndBound(const std::vector<std::string>& args, const fs::path& scratch) {
  WrittenAndBound job;
  const KorvRan ran = korvRun(args, environ, scratch);
  EXPECT_EQ(ran.code, 0) << ran.err;
  KorvMatch bound;
  KorvRegex("the job writes ([0-9]+) (plot files?), at most ([0-9]+) bytes").search(ran.err, &bound);
  EXPECT_EQ(bound.size(), 4u) << ran.err;
  if (bound.size() != 4u) return job;
  const std::vector<std::string> files = korvLines(ran.out);
  for (const std::string& f : files) job.written += (double)fs::file_size(f);
  EXPECT_EQ(files.size(), std::stoul(bound[1]));
  EXPECT_EQ(bound[2], files.size() == 1 ? "plot file" : "plot files") << ran.err;
  job.bound = std::stod(bound[3]);
  return job;
}

struct TiledJob {
  const char* name;
  std::vector<std::string> settings;
  double tightest;  // the least share of its bound a job writes
};

const TiledJob kTiledJobs[] = {
    {"one_panel", {"KVL_PlXPAN=1000", "KVL_PlYPAN=1000"}, 0.3},
    {"two_by_two_overlap_frame",
     {"KVL_PlXPAN=300", "KVL_PlYPAN=200", "KVL_OUT_OVERLCBX=1", "KVL_PLT_OVERL=30", "KVL_OUT_CADRECBX=1"},
     0.3},
    {"seven_by_five_relative", {"KVL_PlXPAN=85", "KVL_PlYPAN=75", "KVL_PlRelMode=1"}, 0.25},
    // The three middle rows.
    {"sixty_by_sixty", {"KVL_PlXPAN=9.4", "KVL_PlYPAN=6.05", "KVL_OUT_FRPAN=1741", "KVL_OUT_TOPAN=1920"}, 0.1},
    {"sixty_by_sixty_overlap",
     {"KVL_PlXPAN=11.4", "KVL_PlYPAN=8.05", "KVL_OUT_OVERLCBX=1", "KVL_OUT_FRPAN=1741", "KVL_OUT_TOPAN=1920"},
     0.1},
    // Further copies are counted wherever they may lie on the tiles.
    {"copies", {"KVL_PlXPAN=100", "KVL_PlYPAN=2000", "KVL_OUT_COP=3", "KVL_OUT_SCAL=40"}, 0.05},
};

TEST_P(JobBytes, NoTiledJobWritesMoreThanItsBound) {
  const int language = GetParam();
  const fs::path drawing = drawingFile(kZigzagAndWave);
  for (const TiledJob& job : kTiledJobs) {
    SCOPED_TRACE(job.name);
    const fs::path out = temp / job.name;
    // An overlap below the smallest panel, in use or not; the art 560 x 360
    // points.
    std::vector<std::string> args = {KORV_BUILD_DIR "/plotjob", drawing.string(), "--emulation",
                                     std::to_string(language), "--verbose", "--out", out.string(), "--set",
                                     "KVL_PLT_OVERL=2", "--set", "KVL_OUT_OVERLCBX=0", "--set", "KVL_OUT_SCAL=100"};
    for (const std::string& s : job.settings) args.insert(args.end(), {"--set", s});
    for (const char* s : {"KVL_OUT_STPS=20", "KVL_OUT_MARGECBX=0", "KVL_Plotteraxis=0"}) args.insert(args.end(), {"--set", s});
    if (std::find(job.settings.begin(), job.settings.end(), "KVL_OUT_CADRECBX=1") == job.settings.end())
      args.insert(args.end(), {"--set", "KVL_OUT_CADRECBX=0"});
    const WrittenAndBound got = writtenAndBound(args, temp.path());
    EXPECT_LE(got.written, got.bound);
    EXPECT_GE(got.written, job.tightest * got.bound) << got.written / got.bound << " of the bound";
  }
}

// A model that writes its x from the panel's centre the other way (its
// origin there) writes both coordinates negative in a corner off the
// diagonal through the panel's origin. Its bound holds the art in every
// corner.
TEST_F(UserRoad, AJobInEveryCornerOfAMirroredCentreOriginWritesWithinItsBound) {
  const int kMimakiMGLIIcA42 = 20332;
  for (const bool right : {false, true}) {
    for (const bool top : {false, true}) {
      SCOPED_TRACE(std::string(right ? "right" : "left") + (top ? ", top" : ", bottom"));
      const fs::path out = temp / (std::string("corner-") + (right ? "r" : "l") + (top ? "t" : "b"));
      const fs::path drawing = drawingFile(smallTrianglesInTheFarCorner(right, top).c_str());
      std::vector<std::string> args = {KORV_BUILD_DIR "/plotjob", drawing.string(), "--device",
                                       std::to_string(kMimakiMGLIIcA42), "--verbose", "--out", out.string()};
      for (const char* s : {"KVL_PlAxe=1", "KVL_OUT_CADRECBX=0", "KVL_PlXPAN=1000000", "KVL_PlYPAN=1000000",
                            "KVL_OUT_SCAL=160000", "KVL_OUT_STPS=3"})
        args.insert(args.end(), {"--set", s});
      const WrittenAndBound got = writtenAndBound(args, temp.path());
      EXPECT_LE(got.written, got.bound);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, JobBytes, ::testing::ValuesIn(languagesThatPlot()),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

// A file size limit (ulimit -f) is a bound the system keeps on every write.
// A job whose plot file would pass it stops with its cause, as on a full
// disk: status 1, nothing listed, nothing left (the system's signal would
// end the program with the file cut short); a limit the file just fits
// under lets the same job through. korvelix-host says which pictures of
// --snapshot, or of a script's snapshot line, it could not write, and
// leaves none of them cut short.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    rlimit limited = before_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before_); }

 private:
  rlimit before_ = {};
};

TEST_F(UserRoad, AFileSizeLimitAJobWouldPassStopsItWithItsCause) {
  const fs::path drawing = drawingFile(kZigzag);
  auto plot = [&](const fs::path& out) {
    return std::vector<std::string>{KORV_BUILD_DIR "/plotjob", drawing.string(), "--emulation", "17001",
                                    "--set", "KVL_OUT_STPS=20", "--out", out.string()};
  };
  const KorvRan unlimited = korvRun(plot(temp / "unlimited"), environ, temp.path());
  ASSERT_EQ(unlimited.code, 0) << unlimited.err;
  const std::vector<std::string> written = korvLines(unlimited.out);
  ASSERT_EQ(written.size(), 1u);
  const uintmax_t size = fs::file_size(written[0]);
  for (const bool fits : {true, false}) {
    SCOPED_TRACE(fits ? "the limit is the file's size" : "the limit is a byte less");
    const fs::path out = temp / (fits ? "fits" : "over");
    KorvRan ran;
    {
      const FileSizeLimit limit(fits ? size : size - 1);
      ran = korvRun(plot(out), environ, temp.path());
    }
    if (fits) {
      EXPECT_EQ(ran.code, 0) << ran.err;
      EXPECT_EQ(korvLines(ran.out).size(), 1u);
      continue;
    }
    EXPECT_EQ(ran.code, 1) << ran.err;
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find("can't write the plot file \"QVR_drawing.svg.TXT\" (the file would pass the file size "
                           "limit, error -1309)"),
              std::string::npos)
        << ran.err;
    EXPECT_TRUE(korvFilesBelow(out).empty()) << korvFilesBelow(out).front();
  }

  // The folder's name would steer a terminal: the lines write its ESC as \x1B.
  const fs::path pictures = temp / "pictures\x1B[2J";
  KorvRan host;
  {
    const FileSizeLimit limit(2000);
    host = korvRun({KORV_BUILD_DIR "/korvelix-host", "--plugin", KORV_BUILD_DIR "/KorvelixPlugin.so", "--drawing",
                    drawingFile(nullptr).string(), "--script", KORV_SOURCE_DIR "/examples/palette-job.txt", "--out",
                    (temp / "host").string(), "--snapshot", pictures.string()},
                   environ, temp.path());
  }
  EXPECT_NE(host.code, 128 + SIGXFSZ) << host.err;
  EXPECT_TRUE(korvFilesBelow(pictures).empty()) << korvFilesBelow(pictures).front();
  for (const char* picture : {"port-01.png", "alert-02.png", "output-03.png", "palette-04.png"})
    EXPECT_NE(host.err.find("cannot write " + (temp / "pictures\\x1B[2J" / picture).string() + ": "),
              std::string::npos)
        << picture << "\n" << host.err;
  EXPECT_EQ(host.err.find('\x1B'), std::string::npos) << host.err;

  const fs::path script = temp / "snapshot.txt", picture = temp / "palette.png";
  std::ofstream(script) << "snapshot palette " << picture.string() << "\n";
  {
    const FileSizeLimit limit(2000);
    host = korvRun({KORV_BUILD_DIR "/korvelix-host", "--plugin", KORV_BUILD_DIR "/KorvelixPlugin.so", "--drawing",
                    drawingFile(nullptr).string(), "--script", script.string()},
                   environ, temp.path());
  }
  EXPECT_EQ(host.code, 2) << host.err;
  EXPECT_NE(host.err.find("cannot write " + picture.string() + ": File too large"), std::string::npos) << host.err;
  EXPECT_FALSE(fs::exists(picture)) << fs::file_size(picture) << " bytes left";
}

// An overlap as large as the panel, or larger, never reaches a job: by each
// road the user takes, it is refused where it comes in, or the job stops
// before its first write; either way the user is told why, with the overlap
// and the panel named, nothing is written or sent, and the job fails. The
// panel is 60 x 37.5 mm (the drawing takes two by two), from the settings
// or from the plotter's hard clip over the simulator.
class OverlapRoads : public UserRoad {
 protected:
  static constexpr double kLength = 60, kHeight = 37.5, kShownHeight = 37.499999;
  static constexpr double kOwnOverlap = 3;  // the model's, in millimetres

  // What a road came to.
  struct End {
    std::string told;   // what the user read: the alerts, or plotjob's standard error
    int exit = 0;       // plotjob's exit status; for the host, 1 when the job failed or never ran
    size_t written = 0; // plot files written or spooled
    std::string sent;   // what the plotter received after the hard-clip query
    bool portFree = true;  // another program got the plotter's port afterwards
    double overlap = 0, panel = 0;  // the overlap and the panel's shorter side the host kept, in mm
  };

  static std::string mm(double millimetres) { return number(millimetres * kMM); }

  fs::path out() const { return temp / "out"; }
  size_t written() const { return korvPlotFilesBelow(out()).size() + korvPlotFilesBelow(home / "Documents").size(); }
  void received(plottersim::Simulator* sim, End* e) {
    if (!sim) return;
    EXPECT_TRUE(sim->settle(30));
    const std::string all = sim->received();
    e->sent = all.rfind("IN;OH;", 0) == 0 ? all.substr(6) : all;
    e->portFree = anotherProgramGetsThePort(sim->path());
  }

  // The script in the host with the start-up model speaking HP-GL and
  // `settings` given as the user's own; the serial port is the simulator's
  // when there is one.
  End host(const std::vector<std::string>& lines, const std::vector<std::string>& settings,
           plottersim::Simulator* sim = nullptr, const fs::path& prefs = {}) {
    End e;
    std::string error;
    script(
        drawingFile(kKorvE2EDrawing), lines, out(),
        [&] {
          for (const std::string& s : settings) ASSERT_TRUE(applyPlotJobSetting(s, &error)) << error;
          if (sim) {
            ASSERT_TRUE(chooseSerialPort(korvhost::pluginRef(), sim->path(), &error)) << error;
          }
          korvhost::fireNotification("AI Art Selection Changed Notifier");
        },
        [&] {
          for (const auto& ev : korvhost::uiEvents())
            if (ev.kind == korvhost::UiEvent::Alert) e.told += ev.text + "\n";
          e.exit = QVR_GO_jobFailed() ? 1 : 0;
          e.overlap = QVR_PLT.KVL_PLT_OVERL / kMM;
          e.panel = std::min(QVR_PLT.KVL_PlXPAN, QVR_PLT.KVL_PlYPAN) / kMM;
        },
        prefs);
    e.written = written();
    received(sim, &e);
    return e;
  }

  End plotjob(const std::vector<std::string>& settings, plottersim::Simulator* sim = nullptr,
              const fs::path& prefs = {}, bool hardClip = false) {
    PlotJobOptions o;
    o.emulationID = kQVR_EmulHPGL;
    o.settings = settings;
    o.outDir = out().string();
    o.prefsFile = prefs.string();
    if (sim) {
      o.deviceOutput = true;
      o.serialPort = sim->path();
      o.readHardClip = hardClip;
    }
    End e;
    e.exit = UserRoad::plotjob(drawingFile(kKorvE2EDrawing), o, &e.told);
    e.written = written();
    received(sim, &e);
    return e;
  }

  // The settings of a tiled job with the overlap on at `overlap` mm; with
  // `panel`, on the panel of 60 x 37.5 mm.
  static std::vector<std::string> tiled(double overlap, bool panel) {
    std::vector<std::string> s = {"KVL_PlEmul=17001", "KVL_Plotteraxis=0", "KVL_OUTPORTR=1", "KVL_OUT_OVERLCBX=1"};
    if (panel) s.insert(s.end(), {"KVL_PlXPAN=" + mm(kLength), "KVL_PlYPAN=" + mm(kHeight)});
    s.push_back("KVL_PLT_OVERL=" + mm(overlap));
    return s;
  }

  // A preference file that holds the panel of 60 x 37.5 mm and the overlap
  // for `model` (the start-up model's by default).
  fs::path prefsWith(double overlap, const std::string& model = "SummaCut R 60") {
    return prefsHolding(mm(kLength), mm(kHeight), mm(overlap), model);
  }
  // One that holds the panel and the overlap written as given, in points;
  // with a display unit (`unit` from 0) among the global settings.
  fs::path prefsHolding(const std::string& x, const std::string& y, const std::string& overlap,
                        const std::string& model = "SummaCut R 60", int unit = -1) {
    const fs::path p = temp / "prefs.plist";
    std::ofstream(p) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                     << (unit < 0 ? "" : "<key>QVR Korvelix 3.0 Globals</key><dict><key>KVL_UnitID</key><integer>" +
                                             std::to_string(unit) + "</integer></dict>")
                     << "<key>QVR " << model << " 3.0</key><dict>"
                     << "<key>KVL_PlXPAN</key><real>" << x << "</real>"
                     << "<key>KVL_PlYPAN</key><real>" << y << "</real>"
                     << "<key>KVL_PLT_OVERL</key><real>" << overlap << "</real>"
                     << "<key>KVL_OUT_OVERLCBX</key><true/></dict></dict></plist>\n";
    return p;
  }

  // A plotter whose area is the panel: 2400 x 1500 units at 40 to the
  // millimetre (or `x` by `y` units).
  template <typename Run>
  End overThePlotter(Run run, int x = 2400, int y = 1500) {
    plottersim::Options po;
    po.hardClip[2] = x;
    po.hardClip[3] = y;
    plottersim::Simulator sim(po);
    std::string error;
    EXPECT_TRUE(sim.open(&error)) << error;
    sim.start();
    End e = run(&sim);
    sim.stop();
    return e;
  }
};

TEST_F(OverlapRoads, AnOverlapAsLargeAsThePanelIsRefusedOrStopsTheJob) {
  using Sim = plottersim::Simulator*;
  const std::string openTiles = "click palette 81";
  struct Road {
    const char* name;
    std::function<End(double overlap)> run;
    const char* told;  // what the user reads ("": a beep only, the field shows the setting again)
    int exit;          // 0: no job was run
    // The overlap and the panel's shorter side the host keeps, in mm (0: not
    // looked at; a panel of -1: the model's own, larger than the plotter's).
    double overlap, panel;
  };
  auto type = [](int item, double millimetres) {
    char line[40];
    std::snprintf(line, sizeof line, "type palette %d %.10g", item, millimetres);
    return std::string(line);
  };
  const Road roads[] = {
      {"the palette's overlap field",
       [&](double overlap) { return host({openTiles, type(93, overlap), "expect palette 93 3"}, tiled(3, true)); },
       "", 0, kOwnOverlap, kHeight},
      // An overlap of 30 mm, the panel typed as large (37.5 stands for it),
      // as large as shown (37.499999) or smaller.
      {"the palette's panel field",
       [&](double overlap) {
         const double panel = overlap == kHeight ? 30 : overlap == kShownHeight ? 30.000001 : 25;
         return host({openTiles, type(84, panel), type(87, panel)}, tiled(30, true));
       },
       "", 0, 30, kHeight},
      // No door lets the pair in; set as though one had, the job stops.
      {"the output dialog's file button",
       [&](double overlap) { return host({"click palette 110", "click output 3"}, tiled(overlap, true)); },
       "This job cannot be cut into panels: the overlap of ", 1, 0, 0},
      // plotjob names the setting and its range as --set takes it, in points.
      {"plotjob --set", [&](double overlap) { return plotjob(tiled(overlap, true)); },
       "\" for KVL_PLT_OVERL: with the panel of 170.07876 x 106.299225 (KVL_PlXPAN x KVL_PlYPAN) it takes a "
       "number from 0 to less than 106.299225, the panel's shorter side",
       2, 0, 0},
      {"a preference file, plotjob", [&](double overlap) { return plotjob({}, nullptr, prefsWith(overlap)); },
       "plotjob: the job stopped. The saved panel and overlap of SummaCut R 60 were not taken: the overlap of ", 1, 0, 0},
      {"a preference file, the host", [&](double overlap) { return host({}, {}, nullptr, prefsWith(overlap)); },
       "The saved panel and overlap of SummaCut R 60 were not taken: the overlap of ", 0, kOwnOverlap, -1},
      {"a change of model",
       [&](double overlap) {
         return host({"choose palette -5 88", "if port: click port 1"}, {}, nullptr, prefsWith(overlap, "HPGL Generic"));
       },
       "The saved panel and overlap of HPGL Generic were not taken: the overlap of ", 0, kOwnOverlap, -1},
      {"the palette's read button",
       [&](double overlap) {
         return overThePlotter([&](Sim sim) {
           return host({openTiles, "click palette 90", "click message 1"}, tiled(overlap, false), sim);
         });
       },
       "The plotter's area was not taken as the panel: the overlap of ", 0, 0, -1},
      {"the output dialog's box 35 and OK",
       [&](double overlap) {
         return overThePlotter([&](Sim sim) {
           return host({"click palette 110", "click output 35", "click output 1"}, tiled(overlap, false), sim);
         });
       },
       "The plotter's area was not taken as the panel: the overlap of ", 1, 0, 0},
      {"plotjob --hard-clip",
       [&](double overlap) {
         return overThePlotter([&](Sim sim) { return plotjob(tiled(overlap, false), sim, {}, true); });
       },
       "plotjob: alert: The plotter's area was not taken as the panel: the overlap of ", 1, 0, 0},
      {"plotjob, box 35 and OK",
       [&](double overlap) {
         return overThePlotter([&](Sim sim) {
           std::vector<std::string> settings = tiled(overlap, false);
           settings.push_back("KVL_OUT_DORARDCBX=1");
           return plotjob(settings, sim);
         });
       },
       "plotjob: alert: The plotter's area was not taken as the panel: the overlap of ", 1, 0, 0},
  };
  for (const Road& road : roads) {
    // As large as the panel, larger, and as large as the fields show it (a
    // millionth of a millimetre less: 37.50 to two decimals).
    for (const double overlap : {kHeight, 40.0, kShownHeight}) {
      SCOPED_TRACE(std::string(road.name) + ", overlap " + number(overlap) + " mm");
      fs::remove_all(out());
      fs::remove_all(home / "Documents");
      const End e = road.run(overlap);
      EXPECT_NE(e.told.find(road.told), std::string::npos) << e.told;
      const std::string named = number(overlap == kShownHeight ? kHeight : overlap) +
                                " mm is not smaller than the panel of 60 x 37.5 mm";
      if (road.exit != 2 && road.told[0]) {
        EXPECT_NE(e.told.find(named), std::string::npos) << e.told;
      }
      if (road.exit != 0) {
        EXPECT_EQ(e.exit, road.exit) << e.told;
        EXPECT_EQ(e.written, 0u);
      }
      EXPECT_EQ(e.sent.find("SP1;"), std::string::npos) << "no panel reached the plotter";
      EXPECT_TRUE(e.portFree) << "nothing holds the port";
      EXPECT_EQ(e.told.find("File done"), std::string::npos) << e.told;
      if (road.overlap) {
        EXPECT_NEAR(e.overlap, road.overlap, 1e-6);
      }
      if (road.panel > 0) {
        EXPECT_NEAR(e.panel, road.panel, 1e-6);
      } else if (road.panel < 0) {
        EXPECT_GT(e.panel, kHeight) << "the model's own panel stays";
      }
    }
  }
}

// The model's own overlap of 3 mm (8.503938 points) against a panel of 3 mm
// as it is typed, set or read (3 x 2.834646 is 8.503938000000002 points):
// equal as the fields show them, so by every road the panel is refused or
// the job stops before its first write, as for a panel smaller than the
// overlap.
TEST_F(OverlapRoads, APanelEqualToTheOverlapAsTypedOrReadIsRefused) {
  using Sim = plottersim::Simulator*;
  const std::string panel = "8.503938000000002", height = mm(kHeight);
  const std::vector<std::string> overlapOn = {"KVL_PlEmul=17001", "KVL_Plotteraxis=0", "KVL_OUTPORTR=0",
                                              "KVL_OUT_OVERLCBX=1"};
  std::vector<std::string> panelSet = overlapOn;
  panelSet.insert(panelSet.end(), {"KVL_PlYPAN=" + height, "KVL_PlXPAN=" + panel});
  const std::string named = "the overlap of 3 mm is not smaller than the panel of 3 x 37.5 mm";
  struct Road {
    const char* name;
    std::function<End()> run;
    const char* told;  // "": a beep only
    int exit;          // 0: no job was run
  };
  const Road roads[] = {
      {"the palette's panel field",
       [&] { return host({"click palette 81", "type palette 84 3"}, overlapOn); }, "", 0},
      {"plotjob --set", [&] { return plotjob(panelSet); },
       "bad value \"8.503938000000002\" for KVL_PlXPAN: with the overlap of 8.503938 (KVL_PLT_OVERL) it takes a "
       "number from 8.53228446, up to 1000000: the palette shows the panel above the overlap of 3 mm",
       2},
      {"a preference file, plotjob", [&] { return plotjob({}, nullptr, prefsHolding(panel, height, "8.503938")); },
       "plotjob: the job stopped. The saved panel and overlap of SummaCut R 60 were not taken: ", 1},
      {"a preference file, the host", [&] { return host({}, {}, nullptr, prefsHolding(panel, height, "8.503938")); },
       "The saved panel and overlap of SummaCut R 60 were not taken: ", 0},
      {"the output dialog's box 35 and OK",
       [&] {
         return overThePlotter(
             [&](Sim sim) { return host({"click palette 110", "click output 35", "click output 1"}, overlapOn, sim); },
             120, 1500);
       },
       "The plotter's area was not taken as the panel: ", 1},
      {"plotjob --hard-clip",
       [&] { return overThePlotter([&](Sim sim) { return plotjob(overlapOn, sim, {}, true); }, 120, 1500); },
       "plotjob: alert: The plotter's area was not taken as the panel: ", 1},
      // Set past the doors, as no road lets it in: the job stops.
      {"the engine's check", [&] { return host({"click palette 110", "click output 3"}, panelSet); },
       "This job cannot be cut into panels: ", 1},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    fs::remove_all(out());
    fs::remove_all(home / "Documents");
    const End e = road.run();
    EXPECT_NE(e.told.find(road.told), std::string::npos) << e.told;
    if (road.told[0] && road.exit != 2) {
      EXPECT_NE(e.told.find(named), std::string::npos) << e.told;
    }
    if (road.exit != 0) {
      EXPECT_EQ(e.exit, road.exit) << e.told;
      EXPECT_EQ(e.written, 0u);
    } else {
      EXPECT_NEAR(e.overlap, kOwnOverlap, 1e-9);
      EXPECT_GT(e.panel, kOwnOverlap + 1) << "the panel stays the model's";
    }
    EXPECT_EQ(e.sent.find("SP1;"), std::string::npos) << "no panel reached the plotter";
    EXPECT_EQ(e.told.find("File done"), std::string::npos) << e.told;
  }
}

// A saved pair is taken or refused alike whatever the display unit of the
// session that loads it: a pair typed in millimetres that fits stays when
// the next session shows inches, feet or points (where both may show
// alike), and one that does not fit, or is shown equal in millimetres, is
// refused in every unit.
TEST_F(OverlapRoads, ASavedPairIsTakenOrRefusedAlikeInEveryDisplayUnit) {
  struct Pair {
    double overlap, panel;  // mm
    bool fits;
  };
  const Pair pairs[] = {{49.99, 50, true}, {49.999999, 50, false}, {50, 50, false}, {51, 50, false}};
  for (const int unit : {kQVR_UnitPoint, kQVR_UnitInch, kQVR_UnitFoot, kQVR_UnitMillimetre}) {
    for (const Pair& pair : pairs) {
      SCOPED_TRACE("unit " + std::to_string(unit) + ", overlap " + number(pair.overlap) + " mm, panel " +
                   number(pair.panel) + " mm");
      const End e = host({}, {}, nullptr,
                         prefsHolding(mm(pair.panel), mm(pair.panel), mm(pair.overlap), "SummaCut R 60", unit));
      const bool refused = e.told.find("The saved panel and overlap of SummaCut R 60 were not taken: ") !=
                           std::string::npos;
      EXPECT_EQ(refused, !pair.fits) << e.told;
      EXPECT_NEAR(e.overlap, pair.fits ? pair.overlap : kOwnOverlap, 1e-6);
      if (pair.fits) {
        EXPECT_NEAR(e.panel, pair.panel, 1e-6);
      } else {
        EXPECT_GT(e.panel, pair.panel) << "the model's own panel stays";
      }
    }
  }
}

// A saved pair the model's settings refused is said by plotjob even when
// --set gives one half of it: the job goes on with the setting given over
// the model's own, and the user reads what was not used.
TEST_F(OverlapRoads, PlotjobSaysARefusedSavedPairWhenSetGivesTheOtherHalf) {
  const End e = plotjob({"KVL_PlEmul=17001", "KVL_PlXPAN=400"}, nullptr, prefsHolding("200", "200", "300"));
  EXPECT_EQ(e.exit, 0) << e.told;
  EXPECT_NE(e.told.find("plotjob: The saved panel and overlap of SummaCut R 60 were not taken: the overlap of "
                        "105.83 mm is not smaller than the panel of 70.55 x 70.55 mm"),
            std::string::npos)
      << e.told;
  EXPECT_NE(e.told.find("The model's own panel and overlap are used instead. --set gives KVL_PlXPAN=400 over them."),
            std::string::npos)
      << e.told;
  EXPECT_GT(e.written, 0u);
}

}  // namespace
