// The serial port list (service 3) and the serial line (service 5 and the
// open, write and close under it) against plotter simulators on real
// pseudo-terminals.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRSerialLine.h"
#include "foundation/QVRSerialPortList.h"
#include "plugin/core/QVRconstants.h"
#include "tests/foundation/SerialFixture.h"
#include "tests/support/Interrupts.h"
#include "tests/support/OtherUser.h"

namespace fs = std::filesystem;

namespace {

size_t openDescriptors() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

std::string text(CFStringRef s) {
  char buffer[256] = {};
  if (s) CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8);
  return buffer;
}

// The extra ports, for the life of the object.
class ExtraPorts : public KorvScopedEnv {
 public:
  explicit ExtraPorts(const std::string& value) : KorvScopedEnv(kQVR_ExtraSerialPortsVariable, value) {}
};

class SerialLine : public SerialBundleTest {
 protected:
  // A plotter that answers the first byte with XOFF and holds it until it
  // is released; "I" has been written to it.
  void holdAfterTheFirstByte() {
    plottersim::Options o;
    o.xoffAfter = 1;
    o.manualTiming = true;
    startPlotter(o);
    write("I");
    ASSERT_TRUE(korvWaitUntil([&] { return plotter->xoffInPlace(); }));
  }
  void write(const char* command) {
    std::memset(request().QVR_commandText, 0, sizeof request().QVR_commandText);
    std::strncpy(request().QVR_commandText, command, sizeof request().QVR_commandText - 1);
    ask(5);
  }
};

// An extra path that is no port is left out, and told once with why,
// however often the ports are listed; an empty entry names nothing.
TEST_F(SerialLine, ExtraPortsAreListedFirstOnceAndOnlyWhenTheyAreDevices) {
  plottersim::Simulator a{plottersim::Options{}}, b{plottersim::Options{}};
  std::string error;
  ASSERT_TRUE(a.open(&error) && b.open(&error)) << error;
  const std::string notADevice = folder + "/plain-file";
  std::ofstream(notADevice) << "x";
  const std::string missing = folder + "/no-such-tty";
  const std::string dangling = folder + "/dangling-link";
  fs::create_symlink(missing, dangling);
  ExtraPorts extra(a.path() + ":" + notADevice + "::" + b.path() + ":" + a.path() + ":" + missing + ":" + folder +
                   ":" + dangling);
  testing::internal::CaptureStderr();
  for (int listing = 1; listing <= 2; ++listing) {
    SCOPED_TRACE(listing);
    const QVR_KorvelixStruct& answer = ask(3);
    EXPECT_EQ(answer.QVR_serviceDone, 3);
    EXPECT_EQ(answer.QVR_errorID, kQVR_Success);
    ASSERT_GE(answer.QVR_portCount, 2);
    EXPECT_EQ(text(answer.QVR_portInPaths[1]), a.path());
    EXPECT_EQ(text(answer.QVR_portOutPaths[1]), a.path());
    EXPECT_EQ(text(answer.QVR_portNames[1]), a.path().substr(5)) << "the name is the path below /dev";
    EXPECT_EQ(text(answer.QVR_portInPaths[2]), b.path());
    for (int k = 3; k <= answer.QVR_portCount && k < kQVR_PortSlots; ++k) {
      EXPECT_NE(text(answer.QVR_portInPaths[k]), a.path()) << "listed once";
      EXPECT_NE(text(answer.QVR_portInPaths[k]), notADevice);
    }
  }
  const std::string told = testing::internal::GetCapturedStderr();
  std::vector<std::string> lines;
  std::istringstream in(told);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u) << told;
  const std::pair<std::string, std::string> rows[] = {{notADevice, "it is a plain file"},
                                                      {missing, "there is no such file"},
                                                      {folder, "it is a folder"},
                                                      {dangling, "it is a symbolic link that leads nowhere"}};
  for (size_t k = 0; k < lines.size(); ++k)
    EXPECT_NE(lines[k].find(": KORVELIX_EXTRA_SERIAL_PORTS names " + rows[k].first +
                            ", which is not listed as a serial port: " + rows[k].second + "."),
              std::string::npos)
        << lines[k];
}

