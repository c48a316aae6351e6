// The expert-setup section through the host: what each family's section
// holds and how high it is, the resolution radios by model and unit and the
// resolution they give the model and the plot file, showing, hiding and
// taking the section down; and the hard-clip box of the session, which
// reads the plotter's usable area before a job sent to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/uilog.h"
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/engine/QVRlanguage.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_setupSections.h"
#include "plugin/settings/QVRloadcustomerPlotter.h"
#include "tests/setupsections/SetupFixture.h"
#include "tests/support/TestEnv.h"

using namespace korvhost;

namespace {

// The dialog with only the expert section open.
void expertOnly() {
  customerPlotterStruct& p = QVR_PLT;
  p.KVL_GOHideJob = p.KVL_GOHideMore = p.KVL_PlHideSet = 0;
  p.KVL_PlHideExpt = 1;
}

struct Expert {
  const char* name;
  int32_t device;
  int32_t emulation;  // 0: the model's
  int height;         // of the section
  int32_t last;       // the item the section ends 4 below
  std::vector<int32_t> present, absent;
};

// Every command has a text here: the heights are the rows' own, and the
// line under them is there only for a value the language does not read;
// the step note only where no command sends the step (GP-GL has none; the
// Anagraph's resolution command has a text here).
TEST_F(SetupDialog, EachFamilyStacksItsExpertRows) {
  fillEmptyCommands();
  const std::vector<Expert> cases = {
      {"formats",
       20005,
       0,
       142,
       kQVR_GO_Format12,
       {kQVR_GO_FormatTitle, kQVR_GO_Format1, kQVR_GO_Format6, kQVR_GO_Format7, kQVR_GO_Format12},
       {kQVR_GO_LanguageTitle, kQVR_GO_ResolutionTitle, kQVR_GO_OffsetSwitch}},
      // No language sends the marks: the line under the rows says so.
      {"Summa DM/PL: offsets, marks, language, resolution",
       20411,
       0,
       0,
       kQVR_GO_ExpertNote,
       {kQVR_GO_OffsetSwitch, kQVR_GO_AngleSwitch, kQVR_GO_UseMarks, kQVR_GO_LanguageTitle, kQVR_GO_ResolutionTitle,
        kQVR_GO_Resolution1, kQVR_GO_Resolution2, kQVR_GO_ExpertNote},
       {kQVR_GO_Resolution3}},
      {"Summa HP-GL: no angle, no resolution",
       20411,
       kQVR_EmulSummaHPGL,
       0,
       kQVR_GO_LanguageTitle,
       {kQVR_GO_LanguageTitle},
       {kQVR_GO_AngleSwitch, kQVR_GO_ResolutionTitle, kQVR_GO_Resolution1}},
      // Graphtec HP-GL sends neither offset: the line under the rows says so.
      {"Graphtec: offset force row",
       20092,
       0,
       0,
       kQVR_GO_ExpertNote,
       {kQVR_GO_OffsetSwitch, kQVR_GO_ForceTitle, kQVR_GO_ForceField, kQVR_GO_ForceUnit, kQVR_GO_ForceSlider,
        kQVR_GO_AngleSwitch, kQVR_GO_LanguageTitle, kQVR_GO_ExpertNote},
       {kQVR_GO_ResolutionTitle}},
      {"Graphtec GP-GL: resolution row",
       20092,
       kQVR_EmulGPGL,
       0,
       kQVR_GO_StepNote,
       {kQVR_GO_ResolutionTitle, kQVR_GO_Resolution1, kQVR_GO_Resolution2, kQVR_GO_Resolution3, kQVR_GO_Resolution4,
        kQVR_GO_StepNote},
       {kQVR_GO_Resolution5}},
      {"Anagraph: four steps",
       20105,
       0,
       0,
       kQVR_GO_Resolution4,
       {kQVR_GO_OffsetSwitch, kQVR_GO_AngleSwitch, kQVR_GO_ResolutionTitle, kQVR_GO_Resolution1, kQVR_GO_Resolution4},
       {kQVR_GO_Resolution5, kQVR_GO_LanguageTitle, kQVR_GO_StepNote}},
      {"Anagraph: five steps",
       20109,
       0,
       0,
       kQVR_GO_Resolution5,
       {kQVR_GO_ResolutionTitle, kQVR_GO_Resolution5},
       {kQVR_GO_LanguageTitle, kQVR_GO_StepNote}},
      {"Aristo: feed mode",
       20065,
       0,
       0,
       kQVR_GO_FeedMode,
       {kQVR_GO_OffsetSwitch, kQVR_GO_AngleSwitch, kQVR_GO_FeedMode},
       {kQVR_GO_Feeder, kQVR_GO_ResolutionTitle}},
      {"Dilli: nothing", 20024, 0, 4, -1, {}, {kQVR_GO_LanguageTitle, kQVR_GO_OffsetSwitch, kQVR_GO_AngleSwitch}},
  };
  for (const Expert& c : cases) {
    SCOPED_TRACE(c.name);
    useModel(c.device);
    if (c.emulation) QVR_PLT.KVL_PlEmul = c.emulation;
    QVR_PLT.KVL_PlMore = 1;  // the section for a model that has none, too
    expertOnly();
    inDialog([&](ADMDialogRef d) {
      const int y0 = bounds(kQVR_GO_ExpertTitle).bottom + 4;
      const int height = g->QVR_G_goLayout[8];
      if (c.height) {
        EXPECT_EQ(height, c.height);
      }
      if (c.last > 0) {
        EXPECT_EQ(height, bounds(c.last).bottom + 4 - y0);
      }
      EXPECT_EQ(d->height, y0 + height) << "the dialog ends with the section";
      for (int32_t id : c.present) EXPECT_TRUE(shown(id)) << "item " << id;
      for (int32_t id : c.absent) EXPECT_FALSE(has(id)) << "item " << id;
      if (has(kQVR_GO_FormatTitle)) {
        EXPECT_EQ(place(bounds(kQVR_GO_Format1)), (std::vector<int>{y0 + 20, 42, y0 + 38, 162}));
        EXPECT_EQ(place(bounds(kQVR_GO_Format12)), (std::vector<int>{y0 + 120, 167, y0 + 138, 287}));
      }
      if (has(kQVR_GO_ForceTitle)) {
        EXPECT_EQ(place(bounds(kQVR_GO_ForceTitle)), (std::vector<int>{bounds(kQVR_GO_OffsetSlider).bottom + 2, 34,
                                                                       bounds(kQVR_GO_OffsetSlider).bottom + 18, 184}));
        EXPECT_EQ(place(bounds(kQVR_GO_ForceUnit)), (std::vector<int>{bounds(kQVR_GO_ForceTitle).top + 2, 244,
                                                                      bounds(kQVR_GO_ForceTitle).top + 22, 284}));
        EXPECT_EQ(place(bounds(kQVR_GO_ForceSlider)), (std::vector<int>{bounds(kQVR_GO_ForceUnit).bottom + 2, 54,
                                                                        bounds(kQVR_GO_ForceUnit).bottom + 12, 154}));
      }
    });
  }
}

struct Radios {
  const char* name;
  int32_t device, emulation, unit, chosen;
  std::vector<std::string> labels;  // of the radios from the first on
  double unitsPerMm;                // the model's resolution afterwards
};

TEST_F(SetupDialog, ResolutionRadiosAreLabelledByUnitAndGiveTheModelItsStep) {
  const std::string pm = "\xB1\xCA";
  const std::vector<Radios> cases = {
      {"Anagraph, inch steps", 20105, 0, 3, kQVR_Resolution3, {"0.001", "0.00394", "1/6000", "0.0001"}, 236.22},
      {"Anagraph, steps per mm", 20109, 0, 2, kQVR_Resolution5, {"39.37", "40", "100", "236.22", "393.7"}, 393.7},
      {"Anagraph, steps per inch", 20105, 0, 7, kQVR_Resolution1, {"1000", "2540", "6000", "10000"}, 39.37},
      {"Anagraph, millimetre steps",
       20105,
       0,
       1,
       kQVR_Resolution4,
       {"< 0.025", "0.01", pm + "0.0042", pm + "0.0025"},
       393.7},
      {"Graphtec", 20092, kQVR_EmulGPGL, 1, kQVR_Resolution2, {"0.1", "0.05", "0.025", "0.01"}, 20},
      {"Summa, steps per inch", 20411, 0, 4, kQVR_Resolution1, {"1000", "200"}, 39.354584809},
      {"Summa, steps per mm", 20411, 0, 2, kQVR_Resolution2, {"40", "10"}, 10},
      {"Mimaki, millimetre steps", 20332, 0, 1, kQVR_Resolution2, {"0.025", "0.01"}, 100},
      {"Mimaki, steps per mm", 20332, 0, 3, kQVR_Resolution1, {"40", "100"}, 40},
  };
  for (const Radios& c : cases) {
    SCOPED_TRACE(c.name);
    useModel(c.device);
    if (c.emulation) QVR_PLT.KVL_PlEmul = c.emulation;
    QVR_PLT.KVL_PlResUnit = c.unit;
    QVR_PLT.KVL_PlResID = c.chosen;
    expertOnly();
    inDialog([&](ADMDialogRef) {
      for (size_t k = 0; k < c.labels.size(); ++k) {
        const int32_t id = kQVR_GO_FirstResolution + (int32_t)k;
        EXPECT_EQ(text(id), c.labels[k]) << "radio " << id;
        EXPECT_EQ(on(id), id == c.chosen) << "radio " << id;
      }
      if (c.labels.size() < 5) {
        EXPECT_FALSE(has(kQVR_GO_FirstResolution + (int32_t)c.labels.size()));
      }
      EXPECT_DOUBLE_EQ(g->QVR_G_defaultSetup.QVR_DEF_PlResX, c.unitsPerMm);
      EXPECT_DOUBLE_EQ(g->QVR_G_defaultSetup.QVR_DEF_PlResY, c.unitsPerMm);
      EXPECT_DOUBLE_EQ(QVR_PLT.KVL_PlRes, c.unitsPerMm / kQVR_PointsPerMillimetre);
    });
  }
}

bool overlap(const ASRect& a, const ASRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether two plot files of one drawing at two steps differ first in a
// command of their own (the step sent), rather than in the numbers of the
// first move, which follow the tool-up or tool-down command (`up`, `down`).
bool stepSentBeforeTheMoves(const std::string& a, const std::string& b, const std::string& up,
                            const std::string& down) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  size_t j = i;
  while (j > 0 && std::strchr("0123456789.,- ", a[j - 1])) --j;
  auto after = [&](const std::string& command) {
    return !command.empty() && j >= command.size() && a.compare(j - command.size(), command.size(), command) == 0;
  };
  return !after(up) && !after(down);
}

// Every model of the catalogue (one of each group) in each language of its
// language row: where the expert setup offers steps, a job at its first
// and at its last step scales the coordinates, and the note beside the
// radios stands exactly where the set-up sends no step (the Anagraph's
// language, GP-GL, the Mutoh, Mimaki and Wild languages; not DM/PL, whose
// set-up carries the step's code). It stands clear of every other item,
// inside the dialog and its section, and goes and comes with the section.
TEST_F(SetupDialog, TheStepNoteStandsWhereNoCommandSendsTheStep) {
  std::set<std::string> groups;
  int noted = 0, sent = 0;
  for (int r = 0; r < kQVR_SeriesRowCount; ++r)
    for (int32_t device = kQVR_SeriesRows[r].firstDevice;
         kQVR_SeriesRows[r].firstDevice && device <= kQVR_SeriesRows[r].lastDevice; ++device) {
      useModel(device);
      if (!groups.insert(modelGroupKey(device)).second) continue;
      QVRLanguageID own = 0, other = 0;
      std::vector<QVRLanguageID> languages = {QVR_PLT.KVL_PlEmul};
      if (QVR_familyLanguages(g->QVR_G_defaultSetup.QVR_DEF_FamilyID, &own, &other)) languages = {own, other};
      for (const QVRLanguageID language : languages) {
        SCOPED_TRACE(testing::Message() << "model " << device << " in " << language);
        useModel(device);
        QVR_PLT.KVL_PlEmul = language;
        expertOnly();
        std::vector<int32_t> radios;
        bool note = false;
        inDialog([&](ADMDialogRef d) {
          for (int32_t id = kQVR_GO_FirstResolution; id <= kQVR_GO_LastResolution; ++id)
            if (shown(id)) radios.push_back(id);
          note = shown(kQVR_GO_StepNote);
          if (!note) return;
          EXPECT_EQ(text(kQVR_GO_StepNote), "Set the plotter's own step to match: no command sets it.");
          const ASRect at = bounds(kQVR_GO_StepNote);
          EXPECT_LE(at.right, d->width);
          EXPECT_GE(at.bottom - at.top, 12);
          EXPECT_LE(at.bottom, bounds(kQVR_GO_ExpertTitle).bottom + 4 + g->QVR_G_goLayout[kQVR_GoExpertBody])
              << "inside its section";
          for (ADMItemRef it : itemsInOrder(d))
            if (it->visible && it->id != kQVR_GO_StepNote) {
              EXPECT_FALSE(overlap(at, it->bounds)) << "item " << it->id;
            }
          GO_hideExpertSetup(d);
          EXPECT_FALSE(shown(kQVR_GO_StepNote));
          GO_showExpertSetup(d);
          EXPECT_TRUE(shown(kQVR_GO_StepNote));
          clickItem(d, kQVR_GO_ExpertTriangle);
          EXPECT_FALSE(has(kQVR_GO_StepNote));
        });
        if (radios.size() < 2) {
          EXPECT_FALSE(note) << "a note without steps";
          continue;
        }
        // The same drawing at the first and the last step.
        expertOnly();
        const int32_t start = QVR_PLT.KVL_PlResID;
        const std::vector<std::string> first =
            fileJob([&](ADMDialogRef d) { if (start != radios.front()) clickItem(d, radios.front()); });
        const std::vector<std::string> last = fileJob([&](ADMDialogRef d) { clickItem(d, radios.back()); });
        bool sends = false;
        if (QVR_languageCanPlot(pluginRef(), language)) {
          ASSERT_FALSE(first.empty() || last.empty());
          ASSERT_NE(first[0], last[0]) << "the steps change nothing";
          sends = stepSentBeforeTheMoves(first[0], last[0], QVRcommandText(pluginRef(), kQVR_CmdToolUp),
                                         QVRcommandText(pluginRef(), kQVR_CmdToolDown));
        }
        EXPECT_EQ(note, !sends) << first[0].substr(0, 60) << " / " << last[0].substr(0, 60);
        noted += note;
        sent += sends;
      }
    }
  EXPECT_GT(noted, 0);
  EXPECT_GT(sent, 0);
}

TEST_F(SetupDialog, GraphtecModelsOfferTheirOwnSteps) {
  struct Case {
    int32_t device;
    std::vector<int32_t> radios, absent;
  };
  for (const Case& c : std::vector<Case>{
           {20129, {kQVR_GO_Resolution1, kQVR_GO_Resolution3}, {kQVR_GO_Resolution2, kQVR_GO_Resolution4}},
           {20130, {kQVR_GO_Resolution1, kQVR_GO_Resolution2}, {kQVR_GO_Resolution3, kQVR_GO_Resolution4}},
           {20121, {}, {kQVR_GO_ResolutionTitle, kQVR_GO_Resolution1}}}) {
    SCOPED_TRACE(c.device);
    useModel(c.device);
    QVR_PLT.KVL_PlEmul = kQVR_EmulGPGL;
    expertOnly();
    inDialog([&](ADMDialogRef) {
      for (int32_t id : c.radios) EXPECT_TRUE(shown(id)) << id;
      for (int32_t id : c.absent) EXPECT_FALSE(has(id)) << id;
      if (c.device == 20129) {
        EXPECT_EQ(bounds(kQVR_GO_Resolution3).left, bounds(kQVR_GO_Resolution1).right);
      }
    });
  }
}

TEST_F(SetupDialog, TheUnitPopupStandsBesideTheRadiosAndIsParkedWithThem) {
  useModel(20411);  // Summa: the family popup chooses the unit of the labels
  QVR_PLT.KVL_GOHideJob = 1;
  QVR_PLT.KVL_GOHideMore = 0;
  QVR_PLT.KVL_PlHideSet = 0;
  QVR_PLT.KVL_PlHideExpt = 1;
  inDialog([&](ADMDialogRef d) {
    ASSERT_TRUE(has(kQVR_GO_FamilyPopup));
    const ASRect title = bounds(kQVR_GO_ResolutionTitle);
    // From 222 on the title's row, wider than its 50 pixels where its
    // longest entry ("Steps per inch") needs it.
    const ASRect popup = bounds(kQVR_GO_FamilyPopup);
    EXPECT_EQ(place(popup)[0], title.top);
    EXPECT_EQ(popup.left, 222);
    EXPECT_EQ(popup.bottom, title.bottom);
    EXPECT_GT(popup.right, 272);
    EXPECT_TRUE(shown(kQVR_GO_FamilyPopup));
    EXPECT_TRUE(enabled(kQVR_GO_FamilyPopup));
    ASSERT_TRUE(chooseEntry(d, kQVR_GO_FamilyPopup, 3));  // steps per inch
    EXPECT_EQ(QVR_PLT.KVL_PlResUnit, 4);
    EXPECT_EQ(text(kQVR_GO_Resolution1), "1000");
    // The first language takes the row down and parks the popup.
    clickItem(d, kQVR_GO_Language1);
    EXPECT_FALSE(has(kQVR_GO_ResolutionTitle));
    EXPECT_FALSE(has(kQVR_GO_Resolution1));
    EXPECT_EQ(bounds(kQVR_GO_FamilyPopup).top, 2);
    EXPECT_FALSE(shown(kQVR_GO_FamilyPopup));
    EXPECT_FALSE(enabled(kQVR_GO_FamilyPopup));
    clickItem(d, kQVR_GO_ExpertTriangle);  // closing the section hides nothing it left
    EXPECT_FALSE(has(kQVR_GO_OffsetSwitch));
    EXPECT_FALSE(shown(kQVR_GO_FamilyPopup));
  });
}

// A format saved or given is held to the radios the expert setup shows:
// on one model of each family, a value is taken just where a radio of it
// shows, or anywhere on a model that shows none.
TEST_F(SetupDialog, AFormatIsTakenJustWhereItsRadioShows) {
  std::set<int32_t> families;
  int radios = 0;
  for (const int32_t device : korvCatalogueModels()) {
    useModel(device);
    if (!families.insert(g->QVR_G_defaultSetup.QVR_DEF_FamilyID).second) continue;
    SCOPED_TRACE(testing::Message() << "model " << device);
    QVR_PLT.KVL_PlMore = 1;
    expertOnly();
    inDialog([&](ADMDialogRef) {
      const bool any = has(kQVR_GO_FormatTitle);
      for (int32_t v : {0, 24, kQVR_GO_FirstFormat - 1, kQVR_GO_LastFormat + 1, 999}) {
        EXPECT_EQ(QVR_plotterChoiceNamed("KVL_PlFormat", v, nullptr), !any) << "format " << v;
      }
      for (int32_t id = kQVR_GO_FirstFormat; id <= kQVR_GO_LastFormat; ++id) {
        EXPECT_TRUE(QVR_plotterChoiceNamed("KVL_PlFormat", id, nullptr)) << "format " << id;
        EXPECT_EQ(has(id), any) << "format " << id;
        radios += has(id);
      }
    });
  }
  EXPECT_GT(radios, 0);  // the PNC-1000 shows them
}

TEST_F(SetupDialog, ShowingAndHidingFollowTheSettings) {
  useModel(20005);  // formats
  QVR_PLT.KVL_PlFormat = kQVR_Format8;
  expertOnly();
  inDialog([&](ADMDialogRef d) {
    EXPECT_TRUE(on(kQVR_GO_Format8));
    EXPECT_FALSE(on(kQVR_GO_Format6));
    GO_hideExpertSetup(d);
    for (int32_t id = kQVR_GO_FormatTitle; id <= kQVR_GO_LastFormat; ++id) EXPECT_FALSE(shown(id)) << id;
    EXPECT_EQ(QVR_PLT.KVL_PlFormat, kQVR_Format8);
    GO_showExpertSetup(d);
    EXPECT_TRUE(shown(kQVR_GO_FormatTitle));
    EXPECT_TRUE(on(kQVR_GO_Format8));
    // Taking it down removes every item; twice changes nothing more.
    GO_hideExpertSetup(d);
    GO_removeExpertSetup(d);
    GO_removeExpertSetup(d);
    for (int32_t id = kQVR_GO_FormatTitle; id <= kQVR_GO_LastFormat; ++id) EXPECT_FALSE(has(id)) << id;
    GO_showExpertSetup(d);  // nothing to show
    EXPECT_TRUE(has(kQVR_GO_ExpertTitle));
  });
  // Graphtec with its first language: 40 steps per millimetre whatever the
  // radios say.
  useModel(20092);
  QVR_PLT.KVL_PlEmul = kQVR_EmulGraphtecHPGL;
  QVR_PLT.KVL_PlResID = kQVR_Resolution1;
  expertOnly();
  inDialog([&](ADMDialogRef d) {
    EXPECT_TRUE(on(kQVR_GO_Language1));
    EXPECT_FALSE(on(kQVR_GO_Language2));
    EXPECT_DOUBLE_EQ(g->QVR_G_defaultSetup.QVR_DEF_PlResX, 40);
    clickItem(d, kQVR_GO_ExpertTriangle);
    for (int32_t id : {kQVR_GO_LanguageTitle, kQVR_GO_Language1, kQVR_GO_Language2, kQVR_GO_OffsetSwitch,
                       kQVR_GO_OffsetField, kQVR_GO_ForceTitle, kQVR_GO_ForceSlider, kQVR_GO_AngleSwitch})
      EXPECT_FALSE(has(id)) << id;
    EXPECT_EQ(QVR_PLT.KVL_PlHideExpt, 0);
    clickItem(d, kQVR_GO_ExpertTriangle);
    EXPECT_TRUE(shown(kQVR_GO_ForceSlider));
  });
}

TEST_F(SetupDialog, TheChosenResolutionSetsThePlotFilesUnits) {
  useModel(20411);  // Summa DM/PL: 40 or 10 units per millimetre
  expertOnly();
  QVR_PLT.KVL_PlResID = kQVR_Resolution1;
  const std::vector<std::string> fine = fileJob();
  const std::vector<std::string> coarse = fileJob([](ADMDialogRef d) { clickItem(d, kQVR_GO_Resolution2); });
  ASSERT_FALSE(fine.empty());
  ASSERT_FALSE(coarse.empty());
  EXPECT_EQ(QVR_PLT.KVL_PlResID, kQVR_Resolution2);
  EXPECT_NE(fine[0].find("ECN,"), std::string::npos);
  EXPECT_NE(coarse[0].find("ECM,"), std::string::npos);
  // The first cut: the same point at a quarter of the units.
  const std::string first = fine[0].substr(fine[0].find(",D") + 2, 9);
  EXPECT_EQ(first.substr(0, 4), "1693");
  const size_t at = coarse[0].find(",D");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(coarse[0].substr(at + 2, 3), "423");
}

// A format is the PNC-1000's panel: one that the overlap in use does not
// fit is not chosen, and the user is told why; one that it fits is.
TEST_F(SetupDialog, AFormatTheOverlapDoesNotFitIsNotChosen) {
  useModel(20005);
  QVR_PLT.KVL_PlMore = 1;
  expertOnly();
  QVR_PLT.KVL_PlFormat = kQVR_Format3;  // 361 mm by the roll
  QVR_OUT.KVL_OUT_OVERLCBX = 1;
  QVR_PLT.KVL_PLT_OVERL = 800;  // 282 mm: formats 1 and 2 are 267 mm across
  inDialog([&](ADMDialogRef d) {
    ASSERT_TRUE(shown(kQVR_GO_Format1));
    for (int32_t refused : {kQVR_GO_Format1, kQVR_GO_Format2}) {
      clearUiEvents();
      clickItem(d, refused);
      EXPECT_EQ(QVR_PLT.KVL_PlFormat, kQVR_Format3);
      EXPECT_TRUE(on(kQVR_GO_Format3));
      EXPECT_FALSE(on(refused));
      EXPECT_DOUBLE_EQ(std::min(QVR_PLT.KVL_PlXPAN, QVR_PLT.KVL_PlYPAN), 1023.074);
      ASSERT_FALSE(uiEvents().empty());
      const std::string told = describe(uiEvents().back());
      EXPECT_NE(told.find("The format was not chosen: the overlap of "), std::string::npos) << told;
      EXPECT_NE(told.find("Lower the overlap, then choose the format again."), std::string::npos) << told;
    }
    clickItem(d, kQVR_GO_Format4);
    EXPECT_EQ(QVR_PLT.KVL_PlFormat, kQVR_Format4);
    EXPECT_TRUE(on(kQVR_GO_Format4));
  });
}

}  // namespace
