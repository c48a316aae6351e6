// Reading the plotter's hard clip from the plug-in: the read button's action
// against the device bundle (on its fast clock) and a simulated plotter on
// a pseudo-terminal, where the answered limits become the panel size and
// the tiling; and, against the scripted bundle, which requests are made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/corefoundation/CFString.h"
#include "platform/host/dialogs.h"
#include "platform/host/uilog.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/engine/QVRreadHarclip.h"
#include "plugin/core/QVRconstants.h"
#include "tests/devicelink/BundleFixture.h"
#include "tests/support/TestEnv.h"
#include "tools/plotter-sim/PlotterSim.h"

namespace {


std::vector<std::string> messages() {
  std::vector<std::string> out;
  for (const korvhost::UiEvent& e : korvhost::uiEvents())
    if (e.kind != korvhost::UiEvent::Beep) out.push_back(korvhost::describe(e));
  return out;
}

void copyText(char (&into)[256], const std::string& text) {
  std::strncpy(into, text.c_str(), sizeof into - 1);
  into[sizeof into - 1] = 0;
}

// A serial model (HP-GL at 40 units per millimetre unless a test says
// otherwise) with a 3000 by 2000 point project selected.
class HardClipReading : public KorvTest {
 protected:
  void SetUp() override {
    g->QVR_G_defaultSetup.QVR_DEF_SOX_SERIALREADY = 1;
    g->QVR_G_defaultSetup.QVR_DEF_PlResX = 40;
    QVR_SER.SER_OSX_OUTPUT_METHOD = 2;
    QVR_SER.KVL_SBaudrate = 14;
    QVR_SER.KVL_SDatabits = 1;
    QVR_SER.KVL_SHandshake = 2;
    QVR_PLT.KVL_PlEmul = kQVR_EmulHPGL;
    QVR_PLT.KVL_PlXPAN = 1000;
    QVR_PLT.KVL_PlYPAN = 500;
    QVR_OUT.QVR_DBL_PROJET_ROT_CAD_MARGE.right = 3000;
    QVR_OUT.QVR_DBL_PROJET_ROT_CAD_MARGE.top = 2000;
    QVR_RUN.QVR_G_selectedPathCount = 1;
    g->QVR_G_fileOutput = g->QVR_G_tempFileOutput = 1;
  }
  void TearDown() override { korvhost::setModalHandler(nullptr); }

  // The device bundle, found as start-up finds it.
  void useDeviceBundle() {
    folders.installFoundation(folders.userFolder, KORV_FAST_FOUNDATION);
    g->QVR_Answer.QVR_serviceID = kQVR_ServiceFindBundle;
    QVR_pushKorvelix(plugin());
    ASSERT_EQ(g->QVR_Answer.QVR_errorID, kQVR_Success);
  }
  // A plotter answering `limits` (in millimetres where `inMm`: in the unit
  // the query asks for); it becomes the chosen serial port.
  void plotterAnswering(plottersim::Language language, double x1, double y1, double x2, double y2,
                        bool silent = false, plottersim::ClipReply reply = plottersim::kClipGood,
                        bool inMm = false) {
    plottersim::Options o;
    o.language = language;
    o.hardClipInMm = inMm;
    o.clipReply = reply;
    o.hardClip[0] = x1;
    o.hardClip[1] = y1;
    o.hardClip[2] = x2;
    o.hardClip[3] = y2;
    o.silent = silent;
    plotter = std::make_unique<plottersim::Simulator>(o);
    std::string error;
    ASSERT_TRUE(plotter->open(&error)) << error;
    plotter->start();
    copyText(QVR_SER.KVL_SOX_bsdName, plotter->path().substr(5));
    copyText(QVR_SER.KVL_SOX_BsdPortOut, plotter->path());
    copyText(QVR_SER.KVL_SOX_BsdPortIn, plotter->path());
  }

