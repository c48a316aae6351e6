// The roads a number takes into a setting: plotjob --set, the preference
// file and the check a dialog's field confirms its entry by. Every model's
// range ends as they are printed are taken, one step of the printed digits
// beyond them is refused (the file holds the end), and every road holds
// the same value: at the step the setting's field shows it at, inside the
// range. plotjob reads a number as a field does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/prefs.h"
#include "platform/host/resources.h"
#include "plugin/catalogue/QVRloadPlotterGroupSetup.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdouble.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/core/stringUtils.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/geometry/QVRloadselection.h"
#include "plugin/palette/QVRNumberEntry.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/settings/QVRloadcustomerPlotter.h"
#include "plugin/settings/QVRmodelChange.h"
#include "plugin/settings/QVRprefKeys.h"
#include "plugin/shell/pluginHandler.h"
#include "tests/support/PrefKeyTables.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/plotjob/PlotJob.h"

namespace {

const char* kPrefix = "QVR Range Model 3.0";

class NumberRoads : public KorvTest {
 protected:
  void SetUp() override { SUsafestrncpy(g->QVR_G_modelPrefix, kPrefix, sizeof g->QVR_G_modelPrefix); }

  // Chooses `device` as the start-up does; false for an ID the catalogue lacks.
  bool useModel(int32_t device) {
    g->KVL_DeviceID = device;
    QVR_settlePlotterChoice(plugin());
    if (g->KVL_DeviceID != device) return false;
    QVR_loadModelDefaults(plugin());
    return true;
  }
};

double& member(const QVR_PrefKey& key) {
  return *reinterpret_cast<double*>(reinterpret_cast<unsigned char*>(g) + key.offset);
}

// The printed end one step of its last printed digit further out.
std::string beyond(const std::string& end, bool above) {
  const size_t point = end.find('.');
  const int decimals = point == std::string::npos ? 0 : (int)(end.size() - point - 1);
  const double step = std::pow(10.0, -decimals);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::strtod(end.c_str(), nullptr) + (above ? step : -step));
  return text;
}

// What each road makes of `text` for `key`: false when it refused it (the
// setting then keeps `before`), with the value held.
struct Roads {
  bool set, load, field;
  double bySet, byLoad, byField;
  std::string message;
};

Roads take(const QVR_PrefKey& key, const std::string& text, double before) {
  Roads r{};
  double& m = member(key);
  m = before;
  r.set = applyPlotJobSetting(std::string(key.key) + "=" + text, &r.message);
  r.bySet = m;
  m = before;
  sAIPrefs->PutRealPreference(kPrefix, key.key, std::strtod(text.c_str(), nullptr));
  r.load = QVR_loadPrefKey(kPrefix, key);
  r.byLoad = m;
  m = before;
  double value = 0, held = 0;
  EXPECT_TRUE(QVR_readEntry(text.c_str(), &value)) << text;
  r.field = QVR_entryVerdict(m, value, false, &held) == kQVR_EntryFits;
  r.byField = r.field ? held : before;
  m = before;
  return r;
}

