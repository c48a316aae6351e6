// What a user meets first, run as the user runs the commands, in a home of
// the test's own without the device bundle (unless a row installs it): the
// mistakes a new user makes, each answered by one message that names the
// cause, once and first where it is a bad argument, and by the exit status
// both commands share, with no blank line and no console line unless
// --verbose asks for them;
// jobs too large to write, which stop before their first file with the count
// and the settings that made it; and the list of the catalogue's models.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/host/resources.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/support/PlotLanguages.h"
#include "tests/support/Regex.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string kBuild = KORV_BUILD_DIR;
const std::string kSample = std::string(KORV_SOURCE_DIR) + "/examples/sample.svg";

// A drawing of one path: a square, a thin strip, a tiny tick.
std::string drawingOf(const std::string& path) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"200\"><path d=\"" + path +
         "\" fill=\"none\" stroke=\"black\"/></svg>";
}

class FirstRun : public ::testing::Test {
 protected:
  KorvTempFolder folder{"korv-first"};
  const fs::path tmp = folder.path();
  const fs::path out = tmp / "out";

  // Runs `args` with the test's home; "DIR/" in an argument stands for the
  // scratch folder.
  KorvRan run(std::vector<std::string> args) {
    for (std::string& a : args)
      if (a.rfind("DIR/", 0) == 0) a = (tmp / a.substr(4)).string();
    std::vector<std::string> env = korvHomeEnvironment(tmp / "home", environ);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    return korvRun(args, envp.data(), tmp);
  }

  void write(const std::string& name, const std::string& text) { std::ofstream(tmp / name, std::ios::binary) << text; }
};

// Console lines of the plug-in, its loader and the device bundle.
bool holdsConsoleLines(const std::string& text) {
  for (const char* mark : {"[BundleLoader", "[S", "QVR_HARDC", "Update menu", "[QVR"})
    for (const std::string& line : korvLines(text))
      if (line.rfind(mark, 0) == 0 || line.rfind(std::string(" ") + mark, 0) == 0) return true;
  return false;
}

struct Mistake {
  const char* name;
  // "plotjob" and "host" stand for the commands, "PTY" for a serial port
  // that a program holds (with `bundle`).
  std::vector<std::string> args;
  int exit;
  const char* told;  // on standard error, or for korvelix-host's report on standard output
  const char* notTold = nullptr;  // said by nothing
  bool first = false;   // the first line of standard error says it
  bool bundle = false;  // the device bundle is installed
};

class MistakeTest : public FirstRun, public ::testing::WithParamInterface<Mistake> {};

