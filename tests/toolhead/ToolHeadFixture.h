// The palette of a model whose preferences offer the tool-head section,
// started through the host with the sample drawing selected; plot files of
// the head's moves go into a folder of the test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/host/dialogs.h"
#include "platform/sdk/SPTypes.h"
#include "tests/support/TempFolder.h"

class ToolHeadPalette : public ::testing::Test {
 protected:
  KorvTempFolder temp{"korv-toolhead"};
  KorvScopedEnv homeEnv{"HOME", (temp / "home").string()};
  KorvScopedEnv dataEnv{"XDG_DATA_HOME", (temp / "home" / "share").string()};
  KorvScopedEnv systemEnv{"XDG_DATA_DIRS", (temp / "system").string()};
  KorvScopedEnv documentsEnv{"XDG_DOCUMENTS_DIR", nullptr};
  ADMDialogRef palette = nullptr;
  int putFileAsked = 0;

  void SetUp() override;
  void TearDown() override;
  // Start-up with the section offered (or not) by the default model's
  // preferences; the sections above it closed, the section open.
  void start(bool offered = true);
  ADMItemRef item(ASInt32 id) { return korvhost::findItem(palette, id); }
  bool shown(ASInt32 id) { return item(id) && item(id)->visible; }
  ASRect bounds(ASInt32 id);
  std::string text(ASInt32 id) { return korvhost::shownText(item(id)); }
  void click(ASInt32 id) { korvhost::clickItem(palette, id); }
  // Clicks the buttons in order as a user would: each must show. An
  // activator (205 to 207) whose pad shows already is not needed.
  void press(std::initializer_list<ASInt32> ids);
  // Lays the axis orientation and rotation, and refreshes the palette.
  void orient(int32_t axis, uint8_t rotated);
  // The point of sub-manager 0 (offset), 1 (parking) or 2 (position).
  static double& pointX(int sub);
  static double& pointY(int sub);
  // The height above the section: palette title row, project and tile
  // sections as they stand.
  int heightAbove();
  // The plot file of the last job to a file ("" when none was written).
  std::string lastPlotFile();
  std::filesystem::path outDir() const { return temp / "out"; }
  std::filesystem::path lastJobFolder;
  // Called in the put-file dialog of a job, while it runs.
  std::function<void()> duringJob;
};

// Where the last move of the raised head ended in an HP-GL plot file, or in
// the bytes a plotter received, as the tests' plot reader plays them: its two
// coordinates in plotter units; false when there is none.
bool korvLastTravel(const std::string& plotFile, long* x, long* y);
bool korvLastTravelIn(const std::string& commands, long* x, long* y);
