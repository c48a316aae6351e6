// What a user types into the number fields of the palette and the output
// dialog, field by input: each entry is refused (the setting stays), stored
// as typed (or, in a field that shows whole numbers, as the whole number it
// shows), or clamped to its range's end, within the one range the
// preference keys give the setting; the field then shows the setting, the
// next start finds and shows that same value, and a job writes what plotjob
// writes for it with --set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/Host.h"
#include "platform/host/dialogs.h"
#include "platform/host/document.h"
#include "platform/host/notifiers.h"
#include "platform/host/resources.h"
#include "platform/host/uilog.h"
#include "platform/sdk/ADMItem.h"
#include "plugin/catalogue/QVRloadPlotterGroupSetup.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/geometry/QVRloadselection.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRPaletteTitlDItem.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/settings/QVRmodelChange.h"
#include "plugin/settings/QVRprefKeys.h"
#include "plugin/shell/pluginHandler.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/support/CommandLists.h"
#include "tests/support/PrefKeyTables.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/plotjob/PlotJob.h"

namespace fs = std::filesystem;
using namespace korvhost;

namespace {

// The inputs, in the order of each field's row of outcomes. Backspace
// empties the field; letters and a second separator are refused as keys,
// so "1e308" arrives as 1308 and "1.2.3" as 1.23.
enum Input { kEmptied, kLetters, kMinus, kZero, kFraction, kMin, kBelow, kMax, kAbove, kE308, kFortyNines, kTwoDots };
const int kInputs = kTwoDots + 1;

std::string inputText(Input in, const std::string& min, const std::string& below, const std::string& max,
                      const std::string& above) {
  switch (in) {
    case kEmptied: return "\b";
    case kLetters: return "abc";
    case kMinus: return "-20";
    case kZero: return "0";
    case kFraction: return "2.5";
    case kMin: return min;
    case kBelow: return below;
    case kMax: return max;
    case kAbove: return above;
    case kE308: return "1e308";
    case kFortyNines: return std::string(40, '9');
    case kTwoDots: return "1.2.3";
  }
  return "";
}

// What the text holds once the keys a number field refuses are left out.
double typedValue(Input in, const std::string& text) {
  if (in == kE308) return 1308;
  if (in == kTwoDots) return 1.23;
  return std::strtod(text.c_str(), nullptr);
}

// R refused (the setting stays), S stored as typed, W stored as the whole
// number the field shows (halves away from zero), C clamped to the range's
// nearer end.
enum Outcome : char { R = 'R', S = 'S', W = 'W', C = 'C' };

std::string number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

struct Field {
  const char* name;
  bool palette;        // else a field of the output dialog
  ASInt32 item;
  const char* key;     // the setting's preference key
  int unit;            // display unit: points for the palette, millimetres for the dialog
  short decimals;      // the number writer's decimals in the field
  // The range as the field is typed (its ends and one step beyond them),
  // read once the model is chosen; and the value typed last, which the
  // next start and the job are held to.
  std::function<void(double* min, double* below, double* max, double* above, double* last)> range;
  Outcome outcome[kInputs];
  int device;                             // 0: the start-up model
  std::vector<std::string> settings;      // for the field to be usable, as plotjob --set
};

double& setting(const char* key) {
  const QVR_PrefKey* k = QVR_findPrefKey(key);
  EXPECT_NE(k, nullptr) << key;
  return *reinterpret_cast<double*>(reinterpret_cast<unsigned char*>(g) + k->offset);
}

double defaults(const QVR_Triplet QVR_DefaultSetup::*t, bool max) {
  return max ? (g->QVR_G_defaultSetup.*t).max : (g->QVR_G_defaultSetup.*t).min;
}

class TypedValues : public ::testing::Test {
 protected:
  KorvTempFolder temp{"korv-typed"};
  KorvScopedEnv dataHome{"XDG_DATA_HOME", (temp / "user").string()};
  KorvScopedEnv dataDirs{"XDG_DATA_DIRS", (temp / "system").string()};
  const fs::path drawing = fs::path(KORV_SOURCE_DIR) / "examples" / "sample.svg";
  ADMDialogRef palette = nullptr;

  void TearDown() override {
    if (g) shutdown();
    unloadModule();
    closeDocument();
    korvcarbon::reset();
    reset();
    QVR_setOutputDialogInitProc(nullptr);
  }