TEST_P(MistakeTest, IsToldOnceByItsCauseWithTheSharedExitStatus) {
  const Mistake& m = GetParam();
  write("drawing.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n");
  write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  write("drawing.dxf", "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  write("notes.txt", "Cut the blue vinyl first.\n");
  write("lone-point.svg", drawingOf("M10 10"));
  write("hidden.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\"><g display=\"none\">"
        "<path d=\"M10 10 L100 10\" stroke=\"black\"/><rect width=\"5\" height=\"5\"/></g>"
        "<path d=\"M10 10 L100 100\" stroke=\"black\" style=\"visibility:hidden\"/></svg>");
  write("stray-point.svg", drawingOf("M10 10 L100 10 L100 100 Z M1e7 1e7 L1.0001e7 1e7"));
  write("elsewhere.svg",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY logo SYSTEM \"logo.xml\">]>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xi=\"http://www.w3.org/2001/XInclude\" width=\"200\" "
        "height=\"200\"><desc>&logo;</desc><xi:include href=\"frame.svg\"/>"
        "<path d=\"M10 10 L100 10\" stroke=\"black\"/></svg>\n");
  std::string laughs = "<defs><g id=\"l0\"><path d=\"M0 0 L1 1\" stroke=\"black\"/></g>";
  for (int level = 1; level <= 9; ++level) {
    laughs += "<g id=\"l" + std::to_string(level) + "\">";
    for (int k = 0; k < 10; ++k) laughs += "<use href=\"#l" + std::to_string(level - 1) + "\"/>";
    laughs += "</g>";
  }
  write("clones.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">" + laughs +
                          "</defs><use href=\"#l0\"/><use id=\"all\" href=\"#l9\"/></svg>");
  // Its name and its ids hold a CSI (a C1 control) and more that would steer
  // a terminal.
  write("steer\x1B[2J\xC2\x9B" "31m.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\"><use id=\"u&#x9b;31m\" "
        "href=\"#gone&#x202e;\"/><path d=\"M10 10 L100 10\" stroke=\"black\"/></svg>");
  write("a-file", "not a folder\n");
  write("send.txt", "click palette 110\nclick output 3\n");
  write("greyed.txt",
        "expect palette 213 the selection holds 1 lone anchor point: a path needs two points or more to be plotted\n"
        "click palette 110\n");
  write("cancel.txt", "click palette 110\nclick output 2\n");
  std::vector<std::string> args = m.args;
  if (args[0] == "plotjob") args[0] = kBuild + "/plotjob";
  if (args[0] == "host") args[0] = kBuild + "/korvelix-host";
  int terminal = -1;
  if (m.bundle) {
    fs::create_directories(tmp / "home" / "share");
    fs::copy(KORV_FAST_BUNDLE_DIR, tmp / "home" / "share" / "KorvelixCS3Foundation.bundle", fs::copy_options::recursive);
    terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_TRUE(terminal >= 0 && grantpt(terminal) == 0 && unlockpt(terminal) == 0);
    for (std::string& a : args)
      if (a == "PTY") a = ptsname(terminal);
  }
  const KorvRan ran = run(args);
  if (terminal >= 0) close(terminal);
  EXPECT_EQ(ran.code, m.exit) << ran.err;
  EXPECT_NE((ran.err + ran.out).find(m.told), std::string::npos) << "want: " << m.told << "\n" << ran.err << ran.out;
  if (m.notTold) {
    EXPECT_EQ((ran.err + ran.out).find(m.notTold), std::string::npos) << ran.err << ran.out;
  }
  if (m.first) {
    EXPECT_LT(ran.err.find(m.told), ran.err.find('\n')) << "said first: " << ran.err;
  }
  EXPECT_EQ(ran.err.find("\n\n"), std::string::npos) << "no blank line: " << ran.err;
  EXPECT_EQ(ran.out.find("\n\n"), std::string::npos) << "no blank line: " << ran.out;
  EXPECT_FALSE(holdsConsoleLines(ran.err)) << ran.err;
  EXPECT_FALSE(holdsConsoleLines(ran.out)) << ran.out;
  EXPECT_EQ(korvFilesBelow(out).size(), 0u) << "nothing written";
}

const std::string kHost = "--plugin=" + kBuild + "/KorvelixPlugin.so";

INSTANTIATE_TEST_SUITE_P(
    NewUser, MistakeTest,
    ::testing::Values(
        Mistake{"send_without_the_bundle", {"plotjob", kSample, "--send", "--out", "DIR/out"}, 1,
                "the device services (KorvelixCS3Foundation.bundle) are not installed, so no plotter can be reached: "
                "install them with make install"},
        Mistake{"start_without_the_bundle", {"host", kHost, "--drawing", kSample}, 0,
                "are not installed: no job can be sent to a plotter, but plot files can be written. Install them "
                "with make install (into $XDG_DATA_HOME, else ~/.local/share; PREFIX=DIR for DIR/share in "
                "$XDG_DATA_DIRS). | 1=OK"},
        Mistake{"hard_clip_without_a_port", {"plotjob", kSample, "--hard-clip", "--out", "DIR/out"}, 2,
                "--hard-clip asks the plotter for its hard clip: name the plotter with --port PATH"},
        Mistake{"usb_location_that_is_no_number", {"plotjob", kSample, "--port", "usb:abc", "--out", "DIR/out"}, 2,
                "--port usb:abc is no USB location"},
        Mistake{"pdf", {"plotjob", "DIR/drawing.pdf", "--out", "DIR/out"}, 1, "not an SVG drawing: it is a PDF document"},
        Mistake{"png", {"plotjob", "DIR/picture.png", "--out", "DIR/out"}, 1, "not an SVG drawing: it is a PNG picture"},
        Mistake{"pdf_in_the_host", {"host", kHost, "--drawing", "DIR/drawing.pdf"}, 1,
                "not an SVG drawing: it is a PDF document"},
        Mistake{"misspelt_option", {"plotjob", kSample, "--sned", "--out", "DIR/out"}, 2, "--sned"},
        Mistake{"misspelt_option_in_the_host", {"host", kHost, "--drwing", kSample}, 2, "--drwing"},
        Mistake{"missing_drawing", {"plotjob", "DIR/nothere.svg", "--out", "DIR/out"}, 2, "cannot open"},
        Mistake{"missing_drawing_in_the_host", {"host", kHost, "--drawing", "DIR/nothere.svg"}, 2, "cannot open"},
        Mistake{"missing_plugin", {"host", "--drawing", kSample}, 2, "--plugin is required"},
        Mistake{"model_that_is_none", {"plotjob", kSample, "--device", "99999", "--out", "DIR/out"}, 2,
                "99999 is no plotter model of the catalogue (plotjob --models lists them)"},
        // Said before the drawing's warnings, and alone.
        Mistake{"model_that_is_none_first", {"plotjob", "DIR/elsewhere.svg", "--device", "99999", "--out", "DIR/out"},
                2, "99999 is no plotter model", "warning", true},
        Mistake{"language_that_is_none_first",
                {"plotjob", "DIR/elsewhere.svg", "--emulation", "5", "--out", "DIR/out"}, 2,
                "--emulation must lie in 17001..17038", "warning", true},
        Mistake{"switch_given_a_number", {"plotjob", kSample, "--set", "KVL_OUT_CADRECBX=2", "--out", "DIR/out"}, 2,
                "bad value \"2\" for KVL_OUT_CADRECBX: a switch takes 1, true, on or yes, or 0, false, off or no"},
        Mistake{"usb_location_that_is_empty", {"plotjob", kSample, "--port", "usb:", "--out", "DIR/out"}, 2,
                "--port usb: is no USB location"},
        // What the line echoes cannot steer the terminal.
        Mistake{"usb_location_holding_terminal_controls",
                {"plotjob", kSample, "--port", "usb:\x1B[2J\r\xC2\x9B" "31m", "--out", "DIR/out"}, 2,
                "--port usb:\\x1B[2J\\x0D\\xC2\\x9B31m is no USB location"},
        Mistake{"option_holding_terminal_controls", {"plotjob", kSample, "--x\x1B[2J\xC2\x9B"}, 2,
                "--x\\x1B[2J\\xC2\\x9B", "\x1B"},
        Mistake{"option_holding_terminal_controls_in_the_host", {"host", kHost, "--x\x1B[2J\xC2\x9B"}, 2,
                "--x\\x1B[2J\\xC2\\x9B", "\x1B"},
        Mistake{"drawing_path_holding_terminal_controls_in_the_host",
                {"host", kHost, "--drawing", "DIR/missing\x1B[2J.svg"}, 2,
                "missing\\x1B[2J.svg: No such file or directory", "\x1B", true},
        // The drawing's name and what its warnings quote.
        Mistake{"drawing_texts_holding_terminal_controls_in_the_host",
                {"host", kHost, "--drawing", "DIR/steer\x1B[2J\xC2\x9B" "31m.svg"}, 0,
                "drawing: steer\\x1B[2J\\xC2\\x9B31m.svg, 1 layer(s), 1 path(s)\n  warning: not drawn, it refers to "
                "an element that is not in the drawing: <use id=\"u\\xC2\\x9B31m\" href=\"#gone\\xE2\\x80\\xAE\">",
                "\xC2\x9B"},
        Mistake{"dxf", {"plotjob", "DIR/drawing.dxf", "--out", "DIR/out"}, 1, "not an SVG drawing: it is a DXF drawing"},
        Mistake{"plain_text", {"plotjob", "DIR/notes.txt", "--out", "DIR/out"}, 1,
                "not an SVG drawing: it holds no XML markup"},
        Mistake{"out_that_is_a_file", {"plotjob", kSample, "--out", "DIR/a-file"}, 2,
                "cannot use the output folder", nullptr, true},
        Mistake{"out_that_is_a_file_in_the_host",
                {"host", kHost, "--drawing", kSample, "--script", "DIR/send.txt", "--out", "DIR/a-file"}, 2,
                "cannot use the output folder", "startup", true},
        Mistake{"snapshot_that_is_a_file_in_the_host",
                {"host", kHost, "--drawing", kSample, "--script", "DIR/send.txt", "--snapshot", "DIR/a-file",
                 "--out", "DIR/out"},
                2, "cannot use the snapshot folder", "startup", true},
        Mistake{"script_that_never_ends", {"host", kHost, "--script", "/dev/zero"}, 2,
                "/dev/zero is not a regular file (a device, pipe or socket), not a script", "startup", true},
        Mistake{"external_entity_in_the_host", {"host", kHost, "--drawing", "DIR/elsewhere.svg"}, 0,
                "warning: not loaded, an external entity, whose file is never read: &logo; (\"logo.xml\")"},
        Mistake{"xinclude_in_the_host", {"host", kHost, "--drawing", "DIR/elsewhere.svg"}, 0,
                "warning: not loaded, it includes another file, which is never read: <include href=\"frame.svg\">"},
        // Clones beyond what the reader draws leave no job done with part of
        // the drawing.
        Mistake{"clones_beyond_the_bound", {"plotjob", "DIR/clones.svg", "--out", "DIR/out"}, 1,
                "clones.svg: the drawing is not read: its <use> elements would add more than 16777216 elements and "
                "points to it (from <use id=\"all\"> on)"},
        Mistake{"clones_beyond_the_bound_in_the_host",
                {"host", kHost, "--drawing", "DIR/clones.svg", "--script", "DIR/send.txt", "--out", "DIR/out"}, 1,
                "the drawing is not read: its <use> elements would add more than 16777216 elements", "startup"},
        // The plug-in's alert is said in plotjob's words, once, with the
        // drawing's reason; in korvelix-host the palette greys Send and says
        // why, and the script's press of Send is refused.
        Mistake{"nothing_to_plot", {"plotjob", "DIR/lone-point.svg", "--out", "DIR/out"}, 1,
                "plotjob: nothing to plot: the drawing holds no path of two or more points, only 1 lone point",
                "QVR Korvelix: nothing to plot"},
        Mistake{"nothing_to_plot_but_hidden_art", {"plotjob", "DIR/hidden.svg", "--out", "DIR/out"}, 1,
                "plotjob: nothing to plot: the drawing's art is hidden: 3 shapes hidden by display or "
                "visibility\n",
                "no path of two or more points"},
        Mistake{"nothing_to_plot_in_the_host",
                {"host", kHost, "--drawing", "DIR/lone-point.svg", "--script", "DIR/greyed.txt", "--out", "DIR/out"},
                2, "greyed.txt:2: item 110 is disabled: click palette 110", "QVR Korvelix: nothing to plot"},
        Mistake{"cancel_in_the_host",
                {"host", kHost, "--drawing", kSample, "--script", "DIR/cancel.txt", "--out", "DIR/out"}, 1,
                "script: 1"},
        Mistake{"red_line_mode", {"plotjob", kSample, "--set", "KVL_OUT_REDLINE=1", "--out", "DIR/out"}, 1,
                "red-line mode is on (KVL_OUT_REDLINE), and a job in red-line mode writes no plot file", "File done"},
        // A job refused before it is sent is no answer of the plotter's.
        Mistake{"size_refused_before_a_send",
                {"plotjob", "DIR/stray-point.svg", "--send", "--port", "PTY", "--out", "DIR/out"}, 1,
                "This job would write 250,000 plot files", "did not take the job", false, true}),
    [](const ::testing::TestParamInfo<Mistake>& info) { return std::string(info.param.name); });

TEST_F(FirstRun, ConsoleLinesComeWithVerboseOnStandardError) {
  for (const std::string command : {"plotjob", "host"}) {
    const KorvRan ran = command == "plotjob" ? run({kBuild + "/plotjob", kSample, "--verbose", "--out", out.string()})
                                             : run({kBuild + "/korvelix-host", kHost, "--verbose"});
    EXPECT_EQ(ran.code, 0) << ran.err;
    EXPECT_TRUE(holdsConsoleLines(ran.err)) << command << ": " << ran.err;
    EXPECT_FALSE(holdsConsoleLines(ran.out)) << command << ": " << ran.out;
  }
}

// An empty copy of the device bundle in the user's folder hides no good
// copy in a system folder: both commands use that one and name the copy
// passed by.
TEST_F(FirstRun, AnEmptyCopyOfTheBundleIsPassedByForOneThatLoads) {
  fs::create_directories(tmp / "home" / "share" / "KorvelixCS3Foundation.bundle");
  fs::create_directories(tmp / "home" / "system");
  fs::copy(KORV_FAST_BUNDLE_DIR, tmp / "home" / "system" / "KorvelixCS3Foundation.bundle", fs::copy_options::recursive);
  const std::string told = "The device services in " + (tmp / "home" / "share").string() +
                           "/KorvelixCS3Foundation.bundle (it holds no code that can be read) could not be loaded, "
                           "so those in " + (tmp / "home" / "system").string() + "/KorvelixCS3Foundation.bundle are used.";
  const KorvRan host = run({kBuild + "/korvelix-host", kHost});
  EXPECT_EQ(host.code, 0) << host.err;
  EXPECT_NE(host.out.find("alert: " + told), std::string::npos) << host.out;
  EXPECT_EQ(host.out.find("are not installed"), std::string::npos) << host.out;

  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_TRUE(terminal >= 0 && grantpt(terminal) == 0 && unlockpt(terminal) == 0);
  // Run in the scratch folder, where a job's default output folder would go.
  const KorvRan job = run({"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", tmp.string(), kBuild + "/plotjob", kSample,
                           "--send", "--port", ptsname(terminal)});
  close(terminal);
  EXPECT_EQ(job.code, 0) << job.err;
  EXPECT_EQ(job.err, "plotjob: " + told + "\n");
  EXPECT_FALSE(fs::exists(tmp / "plot-output")) << "a job sent makes no output folder in the current folder";

  // A port refused tells its reason, and the copy passed by still once.
  const KorvRan refused = run({kBuild + "/plotjob", kSample, "--send", "--port", (tmp / "no-port").string()});
  EXPECT_EQ(refused.code, 2) << refused.err;
  const size_t at = refused.err.find(told);
  EXPECT_NE(at, std::string::npos) << refused.err;
  EXPECT_EQ(refused.err.find(told, at + 1), std::string::npos) << "said once: " << refused.err;
}

struct JobSize {
  const char* name;
  std::string drawing;
  std::vector<std::string> settings;
  const char* told;
};

class JobSizeTest : public FirstRun, public ::testing::WithParamInterface<JobSize> {};

TEST_P(JobSizeTest, AJobTooLargeStopsBeforeItsFirstFile) {
  const JobSize& c = GetParam();
  write("drawing.svg", c.drawing);
  // A job let through by mistake stops at 10 MB rather than filling the disk.
  std::vector<std::string> args = {"/bin/sh", "-c", "ulimit -f 20480 && exec \"$0\" \"$@\"", kBuild + "/plotjob",
                                   (tmp / "drawing.svg").string(), "--emulation", "17001", "--out", out.string()};
  for (const std::string& s : c.settings) args.insert(args.end(), {"--set", s});
  const KorvRan ran = run(args);
  EXPECT_EQ(ran.code, 1) << ran.err;
  EXPECT_NE(ran.err.find(c.told), std::string::npos) << "want: " << c.told << "\n" << ran.err;
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(korvFilesBelow(out).size(), 0u) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, JobSizeTest,
    ::testing::Values(
        // 1000 points wide at 10,000 times its size: some 5,000 panels along
        // the length, cut at 500; plotjob answers the question no.
        JobSize{"past_the_panel_cap", drawingOf("M10 10 L1010 10 L1010 10.1 L10 10.1 Z"), {"KVL_OUT_SCAL=1000000"},
                "question: The art needs more than 500 panels along one side: only 500 x 1 panels are plotted (500 "
                "panels of this job) and the art beyond them is dropped. Check the scale, the panel size and any point "
                "lying far from the art. Plot these panels anyway? -> no"},
        JobSize{"stray_coordinate", drawingOf("M10 10 L100 10 L100 100 Z M1e7 1e7 L1.0001e7 1e7"), {},
                "This job would write 250,000 plot files (250,000 panels x \"Copies of each panel\" 1), "
                "more than the 10,000 a job may have."},
        // Two curves of ten million points: measuring them over every tile
        // of the 500 x 500 grid took minutes before this refusal came.
        JobSize{"far_apart_curves", drawingOf("M10 10 C10 1e7 1e7 1e7 1e7 10 C1e7 -1e7 10 -1e7 10 10"), {},
                "This job would write 250,000 plot files (250,000 panels x \"Copies of each panel\" 1), "
                "more than the 10,000 a job may have."},
        // The copies named are the 11,338 that fit, not the 99,999 asked for.
        JobSize{"copies_times_passes", drawingOf("M10 10 L11 10"), {"KVL_OUT_COP=99999", "KVL_OUT_STPS=99999"},
                "(\"Copies\" 11,338 x \"Repeats\" 99,999 x \"Copies of each panel\" 1), up to"},
        // Curves are written as the many moves they are flattened into: the
        // art counted a move a segment would pass as some 0.2 to 1 GB.
        JobSize{"circles", korvCurvedDrawing("circles"), {"KVL_OUT_STPS=99999"},
                "This job would write the art 99,999 times (\"Copies\" 1 x \"Repeats\" 99,999 x \"Copies of each "
                "panel\" 1), up to 11.1 GB of plot data, more than the 1.0 GB a job may have. Lower \"Copies\", "
                "\"Repeats\" or \"Copies of each panel\"."},
        JobSize{"arcs", korvCurvedDrawing("arcs"), {"KVL_OUT_STPS=20000"}, "panel\" 1), up to 5.3 GB of plot data"},
        JobSize{"illustration", korvCurvedDrawing("illustration"), {"KVL_OUT_STPS=8000"},
                "panel\" 1), up to 8.2 GB of plot data"},
        // Each of the 400 panels of 10 points writes the two long sides
        // that cross it: some 1.8 GB.
        JobSize{"tiles_times_passes", drawingOf("M50 50 L4050 50 L4050 55 L50 55 Z"),
                {"KVL_OUT_OVERLCBX=0", "KVL_PlXPAN=10", "KVL_PlYPAN=100", "KVL_OUT_CADRECBX=0", "KVL_OUT_MARGECBX=0",
                 "KVL_OUT_STPS=99999"},
                "(\"Copies\" 1 x \"Repeats\" 99,999 x \"Copies of each panel\" 1) over 400 panels, up to "},
        JobSize{"panel_copies_times_tiles", drawingOf("M10 10 L110 10 L110 110 L10 110 Z"),
                {"KVL_OUT_SCAL=20000", "KVL_OUT_PANCOP=998"},
                "plot files (24 panels x \"Copies of each panel\" 998), more than the 10,000"}),
    [](const ::testing::TestParamInfo<JobSize>& info) { return std::string(info.param.name); });

TEST_F(FirstRun, TheModelsAreListedWithTheirIdsMakersAndLanguages) {
  const KorvRan ran = run({kBuild + "/plotjob", "--models"});
  ASSERT_EQ(ran.code, 0) << ran.err;
  const std::vector<std::string> lines = korvLines(ran.out);
  ASSERT_GT(lines.size(), 400u);
  EXPECT_EQ(lines[0].rfind("device  series", 0), 0u) << lines[0];
  std::set<int> ids;
  for (size_t k = 1; k < lines.size(); ++k) {
    const int id = std::stoi(lines[k]);
    EXPECT_TRUE(id > 20000 && id <= 20806) << lines[k];
    EXPECT_TRUE(ids.insert(id).second) << "listed twice: " << lines[k];
  }
  EXPECT_NE(ran.out.find("20411   SummaCut R                   SummaCut R 60                      17008 Summa DM/PL\n"),
            std::string::npos)
      << ran.out;
  EXPECT_NE(ran.out.find("20300   HPGL Generic                 HPGL Generic                       17001 HP-GL\n"),
            std::string::npos);
}

// A model whose language has no known tool moves is marked, and only such a
// one: 17011 to 17013, 17018 to 17021, 17025 to 17027, 17031 and 17038, as
// the tests' table of the languages holds them.
TEST_F(FirstRun, TheModelsThatCannotPlotAreMarked) {
  const KorvRan ran = run({kBuild + "/plotjob", "--models"});
  ASSERT_EQ(ran.code, 0) << ran.err;
  const std::string mark = " (cannot plot)";
  size_t marked = 0;
  const std::vector<std::string> lines = korvLines(ran.out);
  for (size_t k = 1; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    KorvMatch number;
    ASSERT_TRUE(KorvRegex(" (170[0-3][0-9]) ").search(line, &number)) << line;
    const int language = std::stoi(number[1]);
    const korvtest::Language* known = korvtest::languageOf(language);
    ASSERT_NE(known, nullptr) << "a language the tests' table lacks: " << line;
    const bool moves = known->syntax != korvtest::Syntax::None;
    const bool isMarked = line.size() > mark.size() && line.compare(line.size() - mark.size(), mark.size(), mark) == 0;
    EXPECT_EQ(isMarked, !moves) << line;
    marked += isMarked;
  }
  EXPECT_GT(marked, 0u);
}

}  // namespace
