// Every model of the catalogue, one by one: it belongs to exactly one series
// row, loading it leaves the plotter choice on that row, its family, language
// and media size are those of its row, and every value of its block lies
// within its limits and within the range its series states.
#include <cmath>
#include <vector>

#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/core/QVRconstants.h"
#include "tests/catalogue/CatalogueTestSupport.h"

namespace {

// Holds the plugin's series table and the setups it loads against a second set of expectations
// written out here. One test scans device numbers against kQVR_SeriesRows alone; the other walks
// kRows, has choosePlotter load a model, and reads the result back from the globals in g. Those
// globals are overwritten by the next load, so a model is checked completely before the following
// one is chosen. kRows carries what a whole row shares, while kModelFamilies and kStatedRanges add
// what differs between its models. A change to the catalogue therefore has to be repeated in these
// tables.
struct Size {
  double length;
  double width;
};

// Row, group, devices, family (0: differs per model), language, media stated
// in inches, and the media size of each model (one entry: all models alike).
struct ExpectedRow {
  // This is the plotter menu's own index, counted from 0. Numbers that serve as a maker's heading
  // have no entry here: row 7 is missing because it is the group of rows 8 and 9.
  int32_t row;
  // The menu index of the maker's heading, shared by the rows below it. Rows 0 to 6 have group 0,
  // where no separate heading exists and 0 is a series row itself.
  int32_t group;
  int32_t first;
  // The range includes both ends, so a row with a single model repeats its number, as row 1 does
  // with 20365, and row 3 with 20323 to 20327 has five models.
  int32_t last;
  // A 0 is a marker and not a family: it sends expectedFamily to kModelFamilies. Rows 127, 162 and
  // 163 use it.
  int32_t family;
  // There is no marker for differing models here. Even the rows with mixed families, such as 127,
  // state one language for all their models.
  int32_t emulation;
  bool inches;
  // Holds either one size for the whole row or exactly one per model in order of device number. In
  // row 6 the second entry, 4000 by 1220, belongs to device 20330.
  std::vector<Size> media;
};

// Device numbers do not rise with the rows: row 1 holds 20365, while rows 0 and 2 hold 20320 to
// 20322. A row with differing sizes must spell out repeated ones too. Row 11 lists 500 three
// times, 750 three times, 1300 three times and 280 once, which makes the ten entries needed for
// 20065 to 20074. Leaving out the repeats would shift later sizes onto the wrong models, and the
// size check in the loading test would stop the run.
const ExpectedRow kRows[] = {
    {0, 0, 20320, 20321, kQVR_FamilyAllen, kQVR_EmulAllenHPGL, false, {{76000, 508}, {76000, 760}}},
    {1, 0, 20365, 20365, kQVR_FamilyAllen, kQVR_EmulAllenHPGL, false, {{76000, 910}}},
    {2, 0, 20322, 20322, kQVR_FamilyAllen, kQVR_EmulAllenHPGL, false, {{76000, 610}}},
    {3, 0, 20323, 20327, kQVR_FamilyAllen, kQVR_EmulAllenHPGL, false, {{76000, 610}, {76000, 760}, {76000, 915}, {76000, 960}, {76000, 1210}}},
    {4, 0, 20366, 20370, kQVR_FamilyAllen, kQVR_EmulAllenHPGL, false, {{76000, 610}, {76000, 760}, {76000, 915}, {76000, 960}, {76000, 1520}}},
    {5, 0, 20318, 20318, kQVR_FamilyAllen, kQVR_EmulAllenHPGL, false, {{76000, 940}}},
    {6, 0, 20329, 20331, kQVR_FamilyAllen, kQVR_EmulAllenHPGL, false, {{4000, 910}, {4000, 1220}, {4000, 1520}}},
    {8, 7, 20108, 20111, kQVR_FamilyAnagraph, kQVR_EmulAnagraph, false, {{99999, 600}, {99999, 750}, {99999, 1016}, {99999, 1206}}},
    {9, 7, 20104, 20107, kQVR_FamilyAnagraph, kQVR_EmulAnagraph, false, {{99999, 602}, {99999, 685}, {99999, 1016}, {99999, 1206}}},
    {11, 10, 20065, 20074, kQVR_FamilyAristo, kQVR_EmulAristoHPGL, false, {{30000, 500}, {30000, 500}, {30000, 500}, {30000, 750}, {30000, 750}, {30000, 750}, {30000, 1300}, {30000, 1300}, {30000, 1300}, {30000, 280}}},
    {12, 10, 20259, 20260, kQVR_FamilyLiberty, kQVR_EmulLibertyHPGL, false, {{950, 1300}, {1700, 1300}}},
    {13, 10, 20261, 20271, kQVR_FamilyLiberty, kQVR_EmulLibertyHPGL, false, {{950, 1300}, {1700, 1300}, {1700, 1600}, {2450, 1600}, {1700, 1300}, {1700, 1600}, {2450, 1600}, {1700, 1300}, {1700, 1600}, {2450, 1600}, {1600, 1500}}},
    {14, 10, 20750, 20752, kQVR_FamilyAristo, kQVR_EmulAristoHPGL, false, {{1600, 280}}},
    {15, 10, 20760, 20769, kQVR_FamilyAristo, kQVR_EmulAristoHPGL, false, {{1600, 280}}},
    {16, 10, 20775, 20777, kQVR_FamilyAristo, kQVR_EmulAristoHPGL, false, {{1600, 280}}},
    {17, 10, 20790, 20793, kQVR_FamilyAristo, kQVR_EmulAristoHPGL, false, {{1600, 280}}},
    {18, 10, 20064, 20064, kQVR_FamilyAristograph, kQVR_EmulDIN, false, {{819, 450}}},
    {19, 10, 20075, 20075, kQVR_FamilyAnagraph, kQVR_EmulAnagraph, false, {{99999, 600}}},
    {20, 10, 20076, 20076, kQVR_FamilyAnagraph, kQVR_EmulAnagraph, false, {{99999, 1206}}},
    {21, 10, 20254, 20258, kQVR_FamilyAristomat, kQVR_EmulAristomatDIN, false, {{650, 900}, {1200, 900}, {900, 1200}, {1200, 1700}, {1200, 2000}}},
    {23, 22, 20661, 20666, kQVR_FamilyRolandDilli, kQVR_EmulDilliHPGL, false, {{3000, 381}, {3000, 595}, {3000, 630}, {3000, 760}, {1600, 1000}, {3000, 1220}}},
    {25, 24, 20117, 20118, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{2000, 610}, {2000, 1342}}},
    {27, 26, 20654, 20655, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 280}, {25000, 590}}},
    {28, 26, 20690, 20691, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 280}, {25000, 590}}},
    {29, 26, 20692, 20694, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 280}, {25000, 590}, {25000, 1300}}},
    {30, 26, 20695, 20696, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 300}, {25000, 590}}},
    {31, 26, 20656, 20660, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 280}, {25000, 590}, {25000, 280}, {25000, 590}, {25000, 590}}},
    {32, 26, 20682, 20685, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 610}, {25000, 760}, {25000, 1016}, {25000, 1320}}},
    {33, 26, 20710, 20713, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 610}, {25000, 760}, {25000, 1016}, {25000, 1320}}},
    {34, 26, 20714, 20717, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 610}, {25000, 760}, {25000, 1016}, {25000, 1320}}},
    {35, 26, 20718, 20722, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 610}, {25000, 760}, {25000, 1016}, {25000, 1320}, {25000, 1830}}},
    {37, 36, 20307, 20307, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{864, 594}}},
    {38, 36, 20308, 20310, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{864, 594}, {25000, 610}, {25000, 610}}},
    {39, 36, 20311, 20313, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 300}, {25000, 500}, {25000, 610}}},
    {40, 36, 20640, 20642, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 300}, {25000, 500}, {25000, 610}}},
    {41, 36, 20314, 20317, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 610}, {25000, 760}, {25000, 1016}, {25000, 1320}}},
    {42, 36, 20643, 20646, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 610}, {25000, 760}, {25000, 1016}, {25000, 1320}}},
    {43, 36, 20647, 20648, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 280}, {25000, 590}}},
    {44, 36, 20700, 20701, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 280}, {25000, 590}}},
    {45, 36, 20703, 20705, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 280}, {25000, 590}, {25000, 1300}}},
    {46, 36, 20706, 20707, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 300}, {25000, 590}}},
    {47, 36, 20649, 20653, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 280}, {25000, 590}, {25000, 280}, {25000, 590}, {25000, 590}}},
    {48, 36, 20723, 20725, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 610}}},
    {49, 36, 20726, 20729, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 610}}},
    {50, 36, 20730, 20733, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 610}}},
    {51, 36, 20734, 20738, kQVR_FamilyGCC, kQVR_EmulGBCHPGL, false, {{25000, 610}}},
    {53, 52, 20674, 20676, kQVR_FamilyMutoh, kQVR_EmulMutoh, false, {{10000, 610}, {10000, 920}, {10000, 1220}}},
    {54, 52, 20670, 20673, kQVR_FamilyMutoh, kQVR_EmulMutoh, false, {{10000, 630}, {10000, 730}, {10000, 980}, {10000, 1200}}},
    {55, 52, 20677, 20677, kQVR_FamilyRoland, kQVR_EmulOdyssey, false, {{10000, 1244.6}}},
    {57, 56, 20687, 20688, kQVR_FamilyGencia, kQVR_EmulGencia, false, {{640, 450}, {850, 650}}},
    {59, 58, 20297, 20297, kQVR_FamilyCraftRobo, kQVR_EmulGPGL, false, {{1000, 200}}},
    {60, 58, 20298, 20298, kQVR_FamilyCraftRobo, kQVR_EmulGPGL, false, {{1000, 200}}},
    {61, 58, 20112, 20112, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{2000, 584}}},
    {62, 58, 20092, 20094, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{2000, 584}, {5000, 1220}, {2000, 584}}},
    {63, 58, 20113, 20115, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{5000, 375}, {5000, 584}, {5000, 1220}}},
    {64, 58, 20293, 20293, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{5000, 375}}},
    {65, 58, 20290, 20292, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{5000, 375}, {5000, 584}, {5000, 1220}}},
    {66, 58, 20467, 20468, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{5000, 584}, {5000, 1194}}},
    {67, 58, 20296, 20296, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{5000, 375}}},
    {69, 58, 20120, 20125, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{2000, 470}, {2000, 594}, {2000, 580}, {2000, 864}, {2000, 970}, {2000, 1190}}},
    {70, 58, 20129, 20142, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{404, 285}, {404, 285}, {590, 430}, {590, 430}, {1200, 920}, {1800, 920}, {1200, 920}, {1200, 920}, {1800, 920}, {1800, 920}, {1202, 920}, {1200, 920}, {1800, 920}, {1800, 920}}},
    {71, 58, 20280, 20285, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{920, 610}, {920, 610}, {920, 1200}, {920, 1200}, {920, 1800}, {920, 1740}}},
    {72, 58, 20143, 20143, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{2000, 584}}},
    {73, 58, 20126, 20128, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{50000, 580}, {50000, 1000}, {50000, 1220}}},
    {74, 58, 20193, 20196, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{1000, 1200}}},
    {75, 58, 20146, 20148, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{50000, 759}, {50000, 1067}, {50000, 1371}}},
    {76, 58, 20197, 20198, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{490, 430}, {910, 610}}},
    {77, 58, 20199, 20199, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{910, 610}}},
    {78, 58, 20100, 20102, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{50000, 758}, {50000, 1067}, {50000, 1371}}},
    {79, 58, 20557, 20560, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{50000, 758}, {50000, 1067}, {50000, 1371}, {50000, 1514}}},
    {80, 58, 20286, 20289, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{50000, 742}, {50000, 1067}, {50000, 1352}, {50000, 1606}}},
    {81, 58, 20470, 20474, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{50000, 590}, {50000, 742}, {50000, 1067}, {50000, 1352}, {50000, 1606}}},
    {82, 58, 20475, 20479, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{50000, 590}, {50000, 742}, {50000, 1067}, {50000, 1352}, {50000, 1606}}},
    {83, 58, 20144, 20145, kQVR_FamilyGraphtec, kQVR_EmulGraphtecHPGL, false, {{2000, 610}, {2000, 1342}}},
    {85, 84, 20030, 20035, kQVR_FamilySummaHouston, kQVR_EmulDMPL, false, {{2400, 290}, {2400, 290}, {2400, 312}, {2400, 434}, {2400, 312}, {2400, 544}}},
    {87, 86, 20300, 20300, kQVR_FamilyHPGL, kQVR_EmulHPGL, true, {{80, 22.9}}},
    {89, 88, 20627, 20627, kQVR_FamilyIoline, kQVR_EmulIolineHPGL, true, {{80, 22.9}}},
    {90, 88, 20608, 20610, kQVR_FamilyIoline, kQVR_EmulIolineHPGL, true, {{32, 22.9}, {80, 36}, {80, 35.5}}},
    {91, 88, 20611, 20612, kQVR_FamilyIoline, kQVR_EmulIolineHPGL, true, {{162, 35}}},
    {92, 88, 20613, 20614, kQVR_FamilyIoline, kQVR_EmulIolineHPGL, true, {{80, 22.9}, {80, 34.9}}},
    {93, 88, 20616, 20621, kQVR_FamilyIoline, kQVR_EmulIolineHPGL, true, {{80, 19.1}, {80, 25.7}, {80, 36.9}, {80, 48.5}, {80, 36.9}, {80, 36.9}}},
    {94, 88, 20622, 20624, kQVR_FamilyIoline, kQVR_EmulIolineHPGL, true, {{80, 25.7}, {80, 36.9}, {80, 48.5}}},
    {95, 88, 20632, 20635, kQVR_FamilyIoline, kQVR_EmulIolineHPGL, true, {{80, 22.9}, {80, 25.7}, {80, 36.9}, {80, 48.5}}},
    {97, 96, 20332, 20335, kQVR_FamilyMimaki, kQVR_EmulMimaki, false, {{2970, 420}, {2970, 570}, {2970, 870}, {2970, 1170}}},
    {98, 96, 20355, 20358, kQVR_FamilyMimaki, kQVR_EmulMimaki, false, {{2970, 448}, {2970, 580}, {2970, 873}, {2970, 1173}}},
    {99, 96, 20359, 20360, kQVR_FamilyMimaki, kQVR_EmulMimaki, false, {{2970, 450}, {2970, 970}}},
    {100, 96, 20351, 20351, kQVR_FamilyMimaki, kQVR_EmulMimaki, false, {{2970, 586}}},
    {101, 96, 20339, 20340, kQVR_FamilyMimaki, kQVR_EmulMimaki, false, {{2970, 870}}},
    {102, 96, 20338, 20338, kQVR_FamilyMimaki, kQVR_EmulMimaki, false, {{2970, 910}}},
    {103, 96, 20341, 20341, kQVR_FamilyMimaki, kQVR_EmulMimaki, false, {{2970, 870}}},
    {104, 96, 20342, 20342, kQVR_FamilyMimaki, kQVR_EmulMimaki, false, {{2970, 1170}}},
    {105, 96, 20343, 20346, kQVR_FamilyMimaki, kQVR_EmulMimaki, false, {{2970, 478}, {2970, 420}, {2970, 1003}, {2970, 1203}}},
    {106, 96, 20336, 20337, kQVR_FamilyMimaki, kQVR_EmulMimaki, false, {{2970, 570}, {2970, 870}}},
    {107, 96, 20348, 20350, kQVR_FamilyMimaki, kQVR_EmulMimaki, false, {{2970, 600}, {2970, 1005}, {2970, 1300}}},
    {108, 96, 20352, 20353, kQVR_FamilyMimaki, kQVR_EmulMimaki, false, {{2970, 1005}, {2970, 1300}}},
    {110, 109, 20149, 20149, kQVR_FamilyMutoh, kQVR_EmulMutoh, false, {{4000, 600}}},
    {111, 109, 20233, 20233, kQVR_FamilyMutoh, kQVR_EmulMutoh, false, {{4000, 600}}},
    {112, 109, 20570, 20572, kQVR_FamilyMutoh, kQVR_EmulMutoh, false, {{10000, 1030}, {10000, 1200}, {10000, 1600}}},
    {113, 109, 20167, 20170, kQVR_FamilyMutoh, kQVR_EmulMutoh, false, {{10000, 630}, {10000, 780}, {10000, 1030}, {10000, 1200}}},
    {114, 109, 20150, 20154, kQVR_FamilyMutoh, kQVR_EmulMutoh, false, {{10000, 540}, {10000, 630}, {10000, 730}, {10000, 980}, {10000, 1200}}},
    {115, 109, 20163, 20166, kQVR_FamilyMutoh, kQVR_EmulMutoh, false, {{10000, 630}, {10000, 730}, {10000, 980}, {10000, 1200}}},
    {116, 109, 20234, 20235, kQVR_FamilyMutoh, kQVR_EmulMutoh, false, {{10000, 630}, {10000, 1200}}},
    {117, 109, 20159, 20162, kQVR_FamilyMutoh, kQVR_EmulMutoh, false, {{10000, 630}, {10000, 730}, {10000, 980}, {10000, 1200}}},
    {118, 109, 20155, 20158, kQVR_FamilyMutoh, kQVR_EmulMutoh, false, {{10000, 610}, {10000, 920}, {10000, 1220}, {10000, 1630}}},
    {119, 109, 20236, 20236, kQVR_FamilyMutoh, kQVR_EmulMutoh, false, {{10000, 1200}}},
    {121, 120, 20600, 20601, kQVR_FamilyRolandDilli, kQVR_EmulRolandHPGL, false, {{24998, 280}, {24998, 584}}},
    {122, 120, 20605, 20606, kQVR_FamilyRolandDilli, kQVR_EmulRolandHPGL, false, {{24998, 280}, {24998, 584}}},
    {123, 120, 20602, 20604, kQVR_FamilyRoland, kQVR_EmulRolandHPGL, false, {{1600, 737}, {1600, 1000}, {1600, 1195}}},
    {124, 120, 20595, 20597, kQVR_FamilyRoland, kQVR_EmulRolandHPGL, false, {{1600, 737}, {1600, 1000}, {1600, 1195}}},
    {125, 120, 20584, 20584, kQVR_FamilyRoland, kQVR_EmulRolandHPGL, false, {{24998, 584}}},
    {126, 120, 20800, 20806, kQVR_FamilyRoland, kQVR_EmulRolandHPGL, false, {{1600, 737}, {1600, 1000}, {1600, 1195}, {1600, 280}, {1600, 280}, {1600, 280}, {1600, 280}}},
    {127, 120, 20005, 20007, 0, kQVR_EmulRolandHPGL, false, {{1600, 470}, {24998, 475}, {24998, 335}}},
    {128, 120, 20008, 20008, kQVR_FamilyRolandDilli, kQVR_EmulRolandHPGL, false, {{1600, 585}}},
    {129, 120, 20009, 20010, kQVR_FamilyRoland, kQVR_EmulRolandHPGL, false, {{1600, 585}}},
    {130, 120, 20011, 20011, kQVR_FamilyRoland, kQVR_EmulRolandHPGL, false, {{1600, 889}}},
    {131, 120, 20012, 20013, kQVR_FamilyRoland, kQVR_EmulRolandHPGL, false, {{924, 619}}},
    {132, 120, 20014, 20016, kQVR_FamilyRolandDilli, kQVR_EmulRolandHPGL, false, {{1600, 1175}, {1600, 1195}, {1600, 1195}}},
    {133, 120, 20017, 20018, kQVR_FamilyRoland, kQVR_EmulRolandHPGL, false, {{1229.2, 924.4}}},
    {134, 120, 20001, 20004, kQVR_FamilyRolandDilli, kQVR_EmulRolandHPGL, false, {{24998, 280}, {24998, 406}, {24998, 584}, {24998, 584}}},
    {135, 120, 20580, 20581, kQVR_FamilyRoland, kQVR_EmulRolandHPGL, false, {{24998, 1025.2}, {24998, 1257.2}}},
    {136, 120, 20020, 20022, kQVR_FamilyRolandDilli, kQVR_EmulRolandHPGL, false, {{1600, 381}, {24998, 457.2}, {24998, 571.6}}},
    {137, 120, 20024, 20026, kQVR_FamilyRolandStika, kQVR_EmulRolandHPGL, false, {{500, 64}}},
    {139, 138, 20053, 20062, kQVR_FamilySummaCut, kQVR_EmulDMPL, false, {{4000, 344}, {4000, 500}, {4000, 500}, {4000, 600}, {4000, 740}, {4000, 1000}, {4000, 1200}, {4000, 600}, {4000, 1200}, {4000, 1350}}},
    {140, 138, 20027, 20029, kQVR_FamilySummaCutSE, kQVR_EmulDMPL, false, {{4000, 600}, {4000, 1200}, {4000, 1350}}},
    {141, 138, 20063, 20063, kQVR_FamilySummaCutSE, kQVR_EmulDMPL, false, {{4000, 575}}},
    {142, 138, 20411, 20414, kQVR_FamilySummaCutSE, kQVR_EmulDMPL, false, {{4000, 600}, {4000, 1200}, {4000, 1350}, {4000, 1570}}},
    {143, 138, 20415, 20415, kQVR_FamilySummaCutSE, kQVR_EmulDMPL, false, {{4000, 575}}},
    {144, 138, 20042, 20042, kQVR_FamilySummaD1000, kQVR_EmulDMPL, false, {{4000, 960}}},
    {145, 138, 20036, 20039, kQVR_FamilySummaHouston, kQVR_EmulDMPL, false, {{2400, 312}, {2400, 338}, {2400, 575}, {2400, 1000}}},
    {146, 138, 20041, 20041, kQVR_FamilySummaHouston, kQVR_EmulDMPL, false, {{4000, 960}}},
    {147, 138, 20040, 20040, kQVR_FamilySummaHouston, kQVR_EmulDMPL, false, {{4000, 575}}},
    {148, 138, 20043, 20051, kQVR_FamilySummaCutSE, kQVR_EmulDMPL, false, {{4000, 585}, {4000, 703}, {4000, 995}, {4000, 1195}, {4000, 585}, {4000, 703}, {4000, 995}, {4000, 1195}, {4000, 995}}},
    {149, 138, 20430, 20439, kQVR_FamilySummaCutSE, kQVR_EmulDMPL, false, {{4000, 585}, {4000, 719}, {4000, 990}, {4000, 1195}, {4000, 585}, {4000, 703}, {4000, 995}, {4000, 1195}, {4000, 1346}, {4000, 995}}},
    {150, 138, 20440, 20443, kQVR_FamilySummaCutSE, kQVR_EmulDMPL, false, {{4000, 719}, {4000, 990}, {4000, 1195}, {4000, 1575}}},
    {151, 138, 20444, 20447, kQVR_FamilySummaCutSE, kQVR_EmulDMPL, false, {{4000, 719}, {4000, 990}, {4000, 1195}, {4000, 1575}}},
    {152, 138, 20427, 20427, kQVR_FamilySummaCutSE, kQVR_EmulDMPL, false, {{4000, 280}}},
    {153, 138, 20428, 20428, kQVR_FamilySummaCutSE, kQVR_EmulDMPL, false, {{4000, 280}}},
    {154, 138, 20450, 20453, kQVR_FamilySummaCutSE, kQVR_EmulDMPL, false, {{4000, 792}, {4000, 1250}, {4000, 1400}, {4000, 1630}}},
    {155, 138, 20454, 20457, kQVR_FamilySummaCutSE, kQVR_EmulDMPL, false, {{4000, 792}, {4000, 1250}, {4000, 1400}, {4000, 1630}}},
    {157, 156, 20242, 20245, kQVR_FamilyWildTA10, kQVR_EmulWildNative, false, {{1000, 1210}, {1800, 1670}, {2440, 1670}, {1000, 705}}},
    {158, 156, 20250, 20253, kQVR_FamilyWildTA100, kQVR_EmulWildHPGL, false, {{1000, 1210}, {1800, 1670}, {2440, 1670}, {1000, 705}}},
    {159, 156, 20240, 20241, kQVR_FamilyWildTA10, kQVR_EmulWildNative, false, {{1200, 1218}, {1218, 1638}}},
    {160, 156, 20246, 20246, kQVR_FamilyWildTA30, kQVR_EmulWildHPGL, false, {{875, 625}}},
    {161, 156, 20247, 20249, kQVR_FamilyWildTA30, kQVR_EmulWildHPGL, false, {{1200, 2000}, {1200, 2000}, {1200, 1276}}},
    {162, 156, 20080, 20083, 0, kQVR_EmulWildHPGL, false, {{1200, 1270}, {1200, 500}, {1200, 500}, {1165, 2000}}},
    {163, 156, 20084, 20087, 0, kQVR_EmulWildHPGL, false, {{725, 2050}, {725, 2050}, {750, 1270}, {750, 1270}}},
    {165, 164, 20533, 20536, kQVR_FamilyZund, kQVR_EmulZund, false, {{800, 1800}, {1200, 1800}, {1620, 1800}, {2500, 1800}}},
    {166, 164, 20530, 20532, kQVR_FamilyZund, kQVR_EmulZund, false, {{800, 1300}, {1200, 1300}, {1600, 1300}}},
    {167, 164, 20088, 20091, kQVR_FamilyZundP, kQVR_EmulZund, false, {{1000, 770}, {1000, 1200}, {1000, 1270}, {2500, 1720}}},
    {168, 164, 20537, 20539, kQVR_FamilyZund, kQVR_EmulZund, false, {{800, 2200}, {1200, 2200}, {2500, 2200}}},
};

