// The headless plot-job runner's job: host, drawing, start-up, model, settings,
// the serial port and the hard clip, the job (to files or to the device) and
// the report of the files it wrote.
#include "tools/plotjob/PlotJob.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "foundation/QVRSerialPortList.h"
#include "platform/corefoundation/CFConsole.h"
#include "platform/carbon/CarbonHost.h"
#include "platform/carbon/Files.h"
#include "platform/carbon/Folders.h"
#include "platform/host/Host.h"
#include "platform/host/dialogs.h"
#include "platform/host/document.h"
#include "platform/host/drawingfile.h"
#include "platform/host/macroman.h"
#include "platform/host/outputfolder.h"
#include "platform/host/prefs.h"
#include "platform/host/progress.h"
#include "platform/host/resources.h"
#include "platform/host/uilog.h"
#include "plugin/catalogue/QVRloadPlotterGroupSetup.h"
#include "plugin/catalogue/QVRsettingMenus.h"
#include "plugin/devicelink/BundleLoader.h"
#include "plugin/devicelink/QVRPORT_ADMItem.h"
#include "plugin/devicelink/QVRUSB_ADMItem.h"
#include "plugin/devicelink/QVRbundleCopies.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/devicelink/QVR_loadDeviceString.h"
#include "plugin/devicelink/QVRserialinit.h"
#include "plugin/engine/QVRdispatch.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/engine/QVRoptimise.h"
#include "plugin/engine/QVRreadHarclip.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/geometry/QVRloadselection.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRwelcome.h"
#include "plugin/settings/QVRloadcustomerPlotter.h"
#include "plugin/settings/QVRloadcustomerSerial.h"
#include "plugin/settings/QVRmaterialPresets.h"
#include "plugin/settings/QVRmodelChange.h"
#include "plugin/settings/QVRprefKeys.h"
#include "plugin/core/QVRsuites.h"
#include "platform/sdk/ADMDialog.h"
#include "plugin/shell/pluginHandler.h"

namespace fs = std::filesystem;

namespace {

// A number as the dialogs' fields read one (QVR_readEntry): an optional
// minus, digits and at most one '.' or ','; no '+', exponent, blank,
// hexadecimal or name of a number. A number too large for a double reads as
// an infinity, which no range takes.
bool parseNumber(const std::string& text, double* value) {
  return text.find('\0') == std::string::npos && QVR_readEntry(text.c_str(), value);
}
const char* const kNumberForm = "written in digits with at most one '.' or ','";

// A point is two numbers split at its first ','. A half cannot take ',' as
// its decimal mark as a field does: "10,20,30" would be (10, 20.30) or
// (10.20, 30) by where the split falls, so a ',' in a half refuses it.
bool parsePointHalf(const std::string& text, double* value) {
  return text.find(',') == std::string::npos && parseNumber(text, value);
}
const char* const kPointForm =
    "it takes a point H,V: two numbers from -32767 to 32767, each written in digits with at most one '.'";

bool parseBool(const std::string& text, bool* value) {
  return text.find('\0') == std::string::npos && QVR_readSwitch(text.c_str(), value);
}

// The plug-in's message dialog, as the host logged it ("NAME: 5=text |
// 1=OK"), turned into what the user read: an alert of its message. A
// question (the dialog offered Cancel) is the road of the job, which
// plotjob answers itself: no message. False for any other dialog.
bool messageOfDialog(const korvhost::UiEvent& e, std::optional<korvhost::UiEvent>* message) {
  const std::string lead = std::string(kQVR_MessageDialogName) + ": " + std::to_string(kQVR_MessageTextItem) + "=";
  if (e.kind != korvhost::UiEvent::Dialog || e.text.rfind(lead, 0) != 0) return false;
  const size_t ok = e.text.rfind(" | " + std::to_string(kQVR_MessageOKItem) + "=");
  const bool question = e.text.find(" | " + std::to_string(kQVR_MessageCancelItem) + "=", lead.size()) != std::string::npos;
  message->reset();
  if (ok != std::string::npos && !question)
    *message = korvhost::UiEvent{korvhost::UiEvent::Alert, e.text.substr(lead.size(), ok - lead.size())};
  return true;
}

// Prints what the user was shown since event `from`, one line each and
// each once, but for the alert `except` (null: none), which plotjob says in
// its own words; false when nothing was printed.
bool reportUserMessages(size_t from, std::ostream& err, const char* except = nullptr) {
  const auto& events = korvhost::uiEvents();
  bool shown = false;
  std::set<std::string> said;
  for (size_t k = from; k < events.size(); ++k) {
    korvhost::UiEvent e = events[k];
    if (e.kind == korvhost::UiEvent::Beep) continue;
    std::optional<korvhost::UiEvent> message;
    if (messageOfDialog(e, &message)) {
      if (!message) continue;
      e = *message;
    }
    if (except && e.kind == korvhost::UiEvent::Alert && e.text == except) continue;
    // The output dialog is the road of every job, not a message.
    if (e.kind == korvhost::UiEvent::Dialog && e.text.rfind(kQVR_GoDialogName, 0) == 0) continue;
    // The dialog and the job say the same when the model cannot plot: once.
    const std::string line = korvhost::describe(e);
    if (!said.insert(line).second) continue;
    err << "plotjob: " << line << "\n";
    shown = true;
  }
  return shown;
}

// The device services' last answer, when it was a failure: their own words
// name functions and codes, so they go to the console (--verbose); the user
// reads the cause in the alert the job showed, or here when it showed none.
void reportDeviceAnswer(bool shown, std::ostream& err) {
  const QVR_KorvelixStruct& a = g->QVR_Answer;
  char status[256];
  QVR_getDeviceString(a.QVR_statusMessage, status, sizeof status);
  KorvConsolePrintf("plotjob: the device services answered %d%s%s\n", (int)a.QVR_errorID, status[0] ? ": " : "",
                    status);
  // The alert says no port is chosen; plotjob says how to choose one.
  if (a.QVR_errorID == kQVR_ErrNoBSDIn) {
    err << "plotjob: name the serial port with --port PATH\n";
    return;
  }
  if (!shown) err << "plotjob: the plotter did not take the job (--verbose shows the device services' answer)\n";
}


// Asks the device services for the list of `service` (serial ports or USB
// devices), as the port dialog does. Returns how many slots were filled; 0
// when the list failed.
int listSlots(SPPluginRef plugin, int service) {
  QVR_KorvelixStruct& a = g->QVR_Answer;
  a.QVR_statusMessage = nullptr;  // what the list says, if anything
  a.QVR_serviceID = service;
  QVR_pushKorvelix(plugin);
  if (a.QVR_errorID != kQVR_Success) return 0;
  return a.QVR_portCount < kQVR_PortSlots - 1 ? a.QVR_portCount : kQVR_PortSlots - 1;
}

}  // namespace