// The model limits these settings (a triplet's minimum and maximum, the
// model's maximum, or a range its family or language narrows the setting's
// own to, as the Aristo Liberty's vacuum delay): every one of them, for
// every model of the catalogue, in a metric session.
TEST_F(NumberRoads, EveryPrintedEndIsTakenAndOneStepBeyondRefused) {
  int models = 0, fractional = 0, vacuum = 0;
  for (int32_t device = kQVR_FirstDeviceID + 1; device <= kQVR_LastDeviceID; ++device) {
    if (!useModel(device)) continue;
    ++models;
    g->KVL_UnitID = kQVR_UnitMillimetre;
    for (size_t k = 0; k < kQVR_PlotterKeyCount; ++k) {
      const QVR_PrefKey& key = kQVR_PlotterKeys[k];
      double min = 0, max = 0;
      if (!QVR_prefKeyRange(key, &min, &max)) continue;
      const bool narrowed = min != key.range.min || max != key.range.max;
      if (key.range.capMin == kQVR_BoundFixed && key.range.capMax == kQVR_BoundFixed && !narrowed) continue;
      if (std::strcmp(key.key, "KVL_PlZVacDel") == 0 && narrowed) ++vacuum;
      char range[80];
      QVR_prefKeyRangeText(key, range, sizeof range);
      const std::string printed = range, low = printed.substr(0, printed.find("..")),
                        high = printed.substr(printed.find("..") + 2);
      const double before = member(key);
      for (const std::string& end : {low, high}) {
        SCOPED_TRACE(testing::Message() << "model " << device << ", " << key.key << " in " << printed << ": " << end);
        if (std::strtod(end.c_str(), nullptr) != std::floor(std::strtod(end.c_str(), nullptr))) ++fractional;
        const Roads in = take(key, end, before);
        EXPECT_TRUE(in.set) << in.message;
        EXPECT_TRUE(in.load);
        EXPECT_TRUE(in.field);
        // One value by every road, inside the range, and taken again as it is
        // (a restart keeps it).
        EXPECT_EQ(in.bySet, in.byLoad);
        EXPECT_EQ(in.bySet, in.byField);
        EXPECT_GE(in.bySet, min);
        EXPECT_LE(in.bySet, max);
        EXPECT_EQ(QVR_prefKeyTaken(key, in.bySet), in.bySet);

        const std::string out = beyond(end, end == high);
        const Roads past = take(key, out, before);
        EXPECT_FALSE(past.set) << out;
        EXPECT_NE(past.message.find(std::string(" in ") + printed), std::string::npos) << past.message;
        // The file's road clamps: the end, as a field that clamps holds it.
        EXPECT_TRUE(past.load) << out;
        EXPECT_EQ(past.byLoad, in.bySet);
        EXPECT_FALSE(past.field) << out;
      }
      member(key) = before;
    }
  }
  EXPECT_EQ(models, 480);
  // The Houston, Summa, Ioline and HP-GL speeds state their ends in inches.
  EXPECT_GT(fractional, 0);
  EXPECT_GT(vacuum, 0) << "the Liberty's vacuum delay";
}

// The settings a field shows in whole numbers hold whole numbers of the
// field's unit, by every road, and the speeds what their language sends of
// them (whole centimetres per second, or its own steps): a whole number
// past an end is that end.
TEST_F(NumberRoads, AFieldsSettingHoldsTheWholeNumberTheFieldShows) {
  struct Case {
    int32_t device;
    int unit;  // display unit: 3 millimetre, 1 inch
    const char* key;
    const char* given;
    double held;
  } cases[] = {
      {20120, 3, "KVL_PlPres", "7.5", 8},         // FC21xx: FS8, not FS7
      {20120, 3, "KVL_PlPres", "7,49", 7},
      {20120, 3, "KVL_PlDownVel", "2.5", 3},      // VS3, not VS2
      {20075, 3, "KVL_PlDownVel", "114.3", 114},  // Anagraph HP-GL: its maximum shown as 114
      // The model's own default, as VS sends it: the whole number within
      // a range stated in inches.
      {20075, 3, "KVL_PlUpVel", "114.3", 114},
      {20030, 3, "KVL_PlUpVel", "7.623", 3 * 2.541},  // Houston: 8 would pass its maximum
      // DM/PL sends whole inches per second (2.541 cm), in any session.
      {20030, 3, "KVL_PlUpVel", "2.541", 2.541},
      {20030, 3, "KVL_PlUpVel", "5.5", 2 * 2.541},
      {20030, 1, "KVL_PlUpVel", "5.5", 2 * 2.541},
      {20030, 1, "KVL_PlUpVel", "5.082", 2 * 2.541},
      {20300, 3, "KVL_PlUpVel", "5.0832", 6},  // HP-GL: 5 would pass its minimum
      {20300, 3, "KVL_PlDownVel", "60.9984", 60},  // the model's own default
      {20300, 3, "KVL_PlDownVel", "60.5", 61},
      {20030, 3, "KVL_PlUpAcc", "0.25", 0.25},    // no field shows it: as given
      {20030, 3, "KVL_PlDownAcc", "0.25", 0.25},  // no acceleration row
      {20120, 3, "KVL_PlDownAcc", "1.5", 2},      // the acceleration row
      {20690, 3, "KVL_PlDownAcc", "25", 28},      // GBC: held in tenths, in steps of 0.7 G
      {20690, 3, "KVL_PlDownAcc", "7", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.device << " unit " << c.unit << " " << c.key << "=" << c.given);
    ASSERT_TRUE(useModel(c.device));
    g->KVL_UnitID = c.unit;
    const QVR_PrefKey* key = QVR_findPrefKey(c.key);
    ASSERT_NE(key, nullptr);
    const Roads r = take(*key, c.given, member(*key));
    ASSERT_TRUE(r.set && r.load && r.field) << r.message;
    EXPECT_DOUBLE_EQ(r.bySet, c.held);
    EXPECT_EQ(r.byLoad, r.bySet);
    EXPECT_EQ(r.byField, r.bySet);
  }
}

