// The menu item that shows and hides the palette, and the eleven notifiers
// with the branches of their handler.
#include <gtest/gtest.h>

#include "platform/host/dialoggroups.h"
#include "platform/host/dialogs.h"
#include "platform/host/document.h"
#include "platform/host/menus.h"
#include "platform/host/notifiers.h"
#include "plugin/shell/QVRmenuHandler.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/shell/notifierHandler.h"
#include "plugin/shell/pluginHandler.h"
#include "tests/support/TestEnv.h"

namespace {

// Each row pairs the name a notifier is registered under with the host event it listens for. Row
// order matters: NotifiersAreRegisteredInOrderAndStopAtAFailure compares row i with the i-th
// registered notifier, so a notifier added or moved in QVR_addNotifiers needs the same change
// here.
const char* kNotifiers[][2] = {
    {"KVG Startup Notifier", "AI Application Started Notifier"},
    {"KVG SelectionChange Notifier", "AI Art Selection Changed Notifier"},
    {"KVG PropertiesChange Notifier", "AI Art Properties Changed Notifier"},
    {"KVG Document Closed Notifier", "AI Document Closed Notifier"},
    {"KVG Document Opened Notifier", "AI Document Opened Notifier"},
    {"KVG Document New Notifier", "AI Document New Notifier"},
    {"KVG DocumentChange Notifier", "AI Document Changed Notifier"},
    {"KVG Layer Set Notifier", "AI Layer Set Notifier"},
    {"KVG Tool Selected Notifier", "AI Tool Selected Notifier"},
    {"KVG Tool Deselected Notifier", "AI Tool Deselected Notifier"},
    {"KVG Tool Changed Notifier", "AI Tool Changed Notifier"},
};

// The rectangle is the only art and its id is what openDrawing selects, so a read of the selection
// gives a path count of 1 when it is selected and 0 when it is not.
const char* kDrawing =
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
    "<rect id='r' x='10' y='10' width='50' height='40'/></svg>";

class Shell : public KorvTest {
 protected:
  SPInterfaceMessage start{};
  // The handlers see this dialog only after a test stores its address in g->QVR_G_paletteDialog;
  // leaving that out is how a test runs without a palette.
  _t_ADMDialog palette;
  void SetUp() override {
    start.d = {0, plugin(), nullptr, korvhost::basicSuite()};
    palette.name = "Korvelix Palette";
  }
  void TearDown() override { korvhost::closeDocument(); }
  void addAll() {
    ASSERT_EQ(QVR_addKorvelixMenu(&start), kNoErr);
    ASSERT_EQ(QVR_addNotifiers(&start), kNoErr);
  }
  // Calls the plug-in's handler directly, so a notifier that is switched off still reaches it. The
  // handler picks its branch by comparing the handle with those kept in g, which is why the handle
  // is all a test has to supply.
  ASErr notify(AINotifierHandle n) {
    AINotifierMessage m{};
    m.d = start.d;
    m.notifier = n;
    return QVR_goNotifier(&m);
  }
  ASErr choose(AIMenuItemHandle item) {
    AIMenuMessage m{};
    m.d = start.d;
    m.menuItem = item;
    return QVR_goMenuItem(&m);
  }
  std::string menuText() { return korvhost::menuItemText(g->QVR_G_menuItem); }
  // True only when all three share the state asked for. With a mixed state both watched(true) and
  // watched(false) are false, so one is not the negation of the other.
  bool watched(bool on) {
    return korvhost::notifierActive(g->QVR_G_selectionNotifier) == on &&
           korvhost::notifierActive(g->QVR_G_docChangedNotifier) == on &&
           korvhost::notifierActive(g->QVR_G_propertiesNotifier) == on;
  }
  void openDrawing(bool selected) {
    std::string error;
    ASSERT_TRUE(korvhost::openDocumentFromText(kDrawing, "drawing.svg", &error)) << error;
    if (selected) korvhost::selectArtById("r");
  }
  // Puts Send into a known state before the handler runs, so that a later check can tell whether
  // the handler changed it.
  ADMItemRef sendItem(bool enabled) {
    ADMItemRef send = sADMDialog->GetItem(&palette, 110);
    sADMItem->Enable(send, enabled);
    return send;
  }
};

TEST_F(Shell, MenuItemIsAddedToItsGroup) {
  ASSERT_EQ(QVR_addKorvelixMenu(&start), kNoErr);
  EXPECT_TRUE(korvhost::menuGroupExists("Korvelix menu"));
  EXPECT_EQ(g->QVR_G_menuItem, korvhost::menuItemNamed("Korvelix Menu Item"));
  EXPECT_EQ(menuText(), "Hide Korvelix");
}

TEST_F(Shell, MenuThatCouldNotBeAddedLeavesNoHandle) {
  // The first round makes the group fail and the second the item, so both ways out of
  // QVR_addKorvelixMenu are covered.
  for (bool groupFails : {true, false}) {
    korvhost::menusReset();
    korvhost::failMenuCalls(groupFails, !groupFails);
    g->QVR_G_menuItem = reinterpret_cast<AIMenuItemHandle>(&palette);  // a stale value
    EXPECT_NE(QVR_addKorvelixMenu(&start), kNoErr);
    EXPECT_EQ(g->QVR_G_menuItem, nullptr);
    g->QVR_G_paletteDialog = &palette;
    // The stored handle is null and so is the one passed in, yet the palette must stay hidden: two
    // nulls do not count as a match.
    EXPECT_EQ(choose(nullptr), kNoErr);
    EXPECT_FALSE(palette.visible);
    EXPECT_EQ(QVR_setMenuText(plugin(), kQVR_MenuStrings, 1), kNoErr);
  }
}

TEST_F(Shell, NoNotifiersWhenTheMenuFailsAtStartUp) {
  // The globals are dropped first so that start-up runs without any already in place.
  std::free(g);
  g = nullptr;
  korvhost::useEntry(QVR_PluginMain);
  korvhost::failMenuCalls(true, false);
  // Start-up still reports 0 when the menu fails; the failure shows only in the empty list of
  // notifiers.
  ASSERT_EQ(korvhost::startup(), 0);
  EXPECT_TRUE(korvhost::registeredNotifiers().empty());
  korvhost::shutdown();
}

TEST_F(Shell, NotifiersAreRegisteredInOrderAndStopAtAFailure) {
  ASSERT_EQ(QVR_addNotifiers(&start), kNoErr);
  auto all = korvhost::registeredNotifiers();
  ASSERT_EQ(all.size(), 11u);
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->name, kNotifiers[i][0]);
    EXPECT_EQ(all[i]->type, kNotifiers[i][1]);
    EXPECT_TRUE(all[i]->active);
  }
  EXPECT_EQ(g->QVR_G_toolChangedNotifier, all[10]);

  korvhost::notifiersReset();
  // Counting from 0, notifiers 0 to 2 succeed and number 3 fails. Properties (2) therefore gets a
  // handle, while document closed (3) and everything after it do not.
  korvhost::failNotifiersFrom(3);
  EXPECT_NE(QVR_addNotifiers(&start), kNoErr);
  EXPECT_NE(g->QVR_G_propertiesNotifier, nullptr);
  // The first, successful call had filled this field, so null here also shows that an old handle
  // does not survive a failed registration.
  EXPECT_EQ(g->QVR_G_docClosedNotifier, nullptr);
  EXPECT_EQ(g->QVR_G_toolChangedNotifier, nullptr);
  g->QVR_G_paletteDialog = &palette;
  EXPECT_EQ(notify(nullptr), kNoErr);  // nothing matches a handle that was never added
}