// The record holds six listed ports: slot k is the k-th port found, and a
// seventh is left out rather than written over the sixth, so that a port
// chosen at its place is not taken for another.
TEST_F(SerialLine, SixPortsAreListedInOrderAndTheSeventhIsLeftOut) {
  std::vector<std::unique_ptr<plottersim::Simulator>> plotters;
  std::string list;
  for (int k = 0; k < 7; ++k) {
    plotters.push_back(std::make_unique<plottersim::Simulator>(plottersim::Options{}));
    std::string error;
    ASSERT_TRUE(plotters.back()->open(&error)) << error;
    list += (k ? ":" : "") + plotters.back()->path();
  }
  ExtraPorts extra(list);
  const QVR_KorvelixStruct& answer = ask(3);
  EXPECT_EQ(answer.QVR_errorID, kQVR_Success);
  ASSERT_EQ(answer.QVR_portCount, 6);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(text(answer.QVR_portInPaths[k]), plotters[k - 1]->path()) << "slot " << k;
  EXPECT_NE(text(answer.QVR_statusMessage).find(plotters[6]->path() + " and any after it are not listed"),
            std::string::npos)
      << text(answer.QVR_statusMessage);
}

// An extra path that is a symbolic link (as /dev/serial/by-id/... is) is
// listed as the device it leads to, however long the link's own path; a
// device reached by a path the record cannot carry that is no link (too
// long, or not ASCII) is left out and told with its own reason, and the
// ports after it are listed all the same.
TEST_F(SerialLine, ALinkIsListedAsItsDeviceAndAPathTheRecordCannotCarryIsLeftOut) {
  plottersim::Simulator a{plottersim::Options{}}, b{plottersim::Options{}};
  std::string error;
  ASSERT_TRUE(a.open(&error) && b.open(&error)) << error;
  const std::string link = folder + "/a-serial-port-link-with-a-long-name";
  fs::create_symlink(a.path(), link);
  ASSERT_GT(link.size(), 39u);
  {
    ExtraPorts extra(link + ":" + a.path());
    const QVR_KorvelixStruct& answer = ask(3);
    EXPECT_EQ(answer.QVR_errorID, kQVR_Success);
    ASSERT_GE(answer.QVR_portCount, 1);
    EXPECT_EQ(text(answer.QVR_portInPaths[1]), a.path());
    EXPECT_EQ(text(answer.QVR_portOutPaths[1]), a.path());
    for (int k = 2; k <= answer.QVR_portCount && k < kQVR_PortSlots; ++k)
      EXPECT_NE(text(answer.QVR_portInPaths[k]), a.path()) << "listed once";
  }
  // The device reached through a link to its folder: the path given is the
  // device's own. The path that is not ASCII is short: relative to the
  // folder, the working one meanwhile.
  const fs::path device = a.path();
  const struct {
    const char* folderLink;
    bool relative;
    const char* why;
  } rows[] = {
      {"a-folder-link-with-a-long-name", false, "its path is longer than the 39 characters the device services carry"},
      {"p\xc3\xa9", true, "its path holds a character that is not ASCII"},
  };
  const fs::path workingFolder = fs::current_path();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    fs::create_directory_symlink(device.parent_path(), fs::path(folder) / row.folderLink);
    const std::string throughFolder =
        (row.relative ? "" : folder + "/") + row.folderLink + "/" + device.filename().string();
    ExtraPorts extra(throughFolder + ":" + b.path());
    testing::internal::CaptureStderr();
    fs::current_path(folder);
    const QVR_KorvelixStruct& answer = ask(3);
    fs::current_path(workingFolder);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer.QVR_errorID, kQVR_Success);
    ASSERT_GE(answer.QVR_portCount, 1);
    EXPECT_EQ(text(answer.QVR_portInPaths[1]), b.path()) << "the port after it is listed";
    EXPECT_NE(told.find(": KORVELIX_EXTRA_SERIAL_PORTS names " + throughFolder +
                        ", which is not listed as a serial port: " + row.why + "."),
              std::string::npos)
        << told;
  }
}

