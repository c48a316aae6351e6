// A choice of the output dialog is saved as the item ID of its radio or icon,
// or the entry of its menu (a step size and its unit, the tool, where the
// head goes, the settings' source, the head, tool number or stored job of
// its menus): a saved number that names none of the
// model's (written by hand, or saved for a model that offered others) must
// not plot with a step, a tool or an ending that no item shows. These tests
// run whole jobs in this process on models of the catalogue and compare
// their plot files with the job of the model's own choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/prefs.h"
#include "platform/host/progress.h"
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/catalogue/QVRsettingMenus.h"
#include "plugin/catalogue/QVRstepSizes.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/engine/QVRlanguage.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/support/PlotReader.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"
#include "tools/plotjob/PlotJob.h"

namespace fs = std::filesystem;

namespace {

// A model and a language of it that offer step-size radios: the model's own
// language, or the second of its pair, which the user chooses.
struct Choice {
  int device;
  int emulation;  // 0: the model's own
  int language;   // the language it then speaks
  std::string prefix;  // the model's section in the preference file
  std::string offered;  // the radios offered, as their IDs
  // The entries of the model's head, tool-number, stored-job and material
  // menus (0: it has none).
  int heads = 0, toolNumbers = 0, storedJobs = 0, materials = 0;
  std::vector<int> greyedHeads{};  // entries of the head menu it does not offer
};

std::string nameOf(const Choice& c) {
  return "model " + std::to_string(c.device) + (c.emulation ? " language " + std::to_string(c.emulation) : "") +
         ", radios " + c.offered;
}

// One model of each kind of step choice in the catalogue: its family, its
// language, the radios it offers and the model's own choice.
const std::vector<Choice>& stepChoices() {
  static const std::vector<Choice> choices = [] {
    std::vector<Choice> found;
    std::map<std::tuple<int, int, std::string, int, int>, bool> kinds;
    KorvTestEnv env;
    auto consider = [&](int device, int emulation) {
      korvChooseModel(env.plugin(), device, 0);
      const int own = QVR_PLT.KVL_PlEmul;
      if (emulation == own) return;
      if (emulation) korvChooseModel(env.plugin(), device, emulation);
      if (!QVR_languageCanPlot(env.plugin(), QVR_PLT.KVL_PlEmul)) return;
      const QVR_StepSizeChoice c = QVR_stepSizeChoice();
      std::string offered;
      for (int k = 0; k < c.count; ++k)
        if (QVR_stepSizeOffered(c.radios[k].id)) offered += (offered.empty() ? "" : " ") + std::to_string(c.radios[k].id);
      if (offered.empty()) return;
      const auto kind = std::make_tuple(g->QVR_G_defaultSetup.QVR_DEF_FamilyID, QVR_PLT.KVL_PlEmul, offered,
                                        QVR_PLT.KVL_PlResID, QVR_PLT.KVL_PlResUnit);
      if (kinds[kind]) return;
      kinds[kind] = true;
      found.push_back({device, emulation, QVR_PLT.KVL_PlEmul, std::string("QVR ") + g->QVR_G_plotterName + " 3.0", offered});
    };
    for (const int32_t device : korvCatalogueModels()) {
      consider(device, 0);
      QVRLanguageID second = 0;
      int32_t unit = 0, id = 0;
      if (QVR_secondLanguageStep(g->QVR_G_defaultSetup.QVR_DEF_FamilyID, &second, &unit, &id))
        consider(device, second);
    }
    return found;
  }();
  return choices;
}

class SavedChoice : public ::testing::Test {
 protected:
  KorvTempHome scratch{"korv-savedchoice"};
  const KorvTempFolder& temp = scratch.temp;
  int jobs = 0;

  void TearDown() override {
    korvhost::progressReset();
    korvcarbon::reset();
  }

  struct Job {
    int status;
    std::string err;
    std::vector<std::string> files;
  };

