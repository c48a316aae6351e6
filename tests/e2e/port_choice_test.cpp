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
// its paths (serial) or its location (USB).
//
// The port saved is the one the next start's job reaches, whatever changed
// between the two starts (the list's order, the saved port gone, another
// port before it): found by its path or location, or, when it is missing,
// no plotter at all and one message naming it; the preferences keep it.
// The device bundle runs on its fast clock. Built twice: the USB tables run
// under umockdev's preload (KORV_UNDER_UMOCKDEV), which hides the
// pseudo-terminals of the serial tables from the bundle.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/dialogs.h"
#include "platform/host/prefs.h"
#include "platform/host/uilog.h"
#include "plugin/catalogue/QVRloadPlotterGroupSetup.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRwelcome.h"
#include "plugin/devicelink/QVRPORT_Items.h"
#include "plugin/engine/QVRdispatch.h"
#include "plugin/palette/QVRPaletteItems.h"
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
  size_t entries = 0;  // of the port popup then
  std::string prefix;
  std::vector<QVR_JobFile> files;
  std::vector<std::string> told;  // the alerts and messages shown
};

// One plotter: what it has received so far, its name in the port popup,
// how the job names it when it is missing, and a check of the model's saved
// port against it (the index too, unless 0) in the preferences of `prefix`.
struct Plotter {
  std::function<std::string()> received;
  std::string entry;
  std::string missing;
  std::function<void(const std::string& prefix, int index, const std::string& what)> isSaved;
};

// A saved integer or text of the model's preferences.
ASInt32 savedInteger(const std::string& prefix, const char* key) {
  korvhost::PrefValue v;
  EXPECT_TRUE(korvhost::prefsGet(prefix, key, korvhost::PrefType::Integer, &v)) << key;
  return v.integer;
}
std::string savedText(const std::string& prefix, const char* key) {
  korvhost::PrefValue v;
  EXPECT_TRUE(korvhost::prefsGet(prefix, key, korvhost::PrefType::String, &v)) << key;
  return v.text;
}

class PortChoice : public KorvDeviceJobTest {
 protected:
  PortChoice() : KorvDeviceJobTest("korv-port") {}
  const fs::path prefs = tmp / "Preferences.plist";
  std::function<void()> onPortDialogClosed;  // the world changing meanwhile

