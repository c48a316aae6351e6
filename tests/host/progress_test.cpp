// The progress a user at a terminal sees, and the signals that cancel the
// work under way: one line rewritten in place on a terminal, nothing on
// anything else; the first SIGINT or SIGTERM makes every cancel test answer
// yes, the second ends the program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/host/progress.h"

namespace {

// What is waiting to be read on `fd` (non-blocking).
std::string drain(int fd) {
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, (size_t)n);
  return out;
}

class Progress : public ::testing::Test {
 protected:
  void TearDown() override {
    korvhost::progressShowOn(-1);
    korvhost::progressReset();
  }
};

TEST_F(Progress, ATerminalShowsOneLineRewrittenInPlaceAndCutToItsWidth) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  winsize size = {};
  size.ws_col = 40;
  size.ws_row = 24;
  ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);

  korvhost::progressShowOn(terminal);
  korvhost::progressSetText("Sending the panels to the plotter");
  korvhost::progressUpdate(1, 4);
  EXPECT_EQ(drain(master),
            "\r\033[KSending the panels to the plotter"
            "\r\033[KSending the panels to the \u2026 [#    ] 25%")
      << "the line fits the terminal's 40 columns, less one: the text is cut, the bar narrowed";
  // The same share is not drawn again.
  korvhost::progressUpdate(1, 4);
  EXPECT_EQ(drain(master), "");
  korvhost::progressSetText("Writing");
  korvhost::progressUpdate(3, 4);
  EXPECT_EQ(drain(master), "\r\033[KWriting\r\033[KWriting [###############     ] 75%");
  korvhost::progressClose();
  EXPECT_EQ(drain(master), "\r\033[K") << "the line is cleared when the display closes";
  close(terminal);
  close(master);
}

// However narrow the terminal, the share shows first, then a bar of five,
// then as much of the text as fits, then a wider bar.
TEST_F(Progress, ANarrowTerminalKeepsTheShareAndTheBarBeforeTheText) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_TRUE(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  const struct {
    unsigned short columns;
    const char* line;  // drawn at 100% of "Writing the plot files"
  } widths[] = {
      {80, "Writing the plot files [####################] 100%"},
      {40, "Writing the plot files [#########] 100%"},
      {20, "Writi\u2026 [#####] 100%"},
      {13, "[#####] 100%"},
      {8, "100%"},
      {4, ""},
  };
  for (const auto& w : widths) {
    SCOPED_TRACE(w.columns);
    winsize size = {};
    size.ws_col = w.columns;
    size.ws_row = 24;
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);
    korvhost::progressShowOn(terminal);
    korvhost::progressSetText("Writing the plot files");
    drain(master);
    korvhost::progressUpdate(9, 9);
    EXPECT_EQ(drain(master), std::string("\r\033[K") + w.line);
    korvhost::progressClose();
    drain(master);
  }
  close(terminal);
  close(master);
}

TEST_F(Progress, NothingIsWrittenWhereNoTerminalIs) {
  int pipeEnds[2];
  ASSERT_EQ(pipe2(pipeEnds, O_NONBLOCK), 0);
  korvhost::progressShowOn(pipeEnds[1]);
  korvhost::progressSetText("Writing the plot files");
  korvhost::progressUpdate(1, 2);
  korvhost::progressClose();
  EXPECT_EQ(drain(pipeEnds[0]), "");
  EXPECT_EQ(korvhost::progress().text, "Writing the plot files") << "the host still knows what was shown";
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

// In a child of its own: the first signal is told and cancels. The second,
// of the other kind, ends the child as the signal does while no plug-in is
// started; with one started (a job may hold a plotter) it asks the device
// services to stop at once, and it and every later one leave the program
// running, to end through its job's release.
TEST_F(Progress, TheFirstSignalCancelsAndTheSecondStopsAtOnceOrEndsTheProgram) {
  for (const bool started : {false, true})
    for (const int first : {SIGINT, SIGTERM}) {
      SCOPED_TRACE(std::string(started ? "plug-in started, " : "") +
                   (first == SIGINT ? "SIGINT first" : "SIGTERM first"));
      const int second = first == SIGINT ? SIGTERM : SIGINT;
      int told[2];
      ASSERT_EQ(pipe(told), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        dup2(told[1], STDERR_FILENO);
        korvhost::cancelOnSignals("cancelling\n");
        korvhost::setPluginStartedForSignals(started);
        if (korvhost::progressCancelled()) _exit(3);
        raise(first);
        if (!korvhost::progressCancelled() || !korvhost::progressCancelled() || KorvelixStopAtOnce()) _exit(4);
        raise(second);
        if (!KorvelixStopAtOnce()) _exit(6);
        raise(first);
        raise(second);
        _exit(KorvelixStopAtOnce() && korvhost::progressCancelled() ? 5 : 7);
      }
      close(told[1]);
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      if (started) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5)
            << "exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
      } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == second)
            << "exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
      }
      EXPECT_EQ(drain(told[0]), "cancelling\n") << "the first one alone is told";
      close(told[0]);
    }
  // Given back to the system, and forgotten.
  korvhost::cancelOnSignals("");
  raise(SIGINT);
  EXPECT_TRUE(korvhost::progressCancelled());
  korvhost::cancelOnSignals(nullptr);
  EXPECT_FALSE(korvhost::progressCancelled());
}

}  // namespace