bool changePlotterModel(SPPluginRef plugin, int deviceID) {
  g->KVL_DeviceID = deviceID;
  QVR_settlePlotterChoice(plugin);
  if (g->KVL_DeviceID != deviceID) return false;
  QVR_extractPlotterGroup(plugin);
  QVR_definePlotterGroup(plugin);
  QVR_loadModelTexts(plugin);
  QVR_loadModelDefaults(plugin);
  QVR_loadModelPrefs(plugin);
  QVR_loadGlobalStuff(plugin);
  // The reset cleared the count of selected paths: the selection is still
  // there, and the layout of the model's settings over it is the grid a
  // saved panel range is held against.
  QVR_loadSelection(plugin);
  return true;
}

bool chooseSerialPort(SPPluginRef plugin, const std::string& path, std::string* message) {
  const std::string refused = path + " is no serial port the device services can use";
  // A link (/dev/serial/by-id/...) is taken as the device it leads to: its
  // own path is often longer than the record carries, and holds ':' in
  // /dev/serial/by-path/.
  const std::string device = QVR_serialDevicePath(path);
  const char* unfit = device.empty() ? nullptr : QVR_serialPathUnfit(device);
  if (!unfit && device.find(':') != std::string::npos)
    unfit = "holds ':', which separates the paths of " kQVR_ExtraSerialPortsVariable;
  if (unfit) {
    *message = refused + ": " + QVR_serialDeviceUnfitText(path, device, unfit);
    return false;
  }
  // Told here, with the path as given: listed among the extra ports, it
  // would be told as an entry the user never wrote.
  const std::string noPort = QVR_serialPortUnfit(path);
  if (!noPort.empty()) {
    *message = refused + ": " + noPort;
    return false;
  }
  const char* extra = std::getenv(kQVR_ExtraSerialPortsVariable);
  const std::string ports = extra && *extra ? device + ":" + extra : device;
  setenv(kQVR_ExtraSerialPortsVariable, ports.c_str(), 1);
  QVR_SER.SER_OSX_OUTPUT_METHOD = kQVR_OutputSerial;
  QVR_SER.KVL_SOX_SERIALREADY = 1;
  g->QVR_G_defaultSetup.QVR_DEF_SOX_SERIALREADY = 1;
  const QVR_KorvelixStruct& a = g->QVR_Answer;
  const int listed = listSlots(plugin, kQVR_ServiceSerialList);
  for (int slot = 1; slot <= listed; ++slot) {
    char listedPath[256];
    QVR_getDeviceString(a.QVR_portInPaths[slot], listedPath, sizeof listedPath);
    if (device != listedPath) continue;
    QVR_SER.KVL_SPort = slot;
    QVR_PRT_X_LoadCurrentSerialPort();
    return true;
  }
  *message = refused;
  return false;
}

namespace {

// "usb" or "usb:LOCATION": *location := LOCATION, 0 for any. False for a
// port that is not USB; a LOCATION that is empty, no location as a saved one
// is read, 0 or 0xFFFFFFFF (which no plotter has) is 0xFFFFFFFF.
bool usbPort(const std::string& port, uint32_t* location) {
  if (port != "usb" && port.compare(0, 4, "usb:") != 0) return false;
  *location = 0;
  if (port == "usb") return true;
  uint32_t named = 0;
  const bool number = port.size() > 4 && QVR_USBLocationFromText(port.c_str(), &named) && named != 0;
  *location = number ? named : UINT32_MAX;
  return true;
}

// Whether the device services can be reached: the loader finds the bundle
// and its entry, as the plug-in's start-up asks, on a copy of the record so
// that nothing of the plug-in's state changes.
// Whether the device bundle loads; *passedBy names the copies the search
// passed by, with the one used (empty when it passed none).
bool deviceServicesInstalled(std::string* passedBy) {
  QVR_KorvelixStruct probe = g->QVR_Answer;
  probe.QVR_portNumber = 0;
  probe.QVR_serviceID = kQVR_ServiceFindBundle;
  const QVR_KorvelixStruct answer = QVR_pushKorvelixLibraryPtr(probe);
  const bool installed = answer.QVR_errorID != kQVR_ErrNoEntry;
  *passedBy = QVR_bundleCopiesPassedByText(installed ? answer.QVR_bundleFolderURL : nullptr);
  return installed;
}

std::string locationText(uint32_t location) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", location);
  return text;
}