// Families of the rows whose models differ.
const struct {
  // Every device of a row whose family is 0 needs its own entry: three for row 127, and four each
  // for rows 162 and 163. Entries for other devices would never be looked at, because a family
  // stated in the row wins.
  int32_t device;
  int32_t family;
} kModelFamilies[] = {
    {20005, kQVR_FamilyRolandPNC1000}, {20006, kQVR_FamilyRolandDilli}, {20007, kQVR_FamilyRolandDilli},
    {20080, kQVR_FamilyWildTA400Tools}, {20081, kQVR_FamilyWildTA400Tools}, {20082, kQVR_FamilyWildTA400Tools}, {20083, kQVR_FamilyWildTA400},
    {20084, kQVR_FamilyWildTA400}, {20085, kQVR_FamilyWildTA400}, {20086, kQVR_FamilyWildTA500}, {20087, kQVR_FamilyWildTA500},
};

// Takes the row's family if it states one, and otherwise searches by device. For row 127, device
// 20005 gives kQVR_FamilyRolandPNC1000 while 20006 gives kQVR_FamilyRolandDilli.
int32_t expectedFamily(const ExpectedRow& row, int32_t device) {
  if (row.family != 0) return row.family;
  for (const auto& m : kModelFamilies)
    if (m.device == device) return m.family;
  // Reached when a row says 0 but the device has no entry in kModelFamilies. The result is not 0,
  // so a forgotten entry cannot match a block whose family was left at 0.
  return -1;
}

