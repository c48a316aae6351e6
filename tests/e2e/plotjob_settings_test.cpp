// The plotjob command on bad settings, preference files and output places,
// run as a user runs it: every case of the settings corpus (one file each:
// the arguments it adds, or a preference file) ends with its exit status and
// the words of its message, and what a preference file holds out of range
// or not finite is said, with what is used instead; then the places a job is
// written to and the names it is written under: each case with its status
// and message, and a drawing named with 32 accented letters gives folder and
// file names that read back as UTF-8 of whole characters.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/E2ESupport.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const fs::path kCorpus = fs::path(KORV_SOURCE_DIR) / "tests" / "e2e" / "settings";

const char* const kDrawing = kKorvE2EDrawing;

// The plot files a run listed: lines that name a plot file.
std::vector<std::string> listed(const std::string& out) {
  std::vector<std::string> files;
  for (const std::string& line : korvLines(out))
    if (line.size() > 4 && (line.compare(line.size() - 4, 4, ".TXT") == 0)) files.push_back(line);
  return files;
}

// True when `s` is well-formed UTF-8.
bool wholeUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = (unsigned char)s[i];
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if (((unsigned char)s[i + k] & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

using Ran = KorvRan;

// A scratch folder of the test's own with the drawing in it, gone afterwards.
class PlotjobSettings : public ::testing::Test {
 protected:
  KorvTempFolder scratch{"korv-settings"};
  const fs::path tmp = scratch.path();
  const fs::path out = tmp / "out", drawing = tmp / "drawing.svg";

  void SetUp() override { std::ofstream(drawing) << kDrawing; }
  void TearDown() override {
    // A folder made read-only by a case is emptied with the rest.
    std::error_code ec;
    fs::permissions(out, fs::perms::owner_all, fs::perm_options::add, ec);
  }

  // Runs build/plotjob with `args`, standard output and error caught.
  Ran plotjob(std::vector<std::string> args) {
    args.insert(args.begin(), std::string(KORV_BUILD_DIR) + "/plotjob");
    return korvRun(std::move(args), environ, tmp);
  }

  // The usual job on the drawing into `out` (unless `extra` names another
  // place), in HP-GL, with `extra` after.
  Ran job(const std::vector<std::string>& extra, const fs::path& d = {}) {
    std::vector<std::string> args = {(d.empty() ? drawing : d).string(), "--emulation", "17001"};
    if (std::find(extra.begin(), extra.end(), "--out") == extra.end()) args.insert(args.end(), {"--out", out.string()});
    args.insert(args.end(), extra.begin(), extra.end());
    return plotjob(args);
  }

  // A preference file `name` in the scratch folder holding `sections`.
  fs::path prefsFile(const char* name, const std::string& sections) {
    const fs::path p = tmp / name;
    std::ofstream(p) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << sections
                     << "</dict></plist>\n";
    return p;
  }

  // A failed run lists no plot file and leaves none below the output folder.
  void expectNothingLeft(const Ran& ran) {
    EXPECT_TRUE(listed(ran.out).empty()) << ran.out;
    for (const fs::path& p : korvFilesBelow(out)) ADD_FAILURE() << "left behind: " << p;
  }
};

struct CorpusCase {
  const char* file;  // of the corpus: arguments (.args) or a preference file (.plist)
  int exit;
  const char* told;  // words of the message on standard error ("" for none)
};

class SettingsCorpus : public PlotjobSettings, public ::testing::WithParamInterface<CorpusCase> {};

TEST_P(SettingsCorpus, EndsWithItsStatusAndMessage) {
  const CorpusCase& c = GetParam();
  const fs::path file = kCorpus / c.file;
  std::vector<std::string> args;
  if (file.extension() == ".plist") {
    args = {"--prefs", file.string()};
  } else {
    for (const std::string& line : korvLines(korvReadFile(file))) args.push_back(line == "@DRAWING" ? drawing.string() : line);
  }
  const std::string before = korvReadFile(file);
  const Ran ran = job(args);
  EXPECT_EQ(ran.code, c.exit) << ran.err;
  EXPECT_NE(ran.err.find(c.told), std::string::npos) << "want: " << c.told << "\n" << ran.err;
  EXPECT_EQ(korvReadFile(file), before) << "an input is only read";
  EXPECT_EQ(korvReadFile(drawing), kDrawing) << "the drawing is only read";
  EXPECT_FALSE(fs::exists(drawing.string() + ".corrupt"));
  EXPECT_NE(c.exit, 0) << "every case of the corpus stops the job";
  EXPECT_EQ(ran.err.find("File done"), std::string::npos) << ran.err;
  expectNothingLeft(ran);
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, SettingsCorpus,
    ::testing::Values(
        CorpusCase{"panel_copies_zero.args", 2, "bad value \"0\" for KVL_OUT_PANCOP: it takes a whole number in 1..998"},
        CorpusCase{"panel_copies_1e9.args", 2, "bad value \"1e9\" for KVL_OUT_PANCOP: it takes a whole number in 1..998"},
        CorpusCase{"frame_passes_1e9.args", 2, "bad value \"1e9\" for KVL_OUT_STPS: it takes a whole number in 1..99999"},
        CorpusCase{"scale_zero.args", 2, "bad value \"0\" for KVL_OUT_SCAL: it takes a number in 0.01..1000000"},
        CorpusCase{"scale_below_zero.args", 2, "for KVL_OUT_SCALL: it takes a number in 0.01..1000000"},
        CorpusCase{"scale_not_a_number.args", 2, "bad value \"nan\" for KVL_OUT_SCAL"},
        // A length is given in points, and its range told in the display unit too.
        CorpusCase{"frame_width_minus_1e308.args", 2,
                   "bad value \"-1e308\" for KVL_OUT_FRA_L: it takes a number of points in 0..2834.646 (0..1000 mm)"},
        // The model is chosen with --device, which chooses its series and
        // settings with it.
        CorpusCase{"device_id_smallest_integer.args", 2,
                   "KVL_DeviceID comes with the plotter model: give the model with --device"},
        // The model's own limits.
        CorpusCase{"pressure_above_the_model.args", 2, "bad value \"1e6\" for KVL_PlPres: it takes a number in 0..400"},
        CorpusCase{"axis_not_whole.args", 2, "for KVL_Plotteraxis: it takes a whole number in 0..3"},
        // The Aristo Liberty's vacuum delay row holds 1 to 10 ms.
        CorpusCase{"liberty_vacuum_delay_past_its_row.args", 2,
                   "bad value \"100000\" for KVL_PlZVacDel: it takes a number in 1..10"},
        // A point's halves take '.' for decimals: a second ',' is no decimal mark.
        CorpusCase{"dialog_point_three_numbers.args", 2,
                   "bad value \"10,20,30\" for KVL_M_Dialog: it takes a point H,V: two numbers from -32767 to "
                   "32767, each written in digits with at most one '.'"},
        // The unit given is the one the pair is held against: 3.05 mm
        // against 3.1 mm, both shown as 0.12 inch.
        CorpusCase{"overlap_against_the_panel_in_inches.args", 2,
                   "bad value \"8.78740157480315\" for KVL_PlXPAN: with the overlap of 8.645669291 (KVL_PLT_OVERL) "
                   "it takes a number from 9.36, up to 1000000: the palette shows the panel above the overlap of "
                   "0.12 \""},
        CorpusCase{"resolution_of_the_model.args", 2,
                   "KVL_PlResX comes with the plotter model: give the model with --device"},
        CorpusCase{"panel_range_reversed.args", 2,
                   "bad value \"1\" for KVL_OUT_TOPAN: with KVL_OUT_FRPAN 2 it takes a whole number in 2..250000"},
        // Each in range, but no panel of the four lies between them.
        CorpusCase{"panel_range_beyond_the_panels.args", 1,
                   "the panels 5 to 6 were asked for, but this job has 4; nothing was plotted !"},
        CorpusCase{"panel_range_of_one_beyond_the_panels.args", 1,
                   "panel 5 was asked for, but this job has 4; nothing was plotted !"},
        // A key the plug-in writes is never set: its value is another's.
        CorpusCase{"panel_of_the_saved_copy.args", 2,
                   "KVL_OUT_YPAN is written by the plug-in, never set: set KVL_PlYPAN instead"},
        CorpusCase{"prefs_the_drawing_itself.args", 2,
                   "drawing.svg cannot be used (it is not a preference file); it was left as it is."},
        // A number past an end is held there, a choice outside its range
        // and what is no number keep the model's own: all of it is said, by
        // the fields' labels, lengths in the display unit, as the settings
        // now hold them; the panel held at its least refuses the overlap
        // saved with it, which is said once, as the panel was saved.
        CorpusCase{"prefs_out_of_range.plist", 1,
                   "plotjob: Some saved settings of SummaCut R 60 were not taken as they were saved: KVL_DeviceID "
                   "-2147483648 lies outside 20001..20806, so 20411 is used; KVL_UnitID 2147483647 lies outside "
                   "0..5, so 3 is used; Scale 0 % lies outside 0.01..1000000 %, so 0.01 % is used; Scale (width) -50 "
                   "% lies outside 0.01..1000000 %, so 0.01 % is used; Copies 0 lies outside 1..99999, so 1 is used; "
                   "Repeats 1000000000 lies outside 1..99999, so 99999 is used; Copies of each panel 1000000000 lies "
                   "outside 1..998, so 998 is used; Frame (left) \"-1e308\" is not a number, so 0 mm is used; "
                   "Pressure 1000000 lies outside 0..400, so 400 is used.\nplotjob: the job stopped. The saved panel "
                   "and overlap of SummaCut R 60 were not taken: the overlap of 3 mm is not smaller than the panel of "
                   "0 x 600 mm"},
        // Infinities and NaN are no numbers as a field reads them.
        CorpusCase{"prefs_not_finite.plist", 1,
                   "Scale \"nan\" is not a number, so 100 % is used; Repeats \"nan\" is not a number, so 1 is used; "
                   "Copies of each panel \"inf\" is not a number, so 1 is used; Frame (left) \"-inf\" is not a number, "
                   "so 0 mm is used; Overlap \"1e999\" is not a number, so 3 mm is used.\nplotjob: the job stopped. "
                   "The saved panel and overlap of SummaCut R 60 were not taken: the overlap of 3 mm is not smaller "
                   "than the panel of 0.17 x 600 mm"}),
    [](const ::testing::TestParamInfo<CorpusCase>& info) {
      std::string name = info.param.file;
      for (char& ch : name)
        if (ch == '.') ch = '_';
      return name;
    });

// plotjob has no palette to show the copies it lowered to what fits: it
// says how many were asked for, how many are plotted and what limited them,
// from --set or a preference file alike, and the job is done; copies that
// fit are not spoken of.
TEST_F(PlotjobSettings, CopiesLoweredToWhatFitsAreTold) {
  const fs::path prefs = prefsFile(
      "copies.plist", "<key>QVR SummaCut R 60 3.0</key><dict><key>KVL_OUT_COP</key><real>99999</real></dict>");
  const std::string told = "plotjob: 99999 copies were asked for, but only 564 fit on the panel: 564 are plotted\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--set", "KVL_OUT_COP=99999"}, {"--prefs", prefs.string()}}) {
    SCOPED_TRACE(args[0]);
    fs::remove_all(out);
    const Ran ran = job(args);
    EXPECT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(ran.err, told);
    ASSERT_EQ(listed(ran.out).size(), 1u);
    fs::remove_all(tmp / "fit");
    const Ran fit = job({"--set", "KVL_OUT_COP=564", "--out", (tmp / "fit").string()});
    ASSERT_EQ(listed(fit.out).size(), 1u);
    EXPECT_EQ(korvReadFile(listed(ran.out)[0]), korvReadFile(listed(fit.out)[0]));
  }
  // A drawing wider than half the panel's length: one copy fits.
  const fs::path wide = tmp / "wide.svg";
  std::ofstream(wide) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2500mm\" height=\"500mm\""
                         " viewBox=\"0 0 2500 500\"><rect x=\"1\" y=\"1\" width=\"2490\" height=\"490\""
                         " fill=\"none\" stroke=\"black\"/></svg>";
  fs::remove_all(out);
  const Ran one = job({"--set", "KVL_OUT_COP=3"}, wide);
  EXPECT_EQ(one.code, 0) << one.err;
  EXPECT_EQ(one.err, "plotjob: 3 copies were asked for, but only 1 fits on the panel: 1 is plotted\n");
  // The user's own copy grid holds fewer than the panel: the grid is named.
  fs::remove_all(out);
  const Ran grid = job({"--set", "KVL_OUT_KPCOPIES=0", "--set", "KVL_OUT_COPX=3", "--set", "KVL_OUT_COPY=2", "--set",
                        "KVL_OUT_COP=10"});
  EXPECT_EQ(grid.code, 0) << grid.err;
  EXPECT_EQ(grid.err, "plotjob: 10 copies were asked for, but only 6 fit in the copy grid of 3 x 2: 6 are plotted\n");
  EXPECT_EQ(job({"--set", "KVL_OUT_COP=2"}).err, "");
}

