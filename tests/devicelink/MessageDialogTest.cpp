// The message dialog: its text by message number, the buttons of the two
// questions, failed file-system calls, and the position it shares with the
// port dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/host/dialogs.h"
#include "platform/host/resources.h"
#include "platform/host/uilog.h"
#include "plugin/core/QVRwelcome.h"
#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/shell/pluginHandler.h"
#include "tests/support/TestEnv.h"

namespace {

// The buffer starts empty, so a lookup that writes nothing yields an empty string instead of stray
// bytes.
std::string entry(SPPluginRef plugin, int list, int index) {
  char text[256] = "";
  sADMBasic->GetIndexString(plugin, list, index, text, sizeof text);
  return text;
}

// Runs the real dialog with a modal handler standing in for the user. The handler copies the
// items' state into the members while the dialog is open, and the tests compare those copies after
// it has closed. The arrays are indexed by item ID, so slots 0 and 3 stay unused.
class MessageDialog : public KorvTest {
 protected:
  void SetUp() override {
    // The dialog's position is stored in the preferences under this prefix, and
    // OpensWhereItWasLastClosed looks it up by the same text.
    std::strcpy(g->QVR_G_globalPrefix, "QVR Test");
    korvhost::clearUiEvents();
  }
  // The handler set by open() captures this fixture, so it must not outlive the test.
  void TearDown() override { korvhost::setModalHandler(nullptr); }

  // Opens the dialog for `message`; `answer` is the button the user presses.
  ASInt32 open(int message, ASInt32 answer = 1) {
    // Modal takes no message number; it travels in this global and has to be set before the dialog
    // opens.
    g->QVR_G_alertID = message;
    korvhost::setModalHandler([this, answer](ADMDialogRef d) {
      dialog = d;
      EXPECT_EQ(g->QVR_G_messageDialog, d);
      for (ASInt32 id : {1, 2, 4, 5}) {
        ADMItemRef item = sADMDialog->FindItem(d, id);
        // Written for a missing item too, so a second open() corrects it. The bounds and text of a
        // missing item keep their earlier values, so check this flag before relying on them.
        present[id] = item != nullptr;
        if (!item) continue;
        sADMItem->GetBounds(item, &bounds[id]);
        char text[256];
        sADMItem->GetText(item, text, sizeof text);
        texts[id] = text;
      }
      // Pressed last, once everything has been read, because the click ends the dialog; its ID is
      // what open() returns.
      korvhost::clickItem(d, answer);
    });
    return sADMDialog->Modal(plugin(), "QVR Welcome Dialog", kQVR_MessageDialogID, 7, QVRWelcomeDlgInitProc,
                             nullptr, 0);
  }
  int count(korvhost::UiEvent::Kind kind) {
    int n = 0;
    for (const auto& e : korvhost::uiEvents()) n += e.kind == kind;
    return n;
  }

