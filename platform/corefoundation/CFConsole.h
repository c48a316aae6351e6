// The process's console: the traces the plug-in, its loader and the device
// bundle print for whoever follows their work. They go to standard error,
// and only in a process that asked for them (the command lines' --verbose);
// a user who did not ask sees only what the plug-in tells in its alerts.
// The switch is one per process: the plug-in, the bundle and the host each
// link their own copy of this layer, so it lives in the environment
// (kKorvConsoleVariable), where every copy reads it.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <streambuf>
#include <string>

#define kKorvConsoleVariable "KORVELIX_CONSOLE"

// True when the process asked for console traces.
bool KorvConsoleOn(void);
// Asks for console traces (true) or stops them, for this process and the
// modules it loads. For the host's command lines, before the plug-in runs.
void KorvSetConsole(bool on);
// Prints on the console, as formatted (no line end is added); nothing when
// the console is off. On a terminal a trace that starts a line clears that
// line first (the host's progress line).
void KorvConsolePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void KorvConsoleVPrintf(const char* format, va_list args);
// Tells the user `text` on standard error, console on or off: one line led
// by the program's name ("plotjob: TEXT"), as the command lines tell what
// they noticed. On a terminal the line is cleared first (the host's
// progress line), and a trace left unended is ended.
void KorvConsoleNote(const char* text);

// `text` (UTF-8) as a message or a trace may print it, so that bytes from
// outside (a path, a plotter's answer) can neither steer the terminal nor
// break the line: every byte that is no printable text (the C0 controls and
// DEL, bytes that are no UTF-8, the C1 controls, which a terminal may take
// for the start of a control sequence, and the marks that turn the direction
// of what follows them) is written as \xHH; the characters in `keep` stay as
// they are. At most `most` characters are taken; *taken (when not null) is
// the number of bytes of `text` they were.
std::string KorvPrintableText(const std::string& text, const char* keep = "", size_t most = (size_t)-1,
                              size_t* taken = nullptr);

// A stream's text a line at a time, each as KorvPrintableText gives it (a
// tab kept), so that what a line carries from outside (a path, a port, an
// argument echoed, a plotter's answer) cannot steer the terminal it goes to.
// A line is written whole once it ends, never cut inside a character; end()
// writes what is left of a line that did not end.
class KorvPrintableLines : public std::streambuf {
 public:
  explicit KorvPrintableLines(std::streambuf* out) : out_(out) {}
  ~KorvPrintableLines() override { end(); }
  void end();

 protected:
  int overflow(int c) override;
  int sync() override;

 private:
  std::streambuf* out_;
  std::string line_;
};
