// Port, USB, output and plotter defaults of a model, and the customer
// settings loaded over them from the preference store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <limits>
#include <vector>

#include "platform/host/prefs.h"
#include "platform/host/uilog.h"
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/catalogue/QVRloadDefaultPlotterSetup.h"
#include "plugin/catalogue/QVRloadPlotterGroupSetup.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/settings/QVRloadcustomerOutput.h"
#include "plugin/settings/QVRloadcustomerPlotter.h"
#include "plugin/settings/QVRloadcustomerSerial.h"
#include "plugin/settings/QVRmodelChange.h"
#include "plugin/settings/QVRprefKeys.h"
#include "plugin/settings/QVRsavecustomerPrefs.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/core/stringUtils.h"
#include "tests/support/PrefKeyTables.h"
#include "tests/support/TestEnv.h"

namespace {

const char* kPrefix = "QVR Test Model 3.0";

class Defaults : public KorvTest {
 protected:
  void SetUp() override { SUsafestrncpy(g->QVR_G_modelPrefix, kPrefix, sizeof g->QVR_G_modelPrefix); }
  QVR_DefaultSetup& cap() { return g->QVR_G_defaultSetup; }
};

TEST_F(Defaults, UsbIdentityFollowsTheSeries) {
  struct Case {
    int32_t series;
    uint16_t vendor, product;
    int32_t emulation;  // 0: left as it was
  } cases[] = {
      {28, 3851, 1, kQVR_EmulGBCHPGL}, {35, 3851, 7, kQVR_EmulGBCHPGL}, {44, 3851, 1, kQVR_EmulGCCHPGL},
      {51, 3851, 7, kQVR_EmulGCCHPGL}, {59, 2893, 4362, 0},             {78, 2893, 4353, 0},
      {79, 2893, 4353, 0},             {80, 2893, 4367, 0},             {81, 2893, 4367, 0},
      {116, 3120, 6001, 0},            {126, 2933, 350, 0},             {27, 2463, 256, 0},
      {142, 2463, 256, 0},             {200, 2463, 256, 0},             {-1, 2463, 256, 0},
  };
  for (const auto& c : cases) {
    g->KVL_DeviceSubGroupID = c.series;
    QVR_PLT.KVL_PlEmul = kQVR_EmulHPGL;
    QVR_loadDefaultPortSetup(plugin());
    const QVR_IOUSBDeviceDescriptor& u = cap().QVR_DEF_USBDevice;
    EXPECT_EQ(u.idVendor, c.vendor) << c.series;
    EXPECT_EQ(u.idProduct, c.product) << c.series;
    EXPECT_EQ(QVR_PLT.KVL_PlEmul, c.emulation ? c.emulation : kQVR_EmulHPGL) << c.series;
    EXPECT_EQ(g->QVR_Answer.QVR_USBDevices[0].idVendor, c.vendor);
    EXPECT_EQ(g->QVR_Answer.QVR_USBDevices[0].idProduct, c.product);
  }
}

// The udev rules that give users their USB plotters name exactly the
// vendors of the catalogue's USB identities.
TEST_F(Defaults, TheUdevRulesNameEveryUsbVendorOfTheCatalogue) {
  std::set<unsigned> catalogue;
  for (int32_t series = 0; series <= 300; ++series) {
    g->KVL_DeviceSubGroupID = series;
    QVR_loadDefaultPortSetup(plugin());
    catalogue.insert(cap().QVR_DEF_USBDevice.idVendor);
  }
  std::ifstream rules(KORV_SOURCE_DIR "/contrib/udev/70-korvelix-plotters.rules");
  ASSERT_TRUE(rules) << "the rule file";
  std::set<unsigned> named;
  const std::string key = "ATTR{idVendor}==\"";
  for (std::string line; std::getline(rules, line);) {
    const size_t at = line.find(key);
    if (line.empty() || line[0] == '#' || at == std::string::npos) continue;
    named.insert((unsigned)std::stoul(line.substr(at + key.size(), 4), nullptr, 16));
  }
  EXPECT_EQ(named, catalogue);
}

// A text that names no location chooses a plotter at no socket, which no
// job reaches (not the one at the saved list place).
TEST_F(Defaults, SavedUsbLocationChoosesTheDevice) {
  const uint32_t none = kQVR_USBLocationUnread;
  struct Case {
    const char* saved;  // null: no key
    uint32_t location;
  } cases[] = {
      {nullptr, 0}, {"", 0}, {"336592896", 336592896u}, {"-1", 0xFFFFFFFFu}, {"12abc", none}, {"99999999999", none},
      // Written by hand as the user is shown a location.
      {"0x03240000", 0x03240000u}, {"0XFA12000b", 0xFA12000Bu}, {"0x", none}, {"0x1g", none}, {"0x100000000", none},
      // As alerts and plotjob show it, and with blanks around.
      {"usb:0x03240000", 0x03240000u}, {" 52428800", 52428800u}, {"\tusb:0x03012400 \n", 0x03012400u},
      {"usb:", none}, {"usb: 0x03240000", none}, {"usb:usb:0x03240000", none}, {"USB:0x03240000", none},
      {"0x 1", none}, {"0", 0},
  };
  for (const auto& c : cases) {
    if (c.saved) sAIPrefs->PutStringPreference(kPrefix, "KVL_SOX_USBLocationID", c.saved);
    QVR_loadQVR_USB_DEVICE_Korvelix_Setup(plugin());
    EXPECT_EQ(g->QVR_Answer.QVR_USBDevices[0].locationID, c.location) << (c.saved ? c.saved : "none");
    EXPECT_EQ(cap().QVR_DEF_USBDevice.locationID, 0u);
  }
}

TEST_F(Defaults, PortDefaultsOfAModel) {
  QVR_loadDefaultPortSetup(plugin());
  EXPECT_EQ(cap().QVR_DEF_SOX_USBREADY, 1);
  EXPECT_EQ(cap().QVR_DEF_SOX_SERIALREADY, 1);
  EXPECT_EQ(cap().QVR_DEF_SOX_CENTRONICSREADY, 0);
  EXPECT_EQ(cap().QVR_DEF_SOX_QVRGO, 1);
  EXPECT_EQ(cap().QVR_DEF_SOX_Method, 2);
  EXPECT_EQ(cap().QVR_DEF_SPort, 1);
  EXPECT_EQ(cap().QVR_DEF_SBaudrate, 14);
  EXPECT_EQ(cap().QVR_DEF_SHandshake, 2);
  EXPECT_EQ(cap().QVR_DEF_SXon, 17);
  EXPECT_EQ(cap().QVR_DEF_SXoff, 19);
  EXPECT_EQ(cap().QVR_DEF_USBDevice.bNumConfigurations, 1);
}

// The customer method is settled from the availability flags and always
// ends as one the model offers (file output always is); a model that offers
// serial gets its serial defaults and then the saved serial settings.
TEST_F(Defaults, CustomerMethodIsSettledByTheOfferedPorts) {
  struct Case {
    QVRFlag usb, serial, centronics, file;
    int32_t defaultMethod, methodBefore;
    int32_t method;
    bool serialLoaded;
  } cases[] = {
      {1, 1, 0, 1, 1, 2, 1, true},   // USB default method; serial settings ready too
      {1, 0, 0, 1, 1, 2, 1, false},  // USB only
      {1, 1, 0, 1, 2, 1, 2, true},
      {1, 0, 0, 1, 5, 0, 1, true},   // unknown default method: serial, which only USB replaces
      {1, 0, 0, 1, 4, 2, 4, false},
      {0, 1, 0, 1, 2, 1, 2, true},   // serial only after a USB model: serial
      {0, 1, 0, 1, 2, 3, 2, true},   // nor Centronics
      {0, 1, 0, 1, 2, 4, 4, true},   // file output stays
      {0, 1, 0, 1, 2, 9, 2, true},
      {0, 0, 1, 1, 2, 2, 3, true},   // Centronics: serial becomes 3
      {0, 0, 1, 1, 2, 1, 3, false},  // and so does USB
      {0, 0, 1, 0, 2, 0, 4, false},
      {0, 0, 0, 1, 2, 7, 4, false},
      {0, 0, 0, 1, 2, 1, 4, false},  // file only
      {0, 0, 0, 0, 2, 7, 7, false},  // nothing offered: unchanged
  };
  for (const auto& c : cases) {
    QVR_loadDefaultPortSetup(plugin());
    cap().QVR_DEF_SOX_USBREADY = c.usb;
    cap().QVR_DEF_SOX_SERIALREADY = c.serial;
    cap().QVR_DEF_SOX_CENTRONICSREADY = c.centronics;
    cap().QVR_DEF_SOX_QVRGO = c.file;
    cap().QVR_DEF_SOX_Method = c.defaultMethod;
    QVR_SER.SER_OSX_OUTPUT_METHOD = c.methodBefore;
    QVR_SER.KVL_SBaudrate = -5;
    sAIPrefs->PutIntegerPreference(kPrefix, "KVL_SParity", 3);
    QVR_SER.KVL_SParity = 0;
    QVR_loadCustomerDefaultPortSetup(plugin());
    SCOPED_TRACE(testing::Message() << "usb " << (int)c.usb << " serial " << (int)c.serial << " centronics "
                                    << (int)c.centronics << " default " << c.defaultMethod << " before "
                                    << c.methodBefore);
    EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, c.method);
    EXPECT_EQ(QVR_SER.KVL_SBaudrate, c.serialLoaded ? 14 : -5);
    EXPECT_EQ(QVR_SER.KVL_SParity, c.serialLoaded ? 3 : 0);
    EXPECT_EQ(QVR_SER.KVL_SOX_CENTRONICSREADY, c.centronics);
  }
}

