// The serial hard-clip query (service 7): the replies of each dialect as
// they may arrive, and the whole service against simulated plotters that
// answer, answer late and in pieces, stay silent or go away.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRSerialHardClip.h"
#include "foundation/QVRSerialLine.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdmplResolution.h"
#include "tests/foundation/SerialFixture.h"

namespace {

struct ReplyCase {
  const char* name;
  QVR_HardClipParser parser;
  std::string reply;
  QVR_HardClipReplyState state;
  double values[4];
};

constexpr QVR_HardClipReplyState kFound = kQVR_ReplyFound, kMore = kQVR_ReplyIncomplete, kRefused = kQVR_ReplyRefused,
                                 kWhole = kQVR_ReplyWholeIfEnded;

TEST(HardClipReply, EachDialectsReplyGivesItsFourValues) {
  const ReplyCase cases[] = {
      {"HP-GL", kQVR_ParseHPGL, "0,0,40000,25000\r", kFound, {0, 0, 40000, 25000}},
      {"HP-GL with signs", kQVR_ParseHPGL, "-16160,-11040,16160,11040\r", kFound, {-16160, -11040, 16160, 11040}},
      {"HP-GL with a fourth comma", kQVR_ParseHPGL, "0,0,40000,25000,\r", kFound, {0, 0, 40000, 25000}},
      {"HP-GL with blanks", kQVR_ParseHPGL, " 0, 0, 40000, 25000\r\n", kFound, {0, 0, 40000, 25000}},
      {"HP-GL, blanks after numbers", kQVR_ParseHPGL, "0 ,0 ,40000 ,25000 \r", kFound, {0, 0, 40000, 25000}},
      {"HP-GL not complete yet", kQVR_ParseHPGL, "0,0,40000,250", kMore, {}},
      {"HP-GL without values", kQVR_ParseHPGL, "?\r", kMore, {}},
      {"HP-GL, a stray byte after y2 and no digit", kQVR_ParseHPGL, "0,0,40000,25000?x", kFound, {0, 0, 40000, 25000}},
      {"HP-GL, a stray byte after y2 received last", kQVR_ParseHPGL, "0,0,40000,2500?", kWhole, {0, 0, 40000, 2500}},
      {"HP-GL ended by ';', no line end", kQVR_ParseHPGL, "0,0,2000,1500;", kWhole, {0, 0, 2000, 1500}},
      {"Mutoh", kQVR_ParseMutoh, "0 0 30000 20000 ", kFound, {0, 0, 30000, 20000}},
      {"Mutoh, started again after '%'", kQVR_ParseMutoh, "7 7 %  0 0 30000 20000\r", kFound, {0, 0, 30000, 20000}},
      {"DM/PL after the fourth comma", kQVR_ParseDMPL, "EF,EC5,ER,Q,10,20,30000,20000\r", kFound, {10, 20, 30000, 20000}},
      {"DM/PL with three commas only", kQVR_ParseDMPL, "EF,EC5,ER\r", kMore, {}},
      {"GP-GL lower corner, CR LF", kQVR_ParseGPGLLower, "12,500\r\n", kFound, {12, 500, 0, 0}},
      {"GP-GL upper corner, CR LF", kQVR_ParseGPGLUpper, "38000,25000\r\n", kFound, {0, 0, 38000, 25000}},
      {"GP-GL not complete yet", kQVR_ParseGPGLUpper, "38000,250", kMore, {}},
      {"GP-GL, a stray byte after y2 received last", kQVR_ParseGPGLUpper, "38000,25?", kWhole, {0, 0, 38000, 25}},
  };
  for (const ReplyCase& c : cases) {
    double values[4] = {0, 0, 0, 0};
    EXPECT_EQ(QVR_parseHardClipReply(c.parser, c.reply.data(), c.reply.size(), values), c.state) << c.name;
    if (c.state != kFound && c.state != kWhole) continue;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(values[k], c.values[k]) << c.name << " value " << k;
  }
}

// A byte that is no digit inside a number is never passed over: "4000?5"
// is no 40005, nor 4000. Every dialect refuses such a reply, wherever the
// number stands, and its values stay as they were.
TEST(HardClipReply, AByteThatIsNoDigitInsideANumberRefusesTheReply) {
  const ReplyCase cases[] = {
      {"HP-GL x2", kQVR_ParseHPGL, "0,0,4000?5,25000\r", kRefused, {}},
      {"HP-GL x1, a letter", kQVR_ParseHPGL, "1A0,0,40000,25000\r", kRefused, {}},
      {"HP-GL y2, digits after the stray byte", kQVR_ParseHPGL, "0,0,40000,2500?5\r", kRefused, {}},
      {"HP-GL, a blank inside a number", kQVR_ParseHPGL, "0,0,400 00,25000\r", kRefused, {}},
      {"HP-GL, a second decimal point", kQVR_ParseHPGL, "0,0,40000.5.5,25000\r", kRefused, {}},
      {"Mutoh", kQVR_ParseMutoh, "0 0 300?00 20000 ", kRefused, {}},
      {"Mutoh, a comma inside a number", kQVR_ParseMutoh, "0 0 30,000 20000 ", kRefused, {}},
      {"DM/PL", kQVR_ParseDMPL, "EF,EC5,ER,Q,10,2#0,30000,20000\r", kRefused, {}},
      {"GP-GL lower corner, first value", kQVR_ParseGPGLLower, "1?2,500\r\n", kRefused, {}},
      {"GP-GL upper corner, second value", kQVR_ParseGPGLUpper, "38000,25?000\r\n", kRefused, {}},
  };
  for (const ReplyCase& c : cases) {
    double values[4] = {7, 7, 7, 7};
    EXPECT_EQ(QVR_parseHardClipReply(c.parser, c.reply.data(), c.reply.size(), values), c.state) << c.name;
    EXPECT_EQ(values[2], 7) << c.name;
  }
}

TEST(HardClipReply, AReplySplitOverReadsIsFoundOnlyWhenComplete) {
  const std::string reply = "-100,-200,40000,25000\r";
  for (size_t cut = 1; cut < reply.size(); ++cut) {
    double values[4] = {0, 0, 0, 0};
    EXPECT_EQ(QVR_parseHardClipReply(kQVR_ParseHPGL, reply.data(), cut, values), kMore) << cut;
  }
  double values[4] = {0, 0, 0, 0};
  ASSERT_EQ(QVR_parseHardClipReply(kQVR_ParseHPGL, reply.data(), reply.size(), values), kFound);
  EXPECT_EQ(values[0], -100);
  EXPECT_EQ(values[3], 25000);

  // Where a read splits a reply decides nothing: the bytes received so far
  // are not complete yet (or whole only if nothing follows), or they tell
  // what the whole reply tells.
  const ReplyCase wholes[] = {
      {"HP-GL", kQVR_ParseHPGL, "0,0,40000,25000?x", kFound, {0, 0, 40000, 25000}},
      {"HP-GL, a stray byte inside y2", kQVR_ParseHPGL, "0,0,40000,2500?5\r", kRefused, {}},
      {"GP-GL upper corner, a stray byte inside y2", kQVR_ParseGPGLUpper, "38000,25?000\r\n", kRefused, {}},
      {"Mutoh, a stray byte inside a number before '%'", kQVR_ParseMutoh, "1?5 % 0 0 30000 20000 ", kRefused, {}},
      {"Mutoh, four values before '%'", kQVR_ParseMutoh, "1 2 3 4 % 0 0 30000 20000 ", kFound, {1, 2, 3, 4}},
  };
  for (const ReplyCase& c : wholes)
    for (size_t cut = 1; cut <= c.reply.size(); ++cut) {
      double got[4] = {0, 0, 0, 0};
      const QVR_HardClipReplyState state = QVR_parseHardClipReply(c.parser, c.reply.data(), cut, got);
      if (cut == c.reply.size()) {
        EXPECT_EQ(state, c.state) << c.name;
      }
      EXPECT_TRUE(state == kMore || state == kWhole || state == c.state) << c.name << ", the first " << cut << " bytes";
      if (state != kFound) continue;
      for (int k = 0; k < 4; ++k) EXPECT_EQ(got[k], c.values[k]) << c.name << ", the first " << cut << " bytes";
    }
}

class HardClipQuery : public SerialBundleTest {
 protected:
  struct Limits {
    double x1, y1, x2, y2;
  };
  Limits limits() {
    const QVR_KorvelixStruct& a = request();
    return {a.QVR_HARDC_1, a.QVR_HARDC_2, a.QVR_HARDC_3, a.QVR_HARDC_4};
  }
};

TEST_F(HardClipQuery, EachDialectIsAskedInItsOwnWords) {
  const struct {
    const char* name;
    int emulation;
    int variant;
    plottersim::Language language;
    std::string query;
    Limits plotter;  // what the plotter reports: in its units, or in mm where inMm
    bool inMm;
    Limits answer;
    double unitsNamed;  // the unit (per mm) of the DM/PL code the record brings back; 0: none
  } cases[] = {
      {"HP-GL", kQVR_EmulHPGL, 0, plottersim::kHPGL, "IN;OH;", {-16160, -11040, 16160, 11040}, false,
       {-16160, -11040, 16160, 11040}, 0},
      {"DM/PL", kQVR_EmulDMPL, 0, plottersim::kDMPL, ";:;:EF,EC5,ER,Q@", {0, 0, 51000, 24000}, false,
       {0, 0, 51000, 24000}, 7.874},
      // A plotter 40 by 24 inches answers in the unit each query names.
      {"DM/PL in 0.005 inch", kQVR_EmulDMPL, 0, plottersim::kDMPL, ";:;:EF,EC5,ER,Q@", {0, 0, 1016, 609.6}, true,
       {0, 0, 8000, 4800}, 7.874},
      {"Ioline DM/PL in 0.025 mm", kQVR_EmulIolineDMPL, 1, plottersim::kDMPL, ";:EH,ECN,ER,Q@", {0, 0, 1016, 609.6},
       true, {0, 0, 40640, 24384}, 40},
      {"DM/PL in 0.1 mm", kQVR_EmulDMPL, 7, plottersim::kDMPL, ";:;:EF,ECM,ER,Q@", {0, 0, 1016, 609.6}, true,
       {0, 0, 10160, 6096}, 10},
      {"DM/PL in 0.001 inch", kQVR_EmulDMPL, 2, plottersim::kDMPL, ";:;:EH,EC1,ER,Q@", {0, 0, 1016, 609.6}, true,
       {0, 0, 40000, 24000}, 39.37},
      {"GP-GL", kQVR_EmulGPGL, 0, plottersim::kGPGL, "[U", {0, 0, 38000, 25000}, false, {0, 0, 38000, 25000}, 0},
  };
  // A port taken beforehand (service 19, which sends nothing) is asked as
  // one the query opens itself, and let go of the same way.
  for (const bool takenFirst : {false, true})
    for (const auto& c : cases) {
      const std::string name = std::string(c.name) + (takenFirst ? ", the port taken first" : "");
      plottersim::Options o;
      o.language = c.language;
      o.hardClip[0] = c.plotter.x1;
      o.hardClip[1] = c.plotter.y1;
      o.hardClip[2] = c.plotter.x2;
      o.hardClip[3] = c.plotter.y2;
      o.hardClipInMm = c.inMm;
      startPlotter(o);
      request().QVR_emulationID = c.emulation;
      request().QVR_queryVariant = c.variant;
      if (takenFirst) {
        ask(19);
        ASSERT_EQ(request().QVR_errorID, kQVR_Success) << name;
        ASSERT_TRUE(QVR_SerialisOpen()) << name;
      }
      request().QVR_HARDC_3 = 7;  // the service always starts from 0
      ask(7);
      EXPECT_EQ(request().QVR_errorID, kQVR_Success) << name;
      EXPECT_EQ(request().QVR_serviceDone, 6) << name << ": the port is closed last";
      EXPECT_FALSE(QVR_SerialisOpen()) << name;
      const Limits got = limits();
      EXPECT_EQ(got.x1, c.answer.x1) << name;
      EXPECT_EQ(got.y1, c.answer.y1) << name;
      EXPECT_EQ(got.x2, c.answer.x2) << name;
      EXPECT_EQ(got.y2, c.answer.y2) << name;
      EXPECT_EQ(receivedAtLeast(c.query.size()), c.query) << name;
      EXPECT_EQ(QVR_dmplUnitsNamed(request().QVR_commandText, sizeof request().QVR_commandText), c.unitsNamed) << name;
      plotter->stop();
    }
}

TEST_F(HardClipQuery, ALateReplyInPiecesIsRead) {
  plottersim::Options o;
  o.manualTiming = true;
  o.replyPieces = 4;
  o.hardClip[2] = 12345;
  startPlotter(o);
  // Each piece comes after the bundle waited for it in vain once.
  int released = 0;
  KorvFastClock::onWait([&] {
    if (released < o.replyPieces) released += plotter->release(kKorvPatienceSeconds);
  });
  ask(7);
  KorvFastClock::onWait(nullptr);
  EXPECT_EQ(released, o.replyPieces);
  EXPECT_EQ(request().QVR_errorID, kQVR_Success);
  EXPECT_EQ(limits().x2, 12345);
}

// GP-GL is asked twice: a byte the plotter sends after its first answer
// was taken (here once the bundle has waited a moment) is dropped before the
// second question, never read into the second answer.
TEST_F(HardClipQuery, AStrayByteAfterTheFirstAnswerIsNotReadIntoTheSecond) {
  plottersim::Options o;
  o.language = plottersim::kGPGL;
  o.clipReply = plottersim::kClipStray;
  o.manualTiming = true;
  o.hardClip[2] = 2400;
  o.hardClip[3] = 2000;
  startPlotter(o);
  // Whatever waits for its time comes after a wait of the bundle ran out:
  // the answer to "[", its stray byte, then the answer to "U".
  KorvFastClock::onWait([&] { plotter->release(0.2); });
  request().QVR_emulationID = kQVR_EmulGPGL;
  ask(7);
  KorvFastClock::onWait(nullptr);
  EXPECT_EQ(request().QVR_errorID, kQVR_Success);
  EXPECT_EQ(limits().x2, 2400);
  EXPECT_EQ(limits().y2, 2000);
  EXPECT_EQ(receivedAtLeast(2), "[U");
}

// A plotter that does not answer is told apart from one that went away and
// from one whose answer is cut short or not valid; none of them gives
// values, and none waits long.
TEST_F(HardClipQuery, EachAnswerThatGivesNoValuesHasItsOwnCode) {
  plottersim::Options silent, gone, graphtecSilent, cut, junk, garbage, cutGPGL, junkGPGL;
  silent.silent = true;
  gone.vanishAfter = 3;
  graphtecSilent.language = plottersim::kHPGL;  // answers no "[" or "U"
  cut.clipReply = plottersim::kClipCut;
  junk.clipReply = plottersim::kClipJunk;
  garbage.clipReply = plottersim::kClipGarbage;
  cutGPGL.language = plottersim::kGPGL;
  cutGPGL.clipReply = plottersim::kClipCut;
  junkGPGL.language = plottersim::kGPGL;
  junkGPGL.clipReply = plottersim::kClipJunk;
  const struct {
    const char* name;
    plottersim::Options options;
    int emulation;
    int code;
  } cases[] = {
      {"silent", silent, kQVR_EmulHPGL, kQVR_ErrHardClipSilent},
      {"gone once it had the query", gone, kQVR_EmulHPGL, kQVR_ErrPlotterGone},
      {"GP-GL that does not answer", graphtecSilent, kQVR_EmulGPGL, kQVR_ErrHardClipSilent},
      {"an answer cut short", cut, kQVR_EmulHPGL, kQVR_ErrHardClipCut},
      {"a GP-GL answer cut short", cutGPGL, kQVR_EmulGPGL, kQVR_ErrHardClipCut},
      {"junk inside a number", junk, kQVR_EmulHPGL, kQVR_ErrHardClipReply},
      {"junk inside a GP-GL number", junkGPGL, kQVR_EmulGPGL, kQVR_ErrHardClipReply},
      {"garbage", garbage, kQVR_EmulHPGL, kQVR_ErrHardClipReply},
  };
  // A read asked to hold the port for its job lets go of it all the same:
  // no job follows a read that gave no values.
  for (const bool hold : {false, true})
    for (const auto& c : cases) {
      const std::string name = std::string(c.name) + (hold ? ", held for the job" : "");
      startPlotter(c.options);
      request().QVR_emulationID = c.emulation;
      request().QVR_holdLink = hold ? 1 : 0;
      const double before = korvBundleSecondsWaited();
      ask(7);
      request().QVR_holdLink = 0;
      const double seconds = korvBundleSecondsWaited() - before;
      EXPECT_EQ(request().QVR_errorID, c.code) << name;
      EXPECT_EQ(limits().x2, 0) << name;
      EXPECT_EQ(limits().y2, 0) << name;
      EXPECT_LE(seconds, 20.0) << name;
      EXPECT_FALSE(QVR_SerialisOpen()) << name;
      plotter->stop();
    }
}

// A whole answer that ends in a byte that is no line end is taken once
// nothing more came for a moment, not waited for as the rest of an answer.
TEST_F(HardClipQuery, AWholeAnswerWithoutALineEndIsTaken) {
  const int plotterEnd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  char name[128] = {};
  ASSERT_TRUE(plotterEnd >= 0 && grantpt(plotterEnd) == 0 && unlockpt(plotterEnd) == 0 &&
              ptsname_r(plotterEnd, name, sizeof name) == 0);
  usePort(name);
  // The plotter answers once the bundle has waited for it.
  bool answered = false;
  KorvFastClock::onWait([&] {
    if (answered) return;
    answered = true;
    const char reply[] = "0,0,2000,1500;";
    EXPECT_EQ(::write(plotterEnd, reply, sizeof reply - 1), (ssize_t)(sizeof reply - 1));
  });
  const double before = korvBundleSecondsWaited();
  ask(7);
  KorvFastClock::onWait(nullptr);
  close(plotterEnd);
  EXPECT_EQ(request().QVR_errorID, kQVR_Success);
  EXPECT_EQ(limits().x2, 2000);
  EXPECT_EQ(limits().y2, 1500);
  EXPECT_LE(korvBundleSecondsWaited() - before, 5.0) << "a wait for the answer, one for more, the close's pause";
}

TEST_F(HardClipQuery, WithoutAPortNothingIsOpened) {
  request().QVR_portInPaths[0] = nullptr;
  request().QVR_HARDC_1 = 5;
  ask(7);
  EXPECT_EQ(request().QVR_errorID, kQVR_ErrNoBSDIn);
  EXPECT_EQ(limits().x1, 0);
}

TEST_F(HardClipQuery, GraphtecInItsHPGLModeIsReadAsHPGL) {
  startPlotter();
  request().QVR_emulationID = kQVR_EmulGPGL;
  request().QVR_queryVariant = 2;
  ask(7);
  // The simulator speaks HP-GL: it answers no query of that form.
  EXPECT_EQ(request().QVR_emulationID, kQVR_EmulGraphtecHPGL);
  const std::string query = "\x1b%0B\x03NP4,\x03NP7,70,\x03NP7,76,!ST1;";
  EXPECT_EQ(receivedAtLeast(query.size()), query);
}

}  // namespace