  // A job of the sample drawing on `c`'s model, with `saved` in its section
  // of the preference file: in its language as the expert setup chooses it
  // (--emulation) where `saved` is empty, else as `saved` holds it.
  Job job(const Choice& c, const std::string& saved, std::vector<std::string> settings = {}) {
    const fs::path out = temp / ("job" + std::to_string(++jobs));
    // Nothing saved by an earlier job of this process.
    korvhost::prefsClear();
    PlotJobOptions o;
    o.drawing = KORV_SOURCE_DIR "/examples/sample.svg";
    o.deviceID = c.device;
    if (c.emulation && saved.empty()) o.emulationID = c.emulation;
    {
      o.prefsFile = (temp / ("prefs" + std::to_string(jobs) + ".plist")).string();
      std::ofstream(o.prefsFile) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>"
                                 << c.prefix << "</key><dict>" << saved << "</dict></dict></plist>\n";
    }
    o.settings = std::move(settings);
    o.outDir = out.string();
    o.resourceDir = KORV_RESOURCE_DIR;
    std::ostringstream so, se;
    Job j{runPlotJob(o, so, se), se.str(), {}};
    for (const std::string& path : korvLines(so.str())) j.files.push_back(korvReadFile(path));
    fs::remove_all(out);
    fs::remove(o.prefsFile);
    return j;
  }
};

// One model of each family of the catalogue, and of each kind of menus
// within a family.
const std::vector<Choice>& familyModels() {
  static const std::vector<Choice> models = [] {
    std::vector<Choice> found;
    std::map<std::tuple<int, int, int, int, int>, bool> families;
    KorvTestEnv env;
    for (const int32_t device : korvCatalogueModels()) {
      korvChooseModel(env.plugin(), device, 0);
      if (!QVR_languageCanPlot(env.plugin(), QVR_PLT.KVL_PlEmul)) continue;
      const auto kind = std::make_tuple(g->QVR_G_defaultSetup.QVR_DEF_FamilyID, QVR_headMenuEntries(),
                                        QVR_toolNumberMenuEntries(), QVR_storedJobMenuEntries(),
                                        QVR_materialMenuEntries());
      if (families[kind]) continue;
      families[kind] = true;
      found.push_back({device, 0, QVR_PLT.KVL_PlEmul, std::string("QVR ") + g->QVR_G_plotterName + " 3.0", "",
                       QVR_headMenuEntries(), QVR_toolNumberMenuEntries(), QVR_storedJobMenuEntries(),
                       QVR_materialMenuEntries()});
      for (int head = 1; head <= QVR_headMenuEntries(); ++head)
        if (!QVR_headOffered(head)) found.back().greyedHeads.push_back(head);
    }
    return found;
  }();
  return models;
}

std::string integer(const char* key, int v) {
  return std::string("<key>") + key + "</key><integer>" + std::to_string(v) + "</integer>";
}

// A saved step and unit that name nothing of the model give way to the
// choice the language starts on: the job is the one of the model's own
// choice, byte for byte, and the user is told what was not taken.
TEST_F(SavedChoice, ASavedStepThatNamesNoRadioPlotsAtTheLanguagesOwnStepAndIsTold) {
  ASSERT_FALSE(stepChoices().empty());
  for (const Choice& c : stepChoices()) {
    SCOPED_TRACE(nameOf(c));
    [&] {
      const Job own = job(c, "");
      ASSERT_EQ(own.status, kPlotJobDone) << own.err;
      ASSERT_FALSE(own.files.empty());
      const std::string language = c.emulation ? integer("KVL_PlEmul", c.emulation) : "";
      const Job saved = job(c, language + integer("KVL_PlResID", 999) + integer("KVL_PlResUnit", 9));
      ASSERT_EQ(saved.status, kPlotJobDone) << saved.err;
      EXPECT_EQ(saved.files, own.files);
      EXPECT_NE(saved.err.find("KVL_PlResID 999 names no step size this plotter offers in its language, so "),
                std::string::npos)
          << saved.err;
      // A file that declares its unit plots the drawing at its size.
      const korvtest::PlotDialect dialect = korvtest::dialectOfEmulation(c.language);
      const korvtest::PlotReading a = korvtest::readPlotFile(own.files[0], dialect),
                                  b = korvtest::readPlotFile(saved.files[0], dialect);
      if (a.unitMillimetres > 0) {
        EXPECT_DOUBLE_EQ(b.unitMillimetres, a.unitMillimetres);
        EXPECT_NEAR(korvtest::boundsOf(b.cuts).width() * b.unitMillimetres,
                    korvtest::boundsOf(a.cuts).width() * a.unitMillimetres, 0.1);
      }
    }();
  }
}

// Given with --set, a step that names no radio of the model is refused,
// naming those offered; one the model offers is taken.
TEST_F(SavedChoice, AStepGivenThatNamesNoRadioIsRefused) {
  for (const Choice& c : stepChoices()) {
    SCOPED_TRACE(nameOf(c));
    const Job refused = job(c, "", {"KVL_PlResID=999"});
    EXPECT_EQ(refused.status, kPlotJobBadArguments);
    EXPECT_NE(refused.err.find("bad value \"999\" for KVL_PlResID: this plotter offers the step sizes "),
              std::string::npos)
        << refused.err;
    EXPECT_TRUE(refused.files.empty());
    const std::string first = c.offered.substr(0, c.offered.find(' '));
    EXPECT_EQ(job(c, "", {"KVL_PlResID=" + first}).status, kPlotJobDone);
  }
}

// A tool the tool row has no icon for (the raised tool, which never cuts),
// a place for the head after a panel and a settings source that no radio
// names, and the entry past the last of the model's head, tool-number,
// stored-job and material menus (written as the tool, head, job or
// material): saved, each gives way to the model's own and is told; given
// with --set, each is refused, and the last entries the menus offer are
// taken.
TEST_F(SavedChoice, AToolFeedOrSourceThatNamesNoItemGivesWayToTheModelsOwn) {
  const struct {
    const char* key;
    int value;  // of a menu's setting: past the menu's last entry
    const char* why;
    int Choice::* menu;  // the menu's entries; none: not a menu's
  } kChoices[] = {
      {"KVL_PlTool", 19, "names no tool of the tool row", nullptr},
      {"KVL_PlFeeID", 999, "names no choice of where the head goes after a panel", nullptr},
      {"KVL_PlDrMode", 999, "names no source of the plotter settings", nullptr},
      {"KVL_PlHeadID", 0, "names no head the head menu offers", &Choice::heads},
      {"KVL_PlToolID", 0, "names no entry of the tool-number menu", &Choice::toolNumbers},
      {"KVL_PlJobID", 0, "names no job of the plotter's stored jobs", &Choice::storedJobs},
      {"KVL_PlMat", 0, "names no material of the material menu", &Choice::materials},
  };
  ASSERT_FALSE(familyModels().empty());
  for (const Choice& c : familyModels()) {
    SCOPED_TRACE("model " + std::to_string(c.device));
    [&] {
      const Job own = job(c, "");
      ASSERT_EQ(own.status, kPlotJobDone) << own.err;
      std::string saved;
      for (const auto& k : kChoices)
        if (!k.menu || (c.*k.menu)) saved += integer(k.key, k.menu ? c.*k.menu + 1 : k.value);
      const Job loaded = job(c, saved);
      ASSERT_EQ(loaded.status, kPlotJobDone) << loaded.err;
      EXPECT_EQ(loaded.files, own.files);
      for (const auto& k : kChoices) {
        if (k.menu && !(c.*k.menu)) continue;
        const std::string value = std::to_string(k.menu ? c.*k.menu + 1 : k.value);
        EXPECT_NE(loaded.err.find(std::string(k.key) + " " + value + " " + k.why + ", so "), std::string::npos)
            << loaded.err;
        const Job given = job(c, "", {std::string(k.key) + "=" + value});
        EXPECT_EQ(given.status, kPlotJobBadArguments) << k.key;
        EXPECT_NE(given.err.find("bad value \"" + value + "\" for " + k.key + ": "), std::string::npos) << given.err;
        if (k.menu) {
          // The last entry the menu offers (past the heads it greys).
          int last = c.*k.menu;
          if (k.menu == &Choice::heads)
            while (std::find(c.greyedHeads.begin(), c.greyedHeads.end(), last) != c.greyedHeads.end()) --last;
          EXPECT_EQ(job(c, "", {std::string(k.key) + "=" + std::to_string(last)}).status, kPlotJobDone);
        }
      }
    }();
  }
}

// A head the head menu greys (a Zund head that holds no tools) is refused
// given, as one past the menu is, naming the heads offered; saved, it gives
// way to the model's own head and is told, as the host's load of the same
// file does. The head that takes its place brings the tool choosing it in
// the head menu brings, not the one saved with the greyed head (the milling
// tool, which the model's own head does not show): the job is the model's
// own.
TEST_F(SavedChoice, AHeadTheMenuGreysIsRefusedGivenAndGivesWaySaved) {
  int greyed = 0;
  for (const Choice& c : familyModels()) {
    if (c.greyedHeads.empty()) continue;
    SCOPED_TRACE("model " + std::to_string(c.device));
    const Job own = job(c, "");
    ASSERT_EQ(own.status, kPlotJobDone) << own.err;
    for (const int head : c.greyedHeads) {
      SCOPED_TRACE("head " + std::to_string(head));
      ++greyed;
      const std::string value = std::to_string(head);
      const Job given = job(c, "", {"KVL_PlHeadID=" + value});
      EXPECT_EQ(given.status, kPlotJobBadArguments);
      EXPECT_TRUE(given.files.empty());
      EXPECT_NE(given.err.find("bad value \"" + value + "\" for KVL_PlHeadID: the head menu offers 1, "),
                std::string::npos)
          << given.err;
      const Job saved = job(c, integer("KVL_PlHeadID", head) + integer("KVL_PlTool", kQVR_ToolMilling));
      ASSERT_EQ(saved.status, kPlotJobDone) << saved.err;
      EXPECT_EQ(saved.files, own.files);
      EXPECT_NE(saved.err.find("KVL_PlHeadID " + value + " names no head the head menu offers, so 1 is used"),
                std::string::npos)
          << saved.err;
    }
  }
  EXPECT_GT(greyed, 0);  // the Zund families grey heads that hold no tools
}

// The model `device` as it starts, for a job of its own.
Choice modelChoice(int device) {
  KorvTestEnv env;
  korvChooseModel(env.plugin(), device, 0);
  return {device, 0, QVR_PLT.KVL_PlEmul, std::string("QVR ") + g->QVR_G_plotterName + " 3.0", ""};
}

// Given with --set, a tool the chosen head's row does not show, a
// settings source and a place for the head after a panel that no radio of
// the model shows are refused, naming what the model takes. Saved, each is
// taken as the host's load takes it (a preference file may hold one that
// another head, language or version left), and giving the value it holds
// changes nothing; but a tool given with another head than the saved one is
// held to that head's row.
TEST_F(SavedChoice, AToolSourceOrFeedGivenThatTheDialogCannotSetIsRefused) {
  const struct {
    int device;
    std::vector<std::string> given;
    const char* told;
    std::string saved;  // a file holding the refused value
    bool heldTaken = true;  // given over that file, the value is taken
  } cases[] = {
      {20533, {"KVL_PlHeadID=1", "KVL_PlTool=22"},
       "bad value \"22\" for KVL_PlTool: the tool row of head 1 shows 20 (pen) and 21 (knife)",
       integer("KVL_PlHeadID", 13) + integer("KVL_PlTool", 22), false},
      {20080, {"KVL_PlTool=22"}, "bad value \"22\" for KVL_PlTool: the tool row of head 2 shows 20 (pen) and 21 (knife)",
       integer("KVL_PlHeadID", 1) + integer("KVL_PlTool", 22)},
      {20080, {"KVL_PlHeadID=3", "KVL_PlTool=20"}, "bad value \"20\" for KVL_PlTool: the tool row of head 3 shows 22 (milling)",
       integer("KVL_PlHeadID", 1) + integer("KVL_PlTool", 20), false},
      {20297, {"KVL_PlDrMode=61"}, "bad value \"61\" for KVL_PlDrMode: the plotter settings' source takes 64 or 66",
       integer("KVL_PlDrMode", 61)},
      {20300, {"KVL_PlDrMode=66"}, "bad value \"66\" for KVL_PlDrMode: the plotter settings' source takes only 61",
       integer("KVL_PlDrMode", 66)},
      {20467, {"KVL_PlDrMode=65"}, "bad value \"65\" for KVL_PlDrMode: the plotter settings' source takes 61, 62, 64",
       integer("KVL_PlDrMode", 65)},
      {20332, {"KVL_PlFeeID=118"}, "bad value \"118\" for KVL_PlFeeID: where the head goes after a panel takes only 120",
       integer("KVL_PlFeeID", 118)},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message() << "model " << t.device << ", " << t.given.back());
    const Choice c = modelChoice(t.device);
    const Job given = job(c, "", t.given);
    EXPECT_EQ(given.status, kPlotJobBadArguments);
    EXPECT_TRUE(given.files.empty());
    EXPECT_NE(given.err.find(t.told), std::string::npos) << given.err;
    const Job saved = job(c, t.saved);
    ASSERT_EQ(saved.status, kPlotJobDone) << saved.err;
    EXPECT_EQ(saved.err.find("names no"), std::string::npos) << saved.err;
    const Job again = job(c, t.saved, t.given);
    if (!t.heldTaken) {
      EXPECT_EQ(again.status, kPlotJobBadArguments);
      EXPECT_NE(again.err.find(t.told), std::string::npos) << again.err;
      continue;
    }
    ASSERT_EQ(again.status, kPlotJobDone) << again.err;
    EXPECT_EQ(again.files, saved.files);
  }
}