  // Start-up with the sample drawing selected, as korvelix-host starts; the
  // preference store is the one the last shutdown left.
  void start() {
    ASSERT_EQ(startup(), 0);
    fireNotification("AI Application Started Notifier");
    fireNotification("AI Document Opened Notifier");
    fireNotification("AI Art Selection Changed Notifier");
    palette = g->QVR_G_paletteDialog;
    ASSERT_NE(palette, nullptr);
  }
  void restart() {
    ASSERT_EQ(shutdown(), 0);
    start();
  }
  void firstStart(const Field& f) {
    reset();
    std::string error;
    ASSERT_TRUE(loadResources(KorvTestEnv::resourceDir(), &error)) << error;
    useEntry(QVR_PluginMain);
    ASSERT_TRUE(openDocument(drawing.string(), &error)) << error;
    selectAll();
    start();
    if (f.device) useModel(f.device);
    for (const std::string& s : f.settings) ASSERT_TRUE(applyPlotJobSetting(s, &error)) << error;
    QVR_update_KorvelixPalette(palette, 1);
  }
  // Changes the plotter model as the palette's model choice does.
  void useModel(int32_t device) {
    SPPluginRef plugin = pluginRef();
    ASSERT_TRUE(changePlotterModel(plugin, device)) << "no model " << device;
    QVR_loadSelection(plugin);
  }

  // Types into the field as a user does: the palette's entry is confirmed
  // with Return, the output dialog's with Tab (Return would press OK), and
  // the dialog is left with Cancel.
  void typeInField(const Field& f, const std::string& text) {
    g->KVL_UnitID = f.unit;
    if (f.palette) {
      ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_UnitPopup, f.unit));
      typeInto(palette, f.item, text);
      return;
    }
    inDialog([&](ADMDialogRef d) {
      typeKeys(d, f.item, text);
      pressKey(d, f.item, 9);
    });
  }
  // What the field shows, in the dialog it belongs to.
  std::string shown(const Field& f) {
    if (f.palette) return shownText(findItem(palette, f.item));
    std::string text;
    inDialog([&](ADMDialogRef d) { text = shownText(findItem(d, f.item)); });
    return text;
  }
  void inDialog(const std::function<void(ADMDialogRef)>& body) {
    g->KVL_UnitID = kQVR_UnitMillimetre;
    bool seen = false;
    setModalHandler([&](ADMDialogRef d) {
      if (d->name != "QVR Go Dialog") return;
      seen = true;
      body(d);
      if (!d->ended) clickItem(d, kQVR_GO_Cancel);
    });
    clickItem(palette, kQVR_PLT_Send);
    setModalHandler(nullptr);
    EXPECT_TRUE(seen);
  }
  // The plot files of a job of the file button, by name.
  std::vector<std::pair<std::string, std::string>> fileJob(const fs::path& out) {
    korvSaveFilesInto(out);
    setModalHandler([](ADMDialogRef d) {
      if (d->name == "QVR Go Dialog") clickItem(d, kQVR_GO_File);
    });
    clickItem(palette, kQVR_PLT_Send);
    setModalHandler(nullptr);
    return korvPlotFilesBelow(out);
  }
};

// The copies that fit the sample drawing on the start-up model; the grid's
// columns.
double fit() { return QVR_OUT.QVR_G_copiesFit; }
double fitColumns() { return QVR_OUT.QVR_G_copiesFitX; }

void fixedEnds(double min, double below, double max, double above, double last, double* a, double* b, double* c,
               double* d, double* e) {
  *a = min, *b = below, *c = max, *d = above, *e = last;
}

