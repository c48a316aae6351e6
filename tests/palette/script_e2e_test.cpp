// The user's road through korvelix-host: a script opens the sample drawing,
// chooses the HP-GL plotter in the palette, sets the scale, presses Send and
// the file button, and the plot file is the one plotjob writes for the same
// plotter and scale, on a second run in the same home too.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class ScriptRoad : public ::testing::Test {
 protected:
  KorvTempFolder temp{"korv-script"};
  fs::path dir = temp.path();
  std::string serialPorts;  // KORVELIX_EXTRA_SERIAL_PORTS of the runs
  // The device-services bundle installed in the home's Application Support
  // folder, as make run leaves it.
  void SetUp() override {
    fs::create_directories(dir / "share");
    fs::create_directory_symlink(fs::path(KORV_BUILD_DIR) / "KorvelixCS3Foundation.bundle",
                                 dir / "share" / "KorvelixCS3Foundation.bundle");
  }
  // Runs a command with a home of its own.
  int run(const std::string& command) {
    const std::string env = "HOME=" + dir.string() + " XDG_DATA_HOME=" + (dir / "share").string() +
                            " XDG_DATA_DIRS=" + (dir / "system").string() + " XDG_CONFIG_HOME=" +
                            (dir / "config").string() + " KORVELIX_EXTRA_SERIAL_PORTS=" + serialPorts + " ";
    return std::system((env + command + " > " + (dir / "log.txt").string() + " 2>&1").c_str());
  }
};

TEST_F(ScriptRoad, TheScriptWritesThePlotFileOfPlotjob) {
  const std::string build = KORV_BUILD_DIR, source = KORV_SOURCE_DIR;
  ASSERT_EQ(run(build + "/plotjob " + source + "/examples/sample.svg --device 20300 --set KVL_OUT_SCAL=50 --out " +
                (dir / "plotjob-out").string()),
            0)
      << bytes(dir / "log.txt");
  const std::string plotjobs = bytes(dir / "plotjob-out" / "QVR_sample.svg" / "QVR_sample.svg.TXT");
  ASSERT_FALSE(plotjobs.empty());
  // The README's example, twice in one home where a serial port is listed:
  // the second run starts from what the first saved (the series chosen, the
  // project section open) and writes the job again, beside the first. No
  // port of the machine becomes the plotter's. Both runs picture into one
  // folder, the second numbering on from the first's pictures.
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  serialPorts = ptsname(terminal);
  const std::string script = source + "/examples/palette-job.txt";
  const fs::path snaps = dir / "snaps";
  for (const std::string job : {"QVR_sample.svg", "QVR_sample.svg-2"}) {
    ASSERT_EQ(run(build + "/korvelix-host --plugin " + build + "/KorvelixPlugin.so --drawing " + source +
                  "/examples/sample.svg --script " + script + " --snapshot " + snaps.string() + " --out " +
                  (dir / "script-out").string()),
              0)
        << job << ": " << bytes(dir / "log.txt");
    EXPECT_TRUE(fs::exists(snaps / (job == "QVR_sample.svg" ? "output-03.png" : "output-06.png")))
        << bytes(dir / "log.txt");
    EXPECT_EQ(bytes(dir / "script-out" / job / (job + ".TXT")), plotjobs) << job;
    EXPECT_EQ(bytes(dir / "config" / "korvelix" / "Preferences.plist").find("/dev/"), std::string::npos)
        << "no port saved";
  }
  close(terminal);
  // The first run's port dialog, the job's "File done !", the output dialog
  // and the palette at the end, then the second run's alert, output dialog
  // and palette.
  EXPECT_EQ(namesIn(snaps), (std::set<std::string>{"port-01.png", "alert-02.png", "output-03.png", "palette-04.png",
                                                   "alert-05.png", "output-06.png", "palette-07.png"}));
}

// The dialogs that close before a script runs are pictured too: the message
// of start-up (here that the device bundle is missing) and the About box.
TEST_F(ScriptRoad, StartUpDialogsAndTheAboutBoxArePictured) {
  const std::string build = KORV_BUILD_DIR;
  fs::remove(dir / "share" / "KorvelixCS3Foundation.bundle");
  ASSERT_EQ(run(build + "/korvelix-host --plugin " + build + "/KorvelixPlugin.so --about --snapshot " +
                (dir / "snaps").string()),
            0)
      << bytes(dir / "log.txt");
  EXPECT_EQ(namesIn(dir / "snaps"), (std::set<std::string>{"message-01.png", "About_Dialog-02.png", "palette-03.png"}))
      << bytes(dir / "log.txt");
}