// A change of plotter model as the job runner and the palette make it;
// start-up also takes the saved method and port availability in between.
void changeModel(SPPluginRef plugin, int32_t device, bool startUp = false) {
  g->KVL_DeviceID = device;
  QVR_settlePlotterChoice(plugin);
  QVR_extractPlotterGroup(plugin);
  QVR_definePlotterGroup(plugin);
  QVR_loadModelTexts(plugin);
  QVR_loadModelDefaults(plugin);
  if (startUp) QVR_loadPrefKeys(g->QVR_G_modelPrefix, kQVR_PortChoiceKeys, kQVR_PortChoiceKeyCount);
  QVR_loadModelPrefs(plugin);
}

// The first model of the catalogue whose ports are as asked.
int32_t modelWithPorts(SPPluginRef plugin, bool usb, bool serial) {
  for (int i = 0; i < kQVR_SeriesRowCount; ++i) {
    const QVR_SeriesRow& row = kQVR_SeriesRows[i];
    if (row.firstDevice == 0) continue;
    changeModel(plugin, row.firstDevice);
    const QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
    if ((d.QVR_DEF_SOX_USBREADY != 0) == usb && (d.QVR_DEF_SOX_SERIALREADY != 0) == serial) return row.firstDevice;
  }
  return 0;
}