TEST_F(Shell, MenuItemShowsAndHidesThePalette) {
  addAll();
  EXPECT_EQ(choose(g->QVR_G_menuItem), kNoErr);  // no palette yet: nothing
  EXPECT_EQ(menuText(), "Hide Korvelix");
  g->QVR_G_paletteDialog = &palette;
  openDrawing(true);
  QVR_RUN.CANCELED = 1;  // cleared by a read of the selection
  EXPECT_EQ(choose(g->QVR_G_menuItem), kNoErr);
  EXPECT_TRUE(palette.visible);
  EXPECT_EQ(menuText(), "Hide Korvelix");
  EXPECT_EQ(QVR_RUN.CANCELED, 0);
  EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, 1);
  // Raised again to tell the two directions apart: showing the palette reads the selection and
  // clears the flag, hiding it does not and leaves it at 1.
  QVR_RUN.CANCELED = 1;
  EXPECT_EQ(choose(g->QVR_G_menuItem), kNoErr);
  EXPECT_FALSE(palette.visible);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  EXPECT_EQ(menuText(), "Show Korvelix");
  // Another plug-in's item changes nothing.
  _t_AIMenuItemOpaque other;
  EXPECT_EQ(choose(&other), kNoErr);
  EXPECT_FALSE(palette.visible);
  // The dock hidden as a whole: the palette counts as shown while it is.
  palette.visible = false;
  const char* group;
  ASInt32 code;
  sADMDialogGroup->GetDialogGroupInfo(&palette, &group, &code);
  korvhost::setDockShown(code, true);
  // The dialog's own flag is false at this point, so the answer has to come from the state of its
  // dock.
  EXPECT_TRUE(QVR_isPaletteVisible());
}

