// What the end-to-end tests share: the small drawing they plot, and reading
// back files, printed lines and what a job left in a folder.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Three closed shapes on a 300 by 200 point page.
inline const char* const kKorvE2EDrawing =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 300 200">
  <rect x="20" y="20" width="100" height="100" fill="none" stroke="black" stroke-width="2"/>
  <rect x="50" y="50" width="40" height="40" fill="none" stroke="black"/>
  <path d="M160 40 L260 40 L210 160 Z" fill="none" stroke="black"/>
</svg>
)";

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