TEST_F(Defaults, AChangeOfModelEndsWithAMethodTheModelOffersAndItsSerialSettings) {
  const int32_t usbOnly = modelWithPorts(plugin(), true, false);
  const int32_t serialOnly = modelWithPorts(plugin(), false, true);
  ASSERT_NE(usbOnly, 0);
  ASSERT_NE(serialOnly, 0);

  changeModel(plugin(), usbOnly);
  EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, 1);
  QVR_SER.KVL_SHandshake = 0;  // never loaded: the USB model has no serial settings
  QVR_SER.KVL_SBaudrate = 0;
  changeModel(plugin(), serialOnly);
  EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, 2) << "the serial-only model " << serialOnly;
  EXPECT_EQ(QVR_SER.KVL_SHandshake, g->QVR_G_defaultSetup.QVR_DEF_SHandshake);
  EXPECT_GE(QVR_SER.KVL_SHandshake, 1);
  EXPECT_LE(QVR_SER.KVL_SHandshake, 2);
  EXPECT_EQ(QVR_SER.KVL_SBaudrate, g->QVR_G_defaultSetup.QVR_DEF_SBaudrate);

  // At start-up a saved method the model does not offer is not kept either.
  sAIPrefs->PutIntegerPreference(g->QVR_G_modelPrefix, "KVL_SOX_Method", 1);
  changeModel(plugin(), serialOnly, true);
  EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, 2);
  sAIPrefs->PutIntegerPreference(g->QVR_G_modelPrefix, "KVL_SOX_Method", 4);
  changeModel(plugin(), serialOnly, true);
  EXPECT_EQ(QVR_SER.SER_OSX_OUTPUT_METHOD, 4) << "a saved file output stays";
}