// --set gives what a user sets: every key the plug-in writes itself is
// refused, naming the key that sets its value where there is one, and every
// key chosen with the model or the port names the option that chooses it.
TEST_F(NumberRoads, SetRefusesTheKeysThePluginWrites) {
  std::string named;
  for (const auto& t : kKorvStoredKeyTables) {
    for (size_t k = 0; k < t.count; ++k) {
      const QVR_PrefKey& key = t.keys[k];
      if (QVR_prefKeyUserSets(key)) continue;
      std::string message;
      EXPECT_FALSE(applyPlotJobSetting(std::string(key.key) + "=1", &message)) << key.key;
      const char* why = key.chosen == kQVR_ChosenWithModel ? " comes with the plotter model: give the model with --device"
                        : key.chosen == kQVR_ChosenWithPort ? " comes with the port chosen: give the port with --port"
                                                            : " is written by the plug-in, never set";
      EXPECT_EQ(message.rfind(std::string(key.key) + why, 0), 0u) << message;
      named += message + "\n";
    }
  }
  for (const char* refused : {"KVL_Version is written", "KVL_OUT_XPAN is written by the plug-in, never set: set "
                              "KVL_PlXPAN instead", "KVL_PlHardC is written", "KVL_PlAdvMode is written",
                              "KVL_OUT_MAXTOP is written", "KVL_OUT_TILESX is written", "KVL_DeviceID comes",
                              "KVL_DeviceSubGroupID comes", "KVL_PlRes comes", "KVL_PlResX comes", "KVL_SPort comes",
                              "KVL_SOX_USBPort comes", "KVL_SOX_USBREADY comes"})
    EXPECT_NE(named.find(refused), std::string::npos) << named;
}

// plotjob --set reads a number as a field reads a confirmed entry: an
// optional minus, digits and one '.' or ','; what a field cannot hold is no
// number to --set either, and says how a number is written.
TEST_F(NumberRoads, PlotjobReadsANumberAsAFieldDoes) {
  const struct {
    const char* text;
    bool number;
    double value;
  } cases[] = {
      {"250", true, 250},   {"7,5", true, 7.5},   {"7.5", true, 7.5},    {".5", true, 0.5},
      {"5.", true, 5},      {"007", true, 7},     {"0x10", false, 0},    {"0X1A", false, 0},
      {"1e3", false, 0},    {"1E3", false, 0},    {"inf", false, 0},     {"-inf", false, 0},
      {"nan", false, 0},    {"+5", false, 0},     {" 5", false, 0},      {"5 ", false, 0},
      {"", false, 0},       {"-", false, 0},      {".", false, 0},       {"1.2.3", false, 0},
      {"1,2.3", false, 0},  {"5a", false, 0},     {"0b101", false, 0},   {"5%", false, 0},
  };
  const QVR_PrefKey* scale = QVR_findPrefKey("KVL_OUT_SCAL");
  ASSERT_NE(scale, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.text << "\"");
    double field = 0;
    EXPECT_EQ(QVR_readEntry(c.text, &field), c.number) << "the field's reading";
    QVR_OUT.KVL_OUT_SCAL = 100;
    std::string message;
    EXPECT_EQ(applyPlotJobSetting(std::string("KVL_OUT_SCAL=") + c.text, &message), c.number) << message;
    if (c.number) {
      EXPECT_EQ(QVR_OUT.KVL_OUT_SCAL, c.value);
      EXPECT_EQ(field, c.value);
    } else {
      EXPECT_EQ(QVR_OUT.KVL_OUT_SCAL, 100);
      EXPECT_EQ(message, std::string("bad value \"") + c.text +
                             "\" for KVL_OUT_SCAL: it takes a number in 0.01..1000000, written in digits with at "
                             "most one '.' or ','");
    }
  }
  // A whole number too large for a double reads as infinity: beyond the range.
  std::string message;
  EXPECT_FALSE(applyPlotJobSetting("KVL_OUT_SCAL=" + std::string(400, '9'), &message));
  EXPECT_EQ(message.find("written in digits"), std::string::npos) << message;
  EXPECT_FALSE(applyPlotJobSetting("KVL_M_Dialog=0x10,5", &message));
  EXPECT_TRUE(applyPlotJobSetting("KVL_M_Dialog=-12,40", &message)) << message;
  EXPECT_EQ(QVR_PLT.KVL_M_Dialog.h, -12);
  EXPECT_EQ(QVR_PLT.KVL_M_Dialog.v, 40);
  // A point's halves take '.' for decimals, never ','.
  EXPECT_FALSE(applyPlotJobSetting("KVL_M_Dialog=10,20,30", &message));
  EXPECT_EQ(QVR_PLT.KVL_M_Dialog.v, 40);
  EXPECT_TRUE(applyPlotJobSetting("KVL_M_Dialog=10.5,-20.5", &message)) << message;
  EXPECT_EQ(QVR_PLT.KVL_M_Dialog.h, 10);
  EXPECT_EQ(QVR_PLT.KVL_M_Dialog.v, -20);
}

