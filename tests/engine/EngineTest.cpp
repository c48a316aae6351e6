// Synthetic command lists and a real plot file for the engine tests.
#include "tests/engine/EngineTest.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/carbon/CarbonHost.h"
#include "platform/carbon/Files.h"
#include "plugin/engine/QVRwrite.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"

// Gives an engine test a new plot file on disk, open for writing, with HPGL as the starting
// emulation, and reads back the bytes the writers put there. Reading flushes the sink first, as
// buffered text would otherwise be missing from the file.
void EngineTest::SetUp() {
  ASSERT_TRUE(korvLoadStringLists(korvSyntheticLists()));
  korvcarbon::reset();
  FSRef folder, file;
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(folder_.path().c_str()), &folder, nullptr), noErr);
  const UniChar name[] = {'p', 'a', 'n', 'e', 'l', '.', 'T', 'X', 'T'};
  // The 9 is the length of name, which has no closing zero, so the two change together.
  ASSERT_EQ(FSCreateFileUnicode(&folder, 9, name, kFSCatInfoNone, nullptr, &file, &spec), noErr);
  FSIORefNum fork = 0;
  ASSERT_EQ(FSOpenFork(&file, 0, nullptr, fsRdWrPerm, &fork), noErr);
  plotFile = fork;
  g->QVR_G_fileOutput = 1;
  QVR_RUN.QVR_G_plotFileRef = plotFile;
  QVR_PLT.KVL_PlEmul = kQVR_EmulHPGL;
}

void EngineTest::TearDown() {
  QVRflushPlotFile(plugin());
  korvcarbon::reset();
  QVRresetCommandList();
}

std::string EngineTest::readFrom(size_t offset) {
  QVRflushPlotFile(plugin());
  std::ifstream in(folder_ / "panel.TXT", std::ios::binary);
  in.seekg((std::streamoff)offset);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string EngineTest::output() { return readFrom(0); }

std::string EngineTest::take() {
  std::string fresh = readFrom(taken_);
  // Moves on by what was read: after 5 bytes taken and 3 more written, the next call returns those
  // 3.
  taken_ += fresh.size();
  return fresh;
}
