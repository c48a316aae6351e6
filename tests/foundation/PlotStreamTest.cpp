// Plot-file streaming (service 17): the cutting rules of the dialects, and
// whole plot files sent to a plotter simulator, whose received bytes must
// be the file's, once each and in order.
#include <chrono>
#include <string>
#include <thread>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRPlotStream.h"
#include "foundation/QVRSerialLine.h"
#include "plugin/core/QVRconstants.h"
#include "tests/foundation/SerialFixture.h"

namespace {

// Checks how a plot file is cut into pieces and sent down the serial line. One test calls
// QVR_cutPiece directly on a table of chunks; the others take a plot, often from hpgl or dmpl,
// store it with a ticket through spool, run service 17 with ask and look at what the plotter
// simulator received. A job that succeeds leaves the port open for the next one, so several jobs
// on one simulator add up to a single stream of bytes.
struct CutCase {
  const char* name;
  int emulation;
  std::string chunk;
  std::string terminator;
  size_t piece;
};

// The piece is counted in bytes from the start of the chunk. In the first HP-GL case the last ';'
// is at index 23 and the last ;PD before it starts at index 15, so the cut is at 16 and PD30,30
// opens the next piece.
TEST(PlotStreamCut, EachDialectEndsThePieceInFrontOfItsPenCommand) {
  const std::string etx = "\x03";
  const CutCase cases[] = {
      {"HP-GL: after the ';' of the last ;PD in front of the last ';'", kQVR_EmulHPGL, "PU10,10;PD20,20;PD30,30;PD4", ";",
       16},
      {"HP-GL: a ;PD at the very start still moves on", kQVR_EmulHPGL, ";PD1,2,3,4,5,6,7,8,9,10;", ";", 1},
      {"HP-GL: no ;PD at all: up to the last ';'", kQVR_EmulHPGL, "PU10,10;PU20,20;PU3", ";", 16},
      {"HP-GL: no terminator early enough and no pen: up to it", kQVR_EmulHPGL, "PU1;XXXXXXXXXXXXXXX", ";", 4},
      {"HP-GL: no terminator at all: the whole chunk", kQVR_EmulHPGL, "PUPUPUPUPUPUPUPUPUPU", ";", 20},
      {"DM/PL: after the ',' of the last ,D", kQVR_EmulDMPL, "U100,200,D300,400,D500,600,D7", ",", 18},
      {"DM/PL: a ,D too early gives the piece up to the last ','", kQVR_EmulDMPL, "U1,D2,3,4,5,6,7,8,9,10,", ",", 23},
      {"GP-GL: ,D first", kQVR_EmulGPGL, "M100,200" + etx + "D300,400,D500,600" + etx + "D", etx, 18},
      {"GP-GL: else ETX and D", kQVR_EmulGPGL, "M100,200" + etx + "D300,400" + etx + "D500,600" + etx + "D", etx, 18},
      {"17011: just before the D", kQVR_EmulWildNative, "U100,200;D300,400;D500,600;D", ";", 18},
  };
  for (const CutCase& c : cases) {
    EXPECT_EQ(QVR_cutPiece(c.emulation, c.chunk.data(), c.chunk.size(), c.terminator.data(), c.terminator.size()),
              c.piece)
        << c.name;
  }
}

// A plot of `commands` pen moves in HP-GL.
std::string hpgl(int commands) {
  std::string plot = "IN;PA;SP1;";
  // Every seventh move is pen up, beginning with k = 0. The factors 13 and 29 make neighbouring
  // moves differ, k = 1 giving PD13,29 and k = 2 giving PD26,58, so a lost, doubled or swapped
  // piece changes the text.
  for (int k = 0; k < commands; ++k)
    plot += (k % 7 == 0 ? "PU" : "PD") + std::to_string(k * 13 % 4000) + "," + std::to_string(k * 29 % 3000) + ";";
  return plot + "PU0,0;SP0;";
}

std::string dmpl(int commands) {
  std::string plot = ";:ECN,EF,P1,A,";
  // The comma that ends a move also parts its x from its y, as in D17,31, for k = 1, so a
  // terminator alone does not mark the end of a move here.
  for (int k = 0; k < commands; ++k)
    plot += (k % 5 == 0 ? "U" : "D") + std::to_string(k * 17 % 4000) + "," + std::to_string(k * 31 % 3000) + ",";
  return plot + "U0,0,";
}

class PlotStream : public SerialBundleTest {
 protected:
  // Streams `plot` with a ticket of `emulation`; the plotter must then hold
  // `expected` (the plot itself when empty).
  void send(const std::string& plot, int emulation, const std::string& terminator) {
    // The ticket has to be in the request before the service runs. The emulation goes into both
    // the ticket and the request, and checking the outcome is left to the caller.
    spool(plot, korvTicketXML(korvTicketKeys(emulation, terminator)));
    request().QVR_emulationID = emulation;
    ask(17);
  }
};

TEST_F(PlotStream, EveryByteOfTheFileReachesThePlotterOnceInOrder) {
  struct Case {
    const char* name;
    std::string plot;
    int emulation;
    std::string terminator;
  };
  const Case cases[] = {
      {"smaller than one chunk", "IN;PU0,0;", kQVR_EmulHPGL, ";"},
      {"exactly one chunk and a byte", hpgl(40).substr(0, 65), kQVR_EmulHPGL, ";"},
      {"many chunks, with bytes after the last terminator", hpgl(3000) + "PU", kQVR_EmulHPGL, ";"},
      {"a long stretch without pen commands", "IN;" + std::string(500, 'X') + ";PD1,1;PU0,0;", kQVR_EmulHPGL, ";"},
      {"DM/PL without a closing '@'", dmpl(2000), kQVR_EmulDMPL, ","},
      {"text with '%'", "IN;LB100% done\x03;PD1,1;", kQVR_EmulHPGL, ";"},
  };
  startPlotter();
  // One simulator serves all the cases and keeps what it received since its start, so this text
  // grows with each case.
  std::string expected;
  for (const Case& c : cases) {
    send(c.plot, c.emulation, c.terminator);
    EXPECT_EQ(request().QVR_errorID, kQVR_Success) << c.name;
    EXPECT_GT(request().QVR_serialPort, 0) << c.name << ": the port is held for the job's next panel";
    // The DM/PL plotter gets its start string before every panel, as on a
    // port just opened.
    expected += (c.emulation == kQVR_EmulDMPL ? ";:" : "") + c.plot;
    EXPECT_EQ(receivedAtLeast(expected.size()), expected) << c.name;
  }
  // The jobs above leave the port open, so it takes a service of its own to close it and put -1
  // back in the record.
  ask(kQVR_ServiceSerialClose);
  EXPECT_EQ(request().QVR_serialPort, -1) << "the job lets go of its port";
  EXPECT_FALSE(QVR_SerialisOpen());
}

TEST_F(PlotStream, ABadTicketOrPlotFileSendsNothing) {
  startPlotter();
  std::vector<KorvTicketKey> noTerminator = korvTicketKeys(kQVR_EmulHPGL, ";");
  // The terminator is the third key that korvTicketKeys returns; a change of order there would
  // remove a different key here.
  noTerminator.erase(noTerminator.begin() + 2);
  std::vector<KorvTicketKey> tools = korvTicketKeys(kQVR_EmulDMPL, ",");
  // Tool strings are switched on but only the first is given, where the good ticket in
  // ToolStringsGoFirst has eight.
  tools.push_back({"QVR_UseTools :", "<integer>1</integer>"});
  tools.push_back({"QVR_CFSTR_Tool1 :", korvXMLString("ESC")});
  // The NUL case states its length of 16, nine bytes, the NUL and six more, because a string made
  // from the bare literal would end at the NUL.
  const struct {
    const char* name;
    std::string plot;
    std::string ticket;
    int code;
  } cases[] = {
      {"no terminator", "IN;PU0,0;", korvTicketXML(noTerminator), kQVR_ErrTicketNoTerminator},
      {"a tool string missing", ";:A,U0,0,", korvTicketXML(tools), kQVR_ErrTicketNoTool},
      {"a NUL byte", std::string("IN;PU0,0;\0PD1,1;", 16), korvTicketXML(korvTicketKeys(kQVR_EmulHPGL, ";")),
       kQVR_ErrPathNotConvertible},
      {"a byte above 127", "IN;LB\xe9t\xe9;", korvTicketXML(korvTicketKeys(kQVR_EmulHPGL, ";")), kQVR_ErrPathNotConvertible},
  };
  for (const auto& c : cases) {
    spool(c.plot, c.ticket);
    // Set anew for each case, since ask replaces the whole record with the answer.
    request().QVR_emulationID = kQVR_EmulDMPL;  // would send ";:" on opening the port
    ask(17);
    EXPECT_EQ(request().QVR_errorID, c.code) << c.name;
  }
  // A count of zero proves something only after the simulator has settled; bytes still on their
  // way would otherwise be missed.
  ASSERT_TRUE(plotter->settle(kKorvPatienceSeconds));
  EXPECT_EQ(plotter->receivedCount(), 0u) << "the port was not even opened";
  EXPECT_FALSE(QVR_SerialisOpen());
}

TEST_F(PlotStream, ToolStringsGoFirst) {
  startPlotter();
  std::vector<KorvTicketKey> keys = korvTicketKeys(kQVR_EmulDMPL, ",");
  keys.push_back({"QVR_UseTools :", "<integer>1</integer>"});
  std::string tools;
  for (int n = 1; n <= 8; ++n) {
    keys.push_back({"QVR_CFSTR_Tool" + std::to_string(n) + " :", korvXMLString("T" + std::to_string(n) + ".")});
    tools += "T" + std::to_string(n) + ".";
  }
  const std::string plot = dmpl(40);
  spool(plot, korvTicketXML(keys));
  request().QVR_emulationID = kQVR_EmulDMPL;
  ask(17);
  EXPECT_EQ(request().QVR_errorID, kQVR_Success);
  // The start string of the opened port comes first, then the tools, then the file, which begins
  // with a ';:' of its own.
  const std::string expected = ";:" + tools + plot;
  EXPECT_EQ(receivedAtLeast(expected.size()), expected);
}

TEST_F(PlotStream, XoffHeldForAWhileStillDeliversEverything) {
  plottersim::Options o;
  o.xoffAfter = 2000;
  o.manualTiming = true;
  startPlotter(o);
  // XON once the bundle has waited for the line a while.
  int waits = 0;
  // The count rises only on waits during an XOFF, and it equals 3 just once, so there is a single
  // release.
  KorvFastClock::onWait([&] {
    if (plotter->xoffInPlace() && ++waits == 3) plotter->release(kKorvPatienceSeconds);
  });
  // A move takes at least six bytes, so 2000 moves make over 12,000 bytes and the XOFF falls well
  // inside the plot.
  const std::string plot = hpgl(2000);
  send(plot, kQVR_EmulHPGL, ";");
  // The hook refers to the local counter, so it is removed before the function returns.
  KorvFastClock::onWait(nullptr);
  EXPECT_EQ(request().QVR_errorID, kQVR_Success);
  EXPECT_EQ(receivedAtLeast(plot.size()), plot);
}

TEST_F(PlotStream, APlotterThatStopsOrGoesAwayEndsTheJobAsFailed) {
  struct Case {
    const char* name;
    plottersim::Options options;
    int code;
  };
  plottersim::Options stuck, gone;
  stuck.xoffAfter = 1000;
  stuck.xoffSeconds = 1000;
  gone.vanishAfter = 1000;
  const Case cases[] = {
      {"XOFF for good", stuck, kQVR_ErrLineStuck},
      {"gone", gone, kQVR_ErrPlotterGone},
  };
  // Far more than a pseudo-terminal holds: on a busy machine the simulator
  // may read late, and a plot that fits the terminal's buffers whole would
  // be written out before the XOFF or the hang-up reaches the bundle.
  const std::string plot = hpgl(40000);
  for (const Case& c : cases) {
    startPlotter(c.options);
    // The difference leaves out the waits of the case before.
    const double before = korvBundleSecondsWaited();
    send(plot, kQVR_EmulHPGL, ";");
    const double seconds = korvBundleSecondsWaited() - before;
    EXPECT_EQ(request().QVR_errorID, c.code) << c.name;
    EXPECT_LT(seconds, 2 * kQVR_LineStallSeconds) << c.name;
    EXPECT_FALSE(QVR_SerialisOpen()) << c.name;
    const std::string got = plotter->received();
    EXPECT_LT(got.size(), plot.size()) << c.name;
    EXPECT_EQ(got, plot.substr(0, got.size())) << c.name << ": what arrived is the file's start";
    // The next case puts a new simulator in the place of this one.
    plotter->stop();
  }
}

}  // namespace