TEST_F(ScriptRoad, BadLinesAndFailedExpectationsSetTheExitCode) {
  const std::string build = KORV_BUILD_DIR, source = KORV_SOURCE_DIR;
  const std::string host = build + "/korvelix-host --plugin " + build + "/KorvelixPlugin.so --drawing " + source +
                           "/examples/sample.svg --script ";
  std::ofstream(dir / "bad.txt") << "click palette 999\n";
  EXPECT_EQ(WEXITSTATUS(run(host + (dir / "bad.txt").string())), 2);
  EXPECT_NE(bytes(dir / "log.txt").find("bad.txt:1: the dialog has no item 999"), std::string::npos);
  std::ofstream(dir / "expect.txt") << "expect palette 1 Plotter\nexpect palette 110 Go\n";
  EXPECT_EQ(WEXITSTATUS(run(host + (dir / "expect.txt").string())), 1);
  EXPECT_NE(bytes(dir / "log.txt").find("expect.txt:2: item 110 shows \"Send\""), std::string::npos);
  // A condition holds or not by what shows; its action fails as any line.
  std::ofstream(dir / "if.txt") << "if port: click port 1\nunless palette 110: click palette 999\n"
                                   "if palette 110: expect palette 110 Go\n";
  EXPECT_EQ(WEXITSTATUS(run(host + (dir / "if.txt").string())), 1);
  EXPECT_NE(bytes(dir / "log.txt").find("if.txt:3: item 110 shows \"Send\""), std::string::npos);
  std::ofstream(dir / "if-bad.txt") << "if palette click palette 4\n";
  EXPECT_EQ(WEXITSTATUS(run(host + (dir / "if-bad.txt").string())), 2);
  EXPECT_NE(bytes(dir / "log.txt").find("if-bad.txt:1: if wants DIALOG [ITEM]: ACTION"), std::string::npos);
}

// What a script cannot do stops the run with exit 2 and names the line (its
// bytes that are no text escaped, a long line cut); a modal dialog still
// open when the lines run out is cancelled, never confirmed.
TEST_F(ScriptRoad, RefusalsAndADialogLeftOpenStopTheRunWithTwo) {
  const std::string build = KORV_BUILD_DIR, source = KORV_SOURCE_DIR;
  const std::string longLine = "click palette 110 " + std::string(5 << 20, 'x');
  struct Case {
    std::string script;
    int exit;
    std::string told;  // in the log
  } cases[] = {
      {"click palette 4294967291\n", 2, "x.txt:1: item 4294967291 is out of range: click palette 4294967291"},
      {"if palette 4294967291: click palette 110\n", 2,
       "x.txt:1: item 4294967291 is out of range: if palette 4294967291: click palette 110"},
      // A CSI and a right-to-left override reach the terminal escaped.
      {"click palette 110 \xC2\x9B""2J\xE2\x80\xAE\n", 2,
       "x.txt:1: words follow the complete line (\"\\xC2\\x9B2J\\xE2\\x80\\xAE\")"},
      {"click palette 110 now\n", 2, "x.txt:1: words follow the complete line (\"now\"): click palette 110 now"},
      {"select all of it\n", 2, "x.txt:1: words follow the complete line (\"of it\")"},
      {"click palette 4\ntype palette 31\n", 2, "x.txt:2: type needs the text to type: type palette 31"},
      {"click\x01\xff palette 110\n", 2, "x.txt:1: unknown action \"click\\x01\\xFF\": click\\x01\\xFF palette 110"},
      {longLine + "\n", 2, "x.txt:1: words follow the complete line (\"xxxx"},
      {"menu Show the plotters\n", 2, "x.txt:1: no menu item shows \"Show the plotters\""},
      {"menu Hide Korvelix\nclick palette 110\n", 2, "x.txt:2: no dialog \"palette\" is showing"},
      // The output dialog that Send opens is cancelled: no job runs.
      {"click palette 110\n", 2, "x.txt: the script ends with the dialog output open; it was cancelled"},
      // The axis question is answered by the script, or cancelled with it.
      {"click palette 4\nclick palette 81\nclick palette 114\nclick question 2\n", 0, "-> no"},
      {"click palette 4\nclick palette 81\nclick palette 114\n", 2,
       "x.txt: the script ends with the dialog question open; it was cancelled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script.substr(0, 80));
    std::ofstream(dir / "x.txt", std::ios::binary) << c.script;
    fs::remove_all(dir / "config");
    fs::remove_all(dir / "out");
    EXPECT_EQ(WEXITSTATUS(run(build + "/korvelix-host --plugin " + build + "/KorvelixPlugin.so --drawing " + source +
                              "/examples/sample.svg --out " + (dir / "out").string() + " --script " +
                              (dir / "x.txt").string())),
              c.exit);
    const std::string log = bytes(dir / "log.txt");
    EXPECT_NE(log.find(c.told), std::string::npos) << log.substr(0, 2000);
    EXPECT_EQ(log.find("\xC2\x9B"), std::string::npos);
    EXPECT_LT(log.size(), 20000u) << "a long line is cut";
    EXPECT_TRUE(fs::is_empty(dir / "out")) << "no job ran";
  }
  // A folder is no script.
  fs::create_directories(dir / "folder");
  EXPECT_EQ(WEXITSTATUS(run(build + "/korvelix-host --plugin " + build + "/KorvelixPlugin.so --script " +
                            (dir / "folder").string())),
            2);
  EXPECT_NE(bytes(dir / "log.txt").find("folder is a folder, not a script"), std::string::npos);
}

}  // namespace
