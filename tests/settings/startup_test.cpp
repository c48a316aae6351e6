// Start-up and shutdown through the plug-in entry: the first start on an
// empty store, every key saved with its type, the values that come back
// after a restart, saved choices the catalogue does not hold, and the first
// requests to the device-services bundle.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "platform/corefoundation/CFString.h"
#include "platform/host/Host.h"
#include "platform/host/prefs.h"
#include "platform/host/resources.h"
#include "platform/host/uilog.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/settings/QVRloadcustomerSerial.h"
#include "plugin/shell/pluginHandler.h"
#include "tests/support/FakeBundle.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;
using korvhost::PrefType;

namespace {

const int32_t kHPGLSeries = 87;  // the HP-GL series, which holds 20300 alone

class Startup : public ::testing::Test {
 protected:
  KorvBundleFolders folders;
  void SetUp() override {
    // No bundle, nor any Application Support folder, unless a test installs one.
    fs::remove(folders.userFolder);
    fs::remove(folders.systemFolder);
    hostStart();
  }
  void TearDown() override {
    if (g) korvhost::shutdown();
    korvhost::unloadModule();
    korvhost::reset();
  }
  void hostStart() {
    korvhost::reset();
    std::string error;
    ASSERT_TRUE(korvhost::loadResources(KorvTestEnv::resourceDir(), &error)) << error;
    korvhost::useEntry(QVR_PluginMain);
  }
  // Shutdown, the store through its file, a fresh host, start-up.
  void restart() {
    ASSERT_EQ(korvhost::shutdown(), 0);
    std::string msg, file = folders.root + "/Preferences.plist";
    ASSERT_TRUE(korvhost::prefsSaveFile(file, &msg)) << msg;
    hostStart();
    ASSERT_TRUE(korvhost::prefsLoadFile(file, &msg)) << msg;
    ASSERT_EQ(korvhost::startup(), 0);
  }
  void installFakeBundle() {
    folders.installFoundation(folders.userFolder);
    korvfake::reset();
  }
  static std::string modelName(int device) {
    std::string name;
    korvhost::indexString(19999, device - 20000, &name);
    return name;
  }
  // The saved series and model, as a session saves them.
  static void saveModel(int32_t series, int32_t device) {
    korvhost::PrefValue v;
    v.type = PrefType::Integer;
    v.integer = series;
    korvhost::prefsPut("QVR Korvelix 3.0 Globals", "KVL_DeviceSubGroupID", v);
    v.integer = device;
    korvhost::prefsPut("QVR Korvelix 3.0 Globals", "KVL_DeviceID", v);
  }
  static std::vector<std::string> events(korvhost::UiEvent::Kind kind) {
    std::vector<std::string> out;
    for (const auto& e : korvhost::uiEvents())
      if (e.kind == kind) out.push_back(e.text);
    return out;
  }
};

// "type: key key ..." lines into a key -> type map.
std::map<std::string, PrefType> keyTable(const char* text) {
  const std::map<std::string, PrefType> types = {{"boolean", PrefType::Boolean}, {"integer", PrefType::Integer},
                                                 {"real", PrefType::Real},       {"string", PrefType::String},
                                                 {"point", PrefType::Point},     {"rectangle", PrefType::Rect}};
  std::map<std::string, PrefType> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string type, key;
    if (!(words >> type)) continue;
    type.pop_back();  // the colon
    while (words >> key) out[key] = types.at(type);
  }
  return out;
}