// The USB plotter at `location` (0: the first found), chosen as the port
// dialog chooses a listed device: the method becomes USB, the plotters of
// the model are listed and the chosen one becomes the current device. False
// with a message.
bool chooseUSBDevice(SPPluginRef plugin, uint32_t location, std::string* message) {
  QVR_SER.SER_OSX_OUTPUT_METHOD = kQVR_OutputUSB;
  QVR_SER.KVL_SOX_USBREADY = 1;
  g->QVR_G_defaultSetup.QVR_DEF_SOX_USBREADY = 1;
  const QVR_KorvelixStruct& a = g->QVR_Answer;
  const int listed = listSlots(plugin, kQVR_ServiceUSBList);
  std::string found;
  for (int slot = 1; slot <= listed; ++slot) {
    const uint32_t at = a.QVR_USBDevices[slot].locationID;
    if (location == 0 || at == location) {
      QVR_SER.QVR_USBPORT = slot;
      QVR_PRT_X_LoadCurrentUSBPort();
      return true;
    }
    found += (found.empty() ? "" : ", ") + locationText(at);
  }
  char status[512];
  QVR_getDeviceString(a.QVR_statusMessage, status, sizeof status);
  if (found.empty()) *message = std::string("no USB plotter of this model is connected") +
                                (status[0] ? std::string(" (") + status + ")" : std::string());
  else *message = "no USB plotter of this model at " + locationText(location) + " (found at " + found + ")";
  return false;
}

// Why a job that ended with no path counted had nothing to plot, from what
// the document holds.
std::string nothingToPlot() {
  size_t paths = 0, lonePoints = 0, guides = 0;
  const korvhost::Document* doc = korvhost::document();
  if (doc)
    for (const auto& art : doc->arts) {
      if (art->type != kPathArt) continue;
      if (art->guide) ++guides;
      else if (art->segments.size() < 2) ++lonePoints;
      else ++paths;
    }
  std::string why = "plotjob: nothing to plot: ";
  if (paths > 0) return why + "the selection holds no path that can be plotted";
  auto count = [](size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
  const size_t hidden = doc ? doc->hiddenArt : 0;
  const std::string hiddenText = count(hidden, "shape", "shapes") + " hidden by display or visibility";
  if (hidden > 0 && lonePoints == 0 && guides == 0) {
    why += "the drawing's art is hidden: " + hiddenText;
  } else {
    why += "the drawing holds no path of two or more points";
    std::string besides;
    if (lonePoints) besides = count(lonePoints, "lone point", "lone points");
    if (guides) besides += (besides.empty() ? "" : " and ") + count(guides, "guide", "guides");
    if (!besides.empty()) why += ", only " + besides;
    if (hidden) why += "; " + hiddenText;
  }
  if (doc && !doc->warnings.empty()) why += "; the warnings above say what was not drawn";
  return why;
}

// Why the output dialog's OK could not be pressed, in the user's words.
std::string whyOKIsDisabled() {
  const customerSerialStruct& s = QVR_SER;
  switch (s.SER_OSX_OUTPUT_METHOD) {
    case kQVR_OutputUSB: return "no USB plotter of this model was found";
    case kQVR_OutputCentronics:
    case kQVR_OutputFile: return "the model's connection writes files only: run without --send";
    default: return "no serial port is chosen: name it with --port PATH";
  }
}

// Opens the output dialog as the palette's Send does (or, without a
// palette, as Send would) and presses `button`
// in it, once its init procedure and refresh have run. False when the
// button could not be pressed (the dialog is cancelled then).
bool pressInOutputDialog(SPPluginRef plugin, ASInt32 button, bool palette) {
  bool pressed = false, opened = false;
  korvhost::setModalHandler([&](ADMDialogRef d) {
    // Dialogs the job opens (questions, messages) keep the host's answer.
    if (opened || d->name != kQVR_GoDialogName) return;
    opened = true;
    ADMItemRef item = korvhost::findItem(d, button);
    if (item && item->visible && item->enabled) {
      pressed = true;
      korvhost::clickItem(d, button);
    } else {
      korvhost::clickItem(d, kQVR_GO_Cancel);
    }
  });
  if (palette && korvhost::findItem(g->QVR_G_paletteDialog, kQVR_PLT_Send))
    korvhost::clickItem(g->QVR_G_paletteDialog, kQVR_PLT_Send);
  else
    sADMDialog->Modal(plugin, kQVR_GoDialogName, kQVR_GoDialogID, kADMModalDialogStyle, QVR_GO_DlgInitProc, nullptr,
                      0);
  korvhost::setModalHandler(nullptr);
  return pressed;
}

bool namesPanelRange(const std::string& assignment) {
  return assignment.rfind("KVL_OUT_FRPAN=", 0) == 0 || assignment.rfind("KVL_OUT_TOPAN=", 0) == 0;
}

bool namesMaterial(const std::string& assignment) {
  return assignment.rfind("KVL_PlDrMode=", 0) == 0 || assignment.rfind("KVL_PlMat=", 0) == 0;
}

bool namesHead(const std::string& assignment) { return assignment.rfind("KVL_PlHeadID=", 0) == 0; }

// Runs `load`, then puts back the value of every setting `settings` gave:
// what a choice loads gives way to what was given beside it.
void keepGivenOver(const std::vector<std::string>& settings, const std::function<void()>& load) {
  std::vector<std::pair<const QVR_PrefKey*, std::string>> given;
  for (const std::string& s : settings)
    if (const QVR_PrefKey* key = QVR_findPrefKey(s.substr(0, s.find('=')).c_str()))
      given.emplace_back(key, std::string(reinterpret_cast<const char*>(g) + key->offset, key->size));
  load();
  for (const auto& [key, bytes] : given) std::memcpy(reinterpret_cast<char*>(g) + key->offset, bytes.data(), key->size);
}

std::string number(double v) {
  std::ostringstream text;
  text << std::setprecision(10) << v;
  return text.str();
}

// The last --set of the tile overlap, the panel or the overlap switch, the
// settings held together; empty when none was given.
std::string lastOverlapOrPanel(const std::vector<std::string>& settings) {
  std::string last;
  for (const std::string& s : settings)
    for (const char* key : {"KVL_PLT_OVERL=", "KVL_PlXPAN=", "KVL_PlYPAN=", "KVL_OUT_OVERLCBX="})
      if (s.rfind(key, 0) == 0) last = s;
  return last;
}

// Why the overlap and the panel given (`last` the last of them) do not go
// together: the setting named with the range the other leaves it. They are
// compared as the palette shows them, so the ends are the shown lengths.
std::string overlapMisfit(const std::string& last) {
  const customerPlotterStruct& p = QVR_PLT;
  const size_t eq = last.find('=');
  const std::string name = last.substr(0, eq);
  const double side = std::fmin(p.KVL_PlXPAN, p.KVL_PlYPAN);
  const std::string overlap = number(p.KVL_PLT_OVERL) + " (KVL_PLT_OVERL)";
  const std::string panel = number(p.KVL_PlXPAN) + " x " + number(p.KVL_PlYPAN) + " (KVL_PlXPAN x KVL_PlYPAN)";
  auto shown = [](double points) {
    char text[64];
    QVR_lengthText(points, text, sizeof text);
    return std::string(text);
  };
  std::string message = "bad value \"" + last.substr(eq + 1) + "\" for " + name + ": ";
  double min = 0, max = 0;
  if (name == "KVL_PLT_OVERL")
    return message + "with the panel of " + panel + " it takes a number from 0 to less than " +
           number(QVR_overlapLimit(side)) + ", the panel's shorter side as the palette shows it (" + shown(side) +
           ")";
  // A side given alone can mend the pair only when the other side fits.
  const double other = name == "KVL_PlXPAN" ? p.KVL_PlYPAN : p.KVL_PlXPAN;
  if ((name == "KVL_PlXPAN" || name == "KVL_PlYPAN") && QVR_overlapFitsPanel(true, p.KVL_PLT_OVERL, other, other) &&
      QVR_prefKeyRange(*QVR_findPrefKey(name.c_str()), &min, &max))
    return message + "with the overlap of " + overlap + " it takes a number from " +
           number(QVR_leastPanelSide(p.KVL_PLT_OVERL)) + ", up to " + number(max) +
           ": the palette shows the panel above the overlap of " + shown(p.KVL_PLT_OVERL);
  return message + "the overlap of " + overlap + " is not smaller than the panel of " + panel +
         " as the palette shows them (" + shown(p.KVL_PLT_OVERL) + " against " + shown(side) +
         "): tiles that overlap by a whole panel never move on";
}

}  // namespace