// The rows the preference file loads a number into, with the prefix they
// are saved under.
struct LoadedRow {
  const QVR_PrefKey* key;
  const char* prefix;
};
std::vector<LoadedRow> loadedNumberRows() {
  std::vector<LoadedRow> rows;
  for (const auto& t : kKorvStoredKeyTables)
    for (size_t k = 0; k < t.count; ++k) {
      const QVR_PrefKey& key = t.keys[k];
      if ((key.type == kQVR_PrefInt || key.type == kQVR_PrefReal) && key.way != kQVR_SaveOnly)
        rows.push_back({&key, t.keys == kQVR_GlobalKeys ? g->QVR_G_globalPrefix : g->QVR_G_modelPrefix});
    }
  return rows;
}

// Sets the number member of a row.
void setNumber(const QVR_PrefKey& key, double v) {
  unsigned char* m = reinterpret_cast<unsigned char*>(g) + key.offset;
  if (key.type == kQVR_PrefInt) {
    const int32_t i = (int32_t)v;
    std::memcpy(m, &i, sizeof i);
  } else {
    std::memcpy(m, &v, sizeof v);
  }
}

// The shortest text of a number, as a field reads it back.
std::string shortest(double v) {
  char text[64];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    if (!std::strchr(text, 'e') && std::strtod(text, nullptr) == v) return text;
  }
  std::snprintf(text, sizeof text, "%.6f", v);
  return text;
}

// A saved number is told by the label of its field: every label the rows
// are told by is the text of a field's label in the palette's or the output
// dialog's resources (a field of a pair or of four sides names its own in
// brackets).
TEST_F(NumberRoads, RowsAreToldByTheLabelsTheirFieldsShow) {
  std::set<std::string> labels;
  for (int list : {kQVR_PaletteStrings, kQVR_GoStrings})
    for (int index = 1; index < 400; ++index) {
      std::string text;
      if (korvhost::indexString(list, index, &text) && !text.empty()) labels.insert(text);
    }
  int named = 0;
  for (const auto& t : kKorvStoredKeyTables)
    for (size_t k = 0; k < t.count; ++k) {
      const std::string name = QVR_prefKeyName(t.keys[k]);
      if (name == t.keys[k].key) continue;
      ++named;
      const std::string label = name.substr(0, name.find(" ("));
      EXPECT_TRUE(labels.count(label) || labels.count(label + " ")) << t.keys[k].key << " told as " << name;
    }
  EXPECT_GT(named, 40);
}