TEST_F(Startup, FirstStartOnAnEmptyStore) {
  ASSERT_EQ(korvhost::startup(), 0);
  EXPECT_EQ(g->KVL_DeviceSubGroupID, 142);
  EXPECT_EQ(g->KVL_DeviceID, 20411);
  EXPECT_EQ(g->QVR_G_groupID, 138);
  EXPECT_EQ(g->KVL_UnitID, 3);
  EXPECT_STREQ(g->QVR_G_unitLabel, "mm");
  EXPECT_EQ(g->QVR_G_pointsPerUnit, 2.834646);  // written out: the other tests use kQVR_PointsPerMillimetre
  ASSERT_FALSE(modelName(20411).empty());
  EXPECT_EQ(std::string(g->QVR_G_plotterName), modelName(20411));
  EXPECT_EQ(std::string(g->QVR_G_modelPrefix), "QVR " + modelName(20411) + " 3.0");
  EXPECT_EQ(std::string(g->QVR_G_plotterTitle), "QVR " + modelName(20411));
  EXPECT_STREQ(g->QVR_G_globalPrefix, "QVR Korvelix 3.0 Globals");
  EXPECT_EQ(g->QVR_G_fileOutput, 1);
  EXPECT_EQ(g->QVR_G_tempFileOutput, 1);
  EXPECT_EQ(g->QVR_G_cursorID, 18001);
  EXPECT_EQ(g->QVR_G_toolHeadStep, 6);
  EXPECT_EQ(g->QVR_G_expertSetupFlag, 1);
  EXPECT_EQ(QVR_PLT.KVL_PLT_OVERL, 8.503938);
  EXPECT_EQ(QVR_PLT.KVL_PlAdvMode, 15);
  EXPECT_EQ(QVR_OUT.KVL_OUT_FRA_T, 0);
  EXPECT_EQ(QVR_OUT.KVL_OUT_MAR_L, 0);
  EXPECT_EQ(QVR_OUT.KVL_OUTZOOMPREV, 50);
  EXPECT_EQ(QVR_RUN.QVR_G_tileNumber, 1);
  EXPECT_EQ(QVR_RUN.QVR_G_pathSerial, 1);
}

TEST_F(Startup, MissingBundleIsToldAndClearsTheUsbChoice) {
  korvhost::PrefValue serial;
  serial.type = PrefType::Integer;
  serial.integer = 2;
  korvhost::prefsPut("QVR " + modelName(20411) + " 3.0", "KVL_SOX_Method", serial);
  ASSERT_EQ(korvhost::startup(), 0);
  ASSERT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, 2);
  // One message, which names the cause and how to mend it.
  EXPECT_TRUE(events(korvhost::UiEvent::ErrorAlert).empty());
  auto dialogs = events(korvhost::UiEvent::Dialog);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_NE(dialogs[0].find("QVR Welcome Dialog"), std::string::npos) << dialogs[0];
  EXPECT_NE(dialogs[0].find("are not installed"), std::string::npos) << dialogs[0];
  EXPECT_NE(dialogs[0].find("make install"), std::string::npos) << dialogs[0];
  EXPECT_EQ(g->QVR_G_alertID, 158);
  // The start-up cleared the USB choice; the palette's own bundle check then
  // asked with slot 1, as every request does.
  EXPECT_EQ(QVR_SER.QVR_USBPORT, 1);
  EXPECT_EQ(g->QVR_Answer.QVR_errorID, kQVR_ErrNoEntry);
  EXPECT_EQ(g->QVR_Answer.QVR_serviceID, 1);  // the serial ports were not listed
}