bool applyPlotJobSetting(const std::string& assignment, std::string* message) {
  const size_t eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) {
    *message = "--set wants KEY=VALUE, got \"" + assignment + "\"";
    return false;
  }
  const std::string name = assignment.substr(0, eq), text = assignment.substr(eq + 1);
  const QVR_PrefKey* key = QVR_findPrefKey(name.c_str());
  if (!key) {
    *message = "unknown setting " + name;
    return false;
  }
  switch (key->chosen) {
    case kQVR_ChosenAlone: break;
    case kQVR_ChosenWithModel:
      *message = name + " comes with the plotter model: give the model with --device (plotjob --models lists them)";
      return false;
    case kQVR_ChosenWithPort:
      *message = name + " comes with the port chosen: give the port with --port PATH, --port usb or --port usb:LOCATION";
      return false;
  }
  if (!QVR_prefKeyUserSets(*key)) {
    const QVR_PrefKey* instead = QVR_userPrefKeyOf(*key);
    *message = name + " is written by the plug-in, never set" +
               (instead ? std::string(": set ") + instead->key + " instead" : std::string());
    return false;
  }
  char* member = reinterpret_cast<char*>(g) + key->offset;
  std::string bad = "bad value \"" + text + "\" for " + name;
  double v = 0, min = 0, max = 0;
  if (QVR_prefKeyRange(*key, &min, &max)) {
    char range[80];
    QVR_prefKeyRangeText(*key, range, sizeof range);
    const bool whole = key->type == kQVR_PrefInt || key->range.whole;
    // A length is given in points; the user knows it in the display unit.
    const bool length = key->range.unit == kQVR_HeldInPoints;
    bad += ": it takes " + std::string(whole ? "a whole number" : "a number") + (length ? " of points" : "") +
           " in " + range;
    if (length) {
      char shown[96];
      QVR_prefKeyRangeShown(*key, shown, sizeof shown);
      bad += std::string(" (") + shown + ")";
    }
    if (!parseNumber(text, &v)) bad += std::string(", ") + kNumberForm;
  }
  switch (key->type) {
    case kQVR_PrefBool: {
      bool b = false;
      if (!parseBool(text, &b) || key->size != 1)
        return *message = bad + ": a switch takes 1, true, on or yes, or 0, false, off or no", false;
      *reinterpret_cast<unsigned char*>(member) = b ? 1 : 0;
      return true;
    }
    case kQVR_PrefInt:
      if (!parseNumber(text, &v) || v != std::floor(v) || !QVR_prefKeyAccepts(*key, v) || key->size != 4)
        return *message = bad, false;
      *reinterpret_cast<int32_t*>(member) = (int32_t)v;
      return true;
    case kQVR_PrefReal:
      if (!parseNumber(text, &v) || !QVR_prefKeyAccepts(*key, v) || key->size != sizeof(double))
        return *message = bad, false;
      *reinterpret_cast<double*>(member) = QVR_prefKeyTaken(*key, v);
      return true;
    case kQVR_PrefText: {
      if (text.size() + 1 > key->size) return *message = bad + " (too long)", false;
      std::memcpy(member, text.c_str(), text.size() + 1);
      return true;
    }
    case kQVR_PrefPoint: {
      const size_t comma = text.find(',');
      double h = 0, vv = 0;
      if (comma == std::string::npos || !parsePointHalf(text.substr(0, comma), &h) ||
          !parsePointHalf(text.substr(comma + 1), &vv) || key->size != sizeof(ASPoint) || std::fabs(h) > 32767 ||
          std::fabs(vv) > 32767)
        return *message = bad + ": " + kPointForm, false;
      ASPoint* p = reinterpret_cast<ASPoint*>(member);
      p->h = (ASInt16)h;
      p->v = (ASInt16)vv;
      return true;
    }
  }
  *message = bad;
  return false;
}

