// Progress display and cancel requests of the host stand-in, and their
// terminal form for the command-line programs.
#include "platform/host/progress.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/host/macroman.h"

namespace korvhost {
namespace {

// The terminal line is redrawn when its text or its whole percent changes,
// so that a job that reports every path draws it at most 101 times a text.
// On a narrow terminal the bar narrows to kMinBarWidth before the share or
// the bar goes.
enum { kBarWidth = 20, kMinBarWidth = 5, kNoShare = -1 };
const char kMacRomanEllipsis = '\xC9';

struct Terminal {
  int fd = -1;
  bool shown = false;       // a line is on the terminal
  bool shareKnown = false;  // a position came since the text
  std::string drawnText;
  int drawnShare = kNoShare;
};

struct State {
  ProgressState shown;
  CancelHook cancel;
  Terminal terminal;
};

// Inline: the writers ask whether the job was cancelled at every side.
[[gnu::always_inline]] inline State& S() {
  static State s;
  return s;
}

// 0: no signal came; 1: the work under way was asked to stop; 2: to stop at
// once.
enum { kNoSignal = 0, kCancelAsked = 1, kStopAtOnceAsked = 2 };
volatile sig_atomic_t gSignalled = kNoSignal;
volatile sig_atomic_t gPluginStarted = 0;
volatile sig_atomic_t gTerminal = -1;  // the terminal the progress is shown on
const char* gNotice = "";

void writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += (size_t)n;
  }
}

size_t columnsOf(int fd) {
  winsize size = {};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 1) return size.ws_col;
  return 80;
}

// The share done in percent, or kNoShare when there is no maximum.
int shareDone(const ProgressState& p) {
  if (p.maximum <= 0) return kNoShare;
  const long current = p.current < 0 ? 0 : p.current > p.maximum ? p.maximum : p.current;
  return (int)(current * 100 / p.maximum);
}

// The text in at most `columns` columns (one a byte of the plug-in's Mac
// OS Roman), cut with an ellipsis.
std::string fitted(const std::string& text, size_t columns) {
  if (text.size() <= columns) return text;
  if (columns < 2) return text.substr(0, columns);
  return text.substr(0, columns - 1) + kMacRomanEllipsis;
}

// The line of `text` and `share` (kNoShare: none) in `columns` columns: the
// text, a bar and the share. What does not fit gives way in this order: the
// bar down to kMinBarWidth, the text (cut), the bar, the share.
std::string progressLine(const std::string& text, int share, size_t columns) {
  if (share == kNoShare) return fitted(text, columns);
  const std::string percent = std::to_string(share) + "%";
  const size_t least = kMinBarWidth + 3 + percent.size();  // "[" bar "] " share
  if (columns < least) return percent.size() <= columns ? percent : std::string();
  size_t bar = kBarWidth, room = columns - least;  // room: for the text, its blank and more bar
  std::string shown = text;
  if ((text.empty() ? 0 : text.size() + 1) + kBarWidth + 3 + percent.size() > columns) {
    shown = room > 1 ? fitted(text, room - 1) : std::string();
    bar = std::min<size_t>(kBarWidth, kMinBarWidth + room - (shown.empty() ? 0 : shown.size() + 1));
  }
  const size_t filled = (size_t)share * bar / 100;
  return (shown.empty() ? "" : shown + " ") + "[" + std::string(filled, '#') + std::string(bar - filled, ' ') + "] " +
         percent;
}

void draw(bool force) {
  State& s = S();
  Terminal& t = s.terminal;
  if (t.fd < 0) return;
  const int share = t.shareKnown ? shareDone(s.shown) : kNoShare;
  if (!force && s.shown.text == t.drawnText && share == t.drawnShare) return;
  // A line that wrapped could not be rewritten in place.
  writeAll(t.fd, "\r\033[K" + macRomanToUtf8(progressLine(s.shown.text, share, columnsOf(t.fd) - 1)));
  t.shown = true;
  t.drawnText = s.shown.text;
  t.drawnShare = share;
}

void clearLine() {
  Terminal& t = S().terminal;
  if (t.fd < 0 || !t.shown) return;
  writeAll(t.fd, "\r\033[K");
  t.shown = false;
  t.drawnText.clear();
  t.drawnShare = kNoShare;
}

void onSignal(int signal) {
  const int saved = errno;
  if (gSignalled == kNoSignal) {
    gSignalled = kCancelAsked;
    if (gNotice[0]) {
      // Not after the progress line, on a line of its own.
      const char clear[] = "\r\033[K";
      ssize_t ignored = gTerminal == STDERR_FILENO ? ::write(STDERR_FILENO, clear, sizeof clear - 1) : 0;
      ignored = ::write(STDERR_FILENO, gNotice, std::strlen(gNotice));
      (void)ignored;
    }
  } else if (gSignalled == kCancelAsked && gPluginStarted) {
    // A job may hold a plotter: the device services stop waiting, and the
    // job lets go of it on its way out, however often the user presses.
    gSignalled = kStopAtOnceAsked;
  } else if (gSignalled == kCancelAsked) {
    // Nothing is held: the signal does what it does by default, once this
    // handler returns (the signal is blocked until then).
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    raise(signal);
  }
  errno = saved;
}

}  // namespace

const ProgressState& progress() { return S().shown; }

void setCancelHook(CancelHook hook) { S().cancel = std::move(hook); }

void cancelAtTest(long n) {
  const long from = S().shown.cancelTests;
  setCancelHook([from, n](long test) { return test - from >= n; });
}

void progressReset() {
  clearLine();
  gSignalled = kNoSignal;
  State& s = S();
  s.shown = ProgressState{};
  s.cancel = nullptr;
}

void progressSetText(const char* text) {
  State& s = S();
  const std::string now = text ? text : "";
  // The same text again goes on with its share (the next panel of a send).
  const bool same = s.shown.open && now == s.shown.text;
  s.shown.text = now;
  s.shown.open = true;
  if (same) return;
  s.terminal.shareKnown = false;
  draw(true);
}

void progressUpdate(long current, long maximum) {
  ProgressState& shown = S().shown;
  shown.current = current;
  shown.maximum = maximum;
  shown.updates++;
  shown.open = true;
  S().terminal.shareKnown = true;
  draw(false);
}

void progressClose() {
  ProgressState& shown = S().shown;
  shown.open = false;
  shown.closes++;
  clearLine();
}

bool progressCancelled() {
  State& s = S();
  long n = ++s.shown.cancelTests;
  const bool cancelled = gSignalled || (s.cancel && s.cancel(n));
  if (cancelled) s.shown.cancelsAnswered++;
  return cancelled;
}

void progressShowOn(int fd) {
  clearLine();
  S().terminal.fd = fd >= 0 && isatty(fd) ? fd : -1;
  gTerminal = S().terminal.fd;
}

void cancelOnSignals(const char* notice) {
  gSignalled = kNoSignal;
  gNotice = notice ? notice : "";
  struct sigaction action = {};
  action.sa_handler = notice ? onSignal : SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGTERM);
  // Waits and writes go on after the signal: the job stops where it asks.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void failWritesPastTheFileSizeLimit() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

void setPluginStartedForSignals(bool started) { gPluginStarted = started ? 1 : 0; }

}  // namespace korvhost

extern "C" __attribute__((visibility("default"))) int KorvelixStopAtOnce(void) {
  return korvhost::gSignalled == korvhost::kStopAtOnceAsked;
}