// Ranges that a series states for a value that differs between its models,
// in the block's units (Houston and Summa velocities are converted by 2.541).
enum Field { kDownMax, kUpMax, kPresMax, kDownAccMax, kUpAccMax, kResolution };
// Row 85 shows the conversion: 3 to 16 in the maker's figures becomes 7.623 to 40.656 in the
// block. This factor is separate from the one for media sizes given in inches, and the two are not
// interchangeable.
constexpr double kSumma = 2.541;
// Rows without an entry are simply not range-checked, and a row may have several entries, all of
// which are applied: row 70 has one each for velocity, pressure and resolution. Except for
// kResolution, an entry limits the largest setting a model allows, not the setting it starts with.
const struct {
  int32_t row;
  Field field;
  // Both ends belong to the range. Row 41 states 108 for both, which pins the largest up velocity
  // of all its models to that one number.
  double lo;
  double hi;
} kStatedRanges[] = {
    {11, kDownMax, 28, 102},   {38, kDownMax, 20, 88},    {38, kUpMax, 20, 121},
    {40, kDownMax, 84, 108},   {41, kUpMax, 108, 108},    {63, kDownMax, 40, 100},
    {63, kPresMax, 31, 38},    {65, kDownMax, 40, 100},   {65, kPresMax, 31, 38},
    {66, kDownMax, 60, 100},   {66, kPresMax, 31, 38},    {69, kDownMax, 45, 80},
    {69, kPresMax, 15, 31},    {70, kDownMax, 30, 64},    {70, kPresMax, 15, 40},
    {70, kResolution, 20, 40}, {75, kPresMax, 31, 35},    {76, kPresMax, 31, 35},
    {79, kPresMax, 40, 48},    {85, kDownMax, 3 * kSumma, 16 * kSumma},
    {97, kPresMax, 200, 500},  {98, kDownMax, 40, 80},    {98, kPresMax, 200, 300},
    {101, kDownMax, 50, 70},   {101, kDownAccMax, 7, 8},  {105, kDownMax, 40, 80},
    {127, kDownMax, 15, 20},   {129, kDownMax, 20, 80},   {131, kDownMax, 65, 70},
    {131, kPresMax, 350, 500}, {132, kDownMax, 30, 80},   {133, kDownMax, 65, 70},
    {133, kPresMax, 350, 500}, {134, kDownMax, 20, 40},   {136, kDownMax, 20, 65},
    {139, kDownMax, 24 * kSumma, 31 * kSumma},            {145, kDownMax, 16 * kSumma, 33 * kSumma},
    {148, kPresMax, 400, 600}, {149, kPresMax, 400, 600}, {157, kResolution, 25, 50},
    {158, kResolution, 50, 100}, {162, kDownMax, 50, 100}, {162, kUpAccMax, 8, 10},
    {163, kDownMax, 75, 100},
};