  // Kept after closing: tests still ask it for its rectangle and its default and cancel items.
  ADMDialogRef dialog = nullptr;
  bool present[6] = {};
  ASRect bounds[6] = {};
  std::string texts[6];
};

TEST_F(MessageDialog, AMessageShowsItsTextWithOKOnly) {
  const short depth = QVR_acquireDepth();
  EXPECT_EQ(open(86), 1);
  EXPECT_EQ(QVR_acquireDepth(), depth) << "the suites held for the dialog are given back";
  EXPECT_EQ(texts[5], entry(plugin(), 20007, 86));
  // Without this, two failed lookups would both be empty and the comparison above would pass.
  EXPECT_FALSE(texts[5].empty());
  EXPECT_TRUE(present[4]);
  EXPECT_FALSE(present[2]) << "no Cancel for a plain message";
  EXPECT_EQ(texts[1], entry(plugin(), 20003, 1));
  // OK keeps its right edge and grows to the left to fit its label.
  EXPECT_EQ(bounds[1].right, 454);
  EXPECT_EQ(bounds[1].bottom, 169);
  EXPECT_LT(bounds[1].left, bounds[1].right);
  ASRect r;
  sADMDialog->GetLocalRect(dialog, &r);
  // With OK ending at 454 and 169, this leaves 4 to its right and 16 below it.
  EXPECT_EQ(r.right, 458);
  EXPECT_EQ(r.bottom, 185);
  EXPECT_EQ(sADMDialog->GetDefaultItemID(dialog), 1);
  EXPECT_EQ(g->QVR_G_messageDialog, nullptr) << "forgotten once closed";
}

// Every message of the alert list reaches the dialog whole.
TEST_F(MessageDialog, EveryMessageIsShownWhole) {
  const std::vector<std::string>* messages = korvhost::stringList(kQVR_AlertStrings);
  ASSERT_NE(messages, nullptr);
  for (size_t k = 0; k < messages->size(); ++k) {
    // An empty entry is shown as its number instead, which the next test covers.
    if ((*messages)[k].empty()) continue;
    // The vector counts from 0 and messages from 1: element 85 is message 86. The text buffer in
    // open() holds 255 characters, so a longer message could not compare equal.
    open((int)k + 1);
    EXPECT_EQ(texts[5], (*messages)[k]) << "message " << k + 1;
  }
}

TEST_F(MessageDialog, AMessageWithoutATextStillNamesItsNumber) {
  open(2);
  EXPECT_EQ(texts[5], "Message 2");
}

struct QuestionCase {
  int message;
  ASInt32 answer;
  const char* okLabel;
  int okEntry;  // entry 1 of the port texts, or an entry of the alert texts
  int beeps;
};

class Questions : public MessageDialog, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(Questions, OfferCancelBesideOK) {
  const QuestionCase& c = GetParam();
  EXPECT_EQ(open(c.message, c.answer), c.answer);
  ASSERT_TRUE(present[2]);
  EXPECT_EQ(texts[2], entry(plugin(), 20006, 2));
  // okEntry also picks the list: 1 reads entry 1 of 20003, while 151 reads entry 151 of 20007,
  // "Read".
  EXPECT_EQ(texts[1], entry(plugin(), c.okEntry == 1 ? 20003 : 20007, c.okEntry));
  EXPECT_EQ(texts[1], c.okLabel);
  // Cancel is measured from OK, whose left edge moves with its label: if OK started at 380, Cancel
  // would have to end at 370.
  EXPECT_EQ(bounds[2].top, bounds[1].top + 2);
  EXPECT_EQ(bounds[2].bottom, bounds[2].top + 22);
  EXPECT_EQ(bounds[2].right, bounds[1].left - 10) << "Cancel sits left of OK";
  EXPECT_EQ(sADMDialog->GetCancelItemID(dialog), 2);
  EXPECT_EQ(count(korvhost::UiEvent::Beep), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Cases, Questions,
                         ::testing::Values(QuestionCase{152, 2, "Read", 151, 1},  // refusing the read beeps
                                           QuestionCase{152, 1, "Read", 151, 0},
                                           QuestionCase{153, 2, "OK", 1, 0}, QuestionCase{153, 1, "OK", 1, 0}),
                         [](const ::testing::TestParamInfo<QuestionCase>& info) {
                           // Test names must be unique, and each message occurs twice, so the
                           // answer is part of the name, as in message152_answer2.
                           return "message" + std::to_string(info.param.message) + "_answer" +
                                  std::to_string(info.param.answer);
                         });

TEST_F(MessageDialog, AFailedFileCallIsNamedInAHostAlertAndConsumed) {
  struct {
    int detail;
    const char* alert;  // null: no host alert
  } cases[] = {{11, " FSpOpenDF : error #11"},
               {12, " FSClose : error #12"},
               {14, " An error occurs while writing the file : error #14"},
               {9, nullptr},
               {15, nullptr},
               {-1, nullptr}};
  for (const auto& c : cases) {
    korvhost::clearUiEvents();
    // Set anew for each case, since opening the dialog resets it to 0.
    g->QVR_G_alertDetail = c.detail;
    open(86);
    EXPECT_EQ(g->QVR_G_alertDetail, 0) << c.detail;
    // A nonzero detail replaces the text of message 86 with this entry, even for 9, 15 and -1,
    // which raise no host alert.
    EXPECT_EQ(texts[5], entry(plugin(), 20006, 5)) << c.detail;
    const auto& events = korvhost::uiEvents();
    int alerts = 0;
    for (const auto& e : events)
      if (e.kind == korvhost::UiEvent::Alert) {
        ++alerts;
        EXPECT_EQ(e.text, c.alert ? c.alert : "") << c.detail;
      }
    EXPECT_EQ(alerts, c.alert ? 1 : 0) << c.detail;
  }
}

TEST_F(MessageDialog, OpensWhereItWasLastClosed) {
  ASPoint saved = {};
  // Nothing is saved yet, so the 100, 100 expected below is the position used without a
  // preference.
  EXPECT_EQ(sAIPrefs->GetPointPreference("QVR Test", "kQVR_PRT_LocationStr", &saved), kPrefNotFoundErr);
  korvhost::setModalHandler([](ADMDialogRef d) {
    ASPoint at;
    sADMDialog->GetPosition(d, &at);
    EXPECT_EQ(at.h, 100);
    EXPECT_EQ(at.v, 100);
    // The move has to come before the click, because the position is saved on closing.
    sADMDialog->Move(d, 240, 310);  // the user drags it
    korvhost::clickItem(d, 1);
  });
  // Modal is called directly because open() would install its own handler over this one.
  g->QVR_G_alertID = 86;
  sADMDialog->Modal(plugin(), "QVR Welcome Dialog", kQVR_MessageDialogID, 7, QVRWelcomeDlgInitProc, nullptr, 0);
  ASSERT_EQ(sAIPrefs->GetPointPreference("QVR Test", "kQVR_PRT_LocationStr", &saved), kNoErr);
  EXPECT_EQ(saved.h, 240);
  EXPECT_EQ(saved.v, 310);

  korvhost::setModalHandler([](ADMDialogRef d) {
    ASPoint at;
    sADMDialog->GetPosition(d, &at);
    EXPECT_EQ(at.h, 240);
    EXPECT_EQ(at.v, 310);
  });
  sADMDialog->Modal(plugin(), "QVR Welcome Dialog", kQVR_MessageDialogID, 7, QVRWelcomeDlgInitProc, nullptr, 0);
}

TEST_F(MessageDialog, TheAlertShowsItsMessageAndLeavesTheAbortFlag) {
  g->QVR_G_alertID = 86;
  // A detail left over from a failed file call would replace the text of message 86.
  g->QVR_G_alertDetail = 0;
  QVR_RUN.CANCELED = 0;
  QVR_ErrorAlert(plugin());
  ASSERT_EQ(count(korvhost::UiEvent::Dialog), 1);
  // The log writes a dialog's items as ID=text, so "5=" ties the match to the message item rather
  // than to any other text.
  EXPECT_NE(korvhost::uiEvents().back().text.find("5=" + entry(plugin(), 20007, 86)), std::string::npos);
  EXPECT_EQ(QVR_RUN.CANCELED, 0);
}

}  // namespace