const std::vector<Field>& fields() {
  //                                        emptied  letters  minus  zero  2.5  min  below  max  above  1e308  9s  1.2.3
  static const std::vector<Field> kFields = {
      {"palette scale (percent)", true, kQVR_PLT_ScaleField1, "KVL_OUT_SCAL", 0, 3,
       [](double* a, double* b, double* c, double* d, double* e) { fixedEnds(0.01, 0.005, 1e6, 1e6 + 1, 50, a, b, c, d, e); },
       {R, R, R, R, S, S, R, S, R, S, R, S}, 0, {"KVL_PlProjSet=1"}},
      {"palette frame side (points)", true, kQVR_PLT_FrameLeft, "KVL_OUT_FRA_L", 0, 0,
       [](double* a, double* b, double* c, double* d, double* e) { fixedEnds(0, -1, 2834.646, 2835, 20, a, b, c, d, e); },
       {R, R, R, S, S, S, R, S, R, S, R, S}, 0, {"KVL_PlProjSet=1", "KVL_OUT_CADRECBX=1", "KVL_USE_RECT4CADCBX=1"}},
      {"palette overlap (points, panels of 200)", true, kQVR_PLT_OverlapField, "KVL_PLT_OVERL", 0, 0,
       [](double* a, double* b, double* c, double* d, double* e) { fixedEnds(0, -1, 199, 200, 30, a, b, c, d, e); },
       {R, R, R, S, S, S, R, S, R, R, R, S}, 0,
       {"KVL_OUT_OVERLCBX=1", "KVL_PlXPAN=200", "KVL_PlYPAN=200", "KVL_PlHideTilSet=1"}},
      {"palette panel (points)", true, kQVR_PLT_PanelField1, "KVL_PlYPAN", 0, 0,
       [](double* a, double* b, double* c, double* d, double* e) { fixedEnds(1, 0.5, 1e6, 1e6 + 1, 300, a, b, c, d, e); },
       {R, R, R, R, S, S, R, S, R, S, R, S}, 0,
       {"KVL_OUT_OVERLCBX=0", "KVL_Plotteraxis=0", "KVL_OUTPORTR=0", "KVL_PlHideTilSet=1"}},
      {"palette copies", true, kQVR_PLT_CopiesField, "KVL_OUT_COP", 0, 0,
       [](double* a, double* b, double* c, double* d, double* e) { fixedEnds(1, 0, fit(), fit() + 1, 2, a, b, c, d, e); },
       {R, R, R, R, R, S, R, S, R, R, R, R}, 0, {"KVL_PlProjSet=1"}},
      {"palette copy grid, columns", true, kQVR_PLT_CopyGridField1, "KVL_OUT_COPX", 0, 0,
       [](double* a, double* b, double* c, double* d, double* e) {
         fixedEnds(1, 0, fitColumns(), fitColumns() + 1, 2, a, b, c, d, e);
       },
       {R, R, R, R, R, S, R, S, C, C, R, R}, 0, {"KVL_PlProjSet=1", "KVL_OUT_KPCOPIES=0"}},
      {"output dialog copies", false, kQVR_GO_CopiesField, "KVL_OUT_COP", 3, 0,
       [](double* a, double* b, double* c, double* d, double* e) { fixedEnds(1, 0, fit(), fit() + 1, 2, a, b, c, d, e); },
       {R, R, C, C, R, S, C, S, C, C, C, R}, 0, {"KVL_GOHideJob=1"}},
      {"output dialog copies per panel", false, kQVR_GO_PanelCopiesField, "KVL_OUT_PANCOP", 3, 0,
       [](double* a, double* b, double* c, double* d, double* e) { fixedEnds(1, 0, 998, 999, 3, a, b, c, d, e); },
       {R, R, R, R, R, S, R, S, R, R, R, R}, 0, {"KVL_GOHideJob=1"}},
      {"output dialog passes", false, kQVR_GO_RepeatsField, "KVL_OUT_STPS", 3, 0,
       [](double* a, double* b, double* c, double* d, double* e) { fixedEnds(1, 0, 99999, 100000, 2, a, b, c, d, e); },
       {R, R, R, R, R, S, R, S, R, S, R, R}, 0, {"KVL_GOHideJob=1", "KVL_OUT_CADRECBX=1"}},
      {"output dialog up speed (FC21xx)", false, kQVR_GO_UpSpeedField, "KVL_PlUpVel", 3, 0,
       [](double* a, double* b, double* c, double* d, double* e) {
         const double min = defaults(&QVR_DefaultSetup::QVR_DEF_PlUpVel, false);
         const double max = defaults(&QVR_DefaultSetup::QVR_DEF_PlUpVel, true);
         fixedEnds(min, min - 0.5, max, max + 1, std::floor((min + max) / 2), a, b, c, d, e);
       },
       {R, R, C, C, W, S, C, S, C, C, C, W}, 20120,
       {"KVL_PlHideSet=1", "KVL_PlDrMode=66", "KVL_PlChSpeedUp=1", "KVL_PlChSpeedDown=1"}},
      {"output dialog pressure (FC21xx)", false, kQVR_GO_PressureField, "KVL_PlPres", 3, 0,
       [](double* a, double* b, double* c, double* d, double* e) {
         const double min = defaults(&QVR_DefaultSetup::QVR_DEF_PlPres, false);
         const double max = defaults(&QVR_DefaultSetup::QVR_DEF_PlPres, true);
         fixedEnds(min, min - 0.5, max, max + 1, std::floor((min + max) / 2), a, b, c, d, e);
       },
       {R, R, C, C, W, S, C, S, C, C, C, W}, 20120,
       {"KVL_PlHideSet=1", "KVL_PlDrMode=66", "KVL_PlChPressure=1"}},
  };
  return kFields;
}

