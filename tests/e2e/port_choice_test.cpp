// The port the user picks is the port the job uses. Two plotters of the
// start-up model are connected: two simulated serial plotters (listed by
// KORVELIX_EXTRA_SERIAL_PORTS) or two emulated USB plotters. A first run of
// korvelix-host's script runner saves a port through the palette's port
// button (none: the file method; the first; the second); a second run
// opens the port dialog from the palette or from the output dialog, picks
// the method and a port there (none: the dialog's OK alone; the first; the
// second; the second, withdrawn with Cancel) and sends the job. The job
// reaches the plotter that the port popup showed at OK, and only that one,
// and the preferences saved after it hold that port's index together with
// its paths (serial) or its location (USB). The device bundle runs on its fast clock. Built twice: the USB
// table runs under umockdev's preload (KORV_UNDER_UMOCKDEV), which hides the
// pseudo-terminals of the serial table from the bundle.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/dialogs.h"
#include "platform/host/prefs.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/devicelink/QVRPORT_Items.h"
#include "plugin/engine/QVRdispatch.h"
#include "tests/e2e/DeviceJobFixture.h"
#include "tests/e2e/HostScript.h"
#include "tests/support/UsbPlotters.h"
#include "tools/plotter-sim/PlotterSim.h"

namespace fs = std::filesystem;

namespace {

enum Method { kUSB = 1, kSerial = 2 };
enum Road { kPalette, kOutputDialog };

// What one run of the script runner left: the script's exit, what the port
// popup showed when the port dialog closed, and the model's saved port.
struct Ran {
  int exit = -1;
  std::string message;  // why the script stopped
  std::string shown;
  std::string prefix;
  std::vector<QVR_JobFile> files;
};

// One plotter of the pair: what it has received so far, its name in the port
// popup, and its saved identity as the preferences hold it.
struct Plotter {
  std::function<std::string()> received;
  std::string entry;
  std::function<void(const Ran&, const char* what)> checkSaved;
};

class PortChoice : public KorvDeviceJobTest {
 protected:
  PortChoice() : KorvDeviceJobTest("korv-port") {}
  const fs::path prefs = tmp / "Preferences.plist";

  // The script played as korvelix-host plays it, from the preference file
  // and saving into it.
  Ran script(const std::vector<std::string>& lines) {
    Ran ran;
    KorvHostScript s;
    s.drawing = drawing;
    s.lines = lines;
    s.prefs = prefs;
    s.savePrefs = true;
    s.setUp = [&ran] {
      korvhost::setDialogClosingHook([&ran](ADMDialogRef d) {
        if (d->name == "QVR Port Dialog")
          ran.shown = korvhost::shownText(korvhost::findItem(d, kQVR_PRT_PortPopup));
      });
    };
    s.after = [&ran] {
      ran.prefix = g->QVR_G_modelPrefix;
      ran.files = QVR_lastJobFiles();
    };
    ran.exit = korvPlayHostScript(s, &ran.message);
    return ran;
  }

  // The lines that pick `method` and the port `port` (0: none) in the port
  // dialog and close it with OK, or with Cancel when `cancel`.
  static std::vector<std::string> pick(int method, int port, bool cancel = false) {
    std::vector<std::string> lines = {"choose port 4 " + std::to_string(method)};
    if (port) lines.push_back("choose port 6 " + std::to_string(port));
    lines.push_back(cancel ? "click port 2" : "click port 1");
    return lines;
  }
  // The palette's port button, in the tile section's title row.
  static std::vector<std::string> paletteRoad(const std::vector<std::string>& inDialog) {
    std::vector<std::string> lines = {"click palette 112"};
    lines.insert(lines.end(), inDialog.begin(), inDialog.end());
    return lines;
  }

  // A saved integer or text of the model's preferences.
  static ASInt32 savedInteger(const Ran& r, const char* key) {
    korvhost::PrefValue v;
    EXPECT_TRUE(korvhost::prefsGet(r.prefix, key, korvhost::PrefType::Integer, &v)) << key;
    return v.integer;
  }
  static std::string savedText(const Ran& r, const char* key) {
    korvhost::PrefValue v;
    EXPECT_TRUE(korvhost::prefsGet(r.prefix, key, korvhost::PrefType::String, &v)) << key;
    return v.text;
  }

