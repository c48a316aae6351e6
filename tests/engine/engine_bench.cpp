// Speed of the writers as a job sees them: a long run of tool moves through
// the emitter and the buffered sink into a real plot file, and the
// flattening of curves. Run by hand: build-*/tests/engine/engine_bench.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/carbon/Files.h"
#include "platform/host/Host.h"
#include "platform/host/resources.h"
#include "plugin/engine/QVRtoolUpDown.h"
#include "plugin/engine/QVRwrite.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/engine/QVRwritesegment.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/shell/pluginHandler.h"
#include "tests/support/TempFolder.h"

namespace {

// A plug-in with the real command lists writing into a fresh plot file.
struct Job {
  KorvTempFolder dir{"korv-bench"};
  FSIORefNum fork = 0;
  FSSpec spec{};

  Job() {
    korvhost::reset();
    korvhost::loadResources(KORV_RESOURCE_DIR, nullptr);
    sSPBasic = korvhost::basicSuite();
    acquireSuites(korvhost::basicSuite());
    g = static_cast<QVR_Globals*>(std::calloc(1, sizeof(QVR_Globals)));
    FSRef folder, file;
    FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.path().c_str()), &folder, nullptr);
    const UniChar name[] = {'b', '.', 'T', 'X', 'T'};
    FSCreateFileUnicode(&folder, 5, name, kFSCatInfoNone, nullptr, &file, &spec);
    FSOpenFork(&file, 0, nullptr, fsRdWrPerm, &fork);
    g->QVR_G_fileOutput = 1;
    QVR_RUN.QVR_G_plotFileRef = fork;
    QVR_PLT.KVL_PlEmul = kQVR_EmulHPGL;
    QVR_OUT.KVL_OUTQual = 3;
    QVR_PANEL.QVR_G_tileRect = {1e9, -1e9, 1e9, -1e9};
  }
  ~Job() {
    QVRflushPlotFile(korvhost::pluginRef());
    FSCloseFork(fork);
    releaseSuites(korvhost::basicSuite());
    std::free(g);
    g = nullptr;
  }
};

void ToolMovesIntoAPlotFile(benchmark::State& state) {
  Job job;
  SPPluginRef plugin = korvhost::pluginRef();
  double x = 0;
  for (auto _ : state) {
    QVRtoolUpTo(plugin, nullptr, job.spec, x, 2 * x);
    QVRtoolDownTo(plugin, nullptr, job.spec, x + 1000, 2 * x + 7);
    x += 1;
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(ToolMovesIntoAPlotFile);

void FlattenACurve(benchmark::State& state) {
  Job job;
  SPPluginRef plugin = korvhost::pluginRef();
  const double size = (double)state.range(0);
  for (auto _ : state)
    QVR_writeSegment(plugin, nullptr, job.spec, {0, 0}, {0, size}, {size, size}, {size, 0});
}
BENCHMARK(FlattenACurve)->Arg(1000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