namespace {
// The value of a whole-number setting.
int32_t intSetting(const QVR_PrefKey& key) {
  return *reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(g) + key.offset);
}
}  // namespace

bool applyPlotJobSettings(const std::vector<std::string>& settings, std::string* message) {
  // A serial port given by its name or its paths is the port they name:
  // what start-up took of another port is not kept beside them.
  for (const std::string& s : settings) {
    if (s.rfind("KVL_SOX_bsdName=", 0) != 0 && s.rfind("KVL_SOX_BsdPortOut=", 0) != 0 &&
        s.rfind("KVL_SOX_BsdPortIn=", 0) != 0)
      continue;
    customerSerialStruct& port = QVR_SER;
    port.KVL_SOX_bsdName[0] = port.KVL_SOX_BsdPortOut[0] = port.KVL_SOX_BsdPortIn[0] = 0;
    break;
  }
  const int32_t headBefore = QVR_PLT.KVL_PlHeadID;
  // Each whole-number setting given, as start-up held it (the model's own or
  // the saved one).
  std::map<std::string, int32_t> held;
  for (const std::string& s : settings) {
    const QVR_PrefKey* key = QVR_findPrefKey(s.substr(0, s.find('=')).c_str());
    if (key && key->type == kQVR_PrefInt && key->size == sizeof(int32_t)) held.emplace(key->key, intSetting(*key));
  }
  // A panel range given without the choice of all panels is a range, as
  // typing it into the output dialog makes it.
  bool rangeGiven = false, allGiven = false;
  // The language and the unit first, in whichever place they are given:
  // the language may narrow the range of another setting, and the unit is
  // the one the others are told in.
  for (bool first : {true, false}) {
    // The plotter setup shows the speed that follows the other in the
    // language chosen: a speed's box ticked sends the figure its row showed,
    // not the catalogue's own.
    if (!first && QVR_PLT.QVR_G_plotterSetupOffered) QVR_coupleSpeeds();
    for (const std::string& s : settings) {
      const bool language = s.rfind("KVL_PlEmul=", 0) == 0;
      if ((language || s.rfind("KVL_UnitID=", 0) == 0) != first) continue;
      const int32_t before = QVR_PLT.KVL_PlEmul;
      if (!applyPlotJobSetting(s, message)) return false;
      rangeGiven = rangeGiven || namesPanelRange(s);
      allGiven = allGiven || s.rfind("KVL_OUT_PANAL=", 0) == 0;
      if (language) QVR_GO_languageChosen(before);
    }
    QVR_setDisplayUnit(g->KVL_UnitID);
  }
  // A choice given by its item ID or menu entry is one the dialog offers
  // (a step size and its unit as the model offers them in its language);
  // the last given of each is the one that holds.
  // A tool is held with its head: given with another head, the tool held
  // before is not the new head's (0 names no tool), and the tool given is
  // held to that head's row.
  if (QVR_PLT.KVL_PlHeadID != headBefore && held.count("KVL_PlTool")) held["KVL_PlTool"] = 0;
  std::set<std::string> checked;
  for (auto s = settings.rbegin(); s != settings.rend(); ++s) {
    const size_t eq = s->find('=');
    const QVR_PrefKey* key = QVR_findPrefKey(s->substr(0, eq).c_str());
    std::string offered;
    if (key && checked.insert(key->key).second && key->type == kQVR_PrefInt && key->size == sizeof(int32_t) &&
        !QVR_givenPlotterChoiceNamed(key->key, intSetting(*key), held[key->key], &offered))
      return *message = "bad value \"" + s->substr(eq + 1) + "\" for " + key->key + ": " + korvhost::macRomanToUtf8(offered),
             false;
  }
  // The settings source and the material given load what the radio and the
  // material menu load (a predefined material's preset in the rows); a row
  // given as well keeps the value given, as a step given does over the one
  // a language starts on.
  if (std::any_of(settings.begin(), settings.end(), namesMaterial)) keepGivenOver(settings, QVR_loadSourcePreset);
  // A head given brings the tool the head menu gives it, as a material does.
  if (std::any_of(settings.begin(), settings.end(), namesHead))
    keepGivenOver(settings, [headBefore] { QVR_headChosen(headBefore); });
  // What the loads settle from the settings they load, before the checks:
  // the unit they show lengths in is the one given.
  QVR_settleGivenSettings(korvhost::pluginRef());
  // The overlap and the panel go together: given, they are held against
  // each other; saved, the model's settings took them only as a pair, and a
  // pair they refused leaves a job that is not the one the preferences
  // describe (the user would have been told at start-up).
  const std::string pair = lastOverlapOrPanel(settings);
  if (!pair.empty() && !QVR_tileOverlapFits()) return *message = overlapMisfit(pair), false;
  // A range runs from its first panel to its last: one given past the other
  // is refused, where the output dialog's fields hold it at the other.
  const customerOutputStruct& o = QVR_OUT;
  if (rangeGiven && o.KVL_OUT_FRPAN > o.KVL_OUT_TOPAN) {
    std::string last;
    for (const std::string& s : settings)
      if (namesPanelRange(s)) last = s;
    const bool to = last.rfind("KVL_OUT_TOPAN=", 0) == 0;
    double min = 0, max = 0;
    QVR_prefKeyRange(*QVR_findPrefKey("KVL_OUT_TOPAN"), &min, &max);
    *message = "bad value \"" + last.substr(last.find('=') + 1) + "\" for " + last.substr(0, last.find('=')) +
               ": with " + (to ? "KVL_OUT_FRPAN " + number(o.KVL_OUT_FRPAN) : "KVL_OUT_TOPAN " + number(o.KVL_OUT_TOPAN)) +
               " it takes a whole number in " +
               (to ? number(o.KVL_OUT_FRPAN) + ".." + number(max) : number(min) + ".." + number(o.KVL_OUT_TOPAN));
    return false;
  }
  if (rangeGiven && !allGiven) QVR_OUT.KVL_OUT_PANAL = 0;
  // A range given is one of the job's own grid, whatever the settings make
  // of it.
  if (rangeGiven) QVR_panelRangeForNextGrid();
  return true;
}