// Turns the enum value of a stated range into the member of the loaded block it speaks about, so
// that the table can stay plain data. A new enum value needs a case here; as there is no default,
// many compilers can warn when one is forgotten.
double fieldValue(const QVR_DefaultSetup& b, Field f) {
  switch (f) {
    case kDownMax: return b.QVR_DEF_PlDownVel.max;
    case kUpMax: return b.QVR_DEF_PlUpVel.max;
    case kPresMax: return b.QVR_DEF_PlPres.max;
    case kDownAccMax: return b.QVR_DEF_PlDownAcc.max;
    case kUpAccMax: return b.QVR_DEF_PlUpAcc.max;
    // Resolution is a single number in the block and has no limits of its own, so the value itself
    // is returned where the other cases return a maximum.
    case kResolution: return b.QVR_DEF_PlResX;
  }
  // A NaN compares false with everything, so a field without a case fails both the lower and the
  // upper check of the caller and cannot slip through as in range.
  return NAN;
}

// Checks the rules that hold for a block whatever the model, without needing an expected row. The
// checks are EXPECTs, so one bad value does not hide the others, and the SCOPED_TRACE set by the
// caller tells which model they belong to.
void expectWithinLimits(const QVR_DefaultSetup& b) {
  // The list names the members one by one, so a triplet added to the block is checked only once it
  // is added here as well.
  const QVR_Triplet* triplets[] = {
      &b.QVR_DEF_PlUpVel,      &b.QVR_DEF_PlDownVel,    &b.QVR_DEF_PlPres,
      &b.QVR_DEF_PlOffs,       &b.QVR_DEF_PlOffsAng,    &b.QVR_DEF_PlUpAcc,
      &b.QVR_DEF_PlDownAcc,    &b.QVR_DEF_PlBefUpDel,   &b.QVR_DEF_PlAftUpDel,
      &b.QVR_DEF_PlBefDownDel, &b.QVR_DEF_PlAftDownDel, &b.QVR_DEF_PlZAxUpVel,
      &b.QVR_DEF_PlZAxDownVel, &b.QVR_DEF_PlDownPulLen, &b.QVR_DEF_PlDownPul,
      &b.QVR_DEF_PlDownHold,   &b.QVR_DEF_PlUpPulLen,   &b.QVR_DEF_PlUpPul,
      &b.QVR_DEF_PlUpHold,     &b.QVR_DEF_PlMilVel,     &b.QVR_DEF_PlMatDep,
      &b.QVR_DEF_PlDepIncr};
  for (const QVR_Triplet* t : triplets) {
    // Equality is allowed on both sides, so a fixed setting with the same minimum, value and
    // maximum passes. Together the two checks also prove that the minimum does not exceed the
    // maximum.
    EXPECT_LE(t->min, t->value) << "triplet " << (t - &b.QVR_DEF_PlUpVel);
    EXPECT_LE(t->value, t->max) << "triplet " << (t - &b.QVR_DEF_PlUpVel);
  }
  // The order matters: the position in this array is also the index into QVR_DEF_PlOPOSMin and
  // QVR_DEF_PlOPOSMax. QVR_DEF_PlOPOSXDis is held against entry 0 and QVR_DEF_PlOPOSXN against
  // entry 4, so swapping two names would compare a value with the limits of another.
  const double marks[5] = {b.QVR_DEF_PlOPOSXDis, b.QVR_DEF_PlOPOSYDis, b.QVR_DEF_PlOPOSXSize,
                           b.QVR_DEF_PlOPOSYSize, b.QVR_DEF_PlOPOSXN};
  for (int i = 0; i < 5; i++) {
    EXPECT_LE(b.QVR_DEF_PlOPOSMin[i], marks[i]);
    EXPECT_LE(marks[i], b.QVR_DEF_PlOPOSMax[i]);
  }
  // These settings must load alike for all models, apart from the method, which may be 1 or 2. A
  // model that needs another value here needs this check changed too.
  EXPECT_EQ(b.QVR_DEF_SOX_QVRGO, 1);
  EXPECT_TRUE(b.QVR_DEF_SOX_Method == 1 || b.QVR_DEF_SOX_Method == 2);
  EXPECT_EQ(b.QVR_DEF_ToolHeadOrigin, 0);
  EXPECT_EQ(b.QVR_DEF_Registration, 0);
  // Zero is refused as well as a negative number, so a size or resolution that was left at 0 shows
  // up even for a row without a stated range.
  EXPECT_GT(b.QVR_DEF_MediaX, 0);
  EXPECT_GT(b.QVR_DEF_MediaY, 0);
  EXPECT_GT(b.QVR_DEF_PlResX, 0);
}