// The preference file reads a number as plotjob --set and a field read
// it, one reader for every road. Every number row the file loads, written
// as a real and as an integer, in the forms users write: a number inside
// the range (also with a decimal comma), hexadecimal, trailing letters, an
// exponent, nothing, and past each end. What the file takes is what --set
// takes of the same text; what --set refuses, the file does not take as
// saved (a quantity past an end is held there) and the user is told.
TEST_F(NumberRoads, TheFileReadsANumberAsSetDoesOrTellsWhatItDidNotTake) {
  ASSERT_TRUE(useModel(20411));
  SUsafestrncpy(g->QVR_G_modelPrefix, kPrefix, sizeof g->QVR_G_modelPrefix);
  SUsafestrncpy(g->QVR_G_globalPrefix, "QVR Range Globals", sizeof g->QVR_G_globalPrefix);
  int rows = 0;
  for (const LoadedRow& row : loadedNumberRows()) {
    const QVR_PrefKey& key = *row.key;
    double min = 0, max = 0;
    if (!QVR_prefKeyRange(key, &min, &max)) continue;
    ++rows;
    const bool whole = key.type == kQVR_PrefInt || key.range.whole;
    const double inside = whole ? std::floor((min + max) / 2) : min + (max - min) / 3;
    std::string comma = shortest(inside);
    if (comma.find('.') != std::string::npos) comma[comma.find('.')] = ',';
    const std::string texts[] = {shortest(inside), comma, "0x10", shortest(inside) + "abc", "1e3", "",
                                 shortest(min - 1), shortest(max + 1), shortest(max * 10 + 10)};
    const double before = korvPrefNumber(key);
    for (const char* element : {"real", "integer"}) {
      for (const std::string& text : texts) {
        SCOPED_TRACE(testing::Message() << "<" << element << ">" << text << "</" << element << "> for " << key.key);
        double v = 0, held = 0;
        const bool reads = QVR_readEntry(text.c_str(), &v);
        const bool taken = reads && QVR_prefKeyTake(key, v, false, &held) == kQVR_Taken;
        if (QVR_prefKeyUserSets(key)) {
          std::string message;
          EXPECT_EQ(applyPlotJobSetting(std::string(key.key) + "=" + text, &message), taken) << message;
          if (taken) {
            EXPECT_EQ(korvPrefNumber(key), held);
          }
          setNumber(key, before);
        }
        korvhost::prefsClear();
        QVR_forgetUntakenPrefs();
        ASSERT_TRUE(korvhost::prefsLoadText(std::string("<plist version=\"1.0\"><dict><key>") + row.prefix +
                                            "</key><dict><key>" + key.key + "</key><" + element + ">" + text + "</" +
                                            element + "></dict></dict></plist>"));
        QVR_loadPrefKey(row.prefix, key);
        const double loaded = korvPrefNumber(key);
        setNumber(key, before);
        QVR_tellUntakenPrefs();
        char told[1024];
        const bool said = QVR_untakenPrefs(nullptr, 0, told, sizeof told);
        if (taken) {
          EXPECT_EQ(loaded, held);
          EXPECT_FALSE(said) << told;
        } else {
          EXPECT_TRUE(loaded == before || loaded == min || loaded == max) << loaded;
          EXPECT_TRUE(said);
          EXPECT_NE(std::string(told).find(QVR_prefKeyName(key)), std::string::npos) << told;
        }
      }
    }
  }
  EXPECT_GT(rows, 80);
}

// A file the program writes reads back the same: every number row at the
// ends of its range and inside it, saved, written, read and loaded again,
// holds what it held, and nothing is told.
TEST_F(NumberRoads, AFileTheProgramWritesReadsBackTheSame) {
  ASSERT_TRUE(useModel(20411));
  SUsafestrncpy(g->QVR_G_modelPrefix, kPrefix, sizeof g->QVR_G_modelPrefix);
  SUsafestrncpy(g->QVR_G_globalPrefix, "QVR Range Globals", sizeof g->QVR_G_globalPrefix);
  KorvTempFolder folder{"korv-roundtrip"};
  const std::string file = (folder / "Preferences.plist").string();
  for (double share : {0.0, 1.0 / 3, 1.0}) {
    SCOPED_TRACE(testing::Message() << share << " of each range");
    std::vector<std::pair<LoadedRow, double>> saved;
    for (const LoadedRow& row : loadedNumberRows()) {
      double min = 0, max = 0;
      if (!QVR_prefKeyRange(*row.key, &min, &max)) continue;
      const bool whole = row.key->type == kQVR_PrefInt || row.key->range.whole;
      double v = min + (max - min) * share;
      if (whole) v = std::floor(v);
      v = QVR_prefKeyTaken(*row.key, v);
      setNumber(*row.key, v);
      saved.push_back({row, v});
    }
    korvhost::prefsClear();
    for (const auto& t : kKorvStoredKeyTables)
      QVR_savePrefKeys(t.keys == kQVR_GlobalKeys ? g->QVR_G_globalPrefix : g->QVR_G_modelPrefix, t.keys, t.count);
    std::string message;
    ASSERT_TRUE(korvhost::prefsSaveFile(file, &message)) << message;
    korvhost::prefsClear();
    ASSERT_TRUE(korvhost::prefsLoadFile(file, &message)) << message;
    QVR_forgetUntakenPrefs();
    for (const auto& [row, v] : saved) {
      setNumber(*row.key, v + 1);
      EXPECT_TRUE(QVR_loadPrefKey(row.prefix, *row.key)) << row.key->key;
      EXPECT_EQ(korvPrefNumber(*row.key), v) << row.key->key;
    }
    QVR_tellUntakenPrefs();
    char told[1024];
    EXPECT_FALSE(QVR_untakenPrefs(nullptr, 0, told, sizeof told)) << told;
  }
}

}  // namespace

