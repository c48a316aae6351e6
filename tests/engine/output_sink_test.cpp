// The output sink: file routes through the buffered writer, the direct route
// into the request record, the abort flag, and failing or short writes of the
// file layer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/carbon/CarbonHost.h"
#include "platform/carbon/Files.h"
#include "platform/host/uilog.h"
#include "plugin/engine/QVRwrite.h"
#include "tests/engine/EngineTest.h"

namespace {

class OutputSink : public EngineTest {
 protected:
  ASInt32 write(const char* text) { return QVRWriteCstring(plugin(), nullptr, spec, text); }
  // Counts the file writes from now on; every write goes through.
  std::shared_ptr<int> countWrites() {
    auto calls = std::make_shared<int>(0);
    korvcarbon::setWriteCheck([calls](FSIORefNum, ByteCount*) -> OSErr {
      ++*calls;
      return noErr;
    });
    return calls;
  }
};

TEST_F(OutputSink, TextsReachTheFileInOrderWithOneSystemWritePerBuffer) {
  const auto writeCalls = countWrites();
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    std::string text = "PD" + std::to_string(i) + "," + std::to_string(2 * i) + ";";
    EXPECT_EQ(write(text.c_str()), noErr);
    expected += text;
  }
  EXPECT_EQ(output(), expected);
  EXPECT_LE(*writeCalls, 2);  // about 13 KB: one buffer, written at the flush
}

TEST_F(OutputSink, ShortWritesAreCarriedOnUntilEveryByteIsWritten) {
  korvcarbon::cutWritesTo(7);
  std::string expected;
  for (int i = 0; i < 50; ++i) {
    write("PU1234,5678;");
    expected += "PU1234,5678;";
  }
  EXPECT_EQ(QVRflushPlotFile(plugin()), noErr);
  korvcarbon::setWriteCheck(nullptr);
  EXPECT_EQ(output(), expected);
  EXPECT_EQ(QVR_RUN.CANCELED, 0);
}

// A file layer that keeps taking nothing is a failed write, not a wait
// without end: three writes in a row that move no byte end the run.
TEST_F(OutputSink, WritesThatMoveNothingFailAfterThreeTries) {
  write("PD1,2;");
  auto calls = std::make_shared<int>(0);
  korvcarbon::setWriteCheck([calls](FSIORefNum, ByteCount* count) -> OSErr {
    ++*calls;
    *count = 0;
    return noErr;
  });
  korvhost::clearUiEvents();
  EXPECT_EQ(QVRflushPlotFile(plugin()), ioErr);
  EXPECT_EQ(*calls, 3);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  EXPECT_EQ(korvhost::uiEvents().size(), 1u);
  korvcarbon::setWriteCheck(nullptr);
  EXPECT_EQ(output(), "");
}

TEST_F(OutputSink, BothOutputFlagsStillAppendToTheFile) {
  g->QVR_G_tempFileOutput = 1;
  write("IN;");
  write("PA;");
  EXPECT_EQ(output(), "IN;PA;");
}

TEST_F(OutputSink, NothingIsWrittenForAnEmptyTextOrWhileCancelled) {
  std::memcpy(g->QVR_Answer.QVR_commandText, "kept", 5);
  QVR_RUN.CANCELED = 1;
  EXPECT_EQ(write("PD;"), noErr);
  EXPECT_STREQ(g->QVR_Answer.QVR_commandText, "kept");
  QVR_RUN.CANCELED = 0;
  EXPECT_EQ(write(""), noErr);
  EXPECT_STREQ(g->QVR_Answer.QVR_commandText, "");
  EXPECT_EQ(output(), "");
}

TEST_F(OutputSink, NoPlotFileOpenWritesNothing) {
  const auto writeCalls = countWrites();
  QVR_RUN.QVR_G_plotFileRef = 0;
  EXPECT_EQ(write("PU0,0;"), noErr);
  QVR_RUN.QVR_G_plotFileRef = plotFile;
  EXPECT_EQ(output(), "");
  EXPECT_EQ(*writeCalls, 0);
}

TEST_F(OutputSink, DirectRouteWithoutALinkLeavesTheTextInTheRecord) {
  g->QVR_G_fileOutput = 0;
  QVR_SER.SER_OSX_OUTPUT_METHOD = 4;
  g->QVR_Answer.QVR_serviceID = 0;
  std::string longest(255, 'x');
  EXPECT_EQ(write(longest.c_str()), noErr);
  EXPECT_EQ(std::string(g->QVR_Answer.QVR_commandText, 255), longest);
  EXPECT_EQ(g->QVR_Answer.QVR_commandTextPad, 0);
  EXPECT_EQ(g->QVR_Answer.QVR_commandLength, 255);
  EXPECT_EQ(g->QVR_Answer.QVR_serviceID, 0);
  EXPECT_EQ(write(""), noErr);
  EXPECT_EQ(g->QVR_Answer.QVR_commandLength, 255);  // an empty text pushes nothing
}

TEST_F(OutputSink, AFailedWriteStopsTheRunAndNamesTheFile) {
  korvcarbon::failNthWrite(1, dskFulErr);
  korvhost::clearUiEvents();
  std::string big(20000, 'a');  // more than a buffer: written at once
  EXPECT_EQ(write(big.c_str()), dskFulErr);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  ASSERT_EQ(korvhost::uiEvents().size(), 1u);
  EXPECT_NE(korvhost::uiEvents()[0].text.find("panel.TXT"), std::string::npos);
  // Nothing written to that file afterwards pretends to have succeeded.
  QVR_RUN.CANCELED = 0;
  EXPECT_EQ(write("PU;"), dskFulErr);
  EXPECT_EQ(QVRflushPlotFile(plugin()), dskFulErr);
  EXPECT_EQ(korvhost::uiEvents().size(), 1u);
}

TEST_F(OutputSink, AFailedFlushAtTheEndOfThePanelIsReported) {
  korvcarbon::failNthWrite(1, dskFulErr);
  write("IN;");
  EXPECT_EQ(QVRflushPlotFile(plugin()), dskFulErr);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
}

// A file that fails in the middle keeps what was written before: here the
// third buffer fails after its first half.
TEST_F(OutputSink, AWriteThatFailsHalfWayKeepsTheBuffersBefore) {
  auto calls = std::make_shared<int>(0);
  korvcarbon::setWriteCheck([calls](FSIORefNum, ByteCount* count) -> OSErr {
    if (++*calls < 3) return noErr;
    *count /= 2;
    return dskFulErr;
  });
  korvhost::clearUiEvents();
  std::string block(10000, 'a');
  ASInt32 first = noErr;
  for (int i = 0; i < 5 && first == noErr; ++i) first = write(block.c_str());
  if (first == noErr) first = QVRflushPlotFile(plugin());
  korvcarbon::setWriteCheck(nullptr);

  EXPECT_EQ(first, dskFulErr);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  ASSERT_FALSE(korvhost::uiEvents().empty());
  EXPECT_NE(korvhost::uiEvents().back().text.find("panel.TXT"), std::string::npos);
  EXPECT_EQ(output().size(), 25000u);  // two buffers and half of the third
}

}  // namespace
