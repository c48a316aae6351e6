// The headless dialog manager as a plug-in sees it through the suites: the
// order of track and notify procedures, the host's own handling of each item
// kind, floating dialogs and their destroy procedures, icons by ID, pictures,
// and the script runner of the command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/host/dialogs.h"
#include "platform/host/picture.h"
#include "platform/host/script.h"
#include "platform/host/uilog.h"
#include "plugin/core/QVRsuites.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

using namespace korvhost;

namespace {

std::vector<std::string> gLog;

void logNotify(ADMItemRef item, ADMNotifierRef n) {
  char type[64];
  sADMNotifier->GetNotifierType(n, type, sizeof type);
  gLog.push_back("notify " + std::to_string(sADMItem->GetID(item)) + " " + type);
  sADMItem->DefaultNotify(item, n);
}
ASBoolean logTrack(ADMItemRef item, ADMTrackerRef t) {
  gLog.push_back("track " + std::to_string(sADMItem->GetID(item)) + " " + std::to_string(sADMTracker->GetAction(t)));
  return sADMItem->DefaultTrack(item, t);
}
// Refuses every key that is not a digit, as a number field does.
ASBoolean digitsOnly(ADMItemRef item, ADMTrackerRef t) {
  ASUInt16 c = sADMTracker->GetCharacter(t);
  if (sADMTracker->GetAction(t) == kADMKeyStrokeAction && c >= 32 && (c < '0' || c > '9')) {
    sADMTracker->Abort(t);
    return 0;
  }
  return sADMItem->DefaultTrack(item, t);
}
void logItemDestroy(ADMItemRef item) { gLog.push_back("destroy item " + std::to_string(sADMItem->GetID(item))); }
void logDialogDestroy(ADMDialogRef) { gLog.push_back("destroy dialog"); }
void logDialogNotify(ADMDialogRef, ADMNotifierRef n) {
  char type[64];
  sADMNotifier->GetNotifierType(n, type, sizeof type);
  gLog.push_back(std::string("window ") + type);
}

ASErr tracked(ADMItemRef item) {
  sADMItem->SetTrackProc(item, logTrack);
  sADMItem->SetNotifyProc(item, logNotify);
  sADMItem->SetDestroyProc(item, logItemDestroy);
  return kNoErr;
}
ASErr numberField(ADMItemRef item) {
  sADMItem->SetTrackProc(item, digitsOnly);
  sADMItem->SetText(item, "12");
  return kNoErr;
}

// A floating dialog with a button, two radios, a check box, an edit field
// and a popup whose second entry cannot be chosen.
ASErr floatingInit(ADMDialogRef d) {
  const ASRect r = {10, 10, 60, 30};
  sADMItem->Create(d, 1, kADMPushButtonType, &r, tracked, nullptr);
  sADMItem->Create(d, 2, kADMTextRadioButtonType, &r, nullptr, nullptr);
  sADMItem->Create(d, 3, kADMTextRadioButtonType, &r, nullptr, nullptr);
  sADMItem->Create(d, 4, kADMTextCheckBoxType, &r, tracked, nullptr);
  sADMItem->Create(d, 5, kADMTextEditType, &r, numberField, nullptr);
  ADMItemRef popup = sADMItem->Create(d, 6, kADMPopupListType, &r, tracked, nullptr);
  ADMListRef list = sADMItem->GetList(popup);
  sADMList->InsertEntry(list, 0, 10, "first");
  sADMList->InsertEntry(list, 1, 20, "heading");
  sADMList->InsertEntry(list, 2, 30, "third");
  sADMList->EnableEntry(list, 1, 0);
  sADMDialog->SetDestroyProc(d, logDialogDestroy);
  sADMDialog->SetNotifyProc(d, logDialogNotify);
  return kNoErr;
}

class HostDialogsTest : public KorvTest {
 protected:
  void SetUp() override {
    gLog.clear();
    d = sADMDialog->Create(plugin(), "Test Palette", 18000, 3, floatingInit, nullptr, 0);
    ASSERT_NE(d, nullptr);
  }
  ADMDialogRef d = nullptr;
};

TEST_F(HostDialogsTest, AClickTracksDownAndUpThenNotifiesTheUserChange) {
  clickItem(d, 1);
  EXPECT_EQ(gLog, (std::vector<std::string>{"track 1 2", "track 1 4", "notify 1 ADM User Changed Notifier"}));
}

TEST_F(HostDialogsTest, RadiosCreatedTogetherAreOneGroupAndCheckBoxesToggle) {
  clickItem(d, 2);
  EXPECT_TRUE(findItem(d, 2)->checked);
  clickItem(d, 3);
  EXPECT_FALSE(findItem(d, 2)->checked);
  EXPECT_TRUE(findItem(d, 3)->checked);
  clickItem(d, 4);
  EXPECT_TRUE(sADMItem->GetBooleanValue(findItem(d, 4)));
  clickItem(d, 4);
  EXPECT_FALSE(sADMItem->GetBooleanValue(findItem(d, 4)));
}

TEST_F(HostDialogsTest, TypingReplacesTheTextKeyByKeyThroughTheTracker) {
  typeInto(d, 5, "3x4");
  EXPECT_EQ(findItem(d, 5)->text, "34");  // the x was refused by the field's tracker
  EXPECT_TRUE(sADMItem->IsActive(findItem(d, 5)));
  pressKey(d, 5, 8);  // backspace
  EXPECT_EQ(findItem(d, 5)->text, "3");
}

TEST_F(HostDialogsTest, ADisabledEntryCannotBeChosen) {
  EXPECT_FALSE(chooseEntry(d, 6, 1));
  EXPECT_TRUE(gLog.empty());
  EXPECT_TRUE(chooseEntry(d, 6, 2));
  EXPECT_EQ(shownText(findItem(d, 6)), "third");
  EXPECT_EQ(gLog.back(), "notify 6 ADM User Changed Notifier");
  ADMEntryRef entry = sADMList->GetEntry(sADMItem->GetList(findItem(d, 6)), 2);
  EXPECT_EQ(sADMEntry6->GetID(entry), 30);
  sADMEntry6->Check(entry, 1);
  EXPECT_TRUE(sADMEntry6->IsChecked(entry));
}

// The log line names what the dialog shows as it closes: a popup the
// plug-in set again after the user's choice shows its entry now, and a
// hidden item shows nothing.
TEST_F(HostDialogsTest, TheLogLineNamesWhatEachShownItemShows) {
  sADMItem->SetText(findItem(d, 1), "OK");
  ASSERT_TRUE(chooseEntry(d, 6, 2));
  sADMList->SelectEntry(sADMItem->GetList(findItem(d, 6)), 0, 1);
  sADMItem->SetText(findItem(d, 4), "Mirror");
  sADMItem->Show(findItem(d, 4), 0);
  EXPECT_EQ(dialogSummary(d), "Test Palette: 1=OK | 5=12 | 6=first");
}

TEST_F(HostDialogsTest, WindowNotificationsAndDestroyProceduresRunInOrder) {
  sADMDialog->Show(d, 1);
  userHidesDialog(d);
  userShowsDialog(d);
  sADMDialog->Destroy(d);
  EXPECT_EQ(gLog, (std::vector<std::string>{"window ADM Hide Window Notifier", "window ADM Show Window Notifier",
                                            "destroy dialog", "destroy item 1", "destroy item 4",
                                            "destroy item 6"}));
  EXPECT_TRUE(floatingDialogs().empty());
}

TEST_F(HostDialogsTest, IconsAreFoundByTheirIDWhateverTheName) {
  ADMIconRef icon = sADMIcon->GetFromResource(plugin(), "a name that is wrong", 20034, 0);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(sADMIcon->GetWidth(icon), 16);
  sADMIcon->Destroy(icon);
  EXPECT_EQ(sADMIcon->GetFromResource(plugin(), "si_OPEN_VIEW", 1, 0), nullptr);
}

void drawOpenTriangle(ADMItemRef item, ADMDrawerRef drawer) {
  ASRect r;
  sADMDrawer->GetBoundsRect(drawer, &r);
  ADMIconRef icon = sADMIcon->GetFromResource(sADMItem->GetPluginRef(item), "si_OPEN_VIEW", 20034, 0);
  sADMDrawer->DrawIconCentered(drawer, icon, &r);
  sADMIcon->Destroy(icon);
}

TEST_F(HostDialogsTest, PicturesDrawEveryShownItemWithItsDrawProcedure) {
  const ASRect r = {70, 10, 86, 26};
  ADMItemRef user = sADMItem->Create(d, 7, kADMUserType, &r, nullptr, nullptr);
  sADMItem->SetDrawProc(user, drawOpenTriangle);
  EXPECT_EQ(iconsDrawnBy(user), std::vector<ASInt32>{20034});
  sADMDialog->Size(d, 120, 60);
  std::string path = (std::filesystem::temp_directory_path() / "korv-dialog-picture.png").string();
  std::string error;
  ASSERT_TRUE(writeDialogPicture(d, path, &error)) << error;
  std::ifstream png(path, std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  std::filesystem::remove(path);
  EXPECT_FALSE(writeDialogPicture(d, "/nonexistent-folder/x.png", &error));
}

ASErr noItems(ADMDialogRef) { return kNoErr; }

// A figure and the label right of it on its row, as the picture check reads
// them: a unit stands a few pixels from its figure, whether the figure is a
// field's or a text's; a label further off is no unit.
TEST_F(HostDialogsTest, PicturesFindAFigureThatTouchesOrStandsFarFromItsUnit) {
  struct Case {
    const char* what;
    ASInt32 type, justify;
    const char* figure;
    int unitLeft;  // from the figure's right
    const char* unit;
    const char* fault;  // what the check says, "" for nothing
  };
  const Case cases[] = {
      {"a text set against its unit", kADMTextStaticType, kADMRightJustify, "28", 0, "units", "touches its unit"},
      {"a text with room before its unit", kADMTextStaticType, kADMRightJustify, "28", 2, "units", ""},
      {"a field with room before its unit", kADMTextEditType, kADMRightJustify, "53.36", 2, "cm/s", ""},
      {"a text left in its item", kADMTextStaticType, kADMLeftJustify, "4.2", 2, "G", "stands far from its unit"},
      {"the title of the next control", kADMTextStaticType, kADMLeftJustify, "/ 450", 4, "Tool", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ADMDialogRef dialog = sADMDialog->Create(plugin(), "Units", 18002, 3, noItems, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    const ASRect f = {100, 10, 140, 30};  // left, top, right, bottom
    ADMItemRef figure = sADMItem->Create(dialog, 1, c.type, &f, nullptr, nullptr);
    sADMItem->SetText(figure, c.figure);
    sADMItem->SetJustify(figure, c.justify);
    const ASRect u = {(ASInt16)(f.right + c.unitLeft), 11, (ASInt16)(f.right + c.unitLeft + 40), 29};
    ADMItemRef unit = sADMItem->Create(dialog, 2, kADMTextStaticType, &u, nullptr, nullptr);
    sADMItem->SetText(unit, c.unit);
    sADMItem->Show(figure, 1);
    sADMItem->Show(unit, 1);
    sADMDialog->Size(dialog, 200, 40);
    const std::vector<std::string> faults = pictureFaults(dialog);
    if (*c.fault) {
      ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
      EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    } else {
      EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
    sADMDialog->Destroy(dialog);
  }
}

// A modal dialog with OK (1) and a check box (4), opened by the floating
// dialog's button 1.
ASErr modalInit(ADMDialogRef m) {
  const ASRect r = {10, 10, 60, 30};
  sADMItem->Create(m, 1, kADMPushButtonType, &r, nullptr, nullptr);
  sADMItem->Create(m, 4, kADMTextCheckBoxType, &r, tracked, nullptr);
  return kNoErr;
}
void openModal(ADMItemRef item, ADMNotifierRef) {
  gLog.push_back("modal " + std::to_string(sADMDialog->Modal(sADMItem->GetPluginRef(item), "QVR Go Dialog", 18001,
                                                             7, modalInit, nullptr, 0)));
}

TEST_F(HostDialogsTest, ScriptsRunLinesAgainstShowingDialogsAndModalsTakeTheirLines) {
  sADMDialog->Show(d, 1);
  sADMItem->SetNotifyProc(findItem(d, 1), openModal);
  std::string message;
  const std::vector<std::string> lines = {"# a comment",         "type \"Test Palette\" 5 77", "click \"Test Palette\" 1",
                                          "click output 4",      "expect output 4 ",           "click output 1",
                                          "expect \"Test Palette\" 5 77"};
  EXPECT_EQ(runScript(lines, ScriptOptions{}, &message), kScriptDone) << message;
  EXPECT_EQ(gLog.back(), "modal 1");

  EXPECT_EQ(runScript({"expect \"Test Palette\" 5 78"}, ScriptOptions{"s.txt"}, &message), kScriptExpectFailed);
  EXPECT_EQ(message, "s.txt:1: item 5 shows \"77\": expect \"Test Palette\" 5 78");
}

TEST_F(HostDialogsTest, ScriptLinesThatCannotRunStopWithTwo) {
  sADMDialog->Show(d, 1);
  sADMItem->Enable(findItem(d, 4), 0);
  struct Case {
    const char* line;
    const char* why;
    const char* shown = nullptr;  // the line as the message shows it, when not as written
  };
  const Case cases[] = {
      {"click output 1", "no dialog \"output\" is showing"},
      {"click \"Test Palette\" 99", "the dialog has no item 99"},
      {"click \"Test Palette\" 4", "item 4 is disabled"},
      {"choose \"Test Palette\" 6 2", "entry 2 of item 6 is disabled"},
      {"choose \"Test Palette\" 6 9", "item 6 has no entry 9"},
      {"type \"Test Palette\" 1 3", "item 1 is no edit field"},
      {"wave \"Test Palette\" 1", "unknown action \"wave\""},
      // A condition's item ID is checked as any line's, whether its dialog
      // shows or not: 4294967291 would wrap to -5.
      {"if \"Test Palette\" 4294967291: click \"Test Palette\" 1", "item 4294967291 is out of range"},
      {"unless output -2147483649: click \"Test Palette\" 1", "item -2147483649 is out of range"},
      // Characters that would steer the terminal or turn the text are
      // written byte by byte; other characters stay as they are.
      {"wave\xC2\x9B""31m \"Test Palette\" 1", "unknown action \"wave\\xC2\\x9B31m\"",
       "wave\\xC2\\x9B31m \"Test Palette\" 1"},
      {"click \"K\xE2\x80\xAE""ettelap tseT\xE2\x81\xA9\xE2\x80\x8F\xD8\x9C\xC2\x85\" 1",
       "no dialog \"K\\xE2\\x80\\xAEettelap tseT\\xE2\\x81\\xA9\\xE2\\x80\\x8F\\xD8\\x9C\\xC2\\x85\" is showing",
       "click \"K\\xE2\\x80\\xAEettelap tseT\\xE2\\x81\\xA9\\xE2\\x80\\x8F\\xD8\\x9C\\xC2\\x85\" 1"},
      {"click \"Z\xC3\xBCrich \xE2\x80\x94\" 1", "no dialog \"Z\xC3\xBCrich \xE2\x80\x94\" is showing"},
      // An overlong form of U+009B is no text either.
      {"wave\xE0\x82\x9B 1", "unknown action \"wave\\xE0\\x82\\x9B\"", "wave\\xE0\\x82\\x9B 1"},
  };
  for (const Case& c : cases) {
    std::string message;
    EXPECT_EQ(runScript({"select all", c.line}, ScriptOptions{}, &message), kScriptBadLine) << c.line;
    EXPECT_EQ(message, std::string("script:2: ") + c.why + ": " + (c.shown ? c.shown : c.line));
  }
}

TEST_F(HostDialogsTest, SnapshotsAreTakenAsDialogsCloseAndOnRequest) {
  sADMDialog->Show(d, 1);
  sADMItem->SetNotifyProc(findItem(d, 1), openModal);
  KorvTempFolder scratch("korv-snapshots");
  const std::filesystem::path dir = scratch.path();
  std::string message;
  std::string own = (dir / "own.png").string();
  {
    Snapshots pictures(dir.string());
    EXPECT_EQ(runScript({"click \"Test Palette\" 1", "click output 1", "snapshot \"Test Palette\" " + own},
                        ScriptOptions{}, &message),
              kScriptDone)
        << message;
    pictures.end();
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "output-01.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "Test_Palette-02.png"));
  EXPECT_TRUE(std::filesystem::exists(own));
  // A dialog that closes outside a script is pictured too, numbered on from
  // the folder's pictures; once the run's pictures end, none is taken.
  Snapshots again(dir.string());
  EXPECT_EQ(sADMDialog->Modal(nullptr, "QVR Go Dialog", 18001, 7, modalInit, nullptr, 0), 1);
  again.end();
  EXPECT_TRUE(std::filesystem::exists(dir / "output-03.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "Test_Palette-04.png"));
  EXPECT_EQ(sADMDialog->Modal(nullptr, "QVR Go Dialog", 18001, 7, modalInit, nullptr, 0), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "output-05.png"));
}

// The host's alerts are pictured as dialogs too, as tall as their text: a
// long one shows whole, and nothing is taken without a closing hook.
TEST_F(HostDialogsTest, AlertsArePicturedWholeAsTheyShow) {
  const std::string longText =
      "The Aristomat SL 1625 (model 20254) uses the plotter language 17013, DIN 66025, whose commands to raise, "
      "lower and move the tool are not known, so nothing can be plotted in it. Choose another plotter language for "
      "this model in the output dialog, or another model.\n";
  std::vector<std::string> seen;
  setDialogClosingHook([&](ADMDialogRef alert) {
    seen.push_back(alert->name + ": " + shownText(findItem(alert, 2)));
    EXPECT_TRUE(pictureFaults(alert).empty()) << ::testing::PrintToString(pictureFaults(alert));
  });
  // A path has no blanks: one wider than the alert goes on over lines of its
  // own, none of it lost at the right edge (0x9F is a u with its umlaut).
  const std::string pathText =
      "Its folder stays in processing, at /home/benutzerdaten_f\x9Fr_m\x9Fller/Schneideplotter_Auftraege_Grossformat/"
      "Documents/QVR Korvelix Spooler/Schaufensterbeschriftung_B\x8A" "cker_K\x9A" "nigsallee_Entwurf_Nummer_Sieben: its "
      "archive, /home/benutzerdaten_f\x9Fr_m\x9Fller/Schneideplotter_Auftraege_Grossformat_Uebersicht_Archiv_2026_"
      "Dezember_Auftraege, could not take it.";
  sADMBasic->MessageAlert(longText.c_str());
  sADMBasic->ErrorAlert("The disk is full.");
  sADMBasic->MessageAlert(pathText.c_str());
  setDialogClosingHook(nullptr);
  sADMBasic->MessageAlert("File done !\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"Alert: " + longText.substr(0, longText.size() - 1),
                                            "Alert: The disk is full.", "Alert: " + pathText}));

  KorvTempFolder scratch("korv-alerts");
  {
    Snapshots pictures(scratch.path().string());
    sADMBasic->MessageAlert("File done !\n");
    pictures.end();
  }
  EXPECT_TRUE(std::filesystem::exists(scratch.path() / "alert-01.png"));
}

}  // namespace

// An alert as the command lines print it: the plug-in's Mac Roman in UTF-8,
// on one line, and a control that came into the text from outside written
// as \xHH, so that it cannot steer the terminal.
TEST(AlertLine, ShowsTheLettersAndNeutralisesControls) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"Kept at /home/J\x9Frgen/Entw\x9Frfe.\n", "alert: Kept at /home/J\xC3\xBCrgen/Entw\xC3\xBCrfe."},
      {"Port /dev/tty\x1B[2J\x07 is gone.\nChoose another.", "alert: Port /dev/tty\\x1B[2J\\x07 is gone. Choose another."},
      {"DEL\x7F and tab\t", "alert: DEL\\x7F and tab\\x09"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(korvhost::describe({korvhost::UiEvent::Alert, c.text}), c.line) << c.text;
}