  // The script played as korvelix-host plays it, from the preference file
  // and saving into it.
  Ran script(const std::vector<std::string>& lines) {
    Ran ran;
    KorvHostScript s;
    s.drawing = drawing;
    s.lines = lines;
    s.prefs = prefs;
    s.savePrefs = true;
    s.setUp = [this, &ran] {
      korvhost::setDialogClosingHook([this, &ran](ADMDialogRef d) {
        if (d->name != "QVR Port Dialog") return;
        const ADMItemRef popup = korvhost::findItem(d, kQVR_PRT_PortPopup);
        ran.shown = korvhost::shownText(popup);
        ran.entries = popup->list.entries.size();
        if (onPortDialogClosed) onPortDialogClosed();
      });
    };
    s.after = [&ran] {
      ran.prefix = g->QVR_G_modelPrefix;
      ran.files = QVR_lastJobFiles();
      for (const korvhost::UiEvent& e : korvhost::uiEvents()) {
        // The message dialog, but for the question before a panel (it
        // offers Cancel).
        const bool message = e.kind == korvhost::UiEvent::Dialog && e.text.rfind(kQVR_MessageDialogName, 0) == 0 &&
                             e.text.find(" | " + std::to_string(kQVR_MessageCancelItem) + "=") == std::string::npos;
        if (e.kind == korvhost::UiEvent::Alert || e.kind == korvhost::UiEvent::ErrorAlert || message)
          ran.told.push_back(korvhost::describe(e));
      }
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
  // plotjob's job of the drawing sent to the plotter, from the preference
  // file and without --port.
  PlotJobOptions sentFromPrefs() const {
    PlotJobOptions o;
    o.drawing = drawing.string();
    o.prefsFile = prefs.string();
    o.outDir = (tmp / "out").string();
    o.resourceDir = KORV_RESOURCE_DIR;
    o.deviceOutput = true;
    return o;
  }
  // Send, OK in the output dialog, and OK to the question before the panel.
  static std::vector<std::string> sendLines() {
    return {"click palette 110", "click output 1", "if message: click message 1"};
  }
  // The palette's port button, in the tile section's title row.
  static std::vector<std::string> paletteRoad(const std::vector<std::string>& inDialog) {
    std::vector<std::string> lines = {"click palette 112"};
    lines.insert(lines.end(), inDialog.begin(), inDialog.end());
    return lines;
  }

  // What a job sent from the preference file left: its exit, why it
  // stopped, the plot files listed, and what the user was told (plotjob:
  // its alerts, and its lines that hold `noted`).
  struct Sent {
    int exit = -1;
    std::string messages;
    std::vector<std::string> files, told;
  };
  Sent sentByPlotJob(const PlotJobOptions& o, const std::string& noted = "") {
    const Run r = run(o);
    Sent sent{r.code, r.messages, r.files, {}};
    for (const std::string& line : korvLines(r.messages))
      if (line.rfind("plotjob: alert: ", 0) == 0 || (!noted.empty() && line.find(noted) != std::string::npos))
        sent.told.push_back(line);
    return sent;
  }
  // korvelix-host's Send and OK; first the palette's port dialog, closed
  // with OK, when `throughTheDialog`, and before all the lines `first`.
  Sent sentByHost(bool throughTheDialog, const std::vector<std::string>& first = {}) {
    std::vector<std::string> lines = sendLines();
    if (throughTheDialog) lines.insert(lines.begin(), {"click palette 112", "click port 1"});
    lines.insert(lines.begin(), first.begin(), first.end());
    const Ran ran = script(lines);
    Sent sent{ran.exit, ran.message, {}, ran.told};
    for (const QVR_JobFile& f : ran.files) sent.files.push_back(f.path);
    return sent;
  }

  void pickedPortsReachTheirPlotters(int method, const std::array<Plotter, 2>& plotters);

  // The preference file made to start on the start-up model's neighbour in
  // its series, the first model of the series menu's model list being the
  // start-up model itself.
  void startOnTheNextModel() {
    std::string error;
    ASSERT_TRUE(korvhost::prefsLoadFile(prefs.string(), &error, korvhost::PrefsFileRole::Named)) << error;
    korvhost::PrefValue device;
    device.type = korvhost::PrefType::Integer;
    device.integer = kQVR_DefaultDeviceID + 1;
    korvhost::prefsPut("QVR Korvelix 3.0 Globals", "KVL_DeviceID", device);
    ASSERT_TRUE(korvhost::prefsSaveFile(prefs.string(), &error)) << error;
  }

  // The world at the second start, and what a job sent then must do:
  // reach `reached` (null: no plotter, the job stops naming the saved one),
  // saved then with the index `index`; the port dialog, opened and closed
  // with OK, shows `shown` and takes it, at index `shownIndex`.
  struct SecondStart {
    std::vector<const Plotter*> plotters;  // every plotter there was
    const Plotter* reached;
    int index;
    const Plotter* shown;
    int shownIndex;
  };

  // The first start saves the port `picked` of the list (`saved`) through the
  // palette's port dialog; `change` changes the world; then a second start
  // (from those preferences each time) sends the job: korvelix-host with
  // Send alone, plotjob with --prefs and no --port (also with --device
  // naming the model the file starts on), korvelix-host started on another
  // model of the series that chooses the saved one in the model menu (each
  // takes the model's saved method with its port, as start-up does), and
  // korvelix-host through the port dialog's OK.
  void savedPortIsTakenByWhatItNames(const std::string& what, int method, int picked, const Plotter* saved,
                                     const std::function<SecondStart()>& change) {
    SCOPED_TRACE(what);
    fs::remove(prefs);
    const Ran first = script(paletteRoad(pick(method, picked)));
    ASSERT_EQ(first.exit, korvhost::kScriptDone) << first.message;
    saved->isSaved(first.prefix, picked, "saved by the first start");
    const fs::path firstPrefs = tmp / "first.plist";
    fs::copy_file(prefs, firstPrefs, fs::copy_options::overwrite_existing);
    const SecondStart row = change();

    const std::vector<std::string> send = sendLines();
    std::vector<std::string> viaDialog = paletteRoad({"click port 1"});
    viaDialog.insert(viaDialog.end(), send.begin(), send.end());
    std::vector<std::string> viaModelMenu = {"choose palette " + std::to_string(kQVR_PLT_ModelPopup) + " 1"};
    viaModelMenu.insert(viaModelMenu.end(), send.begin(), send.end());
    enum { kHost, kPlotJob, kPlotJobDevice, kHostModelMenu, kHostThroughTheDialog };
    for (int road : {kHost, kPlotJob, kPlotJobDevice, kHostModelMenu, kHostThroughTheDialog}) {
      const char* const roads[] = {"korvelix-host", "plotjob --prefs", "plotjob --prefs --device",
                                   "korvelix-host, the model chosen in its menu",
                                   "korvelix-host through the port dialog"};
      SCOPED_TRACE(roads[road]);
      fs::copy_file(firstPrefs, prefs, fs::copy_options::overwrite_existing);
      if (road == kHostModelMenu) startOnTheNextModel();
      std::vector<std::string> before;
      for (const Plotter* p : row.plotters) before.push_back(p->received());

      Ran second;
      std::vector<std::string> files;
      if (road == kPlotJob || road == kPlotJobDevice) {
        PlotJobOptions o = sentFromPrefs();
        if (road == kPlotJobDevice) o.deviceID = kQVR_DefaultDeviceID;
        const Run r = run(o);
        second.exit = r.code;
        second.message = r.messages;
        second.prefix = first.prefix;
        files = r.files;
        for (const std::string& line : korvLines(r.messages))
          if (line.rfind("plotjob: alert: ", 0) == 0) second.told.push_back(line);
      } else {
        second = script(road == kHost ? send : road == kHostModelMenu ? viaModelMenu : viaDialog);
        for (const QVR_JobFile& f : second.files) files.push_back(f.path);
      }

      const Plotter* target = road == kHostThroughTheDialog ? row.shown : row.reached;
      const int index = road == kHostThroughTheDialog ? row.shownIndex : row.index;
      if (road == kHostThroughTheDialog) {
        EXPECT_EQ(second.shown, target->entry);
      }
      std::string sent;
      if (target) {
        ASSERT_EQ(second.exit, 0) << second.message;
        ASSERT_EQ(files.size(), 1u);
        sent = korvReadFile(files[0]);
        ASSERT_FALSE(sent.empty());
        EXPECT_TRUE(second.told.empty()) << second.told.front();
        target->isSaved(second.prefix, index, "saved after the job");
      } else {
        EXPECT_EQ(second.exit, 1) << second.message;
        EXPECT_TRUE(files.empty()) << files.front();
        ASSERT_EQ(second.told.size(), 1u) << "one message, naming the saved port";
        EXPECT_NE(second.told[0].find(saved->missing + ", is not connected"), std::string::npos) << second.told[0];
        saved->isSaved(second.prefix, 0, "kept after the job");
      }
      for (size_t k = 0; k < row.plotters.size(); ++k) {
        const std::string got = row.plotters[k]->received().substr(before[k].size());
        if (row.plotters[k] == target) {
          EXPECT_NE(got.find(sent), std::string::npos) << "the plotter received the job";
        } else {
          EXPECT_EQ(got.size(), 0u) << "plotter " << k + 1 << " received nothing";
        }
      }
    }
  }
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
        if (saved) plotters[saved - 1].isSaved(first.prefix, saved, "saved by the first run");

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
        target.isSaved(second.prefix, expected, "saved after the job");
      }
    }
  }
}

