// A host with the sample drawing open and the plug-in started, in a folder
// of its own (no device bundle: no port can be listed), and the output
// dialog opened as the palette's Send opens it, for a test to work in.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/host/dialogs.h"
#include "plugin/core/QVRGlobals.h"
#include "tests/support/TempFolder.h"

class SetupDialog : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;
  // The drawing open and selected: the sample drawing.
  virtual std::string drawing() const;

  // Starts the plug-in with the drawing open and selected, as a host starts
  // it, and shuts it down again (which saves its preferences).
  void startPlugin();
  void stopPlugin();

  // Changes the plotter model as the palette's model choice does.
  void useModel(int32_t deviceID);
  // Every command of every language given a made-up text
  // (korvLoadFilledCommandLists): every row the sections build is live,
  // and no section has the line that says a language lacks a command.
  void fillEmptyCommands();
  // Opens the output dialog, runs `body` in it and closes it with Cancel
  // unless the body ended it.
  void inDialog(const std::function<void(ADMDialogRef)>& body);
  // Opens the dialog, presses its file button and returns the plot files
  // the job wrote (their text), sorted by name.
  std::vector<std::string> fileJob(const std::function<void(ADMDialogRef)>& before = nullptr);

  // What the test sees of an item of the open dialog.
  ADMItemRef item(int32_t id) const { return korvhost::findItem(dialog, id); }
  bool has(int32_t id) const { return item(id) != nullptr; }
  bool shown(int32_t id) const { return item(id) && item(id)->visible; }
  bool enabled(int32_t id) const { return item(id) && item(id)->enabled; }
  bool on(int32_t id) const { return item(id) && item(id)->checked; }
  std::string text(int32_t id) const { return item(id) ? korvhost::shownText(item(id)) : "<none>"; }
  ASRect bounds(int32_t id) const { return item(id) ? item(id)->bounds : ASRect{-1, -1, -1, -1}; }
  int beeps() const;

  KorvTempFolder temp{"korv-setup"};
  KorvScopedEnv dataHome{"XDG_DATA_HOME", (temp / "user").string()};
  KorvScopedEnv dataDirs{"XDG_DATA_DIRS", (temp / "system").string()};
  ADMDialogRef dialog = nullptr;
  int jobs = 0;
};

// What tells the loaded model (`device`) apart from others but its media
// and name: its capability block but for the media, its series and its
// quirks. Models with one key show the same dialog and write the same files.
std::string modelGroupKey(int32_t device);

// The rows of the catalogue's maker groups, for a test instantiated once a
// maker (EveryMaker/...), and a test's name for each: the maker's name.
std::vector<int> everyMakerGroup();
std::string makerGroupTestName(const ::testing::TestParamInfo<int>& info);

// Places are compared as (top, left, bottom, right).
std::vector<int> place(const ASRect& r);