TEST_F(Startup, ShutdownStoresEveryKeyWithItsType) {
  ASSERT_EQ(korvhost::startup(), 0);
  std::string global = g->QVR_G_globalPrefix, model = g->QVR_G_modelPrefix;
  ASSERT_EQ(korvhost::shutdown(), 0);
  // The message dialog that told of the missing bundle kept its position.
  EXPECT_EQ(korvhost::prefsKeys(global), keyTable(R"(
    integer: KVL_DeviceID KVL_DeviceSubGroupID KVL_UnitID
    string: KVL_Version
    point: kQVR_PRT_LocationStr
    string: DockGroup
    integer: DockCode
    rectangle: Location
    point: Size
    boolean: Visible)"));
  EXPECT_EQ(korvhost::prefsKeys(model), keyTable(R"(
    point: KVL_SDialog
    boolean: KVL_SOX_USBREADY KVL_SOX_SERIALREADY KVL_SOX_CENTRONICSREADY KVL_SOX_QVRGO
    integer: KVL_SOX_Method
    string: KVL_SOX_bsdName KVL_SOX_BsdPortOut KVL_SOX_BsdPortIn KVL_SOX_USBLocationID
    integer: KVL_SOX_USBPort KVL_SPort KVL_SBaudrate KVL_SDatabits KVL_SStopbits KVL_SParity KVL_SHandshake
    integer: KVL_SXon KVL_SXoff
    integer: KVL_OUTQual
    boolean: KVL_OUTREDUCEVIEW KVL_OUTPORTR KVL_OUT_PANAL KVL_OUT_CADRECBX KVL_USE_HL4CADCBX
    boolean: KVL_USE_RECT4CADCBX KVL_OUT_MARGECBX KVL_USE_HL4MARCBX KVL_USE_RECT4MARCBX KVL_OUT_SHOWTILECBX
    boolean: KVL_OUT_OVERLCBX KVL_OUT_OPTICBX KVL_OUT_MIRCBX KVL_OUT_DORARDCBX KVL_OUT_REDSELC
    boolean: KVL_OUT_PAUSECBX KVL_OUTZOOMPREVCBX KVL_OUT_KPROP KVL_OUT_KPCOPIES KVL_OUT_REDLINE KVL_OUT_FRTILECBX
    real: KVL_OUT_XPAN KVL_OUT_YPAN KVL_OUT_SCAL KVL_OUTZOOMPREV KVL_OUT_SCALL KVL_OUT_SCALH KVL_OUT_UNISCAL
    real: KVL_OUT_UNIHEIG KVL_OUT_COP KVL_OUT_STPS KVL_OUT_PANCOP KVL_OUT_COPX KVL_OUT_COPY KVL_OUT_FRPAN
    real: KVL_OUT_TOPAN KVL_OUT_MAXTOP KVL_OUT_TILESX KVL_OUT_TILESY KVL_OUT_FRA_T KVL_OUT_FRA_B KVL_OUT_FRA_R
    real: KVL_OUT_FRA_L KVL_OUT_MAR_T KVL_OUT_MAR_B KVL_OUT_MAR_R KVL_OUT_MAR_L
    boolean: KVL_PlProjSet KVL_PlHideTilSet KVL_PlHideToolHeadOr KVL_PlToolHeadOrigin KVL_PlHideRegistSet
    boolean: KVL_PlHideSet KVL_PlHideExpt KVL_GOHideJob KVL_GOHideMore
    point: KVL_M_Dialog
    integer: KVL_PlEmul
    boolean: KVL_PlRelMode KVL_PlHome
    integer: KVL_Plotteraxis
    boolean: KVL_PlAxe KVL_PlMore KVL_PlHardC KVL_PlNeedT KVL_PlFoilCut KVL_PlTangeantial KVL_PlZToolOn
    boolean: KVL_PlAutoPenup KVL_PlFeeder KVL_PlChSpeedUp KVL_PlChSpeedDown KVL_PlChPressure KVL_PlChToolOffs
    boolean: KVL_PlChOffsAngle KVL_PlChAccel KVL_PlChRes KVL_PlChPenWait KVL_PlChPenPulse KVL_PlChFeedMode
    boolean: KVL_PlDoFoilcut KVL_PlUseOPOS KVL_PlChZParms KVL_PlChportSel KVL_PlVacDelay KVL_PlChangLTyp
    boolean: KVL_PlEngrave KVL_PlGoldenHead
    integer: KVL_PlFormat KVL_PlTool KVL_PlToolNumbering KVL_PlDrMode KVL_PlMat KVL_PlResUnit KVL_PlHeadID
    integer: KVL_PlToolID KVL_PlJobID KVL_PlFeeID KVL_PlWildMode KVL_PlResID KVL_PlBladeID KVL_PlAdvMode
    real: KVL_PLT_OVERL KVL_PlXPAN KVL_PlYPAN KVL_PlResX KVL_PlResY KVL_PlResZ KVL_PlRes
    real: KVL_PlUpVel KVL_PlDownVel KVL_PlPres KVL_PlOffs KVL_PlOffsAng KVL_PlUpAcc KVL_PlDownAcc
    real: KVL_PlBefUpDel KVL_PlAftUpDel KVL_PlBefDownDel KVL_PlAftDownDel KVL_PlZSelPo KVL_PlZBefPoDel
    real: KVL_PlZAftPoDel KVL_PlZVacDel KVL_PlZLTyp KVL_PlZAxUp KVL_PlZAxDown KVL_PlZAxUpVel KVL_PlZAxDownVel
    real: KVL_PlDownPulLen KVL_PlDownPul KVL_PlDownHold KVL_PlUpPulLen KVL_PlUpPul KVL_PlUpHold
    real: KVL_PlOPOSXDis KVL_PlOPOSYDis KVL_PlOPOSXSize KVL_PlOPOSYSize KVL_PlOPOSXN KVL_PlMilVel
    real: KVL_PlMatDep KVL_PlDepIncr)"));
  EXPECT_EQ(korvhost::prefsPrefixes().size(), 2u);
}

TEST_F(Startup, SavedValuesComeBackAfterARestart) {
  ASSERT_EQ(korvhost::startup(), 0);
  g->KVL_DeviceID = 20413;  // another model of the same series
  g->KVL_UnitID = kQVR_UnitInch;
  QVR_OUT.KVL_OUT_SCAL = 77.5;
  QVR_OUT.KVL_OUT_FRA_R = 12;
  QVR_OUT.KVL_OUT_SMARTSCALECBX = 1;  // never saved
  QVR_PLT.KVL_PlUpVel = 13 * 2.541;  // 13 inches a second, as the inch field holds it
  // Each speed its own, so that neither follows the other when it is saved.
  QVR_PLT.KVL_PlChSpeedUp = QVR_PLT.KVL_PlChSpeedDown = 1;
  QVR_PLT.KVL_PlProjSet = 1;
  QVR_PLT.KVL_PlMore = !QVR_PLT.KVL_PlMore;  // comes from the model every time
  QVR_SER.KVL_SBaudrate = 15;
  std::snprintf(QVR_SER.KVL_SOX_bsdName, sizeof QVR_SER.KVL_SOX_bsdName, "usbserial-A1");
  g->QVR_Answer.QVR_USBDevices[0].locationID = 0xFA120000u;
  // The model's settings are saved under the model chosen at shutdown.
  std::snprintf(g->QVR_G_modelPrefix, sizeof g->QVR_G_modelPrefix, "QVR %s 3.0", modelName(20413).c_str());
  QVRFlag moreOfModel = !QVR_PLT.KVL_PlMore;
  restart();

  EXPECT_EQ(g->KVL_DeviceID, 20413);
  EXPECT_EQ(std::string(g->QVR_G_plotterName), modelName(20413));
  EXPECT_EQ(g->KVL_UnitID, 1);
  EXPECT_STREQ(g->QVR_G_unitLabel, "\" ");
  EXPECT_EQ(g->QVR_G_pointsPerUnit, 72.0);
  EXPECT_EQ(QVR_OUT.KVL_OUT_SCAL, 77.5);
  EXPECT_EQ(QVR_OUT.QVR_G_scaleFactor, 0.775);
  EXPECT_EQ(QVR_OUT.KVL_OUT_FRA_R, 12);
  EXPECT_EQ(QVR_OUT.KVL_OUT_FRA_L, 0);
  EXPECT_EQ(QVR_OUT.KVL_OUT_SMARTSCALECBX, 0);
  EXPECT_EQ(QVR_PLT.KVL_PlUpVel, 13 * 2.541);
  EXPECT_EQ(QVR_PLT.KVL_PlProjSet, 1);
  EXPECT_EQ(QVR_PLT.KVL_PlMore, moreOfModel);
  EXPECT_EQ(QVR_SER.KVL_SBaudrate, 15);
  EXPECT_STREQ(QVR_SER.KVL_SOX_bsdName, "usbserial-A1");
  EXPECT_EQ(g->QVR_Answer.QVR_USBDevices[0].locationID, 0xFA120000u);
}

TEST_F(Startup, SavedChoicesOutsideTheCatalogueFallBack) {
  struct Case {
    int32_t subGroup, device, unit;
    int32_t wantSubGroup, wantDevice, wantUnit;
    const char* label;
  } cases[] = {
      {7, 20411, 7, 142, 20411, 3, "mm"},        // heading row, unknown unit: the default
      {500, 99999, -1, 142, 20411, 3, "mm"},     // nothing known
      {46, 20706, 5, 46, 20706, 5, "m "},        // a real choice stays
      {46, 20411, 2, 142, 20411, 2, "' "},       // device of another series: its own row
  };
  for (const auto& c : cases) {
    hostStart();
    std::string global = "QVR Korvelix 3.0 Globals";
    korvhost::PrefValue v;
    v.type = PrefType::Integer;
    v.integer = c.subGroup;
    korvhost::prefsPut(global, "KVL_DeviceSubGroupID", v);
    v.integer = c.device;
    korvhost::prefsPut(global, "KVL_DeviceID", v);
    v.integer = c.unit;
    korvhost::prefsPut(global, "KVL_UnitID", v);
    ASSERT_EQ(korvhost::startup(), 0);
    SCOPED_TRACE(testing::Message() << c.subGroup << "/" << c.device << "/" << c.unit);
    EXPECT_EQ(g->KVL_DeviceSubGroupID, c.wantSubGroup);
    EXPECT_EQ(g->KVL_DeviceID, c.wantDevice);
    EXPECT_EQ(g->KVL_UnitID, c.wantUnit);
    EXPECT_STREQ(g->QVR_G_unitLabel, c.label);
    EXPECT_EQ(std::string(g->QVR_G_plotterName), modelName(c.wantDevice));
    korvhost::shutdown();
  }
}

// A saved series the catalogue lacks is told with the series the saved
// model then gives it, which is the one used, not the start-up's.
TEST_F(Startup, ASavedSeriesNotTakenIsToldWithTheSeriesUsed) {
  saveModel(500, 20300);
  ASSERT_EQ(korvhost::startup(), 0);
  ASSERT_EQ(g->KVL_DeviceID, 20300);
  ASSERT_NE(g->KVL_DeviceSubGroupID, 142);
  const std::string said = "KVL_DeviceSubGroupID 500 lies outside 0..168, so " +
                           std::to_string(g->KVL_DeviceSubGroupID) + " is used.";
  std::string alerts;
  for (const std::string& a : events(korvhost::UiEvent::Alert)) alerts += a + "\n";
  EXPECT_NE(alerts.find(said), std::string::npos) << alerts;
}

// A saved model in the range of device IDs that the catalogue does not hold
// (one of another version) gives way to the start-up choice, and is told.
TEST_F(Startup, ASavedModelTheCatalogueLacksIsToldWithTheModelUsed) {
  saveModel(kHPGLSeries, 20301);
  ASSERT_EQ(korvhost::startup(), 0);
  ASSERT_EQ(g->KVL_DeviceID, 20411);
  std::string alerts;
  for (const std::string& a : events(korvhost::UiEvent::Alert)) alerts += a + "\n";
  EXPECT_NE(alerts.find("KVL_DeviceID 20301 is no plotter model of the catalogue, so 20411 is used."), std::string::npos)
      << alerts;
}

// A saved USB location that names none reaches no plotter, and is told; a
// location saved as none ("0") is not. Either is saved again as it was.
TEST_F(Startup, ASavedUSBLocationThatNamesNoneIsTold) {
  korvhost::PrefValue v;
  v.type = PrefType::String;
  for (const char* saved : {"usb:0x0324zz", "0"}) {
    SCOPED_TRACE(saved);
    hostStart();
    v.text = saved;
    korvhost::prefsPut("QVR " + modelName(20411) + " 3.0", "KVL_SOX_USBLocationID", v);
    ASSERT_EQ(korvhost::startup(), 0);
    EXPECT_EQ(g->QVR_Answer.QVR_USBDevices[0].locationID, std::string(saved) == "0" ? 0u : kQVR_USBLocationUnread);
    std::string alerts;
    for (const std::string& a : events(korvhost::UiEvent::Alert)) alerts += a + "\n";
    const std::string said = std::string("KVL_SOX_USBLocationID \"") + saved +
                             "\" names no USB location, so no plotter is reached until one is chosen.";
    if (std::string(saved) == "0") EXPECT_EQ(alerts.find("KVL_SOX_USBLocationID"), std::string::npos) << alerts;
    else EXPECT_NE(alerts.find(said), std::string::npos) << alerts;
    korvhost::shutdown();
    ASSERT_TRUE(korvhost::prefsGet("QVR " + modelName(20411) + " 3.0", "KVL_SOX_USBLocationID", PrefType::String, &v));
    EXPECT_EQ(v.text, saved) << "saved at shutdown";
  }
}

// The serial services take the request's device slot for the serial
// adapter: a session on the serial method (which lists the ports at
// start-up) keeps the saved USB location as it was written, for a user who
// goes back to USB; on the USB method the plotter chosen is saved.
TEST_F(Startup, TheSerialMethodKeepsTheSavedUSBLocation) {
  installFakeBundle();
  const std::string model = "QVR " + modelName(20411) + " 3.0";
  const struct {
    int32_t method;
    const char* kept;
  } rows[] = {{kQVR_OutputSerial, "usb:0x03240000"}, {kQVR_OutputUSB, "52690944"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.method);
    hostStart();
    korvfake::reset();
    korvfake::serialPorts(1);
    korvhost::PrefValue v;
    v.type = PrefType::Integer;
    v.integer = row.method;
    korvhost::prefsPut(model, "KVL_SOX_Method", v);
    v.type = PrefType::String;
    v.text = "usb:0x03240000";
    korvhost::prefsPut(model, "KVL_SOX_USBLocationID", v);
    ASSERT_EQ(korvhost::startup(), 0);
    ASSERT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, row.method);
    ASSERT_EQ(korvhost::shutdown(), 0);
    ASSERT_TRUE(korvhost::prefsGet(model, "KVL_SOX_USBLocationID", PrefType::String, &v));
    EXPECT_EQ(v.text, row.kept);
  }
}

// The connections a model offers are the catalogue's: availability saved
// otherwise (a file of another version) is told and gives way to the
// model's, and a saved method the model does not offer with it. Saved as
// the model has it, nothing is said.
TEST_F(Startup, SavedAvailabilityIsHeldToTheModels) {
  const struct {
    bool usb, serial;
    int32_t method;
    const char* told;  // null: nothing
  } cases[] = {
      {true, false, kQVR_OutputUSB,
       "KVL_SOX_USBREADY on is not what this plotter offers, so off is used; KVL_SOX_SERIALREADY off is not what this "
       "plotter offers, so on is used."},
      {false, true, kQVR_OutputSerial, nullptr},
  };
  const std::string model = "QVR " + modelName(20300) + " 3.0";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    hostStart();
    saveModel(kHPGLSeries, 20300);
    korvhost::PrefValue v;
    v.type = PrefType::Integer;
    v.integer = c.method;
    korvhost::prefsPut(model, "KVL_SOX_Method", v);
    v.type = PrefType::Boolean;
    v.boolean = c.usb;
    korvhost::prefsPut(model, "KVL_SOX_USBREADY", v);
    v.boolean = c.serial;
    korvhost::prefsPut(model, "KVL_SOX_SERIALREADY", v);
    ASSERT_EQ(korvhost::startup(), 0);
    ASSERT_EQ(g->KVL_DeviceID, 20300);
    EXPECT_EQ(QVR_SER.KVL_SOX_USBREADY, 0);
    EXPECT_EQ(QVR_SER.KVL_SOX_SERIALREADY, 1);
    EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, kQVR_OutputSerial);
    std::string alerts;
    for (const std::string& a : events(korvhost::UiEvent::Alert)) alerts += a + "\n";
    if (c.told) EXPECT_NE(alerts.find(c.told), std::string::npos) << alerts;
    else EXPECT_EQ(alerts.find("KVL_SOX_"), std::string::npos) << alerts;
    korvhost::shutdown();
  }
}

