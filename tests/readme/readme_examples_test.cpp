// The README's examples run as a new user runs them: in the README's order,
// in a fresh home, first examples/palette-job.txt, then examples/palette-
// send.txt with the simulated plotter. Their command lines are the README's
// own, read from it and run by the shell from a folder of their own, where
// build/ and examples/ lead to the build and the sources. `make install`
// there is the installer that the Makefile's install target runs (given the
// test copy of the device bundle, on its fast clock), and the plotter's path
// is the one plotter-sim prints, in place of the README's example path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// The README's code blocks (lines indented by four spaces), each as its
// command lines: a line ending in a backslash is joined with the next.
std::vector<std::vector<std::string>> codeBlocks() {
  std::ifstream in(kSource / "README.md");
  std::vector<std::vector<std::string>> blocks;
  bool inBlock = false, continued = false;
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, 4, "    ") != 0) {
      inBlock = continued = false;
      continue;
    }
    if (!inBlock) blocks.emplace_back();
    inBlock = true;
    std::string text = line.substr(4);
    const bool goesOn = !text.empty() && text.back() == '\\';
    if (goesOn) text.pop_back();
    if (continued)
      blocks.back().back() += " " + text.substr(text.find_first_not_of(' '));
    else
      blocks.back().push_back(text);
    continued = goesOn;
  }
  return blocks;
}

// The block that runs korvelix-host with `script`.
std::vector<std::string> blockRunning(const std::string& script) {
  for (const auto& block : codeBlocks())
    for (const std::string& line : block)
      if (line.find("korvelix-host ") != std::string::npos && line.find("--script " + script) != std::string::npos)
        return block;
  return {};
}

// The block as a shell script that stops at the first command that fails:
// a program started in the background has its output kept, the port it
// prints stands for the README's example path, and it is ended when the
// script ends.
std::string asShellScript(const std::vector<std::string>& block) {
  std::string script = "background=\ntrap '[ -z \"$background\" ] || { kill -INT $background; wait $background; }' EXIT\n";
  for (const std::string& line : block) {
    std::string command = line.substr(0, line.find(" #"));
    command.erase(command.find_last_not_of(' ') + 1);
    if (!command.empty() && command.back() == '&') {
      command.pop_back();
      script += command + "> background.out &\nbackground=$!\n" +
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

class ReadmeExamples : public ::testing::Test {
 protected:
  KorvTempFolder temp{"korv-readme"};
  const fs::path home = temp / "home", work = temp / "work";

  void SetUp() override {
    fs::create_directories(work);
    fs::create_directory_symlink(kBuild, work / "build");
    fs::create_directory_symlink(kSource / "examples", work / "examples");
  }

  // Runs the block in the work folder with a home of its own; its exit.
  int run(const std::vector<std::string>& block) {
    const fs::path script = temp / "script.sh";
    std::ofstream(script) << "make() {\n  [ \"$*\" = install ] || return 2\n  cmake -DBUNDLE_DIR='" KORV_FAST_BUNDLE_DIR
                             "' -P '" + (kSource / "foundation" / "InstallBundle.cmake").string() + "'\n}\n"
                          << asShellScript(block);
    const std::string env = "env -i PATH=\"$PATH\" HOME='" + home.string() + "' XDG_DATA_HOME='" +
                            (home / "share").string() + "' XDG_DATA_DIRS='" + (home / "system").string() +
                            "' XDG_CONFIG_HOME='" + (home / "config").string() + "' XDG_DOCUMENTS_DIR='" +
                            (home / "Documents").string() + "' ";
    const int status = std::system(("cd '" + work.string() + "' && " + env + "bash '" + script.string() + "' > '" +
                                    (temp / "log.txt").string() + "' 2>&1")
                                       .c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(ReadmeExamples, RunInTheirOrderInAFreshHome) {
  const std::vector<std::string> job = blockRunning("examples/palette-job.txt");
  const std::vector<std::string> send = blockRunning("examples/palette-send.txt");
  ASSERT_FALSE(job.empty()) << "no command of the README runs examples/palette-job.txt";
  ASSERT_FALSE(send.empty()) << "no command of the README runs examples/palette-send.txt";

  ASSERT_EQ(run(job), 0) << bytes(temp / "log.txt");
  const std::string plot = bytes(work / "plot-output" / "QVR_sample.svg" / "QVR_sample.svg.TXT");
  EXPECT_FALSE(plot.empty()) << bytes(temp / "log.txt");
  for (const char* picture : {"port-01.png", "alert-02.png", "output-03.png", "palette-04.png"})
    EXPECT_TRUE(fs::exists(work / "snapshots" / picture)) << picture;

  ASSERT_EQ(run(send), 0) << bytes(temp / "log.txt");
  std::vector<fs::path> spooled;
  for (const auto& e : fs::recursive_directory_iterator(home / "Documents"))
    if (e.path().extension() == ".TXT") spooled.push_back(e.path());
  ASSERT_EQ(spooled.size(), 1u) << bytes(temp / "log.txt");
  EXPECT_EQ(bytes(work / "received.plt"), bytes(spooled[0])) << "the plotter received the job byte for byte";
  // The plotter sent to is the one saved with the model.
  const std::string prefs = bytes(home / "config" / "korvelix" / "Preferences.plist");
  const std::string port = bytes(work / "background.out").substr(0, bytes(work / "background.out").find('\n'));
  EXPECT_NE(prefs.find("<string>" + port + "</string>"), std::string::npos) << prefs;
}

}  // namespace
