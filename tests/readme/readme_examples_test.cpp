// The README's examples run as a new user runs them: every block of
// commands, in the README's order, in one fresh home, from a folder of their
// own where build/ and examples/ lead to the build and the sources; a block
// that the paragraph before it names as a file ("For example
// `toolhead.plist`, ...:") is written there first. `make install` there is
// the installer that the Makefile's install target runs (given the test copy
// of the device bundle, on its fast clock), and the plotter's path is the one
// plotter-sim prints, in place of the README's example path. What the README
// says they print and leave is held against what they do.
//
// Not run: the Makefile's own commands (this test is built by them), the
// system's set-up (sudo) and the job of a USB plotter, which wants a plotter
// (tests/e2e sends it to emulated ones).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Regex.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = KORV_SOURCE_DIR, kBuild = KORV_BUILD_DIR;
const char kExamplePort[] = "/dev/pts/3";  // what the README shows plotter-sim printing

std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool startsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

// A code block of the README (lines indented by four spaces) as its lines,
// a line ending in a backslash joined with the next; with the paragraphs
// before and after it, each joined into one line.
struct Block {
  std::vector<std::string> lines;
  std::string before, after;
};

std::vector<Block> codeBlocks() {
  std::ifstream in(kSource / "README.md");
  std::vector<Block> blocks;
  std::string paragraph, last;  // the paragraph read now, the one before it since the last block
  bool inBlock = false, continued = false;
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, 4, "    ") != 0) {
      if (inBlock) last.clear();
      inBlock = continued = false;
      if (!line.empty()) {
        paragraph += (paragraph.empty() ? "" : " ") + line;
        continue;
      }
      if (paragraph.empty()) continue;
      if (!blocks.empty() && blocks.back().after.empty()) blocks.back().after = paragraph;
      last = paragraph;
      paragraph.clear();
      continue;
    }
    if (!inBlock) {
      if (!paragraph.empty()) last = paragraph;
      if (!blocks.empty() && blocks.back().after.empty()) blocks.back().after = last;
      blocks.push_back(Block{{}, last, ""});
      paragraph.clear();
    }
    inBlock = true;
    std::string text = line.substr(4);
    const bool goesOn = !text.empty() && text.back() == '\\';
    if (goesOn) text.pop_back();
    if (continued)
      blocks.back().lines.back() += " " + text.substr(text.find_first_not_of(' '));
    else
      blocks.back().lines.push_back(text);
    continued = goesOn;
  }
  return blocks;
}

// The file a block is, when the paragraph before it ends with ':' and
// names one file of this folder (`toolhead.plist`); "" else.
std::string fileOf(const Block& b) {
  if (b.before.empty() || b.before.back() != ':') return "";
  static const KorvRegex name("`([A-Za-z0-9_.-]+\\.(plist|txt))`");
  std::set<std::string> named;
  for (const KorvMatch& m : name.all(b.before)) named.insert(m[1]);
  return named.size() == 1 ? *named.begin() : "";
}

// Whether a block holds commands (not a usage line, a file or an output).
bool holdsCommands(const Block& b) {
  const std::string& first = b.lines[0];
  for (const char* head : {"make", "build/", "KORVELIX_", "sudo "})
    if (startsWith(first, head)) return first.find(" [--") == std::string::npos;
  return false;
}

// Why the test does not run a block of commands; "" when it runs it.
std::string notRun(const Block& b) {
  bool allMake = true;
  for (const std::string& line : b.lines) {
    if (line.find_first_not_of(' ') == line.find('#')) continue;  // a comment's line
    if (startsWith(line, "sudo ")) return "it sets up the system";
    if (line.find("--port usb") != std::string::npos) return "it wants a USB plotter";
    allMake = allMake && startsWith(line, "make");
  }
  return allMake ? "it is the Makefile's own" : "";
}

