// What the end-to-end tests share: the small drawing they plot, and reading
// back files, printed lines and what a job left in a folder.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/carbon/CarbonHost.h"
#include "tests/support/SaveFiles.h"

// Three closed shapes on a 300 by 200 point page.
inline const char* const kKorvE2EDrawing =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 300 200">
  <rect x="20" y="20" width="100" height="100" fill="none" stroke="black" stroke-width="2"/>
  <rect x="50" y="50" width="40" height="40" fill="none" stroke="black"/>
  <path d="M160 40 L260 40 L210 160 Z" fill="none" stroke="black"/>
</svg>
)";

// Drawings of curves, as the size of a job meets them. `kind` "circles":
// 200 circles of 20 points' radius; "arcs": 150 open paths of four
// elliptical arcs each; "illustration": 240 closed paths of 24 uneven curves
// each, 5 to 60 points across, as a large real-world illustration has them.
// The same drawing each time.
inline std::string korvCurvedDrawing(const std::string& kind) {
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\" viewBox=\"0 0 600 600\">\n";
  unsigned long seed = 7;
  auto next = [&seed](double lo, double hi) {
    seed = seed * 6364136223846793005ul + 1442695040888963407ul;
    return lo + (hi - lo) * (double)(seed >> 11) / 9007199254740992.0;
  };
  if (kind == "circles") {
    for (int k = 0; k < 200; ++k)
      svg << "<circle cx=\"" << 30 + (k % 14) * 40 << "\" cy=\"" << 30 + (k / 14) * 40
          << "\" r=\"20\" fill=\"none\" stroke=\"black\"/>\n";
  } else if (kind == "arcs") {
    for (int k = 0; k < 150; ++k) {
      const double x = 20 + (k % 10) * 55, y = 20 + (k / 10) * 38;
      svg << "<path d=\"M" << x << " " << y << " a25 12 0 0 1 50 0 a25 12 0 0 0 -25 25 a12 12 0 1 1 -20 0 a5 5 0 0 1 "
          << "10 8\" fill=\"none\" stroke=\"black\"/>\n";
    }
  } else {
    const double pi = 3.14159265358979;
    for (int p = 0; p < 240; ++p) {
      const double cx = next(60, 540), cy = next(60, 540), r = next(5, 60);
      svg << "<path d=\"M" << cx + r << " " << cy;
      for (int k = 1; k <= 24; ++k) {
        const double a0 = 2 * pi * (k - 1) / 24, a1 = 2 * pi * k / 24, rr = r * next(0.7, 1.3);
        svg << " C" << cx + r * std::cos(a0) + next(-8, 8) << " " << cy + r * std::sin(a0) + next(-8, 8) << " "
            << cx + rr * std::cos(a1) + next(-8, 8) << " " << cy + rr * std::sin(a1) + next(-8, 8) << " "
            << cx + r * std::cos(a1) << " " << cy + r * std::sin(a1);
      }
      svg << "Z\" fill=\"none\" stroke=\"black\"/>\n";
    }
  }
  svg << "</svg>\n";
  return svg.str();
}

inline std::string korvReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of `text` that are not empty.
inline std::vector<std::string> korvLines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

// Every regular file below `root` (none when it is missing).
inline std::vector<std::filesystem::path> korvFilesBelow(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<fs::path> found;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) found.push_back(it->path());
  return found;
}

// The environment of a command run with `home` as its home: its own share,
// system, config and Documents folders (made here; no device bundle, no
// preferences), the rest of this process's environment without its own
// home, XDG and KORV variables.
inline std::vector<std::string> korvHomeEnvironment(const std::filesystem::path& home, char** environment) {
  for (const char* sub : {"share", "system", "config", "Documents"}) std::filesystem::create_directories(home / sub);
  std::vector<std::string> env = {"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "share").string(),
                                  "XDG_DATA_DIRS=" + (home / "system").string(),
                                  "XDG_CONFIG_HOME=" + (home / "config").string(),
                                  "XDG_DOCUMENTS_DIR=" + (home / "Documents").string()};
  for (char** e = environment; *e; ++e) {
    const std::string var = *e;
    if (var.rfind("HOME=", 0) != 0 && var.rfind("XDG_", 0) != 0 && var.rfind("KORV", 0) != 0) env.push_back(var);
  }
  return env;
}

// The plot files (".TXT") below `root`, by name with their bytes, sorted by
// name.
inline std::vector<std::pair<std::string, std::string>> korvPlotFilesBelow(const std::filesystem::path& root) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::filesystem::path& p : korvFilesBelow(root))
    if (p.extension() == ".TXT") files.emplace_back(p.filename().string(), korvReadFile(p));
  std::sort(files.begin(), files.end());
  return files;
}

// The put-file dialog of a file job saves into `out` under the name it
// proposes (the folder is made).
// What a command run by korvRun did: its exit status (128 + signal when it
// was killed, -1 when it could not be started), standard output and error.
struct KorvRan {
  int code = -1;
  std::string out, err;
};

// Runs args[0] with `args` and the environment `envp` (null-terminated),
// standard input from /dev/null, standard output and error caught in files
// of the folder `scratch`, which are removed again.
inline KorvRan korvRun(std::vector<std::string> args, char* const* envp, const std::filesystem::path& scratch) {
  const std::string outFile = (scratch / "stdout").string(), errFile = (scratch / "stderr").string();
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  KorvRan ran;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ran.err = "cannot start " + args[0];
    return ran;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  ran.out = korvReadFile(outFile);
  ran.err = korvReadFile(errFile);
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return ran;
}