#if KORV_UNDER_UMOCKDEV

// Rewrites the preference file `file` without the key `key`, wherever it
// stands.
void dropSavedKey(const fs::path& file, const std::string& key) {
  std::string text = korvReadFile(file);
  const std::string open = "<key>" + key + "</key>";
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
    const size_t value = text.find('<', at + open.size());
    const size_t close = text.find('>', text.find("</", value));
    ASSERT_NE(close, std::string::npos) << key;
    text.erase(at, close + 1 - at);
  }
  std::ofstream(file, std::ios::trunc) << text;
}

// Emulated USB plotters of the start-up model, each named in the port popup
// by the name of its kind and its place in the list.
class UsbPlotters {
 public:
  explicit UsbPlotters(KorvUsbTestbed& testbed) : testbed_(testbed) {}
  // A plotter plugged in at root `port` of `bus`, listed `listedAt` in the
  // list of the second start.
  const Plotter* plug(uint8_t bus, uint8_t port, int listedAt = 1) {
    KorvUsbPlotterSpec spec = korvStartupModelPlotter(port);
    spec.bus = bus;
    KorvUsbPlotter* device = &testbed_.add(spec);
    Plotter p;
    p.received = [device] { return device->received(); };
    p.entry = "Summa Inc. USB device" + (listedAt > 1 ? " " + std::to_string(listedAt) : std::string());
    char location[24];
    std::snprintf(location, sizeof location, "usb:0x%08x", device->locationID());
    p.missing = location;
    p.isSaved = [device](const std::string& prefix, int index, const std::string& what) {
      if (index) {
        EXPECT_EQ(savedInteger(prefix, "KVL_SOX_USBPort"), index) << what;
      }
      EXPECT_EQ(savedText(prefix, "KVL_SOX_USBLocationID"), std::to_string((int32_t)device->locationID())) << what;
    };
    made_.push_back({p, device});
    return &made_.back().plotter;
  }
  void unplug(const Plotter* plotter) {
    for (Made& m : made_)
      if (&m.plotter == plotter && m.device) testbed_.unplug(*m.device), m.device = nullptr;
  }
  void unplugAll() {
    for (Made& m : made_) unplug(&m.plotter);
  }

 private:
  struct Made {
    Plotter plotter;
    KorvUsbPlotter* device;
  };
  KorvUsbTestbed& testbed_;
  std::deque<Made> made_;
};