// A saved tool plots as a tool of the saved head's row, whatever tool is
// saved with the head: the job is one a tool the row shows writes (given
// with --set, which holds a tool to the row). A tool the head holds in the
// place of one of its row is kept (the milling tool on head 13 of a Zund L
// is written as its ink pen); one the head does not hold gives way to the
// tool the head starts with and is told (the milling tool on head 1 of a
// Zund L, which would select a third place of a head that has two).
TEST_F(SavedChoice, ASavedToolPlotsAsAToolOfTheSavedHeadsRow) {
  const struct {
    int device;
    int head, tool;
    const char* told;  // null: kept, as saved
  } told[] = {
      {20533, 1, kQVR_ToolMilling, "KVL_PlTool 22 names no tool the head holds, so 21 is used"},
      {20533, 13, kQVR_ToolMilling, nullptr},
      {20088, 4, kQVR_ToolKnife, "KVL_PlTool 21 names no tool the head holds, so 22 is used"},
  };
  int written = 0;
  for (const int device : {20088, 20533, 20080, 20259}) {  // Zund P and L, Wild TA410, Aristo Liberty
    const Choice c = modelChoice(device);
    std::vector<int> offered;  // the heads the head menu offers
    {
      KorvTestEnv env;
      korvChooseModel(env.plugin(), device, 0);
      for (int head = 1; head <= QVR_headMenuEntries(); ++head)
        if (QVR_headOffered(head)) offered.push_back(head);
    }
    for (const int head : offered) {
      SCOPED_TRACE(testing::Message() << "model " << device << ", head " << head);
      const std::string headGiven = "KVL_PlHeadID=" + std::to_string(head);
      std::vector<std::vector<std::string>> rowJobs;  // of the tools the row shows
      for (int tool = kQVR_FirstTool; tool <= kQVR_LastTool; ++tool) {
        const Job given = job(c, "", {headGiven, "KVL_PlTool=" + std::to_string(tool)});
        if (given.status == kPlotJobDone) rowJobs.push_back(given.files);
      }
      ASSERT_FALSE(rowJobs.empty());
      for (int tool = kQVR_FirstTool; tool <= kQVR_LastTool; ++tool) {
        SCOPED_TRACE(testing::Message() << "tool " << tool);
        const Job saved = job(c, integer("KVL_PlHeadID", head) + integer("KVL_PlTool", tool));
        ASSERT_EQ(saved.status, kPlotJobDone) << saved.err;
        EXPECT_NE(std::find(rowJobs.begin(), rowJobs.end(), saved.files), rowJobs.end());
        ++written;
        for (const auto& t : told) {
          if (t.device != device || t.head != head || t.tool != tool) continue;
          if (t.told) EXPECT_NE(saved.err.find(t.told), std::string::npos) << saved.err;
          else EXPECT_EQ(saved.err.find("names no"), std::string::npos) << saved.err;
        }
      }
    }
  }
  EXPECT_GT(written, 0);
}