  KorvBundleFolders folders;
  std::unique_ptr<plottersim::Simulator> plotter;
};

TEST_F(HardClipReading, TheAnsweredLimitsBecomeThePanelSizeAndTheTiling) {
  struct Case {
    const char* name;
    int emulation;
    plottersim::Language language;
    double resolution;
    double limits[4];
    bool inMm;  // the limits are the plotter's millimetres, answered in the unit it is asked in
    double lengthMM, heightMM;
    int tilesX, tilesY;
  };
  const Case cases[] = {
      {"HP-GL", kQVR_EmulHPGL, plottersim::kHPGL, 40, {-16000, -10000, 24000, 15000}, false, 1000, 625, 2, 2},
      // A DM/PL plotter answers in the unit its query names (0.005 inch),
      // whatever the model's step.
      {"DM/PL", kQVR_EmulDMPL, plottersim::kDMPL, 40, {0, 0, 609.6, 1016}, true, 609.6, 1016, 2, 1},
      {"DM/PL on a step of 0.1 mm", kQVR_EmulDMPL, plottersim::kDMPL, 10, {0, 0, 609.6, 1016}, true, 609.6, 1016, 2, 1},
      {"Ioline DM/PL", kQVR_EmulIolineDMPL, plottersim::kDMPL, 40, {0, 0, 1524, 914.4}, true, 1524, 914.4, 1, 1},
      {"GP-GL", kQVR_EmulGPGL, plottersim::kGPGL, 20, {0, 0, 30000, 20000}, false, 1500, 1000, 1, 1},
      // A model of another maker has no GP-GL step: the answer is in 0.05 mm.
      {"GP-GL elsewhere", kQVR_EmulGPGL, plottersim::kGPGL, 40, {0, 0, 30000, 20000}, false, 1500, 1000, 1, 1},
  };
  useDeviceBundle();
  for (const Case& c : cases) {
    plotterAnswering(c.language, c.limits[0], c.limits[1], c.limits[2], c.limits[3], false, plottersim::kClipGood,
                     c.inMm);
    QVR_PLT.KVL_PlEmul = c.emulation;
    g->QVR_G_defaultSetup.QVR_DEF_PlResX = c.resolution;
    korvhost::clearUiEvents();
    EXPECT_EQ(QVR_readHardClip(plugin(), nullptr, FSSpec{}), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{}) << c.name;
    EXPECT_EQ(QVR_RUN.CANCELED, 0) << c.name;
    // Whole plotter units of 0.005 inch are read within 0.01 mm.
    const double slack = c.inMm ? 0.01 * kQVR_PointsPerMillimetre : 1e-6;
    EXPECT_NEAR(QVR_PLT.KVL_PlXPAN, c.lengthMM * kQVR_PointsPerMillimetre, slack) << c.name;
    EXPECT_NEAR(QVR_PLT.KVL_PlYPAN, c.heightMM * kQVR_PointsPerMillimetre, slack) << c.name;
    EXPECT_EQ(QVR_OUT.QVR_G_tileCountX, c.tilesX) << c.name;
    EXPECT_EQ(QVR_OUT.QVR_G_tileCountY, c.tilesY) << c.name;
    EXPECT_EQ(QVR_OUT.QVR_DBL_1TILEAREA.right, QVR_PLT.KVL_PlXPAN) << c.name;
    plotter->stop();
  }
}

// A plotter answers in the step it works in, the one a job started now
// would write in, whatever step the model still holds from the catalogue or
// the last job (40 units per millimetre here): a Mimaki's is the one its
// resolution radio shows chosen (0.01 mm), though the output dialog that
// shows it was never opened; the Anagraph language's is its resolution
// column's, or 1000 to the inch on a model that has none.
TEST_F(HardClipReading, TheAnswerIsReadInTheStepAJobWouldWriteIn) {
  struct Case {
    const char* name;
    QVRDeviceID device;
    QVRFamilyID family;
    int emulation;
    uint8_t expertSection;
    int32_t resID;
    double limits[2];  // x2, y2 in the plotter's units
    double lengthMM, heightMM;
  };
  const Case cases[] = {
      {"Mimaki at 0.01 mm", 20332, kQVR_FamilyMimaki, kQVR_EmulMimaki, 1, kQVR_Resolution2, {297000, 42000}, 2970, 420},
      {"Anagraph Express 60 at 0.0025 mm", 20104, kQVR_FamilyAnagraph, kQVR_EmulAnagraph, 1, kQVR_Resolution4,
       {393700, 196850}, 1000, 500},
      {"Anagraph language on a Mimaki", 20332, kQVR_FamilyMimaki, kQVR_EmulAnagraph, 1, kQVR_Resolution2,
       {39370, 19685}, 1000, 500},
      {"Anagraph language on HP-GL Generic", 20300, kQVR_FamilyHPGL, kQVR_EmulAnagraph, 0,
       kQVR_Resolution1, {39370, 19685}, 1000, 500},
  };
  useDeviceBundle();
  for (const Case& c : cases) {
    plotterAnswering(plottersim::kHPGL, 0, 0, c.limits[0], c.limits[1]);
    g->KVL_DeviceID = c.device;
    g->QVR_G_defaultSetup.QVR_DEF_FamilyID = c.family;
    g->QVR_G_defaultSetup.QVR_DEF_PlResX = 40;
    QVR_PLT.KVL_PlEmul = c.emulation;
    QVR_PLT.KVL_PlMore = c.expertSection;
    QVR_PLT.KVL_PlResUnit = kQVR_ResUnitMmStep;
    QVR_PLT.KVL_PlResID = c.resID;
    korvhost::clearUiEvents();
    EXPECT_EQ(QVR_readHardClip(plugin(), nullptr, FSSpec{}), 0) << c.name;
    EXPECT_EQ(messages(), std::vector<std::string>{}) << c.name;
    EXPECT_NEAR(QVR_PLT.KVL_PlXPAN, c.lengthMM * kQVR_PointsPerMillimetre, 1e-6) << c.name;
    EXPECT_NEAR(QVR_PLT.KVL_PlYPAN, c.heightMM * kQVR_PointsPerMillimetre, 1e-6) << c.name;
    plotter->stop();
  }
}

// An answer that is no panel (not positive, not finite, beyond what a
// panel can be) is refused as not valid; the panel size stays and nothing
// claims a size came from the plotter.
TEST_F(HardClipReading, AnAnswerThatIsNoPanelIsRefusedAsNotValid) {
  const struct {
    const char* name;
    plottersim::ClipReply reply;
    double limits[4];
  } cases[] = {
      {"x2 below x1", plottersim::kClipGood, {4000, 0, 0, 4000}},
      {"zero-sized", plottersim::kClipZero, {0, 0, 4000, 4000}},
      {"the corners reversed", plottersim::kClipReversed, {0, 0, 4000, 4000}},
      {"a number of 300 digits", plottersim::kClipTooLong, {0, 0, 4000, 4000}},
      {"beyond the panel range", plottersim::kClipGood, {0, 0, 99999999999999, 99999999999999}},
  };
  useDeviceBundle();
  for (const auto& c : cases) {
    plotterAnswering(plottersim::kHPGL, c.limits[0], c.limits[1], c.limits[2], c.limits[3], false, c.reply);
    korvhost::clearUiEvents();
    QVR_readHardClip(plugin(), nullptr, FSSpec{});
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_NE(shown[0].find("The plotter's hard-clip answer is not valid."), std::string::npos) << shown[0];
    EXPECT_EQ(QVR_PLT.KVL_PlXPAN, 1000) << c.name;
    EXPECT_EQ(QVR_PLT.KVL_PlYPAN, 500) << c.name;
    plotter->stop();
  }

  // A number ends at its decimal point: 4000.5 units are 100 mm, not 1000.
  plotterAnswering(plottersim::kHPGL, 0, 0, 4000, 2000, false, plottersim::kClipDecimal);
  korvhost::clearUiEvents();
  QVR_readHardClip(plugin(), nullptr, FSSpec{});
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_NEAR(QVR_PLT.KVL_PlXPAN, 100 * kQVR_PointsPerMillimetre, 1e-6);
  EXPECT_NEAR(QVR_PLT.KVL_PlYPAN, 50 * kQVR_PointsPerMillimetre, 1e-6);
  plotter->stop();

  // A model without a resolution: nothing is divided by it.
  g->QVR_G_defaultSetup.QVR_DEF_PlResX = 0;
  QVR_PLT.KVL_PlXPAN = 1000;
  plotterAnswering(plottersim::kHPGL, 0, 0, 4000, 4000);
  QVR_readHardClip(plugin(), nullptr, FSSpec{});
  EXPECT_EQ(QVR_PLT.KVL_PlXPAN, 1000);
}

TEST_F(HardClipReading, ASilentPlotterIsReportedAndThePanelSizeStays) {
  useDeviceBundle();
  plotterAnswering(plottersim::kHPGL, 0, 0, 40000, 25000, true);
  korvhost::clearUiEvents();
  QVR_readHardClip(plugin(), nullptr, FSSpec{});
  const std::vector<std::string> shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("The plotter did not answer the hard-clip query."), std::string::npos) << shown[0];
  EXPECT_EQ(QVR_PLT.KVL_PlXPAN, 1000);
  EXPECT_EQ(QVR_PLT.KVL_PlYPAN, 500);
  EXPECT_EQ(QVR_RUN.CANCELED, 0) << "the read is over";
}