// A range that runs on past the job's last panel ends there, as the output
// dialog's field holds it: plotjob says so, and the job plots what the
// range held of it, as the range that ends there does.
TEST_F(PlotjobSettings, APanelRangePastTheLastPanelEndsThereAndIsTold) {
  const std::vector<std::string> fourPanels = {"--set", "KVL_PlXPAN=200", "--set", "KVL_PlYPAN=100",
                                               "--set", "KVL_Plotteraxis=0"};
  const struct {
    const char *from, *to, *told;
    size_t files;
  } cases[] = {
      {"3", "6", "plotjob: the panels 3 to 6 were asked for, but this job has 4: the panels 3 to 4 are plotted\n", 2},
      {"4", "5", "plotjob: the panels 4 to 5 were asked for, but this job has 4: panel 4 is plotted\n", 1},
      {"3", "4", "", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + ".." + c.to);
    std::vector<std::string> args = fourPanels;
    args.insert(args.end(), {"--set", std::string("KVL_OUT_FRPAN=") + c.from, "--set",
                             std::string("KVL_OUT_TOPAN=") + c.to});
    fs::remove_all(out);
    const Ran ran = job(args);
    EXPECT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(ran.err, c.told);
    const std::vector<std::string> files = listed(ran.out);
    ASSERT_EQ(files.size(), c.files);
    args.back() = "KVL_OUT_TOPAN=4";
    fs::remove_all(tmp / "held");
    args.insert(args.end(), {"--out", (tmp / "held").string()});
    const Ran held = job(args);
    ASSERT_EQ(listed(held.out).size(), c.files);
    for (size_t i = 0; i < c.files; ++i) EXPECT_EQ(korvReadFile(files[i]), korvReadFile(listed(held.out)[i]));
  }
}