class PortChoiceUsb : public PortChoice {
 protected:
  void SetUp() override {
    PortChoice::SetUp();
    std::string why;
    ASSERT_TRUE(testbed.ready(&why)) << why;
  }
  KorvUsbTestbed testbed;
  UsbPlotters usb{testbed};
};

TEST_F(PortChoiceUsb, AUSBPlotterPickedIsTheOneTheJobReaches) {
  const std::array<Plotter, 2> plotters = {*usb.plug(3, 1, 1), *usb.plug(3, 2, 2)};
  pickedPortsReachTheirPlotters(kUSB, plotters);
}

// A location names a socket: the plotter saved is the one at its socket
// (each row on a bus of its own), wherever it stands in the list, or none.
TEST_F(PortChoiceUsb, ASavedUSBPlotterIsTheOneAtItsLocationOrNone) {
  const Plotter* second = usb.plug(4, 2, 1);
  const Plotter* third = usb.plug(4, 3, 2);
  savedPortIsTakenByWhatItNames("the same plotters", kUSB, 2, third, [&] {
    return SecondStart{{second, third}, third, 2, third, 2};
  });
  usb.unplugAll();

  const Plotter* only = usb.plug(5, 2, 1);
  savedPortIsTakenByWhatItNames("unplugged, another plotter at another socket", kUSB, 1, only, [&] {
    usb.unplug(only);
    const Plotter* other = usb.plug(5, 1, 1);
    return SecondStart{{only, other}, nullptr, 0, other, 1};
  });
  usb.unplugAll();

  second = usb.plug(6, 2, 1);
  third = usb.plug(6, 3, 2);
  savedPortIsTakenByWhatItNames("the second of two unplugged", kUSB, 2, third, [&] {
    usb.unplug(third);
    return SecondStart{{second, third}, nullptr, 0, second, 1};
  });
  usb.unplugAll();

  // The saved one is left alone in the list, where the port popup names it
  // as the first: the list place saved is past its end.
  second = usb.plug(9, 2, 1);
  third = usb.plug(9, 3, 1);
  savedPortIsTakenByWhatItNames("the first of two unplugged", kUSB, 2, third, [&] {
    usb.unplug(second);
    return SecondStart{{second, third}, third, 1, third, 1};
  });
  usb.unplugAll();

  second = usb.plug(7, 2, 2);
  third = usb.plug(7, 3, 3);
  savedPortIsTakenByWhatItNames("another plugged in at a socket before it", kUSB, 2, third, [&] {
    const Plotter* first = usb.plug(7, 1, 1);
    return SecondStart{{first, second, third}, third, 3, third, 3};
  });
  usb.unplugAll();

  // A file that holds the index alone, without the location, takes the
  // plotter at that place in the list, whichever it is now.
  second = usb.plug(8, 2, 2);
  third = usb.plug(8, 3, 3);
  savedPortIsTakenByWhatItNames("the index saved without the location", kUSB, 2, third, [&] {
    dropSavedKey(tmp / "first.plist", "KVL_SOX_USBLocationID");
    const Plotter* first = usb.plug(8, 1, 1);
    return SecondStart{{first, second, third}, second, 2, second, 2};
  });
  usb.unplugAll();
}

// Rewrites the text saved under `key` in the preference file `file`.
void replaceSavedText(const fs::path& file, const std::string& key, const std::string& value) {
  std::string text = korvReadFile(file);
  const size_t at = text.find("<key>" + key + "</key>");
  ASSERT_NE(at, std::string::npos) << key;
  const size_t open = text.find("<string>", at) + std::string("<string>").size();
  text.replace(open, text.find("</string>", open) - open, value);
  std::ofstream(file, std::ios::trunc) << text;
}