  void pickedPortsReachTheirPlotters(int method, const std::array<Plotter, 2>& plotters);
};

// The table for the plotters of `method`: saved port x port picked x the
// dialog's road. The last pick is the second port withdrawn with Cancel.
void PortChoice::pickedPortsReachTheirPlotters(int method, const std::array<Plotter, 2>& plotters) {
  const char* const names[] = {"none", "the first", "the second", "the second, then Cancel"};
  for (int saved = 0; saved <= 2; ++saved) {
    for (int chosen = 0; chosen <= 3; ++chosen) {
      for (Road road : {kPalette, kOutputDialog}) {
        const std::string what = std::string("saved ") + names[saved] + ", chosen " + names[chosen] +
                                 (road == kPalette ? " from the palette" : " from the output dialog");
        SCOPED_TRACE(what);
        const bool cancelled = chosen == 3;
        fs::remove(prefs);
        const Ran first = script(paletteRoad(pick(saved ? method : 4, saved)));
        ASSERT_EQ(first.exit, korvhost::kScriptDone) << first.message;
        if (saved) plotters[saved - 1].checkSaved(first, "saved by the first run");

        const std::array<std::string, 2> before = {plotters[0].received(), plotters[1].received()};
        const std::vector<std::string> inDialog = pick(method, cancelled ? 2 : chosen, cancelled);
        std::vector<std::string> lines;
        if (road == kPalette) {
          lines = paletteRoad(inDialog);
          lines.push_back("click palette 110");
        } else {
          lines = {"click palette 110", "click output 4"};
          lines.insert(lines.end(), inDialog.begin(), inDialog.end());
        }
        lines.insert(lines.end(), {"click output 1", "if message: click message 1"});
        const Ran second = script(lines);

        // A port picked is the job's; none picked leaves the saved one, and
        // with none saved the popup shows the first, which is then chosen.
        // Cancel leaves the saved port, and the file method of none.
        const int expected = cancelled ? saved : chosen ? chosen : saved ? saved : 1;
        if (!expected) {
          EXPECT_NE(second.message.find("item 1 is disabled: click output 1"), std::string::npos)
              << "OK cannot be pressed for the file method: " << second.message;
          for (int k = 0; k < 2; ++k) EXPECT_EQ(plotters[k].received().size(), before[k].size());
          continue;
        }
        ASSERT_EQ(second.exit, korvhost::kScriptDone) << second.message;
        const Plotter& target = plotters[expected - 1];
        if (!cancelled) {
          EXPECT_EQ(second.shown, target.entry);
        }
        ASSERT_EQ(second.files.size(), 1u);
        const std::string sent = korvReadFile(second.files[0].path);
        ASSERT_FALSE(sent.empty());
        EXPECT_NE(target.received().substr(before[expected - 1].size()).find(sent), std::string::npos)
            << "the plotter shown received the job";
        const int other = 2 - expected;
        EXPECT_EQ(plotters[other].received().size(), before[other].size()) << "the other received nothing";
        target.checkSaved(second, "saved after the job");
      }
    }
  }
}

#if KORV_UNDER_UMOCKDEV

// Two emulated USB plotters of the start-up model, named in the port popup
// by the name of their kind and their place in the list.
TEST_F(PortChoice, AUSBPlotterPickedIsTheOneTheJobReaches) {
  KorvUsbTestbed testbed;
  std::string why;
  ASSERT_TRUE(testbed.ready(&why)) << why;
  std::array<Plotter, 2> plotters;
  for (int k = 0; k < 2; ++k) {
    KorvUsbPlotter* plotter = &testbed.add(korvStartupModelPlotter((uint8_t)(k + 1)));
    plotters[k].received = [plotter] { return plotter->received(); };
    plotters[k].entry = k == 0 ? "Summa Inc. USB device" : "Summa Inc. USB device 2";
    plotters[k].checkSaved = [plotter, k](const Ran& r, const char* what) {
      EXPECT_EQ(savedInteger(r, "KVL_SOX_USBPort"), k + 1) << what;
      EXPECT_EQ(savedText(r, "KVL_SOX_USBLocationID"), std::to_string((int32_t)plotter->locationID())) << what;
    };
  }
  pickedPortsReachTheirPlotters(kUSB, plotters);
}

#else

// Two simulated serial plotters, named in the port popup by their device.
TEST_F(PortChoice, ASerialPlotterPickedIsTheOneTheJobReaches) {
  std::array<std::unique_ptr<plottersim::Simulator>, 2> sims;
  std::array<Plotter, 2> plotters;
  for (int k = 0; k < 2; ++k) {
    sims[k] = std::make_unique<plottersim::Simulator>(plottersim::Options{});
    std::string why;
    ASSERT_TRUE(sims[k]->open(&why)) << why;
    sims[k]->start();
    plottersim::Simulator* sim = sims[k].get();
    const std::string path = sim->path(), name = path.substr(std::string("/dev/").size());
    plotters[k].received = [sim] {
      EXPECT_TRUE(sim->settle(30));
      return sim->received();
    };
    plotters[k].entry = name;
    plotters[k].checkSaved = [path, name, k](const Ran& r, const char* what) {
      EXPECT_EQ(savedInteger(r, "KVL_SPort"), k + 1) << what;
      EXPECT_EQ(savedText(r, "KVL_SOX_BsdPortOut"), path) << what;
      EXPECT_EQ(savedText(r, "KVL_SOX_BsdPortIn"), path) << what;
      EXPECT_EQ(savedText(r, "KVL_SOX_bsdName"), name) << what;
    };
  }
  KorvScopedEnv ports("KORVELIX_EXTRA_SERIAL_PORTS", sims[0]->path() + ":" + sims[1]->path());
  pickedPortsReachTheirPlotters(kSerial, plotters);
  for (auto& sim : sims) sim->stop();
}

#endif

}  // namespace