int loadPlotJobResources(const PlotJobOptions& o, std::ostream& err) {
  std::string error;
  if (korvhost::loadResources(o.resourceDir, &error)) return kPlotJobDone;
  err << "plotjob: " << error << "\n";
  return o.resourcesNamed ? kPlotJobBadArguments : kPlotJobFailed;
}

namespace {

// Where the job reaches its plotter: a USB location named by --port
// usb:LOCATION (0 for usb alone), else a serial path.
struct PlotJobPort {
  bool usb = false;
  uint32_t usbLocation = 0;
};

// The arguments that can be judged before the host starts.
int checkPlotJobArguments(const PlotJobOptions& o, PlotJobPort* port, std::ostream& err) {
  if (o.outDir.empty()) {
    err << "plotjob: --out names no folder\n";
    return kPlotJobBadArguments;
  }
  if (o.emulationID && (*o.emulationID < kQVR_FirstEmulation || *o.emulationID > kQVR_LastEmulation)) {
    err << "plotjob: --emulation must lie in 17001..17038\n";
    return kPlotJobBadArguments;
  }
  port->usb = usbPort(o.serialPort, &port->usbLocation);
  if (port->usb && port->usbLocation == UINT32_MAX) {
    err << "plotjob: --port " << o.serialPort << " is no USB location: usb:LOCATION takes a location ID such as "
        << "usb:0x03240000 (bus 3, port 2, then port 4 of a hub)\n";
    return kPlotJobBadArguments;
  }
  if (o.readHardClip && o.serialPort.empty()) {
    err << "plotjob: --hard-clip asks the plotter for its hard clip: name the plotter with --port PATH, "
           "--port usb or --port usb:LOCATION\n";
    return kPlotJobBadArguments;
  }
  std::string error;
  // What cannot be a drawing file at all is a bad argument; what is read and
  // turns out not to be a drawing fails the job.
  if (!korvhost::checkDrawingFile(o.drawing, &error)) {
    err << "plotjob: " << error << "\n";
    return kPlotJobBadArguments;
  }
  return kPlotJobDone;
}

// The host with the resources, the preferences and the drawing, its
// selection made, and the plug-in started.
int startPlotJobHost(const PlotJobOptions& o, std::ostream& err) {
  std::string error;
  // The cancel hook and the write check stay: a test may have set them.
  korvhost::reset();
  // No user is there to accept what a question offers (a job cut at the
  // panel cap): every question is answered no.
  korvhost::answerUnqueuedQuestions(false);
  if (const int loaded = loadPlotJobResources(o, err)) return loaded;
  if (!o.prefsFile.empty() && !korvhost::prefsLoadFile(o.prefsFile, &error, korvhost::PrefsFileRole::Named)) {
    err << "plotjob: " << error << "\n";
    return kPlotJobBadArguments;
  }
  if (!korvhost::openDocument(o.drawing, &error)) {
    err << "plotjob: " << error << "\n";
    korvhost::closeDocument();
    return kPlotJobFailed;
  }
  if (o.selectPathsOnly) {
    for (const auto& art : korvhost::document()->arts)
      if (art->type == kPathArt) korvhost::selectArt(art);
  } else {
    korvhost::selectAll();
  }

  korvhost::useEntry(QVR_PluginMain);
  if (korvhost::startup() != 0 || !g) {
    err << "plotjob: the plug-in did not start\n";
    reportUserMessages(0, err);
    return kPlotJobFailed;
  }
  return kPlotJobDone;
}

// The copies of the device services passed by, as plotjob said them in its
// own words (empty: none): the start-up alert that tells the same is not
// reported again.
std::string gPassedBySaid;

// The model, the language and the --set settings, held against what the
// preference file left.
int settlePlotJobSettings(const PlotJobOptions& o, SPPluginRef plugin, std::ostream& err) {
  std::string error;
  if (o.deviceID && !changePlotterModel(plugin, *o.deviceID)) {
    err << "plotjob: " << *o.deviceID << " is no plotter model of the catalogue (plotjob --models lists them)\n";
    return kPlotJobBadArguments;
  }
  std::string& passedBy = gPassedBySaid;
  passedBy.clear();
  if ((o.deviceOutput || !o.serialPort.empty()) && !deviceServicesInstalled(&passedBy)) {
    if (passedBy.empty())
      err << "plotjob: the device services (" kQVR_FoundationBundleName ") are not installed, so no plotter can be "
             "reached: install them with make install (into $XDG_DATA_HOME, else ~/.local/share), or for every "
             "user with make install PREFIX=DIR, where DIR/share is one of the folders of $XDG_DATA_DIRS; plot "
             "files are written without them, leaving out --send, --port and --hard-clip\n";
    else
      err << "plotjob: " << passedBy << "\n";
    return kPlotJobFailed;
  }
  if (!passedBy.empty()) err << "plotjob: " << passedBy << "\n";
  if (o.emulationID) {
    const int32_t before = QVR_PLT.KVL_PlEmul;
    QVR_PLT.KVL_PlEmul = *o.emulationID;
    QVR_GO_languageChosen(before);
  }
  if (!applyPlotJobSettings(o.settings, &error)) {
    err << "plotjob: " << error << "\n";
    return kPlotJobBadArguments;
  }
  // Start-up settled the saved serial port of its own model only: a model
  // given here takes its saved port from the list as start-up would, so a
  // port saved as an index is the port at that place.
  if (o.deviceID && o.deviceOutput && o.serialPort.empty() && QVR_SER.SER_OSX_OUTPUT_METHOD == kQVR_OutputSerial)
    QVR_settleSavedSerialPort(plugin);
  const std::string pair = lastOverlapOrPanel(o.settings);
  // What the preference file held that is not used is said: a number not
  // taken as saved (unless --set gives it), and a pair refused. The job
  // goes on without a refused pair only where --set gives its overlap or
  // panel.
  std::vector<std::string> givenKeys;
  std::string pairGiven;
  for (const std::string& s : o.settings) {
    givenKeys.push_back(s.substr(0, s.find('=')));
    if (lastOverlapOrPanel({s}) == s) pairGiven += (pairGiven.empty() ? "" : ", ") + s;
  }
  std::vector<const char*> given;
  for (const std::string& k : givenKeys) given.push_back(k.c_str());
  // --port names the job's port: the saved port it stands in for is not
  // the job's, and what the file held of it is not told either.
  if (!o.serialPort.empty())
    for (const char* key : {"KVL_SPort", "KVL_SOX_USBPort", kQVR_USBLocationKey, "KVL_SOX_bsdName",
                            "KVL_SOX_BsdPortOut", "KVL_SOX_BsdPortIn"})
      given.push_back(key);
  char untaken[4096];
  if (QVR_untakenPrefs(given.data(), given.size(), untaken, sizeof untaken)) err << "plotjob: " << korvhost::macRomanToUtf8(untaken) << "\n";
  if (const char* refused = QVR_refusedSavedPanel()) {
    // The model's own pair would make a job the preference file does not
    // describe: without a --set of the pair, the job stops.
    if (pair.empty()) {
      err << "plotjob: the job stopped. " << QVR_refusedSavedPanelCause()
          << " Give the panel or the overlap with --set, or mend the preference file.\n";
      return kPlotJobFailed;
    }
    err << "plotjob: " << refused << " --set gives " << pairGiven << " over them.\n";
  }
  return kPlotJobDone;
}

// The port of --port, and the hard clip read from the plotter there.
int choosePlotJobDevice(const PlotJobOptions& o, SPPluginRef plugin, const PlotJobPort& port, std::ostream& err) {
  std::string error;
  // A serial path that names no port is a bad argument; a USB plotter that
  // is not there fails the job, as it does when OK finds none.
  if (!o.serialPort.empty() && !(port.usb ? chooseUSBDevice(plugin, port.usbLocation, &error)
                                          : chooseSerialPort(plugin, o.serialPort, &error))) {
    err << "plotjob: " << error << "\n";
    reportUserMessages(0, err, gPassedBySaid.empty() ? nullptr : gPassedBySaid.c_str());
    return port.usb ? kPlotJobFailed : kPlotJobBadArguments;
  }
  if (o.readHardClip) {
    const size_t shown = korvhost::uiEvents().size();
    const long cancelsBefore = korvhost::progress().cancelsAnswered;
    // A job sent after the read finds the plotter held for it since the
    // query.
    if (o.deviceOutput) QVR_readHardClipForJob(plugin);
    else QVR_readHardClip(plugin, nullptr, FSSpec{});
    if (reportUserMessages(shown, err)) return kPlotJobFailed;
    // A read that took no area left the model's own panel: that is no size
    // from the plotter, and no job follows it.
    if (!QVR_hardClipTaken()) {
      err << (korvhost::progress().cancelsAnswered > cancelsBefore ? "plotjob: the job was cancelled\n"
                                                                    : "plotjob: the plotter's hard clip was not read\n");
      return kPlotJobFailed;
    }
    err << "plotjob: panel size from the plotter: " << QVR_PLT.KVL_PlXPAN / kQVR_PointsPerMillimetre << " x "
        << QVR_PLT.KVL_PlYPAN / kQVR_PointsPerMillimetre << " mm\n";
  }
  return kPlotJobDone;
}

// The output folder made, and the put-file dialog answered with it. A job
// sent to a plotter (--send) spools its plot files and asks for no place
// to save them: no output folder is made for it, and a put-file dialog
// would be cancelled.
int preparePlotJobOutput(const PlotJobOptions& o, std::ostream& err) {
  std::string outFolder, why;
  if (!o.deviceOutput && !korvhost::makeOutputFolder(o.outDir, &outFolder, &why)) {
    err << "plotjob: cannot use the output folder " << o.outDir << ": " << why << "\n";
    return kPlotJobBadArguments;
  }
  const fs::path outDir = outFolder;
  // Told once the arguments are settled: a bad one is said first, alone.
  for (const std::string& warning : korvhost::document()->warnings) err << "plotjob: warning: " << warning << "\n";
  if (o.deviceOutput) {
    korvcarbon::setPutFileHandler([](const korvcarbon::PutFileRequest&) { return korvcarbon::PutFileAnswer{}; });
    return kPlotJobDone;
  }
  // A folder of that name from an earlier run stays: the user types a new
  // name, the proposed one with the next free number.
  korvcarbon::setPutFileHandler([outDir](const korvcarbon::PutFileRequest& request) {
    return korvcarbon::saveUnderAFreeName(outDir.string(), request.proposedName);
  });
  return kPlotJobDone;
}

// The selection and the layout as the palette shows them after the
// changes, then the job as the user starts it: the output dialog, its OK
// for a device, its third button for files. What the layout tells (a grid
// cut at the panel cap) the job tells again when it matters. `shownBefore`
// is where the job's own messages begin.
int pressPlotJob(const PlotJobOptions& o, SPPluginRef plugin, bool palette, size_t* shownBefore, std::ostream& err) {
  QVR_loadSelection(plugin);
  QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 1);
  // The palette would show the copies it lowered; plotjob has none. The
  // user's own copy grid is what limits them where it holds fewer than fit
  // on the panel.
  double asked = 0;
  if (QVR_copiesLowered(&asked)) {
    const customerOutputStruct& out = QVR_OUT;
    const std::string limit = !out.KVL_OUT_KPCOPIES && out.QVR_G_userCopies < out.QVR_G_copiesFit
                                  ? "in the copy grid of " + number(out.QVR_G_userCopiesX) + " x " +
                                        number(out.QVR_G_userCopiesY)
                                  : "on the panel";
    err << "plotjob: " << number(asked) << " copies were asked for, but only " << number(out.KVL_OUT_COP)
        << (out.KVL_OUT_COP == 1 ? " fits " : " fit ") << limit << ": " << number(out.KVL_OUT_COP)
        << (out.KVL_OUT_COP == 1 ? " is" : " are") << " plotted\n";
  }
  *shownBefore = korvhost::uiEvents().size();
  const bool range = !QVR_OUT.KVL_OUT_PANAL;
  const double from = QVR_OUT.KVL_OUT_FRPAN, to = QVR_OUT.KVL_OUT_TOPAN;
  if (!pressInOutputDialog(plugin, o.deviceOutput ? kQVR_GO_OK : kQVR_GO_File, palette)) {
    err << "plotjob: the output dialog's " << (o.deviceOutput ? "OK" : "file button")
        << " cannot be pressed: " << (o.deviceOutput ? whyOKIsDisabled() : "there is nothing to plot") << "\n";
    reportUserMessages(*shownBefore, err);
    return kPlotJobFailed;
  }
  // The job ends a range that runs on past its last panel there, as the
  // output dialog's field would have held it; plotjob has no field to show it.
  const double last = QVR_OUT.KVL_OUT_TOPAN;
  if (range && last < to && !QVR_GO_jobFailed()) {
    const std::string plotted =
        from == last ? "panel " + number(last) + " is" : "the panels " + number(from) + " to " + number(last) + " are";
    err << "plotjob: the panels " << number(from) << " to " << number(to) << " were asked for, but this job has "
        << number(last) << ": " << plotted << " plotted\n";
  }
  return kPlotJobDone;
}