// A saved location text that names no location (edited by hand) is told at
// start-up, and reaches no plotter: not the one at the saved list place,
// nor the first; the job says so, and the text stays saved until a plotter
// is chosen (the port dialog offers the one at the saved place, which its
// OK chooses). --port names the job's plotter (the first, with "usb"), and
// then nothing is told of the saved one.
TEST_F(PortChoiceUsb, ASavedLocationTextThatNamesNoneReachesNoPlotter) {
  const std::array<const Plotter*, 2> plotters = {usb.plug(3, 1, 1), usb.plug(3, 2, 2)};
  fs::remove(prefs);
  const Ran first = script(paletteRoad(pick(kUSB, 2)));
  ASSERT_EQ(first.exit, korvhost::kScriptDone) << first.message;
  replaceSavedText(prefs, "KVL_SOX_USBLocationID", "abc");
  const fs::path edited = tmp / "edited.plist";
  fs::copy_file(prefs, edited, fs::copy_options::overwrite_existing);
  const std::string noted = "KVL_SOX_USBLocationID \"abc\" names no USB location";
  const std::string missing = "The USB plotter chosen for this model, saved as \"abc\", is not connected";

  enum { kHost, kPlotJob, kHostThroughTheDialog, kPlotJobPort };
  const char* const roads[] = {"korvelix-host", "plotjob --prefs", "korvelix-host through the port dialog",
                               "plotjob --prefs --port usb"};
  for (int road : {kHost, kPlotJob, kHostThroughTheDialog, kPlotJobPort}) {
    SCOPED_TRACE(roads[road]);
    fs::copy_file(edited, prefs, fs::copy_options::overwrite_existing);
    const std::array<std::string, 2> before = {plotters[0]->received(), plotters[1]->received()};
    PlotJobOptions o = sentFromPrefs();
    if (road == kPlotJobPort) o.serialPort = "usb";
    const auto [exit, messages, files, told] = road == kPlotJob || road == kPlotJobPort
                                                   ? sentByPlotJob(o, "KVL_SOX_USBLocationID")
                                                   : sentByHost(road == kHostThroughTheDialog);
    const int reached = road == kHostThroughTheDialog ? 2 : road == kPlotJobPort ? 1 : 0;
    if (reached) {
      ASSERT_EQ(exit, 0) << messages;
      ASSERT_EQ(files.size(), 1u);
      const Plotter* target = plotters[reached - 1];
      const Plotter* other = plotters[2 - reached];
      EXPECT_NE(target->received().substr(before[reached - 1].size()).find(korvReadFile(files[0])), std::string::npos)
          << "the plotter shown received the job";
      EXPECT_EQ(other->received(), before[2 - reached]) << "the other received nothing";
      if (road == kHostThroughTheDialog) {
        target->isSaved(first.prefix, reached, "chosen in the port dialog");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(noted), std::string::npos) << told[0];
      } else {
        EXPECT_TRUE(told.empty()) << told.front();
      }
      continue;
    }
    EXPECT_EQ(exit, 1) << messages;
    EXPECT_TRUE(files.empty());
    // Told at start-up (plotjob: before the job), then by the job.
    ASSERT_EQ(told.size(), 2u) << messages;
    EXPECT_NE(told[0].find(noted), std::string::npos) << told[0];
    EXPECT_NE(told[1].find(missing), std::string::npos) << told[1];
    for (size_t k = 0; k < plotters.size(); ++k)
      EXPECT_EQ(plotters[k]->received(), before[k]) << "plotter " << k + 1 << " received nothing";
    if (road == kHost) {
      EXPECT_EQ(savedText(first.prefix, "KVL_SOX_USBLocationID"), "abc") << "kept after the job";
    }
  }
}

// Chosen in this session, then unplugged and another plugged in at another
// socket before Send or the palette's hard-clip read: neither reaches the
// other plotter, and the chosen one is named.
TEST_F(PortChoiceUsb, AUSBPlotterChosenThenSwappedIsNotReplaced) {
  struct Case {
    const char* name;
    std::vector<std::string> action;
  };
  const Case cases[] = {
      {"Send", sendLines()},
      {"the hard-clip read",
       {"click palette " + std::to_string(kQVR_PLT_TileTriangle),
        "click palette " + std::to_string(kQVR_PLT_ReadHardClip)}},
  };
  uint8_t bus = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(prefs);
    const Plotter* chosen = usb.plug(bus, 2, 1);
    const Plotter* other = nullptr;
    onPortDialogClosed = [&] {
      usb.unplug(chosen);
      other = usb.plug(bus, 1, 1);
    };
    std::vector<std::string> lines = paletteRoad(pick(kUSB, 1));
    lines.insert(lines.end(), c.action.begin(), c.action.end());
    const Ran ran = script(lines);
    onPortDialogClosed = nullptr;
    EXPECT_TRUE(ran.files.empty());
    ASSERT_EQ(ran.told.size(), 1u) << ran.message;
    EXPECT_NE(ran.told[0].find(chosen->missing + ", is not connected"), std::string::npos) << ran.told[0];
    ASSERT_TRUE(other);
    EXPECT_EQ(other->received(), "");
    chosen->isSaved(ran.prefix, 0, "kept after the job");
    usb.unplugAll();
    ++bus;
  }
}

#else

