// Fixture for the plot engine's writers: a synthetic command list for every
// emulation (entry N is "<N>", 39 is ",", 40 is ";"), file output into an
// in-memory plot file, and a way to make the n-th system write fail.
#pragma once
#include <string>

#include "plugin/engine/QVRplotWriter.h"
#include "tests/support/TestEnv.h"

class EngineTest : public KorvTest {
 public:
  // System writes seen by the in-memory file system.
  static int writeCalls;
  // When > 0, the write with this number (1-based) fails with dskFulErr.
  static int failWrite;
  // When > 0, each write moves at most this many bytes.
  static int shortWrite;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Everything written to the plot file so far (the sink's buffer flushed).
  std::string output();
  // Output written since the last call of take(), then forgets it.
  std::string take();

  // The plot file spec handed to every writer ("panel.TXT").
  FSSpec spec{};
  static constexpr ASInt16 kPlotFile = 7;

 private:
  size_t taken_ = 0;
};