// The job's own files, wherever it left them, in the order they were
// written, which is the order a device job sent them in. A job that failed
// has taken back what it wrote, unless panels reached the plotter: those
// are listed. (The job itself tells how many of its panels reached the
// plotter.) On failure, what the job told the user says what happened, once.
int reportPlotJob(const PlotJobOptions& o, size_t shownBefore, std::ostream& out, std::ostream& err) {
  const bool failed = QVR_GO_jobFailed();
  bool listed = false;
  for (const QVR_JobFile& f : QVR_lastJobFiles())
    if (!failed || f.sent) {
      out << f.path << "\n";
      listed = true;
    }
  // A job done whose files were removed before it ended (their folder
  // went with the archive) is done all the same: it says so.
  if (!failed && (listed || QVR_lastJobFilesGone() > 0)) {
    // What a job done told on its way (the files an earlier job left, its
    // folder not archived or gone), but its word of a file job done.
    const auto& events = korvhost::uiEvents();
    for (size_t k = shownBefore; k < events.size(); ++k)
      if (events[k].kind == korvhost::UiEvent::Alert && events[k].text.rfind("File done !", 0) != 0)
        err << "plotjob: " << korvhost::describe(events[k]) << "\n";
    return kPlotJobDone;
  }
  // When the job found nothing to plot, the drawing says why in place of
  // the plug-in's words.
  bool nothing = false;
  const auto& events = korvhost::uiEvents();
  for (size_t k = shownBefore; k < events.size(); ++k)
    nothing = nothing || (events[k].kind == korvhost::UiEvent::Alert && events[k].text == kQVR_NothingToPlotText);
  const bool shown = reportUserMessages(shownBefore, err, nothing ? kQVR_NothingToPlotText : nullptr);
  // The device services' own words of a failure they answered (0 is an
  // answer that told the user and names no failure).
  const int answer = g->QVR_Answer.QVR_errorID;
  const bool deviceFailed = failed && o.deviceOutput && answer != kQVR_Success && answer != 0;
  // Every failure tells the user why: a device job that stopped with
  // nothing told and no failure answered was cancelled (a question before
  // a panel answered Cancel).
  if (nothing)
    err << nothingToPlot() << "\n";
  else if (!shown && !deviceFailed)
    err << (o.deviceOutput ? "plotjob: the job was cancelled\n" : "plotjob: no plot file was written\n");
  if (deviceFailed) reportDeviceAnswer(shown, err);
  return kPlotJobFailed;
}

}  // namespace

