// The serial hard-clip query (service 7): the replies of each dialect as
// they may arrive, and the whole service against simulated plotters that
// answer, answer late and in pieces, stay silent or go away.
#include <chrono>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRSerialHardClip.h"
#include "foundation/QVRSerialLine.h"
#include "plugin/core/QVRconstants.h"
#include "tests/foundation/SerialFixture.h"

namespace {

struct ReplyCase {
  const char* name;
  QVR_HardClipParser parser;
  std::string reply;
  bool found;
  double values[4];
};

TEST(HardClipReply, EachDialectsReplyGivesItsFourValues) {
  const ReplyCase cases[] = {
      {"HP-GL", kQVR_ParseHPGL, "0,0,40000,25000\r", true, {0, 0, 40000, 25000}},
      {"HP-GL with signs", kQVR_ParseHPGL, "-16160,-11040,16160,11040\r", true, {-16160, -11040, 16160, 11040}},
      {"HP-GL with a fourth comma", kQVR_ParseHPGL, "0,0,40000,25000,\r", true, {0, 0, 40000, 25000}},
      {"HP-GL with blanks", kQVR_ParseHPGL, " 0, 0, 40000, 25000\r\n", true, {0, 0, 40000, 25000}},
      {"HP-GL not complete yet", kQVR_ParseHPGL, "0,0,40000,250", false, {}},
      {"HP-GL without values", kQVR_ParseHPGL, "?\r", false, {}},
      {"Mutoh", kQVR_ParseMutoh, "0 0 30000 20000 ", true, {0, 0, 30000, 20000}},
      {"Mutoh, started again after '%'", kQVR_ParseMutoh, "7 7 %  0 0 30000 20000\r", true, {0, 0, 30000, 20000}},
      {"DM/PL after the fourth comma", kQVR_ParseDMPL, "EF,EC5,ER,Q,10,20,30000,20000\r", true, {10, 20, 30000, 20000}},
      {"DM/PL with three commas only", kQVR_ParseDMPL, "EF,EC5,ER\r", false, {}},
      {"GP-GL lower corner, CR LF", kQVR_ParseGPGLLower, "12,500\r\n", true, {12, 500, 0, 0}},
      {"GP-GL upper corner, CR LF", kQVR_ParseGPGLUpper, "38000,25000\r\n", true, {0, 0, 38000, 25000}},
      {"GP-GL not complete yet", kQVR_ParseGPGLUpper, "38000,250", false, {}},
  };
  for (const ReplyCase& c : cases) {
    double values[4] = {0, 0, 0, 0};
    EXPECT_EQ(QVR_parseHardClipReply(c.parser, c.reply.data(), c.reply.size(), values), c.found) << c.name;
    if (!c.found) continue;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(values[k], c.values[k]) << c.name << " value " << k;
  }
}

TEST(HardClipReply, AReplySplitOverReadsIsFoundOnlyWhenComplete) {
  const std::string reply = "-100,-200,40000,25000\r";
  for (size_t cut = 1; cut < reply.size(); ++cut) {
    double values[4] = {0, 0, 0, 0};
    EXPECT_FALSE(QVR_parseHardClipReply(kQVR_ParseHPGL, reply.data(), cut, values)) << cut;
  }
  double values[4] = {0, 0, 0, 0};
  ASSERT_TRUE(QVR_parseHardClipReply(kQVR_ParseHPGL, reply.data(), reply.size(), values));
  EXPECT_EQ(values[0], -100);
  EXPECT_EQ(values[3], 25000);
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
    plottersim::Language language;
    std::string query;
    Limits answer;
  } cases[] = {
      {"HP-GL", kQVR_EmulHPGL, plottersim::kHPGL, "IN;OH;", {-16160, -11040, 16160, 11040}},
      {"DM/PL", kQVR_EmulDMPL, plottersim::kDMPL, ";:;:EF,EC5,ER,Q@", {0, 0, 51000, 24000}},
      {"GP-GL", kQVR_EmulGPGL, plottersim::kGPGL, "[U", {0, 0, 38000, 25000}},
  };
  for (const auto& c : cases) {
    plottersim::Options o;
    o.language = c.language;
    o.hardClip[0] = c.answer.x1;
    o.hardClip[1] = c.answer.y1;
    o.hardClip[2] = c.answer.x2;
    o.hardClip[3] = c.answer.y2;
    startPlotter(o);
    request().QVR_emulationID = c.emulation;
    request().QVR_HARDC_3 = 7;  // the service always starts from 0
    ask(7);
    EXPECT_EQ(request().QVR_errorID, kQVR_Success) << c.name;
    EXPECT_EQ(request().QVR_serviceDone, 6) << c.name << ": the port is closed last";
    EXPECT_FALSE(QVR_SerialisOpen()) << c.name;
    const Limits got = limits();
    EXPECT_EQ(got.x1, c.answer.x1) << c.name;
    EXPECT_EQ(got.y1, c.answer.y1) << c.name;
    EXPECT_EQ(got.x2, c.answer.x2) << c.name;
    EXPECT_EQ(got.y2, c.answer.y2) << c.name;
    EXPECT_EQ(receivedAtLeast(c.query.size()), c.query) << c.name;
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

TEST_F(HardClipQuery, NoReplyIsAnErrorNeverZerosAsSuccess) {
  plottersim::Options silent, gone, graphtecSilent;
  silent.silent = true;
  gone.vanishAfter = 3;
  graphtecSilent.language = plottersim::kHPGL;  // answers no "[" or "U"
  const struct {
    const char* name;
    plottersim::Options options;
    int emulation;
  } cases[] = {
      {"silent", silent, kQVR_EmulHPGL},
      {"gone after the query", gone, kQVR_EmulHPGL},
      {"GP-GL that does not answer", graphtecSilent, kQVR_EmulGPGL},
  };
  for (const auto& c : cases) {
    startPlotter(c.options);
    request().QVR_emulationID = c.emulation;
    const double before = korvBundleSecondsWaited();
    ask(7);
    const double seconds = korvBundleSecondsWaited() - before;
    EXPECT_EQ(request().QVR_errorID, kQVR_ErrHardClipReply) << c.name;
    EXPECT_EQ(limits().x2, 0) << c.name;
    EXPECT_EQ(limits().y2, 0) << c.name;
    EXPECT_LE(seconds, 20.0) << c.name;
    EXPECT_FALSE(QVR_SerialisOpen()) << c.name;
    plotter->stop();
  }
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