TEST_F(Defaults, OutputDefaultsAreTheSameRecordEveryTime) {
  std::memset(&QVR_OUT, 0x5A, sizeof QVR_OUT);
  QVR_loadDefaultOutputSetup(plugin());
  customerOutputStruct first = QVR_OUT;
  QVR_loadDefaultOutputSetup(plugin());
  EXPECT_EQ(std::memcmp(&first, &QVR_OUT, sizeof first), 0);
  const customerOutputStruct& o = QVR_OUT;
  EXPECT_EQ(o.KVL_OUTQual, 2);
  EXPECT_EQ(o.KVL_OUT_KPROP, 1);
  EXPECT_EQ(o.KVL_OUT_MIRCBX, 0);
  EXPECT_EQ(o.KVL_OUT_SCAL, 100);
  EXPECT_EQ(o.KVL_OUT_COP, 1);
  EXPECT_EQ(o.QVR_PLU_OVERLAP, 1);
  EXPECT_EQ(o.KVL_OUT_FRA_L, 1);
  EXPECT_EQ(o.KVL_OUT_MAR_T, 3);
  EXPECT_EQ(o.QVR_DBL_PROJET_BOUNDS.right, 10);
  EXPECT_EQ(o.QVR_PLU_MARGE_ROTATED.right, 100);
  EXPECT_EQ(o.QVR_PLU_MARGE_ROTATED.top, 0);
  EXPECT_EQ(o.QVR_FL_USEDAREA.top, 100.0f);
  EXPECT_EQ(o.QVR_FL_CADRE_ROTATED.right, 0.0f);
}

TEST_F(Defaults, PlotterSetupFromTheCapabilityBlock) {
  struct Case {
    int32_t axis;
    double x, y;
  } cases[] = {{0, 4535.4336, 793.70088}, {1, 793.70088, 4535.4336}, {2, 793.70088, 4535.4336},
               {3, 4535.4336, 793.70088}};
  for (const auto& c : cases) {
    cap().QVR_DEF_MediaX = 1600;
    cap().QVR_DEF_MediaY = 280;
    cap().QVR_DEF_Plotteraxis = c.axis;
    cap().QVR_DEF_PlResX = 40;
    cap().QVR_DEF_ToolHeadOrigin = 1;
    cap().QVR_DEF_PlExtraCommand = 1;
    cap().QVR_DEF_PlDrMode = -3;
    cap().QVR_DEF_PlDownVel = {15, 2, 20};
    QVR_PLT.KVL_PlProjSet = 1;
    QVR_loadCustomerPlotterSetup(plugin());
    const customerPlotterStruct& p = QVR_PLT;
    EXPECT_NEAR(p.KVL_PlXPAN, c.x, 1e-9) << c.axis;
    EXPECT_NEAR(p.KVL_PlYPAN, c.y, 1e-9) << c.axis;
    EXPECT_NEAR(p.KVL_PlRes, 14.1111095, 5e-8);
    EXPECT_EQ(p.QVR_G_hasToolHeadOrigin, 0);
    EXPECT_EQ(cap().QVR_DEF_ToolHeadOrigin, 0);
    EXPECT_EQ(p.QVR_G_chSpeedDown2, 1);
    EXPECT_EQ(p.KVL_PlDrMode, -3);
    EXPECT_EQ(p.KVL_PlDownVel, 15);
    EXPECT_EQ(p.KVL_PlProjSet, 0);
    EXPECT_EQ(p.KVL_GOHideJob, 1);
    EXPECT_NEAR(p.KVL_PLT_OVERL, 8.503938, 0);
  }
}

TEST_F(Defaults, OutputLoadSetsTheScaleFactorsOfItsMode) {
  for (int keep : {0, 1}) {
    QVR_loadDefaultOutputSetup(plugin());
    sAIPrefs->PutBooleanPreference(kPrefix, "KVL_OUT_KPROP", keep);
    sAIPrefs->PutRealPreference(kPrefix, "KVL_OUT_SCAL", 50);
    sAIPrefs->PutRealPreference(kPrefix, "KVL_OUT_SCALL", 200);
    sAIPrefs->PutRealPreference(kPrefix, "KVL_OUT_SCALH", 300);
    QVR_loadCustomerOutputPrefs(plugin());
    EXPECT_EQ(QVR_OUT.QVR_G_scaleFactor, keep ? 0.5 : 1.0);
    EXPECT_EQ(QVR_OUT.QVR_G_scaleFactorX, keep ? 1.0 : 2.0);
    EXPECT_EQ(QVR_OUT.QVR_G_scaleFactorY, keep ? 1.0 : 3.0);
  }
}

