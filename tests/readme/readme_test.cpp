// The README against the tree: the map of its Layout section names every
// folder at the top of the repository and directly under tests/, and only
// folders that exist; the example script it lists is the one that runs; its
// list of where state lives names every module-level variable of the
// plug-in, and only variables that are there.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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

// The module-level variables of a source file named g and a capital
// ("gTaken"): declared at the start of a line, outside every function, as
// the files are laid out.
std::set<std::string> moduleVariables(const fs::path& file) {
  std::set<std::string> names;
  for (const std::string& line : linesOf(file)) {
    if (line.empty() || !std::isalpha((unsigned char)line[0]) || line.back() != ';' ||
        line.compare(0, 7, "extern ") == 0 || line.compare(0, 6, "using ") == 0)
      continue;
    for (size_t at = 1; at + 1 < line.size(); ++at) {
      if (line[at] != 'g' || !std::isupper((unsigned char)line[at + 1])) continue;
      const char before = line[at - 1];
      const bool pointerToFunction = before == '*' && at >= 2 && line[at - 2] == '(';
      if (before != ' ' && before != '*' && before != '&') continue;
      // A call or a declaration of a function is no variable.
      if (!pointerToFunction && line.find('(') < at) break;
      size_t end = at;
      while (end < line.size() && (std::isalnum((unsigned char)line[end]) || line[end] == '_')) ++end;
      const std::string rest = line.substr(end);
      if (rest.rfind(" =", 0) == 0 || rest.rfind("[", 0) == 0 || rest.rfind(";", 0) == 0 ||
          rest.rfind("{", 0) == 0 || (pointerToFunction && rest.rfind(")(", 0) == 0))
        names.insert(line.substr(at, end - at));
      break;
    }
  }
  return names;
}

TEST(ReadmeState, NamesEveryModuleLevelVariableOfThePlugIn) {
  const std::vector<std::string> list = codeBlockAfter(
      linesOf(kSource / "README.md"), [](const std::string& l) { return l == "### Where state lives"; });
  ASSERT_FALSE(list.empty()) << "README.md has no list of state after \"### Where state lives\"";
  // Each entry's names, by the files it is under ("palette/A.cpp, palette/B.cpp").
  std::map<std::string, std::set<std::string>> named;  // file -> names
  std::vector<std::string> files;
  for (const std::string& line : list) {
    const size_t indent = indentOf(line);
    if (indent == 0) {
      files.clear();
      std::istringstream in(line);
      for (std::string f; in >> f;) files.push_back(f.back() == ',' ? f.substr(0, f.size() - 1) : f);
      continue;
    }
    if (indent != 2) continue;  // a description's line
    std::string name = firstWord(line);
    if (name.back() == ',') name.pop_back();
    if (name.size() > 2 && name.compare(name.size() - 2, 2, "'s") == 0) name.resize(name.size() - 2);
    if (name == "s...") continue;  // the suite pointers, named by their kind
    bool found = false;
    for (const std::string& f : files) {
      named[f].insert(name);
      std::ifstream in(kSource / "plugin" / f);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (size_t at = text.find(name); at != std::string::npos && !found; at = text.find(name, at + 1))
        found = (at == 0 || !(std::isalnum((unsigned char)text[at - 1]) || text[at - 1] == '_')) &&
                !(std::isalnum((unsigned char)text[at + name.size()]) || text[at + name.size()] == '_');
    }
    EXPECT_TRUE(found) << "the README's list of where state lives names " << name << " under "
                       << (files.empty() ? "no file" : files[0]) << ", which holds no such name";
  }
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "plugin")) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string file = fs::relative(entry.path(), kSource / "plugin").string();
    for (const std::string& variable : moduleVariables(entry.path()))
      EXPECT_TRUE(named[file].count(variable))
          << "plugin/" << file << " keeps " << variable
          << ", which the README's list of where state lives does not name under " << file << ": add it there";
  }
}

}  // namespace