// A number saved as a text is read as --set reads that text (a field's
// ',' as its decimal mark too), and held to its range as any saved number;
// a switch, or a text that is no number, is said as it was written and the
// model's own is used; what the file held in its own type is taken.
TEST_F(PlotjobSettings, NumbersSavedAsTextAreReadAsSetReadsThem) {
  const fs::path prefs = prefsFile("types.plist",
                                   "<key>QVR SummaCut R 60 3.0</key><dict>"
                                   "<key>KVL_OUT_SCAL</key><string>62,5</string>"
                                   "<key>KVL_OUT_COP</key><true/>"
                                   "<key>KVL_Plotteraxis</key><string></string>"
                                   "<key>KVL_OUT_PANCOP</key><string>1e3</string>"
                                   "<key>KVL_PlPres</key><string>1000000</string>"
                                   "<key>KVL_OUT_STPS</key><integer>2</integer></dict>");
  const Ran ran = job({"--prefs", prefs.string()});
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(ran.err,
            "plotjob: Some saved settings of SummaCut R 60 were not taken as they were saved: Copies \"true\" is not "
            "a number, so 1 is used; Copies of each panel \"1e3\" is not a number, so 1 is used; Plotter axis \"\" "
            "is not a number, so 0 is used; Pressure 1000000 lies outside 0..400, so 400 is used.\n");
  ASSERT_EQ(listed(ran.out).size(), 1u);
  const Ran own = job({"--set", "KVL_OUT_STPS=2", "--set", "KVL_OUT_SCAL=62,5", "--set", "KVL_PlPres=400", "--out",
                       (tmp / "own").string()});
  ASSERT_EQ(listed(own.out).size(), 1u) << own.err;
  EXPECT_EQ(korvReadFile(listed(ran.out)[0]), korvReadFile(listed(own.out)[0]));
}