// The PNC-1000's format radios are 105 to 116: another format is refused
// given, naming them; saved, it gives way to the model's own (110) and is
// told, and the job is the model's own. A model without the radios takes
// any value, as before.
TEST_F(SavedChoice, AFormatNoRadioHasIsRefusedGivenAndGivesWaySaved) {
  const Choice pnc = modelChoice(20005);
  for (const int format : {24, 104, 117, 999}) {
    SCOPED_TRACE(testing::Message() << "format " << format);
    const Job given = job(pnc, "", {"KVL_PlFormat=" + std::to_string(format)});
    EXPECT_EQ(given.status, kPlotJobBadArguments);
    EXPECT_NE(given.err.find("for KVL_PlFormat: the format radios offer 105 to 116"), std::string::npos) << given.err;
  }
  for (const int format : {105, 116}) EXPECT_EQ(job(pnc, "", {"KVL_PlFormat=" + std::to_string(format)}).status, kPlotJobDone);
  const Job own = job(pnc, "");
  const Job saved = job(pnc, integer("KVL_PlFormat", 999));
  ASSERT_EQ(saved.status, kPlotJobDone) << saved.err;
  EXPECT_EQ(saved.files, own.files);
  EXPECT_NE(saved.err.find("KVL_PlFormat 999 names no format of the format radios, so 110 is used"), std::string::npos)
      << saved.err;
  EXPECT_EQ(job(modelChoice(20533), "", {"KVL_PlFormat=999"}).status, kPlotJobDone);
}

}  // namespace