// The port dialog lists no port of the method: the user is told, in the
// method's words, and no hard clip is asked for.
TEST_F(HardClipReading, WithoutAPortTheUserIsToldAndNothingIsAsked) {
  ASSERT_TRUE(korvStartFakeBundle(folders, plugin()));
  const struct {
    int method;
    int query;
    const char* told;
  } cases[] = {{kQVR_OutputSerial, kQVR_ServiceSerialHardClip, "No serial port seams to be available at this moment"},
               {kQVR_OutputUSB, kQVR_ServiceUSBHardClip, "No USB plotter of the chosen model is connected."}};
  for (const auto& c : cases) {
    SCOPED_TRACE("method " + std::to_string(c.method));
    QVR_SER.SER_OSX_OUTPUT_METHOD = c.method;
    // The model offers the method (the serial one's offers no other).
    g->QVR_G_defaultSetup.QVR_DEF_SOX_USBREADY = c.method == kQVR_OutputUSB;
    korvhost::clearUiEvents();
    QVR_readHardClip(plugin(), nullptr, FSSpec{});
    EXPECT_EQ(QVR_RUN.CANCELED, 1);
    const std::vector<int> calls = korvfake::calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), c.query), 0);
    const std::vector<std::string> shown = messages();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [&](const std::string& s) { return s.find(c.told) != std::string::npos; }),
              1)
        << ::testing::PrintToString(shown);
  }
}