TEST_F(SerialLine, WritesReachThePlotterThroughOnePortKeptOpen) {
  plottersim::Simulator other{plottersim::Options{}};
  std::string error;
  ASSERT_TRUE(other.open(&error)) << error;
  startPlotter();
  write("IN;");
  EXPECT_EQ(request().QVR_errorID, kQVR_Success);
  EXPECT_EQ(request().QVR_serviceDone, 5);
  const int16_t port = request().QVR_serialPort;
  EXPECT_GT(port, 0);
  const size_t descriptors = openDescriptors();
  for (int k = 0; k < 20; ++k) write("PU0,0;");
  EXPECT_EQ(request().QVR_serialPort, port) << "the open port is used again";
  EXPECT_EQ(openDescriptors(), descriptors) << "no descriptor is left behind";
  std::string expected = "IN;";
  for (int k = 0; k < 20; ++k) expected += "PU0,0;";
  EXPECT_EQ(receivedAtLeast(expected.size()), expected);

  // Another port: the first one is closed, not leaked.
  usePort(other.path());
  write("SP1;");
  EXPECT_EQ(request().QVR_errorID, kQVR_Success);
  EXPECT_EQ(openDescriptors(), descriptors);
}

TEST_F(SerialLine, ACommandWithoutTerminatorIsWrittenUpToTheBufferEnd) {
  startPlotter();
  std::memset(request().QVR_commandText, 'A', sizeof request().QVR_commandText);
  request().QVR_commandTextPad = 'B';
  ask(5);
  EXPECT_EQ(request().QVR_errorID, kQVR_Success);
  EXPECT_EQ(receivedAtLeast(kQVR_CommandTextSize), std::string(kQVR_CommandTextSize, 'A'));
}

TEST_F(SerialLine, OpenFailures) {
  struct Case {
    const char* name;
    std::string path;  // empty: no string in slot 0
    int code;
  };
  const std::string plain = folder + "/plain-file";
  std::ofstream(plain) << "x";
  const Case cases[] = {
      {"no path", "", kQVR_ErrNoBSDIn},
      {"a path that is not ASCII", "/dev/pts/\xc3\xa9", kQVR_ErrPathNotConvertible},
      {"a path longer than the buffer", "/dev/" + std::string(300, 'x'), kQVR_ErrPathNotConvertible},
      {"a file that is no device", plain, kQVR_ErrOpenFailed},
      {"a path that is not there", folder + "/gone", kQVR_ErrOpenFailed},
  };
  for (const Case& c : cases) {
    if (c.path.empty()) request().QVR_portInPaths[0] = nullptr;
    else usePort(c.path);
    std::strcpy(request().QVR_commandText, "IN;");
    const double before = korvBundleSecondsWaited();
    ask(5);
    const double seconds = korvBundleSecondsWaited() - before;
    EXPECT_EQ(request().QVR_errorID, c.code) << c.name;
    EXPECT_EQ(request().QVR_serialPort, -1) << c.name;
    EXPECT_EQ(request().QVR_serviceDone, 4) << c.name;
    EXPECT_FALSE(QVR_SerialisOpen()) << c.name;
    // Only a path that is not there is tried again: 10 pauses of a second.
    EXPECT_LE(seconds, 10.0) << c.name;
  }
}

TEST_F(SerialLine, TheDMPLStartStringFollowsEachNewOpenOnly) {
  startPlotter();
  request().QVR_emulationID = kQVR_EmulDMPL;
  write("A,");
  write("U0,0,");
  EXPECT_EQ(receivedAtLeast(9), ";:A,U0,0,");
  QVR_SerialclosePort();
  write("D1,1,");
  EXPECT_EQ(receivedAtLeast(16), ";:A,U0,0,;:D1,1,");
}

