// The README against the tree: the map of its Layout section names every
// folder at the top of the repository and directly under tests/, and only
// folders that exist; the example script it lists is the one that runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = KORV_SOURCE_DIR;

std::vector<std::string> linesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t indentOf(const std::string& line) {
  const size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? line.size() : first;
}

std::string firstWord(const std::string& line) {
  std::istringstream words(line);
  std::string word;
  words >> word;
  return word;
}

// The first run of lines indented by four spaces, up to a blank line, after
// the line for which `starts` holds, without their indent; empty when there
// is none.
template <typename Pred>
std::vector<std::string> codeBlockAfter(const std::vector<std::string>& lines, Pred starts) {
  size_t i = 0;
  while (i < lines.size() && !starts(lines[i])) ++i;
  while (i < lines.size() && lines[i].compare(0, 4, "    ") != 0) ++i;
  std::vector<std::string> block;
  for (; i < lines.size() && lines[i].compare(0, 4, "    ") == 0; ++i) block.push_back(lines[i].substr(4));
  return block;
}

// The folders the map names, as paths from the top ("plugin/core"): a line
// whose first word ends in '/' names a folder inside the one above it that
// is two spaces less indented. Longer indents are the descriptions' lines.
std::set<std::string> mapFolders() {
  const std::vector<std::string> map =
      codeBlockAfter(linesOf(kSource / "README.md"), [](const std::string& l) { return l == "## Layout"; });
  std::set<std::string> folders;
  std::vector<std::string> open;  // the folders the current line is inside
  for (const std::string& line : map) {
    const std::string word = firstWord(line);
    const size_t indent = indentOf(line);
    if (word.size() < 2 || word.back() != '/' || indent % 2 != 0 || indent / 2 > open.size()) continue;
    open.resize(indent / 2);
    std::string path;
    for (const std::string& o : open) path += o + "/";
    open.push_back(word.substr(0, word.size() - 1));
    folders.insert(path + open.back());
  }
  return folders;
}

// The files git keeps, as paths from the top; false when the tree is no git
// checkout.
bool trackedFiles(std::vector<std::string>* files) {
  const std::string command = "git -C '" + kSource.string() + "' ls-files 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  std::string out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  if (pclose(pipe) != 0) return false;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) files->push_back(line);
  return !files->empty();
}

TEST(ReadmeMap, NamesEveryFolderOfTheTreeAndOnlyThose) {
  const std::set<std::string> named = mapFolders();
  ASSERT_FALSE(named.empty()) << "README.md has no map of folders in a code block after \"## Layout\"";
  for (const std::string& folder : named)
    EXPECT_TRUE(fs::is_directory(kSource / folder))
        << "the README's map names " << folder << "/, which is no folder of the tree";

  std::vector<std::string> files;
  if (!trackedFiles(&files)) GTEST_SKIP() << "the sources are no git checkout";
  std::set<std::string> kept;  // every top folder and every folder directly under tests/
  for (const std::string& file : files) {
    const size_t slash = file.find('/');
    if (slash == std::string::npos) continue;
    const std::string top = file.substr(0, slash);
    if (top[0] == '.' || top.compare(0, 5, "build") == 0) continue;
    kept.insert(top);
    const size_t next = file.find('/', slash + 1);
    if (top == "tests" && next != std::string::npos) kept.insert(file.substr(0, next));
  }
  for (const std::string& folder : kept)
    EXPECT_TRUE(named.count(folder)) << "the folder " << folder
                                     << "/ is missing from the README's map (its Layout section): add it there";
}

TEST(ReadmeExample, ListsThePaletteJobScriptAsItIs) {
  const std::vector<std::string> listed = codeBlockAfter(
      linesOf(kSource / "README.md"),
      [](const std::string& l) { return l.find("(`examples/palette-job.txt`)") != std::string::npos; });
  std::vector<std::string> script;
  for (const std::string& line : linesOf(kSource / "examples/palette-job.txt"))
    if (!line.empty() && line[0] != '#') script.push_back(line);
  EXPECT_EQ(listed, script) << "the README's listing of examples/palette-job.txt is not the script's lines";
}

}  // namespace
