// The script runner of the command line.
#include "platform/host/script.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <utility>

#include "platform/corefoundation/CFConsole.h"
#include "platform/host/Host.h"
#include "platform/host/dialogs.h"
#include "platform/host/document.h"
#include "platform/host/drawingfile.h"
#include "platform/host/macroman.h"
#include "platform/host/menus.h"
#include "platform/host/notifiers.h"
#include "platform/host/picture.h"
#include "platform/host/progress.h"
#include "platform/host/uilog.h"
#include "platform/sdk/ADMItem.h"
#include "platform/sdk/SPMessages.h"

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
    {"question", {kQuestionDialogName, nullptr}},
    {"alert", {kAlertDialogName, nullptr}},
};

// The short name of a dialog, null when it has none.
const char* aliasFor(ADMDialogRef d) {
  for (const Alias& a : kAliases)
    for (const char* n : a.names)
      if (n && d->name == n) return a.alias;
  return nullptr;
}

// A dialog's name in a file name: its alias, else its name with blanks and
// slashes made underscores.
std::string aliasOf(ADMDialogRef d) {
  if (const char* alias = aliasFor(d)) return alias;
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

// A script line as a message shows it: its text, with every byte that is no
// printable text written as \xHH, cut after kEchoMax characters.
const size_t kEchoMax = 120;
std::string echo(const std::string& line) {
  size_t taken = 0;
  std::string out = KorvPrintableText(line, "", kEchoMax, &taken);
  if (taken < line.size()) out += "... (" + std::to_string(line.size()) + " bytes)";
  return out;
}

// How a script names a dialog: its alias, or its name quoted.
std::string scriptNameOf(ADMDialogRef d) {
  if (const char* alias = aliasFor(d)) return alias;
  return "\"" + d->name + "\"";
}

// A dialog in a sentence: "the message dialog", "the dialog \"NAME\"".
std::string theDialog(ADMDialogRef d) {
  if (const char* alias = aliasFor(d)) return std::string("the ") + alias + " dialog";
  return "the dialog \"" + d->name + "\"";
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

const char kOutputDialog[] = "QVR Go Dialog";
const char kMessageDialog[] = "QVR Welcome Dialog";
// The plug-in's one word of a job done: a file job that ended without abort.
const char kFileJobDone[] = "File done !";
// What a job tells on its way and goes on: the plot files an earlier job
// left unsent, kept apart.
const char kLeftFilesNotice[] = "An earlier job of a drawing of this name did not end";
// ... and the folder of a job that sent panels, kept in processing, or
// removed while the job ran.
const char kFolderNotArchivedNotice[] = "The job's folder could not be moved into its archive";
const char kFolderGoneNotice[] = "The job's folder was removed while the job ran";

bool isFileJobDone(const UiEvent& e) {
  std::string text = e.text;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return e.kind == UiEvent::Alert && text == kFileJobDone;
}

// An alert that tells of no failure.
bool isNotice(const UiEvent& e) {
  return isFileJobDone(e) || (e.kind == UiEvent::Alert && (e.text.rfind(kLeftFilesNotice, 0) == 0 ||
                                                             e.text.rfind(kFolderNotArchivedNotice, 0) == 0 ||
                                                             e.text.rfind(kFolderGoneNotice, 0) == 0));
}

// The first line of a text the plug-in showed, for a one-line cause.
std::string headLine(const std::string& shown) {
  std::string text = macRomanToUtf8(shown);
  while (!text.empty() && (text[0] == '\n' || text[0] == '\r')) text.erase(0, 1);
  return text.substr(0, text.find_first_of("\r\n"));
}

// What a message dialog says: its first static text that holds any.
std::string messageOf(ADMDialogRef d) {
  for (ADMItemRef item : itemsInOrder(d))
    if (item->type == kADMTextStaticType && !item->text.empty()) return headLine(item->text);
  return "";
}

// How the jobs of the output dialog end, as the user learns it: a job that
// the user cancelled (the output dialog's Cancel, No to a question, Cancel
// to a dialog the job opened, Cancel while it showed its progress) or that
// told the user of a failure (an alert other than the word of a job done and
// the notice of files an earlier job left, or the plug-in's message dialog
// with OK alone) did not end done. A dialog
// cancelled before the job began (the port dialog of the output dialog's
// port button) withdraws a setting, and cancels no job: a job begins by
// showing its progress. The first such end is kept in words, with the line
// that brought it about: the line that answered the dialog, or that was
// running when the failure was told, not the one during which the output
// dialog closed, which may come later (a job that pauses before each panel
// runs on through the lines that answer its questions).
struct JobWatch {
  ADMDialogRef output = nullptr;  // the output dialog, while it is open
  size_t from = 0;                // the first event shown since it opened
  long cancelsBefore = 0;         // the user's cancels answered before it opened
  long updatesBefore = 0;         // the progress shown before it opened
  std::string why;                // since it opened: the first cancel or failure
  size_t whyLine = 0;             // and the line that brought it about
  std::string firstWhy;           // of the run: why the first job not done ended
  size_t firstLine = 0;           // and the line that ended it

  bool anyNotDone() const { return !firstWhy.empty(); }
  void note(const std::string& cause, size_t line) {
    if (!why.empty()) return;
    why = cause;
    whyLine = line;
  }
  void opened(ADMDialogRef d) {
    if (output || d->name != kOutputDialog) return;
    output = d;
    from = uiEvents().size();
    cancelsBefore = progress().cancelsAnswered;
    updatesBefore = progress().updates;
    why.clear();
  }
  // `line` is the line running as `d` closes; eventLines[k] the line that
  // was running when event k was shown.
  void closed(ADMDialogRef d, size_t line, const std::vector<size_t>& eventLines) {
    if (!output) return;
    const bool cancelled = d->modalResult == d->cancelItem && findItem(d, d->cancelItem);
    if (d != output) {
      const bool jobBegun = progress().updates > updatesBefore;
      if (cancelled && jobBegun && d->name == kQuestionDialogName) note("the job's question was answered No", line);
      else if (cancelled && jobBegun) note(theDialog(d) + " the job opened was cancelled", line);
      else if (!cancelled && d->name == kMessageDialog && !findItem(d, d->cancelItem))
        note(messageOf(d).empty() ? "the job stopped with a message" : "the job stopped: " + messageOf(d), line);
      return;
    }
    const auto& events = uiEvents();
    for (size_t k = from; k < events.size(); ++k) {
      const UiEvent& e = events[k];
      const size_t shownAt = k < eventLines.size() ? eventLines[k] : line;
      const size_t no = sizeof kAnsweredNo - 1;
      if ((e.kind == UiEvent::Alert && !isNotice(e)) || e.kind == UiEvent::ErrorAlert)
        note("the job stopped: " + headLine(e.text), shownAt);
      else if (e.kind == UiEvent::Question && e.text.size() >= no &&
               e.text.compare(e.text.size() - no, no, kAnsweredNo) == 0)
        note("the job's question was answered No", shownAt);
    }
    if (progress().cancelsAnswered > cancelsBefore) note("the job was cancelled while it ran", line);
    if (cancelled) note("the output dialog was cancelled", line);
    if (firstWhy.empty() && !why.empty()) {
      firstWhy = why;
      firstLine = whyLine;
    }
    output = nullptr;
  }
};

struct Runner {
  Runner(const std::vector<std::string>& l, const ScriptOptions& o) : lines(l), options(o) {}
  const std::vector<std::string>& lines;
  const ScriptOptions& options;
  size_t next = 0;
  int exit = kScriptDone;
  std::string message;
  JobWatch jobs;
  // The line running now: a modal dialog's lines run inside the line that
  // opened it, which goes on once the dialog has closed.
  size_t current = 0;
  std::vector<size_t> eventLines;  // the line running when each event was shown
  std::vector<std::pair<ADMDialogRef, size_t>> openers;  // each open modal dialog and its line

  bool stopped() const { return exit != kScriptDone; }

  // Gives the events shown since the last call the line running now.
  void settleEvents() {
    const size_t shown = uiEvents().size();
    if (eventLines.size() > shown) eventLines.resize(shown);  // the log was cleared
    eventLines.resize(shown, current);
  }
  void runningLine(size_t line) {
    settleEvents();
    current = line;
  }
  void dialogClosed(ADMDialogRef d) {
    settleEvents();
    jobs.closed(d, current, eventLines);
    if (openers.empty() || openers.back().first != d) return;
    runningLine(openers.back().second);
    openers.pop_back();
  }

  void fail(size_t line, int code, const std::string& why) {
    if (stopped()) return;
    exit = code;
    message = options.name + ":" + std::to_string(line + 1) + ": " + why + ": " + echo(lines[line]);
  }

  // Runs lines until they run out, the run stops, or `modal` (when given)
  // ends. A modal dialog is only ever closed by a line: one still open when
  // the run stops or the lines run out is cancelled, and lines that ran out
  // stop the run with the dialog named.
  void run(ADMDialogRef modal) {
    if (modal) {
      jobs.opened(modal);
      openers.emplace_back(modal, current);
    }
    while (!stopped() && next < lines.size()) {
      if (modal && modal->ended) return;
      const size_t at = next++;
      runningLine(at);
      step(at, lines[at]);
    }
    if (!modal || modal->ended) return;
    if (!stopped()) {
      exit = kScriptBadLine;
      message = options.name + ": the script ends with the dialog " + scriptNameOf(modal) +
                " open; it was cancelled";
    }
    modal->ended = true;
    modal->modalResult = modal->cancelItem;
  }

  ADMDialogRef dialogNamed(size_t line, const std::string& name) {
    for (ADMDialogRef d : showing())
      if (matches(d, name)) return d;
    fail(line, kScriptBadLine, "no dialog \"" + echo(name) + "\" is showing");
    return nullptr;
  }

  // The item ID a line names: false when it is no whole number (*id 0 then,
  // which no item has); false, and the line refused, when it is out of range.
  bool itemId(size_t line, const std::string& idText, ASInt32* id) {
    *id = 0;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(idText.c_str(), &end, 10);
    if (idText.empty() || *end != 0) return false;
    if (errno == ERANGE || n < INT32_MIN || n > INT32_MAX) {
      fail(line, kScriptBadLine, "item " + echo(idText) + " is out of range");
      return false;
    }
    *id = (ASInt32)n;
    return true;
  }

  ADMItemRef itemOf(size_t line, ADMDialogRef d, const std::string& idText, bool mustBeUsable) {
    ASInt32 id = 0;
    ADMItemRef item = itemId(line, idText, &id) ? findItem(d, id) : nullptr;
    if (stopped()) return nullptr;
    if (!item) {
      fail(line, kScriptBadLine, "the dialog has no item " + echo(idText));
      return nullptr;
    }
    if (mustBeUsable && (!item->visible || !item->enabled)) {
      fail(line, kScriptBadLine, "item " + echo(idText) + (item->visible ? " is disabled" : " is hidden"));
      return nullptr;
    }
    return item;
  }

  // Whether DIALOG is showing and, when ITEM is named, shows that item: the
  // condition of an if or unless line ("DIALOG [ITEM]"). An item ID out of
  // range refuses the line, whether the dialog shows or not.
  bool holds(size_t line, const std::string& condition) {
    std::istringstream in(condition);
    const std::string name = readWord(in), idText = readWord(in);
    ASInt32 id = 0;
    const bool isId = itemId(line, idText, &id);
    if (stopped()) return false;
    for (ADMDialogRef d : showing()) {
      if (!matches(d, name)) continue;
      if (idText.empty()) return true;
      ADMItemRef item = isId ? findItem(d, id) : nullptr;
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
      const bool held = holds(at, rest.substr(0, colon));
      if (!stopped() && held == (verb == "if")) step(at, rest.substr(colon + 1));
      return;
    }
    // Nothing may follow a line's last word.
    auto complete = [&in, this, at]() {
      std::string extra;
      std::getline(in >> std::ws, extra);
      if (extra.empty()) return true;
      fail(at, kScriptBadLine, "words follow the complete line (\"" + echo(extra) + "\")");
      return false;
    };
    auto word = [&in]() { return readWord(in); };
    auto rest = [&in]() {
      std::string r;
      std::getline(in >> std::ws, r);
      return r;
    };
    if (verb == "select") {
      std::string what = word();
      if (what != "all" && what != "none") return fail(at, kScriptBadLine, "select takes all or none");
      if (!complete()) return;
      if (what == "all") selectAll();
      else deselectAll();
      fireNotification("AI Art Selection Changed Notifier");
      return;
    }
    if (verb == "menu") {
      const std::string text = rest();
      if (text.empty()) return fail(at, kScriptBadLine, "menu needs the text of a menu item");
      if (!openModals().empty())
        return fail(at, kScriptBadLine, "the menus wait while the dialog " + scriptNameOf(openModals().back()) +
                                            " is open");
      AIMenuItemHandle item = menuItemShowing(text);
      if (!item) return fail(at, kScriptBadLine, "no menu item shows \"" + echo(text) + "\"");
      sendMenu(kSelectorAIGoMenuItem, item);
      return;
    }
    if (verb != "click" && verb != "type" && verb != "keys" && verb != "choose" && verb != "expect" &&
        verb != "snapshot")
      return fail(at, kScriptBadLine, "unknown action \"" + echo(verb) + "\"");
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
      if (complete()) clickItem(d, item->id);
    } else if (verb == "type" || verb == "keys") {
      if (item->type != kADMTextEditType) return fail(at, kScriptBadLine, "item " + echo(idText) + " is no edit field");
      const std::string text = rest();
      if (verb == "type" && text.empty()) return fail(at, kScriptBadLine, "type needs the text to type");
      if (verb == "type") typeInto(d, item->id, text);
      else typeKeys(d, item->id, text);
    } else if (verb == "choose") {
      std::string n = word();
      if (!complete()) return;
      char* end = nullptr;
      long index = std::strtol(n.c_str(), &end, 10);
      if (n.empty() || *end != 0 || index < 1 || index > (long)item->list.entries.size())
        return fail(at, kScriptBadLine, "item " + echo(idText) + " has no entry " + echo(n));
      if (!item->list.entries[index - 1]->enabled)
        return fail(at, kScriptBadLine, "entry " + echo(n) + " of item " + echo(idText) + " is disabled");
      chooseEntry(d, item->id, (int)index - 1);
    } else {  // expect
      std::string want = rest();
      // The script is the user's text (UTF-8); the item holds the plug-in's bytes.
      std::string shown = macRomanToUtf8(itemShows(item));
      if (shown != want) fail(at, kScriptExpectFailed, "item " + echo(idText) + " shows \"" + echo(shown) + "\"");
    }
  }
};

// The number of a picture's file name ("output-04.png"), 0 when it has none.
int pictureNumber(const std::string& fileName) {
  const size_t dash = fileName.rfind('-'), dot = fileName.size() - 4;
  if (dash == std::string::npos || fileName.size() < 4 || fileName.compare(dot, 4, ".png") != 0 || dot - dash < 2 ||
      dot - dash > 10)
    return 0;
  int n = 0;
  for (size_t k = dash + 1; k < dot; ++k) {
    if (fileName[k] < '0' || fileName[k] > '9') return 0;
    n = n * 10 + (fileName[k] - '0');
  }
  return n;
}

}  // namespace