TEST_F(HardClipReading, AUSBLinkThatCouldNotBeSetUpIsNotQueried) {
  ASSERT_TRUE(korvStartFakeBundle(folders, plugin()));
  QVR_SER.SER_OSX_OUTPUT_METHOD = 1;
  g->QVR_G_defaultSetup.QVR_DEF_SOX_USBREADY = 1;
  g->QVR_Answer.QVR_USBDevices[0].locationID = 0x14100001;
  korvfake::answer(kQVR_ServiceUSBSetup, 28004);
  QVR_readHardClip(plugin(), nullptr, FSSpec{});
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  const std::vector<int> calls = korvfake::calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), kQVR_ServiceUSBHardClip), 0);
  EXPECT_EQ(QVR_PLT.KVL_PlXPAN, 1000);
}

// A bundle that brings back no DM/PL query leaves the answer to the step a
// job would write in (0.005 inch here): a resolution code an earlier write
// left in the record (0.1 mm) names no unit.
TEST_F(HardClipReading, ADMPLAnswerIsNotReadInTheUnitOfAnEarlierWrite) {
  ASSERT_TRUE(korvStartFakeBundle(folders, plugin()));
  korvfake::answer(kQVR_ServiceSerialHardClip, kQVR_Success);
  QVR_PLT.KVL_PlEmul = kQVR_EmulDMPL;
  QVR_PLT.KVL_PlResUnit = kQVR_ResUnitInchStep;
  QVR_PLT.KVL_PlResID = kQVR_Resolution2;
  std::strcpy(g->QVR_Answer.QVR_commandText, ";:ECM,EF,P1,A,U0,0,");
  EXPECT_EQ(QVR_readHarclipResult(plugin(), nullptr, FSSpec{}), 0);
  // The limits assumed until the plotter answers, 100 by 300 units.
  EXPECT_NEAR(QVR_PLT.KVL_PlXPAN, 100 / 7.874 * kQVR_PointsPerMillimetre, 1e-6);
  EXPECT_NEAR(QVR_PLT.KVL_PlYPAN, 300 / 7.874 * kQVR_PointsPerMillimetre, 1e-6);
}

TEST_F(HardClipReading, TheQueryCommandsAreWrittenOnlyWhereTheJobsCommandsGo) {
  ASSERT_TRUE(korvStartFakeBundle(folders, plugin()));
  QVR_PLT.KVL_PlEmul = kQVR_EmulWildHPGL;
  QVR_PLT.KVL_PlResX = 40;
  g->QVR_Answer.QVR_portInPaths[0] = CFSTR("/dev/null");
  struct Case {
    const char* name;
    bool outputModes;
    int16_t serialPort;
    bool written;
  };
  const Case cases[] = {
      {"no plot file open", true, 7, false},
      {"straight to the device, the port not open", false, -1, false},
      {"straight to the device, the port open", false, 7, true},
  };
  for (const Case& c : cases) {
    korvfake::reset();
    g->QVR_G_fileOutput = g->QVR_G_tempFileOutput = c.outputModes ? 1 : 0;
    QVR_RUN.QVR_G_plotFileRef = 0;
    QVR_RUN.CANCELED = 0;
    g->QVR_Answer.QVR_serialPort = c.serialPort;
    EXPECT_EQ(QVR_readHarclipResult(plugin(), nullptr, FSSpec{}), 0) << c.name;
    const std::vector<int> calls = korvfake::calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), kQVR_ServiceSerialWrite) > 0, c.written) << c.name;
    EXPECT_EQ(calls.back(), kQVR_ServiceSerialHardClip) << c.name;
  }
}

}  // namespace