class DeviceTableTest : public KorvTest {};

TEST_F(DeviceTableTest, EveryModelBelongsToExactlyOneSeriesRow) {
  int models = 0;
  // Tries every number from 20000 to 20999, not just the listed ones. That way an overlap between
  // two rows is found, and so is a range that reaches past the last model.
  for (int32_t device = 20000; device < 21000; device++) {
    int holders = 0;
    for (int i = 0; i < kQVR_SeriesRowCount; i++) {
      const QVR_SeriesRow& r = kQVR_SeriesRows[i];
      // A first device of 0 marks a row without models, which must not count as a holder. Both
      // ends of the range belong to the row: 20411 and 20414 are each held by row 142.
      if (r.firstDevice != 0 && device >= r.firstDevice && device <= r.lastDevice) holders++;
    }
    // At most one, and not exactly one, because the numbering has gaps: 20019, for example, lies
    // between rows 133 and 136 and belongs to neither.
    EXPECT_LE(holders, 1) << device;
    if (device > kQVR_LastDeviceID) {
      EXPECT_EQ(holders, 0) << device << " lies beyond the model list";
    }
    // Adds the number of holders and not 1, so gaps add nothing, while a device claimed twice
    // would also push the total too high.
    models += holders;
  }
  // The same 480 is expected of the unique names in CatalogueResourcesTest and of the models
  // loaded in the next test, so adding a model means raising all three.
  EXPECT_EQ(models, 480);
  // This counts the rows without models too, so it is one more than the 150 entries of kRows.
  EXPECT_EQ(kQVR_SeriesRowCount, 151);
  for (int i = 0; i < kQVR_SeriesRowCount; i++) EXPECT_LE(kQVR_SeriesRows[i].row, kQVR_LastMenuRow);
}