bool readScript(const std::string& path, std::vector<std::string>* lines, std::string* error) {
  std::string text;
  if (!readRegularFile(path, "script", kMaxScriptBytes, &text, error)) return false;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines->push_back(line);
  }
  return true;
}

Snapshots::Snapshots(const std::string& folder) : folder_(folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    last_ = std::max(last_, pictureNumber(entry.path().filename().string()));
  setDialogClosingHook([this](ADMDialogRef d) { take(d); });
  watching_ = true;
}

Snapshots::~Snapshots() {
  if (watching_) setDialogClosingHook(nullptr);
}

void Snapshots::end() {
  for (ADMDialogRef d : floatingDialogs())
    if (d->visible) take(d);
  if (watching_) setDialogClosingHook(nullptr);
  watching_ = false;
}

void Snapshots::take(ADMDialogRef d) {
  // The name is claimed before the picture is drawn: a run into the same
  // folder at the same time takes the next number.
  for (;;) {
    char number[32];
    std::snprintf(number, sizeof number, "-%02d.png", ++last_);
    const std::string path = (std::filesystem::path(folder_) / (aliasOf(d) + number)).string();
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd >= 0) close(fd);
    std::string error;
    if (!writeDialogPicture(d, path, &error)) {
      unwritten_.push_back(error);
      if (fd >= 0) unlink(path.c_str());
    }
    return;
  }
}

int runScript(const std::vector<std::string>& lines, const ScriptOptions& options, std::string* message) {
  Runner r(lines, options);
  setModalHandler([&r](ADMDialogRef modal) { r.run(modal); });
  // The run's own hook (its pictures) still hears of every dialog.
  const auto before = dialogClosingHook();
  setDialogClosingHook([&r, before](ADMDialogRef d) {
    if (d->modal) r.dialogClosed(d);
    if (before) before(d);
  });
  r.run(nullptr);
  setModalHandler(nullptr);
  setDialogClosingHook(before);
  if (message) *message = r.message;
  if (r.exit == kScriptDone && r.jobs.anyNotDone()) {
    const size_t at = r.jobs.firstLine;
    if (message)
      *message = "status " + std::to_string(kScriptJobNotDone) + ": " + r.jobs.firstWhy + " (" + options.name + ":" +
                 std::to_string(at + 1) + ": " + echo(lines[at]) + ")";
    return kScriptJobNotDone;
  }
  return r.exit;
}

}  // namespace korvhost
