// Fixture for the plot engine's writers: a synthetic command list for every
// emulation (entry N is "<N>", 39 is ",", 40 is ";") and file output into a
// real plot file, opened through the Carbon stand-in in a folder of its own.
// Tests fail or cut short its writes with the host's write check
// (platform/carbon/CarbonHost.h).
#pragma once
#include <string>

#include "plugin/engine/QVRplotWriter.h"
#include "tests/support/CommandLists.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

class EngineTest : public KorvTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Everything written to the plot file so far (the sink's buffer flushed).
  std::string output();
  // Output written since the last call of take(), then forgets it.
  std::string take();

  // The plot file spec handed to every writer ("panel.TXT") and the fork
  // the writers append to (QVR_G_plotFileRef).
  FSSpec spec{};
  ASInt16 plotFile = 0;

 private:
  // What the plot file holds from byte `offset` on, the sink flushed first.
  std::string readFrom(size_t offset);
  KorvTempFolder folder_{"korv-engine"};  // holds the plot file
  size_t taken_ = 0;
};