TEST_F(Defaults, FrameAndMarginNeverSavedStartAtZero) {
  QVR_loadDefaultOutputSetup(plugin());
  sAIPrefs->PutRealPreference(kPrefix, "KVL_OUT_FRA_T", 4);
  QVR_loadCustomerOutputPrefs(plugin());
  EXPECT_EQ(QVR_OUT.KVL_OUT_FRA_T, 4);
  EXPECT_EQ(QVR_OUT.KVL_OUT_FRA_B, 0);
  EXPECT_EQ(QVR_OUT.KVL_OUT_MAR_L, 0);
  EXPECT_EQ(QVR_OUT.QVR_DBL_CADRE.top, 0);
  EXPECT_EQ(QVR_OUT.QVR_DBL_MARGE_ROTATED.left, 0);
  EXPECT_EQ(QVR_OUT.KVL_OUT_SCAL, 100);  // not saved: the default stays
}

// Saved indexes and IDs outside their menus keep the model's value; the
// serial port's index is no port chosen then (0), as with none saved: the
// model's index would take whatever port the list holds there.
TEST_F(Defaults, SavedIndexesOutOfRangeKeepTheDefaults) {
  typedef customerSerialStruct S;
  struct Case {
    const char* key;
    int32_t S::* field;
    int32_t saved;
    bool taken;
  } cases[] = {
      {"KVL_SPort", &S::KVL_SPort, 6, true},          {"KVL_SPort", &S::KVL_SPort, 7, false},
      {"KVL_SPort", &S::KVL_SPort, -1, false},        {"KVL_SOX_USBPort", &S::QVR_USBPORT, 6, true},
      {"KVL_SOX_USBPort", &S::QVR_USBPORT, 7, false}, {"KVL_SBaudrate", &S::KVL_SBaudrate, 16, true},
      {"KVL_SBaudrate", &S::KVL_SBaudrate, 0, false}, {"KVL_SBaudrate", &S::KVL_SBaudrate, 17, false},
      {"KVL_SDatabits", &S::KVL_SDatabits, 4, true},  {"KVL_SDatabits", &S::KVL_SDatabits, 5, false},
      {"KVL_SStopbits", &S::KVL_SStopbits, 2, true},  {"KVL_SStopbits", &S::KVL_SStopbits, 3, false},
      {"KVL_SParity", &S::KVL_SParity, 3, true},      {"KVL_SParity", &S::KVL_SParity, 4, false},
      {"KVL_SHandshake", &S::KVL_SHandshake, 0, false}, {"KVL_SXon", &S::KVL_SXon, 256, false},
      {"KVL_SXoff", &S::KVL_SXoff, 255, true},
  };
  for (const auto& c : cases) {
    korvhost::prefsClear();
    QVR_loadDefaultPortSetup(plugin());
    QVR_loadCustomerDefaultSerialSetup(plugin());
    int32_t before = QVR_SER.*c.field;
    sAIPrefs->PutIntegerPreference(kPrefix, c.key, c.saved);
    QVR_loadCustomerSerialPrefs(plugin());
    const int32_t kept = c.field == &S::KVL_SPort ? 0 : before;
    EXPECT_EQ(QVR_SER.*c.field, c.taken ? c.saved : kept) << c.key << " = " << c.saved;
  }
  QVR_PLT.KVL_PlEmul = kQVR_EmulDMPL;
  sAIPrefs->PutIntegerPreference(kPrefix, "KVL_PlEmul", 16999);
  QVR_loadCustomerPlotterPrefs(plugin());
  EXPECT_EQ(QVR_PLT.KVL_PlEmul, kQVR_EmulDMPL);
  sAIPrefs->PutIntegerPreference(kPrefix, "KVL_PlEmul", kQVR_EmulGencia);
  QVR_loadCustomerPlotterPrefs(plugin());
  EXPECT_EQ(QVR_PLT.KVL_PlEmul, kQVR_EmulGencia);
}

TEST_F(Defaults, SavedPortTextsAreEmptiedFirstAndCutToTheirSize) {
  SUsafestrncpy(QVR_SER.KVL_SOX_BsdPortIn, "/dev/old", sizeof QVR_SER.KVL_SOX_BsdPortIn);
  sAIPrefs->PutStringPreference(kPrefix, "KVL_SOX_bsdName", std::string(400, 'n').c_str());
  QVR_loadCustomerSerialPrefs(plugin());
  EXPECT_EQ(std::string(QVR_SER.KVL_SOX_bsdName), std::string(255, 'n'));
  EXPECT_STREQ(QVR_SER.KVL_SOX_BsdPortIn, "");
}