class FieldByInput : public TypedValues, public ::testing::WithParamInterface<Field> {};

TEST_P(FieldByInput, RefusesOrClampsAndTheNextStartAndTheJobKeepTheValue) {
  const Field& f = GetParam();
  firstStart(f);
  double min = 0, below = 0, max = 0, above = 0, last = 0;
  f.range(&min, &below, &max, &above, &last);
  const std::string ends[4] = {number(min), number(below), number(max), number(above)};
  for (int in = 0; in < kInputs; ++in) {
    const std::string text = inputText((Input)in, ends[0], ends[1], ends[2], ends[3]);
    SCOPED_TRACE(testing::Message() << f.name << ", typed \"" << text << "\"");
    const double before = setting(f.key);
    const double typed = typedValue((Input)in, text);
    const int beepsBefore = (int)uiEvents().size();
    typeInField(f, text);
    double want = before;
    if (f.outcome[in] == S) want = typed;
    if (f.outcome[in] == W) want = std::round(typed);
    if (f.outcome[in] == C) want = typed < min ? min : max;
    EXPECT_DOUBLE_EQ(setting(f.key), want) << "outcome " << (char)f.outcome[in];
    if (f.outcome[in] == R) {
      EXPECT_GT((int)uiEvents().size(), beepsBefore) << "a refusal beeps";
    }
    // The field shows the setting (as typed, or written by the number writer).
    const std::string shows = shown(f);
    double read = NAN;
    char written[kQVRNumberTextMax];
    QVRconvertDouble(written, setting(f.key), f.decimals);
    EXPECT_TRUE(shows == written || (QVR_readEntry(shows.c_str(), &read) && read == setting(f.key))) << shows;
    // What is stored, the next start finds.
    const double stored = setting(f.key);
    restart();
    EXPECT_DOUBLE_EQ(setting(f.key), stored) << "after a restart";
  }

  // The value typed last: the next start shows it, and the job is the one
  // plotjob writes for it.
  SCOPED_TRACE(f.name);
  typeInField(f, number(last));
  ASSERT_DOUBLE_EQ(setting(f.key), last);
  restart();
  char written[kQVRNumberTextMax];
  QVRconvertDouble(written, last, f.decimals);
  EXPECT_EQ(shown(f), written);
  const auto mine = fileJob(temp / "dialog");
  ASSERT_FALSE(mine.empty());
  ASSERT_EQ(shutdown(), 0);

  PlotJobOptions o;
  o.drawing = drawing.string();
  if (f.device) o.deviceID = f.device;
  o.settings = f.settings;
  o.settings.push_back(std::string(f.key) + "=" + number(last));
  o.outDir = (temp / "plotjob").string();
  o.resourceDir = KorvTestEnv::resourceDir();
  std::ostringstream so, se;
  ASSERT_EQ(runPlotJob(o, so, se), 0) << se.str();
  EXPECT_EQ(mine, korvPlotFilesBelow(temp / "plotjob"));
}

std::string fieldName(const testing::TestParamInfo<Field>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c)
    if (std::isalnum((unsigned char)*c)) name += *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldByInput, testing::ValuesIn(fields()), fieldName);

// The settings with a range whose value lies past it, each as its key and
// value; "" when every one lies within.
std::string pastTheirRange() {
  std::string past;
  auto look = [&](const QVR_PrefKey& k) {
    double min = 0, max = 0;
    if (!QVR_prefKeyRange(k, &min, &max)) return;
    const double v = korvPrefNumber(k);
    if (!QVR_prefKeyAccepts(k, v)) past += std::string(k.key) + "=" + number(v) + " ";
  };
  for (const auto& t : kKorvStoredKeyTables)
    for (size_t k = 0; k < t.count; ++k) look(t.keys[k]);
  for (size_t k = 0; k < kQVR_TypedKeyCount; ++k) look(kQVR_TypedKeys[k]);
  return past;
}

// Where a figure typed past every range was stored all the same, in the
// customer records (as typed, or as points from the inch it was typed in):
// a setting no range holds. "" when nowhere.
std::string holdingTheFigure(double typed) {
  std::string where;
  const unsigned char* from = reinterpret_cast<const unsigned char*>(&g->KVLQ_10);
  const size_t size = offsetof(KVLQ_10Struct, KVLR10_panelRects);
  for (size_t at = 0; at + sizeof(double) <= size; ++at) {
    double v;
    std::memcpy(&v, from + at, sizeof v);
    if (v != 0 && (v == typed || v == typed * 72)) where += "offset " + std::to_string(at) + " ";
  }
  return where;
}

