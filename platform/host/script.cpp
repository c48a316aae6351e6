// The script runner of the command line.
#include "platform/host/script.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/host/dialogs.h"
#include "platform/host/document.h"
#include "platform/host/notifiers.h"
#include "platform/host/picture.h"
#include "platform/sdk/ADMItem.h"

namespace korvhost {
namespace {

struct Alias {
  const char* alias;
  const char* names[2];
};
const Alias kAliases[] = {
    {"palette", {"QVR Korvelix Plotter Dlog", nullptr}},
    {"output", {"QVR Go Dialog", nullptr}},
    {"port", {"QVR Port Dialog", nullptr}},
    {"message", {"QVR Welcome Dialog", "QVR ReadHardClip Dialog"}},
};

std::string aliasOf(ADMDialogRef d) {
  for (const Alias& a : kAliases)
    for (const char* n : a.names)
      if (n && d->name == n) return a.alias;
  std::string s = d->name;
  for (char& c : s)
    if (c == ' ' || c == '/') c = '_';
  return s;
}

bool matches(ADMDialogRef d, const std::string& wanted) {
  if (d->name == wanted) return true;
  for (const Alias& a : kAliases)
    if (wanted == a.alias)
      for (const char* n : a.names)
        if (n && d->name == n) return true;
  return false;
}

// Dialogs that take the user's actions now: the innermost modal dialog, or
// while none is open the floating dialogs on screen.
std::vector<ADMDialogRef> showing() {
  std::vector<ADMDialogRef> modals = openModals();
  if (!modals.empty()) return {modals.back()};
  std::vector<ADMDialogRef> out;
  for (ADMDialogRef d : floatingDialogs())
    if (d->visible) out.push_back(d);
  return out;
}

// The next word of a line; dialog names hold blanks: a quoted name is
// taken whole.
std::string readWord(std::istream& in) {
  std::string w;
  in >> std::ws;
  if (in.peek() == '"') {
    in.get();
    std::getline(in, w, '"');
  } else {
    in >> w;
  }
  return w;
}

struct Runner {
  const std::vector<std::string>& lines;
  const ScriptOptions& options;
  size_t next = 0;
  int exit = kScriptDone;
  std::string message;

  bool stopped() const { return exit != kScriptDone; }

  void fail(size_t line, int code, const std::string& why) {
    if (stopped()) return;
    exit = code;
    message = options.name + ":" + std::to_string(line + 1) + ": " + why + ": " + lines[line];
  }

  // Runs lines until they run out, the run stops, or `modal` (when given) ends.
  void run(ADMDialogRef modal) {
    while (!stopped() && next < lines.size()) {
      if (modal && modal->ended) return;
      size_t at = next++;
      step(at, lines[at]);
      if (stopped() && modal && !modal->ended) {
        // A run that stops inside a modal dialog closes it as cancelled.
        modal->ended = true;
        modal->modalResult = modal->cancelItem;
      }
    }
  }

  ADMDialogRef dialogNamed(size_t line, const std::string& name) {
    for (ADMDialogRef d : showing())
      if (matches(d, name)) return d;
    fail(line, kScriptBadLine, "no dialog \"" + name + "\" is showing");
    return nullptr;
  }

  ADMItemRef itemOf(size_t line, ADMDialogRef d, const std::string& idText, bool mustBeUsable) {
    char* end = nullptr;
    long id = std::strtol(idText.c_str(), &end, 10);
    ADMItemRef item = (!idText.empty() && *end == 0) ? findItem(d, (ASInt32)id) : nullptr;
    if (!item) {
      fail(line, kScriptBadLine, "the dialog has no item " + idText);
      return nullptr;
    }
    if (mustBeUsable && (!item->visible || !item->enabled)) {
      fail(line, kScriptBadLine, std::string("item ") + idText + (item->visible ? " is disabled" : " is hidden"));
      return nullptr;
    }
    return item;
  }

  // Whether DIALOG is showing and, when ITEM is named, shows that item: the
  // condition of an if or unless line ("DIALOG [ITEM]").
  bool holds(const std::string& condition) {
    std::istringstream in(condition);
    const std::string name = readWord(in), idText = readWord(in);
    for (ADMDialogRef d : showing()) {
      if (!matches(d, name)) continue;
      if (idText.empty()) return true;
      char* end = nullptr;
      const long id = std::strtol(idText.c_str(), &end, 10);
      ADMItemRef item = *end == 0 ? findItem(d, (ASInt32)id) : nullptr;
      return item && item->visible;
    }
    return false;
  }