TEST_F(Defaults, PlotterSettingsComeBackUnderTheirOwnKeys) {
  QVR_loadCustomerPlotterSetup(plugin());
  customerPlotterStruct& p = QVR_PLT;
  p.KVL_PlChSpeedDown = 1;  // the user's send flag
  p.QVR_G_chSpeedDown2 = 0; // the model's flag
  p.KVL_PlToolNumbering = 4;
  p.KVL_PlAdvMode = 3;
  g->QVR_G_defaultSetup.QVR_DEF_PlUpHold = {0, 0, 5};
  p.KVL_PlUpHold = 3;
  p.KVL_M_Dialog = {12, -4};
  saveCustomerPlotterPrefs(plugin());
  QVR_loadCustomerPlotterSetup(plugin());
  p.QVR_G_chSpeedDown2 = 1;
  QVR_loadCustomerPlotterPrefs(plugin());
  EXPECT_EQ(p.KVL_PlChSpeedDown, 1);
  EXPECT_EQ(p.QVR_G_chSpeedDown2, 1);  // follows the model, never the store
  EXPECT_EQ(p.KVL_PlToolNumbering, 4);
  EXPECT_EQ(p.KVL_PlAdvMode, 15);
  EXPECT_EQ(g->QVR_G_defaultSetup.QVR_DEF_PlAdvMode, 15);
  EXPECT_EQ(p.KVL_PlUpHold, 3);
  EXPECT_EQ(p.KVL_M_Dialog.h, 12);
  EXPECT_EQ(p.KVL_M_Dialog.v, -4);
}

// Every number a model starts with lies in its key's range, for every model
// of the catalogue: no row lacks a range, no range refuses a model's own
// default, and a default is held as it is; its panel takes the overlap it
// starts with, so that saved ones a panel refuses can go back to them.
TEST_F(Defaults, EveryModelStartsWithinTheRangeOfEveryKey) {
  int models = 0;
  for (int32_t device = kQVR_FirstDeviceID + 1; device <= kQVR_LastDeviceID; ++device) {
    g->KVL_DeviceID = device;
    QVR_settlePlotterChoice(plugin());
    if (g->KVL_DeviceID != device) continue;  // no model of the catalogue
    ++models;
    QVR_loadModelDefaults(plugin());
    g->KVL_UnitID = kQVR_UnitMillimetre;
    EXPECT_TRUE(QVR_overlapFitsPanel(true, QVR_PLT.KVL_PLT_OVERL, QVR_PLT.KVL_PlXPAN, QVR_PLT.KVL_PlYPAN)) << device;
    for (const auto& t : kKorvStoredKeyTables) {
      for (size_t k = 0; k < t.count; ++k) {
        const QVR_PrefKey& key = t.keys[k];
        double min = 0, max = 0;
        if (!QVR_prefKeyRange(key, &min, &max)) continue;
        const double v = korvPrefNumber(key);
        EXPECT_LE(min, max) << key.key;
        EXPECT_TRUE(QVR_prefKeyAccepts(key, v)) << "device " << device << ": " << key.key << " = " << v
                                                << " outside " << min << ".." << max;
        // Saved and loaded again, it comes back as it was.
        EXPECT_EQ(QVR_prefKeyTaken(key, v), v) << "device " << device << ": " << key.key;
      }
    }
  }
  EXPECT_EQ(models, 480);
}