// The number fields a dialog shows live, by ID.
std::vector<ASInt32> liveNumberFields(ADMDialogRef d) {
  std::vector<ASInt32> ids;
  for (ADMItemRef it : itemsInOrder(d))
    if (it->type == kADMTextEditType && it->visible && it->enabled) ids.push_back(it->id);
  return ids;
}

const char* const kPastEveryRange[] = {"99999999", "-99999999", "0"};

// Every number field of the palette (every section open, the tool head's
// too) and of the output dialog (every section and switch on, every row
// live, for a model of each family of the catalogue), typed past every
// range in an inch session: whatever each field takes, no setting then lies
// past its range, and none holds the figure typed past every range. The
// fields are the dialogs' own, the ranges the preference keys'.
TEST_F(TypedValues, NoFieldLeavesASettingPastItsRange) {
  Field open{};
  open.settings = {"KVL_PlProjSet=1", "KVL_PlHideTilSet=1", "KVL_PlToolHeadOrigin=1", "KVL_PlHideToolHeadOr=1",
                   "KVL_OUT_CADRECBX=1", "KVL_USE_RECT4CADCBX=1", "KVL_OUT_MARGECBX=1", "KVL_USE_RECT4MARCBX=1",
                   "KVL_OUT_OVERLCBX=1"};
  firstStart(open);
  ASSERT_TRUE(chooseEntry(palette, kQVR_PLT_UnitPopup, kQVR_UnitInch));
  ASSERT_EQ(pastTheirRange(), "");
  int fields = 0;
  for (const char* text : kPastEveryRange) {
    for (ASInt32 id : liveNumberFields(palette)) {
      if (!findItem(palette, id) || !findItem(palette, id)->enabled) continue;
      ++fields;
      typeInto(palette, id, text);
      EXPECT_EQ(pastTheirRange(), "") << "palette item " << id << ", typed " << text;
      EXPECT_EQ(holdingTheFigure(std::atof(text)), "") << "palette item " << id << ", typed " << text;
    }
  }
  EXPECT_GT(fields, 3 * 20) << "the palette's fields, the tool head's among them";
  int dialogFields = 0;

  // Every language then sends every row's command: every row is live.
  ASSERT_TRUE(korvLoadFilledCommandLists(temp / "filled"));
  std::map<int32_t, int32_t> families;
  for (int32_t device = kQVR_FirstDeviceID + 1; device <= kQVR_LastDeviceID; ++device)
    if (changePlotterModel(pluginRef(), device)) families.emplace(g->QVR_G_defaultSetup.QVR_DEF_FamilyID, device);
  std::vector<std::string> live = {"KVL_GOHideJob=1", "KVL_GOHideMore=1", "KVL_PlHideSet=1", "KVL_PlHideExpt=1",
                                   "KVL_PlDrMode=66"};
  for (const auto& t : kKorvStoredKeyTables)
    for (size_t k = 0; k < t.count; ++k)
      if (std::strncmp(t.keys[k].key, "KVL_PlCh", 8) == 0 || std::strcmp(t.keys[k].key, "KVL_PlVacDelay") == 0 ||
          std::strcmp(t.keys[k].key, "KVL_PlUseOPOS") == 0)
        live.push_back(std::string(t.keys[k].key) + "=1");
  for (const auto& [family, device] : families) {
    SCOPED_TRACE(testing::Message() << "family " << family << ", model " << device);
    useModel(device);
    std::string error;
    for (const std::string& setting : live) ASSERT_TRUE(applyPlotJobSetting(setting, &error)) << error;
    ASSERT_EQ(pastTheirRange(), "");
    inDialog([&](ADMDialogRef d) {
      for (const char* text : kPastEveryRange) {
        for (ASInt32 id : liveNumberFields(d)) {
          if (!findItem(d, id) || !findItem(d, id)->enabled) continue;
          ++dialogFields;
          typeKeys(d, id, text);
          pressKey(d, id, 9);
          EXPECT_EQ(pastTheirRange(), "") << "output dialog item " << id << ", typed " << text;
          EXPECT_EQ(holdingTheFigure(std::atof(text)), "") << "output dialog item " << id << ", typed " << text;
        }
      }
    });
  }
  EXPECT_GT(families.size(), 20u);
  EXPECT_GT(dialogFields, 600) << "the output dialog's fields";
}

}  // namespace