// A switch saved as a number or a text is read as --set reads its text
// (a number as it was written); what is neither on nor off is told, and
// the model's own is used.
TEST_F(PlotjobSettings, SwitchesSavedInAnotherTypeAreReadAsSetReadsThem) {
  const Ran set = job({"--set", "KVL_OUT_MIRCBX=1", "--out", (tmp / "set").string()});
  ASSERT_EQ(listed(set.out).size(), 1u) << set.err;
  const std::string mirrored = korvReadFile(listed(set.out)[0]);
  for (const char* saved : {"<integer>1</integer>", "<real>1</real>", "<string>yes</string>", "<string>true</string>"}) {
    SCOPED_TRACE(saved);
    fs::remove_all(out);
    const fs::path prefs = prefsFile(
        "switch.plist", std::string("<key>QVR SummaCut R 60 3.0</key><dict><key>KVL_OUT_MIRCBX</key>") + saved + "</dict>");
    const Ran ran = job({"--prefs", prefs.string()});
    EXPECT_EQ(ran.err, "");
    ASSERT_EQ(listed(ran.out).size(), 1u);
    EXPECT_EQ(korvReadFile(listed(ran.out)[0]), mirrored);
  }
  const fs::path prefs = prefsFile("unread.plist",
                                   "<key>QVR SummaCut R 60 3.0</key><dict>"
                                   "<key>KVL_OUT_OPTICBX</key><integer>2</integer>"
                                   "<key>KVL_OUT_MIRCBX</key><string>maybe</string></dict>");
  const Ran ran = job({"--prefs", prefs.string()});
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(ran.err,
            "plotjob: Some saved settings of SummaCut R 60 were not taken as they were saved: KVL_OUT_OPTICBX \"2\" is "
            "neither on nor off, so off is used; KVL_OUT_MIRCBX \"maybe\" is neither on nor off, so off is used.\n");
}