// Simulated serial plotters, each named in the port popup by its device.
class SerialPlotters {
 public:
  ~SerialPlotters() {
    for (auto& sim : sims_) sim->stop();
  }
  // A plotter on a pseudo-terminal of its own; empty when it could not be
  // opened (the test has failed then).
  const Plotter* add() {
    sims_.push_back(std::make_unique<plottersim::Simulator>(plottersim::Options{}));
    plottersim::Simulator* sim = sims_.back().get();
    std::string why;
    EXPECT_TRUE(sim->open(&why)) << why;
    sim->start();
    const std::string path = sim->path(), name = path.substr(std::string("/dev/").size());
    Plotter p;
    p.received = [sim] {
      EXPECT_TRUE(sim->settle(30));
      return sim->received();
    };
    p.entry = name;
    p.missing = name + " (" + path + ")";
    p.isSaved = [path, name](const std::string& prefix, int index, const std::string& what) {
      if (index) {
        EXPECT_EQ(savedInteger(prefix, "KVL_SPort"), index) << what;
      }
      EXPECT_EQ(savedText(prefix, "KVL_SOX_BsdPortOut"), path) << what;
      EXPECT_EQ(savedText(prefix, "KVL_SOX_BsdPortIn"), path) << what;
      EXPECT_EQ(savedText(prefix, "KVL_SOX_bsdName"), name) << what;
    };
    plotters_.push_back(p);
    paths_.push_back(path);
    return &plotters_.back();
  }
  // KORVELIX_EXTRA_SERIAL_PORTS naming the plotters `which` (0-based), in
  // that order.
  void list(const std::vector<int>& which) {
    std::string ports;
    for (int k : which) ports += (ports.empty() ? "" : ":") + paths_[(size_t)k];
    setenv("KORVELIX_EXTRA_SERIAL_PORTS", ports.c_str(), 1);
  }

 private:
  std::vector<std::unique_ptr<plottersim::Simulator>> sims_;
  std::deque<Plotter> plotters_;
  std::vector<std::string> paths_;
};

TEST_F(PortChoice, ASerialPlotterPickedIsTheOneTheJobReaches) {
  KorvScopedEnv ports("KORVELIX_EXTRA_SERIAL_PORTS", nullptr);
  SerialPlotters serial;
  const std::array<Plotter, 2> plotters = {*serial.add(), *serial.add()};
  serial.list({0, 1});
  pickedPortsReachTheirPlotters(kSerial, plotters);
}

// A port is saved with its path: the plotter saved is the one at its path,
// wherever the next start lists it (the list's order follows the order the
// ports appeared in), or none.
TEST_F(PortChoice, ASavedSerialPortIsTheOneAtItsPathOrNone) {
  KorvScopedEnv ports("KORVELIX_EXTRA_SERIAL_PORTS", nullptr);
  SerialPlotters serial;
  const Plotter* a = serial.add();
  const Plotter* b = serial.add();
  const Plotter* c = serial.add();
  struct Row {
    const char* what;
    std::vector<int> list;
    const Plotter* reached;
    int index;
    const Plotter* shown;
  };
  const Row rows[] = {
      {"the same list", {0, 1}, b, 2, b},
      {"the list in the other order", {1, 0}, b, 1, b},
      {"the saved port gone from the list", {0}, nullptr, 0, a},
      {"another port listed before it", {2, 0, 1}, b, 3, b},
  };
  for (const Row& row : rows) {
    serial.list({0, 1});
    savedPortIsTakenByWhatItNames(row.what, kSerial, 2, b, [&] {
      serial.list(row.list);
      return SecondStart{{a, b, c}, row.reached, row.index, row.shown, row.reached ? row.index : 1};
    });
  }
}