TEST_F(Shell, WithoutPaletteANotificationOnlyRestoresTheWatchedNotifiers) {
  addAll();
  for (const auto& n : korvhost::registeredNotifiers()) {
    // The three start out mixed on purpose. All of them end up off, as the selection notifier was,
    // so its state is the one applied to the other two.
    sNotify->SetNotifierActive(g->QVR_G_selectionNotifier, 0);
    sNotify->SetNotifierActive(g->QVR_G_docChangedNotifier, 1);
    sNotify->SetNotifierActive(g->QVR_G_propertiesNotifier, 1);
    EXPECT_EQ(notify(n), kNoErr);
    EXPECT_TRUE(watched(false)) << n->name;
    // The layer set notifier is among those sent, and without a palette even that one must not ask
    // for a skip.
    EXPECT_EQ(QVR_PLT.QVR_G_skipSelectionChange, 0) << n->name;
  }
}

TEST_F(Shell, ApplicationStartSwitchesTheNotifiersOnAndForgetsTheSelection) {
  addAll();
  g->QVR_G_paletteDialog = &palette;
  QVR_setWatchedNotifiers(0);
  // This one is not among the three that QVR_setWatchedNotifiers switches, so it is turned off by
  // hand to show that application start turns it on too.
  sNotify->SetNotifierActive(g->QVR_G_layerSetNotifier, 0);
  QVR_RUN.QVR_G_selectedPathCount = 4;
  QVR_OUT.QVR_G_selectionBounds = {1, 2, 3, 4};
  QVR_OUT.QVR_G_halfStrokeWidth = 0.5;
  notify(g->QVR_G_appStartedNotifier);
  EXPECT_TRUE(watched(true));
  EXPECT_TRUE(korvhost::notifierActive(g->QVR_G_layerSetNotifier));
  EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, 0);
  EXPECT_EQ(QVR_OUT.QVR_G_selectionBounds.top, 0);
  EXPECT_EQ(QVR_OUT.QVR_G_halfStrokeWidth, 0);
}

TEST_F(Shell, DocumentNotificationsLeaveTheWatchedNotifiersAsTheyFoundThem) {
  addAll();
  g->QVR_G_paletteDialog = &palette;
  QVR_setWatchedNotifiers(0);
  notify(g->QVR_G_docNewNotifier);  // switches them on for good
  EXPECT_TRUE(watched(true));
  notify(g->QVR_G_docClosedNotifier);  // off while it works, then restored
  EXPECT_TRUE(watched(true));
  QVR_setWatchedNotifiers(0);
  // The notifier is off by now, but notify bypasses the host's check, so the branch still runs and
  // must leave all three off.
  notify(g->QVR_G_docChangedNotifier);
  EXPECT_TRUE(watched(false));
  notify(g->QVR_G_toolChangedNotifier);
  EXPECT_TRUE(watched(false));
}