namespace {

// Every key --set may give: given by --set after start-up, or saved in the
// preference file before it, a value other than the model's own leaves the
// plug-in in one state, and the saved file then holds that value: the job,
// its checks and its ticket read the same settings by either road. Every
// other key is refused, naming what to give instead.
class SetRoads : public ::testing::Test {
 protected:
  void TearDown() override {
    if (g) korvhost::shutdown();
    korvhost::unloadModule();
    korvhost::reset();
  }
  // A fresh host whose store holds `key` (when not null) at `value`, and
  // the keys of `more` at theirs, started.
  void start(const QVR_PrefKey* key, const std::string& prefix, const std::string& value,
             const std::vector<std::pair<const char*, std::string>>& more = {}) {
    if (g) korvhost::shutdown();
    korvhost::reset();
    std::string error;
    ASSERT_TRUE(korvhost::loadResources(KorvTestEnv::resourceDir(), &error)) << error;
    korvhost::useEntry(QVR_PluginMain);
    if (key) putText(*key, prefix, value);
    for (const auto& [name, text] : more) putText(*QVR_findPrefKey(name), prefix, text);
    ASSERT_EQ(korvhost::startup(), 0);
  }
  // The row's value as its text in the store, typed as the row is saved.
  static void putText(const QVR_PrefKey& key, const std::string& prefix, const std::string& text) {
    korvhost::PrefValue v;
    switch (key.type) {
      case kQVR_PrefBool: v.type = korvhost::PrefType::Boolean, v.boolean = text == "1"; break;
      case kQVR_PrefInt: v.type = korvhost::PrefType::Integer, v.integer = std::atoi(text.c_str()); break;
      case kQVR_PrefReal: v.type = korvhost::PrefType::Real, v.real = std::strtod(text.c_str(), nullptr); break;
      case kQVR_PrefText: v.type = korvhost::PrefType::String, v.text = text; break;
      case kQVR_PrefPoint:
        v.type = korvhost::PrefType::Point;
        v.point = {(ASInt16)std::atoi(text.c_str()), (ASInt16)std::atoi(text.c_str() + text.find(',') + 1)};
        break;
    }
    korvhost::prefsPut(prefix, key.key, v);
  }
};

// What the plug-in holds of its settings once the palette shows them (as
// before a job, with the speed that follows the other): the choice of model
// and unit, the model's capability block and the customer records (not the
// run state).
std::string settingsState() {
  QVR_loadSelection(korvhost::pluginRef());
  QVR_update_KorvelixPalette(g->QVR_G_paletteDialog, 1);
  if (QVR_PLT.QVR_G_plotterSetupOffered) QVR_coupleSpeeds();
  const unsigned char* base = reinterpret_cast<const unsigned char*>(g);
  const size_t from = offsetof(QVR_Globals, QVR_G_groupID);
  const size_t to = offsetof(QVR_Globals, KVLQ_10) + offsetof(KVLQ_10Struct, KVLR10_panelRects);
  return std::string(reinterpret_cast<const char*>(base + from), to - from);
}

// The members whose bytes differ between two states, named by their rows.
std::string differences(const std::string& a, const std::string& b) {
  const size_t from = offsetof(QVR_Globals, QVR_G_groupID);
  std::string named;
  size_t at = 0;
  while (at < a.size()) {
    if (a[at] == b[at]) {
      ++at;
      continue;
    }
    std::string name = "offset " + std::to_string(at + from);
    for (const auto& t : kKorvStoredKeyTables)
      for (size_t k = 0; k < t.count; ++k)
        if (at + from >= t.keys[k].offset && at + from < t.keys[k].offset + t.keys[k].size) name = t.keys[k].key;
    // An overlap not in use is none: the palette shows it as "---".
    if (name != "KVL_PLT_OVERL" || QVR_OUT.KVL_OUT_OVERLCBX) named += name + " ";
    while (at < a.size() && a[at] != b[at]) ++at;
  }
  return named;
}

// A value of the row in its range other than the one it holds, as --set
// writes it.
std::string otherValue(const QVR_PrefKey& key) {
  const unsigned char* member = reinterpret_cast<const unsigned char*>(g) + key.offset;
  switch (key.type) {
    case kQVR_PrefBool: return *member ? "0" : "1";
    case kQVR_PrefText: return "other";
    case kQVR_PrefPoint: return "12,34";
    default: break;
  }
  // A first panel past the last is refused: the last is 1 until a job.
  if (std::strcmp(key.key, "KVL_OUT_FRPAN") == 0) return "1";
  const double now = korvPrefNumber(key);
  double min = 0, max = 0;
  EXPECT_TRUE(QVR_prefKeyRange(key, &min, &max)) << key.key;
  const bool whole = key.type == kQVR_PrefInt || key.range.whole || max - min >= 2;
  double v = whole ? std::floor((min + max) / 2) : (min + max) / 2;
  if (v == now) v = v + 1 <= max ? v + 1 : min;
  // A choice stored as an item ID takes those the dialog offers: another.
  auto offered = [&](double c) { return QVR_givenPlotterChoiceNamed(key.key, (int32_t)c, (int32_t)now, nullptr); };
  for (double c = min; c <= max && !offered(v); ++c)
    if (c != now && offered(c)) v = c;
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

TEST_F(SetRoads, EveryKeyIsActedOnWholeOrRefusedNamingWhatToGive) {
  std::string refused;
  for (const auto& t : kKorvStoredKeyTables) {
    for (size_t k = 0; k < t.count; ++k) {
      const QVR_PrefKey& key = t.keys[k];
      SCOPED_TRACE(key.key);
      start(nullptr, "", "");
      const std::string prefix = t.keys == kQVR_GlobalKeys ? g->QVR_G_globalPrefix : g->QVR_G_modelPrefix;
      const std::string value = otherValue(key);
      std::string message;
      const bool taken = applyPlotJobSettings({std::string(key.key) + "=" + value}, &message);
      if (!taken) {
        EXPECT_FALSE(QVR_prefKeyUserSets(key)) << message;
        refused += message + "\n";
        continue;
      }
      EXPECT_TRUE(QVR_prefKeyUserSets(key));
      const std::string bySet = settingsState();
      // The up speed's box ticked sends the speed its row showed, and a
      // session saves that speed with the box.
      std::vector<std::pair<const char*, std::string>> more;
      if (std::strcmp(key.key, "KVL_PlChSpeedUp") == 0) {
        char shown[40];
        std::snprintf(shown, sizeof shown, "%.17g", QVR_PLT.KVL_PlUpVel);
        more.push_back({"KVL_PlUpVel", shown});
      }
      start(&key, prefix, value, more);
      // A range given is a range of the job's own grid, as the output
      // dialog's fields make it.
      const bool range = std::strcmp(key.key, "KVL_OUT_FRPAN") == 0 || std::strcmp(key.key, "KVL_OUT_TOPAN") == 0;
      if (range) {
        start(nullptr, "", "");
        putText(key, prefix, value);
        putText(*QVR_findPrefKey("KVL_OUT_PANAL"), prefix, "0");
        QVR_loadModelPrefs(korvhost::pluginRef());
        QVR_panelRangeForNextGrid();
      }
      const std::string byFile = settingsState();
      // The palette starts each session out of red-line mode, which a job
      // of plotjob may be in.
      if (std::strcmp(key.key, "KVL_OUT_REDLINE") == 0) continue;
      EXPECT_EQ(differences(bySet, byFile), "") << "=" << value;
    }
  }
  EXPECT_NE(refused.find("KVL_DeviceID comes with the plotter model"), std::string::npos) << refused;
}

}  // namespace