// The block as a shell script that stops at the first command that fails:
// a program started in the background has its output kept, the port it
// prints stands for the README's example path, and it is ended when the
// script ends.
std::string asShellScript(const std::vector<std::string>& lines) {
  std::string script = "background=\ntrap '[ -z \"$background\" ] || { kill -INT $background; wait $background; }' EXIT\n";
  for (const std::string& line : lines) {
    std::string command = line.substr(0, line.find('#') == line.find_first_not_of(' ') ? 0 : line.find(" #"));
    command.erase(command.find_last_not_of(' ') + 1);
    if (command.empty()) continue;
    if (command.back() == '&') {
      command.pop_back();
      // The file is made anew before the program starts: an earlier
      // program's output in it is no port.
      script += "rm -f background.out\n" + command + "> background.out &\nbackground=$!\n" +
                "for n in $(seq 300); do [ -s background.out ] && break; sleep 0.1; done\n"
                "port=$(head -n 1 background.out)\n";
      continue;
    }
    for (size_t at; (at = command.find(kExamplePort)) != std::string::npos;)
      command.replace(at, sizeof kExamplePort - 1, "$port");
    script += command + " || exit $?\n";
  }
  return script;
}

// The plot files (.TXT) below `folder`.
std::set<fs::path> plotFilesBelow(const fs::path& folder) {
  std::set<fs::path> found;
  std::error_code ec;
  for (auto e = fs::recursive_directory_iterator(folder, ec); !ec && e != fs::recursive_directory_iterator(); ++e)
    if (e->path().extension() == ".TXT") found.insert(e->path());
  return found;
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.insert(e.path().filename().string());
  return names;
}

// The pictures (`NAME-NN.png`) a text names.
std::set<std::string> picturesNamed(const std::string& text) {
  static const KorvRegex picture("`([a-z]+-[0-9]+\\.png)`");
  std::set<std::string> names;
  for (const KorvMatch& m : picture.all(text)) names.insert(m[1]);
  return names;
}

class ReadmeExamples : public ::testing::Test {
 protected:
  KorvTempFolder temp{"korv-readme"};
  const fs::path home = temp / "home", work = temp / "work";

  void SetUp() override {
    fs::create_directories(work);
    fs::create_directory_symlink(kBuild, work / "build");
    fs::create_directory_symlink(kSource / "examples", work / "examples");
  }