TEST_F(Shell, DocumentOpenedSetsTheMenuTextByPaletteVisibility) {
  addAll();
  g->QVR_G_paletteDialog = &palette;
  openDrawing(true);
  for (bool shown : {true, false}) {
    palette.visible = shown;
    QVR_RUN.QVR_G_selectedPathCount = 9;
    notify(g->QVR_G_docOpenedNotifier);
    // The document opened branch sets a different pair of texts from the Show and Hide ones that
    // choosing the menu item leaves.
    EXPECT_EQ(menuText(), shown ? "Korvelix Palette" : "Korvelix");
    EXPECT_TRUE(watched(true));
  }
}

TEST_F(Shell, SelectionChangeAfterALayerSetIsSkippedOnce) {
  addAll();
  g->QVR_G_paletteDialog = &palette;
  openDrawing(true);
  ADMItemRef send = sendItem(true);
  // The drawing holds one path, so 99 can only remain if the selection was not read.
  QVR_RUN.QVR_G_selectedPathCount = 99;
  notify(g->QVR_G_layerSetNotifier);
  EXPECT_EQ(QVR_PLT.QVR_G_skipSelectionChange, 1);
  notify(g->QVR_G_selectionNotifier);
  EXPECT_EQ(QVR_PLT.QVR_G_skipSelectionChange, 0);
  EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, 99);  // not read
  EXPECT_EQ(menuText(), "Korvelix");
  notify(g->QVR_G_selectionNotifier);
  EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, 1);
  EXPECT_TRUE(sADMItem->IsEnabled(send));
}

// A read of the selection clears the abort flag, and Send follows what it
// found, whether a section is open or not and Send was greyed or not.
TEST_F(Shell, ASelectionChangeReadsTheSelectionAndSetsSend) {
  addAll();
  g->QVR_G_paletteDialog = &palette;
  struct Case {
    bool projectOpen, sendEnabled, selected;
  } cases[] = {
      {false, false, true},  // both sections closed: a greyed Send comes back
      {false, true, true},
      {false, true, false},  // nothing to plot: Send is greyed
      {true, false, true},
      {true, true, false},
  };
  for (const auto& c : cases) {
    // The document and its selection come first, then the state of Send, and the notification
    // last, so what is checked afterwards is the handler's own work.
    openDrawing(c.selected);
    ADMItemRef send = sendItem(c.sendEnabled);
    QVR_PLT.KVL_PlProjSet = c.projectOpen;
    QVR_RUN.CANCELED = 1;
    notify(g->QVR_G_selectionNotifier);
    SCOPED_TRACE(testing::Message() << "project " << c.projectOpen << " send " << c.sendEnabled << " selected "
                                    << c.selected);
    EXPECT_EQ(QVR_RUN.CANCELED, 0);
    EXPECT_EQ(QVR_RUN.QVR_G_selectedPathCount, c.selected ? 1 : 0);
    EXPECT_EQ(sADMItem->IsEnabled(send) != 0, c.selected);
    korvhost::closeDocument();
  }
}

TEST_F(Shell, SelectionChangeWithoutADocumentDoesNotRead) {
  addAll();
  g->QVR_G_paletteDialog = &palette;
  QVR_PLT.KVL_PlProjSet = 1;
  // A read would clear this flag, so finding it still at 1 proves that none took place.
  QVR_RUN.CANCELED = 1;
  notify(g->QVR_G_selectionNotifier);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
}

TEST_F(Shell, HostDeliversOnlyToActiveNotifiers) {
  // fireNotification goes through the host to the plug-in's entry point, unlike notify, so the
  // entry has to be set first.
  korvhost::useEntry(QVR_PluginMain);
  addAll();
  g->QVR_G_paletteDialog = &palette;
  // The result is the number of notifiers the event was delivered to: 1 here, and 0 below once the
  // selection notifier is off.
  EXPECT_EQ(korvhost::fireNotification("AI Layer Set Notifier"), 1);
  EXPECT_EQ(QVR_PLT.QVR_G_skipSelectionChange, 1);
  QVR_setWatchedNotifiers(0);
  EXPECT_EQ(korvhost::fireNotification("AI Art Selection Changed Notifier"), 0);
  // Had the selection change arrived, it would have used up the skip and set this to 0.
  EXPECT_EQ(QVR_PLT.QVR_G_skipSelectionChange, 1);
}

}  // namespace