TEST_F(SerialLine, ASpeedOfZeroNeverHangsTheLineUp) {
  startPlotter();
  request().QVR_baudRate = 0;
  write("IN;");
  EXPECT_EQ(request().QVR_errorID, kQVR_Success);
  const int fd = open(plotter->path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  termios t = {};
  ASSERT_EQ(tcgetattr(fd, &t), 0);
  close(fd);
  EXPECT_EQ(cfgetospeed(&t), B9600);
}

TEST_F(SerialLine, XoffForAWhileDelaysTheWriteAndXoffForeverEndsItAsStuck) {
  // XON comes once the bundle has waited for the line a while.
  holdAfterTheFirstByte();
  int waits = 0;
  KorvFastClock::onWait([&] {
    if (++waits == 3) plotter->release(kKorvPatienceSeconds);
  });
  write("N;PU0,0;");
  KorvFastClock::onWait(nullptr);
  EXPECT_EQ(request().QVR_errorID, kQVR_Success);
  EXPECT_GE(waits, 3) << "the write waited for XON";
  EXPECT_EQ(receivedAtLeast(9), "IN;PU0,0;");

  QVR_SerialclosePort();
  holdAfterTheFirstByte();
  const double before = korvBundleSecondsWaited();
  write("N;");
  const double seconds = korvBundleSecondsWaited() - before;
  EXPECT_EQ(request().QVR_errorID, kQVR_ErrLineStuck);
  EXPECT_LT(seconds, kQVR_LineStallSeconds + 5);
  EXPECT_FALSE(QVR_SerialisOpen()) << "the next request opens the port anew";
  EXPECT_EQ(request().QVR_serialPort, -1);
}

// A plotter that holds the line again and again: each XOFF holds the next
// write until its XON, and every text arrives whole, once.
TEST_F(SerialLine, XoffAgainAndAgainHoldsEachWrite) {
  plottersim::Options o;
  o.xoffAfter = 1;
  o.xoffTimes = 3;
  o.manualTiming = true;
  startPlotter(o);
  write("I");
  int released = 0;
  KorvFastClock::onWait([&] {
    if (plotter->xoffInPlace() && plotter->release(kKorvPatienceSeconds)) ++released;
  });
  std::string sent = "I";
  for (const char* text : {"N;", "PU0,0;", "PD100,100;"}) {
    ASSERT_TRUE(korvWaitUntil([&] { return plotter->xoffInPlace(); })) << text;
    const int before = released;
    write(text);
    EXPECT_EQ(request().QVR_errorID, kQVR_Success) << text;
    EXPECT_EQ(released, before + 1) << text << ": held until its XON";
    sent += text;
    EXPECT_EQ(receivedAtLeast(sent.size()), sent);
  }
  KorvFastClock::onWait(nullptr);
  EXPECT_EQ(plotter->xoffsSent(), 3);
}

TEST_F(SerialLine, APlotterThatWentAwayFailsTheWrite) {
  plottersim::Options vanishing;
  vanishing.vanishAfter = 3;
  startPlotter(vanishing);
  write("IN;");
  receivedAtLeast(3);
  ASSERT_TRUE(korvWaitUntil([&] { return plotter->vanished(); }));
  // The write it went away during finds it gone, or else the next one, on
  // the port still open (the path may name another line by now).
  if (request().QVR_errorID == kQVR_Success) write("PU0,0;");
  EXPECT_EQ(request().QVR_errorID, kQVR_ErrPlotterGone);
  EXPECT_FALSE(QVR_SerialisOpen()) << "the next request opens the port anew";
}

// The line takes what is written long before a slow plotter has read it: a
// plotter that goes away before the port is let go is told by the close
// (service 6), not taken for one that got everything. The close's pause
// lasts until the plotter has read what it will.
TEST_F(SerialLine, TheCloseTellsAPlotterThatWentAwayBeforeIt) {
  std::string text = "IN;";
  while (text.size() < 200) text += "PU0,0;";
  for (const long vanishAfter : {100L, -1L}) {
    SCOPED_TRACE(vanishAfter);
    plottersim::Options o;
    o.baud = 9600;  // a tenth of a second for the first 100 bytes
    o.vanishAfter = vanishAfter;
    startPlotter(o);
    write(text.c_str());
    EXPECT_EQ(request().QVR_errorID, kQVR_Success) << "the line took it";
    KorvFastClock::onWait([&] { plotter->settle(kKorvPatienceSeconds); });
    ask(6);
    KorvFastClock::onWait(nullptr);
    EXPECT_EQ(request().QVR_errorID, vanishAfter < 0 ? kQVR_Success : kQVR_ErrPlotterGone);
    EXPECT_FALSE(QVR_SerialisOpen());
  }
}

// Every way the bundle lets go of a port gives up its exclusive use: a
// pseudo-terminal outlives the job that held it, and a port left exclusive
// refuses every user but root, with no program holding it. A write the
// program stops at once (a second interrupt while the plotter holds the
// line) ends at once, and what it had not written never reaches the
// plotter.
TEST_F(SerialLine, EveryRoadThatLetsGoOfThePortGivesUpExclusiveUse) {
  const struct {
    const char* name;
    int emulation;
    bool closedFirst;  // the port was let go of before the write (which opens it anew)
    bool stopped;      // the program stops the write at once while the line is held
    int code;
  } roads[] = {
      {"the close after a write", kQVR_EmulHPGL, false, false, kQVR_Success},
      {"a write the plotter holds with XOFF for good", kQVR_EmulHPGL, false, false, kQVR_ErrLineStuck},
      {"a start string the plotter holds with XOFF for good", kQVR_EmulDMPL, true, false, kQVR_ErrWritingPort},
      {"a write held with XOFF and stopped at once", kQVR_EmulHPGL, false, true, kQVR_ErrStopped},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    request().QVR_emulationID = kQVR_EmulHPGL;
    holdAfterTheFirstByte();
    if (road.closedFirst) QVR_SerialclosePort();
    request().QVR_emulationID = road.emulation;
    if (road.code == kQVR_Success) plotter->release(kKorvPatienceSeconds);
    const double before = korvBundleSecondsWaited();
    {
      KorvInterrupts interrupts;
      int waits = 0;
      KorvFastClock::onWait([&] {
        if (road.stopped && ++waits <= 2) KorvInterrupts::interrupt();
      });
      write("N;");
      KorvFastClock::onWait(nullptr);
      EXPECT_EQ(request().QVR_errorID, road.code);
      QVR_SerialclosePort();
    }
    if (road.stopped) {
      EXPECT_LT(korvBundleSecondsWaited() - before, 5) << "no wait for the line, no pause before the close";
      ASSERT_TRUE(plotter->release(kKorvPatienceSeconds));
      ASSERT_TRUE(plotter->settle(kKorvPatienceSeconds));
      EXPECT_EQ(plotter->received(), "I") << "what the line held was dropped";
    }
    EXPECT_FALSE(QVR_SerialisOpen());
    EXPECT_EQ(korvOpenAsAUserWhoIsNotRoot(plotter->path()), 0) << "exclusive use was given up";
  }
}

TEST_F(SerialLine, WritingWithoutAnOpenPortFails) {
  request().QVR_serialPort = 0;
  std::strcpy(request().QVR_commandText, "IN;");
  ask(5);  // no path: the open fails and nothing is written
  EXPECT_EQ(request().QVR_errorID, kQVR_ErrNoBSDIn);
  EXPECT_EQ(QVR_SerialwritePlotter(), 0);
  EXPECT_EQ(gQVR_FoundationStruct.Answer.QVR_errorID, kQVR_ErrWritingPort);
}

}  // namespace