// Where the job goes and what the user is told when it cannot go there.
struct PlaceCase {
  const char* name;
  // Makes the case in the scratch folder; gives the arguments after the usual ones.
  std::function<std::vector<std::string>(const fs::path& tmp, const fs::path& out)> setUp;
  int exit;
  const char* told;
};

class Places : public PlotjobSettings, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Places, EndWithTheirStatusAndAMessageNamingTheProblem) {
  const PlaceCase& c = GetParam();
  if (c.name == std::string("read_only_out") && ::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const Ran ran = job(c.setUp(tmp, out));
  EXPECT_EQ(ran.code, c.exit) << ran.err;
  EXPECT_NE(ran.err.find(c.told), std::string::npos) << "want: " << c.told << "\n" << ran.err;
  if (c.exit != 0) expectNothingLeft(ran);
}

using Args = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Cases, Places,
    ::testing::Values(
        PlaceCase{"read_only_out",
                  [](const fs::path&, const fs::path& out) {
                    fs::create_directories(out);
                    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
                    return Args{};
                  },
                  1, "can't create the folder \"" "/out/QVR_drawing.svg\" (permission denied, error -54)"},
        PlaceCase{"nine_hundred_and_ninety_nine_folders",
                  [](const fs::path&, const fs::path& out) {
                    fs::create_directories(out / "QVR_drawing.svg");
                    for (int n = 2; n <= 999; ++n) fs::create_directory(out / ("QVR_drawing.svg-" + std::to_string(n)));
                    return Args{};
                  },
                  1, "/out/QVR_drawing.svg-999\" (an item of that name is already there, error -48)"},
        PlaceCase{"out_a_link_to_nothing",
                  [](const fs::path& tmp, const fs::path& out) {
                    fs::create_symlink(tmp / "nowhere", out);
                    return Args{};
                  },
                  2, "/out: it is a symbolic link to "},
        PlaceCase{"out_empty", [](const fs::path&, const fs::path&) { return Args{"--out", ""}; }, 2,
                  "plotjob: --out names no folder"},
        PlaceCase{"prefs_a_folder", [](const fs::path& tmp, const fs::path&) { return Args{"--prefs", tmp.string()}; },
                  2, "cannot be used (it is a folder)"},
        PlaceCase{"prefs_missing",
                  [](const fs::path& tmp, const fs::path&) { return Args{"--prefs", (tmp / "none.plist").string()}; },
                  2, "none.plist cannot be used (it does not exist)."},
        PlaceCase{"prefs_empty", [](const fs::path&, const fs::path&) { return Args{"--prefs", ""}; }, 2,
                  "plotjob: --prefs names no file"},
        PlaceCase{"device_zero", [](const fs::path&, const fs::path&) { return Args{"--device", "0"}; }, 2,
                  "plotjob: 0 is no plotter model of the catalogue"}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// The roads of a number into the job, as plotjob runs them: a model's
// printed range end is taken and one step beyond refused with that range
// (held at the end, and said, from the preference file); a number its field
// shows whole is sent as that whole number, from --set and from the
// preference file alike; a number a field could not hold is none.
TEST_F(PlotjobSettings, NumbersReachTheJobAsTheFieldsTakeThem) {
  // A preference file that holds the FC21xx's pressure as `pressure`.
  auto pressureSaved = [&](const char* name, const char* pressure) {
    return prefsFile(name, std::string("<key>QVR Graphtec FC21xx 47 3.0</key><dict><key>KVL_PlPres</key><real>") +
                               pressure + "</real></dict>");
  };
  const fs::path prefs = pressureSaved("prefs.plist", "7.5"), past = pressureSaved("past.plist", "16");
  const std::vector<std::string> pressure = {"--device", "20120", "--set", "KVL_PlDrMode=66",
                                             "--set",    "KVL_PlChPressure=1"};
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const struct {
    const char* name;
    std::vector<std::string> args;
    int exit;
    const char* told;  // on standard error; "" for nothing
    const char* sent;  // in the plot file; "" for nothing to look for
  } cases[] = {
      {"Houston maximum", {"--device", "20030", "--set", "KVL_PlUpVel=7.623"}, 0, "", ""},
      {"Houston beyond", {"--device", "20030", "--set", "KVL_PlUpVel=7.624"}, 2,
       "bad value \"7.624\" for KVL_PlUpVel: it takes a number in 2.541..7.623", ""},
      {"pressure by --set", with(pressure, {"--set", "KVL_PlPres=7.5"}), 0, "", "FS8"},
      {"pressure from the preference file", with(pressure, {"--prefs", prefs.string()}), 0, "", "FS8"},
      // Past the model's limit: --set refuses it, the file's is held at the
      // limit, as the field holds it, and said.
      {"pressure past the limit by --set", with(pressure, {"--set", "KVL_PlPres=16"}), 2,
       "bad value \"16\" for KVL_PlPres: it takes a number in 1..15", ""},
      {"pressure past the limit from the preference file", with(pressure, {"--prefs", past.string()}), 0,
       "plotjob: Some saved settings of Graphtec FC21xx 47 were not taken as they were saved: Pressure 16 lies "
       "outside 1..15, so 15 is used.\n",
       "FS15"},
      {"pressure in hexadecimal", with(pressure, {"--set", "KVL_PlPres=0xA"}), 2,
       "bad value \"0xA\" for KVL_PlPres: it takes a number in 1..15, written in digits", ""},
      {"pressure with an exponent", with(pressure, {"--set", "KVL_PlPres=1e1"}), 2, "written in digits", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(out);
    std::vector<std::string> args = {drawing.string(), "--out", out.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Ran ran = plotjob(args);
    EXPECT_EQ(ran.code, c.exit) << ran.err;
    EXPECT_NE(ran.err.find(c.told), std::string::npos) << ran.err;
    if (c.exit != 0) {
      expectNothingLeft(ran);
      continue;
    }
    const std::vector<std::string> files = listed(ran.out);
    ASSERT_EQ(files.size(), 1u) << ran.out;
    if (*c.sent) {
      EXPECT_NE(korvReadFile(files[0]).find(std::string(c.sent) + ";"), std::string::npos);
    }
  }
}

// The preference file reads a number as --set reads it: a decimal comma,
// an integer where a real is kept and a whole real where an integer is
// kept give the job --set gives, not the model's own, and nothing is told.
TEST_F(PlotjobSettings, TheFileReadsNumbersAsSetDoes) {
  // The FC21xx sends its pressure when it is switched on.
  auto run = [&](const fs::path& place, std::vector<std::string> more) {
    std::vector<std::string> args = {drawing.string(), "--out",  place.string(),         "--device", "20120",
                                     "--set",          "KVL_PlDrMode=66", "--set", "KVL_PlChPressure=1"};
    args.insert(args.end(), more.begin(), more.end());
    return plotjob(args);
  };
  const Ran own = run(tmp / "own", {});
  ASSERT_EQ(listed(own.out).size(), 1u) << own.err;
  const struct {
    const char* saved;  // in the FC21xx's section of the file
    const char* set;
  } cases[] = {
      {"<key>KVL_OUT_SCAL</key><real>3,5</real>", "KVL_OUT_SCAL=3,5"},
      {"<key>KVL_PlPres</key><integer>8</integer>", "KVL_PlPres=8"},
      {"<key>KVL_Plotteraxis</key><real>2</real>", "KVL_Plotteraxis=2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    const fs::path prefs =
        prefsFile("numbers.plist", std::string("<key>QVR Graphtec FC21xx 47 3.0</key><dict>") + c.saved + "</dict>");
    fs::remove_all(tmp / "saved");
    fs::remove_all(tmp / "set");
    const Ran saved = run(tmp / "saved", {"--prefs", prefs.string()});
    const Ran given = run(tmp / "set", {"--set", c.set});
    ASSERT_EQ(saved.code, 0) << saved.err;
    ASSERT_EQ(given.code, 0) << given.err;
    EXPECT_EQ(saved.err, "");
    ASSERT_EQ(listed(saved.out).size(), 1u);
    ASSERT_EQ(listed(given.out).size(), 1u);
    EXPECT_EQ(korvReadFile(listed(saved.out)[0]), korvReadFile(listed(given.out)[0]));
    EXPECT_NE(korvReadFile(listed(saved.out)[0]), korvReadFile(listed(own.out)[0]));
  }
}

// What the file held and was not taken is told in the unit the job runs
// in, the one --set KVL_UnitID gives over the saved one, and a length past
// what a field can show is told whole (the field's ten digits wrapped
// 1e9 points to "42949672.95").
TEST_F(PlotjobSettings, WhatTheFileHeldIsToldInTheUnitOfTheJob) {
  const fs::path prefs =
      prefsFile("untaken.plist",
                "<key>QVR Korvelix 3.0 Globals</key><dict><key>KVL_UnitID</key><integer>3</integer></dict>"
                "<key>QVR SummaCut R 60 3.0</key><dict>"
                "<key>KVL_OUT_FRA_T</key><real>1000000000</real>"
                "<key>KVL_PLT_OVERL</key><real>72</real><key>KVL_PlXPAN</key><real>36</real></dict>");
  const struct {
    const char* unit;
    const char* frame;
    const char* pair;
  } cases[] = {
      {"KVL_UnitID=1", "Frame (top) 13888888.89 \" lies outside 0..39.37 \", so 39.37 \" is used.",
       "the overlap of 1 \" is not smaller than the panel of 0.5 x 23.62 \""},
      {"KVL_UnitID=0", "Frame (top) 1000000000 pt lies outside 0..2834 pt, so 2834 pt is used.",
       "the overlap of 72 pt is not smaller than the panel of 36 x 1700 pt"},
      {"KVL_UnitID=3", "Frame (top) 352777736.62 mm lies outside 0..1000 mm, so 1000 mm is used.",
       "the overlap of 25.4 mm is not smaller than the panel of 12.7 x 600 mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    const Ran ran = job({"--prefs", prefs.string(), "--set", c.unit});
    EXPECT_EQ(ran.code, 1);
    EXPECT_NE(ran.err.find(c.frame), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find(c.pair), std::string::npos) << ran.err;
  }
}

// A symbolic link that leads nowhere holds its name: the job goes to the
// next free one, and the link stays.
TEST_F(PlotjobSettings, ALinkToNothingUnderTheProposedNameIsPassedBy) {
  fs::create_directories(out);
  fs::create_symlink(tmp / "nowhere", out / "QVR_drawing.svg");
  const Ran ran = job({});
  ASSERT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(listed(ran.out), std::vector<std::string>{(out / "QVR_drawing.svg-2" / "QVR_drawing.svg-2.TXT").string()});
  EXPECT_TRUE(fs::is_symlink(out / "QVR_drawing.svg"));
}

// A drawing named with 32 accented letters (64 bytes, more than a file
// reference (FSSpec) holds): the names are cut before the last letter, never
// inside it, and read back as the drawing's letters.
TEST_F(PlotjobSettings, AccentedNamesComeOutAsWholeCharacters) {
  std::string accents;
  for (int k = 0; k < 32; ++k) accents += "\xC3\xA9";  // é
  const fs::path named = tmp / (accents + ".svg");
  std::ofstream(named) << kDrawing;
  const Ran ran = job({}, named);
  ASSERT_EQ(ran.code, 0) << ran.err;
  const std::string kept = "QVR_" + accents.substr(0, 31 * 2);  // the 63 bytes hold 31 letters whole
  ASSERT_EQ(listed(ran.out), std::vector<std::string>{(out / kept / (kept + ".TXT")).string()});
  size_t names = 0;
  for (auto it = fs::recursive_directory_iterator(out); it != fs::recursive_directory_iterator(); ++it, ++names) {
    const std::string name = it->path().filename().string();
    EXPECT_TRUE(wholeUtf8(name)) << name;
    EXPECT_EQ(name.rfind(kept, 0), 0u) << name;
  }
  EXPECT_EQ(names, 4u) << "the folder, its plot file, the job folder and the ticket";
}

}  // namespace