// A preference file that holds a model's serial port by its index alone
// sends the job where start-up takes it: to the port at that place in the
// list, whether the model is the one saved for start-up, given with
// --device or chosen in the palette's model menu. An index past the end of
// the list names no port of this session: the job sends nothing and says
// the port is not connected, and the index stays saved. A file that holds no port for the model (nor one
// saved by a session that chose none: a series chosen, its port dialog
// cancelled) chooses none: the catalogue's index is no port the user saw,
// so OK cannot be pressed and nothing is sent. The port dialog shows the
// first port then, which its OK chooses; --port names the job's port.
TEST_F(PortChoice, ASerialPortSavedAsAnIndexIsTakenByItsPlaceOrNone) {
  KorvScopedEnv ports("KORVELIX_EXTRA_SERIAL_PORTS", nullptr);
  SerialPlotters serial;
  const std::array<const Plotter*, 2> plotters = {serial.add(), serial.add()};
  serial.list({0, 1});
  // The system's own ports are listed after these.
  const size_t listed = script(paletteRoad(pick(kSerial, 0, true))).entries;
  ASSERT_GE(listed, 2u);
  const int past = (int)listed + 1;
  // The model's port settings, with the model saved for start-up unless
  // plotjob names it with --device.
  auto saved = [](const std::string& port, bool startUp) {
    const std::string model = "<key>KVL_DeviceID</key><integer>20300</integer>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
           (startUp ? "<key>QVR Korvelix 3.0 Globals</key><dict>" + model + "</dict>" : "") +
           "<key>QVR HPGL Generic 3.0</key><dict><key>KVL_SOX_Method</key><integer>2</integer>" + port +
           "</dict></dict></plist>\n";
  };
  fs::remove(prefs);
  const Ran unchosen = script({"choose palette -5 88", "if port: click port 2"});
  ASSERT_EQ(unchosen.exit, korvhost::kScriptDone) << unchosen.message;
  ASSERT_EQ(unchosen.prefix, "QVR HPGL Generic 3.0");
  const std::string savedUnchosen = korvReadFile(prefs);

  enum { kSaved, kPast, kNone };
  const struct {
    std::string what;
    std::string port;  // the model's saved port
    int reaches;       // kSaved: the plotter at index 2
    bool bySession;    // the file that session saved
  } rows[] = {
      {"index 2", "<key>KVL_SPort</key><integer>2</integer>", kSaved, false},
      {"index " + std::to_string(past), "<key>KVL_SPort</key><integer>" + std::to_string(past) + "</integer>", kPast,
       false},
      {"no port saved", "", kNone, false},
      {"saved by a session that chose none", "", kNone, true},
  };
  // The model menu chooses the SummaCut R 60 from a start on its neighbour,
  // the SummaCut R 120: the same port settings, saved for the SummaCut.
  auto savedForTheSummaCut = [&saved](const std::string& port) {
    std::string file = saved(port, true);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"QVR HPGL Generic 3.0", "QVR SummaCut R 60 3.0"},
                                   {"<integer>20300</integer>", "<integer>20412</integer>"}})
      file.replace(file.find(from), from.size(), to);
    return file;
  };
  enum { kPlotJob, kPlotJobDevice, kPlotJobPort, kHost, kHostModelMenu, kHostThroughTheDialog };
  const char* const roads[] = {"plotjob",
                               "plotjob --device",
                               "plotjob --port",
                               "korvelix-host",
                               "korvelix-host, the model chosen in its menu",
                               "korvelix-host through the port dialog"};
  for (const auto& row : rows) {
    if (row.reaches == kPast && past > 6) continue;  // the list is full: no index lies past it
    for (int road : {kPlotJob, kPlotJobDevice, kPlotJobPort, kHost, kHostModelMenu, kHostThroughTheDialog}) {
      if (road == kHostModelMenu && row.bySession) continue;
      SCOPED_TRACE(row.what + ", " + roads[road]);
      serial.list({0, 1});  // as before --port, which puts its port first
      std::ofstream(prefs, std::ios::trunc)
          << (row.bySession              ? savedUnchosen
              : road == kHostModelMenu ? savedForTheSummaCut(row.port)
                                         : saved(row.port, road != kPlotJobDevice));
      const std::array<std::string, 2> before = {plotters[0]->received(), plotters[1]->received()};
      PlotJobOptions o = sentFromPrefs();
      if (road == kPlotJobDevice) o.deviceID = 20300;
      // --port names the plotter the saved index does not.
      if (road == kPlotJobPort) o.serialPort = "/dev/" + plotters[row.reaches == kSaved ? 0 : 1]->entry;
      std::vector<std::string> first;
      if (road == kHostModelMenu) first = {"choose palette " + std::to_string(kQVR_PLT_ModelPopup) + " 1"};
      const auto [exit, messages, files, told] =
          road <= kPlotJobPort ? sentByPlotJob(o) : sentByHost(road == kHostThroughTheDialog, first);
      const bool chosen = road == kPlotJobPort || road == kHostThroughTheDialog;
      const bool host = road == kHost || road == kHostModelMenu;
      const std::string section = road == kHostModelMenu ? "QVR SummaCut R 60 3.0" : "QVR HPGL Generic 3.0";
      if (!chosen && row.reaches != kSaved) {
        if (row.reaches == kPast) {
          EXPECT_EQ(exit, 1) << messages;
          ASSERT_EQ(told.size(), 1u) << messages;
          EXPECT_NE(told[0].find("The serial port chosen for this plotter, port " + std::to_string(past) +
                                 " of the list, is not connected: connect it, or choose another port."),
                    std::string::npos)
              << told[0];
          EXPECT_TRUE(files.empty());
        } else if (host) {
          // No job ran.
          EXPECT_EQ(exit, korvhost::kScriptBadLine);
          EXPECT_NE(messages.find("item 1 is disabled: click output 1"), std::string::npos) << messages;
        } else {
          EXPECT_EQ(exit, 1);
          EXPECT_EQ(messages,
                    "plotjob: the output dialog's OK cannot be pressed: no serial port is chosen: name it with "
                    "--port PATH\n");
          EXPECT_TRUE(files.empty());
        }
        for (size_t k = 0; k < plotters.size(); ++k)
          EXPECT_EQ(plotters[k]->received(), before[k]) << "plotter " << k + 1 << " received nothing";
        if (host) {
          EXPECT_EQ(savedInteger(section, "KVL_SPort"), row.reaches == kPast ? past : 0) << "kept after the job";
          EXPECT_EQ(savedText(section, "KVL_SOX_BsdPortOut"), "");
        }
        continue;
      }
      ASSERT_EQ(exit, 0) << messages;
      ASSERT_EQ(files.size(), 1u);
      const std::string sent = korvReadFile(files[0]);
      const size_t target = road == kPlotJobPort            ? (row.reaches == kSaved ? 0 : 1)
                            : road == kHostThroughTheDialog ? (row.reaches == kSaved ? 1 : 0)
                                                            : 1;
      // The SummaCut speaks DM/PL, whose plotter is sent ";:" before each panel.
      EXPECT_EQ(plotters[target]->received().substr(before[target].size()),
                (road == kHostModelMenu ? ";:" : "") + sent);
      EXPECT_EQ(plotters[1 - target]->received(), before[1 - target]) << "the other port received nothing";
    }
  }
}