// A stored number past an end of its key's range is held at that end, as a
// field that clamps holds it; a fraction where the key counts, no number at
// all and a choice (an integer) outside its range are not taken: the member
// keeps its default. Whatever is not taken as saved is told once, in one
// alert, naming the key, the value saved and what is used instead.
TEST_F(Defaults, SavedNumbersOutsideTheirRangeAreHeldAtTheEndAndTold) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const double kept = -1;  // the default stays
  struct Case {
    const char* key;
    double stored;
    double held;
    const char* told;  // the words of the alert (null: taken as saved)
  } cases[] = {
      {"KVL_OUT_PANCOP", 0, 1, "Copies of each panel 0 lies outside 1..998, so 1 is used"},
      {"KVL_OUT_PANCOP", 1e9, 998, "Copies of each panel 1000000000 lies outside 1..998, so 998 is used"},
      {"KVL_OUT_PANCOP", 3, 3, nullptr},
      {"KVL_OUT_STPS", 99999, 99999, nullptr},
      {"KVL_OUT_COP", 2.5, kept, "Copies 2.5 is not a whole number, so 1 is used"},
      {"KVL_OUT_COP", 1e6, 99999, "Copies 1000000 lies outside 1..99999, so 99999 is used, or as many as fit on the panel"},
      {"KVL_OUT_SCAL", -50, 0.01, "Scale -50 % lies outside 0.01..1000000 %, so 0.01 % is used"},
      {"KVL_OUT_SCAL", 250, 250, nullptr},
      // Lengths in the display unit, millimetres here.
      {"KVL_OUT_FRA_L", -1e6, 0, "Frame (left) -352777.74 mm lies outside 0..1000 mm, so 0 mm is used"},
      {"KVL_OUT_MAR_T", nan, kept, "Margin (top) \"nan\" is not a number, so 0 mm is used"},
      {"KVL_OUT_SCALL", inf, 1e6, "Scale (width) inf % lies outside 0.01..1000000 %, so 1000000 % is used"},
      {"KVL_PlXPAN", 1e7, 1e6, "Panel (X) 3527777.37 mm lies outside 0.35..352777.74 mm, so 352777.74 mm is used"},
      {"KVL_PlZSelPo", nan, kept, "KVL_PlZSelPo \"nan\" is not a number, so "},
      // The model's own limits: pressure 30..200 in the generic block.
      {"KVL_PlPres", 200, 200, nullptr},
      {"KVL_PlPres", 201, 200, "Pressure 201 lies outside 30..200, so 200 is used"},
      {"KVL_PlPres", 29, 30, "Pressure 29 lies outside 30..200, so 30 is used"},
      {"KVL_PlOPOSXN", 65, 64, "KVL_PlOPOSXN 65 lies outside 0..64, so 64 is used"},
  };
  QVR_loadDefaultPlotterSetup(plugin());
  SUsafestrncpy(g->QVR_G_plotterName, "Test Model", sizeof g->QVR_G_plotterName);
  QVR_setDisplayUnit(kQVR_UnitMillimetre);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
    korvhost::prefsClear();
    korvhost::clearUiEvents();
    QVR_forgetUntakenPrefs();
    QVR_loadDefaultOutputSetup(plugin());
    QVR_loadCustomerPlotterSetup(plugin());
    const QVR_PrefKey* key = QVR_findPrefKey(c.key);
    ASSERT_NE(key, nullptr);
    double* member = reinterpret_cast<double*>(reinterpret_cast<unsigned char*>(g) + key->offset);
    // Frame and margin widths start at 0 for a load; that is their default there.
    const bool side = std::strncmp(c.key, "KVL_OUT_FRA", 11) == 0 || std::strncmp(c.key, "KVL_OUT_MAR", 11) == 0;
    const double before = side ? 0.0 : *member;
    sAIPrefs->PutRealPreference(kPrefix, c.key, c.stored);
    QVR_loadCustomerOutputPrefs(plugin());
    QVR_loadCustomerPlotterPrefs(plugin());
    EXPECT_EQ(*member, c.held == kept ? before : c.held);
    std::vector<std::string> alerts;
    for (const auto& e : korvhost::uiEvents())
      if (e.kind == korvhost::UiEvent::Alert) alerts.push_back(e.text);
    char text[512];
    if (!c.told) {
      EXPECT_TRUE(alerts.empty()) << alerts[0];
      EXPECT_FALSE(QVR_untakenPrefs(nullptr, 0, text, sizeof text)) << text;
      continue;
    }
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].rfind("Some saved settings of Test Model were not taken as they were saved: ", 0), 0u)
        << alerts[0];
    EXPECT_NE(alerts[0].find(c.told), std::string::npos) << alerts[0];
    // plotjob reads the same words, and none of a key --set gives.
    ASSERT_TRUE(QVR_untakenPrefs(nullptr, 0, text, sizeof text));
    EXPECT_EQ(alerts[0], text);
    const char* given[] = {c.key};
    EXPECT_FALSE(QVR_untakenPrefs(given, 1, text, sizeof text)) << text;
    // Loaded again, nothing new is told: once a session.
    QVR_loadCustomerPlotterPrefs(plugin());
    size_t now = 0;
    for (const auto& e : korvhost::uiEvents()) now += e.kind == korvhost::UiEvent::Alert;
    EXPECT_EQ(now, 1u);
  }
  // A choice outside its range is not taken, whatever its size: the
  // smallest integer is no device, 7 no axis.
  g->KVL_DeviceID = kQVR_FirstDeviceID + 411;
  korvhost::prefsClear();
  sAIPrefs->PutIntegerPreference(kPrefix, "KVL_DeviceID", INT32_MIN);
  EXPECT_FALSE(QVR_loadPrefKey(kPrefix, *QVR_findPrefKey("KVL_DeviceID")));
  EXPECT_EQ(g->KVL_DeviceID, kQVR_FirstDeviceID + 411);
  QVR_PLT.KVL_Plotteraxis = 1;
  sAIPrefs->PutIntegerPreference(kPrefix, "KVL_Plotteraxis", 7);
  EXPECT_FALSE(QVR_loadPrefKey(kPrefix, *QVR_findPrefKey("KVL_Plotteraxis")));
  EXPECT_EQ(QVR_PLT.KVL_Plotteraxis, 1);
  QVR_tellUntakenPrefs();
  char text[512];
  ASSERT_TRUE(QVR_untakenPrefs(nullptr, 0, text, sizeof text));
  EXPECT_NE(std::string(text).find("Plotter axis 7 lies outside 0..3, so 1 is used"), std::string::npos) << text;
}

