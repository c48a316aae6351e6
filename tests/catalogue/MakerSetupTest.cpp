// The capability block a model gets: generic defaults, the maker's defaults,
// the series loader's values and the maker's velocity step, in that order.
#include <cstring>
#include <vector>

#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/core/QVRconstants.h"
#include "tests/catalogue/CatalogueTestSupport.h"

namespace {

// One value the block (or the global record) holds once a model is chosen.
struct Expect {
  const char* field;
  double (*read)(const QVR_Globals&);
  double value;
};

// A field of the block, of the global record, and a triplet of the block
// (its value, minimum and maximum).
#define B(field, v) Expect{#field, [](const QVR_Globals& r) { return (double)r.QVR_G_defaultSetup.QVR_DEF_##field; }, (double)(v)}
#define G(field, v) Expect{#field, [](const QVR_Globals& r) { return (double)r.field; }, (double)(v)}
#define T(field, v, lo, hi) B(field.value, v), B(field.min, lo), B(field.max, hi)

// Makers that state velocities in inches and a smaller unit.
constexpr double kInchVelocity = 2.5416;
constexpr double kInchLength = 25.41666;
// Summa and Houston series velocities.
constexpr double kSeriesVelocity = 2.541;
// Ioline models whose loader states no velocity of its own.
#define IOLINE_VELOCITIES                                                    \
  T(PlDownVel, 24 * kInchVelocity, 2 * kInchVelocity, 36 * kInchVelocity), \
      T(PlUpVel, 24 * kInchVelocity, 2 * kInchVelocity, 36 * kInchVelocity)

struct MakerCase {
  const char* name;
  int32_t row, device;  // row -1: the generic defaults alone
  std::vector<Expect> expect;
};

// The models in this order, each chosen after the one above it, so a value
// that one maker sets and another does not would show as left over.
const MakerCase kMakerCases[] = {
    {"generic defaults alone", -1, 0,
     {B(PlEmul, kQVR_EmulRolandHPGL), B(FamilyID, kQVR_FamilyRoland), B(MediaX, 1600), B(MediaY, 280),
      B(PlResX, 40), B(PlResY, 40), B(PlResZ, 40), T(PlDownVel, 15, 2, 20), T(PlUpVel, 20, 2, 20),
      T(PlDepIncr, 0, 0, 100), B(Plotteraxis, 1), B(PlToolNumbering, 259), B(PlZLTyp, 1),
      B(PlOPOSMax[1], 64000),
      // The port fields belong to the port defaults.
      B(SOX_QVRGO, 0), B(SBaudrate, 0)}},
    {"start-up model, Summa with its optical-mark set", 142, 20411,
     {B(FamilyID, kQVR_FamilySummaCutSE), B(PlEmul, kQVR_EmulDMPL), B(MediaX, 4000), B(MediaY, 600),
      B(SOX_USBREADY, 1), B(SOX_Method, 1), T(PlDownVel, 35.574, 2.541, 78.771),
      T(PlUpVel, 35.574, 2.541, 78.771), T(PlPres, 120, 0, 400), B(PlZLTyp, 0), B(PlOPOSMax[1], 1600),
      B(PlOPOSYDis, 540)}},
    {"Aristo row without a loader", 14, 20750,
     {B(PlEmul, kQVR_EmulAristoHPGL), B(FamilyID, kQVR_FamilyAristo), B(MediaX, 1600), B(MediaY, 280),
      T(PlDownVel, 50, 0, 102), T(PlUpVel, 102, 0, 102), T(PlOffs, 10, 0, 30), T(PlOffsAng, 70, 10, 90),
      T(PlUpAcc, 1, 1, 2), B(PlFeeder, 1), B(Plotteraxis, 0)}},
    // Aristo rows 19 and 20 run the Anagraph setup: nothing of the Aristo
    // defaults is left.
    {"Aristo row 19", 19, 20075,
     {G(QVR_G_groupID, 10), B(PlEmul, kQVR_EmulAnagraph), B(FamilyID, kQVR_FamilyAnagraph), B(PlResX, 39.37),
      B(PlResID, 88), B(SeriesFlag, 1), B(MediaX, 99999), B(MediaY, 600), T(PlDownVel, 50, 2, 114.3),
      T(PlUpVel, 114.3, 2, 114.3), T(PlOffs, 28, 0, 100), T(PlUpAcc, 0.5, 0.1, 0.5), B(PlRelMode, 1)}},
    {"Aristo row 20", 20, 20076, {B(FamilyID, kQVR_FamilyAnagraph), B(SeriesFlag, 0), B(MediaY, 1206)}},
    // Gerber rows run the Mutoh setup, but for the Odyssey row 55.
    {"Gerber row 53", 53, 20674,
     {B(PlEmul, kQVR_EmulMutoh), B(FamilyID, kQVR_FamilyMutoh), B(SDatabits, 2), B(SParity, 2),
      T(PlPres, 110, 20, 450)}},
    {"Gerber row 54", 54, 20670, {B(PlEmul, kQVR_EmulMutoh), B(SeriesFlag, 1)}},
    {"Gerber Odyssey row 55", 55, 20677,
     {G(QVR_G_groupID, 52), B(PlEmul, kQVR_EmulOdyssey), B(FamilyID, kQVR_FamilyRoland), B(MediaY, 1244.6),
      T(PlDownVel, 60, 1, 90), T(PlPres, 110, 20, 454)}},
    {"GCC Ultra USB keeps the maker's width", 49, 20726,
     {G(KVL_DeviceSubGroupID, 49), G(QVR_G_groupID, 36), B(MediaY, 610), T(PlDownVel, 15, 3, 152.4),
      T(PlUpVel, 60, 3, 152.4)}},
    {"row 152 after it", 152, 20427, {G(KVL_DeviceSubGroupID, 152), B(MediaY, 280)}},
    // HPGL and Ioline: media in inches, velocities in a smaller unit. The
    // maker's own down velocity is converted once, by the maker; a loader
    // converts only the velocities it states.
    {"HPGL", 87, 20300,
     {B(MediaX, 80 * kInchLength), B(MediaY, 22.9 * kInchLength),
      T(PlDownVel, 24 * kInchVelocity, 2 * kInchVelocity, 36 * kInchVelocity),
      T(PlUpVel, 36 * kInchVelocity, 2 * kInchVelocity, 36 * kInchVelocity), B(PlHardC, 0), T(PlBefUpDel, 50, 0, 250)}},
    {"Ioline stating its own velocity", 89, 20627,
     {T(PlDownVel, 20 * kInchVelocity, 2 * kInchVelocity, 24 * kInchVelocity),
      T(PlUpVel, 20 * kInchVelocity, 2 * kInchVelocity, 24 * kInchVelocity)}},
    {"Ioline 20608", 90, 20608, {IOLINE_VELOCITIES, B(PlMore, 0), B(PlAxe, 1)}},
    {"Ioline 20611", 91, 20611, {IOLINE_VELOCITIES}},
    {"Ioline 20613", 92, 20613, {IOLINE_VELOCITIES}},
    {"Ioline 20616", 93, 20616, {IOLINE_VELOCITIES}},
    {"Ioline 20622", 94, 20622, {IOLINE_VELOCITIES}},
    {"Ioline 20632", 95, 20632, {IOLINE_VELOCITIES}},
    // Houston converts its series velocities; its up velocity follows down.
    {"Houston", 85, 20035,
     {B(PlEmul, kQVR_EmulDMPL), B(FamilyID, kQVR_FamilySummaHouston), B(PlDownVel.max, 16 * kSeriesVelocity),
      B(PlOPOSMax[1], 1300),
      Expect{"PlUpVel.value - PlDownVel.value",
             [](const QVR_Globals& r) {
               return r.QVR_G_defaultSetup.QVR_DEF_PlUpVel.value - r.QVR_G_defaultSetup.QVR_DEF_PlDownVel.value;
             },
             0}}},
    // Allen: up velocity follows down, the pressure stays within its limits.
    {"Allen", 0, 20321,
     {T(PlDownVel, 40, 1, 60), T(PlUpVel, 40, 1, 60), T(PlPres, 100, 10, 260), B(PlGoldenHead, 1), B(PlFoilCut, 1),
      B(PlResUnit, 4), B(SOX_CENTRONICSREADY, 0)}},
    // Graphtec: the delay before down follows the pressure.
    {"Graphtec 20143", 72, 20143,
     {T(PlPres, 10, 1, 10), T(PlBefDownDel, 10, 1, 10), B(PlResX, 10), B(PlResZ, 40), B(PlResID, 87)}},
    {"Graphtec 20130", 70, 20130, {B(PlResX, 20), T(PlBefDownDel, 10, 1, 15)}},
    {"Graphtec CraftRobo", 59, 20297,
     {B(SpareSection, 1), B(Plotteraxis, 2), B(PlDrMode, 66), B(SOX_SERIALREADY, 0), B(SOX_Method, 1)}},
    // Models of one row that differ in more than their size.
    {"row 127, 20005", 127, 20005,
     {B(FamilyID, kQVR_FamilyRolandPNC1000), B(PlMore, 1), T(PlDownVel, 15, 2, 15)}},
    {"row 127, 20007", 127, 20007, {B(FamilyID, kQVR_FamilyRolandDilli), B(PlMore, 0), B(MediaY, 335)}},
    {"row 139, seventh", 139, 20059,
     {B(SOX_Method, 2), B(PlDownVel.max, 24 * kSeriesVelocity), B(SeriesFlag, 1)}},
    {"row 139, last", 139, 20062,
     {B(SOX_USBREADY, 1), B(SOX_Method, 1), B(PlDownVel.max, 31 * kSeriesVelocity), B(SeriesFlag, 0)}},
    {"row 162", 162, 20082, {B(PlHeadID, 2), T(PlUpAcc, 10, 1, 10), T(PlUpVel, 100, 1, 100), B(PlFoilCut, 1)}},
    // Wild and Zund head timing.
    {"Wild", 160, 20246,
     {B(PlFeeID, 198), B(PlResX, 50), B(PlResZ, 100), T(PlOffsAng, 20, 0, 180), T(PlBefUpDel, 20, 0, 255),
      T(PlDepIncr, 0, 0, 1000), B(PlOPOSMax[1], 6400)}},
    {"Zund", 165, 20536,
     {B(MediaX, 2500), B(MediaY, 1800), B(PlFeeID, 120), B(PlZVacDel, 15), T(PlBefDownDel, 0, 0, 255),
      T(PlUpVel, 75, 1, 75)}},
    // Summa S Class T widths.
    {"Summa S Class T 20454", 155, 20454, {B(MediaY, 792), B(PlFoilCut, 1), T(PlPres, 120, 0, 600)}},
    {"Summa S Class T 20455", 155, 20455, {B(MediaY, 1250), B(PlFoilCut, 1), T(PlPres, 120, 0, 600)}},
    {"Summa S Class T 20456", 155, 20456, {B(MediaY, 1400), B(PlFoilCut, 1), T(PlPres, 120, 0, 600)}},
    {"Summa S Class T 20457", 155, 20457, {B(MediaY, 1630), B(PlFoilCut, 1), T(PlPres, 120, 0, 600)}},
};

#undef B
#undef G
#undef T
#undef IOLINE_VELOCITIES

class MakerSetupTest : public KorvTest {};

TEST_F(MakerSetupTest, EveryModelGetsItsMakersValues) {
  for (const MakerCase& c : kMakerCases) {
    SCOPED_TRACE(c.name);
    if (c.row < 0) {
      QVR_loadDefaultPlotterSetup(plugin());
    } else {
      choosePlotter(plugin(), c.row, c.device);
    }
    for (const Expect& e : c.expect) EXPECT_NEAR(e.read(*g), e.value, 1e-9) << e.field;
  }
}

TEST_F(MakerSetupTest, AristoRowsWithoutLoaderKeepTheAristoDefaults) {
  choosePlotter(plugin(), 14, 20750);
  const QVR_DefaultSetup reference = block();
  const struct {
    int32_t row, first, last;
  } rows[] = {{14, 20750, 20752}, {15, 20760, 20769}, {16, 20775, 20777}, {17, 20790, 20793}};
  for (const auto& r : rows)
    for (int32_t d = r.first; d <= r.last; d++) {
      choosePlotter(plugin(), r.row, d);
      EXPECT_EQ(std::memcmp(&block(), &reference, sizeof reference), 0) << d;
    }
}

TEST_F(MakerSetupTest, GBCAndGCCPortRules) {
  const struct {
    int32_t row, device, usb, method;
  } cases[] = {
      {27, 20654, 0, 2}, {28, 20690, 1, 1}, {29, 20694, 1, 1}, {30, 20695, 1, 1},
      {31, 20656, 0, 2}, {32, 20682, 0, 2}, {33, 20710, 1, 1}, {34, 20714, 1, 1},
      {35, 20722, 1, 1}, {43, 20647, 0, 2}, {44, 20700, 1, 2}, {45, 20703, 1, 2},
      {46, 20706, 1, 2}, {47, 20649, 0, 2}, {48, 20723, 0, 2}, {49, 20726, 1, 2},
      {50, 20730, 1, 2}, {51, 20734, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    choosePlotter(plugin(), c.row, c.device);
    EXPECT_EQ(block().QVR_DEF_SOX_USBREADY, c.usb);
    EXPECT_EQ(block().QVR_DEF_SOX_Method, c.method);
    EXPECT_EQ(block().QVR_DEF_SOX_SERIALREADY, 1);
  }
}

}  // namespace