// A serial port given by its paths alone (--set, or a preference file
// without its name) is looked for in the list as a saved one is: the job
// reaches the plotter at that path, or, where none is listed, says that
// the port is not connected.
TEST_F(PortChoice, ASerialPortGivenByItsPathsIsLookedForInTheList) {
  KorvScopedEnv ports("KORVELIX_EXTRA_SERIAL_PORTS", nullptr);
  SerialPlotters serial;
  const std::array<const Plotter*, 2> plotters = {serial.add(), serial.add()};
  serial.list({0, 1});
  std::ofstream(prefs, std::ios::trunc)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>QVR Korvelix 3.0 Globals</key>"
      << "<dict><key>KVL_DeviceID</key><integer>20300</integer></dict></dict></plist>\n";
  for (const std::string& path : {"/dev/" + plotters[1]->entry, std::string("/dev/pts/nowhere")}) {
    SCOPED_TRACE(path);
    const std::array<std::string, 2> before = {plotters[0]->received(), plotters[1]->received()};
    PlotJobOptions o = sentFromPrefs();
    o.settings = {"KVL_SOX_Method=2", "KVL_SOX_BsdPortOut=" + path, "KVL_SOX_BsdPortIn=" + path};
    const Run r = run(o);
    if (path == "/dev/pts/nowhere") {
      EXPECT_EQ(r.code, 1);
      EXPECT_EQ(r.messages, "plotjob: alert: The serial port chosen for this plotter, " + path +
                                ", is not connected: connect it, or choose another port.\n");
      EXPECT_EQ(plotters[1]->received(), before[1]);
    } else {
      ASSERT_EQ(r.code, 0) << r.messages;
      ASSERT_EQ(r.files.size(), 1u);
      EXPECT_EQ(plotters[1]->received().substr(before[1].size()), korvReadFile(r.files[0]));
    }
    EXPECT_EQ(plotters[0]->received(), before[0]) << "the other port received nothing";
  }
}

// A saved port whose out path and in path are no pair a listed port has
// (each the path of another listed port, or one of them not listed) is no
// port of the list: nothing is sent, and the message says so rather than
// that a port that is listed is not connected.
TEST_F(PortChoice, ASavedPortWhosePathsAreNoPairIsToldSo) {
  KorvScopedEnv ports("KORVELIX_EXTRA_SERIAL_PORTS", nullptr);
  SerialPlotters serial;
  const std::array<const Plotter*, 2> plotters = {serial.add(), serial.add()};
  serial.list({0, 1});
  const std::string name = plotters[0]->entry, out = "/dev/" + name;
  for (const std::string& in : {"/dev/" + plotters[1]->entry, std::string("/dev/pts/nowhere")}) {
    SCOPED_TRACE(in);
    std::ofstream(prefs, std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        << "<key>QVR Korvelix 3.0 Globals</key><dict><key>KVL_DeviceID</key><integer>20300</integer></dict>"
        << "<key>QVR HPGL Generic 3.0</key><dict><key>KVL_SOX_Method</key><integer>2</integer>"
        << "<key>KVL_SPort</key><integer>1</integer><key>KVL_SOX_bsdName</key><string>" << name << "</string>"
        << "<key>KVL_SOX_BsdPortOut</key><string>" << out << "</string>"
        << "<key>KVL_SOX_BsdPortIn</key><string>" << in << "</string></dict></dict></plist>\n";
    const std::array<std::string, 2> before = {plotters[0]->received(), plotters[1]->received()};
    const Run r = run(sentFromPrefs());
    EXPECT_EQ(r.code, 1) << r.messages;
    EXPECT_TRUE(r.files.empty());
    EXPECT_EQ(r.messages, "plotjob: alert: The serial port chosen for this plotter, " + name + ", has the out path " +
                              out + " and the in path " + in + ", and no port listed has both: choose the port again.\n");
    for (size_t k = 0; k < plotters.size(); ++k) EXPECT_EQ(plotters[k]->received(), before[k]) << "plotter " << k + 1;
  }
}

#endif

}  // namespace