TEST_F(DeviceTableTest, EveryModelLoadsOntoItsRowWithValuesInRange) {
  int models = 0;
  for (const ExpectedRow& row : kRows) {
    // Guards the indexing of media further down: with too few entries, the lookup by device would
    // read past the end of the vector. Row 3 needs 20327 - 20323 + 1 = 5 entries, or a single one.
    // As an ASSERT it ends the whole test, not only this row.
    ASSERT_EQ(row.media.size() == 1 || row.media.size() == size_t(row.last - row.first + 1), true)
        << row.row;
    // The model counter advances together with the device, so the final total also covers the rows
    // that hold a single model.
    for (int32_t device = row.first; device <= row.last; device++, models++) {
      SCOPED_TRACE(testing::Message() << "row " << row.row << " device " << device);
      // Looked up from the device alone, before anything is loaded, so the answer can be compared
      // with the row that kRows claims. A null result ends the test before it is dereferenced.
      const QVR_SeriesRow* holder = QVR_findDeviceRow(device);
      ASSERT_NE(holder, nullptr);
      EXPECT_EQ(holder->row, row.row);

      choosePlotter(plugin(), row.row, device);
      const QVR_DefaultSetup& b = block();
      // choosePlotter wrote the row and the device itself, so a difference here means that one of
      // the loading steps moved the choice elsewhere.
      EXPECT_EQ(g->KVL_DeviceSubGroupID, row.row);
      EXPECT_EQ(g->KVL_DeviceID, device);
      EXPECT_EQ(g->QVR_G_groupID, row.group);
      EXPECT_EQ(g->QVR_G_firstDeviceID, row.first);
      EXPECT_EQ(g->QVR_G_lastDeviceID, row.last);
      EXPECT_EQ(b.QVR_DEF_FamilyID, expectedFamily(row, device));
      EXPECT_EQ(b.QVR_DEF_PlEmul, row.emulation);

      // A single entry serves all models; otherwise the distance from the first device picks the
      // size. In row 13, device 20264 has index 3 and gets 2450 by 1600, whereas in row 14 all
      // three devices share 1600 by 280.
      const Size& size = row.media.size() == 1 ? row.media[0] : row.media[device - row.first];
      // The loaded block holds converted sizes, so inches are multiplied before comparing. For row
      // 87, 80 becomes 2033.3328 and 22.9 becomes 582.041514. The digits of the factor matter:
      // 25.4 would give 2032 for the length, far outside the tolerance of 1e-9.
      const double unit = row.inches ? 25.41666 : 1;
      EXPECT_NEAR(b.QVR_DEF_MediaX, size.length * unit, 1e-9);
      EXPECT_NEAR(b.QVR_DEF_MediaY, size.width * unit, 1e-9);

      expectWithinLimits(b);
      for (const auto& stated : kStatedRanges) {
        // The loop goes on after a match, since a row can have more than one stated range.
        if (stated.row != row.row) continue;
        const double v = fieldValue(b, stated.field);
        // The small slack on both sides absorbs floating-point rounding, for bounds such as 24 *
        // 2.541 may differ in the last digits from the value in the block.
        EXPECT_GE(v, stated.lo - 1e-9) << "field " << stated.field;
        EXPECT_LE(v, stated.hi + 1e-9) << "field " << stated.field;
      }
    }
  }
  // Catches a row missing from kRows or a range cut short, which the checks inside the loops
  // cannot notice because they only see listed devices.
  EXPECT_EQ(models, 480);
}

}  // namespace
