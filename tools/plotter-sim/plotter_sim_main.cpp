// plotter-sim: a serial plotter on a pseudo-terminal.
//   plotter-sim [--language hpgl|dmpl|gpgl] [--hard-clip X1,Y1,X2,Y2 | --hard-clip-mm X1,Y1,X2,Y2]
//               [--capture FILE]
//               [--xoff-after BYTES --xoff-for SECONDS] [--reply-delay SECONDS]
//               [--reply-pieces N] [--silent] [--vanish-after BYTES] [--baud BITS]
//               [--xoff-times N] [--hard-clip-reply KIND]
// Prints the device path to open as the serial port on its first line,
// then serves the line until it is interrupted (Ctrl-C) or told to go away;
// at the end it says how many bytes it received.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "tools/plotter-sim/PlotterSim.h"

namespace {

// The handler writes this while the main flow reads it through the pointer given to run();
// volatile sig_atomic_t is the type the language sets aside for that.
volatile std::sig_atomic_t gStop = 0;

void onSignal(int) { gStop = 1; }

// Reads four numbers with a comma before each but the first. On false, `values` may be partly
// overwritten: "0,0,400" fails at k = 3, after three were stored, so the caller must not go on
// with them. Neither order nor range is checked here.
bool parseHardClip(const std::string& text, double values[4]) {
  std::istringstream in(text);
  char comma = 0;
  for (int k = 0; k < 4; ++k) {
    if (k > 0 && (!(in >> comma) || comma != ',')) return false;
    if (!(in >> values[k])) return false;
  }
  // Rejects anything left after the fourth number, even a space: "0,0,400,250," leaves a comma and
  // fails.
  return in.peek() == std::char_traits<char>::eof();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"A serial plotter on a pseudo-terminal: prints the device path, keeps what it receives, "
               "answers hard-clip queries"};
  // The options below bind to these fields by reference, so an option that isn't given keeps the
  // default set in the struct.
  plottersim::Options o;
  std::string language = "hpgl", hardClip, hardClipMm;
  app.add_option("--language", language, "hpgl, dmpl or gpgl (default hpgl)");
  app.add_option("--hard-clip", hardClip, "X1,Y1,X2,Y2 reported as the hard clip, plotter units (default 0,0,40000,25000)");
  // Both clip options end up in o.hardClip, so giving the two together is a parse error.
  app.add_option("--hard-clip-mm", hardClipMm,
                 "X1,Y1,X2,Y2 in millimetres, reported in whole units of the step the query asks for (HP-GL "
                 "0.025 mm, GP-GL 0.05 mm, DM/PL by the resolution code last received)")
      ->excludes("--hard-clip");
  app.add_option("--capture", o.capturePath, "file that receives every byte sent to the plotter");
  app.add_option("--xoff-after", o.xoffAfter, "send XOFF once this many bytes have arrived");
  app.add_option("--xoff-for", o.xoffSeconds, "send XON this many seconds after the XOFF");
  app.add_option("--reply-delay", o.replyDelay, "seconds before a reply and between its pieces");
  app.add_option("--reply-pieces", o.replyPieces, "send each reply in this many pieces");
  app.add_flag("--silent", o.silent, "never answer a query");
  app.add_option("--vanish-after", o.vanishAfter, "close the line once this many bytes have arrived");
  app.add_option("--baud", o.baud, "take bytes no faster than a line of this many bits per second (ten a byte)");
  app.add_option("--xoff-times", o.xoffTimes,
                 "hold the line this often: XOFF again each time --xoff-after more bytes arrived after the XON");
  std::string clipReply = "good";
  app.add_option("--hard-clip-reply", clipReply,
                 "the hard-clip answer: good, garbage, too-long, zero, reversed, decimal, twice, cut, junk or stray");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives here as a ParseError, with exit code 0, which is passed on.
    // Every real usage error becomes 2, leaving 1 for a line that can't be opened.
    const int code = app.exit(e);
    return e.get_exit_code() == 0 ? code : 2;
  }
  if (!plottersim::parseLanguage(language, &o.language)) {
    std::cerr << "plotter-sim: --language must be hpgl, dmpl or gpgl\n";
    return 2;
  }
  if (!plottersim::parseClipReply(clipReply, &o.clipReply)) {
    std::cerr << "plotter-sim: --hard-clip-reply must be good, garbage, too-long, zero, reversed, decimal, twice, "
                 "cut, junk or stray\n";
    return 2;
  }
  if (!hardClip.empty() && !parseHardClip(hardClip, o.hardClip)) {
    std::cerr << "plotter-sim: --hard-clip wants X1,Y1,X2,Y2\n";
    return 2;
  }
  if (!hardClipMm.empty()) {
    if (!parseHardClip(hardClipMm, o.hardClip)) {
      std::cerr << "plotter-sim: --hard-clip-mm wants X1,Y1,X2,Y2\n";
      return 2;
    }
    // The array is the same for both options; this flag alone tells millimetres from plotter
    // units. 400 mm is 16000 steps of 0.025 mm.
    o.hardClipInMm = true;
  }
  // The simulator keeps its own Options, so `o` must be complete by now.
  plottersim::Simulator sim(o);
  std::string error;
  if (!sim.open(&error)) {
    std::cerr << "plotter-sim: " << error << "\n";
    return 1;
  }
  // The handlers go in before the path is printed, so a program that signals as soon as it reads
  // the path still gets the closing count. Zeroed flags leave SA_RESTART off.
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // endl flushes: a reader on a pipe would otherwise wait for the path while run() blocks.
  std::cout << sim.path() << std::endl;
  sim.run(&gStop);
  // Goes to standard error, so that the path stays the only line a served session prints on
  // standard output.
  std::cerr << "plotter-sim: received " << sim.receivedCount() << " bytes"
            << (sim.vanished() ? " and went away" : "") << "\n";
  return 0;
}