// The bundle is found; with the serial method the ports are listed and the
// saved port settled by what this session found: a port saved as an index
// alone takes the port at that place, a port saved with its path that the
// list does not hold, or as an index past the list's end, keeps its index
// and path, marked as not listed (its job stops, naming it).
TEST_F(Startup, SerialPortsAreListedAndTheSavedIndexSettled) {
  installFakeBundle();
  const char* const path = "/dev/ttyUSB-saved";
  struct Case {
    int32_t saved;
    const char* path;
    int count;
    int answer;
    int32_t port;
    bool notListed;
  } cases[] = {
      {3, "", 3, kQVR_Success, 3, false},  // the last port of the list
      {4, "", 3, kQVR_Success, 4, true},
      {2, "", 0, kQVR_ErrNoSerialPort, 2, true},  // past the end of an empty list too
      {0, "", 2, kQVR_Success, 0, false},
      {0, "", 0, kQVR_ErrNoSerialPort, 0, false},  // none saved, no port at all: none is chosen
      {2, path, 3, kQVR_Success, 2, true},
      {4, path, 3, kQVR_Success, 4, true},
      {2, path, 0, kQVR_ErrNoSerialPort, 2, true},
  };
  for (const auto& c : cases) {
    hostStart();
    korvfake::reset();
    korvfake::serialPorts(c.count);
    korvfake::answerAlways(kQVR_ServiceSerialList, c.answer);
    std::string model = "QVR " + modelName(20411) + " 3.0";
    korvhost::PrefValue v;
    v.type = PrefType::Integer;
    v.integer = c.saved;
    korvhost::prefsPut(model, "KVL_SPort", v);
    v.integer = 2;  // serial
    korvhost::prefsPut(model, "KVL_SOX_Method", v);
    v.type = PrefType::String;
    v.text = c.path;
    korvhost::prefsPut(model, "KVL_SOX_BsdPortOut", v);
    ASSERT_EQ(korvhost::startup(), 0);
    SCOPED_TRACE(testing::Message() << "saved " << c.saved << " " << c.path << ", " << c.count << " ports");
    ASSERT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, 2);
    // The palette's own bundle check follows the start-up's requests.
    EXPECT_EQ(korvfake::calls(), (std::vector<int>{1, 3, 1}));
    EXPECT_EQ(QVR_SER.KVL_SPort, c.port);
    EXPECT_EQ(QVR_SER.QVR_G_portNotListed, c.notListed);
    EXPECT_EQ(QVR_RUN.CANCELED, 0);
    EXPECT_TRUE(events(korvhost::UiEvent::ErrorAlert).empty());
    if (c.notListed) {
      // The saved port stays the chosen one but is not offered as a port
      // this session listed.
      EXPECT_STREQ(QVR_SER.KVL_SOX_BsdPortOut, c.path);
      char slot0[256] = "";
      if (g->QVR_Answer.QVR_portOutPaths[0])
        CFStringGetCString(g->QVR_Answer.QVR_portOutPaths[0], slot0, sizeof slot0, kCFStringEncodingASCII);
      EXPECT_STREQ(slot0, "");
    }
    korvhost::shutdown();
  }
}

TEST_F(Startup, OtherMethodsListNoSerialPorts) {
  installFakeBundle();
  std::string model = "QVR " + modelName(20411) + " 3.0";
  korvhost::PrefValue v;
  v.type = PrefType::Integer;
  v.integer = 4;
  korvhost::prefsPut(model, "KVL_SOX_Method", v);
  ASSERT_EQ(korvhost::startup(), 0);
  EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, 4);
  EXPECT_EQ(korvfake::calls(), (std::vector<int>{1, 1}));
}

}  // namespace