  // Runs the lines in the work folder with a home of its own; its exit.
  // What they printed is in log(), their standard output in out().
  int run(const std::vector<std::string>& lines) {
    const fs::path script = temp / "script.sh";
    // The simulator keeps what it reads from the line, which may lag behind
    // what the job wrote when the job ends (the test bundle skips the
    // pause that ends a job): cmp waits for it a little.
    std::ofstream(script) << "make() {\n  [ \"$*\" = install ] || return 2\n  cmake -DBUNDLE_DIR='" KORV_FAST_BUNDLE_DIR
                             "' -P '" + (kSource / "foundation" / "InstallBundle.cmake").string() + "'\n}\n"
                          << "cmp() {\n  for n in $(seq 100); do command cmp -s \"$@\" && return 0; sleep 0.1; done\n"
                             "  command cmp \"$@\"\n}\n"
                          << asShellScript(lines);
    const std::string env = "env -i PATH=\"$PATH\" HOME='" + home.string() + "' XDG_DATA_HOME='" +
                            (home / "share").string() + "' XDG_DATA_DIRS='" + (home / "system").string() +
                            "' XDG_CONFIG_HOME='" + (home / "config").string() + "' XDG_DOCUMENTS_DIR='" +
                            (home / "Documents").string() + "' ";
    const int status = std::system(("cd '" + work.string() + "' && " + env + "bash '" + script.string() + "' > '" +
                                    (temp / "out.txt").string() + "' 2> '" + (temp / "err.txt").string() + "'")
                                       .c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string out() const { return bytes(temp / "out.txt"); }
  std::string log() const { return bytes(temp / "out.txt") + bytes(temp / "err.txt"); }
};

bool runs(const Block& b, const std::string& script) {
  for (const std::string& line : b.lines)
    if (line.find("korvelix-host ") != std::string::npos && line.find("--script " + script) != std::string::npos)
      return true;
  return false;
}

TEST_F(ReadmeExamples, EveryBlockOfCommandsRunsInItsOrderInAFreshHome) {
  const std::vector<Block> blocks = codeBlocks();
  // The files first: a command may come before the script it runs.
  for (const Block& b : blocks) {
    if (const std::string file = fileOf(b); !file.empty()) {
      std::ofstream written(work / file);
      for (const std::string& line : b.lines) written << line << "\n";
    }
  }
  bool jobRan = false, sendRan = false, headRan = false, simulatorRan = false;
  for (const Block& b : blocks) {
    if (!holdsCommands(b) || !notRun(b).empty()) continue;
    SCOPED_TRACE(b.lines[0]);
    for (const std::string& line : b.lines) simulatorRan = simulatorRan || startsWith(line, "cmp received.plt");
    const std::set<fs::path> plotsBefore = plotFilesBelow(work / "plot-output");
    ASSERT_EQ(run(b.lines), 0) << log();

    if (runs(b, "examples/palette-job.txt")) {
      jobRan = true;
      // The job, the pictures the README names for a first run, and the
      // plot file of the plotjob command it names.
      const std::set<fs::path> plots = plotFilesBelow(work / "plot-output");
      ASSERT_EQ(plots.size(), 1u) << log();
      const std::string plot = bytes(*plots.begin());
      EXPECT_FALSE(plot.empty());
      const size_t again = b.after.find("run again");
      ASSERT_NE(again, std::string::npos) << b.after;
      const std::set<std::string> first = picturesNamed(b.after.substr(0, again));
      EXPECT_EQ(namesIn(work / "snapshots"), first);
      static const KorvRegex plotjob("same plot file as `(build/plotjob [^`]+)`");
      KorvMatch same;
      ASSERT_TRUE(plotjob.search(b.after, &same)) << b.after;
      ASSERT_EQ(run({same[1]}), 0) << log();
      EXPECT_EQ(bytes(out().substr(0, out().find('\n'))), plot) << same[1];
      // Run again: the same job beside the first, and the pictures named.
      ASSERT_EQ(run(b.lines), 0) << log();
      std::set<std::string> both = first, second = picturesNamed(b.after.substr(again));
      both.insert(second.begin(), second.end());
      EXPECT_EQ(namesIn(work / "snapshots"), both);
      std::set<fs::path> now = plotFilesBelow(work / "plot-output");
      now.erase(*plots.begin());
      ASSERT_EQ(now.size(), 2u) << "plotjob's and the second run's";
      for (const fs::path& p : now) EXPECT_EQ(bytes(p), plot) << p;
    } else if (runs(b, "examples/palette-send.txt")) {
      sendRan = true;
      std::vector<fs::path> spooled;
      for (const auto& e : fs::recursive_directory_iterator(home / "Documents"))
        if (e.path().extension() == ".TXT") spooled.push_back(e.path());
      ASSERT_EQ(spooled.size(), 1u) << log();
      EXPECT_EQ(bytes(work / "received.plt"), bytes(spooled[0])) << "the plotter received the job byte for byte";
      // The plotter sent to is the one saved with the model.
      const std::string prefs = bytes(home / "config" / "korvelix" / "Preferences.plist");
      const std::string port = bytes(work / "background.out").substr(0, bytes(work / "background.out").find('\n'));
      EXPECT_NE(prefs.find("<string>" + port + "</string>"), std::string::npos) << prefs;
    } else if (runs(b, "head.txt")) {
      headRan = true;
      EXPECT_EQ(plotFilesBelow(work / "plot-output").size(), plotsBefore.size() + 1) << "the move's plot file";
    }
  }
  // A block that the rules above no longer took for commands would drop
  // out unseen.
  EXPECT_TRUE(jobRan && sendRan && headRan && simulatorRan)
      << "the palette job " << jobRan << ", the send " << sendRan << ", the tool head " << headRan
      << ", plotjob to the simulator " << simulatorRan;
}

// The status line the README quotes is the one its script makes.
TEST_F(ReadmeExamples, TheStatusLineQuotedIsTheOneItsScriptPrints) {
  std::string quoted;
  for (const Block& b : codeBlocks())
    if (startsWith(b.lines[0], "korvelix-host: status ")) quoted = b.lines[0];
  static const KorvRegex script("\\((docs/[a-z-]+\\.txt):[0-9]+: ");
  KorvMatch named;
  ASSERT_TRUE(script.search(quoted, &named)) << "no status line of a docs/ script quoted: " << quoted;
  // The script as make pictures runs it, its picture written here.
  fs::create_directories(work / "docs");
  fs::copy_file(kSource / named[1], work / named[1]);
  EXPECT_EQ(run({"make install", "build/korvelix-host --plugin build/KorvelixPlugin.so --drawing examples/sample.svg "
                                 "--script " + named[1]}),
            1);
  const std::string err = bytes(temp / "err.txt");
  EXPECT_NE(err.find(quoted + "\n"), std::string::npos) << err;
}

}  // namespace
