// Command lists made up by the tests, written as a resource file and loaded
// by the host stand-in.
#include "tests/support/CommandLists.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/host/resources.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/core/QVRconstants.h"
#include "tests/support/Regex.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

namespace {

// A TOML basic string: quotes, backslashes and control bytes escaped, every
// other byte as it is.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  // Read as unsigned, so bytes of 0x80 and above, such as those of UTF-8 text, stay large and pass
  // through unchanged. As a signed char they would be negative, pass the test for control bytes
  // and be escaped.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += (char)c;
    } else if (c < 0x20 || c == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", c);
      out += escape;
    } else {
      out += (char)c;
    }
  }
  return out + '"';
}

}  // namespace

std::string korvSyntheticEntry(int n) {
  if (n == 39) return ",";
  if (n == 40) return ";";
  return "<" + std::to_string(n) + ">";
}

std::vector<std::string> korvSyntheticList(int count) {
  std::vector<std::string> list;
  for (int n = 1; n <= count; ++n) list.push_back(korvSyntheticEntry(n));
  return list;
}

KorvStringLists korvSyntheticLists() {
  KorvStringLists lists;
  // Both ends of the range count. Should two emulations share a list ID, the second only writes
  // the same list again.
  for (int emulation = kQVR_FirstEmulation; emulation <= kQVR_LastEmulation; ++emulation)
    lists[QVR_commandList(emulation)] = korvSyntheticList();
  return lists;
}

::testing::AssertionResult korvLoadStringLists(const KorvStringLists& lists) {
  KorvTempFolder folder("korv-lists");
  {
    // The block ends before the resources are loaded, so the stream is closed and its last
    // buffered bytes are in the file by then.
    std::ofstream out(folder / "lists.toml");
    for (const auto& [id, entries] : lists) {
      out << "[stringlist." << id << "]\nstrings = [";
      // The comma goes before each entry but the first, so a list without entries comes out as a
      // valid empty array.
      for (size_t i = 0; i < entries.size(); ++i) out << (i ? ", " : "") << quoted(entries[i]);
      out << "]\n";
    }
    if (!out) return ::testing::AssertionFailure() << "cannot write " << (folder / "lists.toml");
  }
  std::string error;
  if (!korvhost::loadResources(folder.string(), &error)) return ::testing::AssertionFailure() << error;
  // Reached only after a successful load. A failure returns earlier and leaves the engine's
  // command list as it was.
  QVRresetCommandList();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult korvLoadFilledCommandLists(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Without an overwrite option the copy fails on a file that already exists, so the folder must
  // not hold resources from an earlier call.
  fs::copy(KorvTestEnv::resourceDir(), folder, fs::copy_options::recursive, ec);
  if (ec) return ::testing::AssertionFailure() << "cannot copy the resources: " << ec.message();
  std::ifstream in(folder / "commands.toml");
  std::stringstream text;
  // The groups are the indent, the quoted text, the comment mark with its spaces, and the entry
  // number. They are put together again below, so only the text changes: an entry "" numbered 12
  // becomes "<12>" and keeps its comment. Lines of another form are copied as they are.
  const KorvRegex entry(R"re(^(\s*)("[^"]*"),(\s*#\s*)(\d+))re");
  // The number of the latest entry seen in the list being read. It goes back to 0 at the end of a
  // list, or the next one would be filled from the wrong number.
  int last = 0;
  for (std::string line; std::getline(in, line);) {
    KorvMatch m;
    if (entry.search(line, &m)) {
      last = std::stoi(m[4]);
      if (m[2] == "\"\"") line = m.prefix + m[1] + "\"<" + m[4] + ">\"," + m[3] + m[4] + m.suffix;
    } else if (line == "]" || line == "strings = []") {
      // An empty list gets all its entries.
      if (line != "]") text << "strings = [\n";
      // Missing entries can only be added at the end of a list, just before its bracket: after a
      // last entry 41, this writes 42 to 50. A list that reaches 50 gets none.
      for (int n = last + 1; n <= 50; ++n) text << "  \"<" << n << ">\",\n";
      last = 0;
      line = "]";
    }
    text << line << "\n";
  }
  // The same file is written next, from the text held in memory. The unnamed output stream closes
  // at the end of its statement, before the load reads the file.
  in.close();
  std::ofstream(folder / "commands.toml") << text.str();
  std::string error;
  if (!korvhost::loadResources(folder.string(), &error)) return ::testing::AssertionFailure() << error;
  QVRresetCommandList();
  return ::testing::AssertionSuccess();
}