int runPlotJob(const PlotJobOptions& o, std::ostream& out, std::ostream& err) {
  PlotJobPort port;
  if (const int bad = checkPlotJobArguments(o, &port, err)) return bad;
  if (const int failed = startPlotJobHost(o, err)) return failed;
  SPPluginRef plugin = korvhost::pluginRef();
  sSPBasic = korvhost::basicSuite();
  acquireSuites(korvhost::basicSuite());
  // The selection is read only while the palette exists; until the palette is
  // built, a hidden dialog of the host stands in for it during the job.
  static _t_ADMDialog paletteStandIn;
  paletteStandIn.name = "QVR Korvelix Palette";
  const bool standIn = g->QVR_G_paletteDialog == nullptr;
  if (standIn) g->QVR_G_paletteDialog = &paletteStandIn;

  size_t shownBefore = 0;
  int result = settlePlotJobSettings(o, plugin, err);
  if (!result) result = choosePlotJobDevice(o, plugin, port, err);
  if (!result) result = preparePlotJobOutput(o, err);
  if (!result) result = pressPlotJob(o, plugin, !standIn, &shownBefore, err);
  if (!result) result = reportPlotJob(o, shownBefore, out, err);

  // A hard-clip read held the link for a job that did not run.
  QVR_closeDeviceLink(plugin);
  if (standIn) g->QVR_G_paletteDialog = nullptr;
  releaseSuites(korvhost::basicSuite());
  korvhost::shutdown();
  korvhost::unloadModule();
  korvhost::closeDocument();
  korvcarbon::reset();
  return result;
}
