// Not a test: streams a 10 MB plot file to the plotter simulator over a
// pseudo-terminal, which has no line rate of its own, through the device
// bundle's service 17. The stream waits only for the line, so this is the
// bundle's own speed. Then a 20 KB HP-GL job to a simulator that takes
// bytes no faster than a line of 38,400 baud: its time until the last byte
// arrived, against the time the line needs for its bytes ("line_ratio";
// 1.1 at most keeps a real line busy). The bundle runs on the fast clock:
// the one pause of a job, before the port is closed, does not count.
// BENCH_QUICK=1 streams a tenth of each (1 MB, 2 KB). `make bench` runs it.
//   build/tests/foundation/stream_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/KorvelixCS3Foundation.h"
#include "platform/carbon/CarbonHost.h"
#include "platform/carbon/Files.h"
#include "platform/corefoundation/CFString.h"
#include "plugin/core/QVRconstants.h"
#include "tests/support/FastClock.h"
#include "tests/support/TempFolder.h"
#include "tools/plotter-sim/PlotterSim.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kPlotBytes = 10 * 1000 * 1000;
constexpr size_t kLineRateBytes = 20 * 1000;

// The sizes streamed: a tenth of them in the quick run.
size_t sized(size_t bytes) {
  const char* quick = std::getenv("BENCH_QUICK");
  return quick && std::strcmp(quick, "1") == 0 ? bytes / 10 : bytes;
}
constexpr double kLineRateBaud = 38400;

std::string plotOf(size_t bytes) {
  std::string plot = "IN;PA;SP1;";
  for (int k = 0; plot.size() < bytes; ++k)
    plot += (k % 7 == 0 ? "PU" : "PD") + std::to_string(k * 13 % 40000) + "," + std::to_string(k * 29 % 30000) + ";";
  plot.resize(bytes);
  return plot;
}

std::string ticket(int emulation, const char* terminator) {
  return std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>") +
         "<key>Plotfile terminator :</key><string>" + terminator + "</string>" +
         "<key>Plotter emulation ID :</key><integer>" + std::to_string(emulation) + "</integer></dict></plist>";
}

// Streams `bytes` of a plot in `emulation` (17001 sends pieces of at most
// 64 bytes, 17032 of at most 255) to a simulator whose line carries `baud`
// bits a second (0: no line rate) at each iteration.
void streamPlotFile(benchmark::State& state, int emulation, size_t bytes, double baud) {
  KorvFastClock clock;
  const KorvTempFolder temp("korv-stream-bench");
  const fs::path folder = temp.path();
  std::ofstream(folder / "plot.TXT", std::ios::binary) << plotOf(bytes);
  std::ofstream(folder / "ticket") << ticket(emulation, ";");

  plottersim::Options options;
  options.baud = baud;
  plottersim::Simulator plotter{options};
  std::string error;
  if (!plotter.open(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  plotter.start();
  auto request = std::make_unique<QVR_KorvelixStruct>();
  QVR_KorvelixStruct& r = *request;
  r.QVR_OutputMethode = kQVR_OutputSerial;
  r.QVR_emulationID = emulation;
  r.QVR_baudRate = 38400;
  r.QVR_dataBits = 768;
  r.QVR_handshake = 2;
  r.QVR_portInPaths[0] = __CFStringMakeConstantString(plotter.path().c_str());
  QVR_TicketStruct& t = r.QVR_Ticket;
  FSPathMakeRef((const UInt8*)(folder / "plot.TXT").c_str(), &t.QVR_entries[kQVR_ENTRY_PLOT_FILE].QVR_container.QVR_itemRef,
                nullptr);
  FSPathMakeRef((const UInt8*)(folder / "ticket").c_str(), &t.QVR_entries[kQVR_ENTRY_TICKET_FILE].QVR_container.QVR_itemRef,
                nullptr);

  size_t sent = 0;
  for (auto _ : state) {
    r.QVR_serviceID = kQVR_ServiceSendJob;
    r.QVR_errorID = kQVR_Success;
    const QVR_KorvelixStruct answer = QVR_serveKorvelixRequest(r);
    if (answer.QVR_errorID != kQVR_Success) {
      state.SkipWithError("the stream failed");
      break;
    }
    sent += bytes;
    while (plotter.receivedCount() < sent) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  state.SetBytesProcessed((int64_t)sent);
  if (baud > 0) {
    // The line's time for every byte sent, against the time taken.
    state.counters["line_ratio"] = benchmark::Counter((double)sent * 10 / baud,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  }
  plotter.stop();
  korvcarbon::reset();
}

void BM_StreamPlotFile(benchmark::State& state) { streamPlotFile(state, (int)state.range(0), sized(kPlotBytes), 0); }

void BM_StreamAtLineRate(benchmark::State& state) {
  streamPlotFile(state, kQVR_EmulHPGL, sized(kLineRateBytes), kLineRateBaud);
}
BENCHMARK(BM_StreamAtLineRate)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

BENCHMARK(BM_StreamPlotFile)
    ->Arg(kQVR_EmulHPGL)
    ->Arg(kQVR_EmulSummaHPGL)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