// What is told of a saved number not taken is said in the user's words:
// a length in the session's unit (an inch session here), a number past
// every integer as it was written, and a setting the model has none of
// (its range one value) as none, not as a range of one value.
TEST_F(Defaults, WhatIsNotTakenIsToldInTheUsersWords) {
  SUsafestrncpy(g->QVR_G_plotterName, "Test Model", sizeof g->QVR_G_plotterName);
  QVR_setDisplayUnit(kQVR_UnitInch);
  QVR_loadDefaultOutputSetup(plugin());
  QVR_loadCustomerPlotterSetup(plugin());
  ASSERT_TRUE(korvhost::prefsLoadText("<plist><dict><key>QVR Test Model 3.0</key><dict>"
                                      "<key>KVL_OUT_FRA_T</key><real>1000000000</real>"
                                      "<key>KVL_Plotteraxis</key><integer>99999999999999999999</integer>"
                                      "</dict></dict></plist>"));
  QVR_forgetUntakenPrefs();
  QVR_loadPrefKeys(kPrefix, kQVR_OutputKeys, kQVR_OutputKeyCount);
  QVR_loadPrefKeys(kPrefix, kQVR_PlotterKeys, kQVR_PlotterKeyCount);
  QVR_tellUntakenPrefs();
  char text[512];
  ASSERT_TRUE(QVR_untakenPrefs(nullptr, 0, text, sizeof text));
  EXPECT_STREQ(text,
               "Some saved settings of Test Model were not taken as they were saved: Frame (top) 13888888.89 \" lies "
               "outside 0..39.37 \", so 39.37 \" is used; Plotter axis 99999999999999999999 lies outside 0..3, so 0 "
               "is used.");

  // A model's triplet of one value: the model has no such setting.
  const QVR_PrefKey* none = nullptr;
  for (int32_t device = kQVR_FirstDeviceID + 1; device <= kQVR_LastDeviceID && !none; ++device) {
    g->KVL_DeviceID = device;
    QVR_settlePlotterChoice(plugin());
    if (g->KVL_DeviceID != device) continue;
    QVR_loadModelDefaults(plugin());
    for (size_t k = 0; k < kQVR_PlotterKeyCount && !none; ++k) {
      double min = 0, max = 0;
      const QVR_PrefKey& key = kQVR_PlotterKeys[k];
      if (key.range.capMin != kQVR_BoundFixed && QVR_prefKeyRange(key, &min, &max) && min == max) none = &key;
    }
  }
  ASSERT_NE(none, nullptr) << "a model without one of the settings";
  SUsafestrncpy(g->QVR_G_modelPrefix, kPrefix, sizeof g->QVR_G_modelPrefix);
  SUsafestrncpy(g->QVR_G_plotterName, "Test Model", sizeof g->QVR_G_plotterName);
  korvhost::prefsClear();
  sAIPrefs->PutRealPreference(kPrefix, none->key, 50);
  QVR_forgetUntakenPrefs();
  QVR_loadPrefKey(kPrefix, *none);
  QVR_tellUntakenPrefs();
  ASSERT_TRUE(QVR_untakenPrefs(nullptr, 0, text, sizeof text));
  EXPECT_NE(std::string(text).find(std::string(QVR_prefKeyName(*none)) + " 50 is not taken: this plotter has no such "
                                                                          "setting."),
            std::string::npos)
      << text;
}

}  // namespace