  // One line (or the action of an if or unless line) of line number `at`.
  void step(size_t at, const std::string& text) {
    std::istringstream in(text);
    std::string verb;
    in >> verb;
    if (verb.empty() || verb[0] == '#') return;
    if (verb == "if" || verb == "unless") {
      // The state a run starts from is what the preferences kept: a line
      // can depend on it ("if port: click port 1").
      std::string rest;
      std::getline(in >> std::ws, rest);
      const size_t colon = rest.find(':');
      if (colon == std::string::npos || rest.find_first_not_of(" \t", colon + 1) == std::string::npos)
        return fail(at, kScriptBadLine, verb + " wants DIALOG [ITEM]: ACTION");
      if (holds(rest.substr(0, colon)) == (verb == "if")) step(at, rest.substr(colon + 1));
      return;
    }
    auto word = [&in]() { return readWord(in); };
    auto rest = [&in]() {
      std::string r;
      std::getline(in >> std::ws, r);
      return r;
    };
    if (verb == "select") {
      std::string what = word();
      if (what == "all") selectAll();
      else if (what == "none") deselectAll();
      else return fail(at, kScriptBadLine, "select takes all or none");
      fireNotification("AI Art Selection Changed Notifier");
      return;
    }
    if (verb != "click" && verb != "type" && verb != "keys" && verb != "choose" && verb != "expect" &&
        verb != "snapshot")
      return fail(at, kScriptBadLine, "unknown action \"" + verb + "\"");
    ADMDialogRef d = dialogNamed(at, word());
    if (!d) return;
    if (verb == "snapshot") {
      std::string file = rest();
      std::string error;
      if (file.empty()) return fail(at, kScriptBadLine, "snapshot needs a file name");
      if (!writeDialogPicture(d, file, &error)) fail(at, kScriptBadLine, error);
      return;
    }
    std::string idText = word();
    ADMItemRef item = itemOf(at, d, idText, verb != "expect");
    if (!item) return;
    if (verb == "click") {
      clickItem(d, item->id);
    } else if (verb == "type" || verb == "keys") {
      if (item->type != kADMTextEditType) return fail(at, kScriptBadLine, "item " + idText + " is no edit field");
      if (verb == "type") typeInto(d, item->id, rest());
      else typeKeys(d, item->id, rest());
    } else if (verb == "choose") {
      std::string n = rest();
      char* end = nullptr;
      long index = std::strtol(n.c_str(), &end, 10);
      if (n.empty() || *end != 0 || index < 1 || index > (long)item->list.entries.size())
        return fail(at, kScriptBadLine, "item " + idText + " has no entry " + n);
      if (!item->list.entries[index - 1]->enabled)
        return fail(at, kScriptBadLine, "entry " + n + " of item " + idText + " is disabled");
      chooseEntry(d, item->id, (int)index - 1);
    } else {  // expect
      std::string want = rest();
      std::string shown = item->visible ? shownText(item) : std::string();
      if (shown != want) fail(at, kScriptExpectFailed, "item " + idText + " shows \"" + shown + "\"");
    }
  }
};

int gSnapshots = 0;

void snapshot(ADMDialogRef d, const ScriptOptions& o) {
  if (o.snapshotDir.empty() || !d) return;
  std::error_code ec;
  std::filesystem::create_directories(o.snapshotDir, ec);
  char name[32];
  std::snprintf(name, sizeof name, "-%02d.png", ++gSnapshots);
  writeDialogPicture(d, (std::filesystem::path(o.snapshotDir) / (aliasOf(d) + name)).string(), nullptr);
}

}  // namespace

bool readScript(const std::string& path, std::vector<std::string>* lines) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines->push_back(line);
  }
  return true;
}

void snapshotShowingDialogs(const ScriptOptions& options) {
  for (ADMDialogRef d : floatingDialogs())
    if (d->visible) snapshot(d, options);
}

int runScript(const std::vector<std::string>& lines, const ScriptOptions& options, std::string* message) {
  Runner r{lines, options, 0, kScriptDone, {}};
  gSnapshots = 0;
  setModalHandler([&r](ADMDialogRef modal) { r.run(modal); });
  setDialogClosingHook([&options](ADMDialogRef d) { snapshot(d, options); });
  r.run(nullptr);
  setModalHandler(nullptr);
  setDialogClosingHook(nullptr);
  if (message) *message = r.message;
  return r.exit;
}

}  // namespace korvhost
