// Per-model values: for every model whose values differ from its series row,
// what its series loader writes for it, in device order within each row.
// Units as in the series rows (inches for the Ioline rows).
//
// Rows whose models differ only where the catalogue states a range of values
// (a range of maxima, a set of flags) carry our choice within that range; the
// row's comment names those fields.
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/core/QVRconstants.h"

const QVR_ModelValues kQVR_ModelRows[] = {
    // row 0; our choice within the range of the series: goldenHead
    {20320, {.width = 508, .goldenHead = 0}},
    {20321, {.width = 760, .goldenHead = 1}},
    // row 3
    {20323, {.width = 610}},
    {20324, {.width = 760}},
    {20325, {.width = 915}},
    {20326, {.width = 960}},
    {20327, {.width = 1210}},
    // row 4
    {20366, {.width = 610}},
    {20367, {.width = 760}},
    {20368, {.width = 915}},
    {20369, {.width = 960}},
    {20370, {.width = 1520}},
    // row 6
    {20329, {.width = 910}},
    {20330, {.width = 1220}},
    {20331, {.width = 1520}},
    // row 8; our choice within the range of the series: seriesFlag
    {20108, {.seriesFlag = 0, .width = 600}},
    {20109, {.seriesFlag = 0, .width = 750}},
    {20110, {.seriesFlag = 1, .width = 1016}},
    {20111, {.seriesFlag = 1, .width = 1206}},
    // row 9; our choice within the range of the series: seriesFlag
    {20104, {.seriesFlag = 0, .width = 602}},
    {20105, {.seriesFlag = 0, .width = 685}},
    {20106, {.seriesFlag = 1, .width = 1016}},
    {20107, {.seriesFlag = 1, .width = 1206}},
    // row 11; our choice within the range of the series: downVel
    {20065, {.width = 500, .downVel = {50, 0, 51}}},
    {20066, {.width = 500, .downVel = {50, 0, 51}}},
    {20067, {.width = 500, .downVel = {50, 0, 51}}},
    {20068, {.width = 750, .downVel = {50, 0, 76}}},
    {20069, {.width = 750, .downVel = {50, 0, 76}}},
    {20070, {.width = 750, .downVel = {50, 0, 76}}},
    {20071, {.width = 1300, .downVel = {50, 0, 102}}},
    {20072, {.width = 1300, .downVel = {50, 0, 102}}},
    {20073, {.width = 1300, .downVel = {50, 0, 102}}},
    {20074, {.width = 280, .downVel = {28, 0, 28}}},
    // row 12
    {20259, {.length = 950}},
    {20260, {.length = 1700}},
    // row 13
    {20261, {.length = 950, .width = 1300}},
    {20262, {.length = 1700, .width = 1300}},
    {20263, {.length = 1700, .width = 1600}},
    {20264, {.length = 2450, .width = 1600}},
    {20265, {.length = 1700, .width = 1300}},
    {20266, {.length = 1700, .width = 1600}},
    {20267, {.length = 2450, .width = 1600}},
    {20268, {.length = 1700, .width = 1300}},
    {20269, {.length = 1700, .width = 1600}},
    {20270, {.length = 2450, .width = 1600}},
    {20271, {.length = 1600, .width = 1500}},
    // row 21
    {20254, {.length = 650, .width = 900}},
    {20255, {.length = 1200, .width = 900}},
    {20256, {.length = 900, .width = 1200}},
    {20257, {.length = 1200, .width = 1700}},
    {20258, {.length = 1200, .width = 2000}},
    // row 23
    {20661, {.length = 3000, .width = 381}},
    {20662, {.length = 3000, .width = 595}},
    {20663, {.length = 3000, .width = 630}},
    {20664, {.length = 3000, .width = 760}},
    {20665, {.length = 1600, .width = 1000}},
    {20666, {.length = 3000, .width = 1220}},
    // row 25
    {20117, {.width = 610}},
    {20118, {.width = 1342}},
    // row 27
    {20654, {.width = 280}},
    {20655, {.width = 590}},
    // row 28
    {20690, {.width = 280}},
    {20691, {.width = 590}},
    // row 29
    {20692, {.width = 280}},
    {20693, {.width = 590}},
    {20694, {.width = 1300}},
    // row 30
    {20695, {.width = 300}},
    {20696, {.width = 590}},
    // row 31
    {20656, {.width = 280}},
    {20657, {.width = 590}},
    {20658, {.width = 280}},
    {20659, {.width = 590}},
    {20660, {.width = 590}},
    // row 32
    {20682, {.width = 610}},
    {20683, {.width = 760}},
    {20684, {.width = 1016}},
    {20685, {.width = 1320}},
    // row 33
    {20710, {.width = 610}},
    {20711, {.width = 760}},
    {20712, {.width = 1016}},
    {20713, {.width = 1320}},
    // row 34
    {20714, {.width = 610}},
    {20715, {.width = 760}},
    {20716, {.width = 1016}},
    {20717, {.width = 1320}},
    // row 35
    {20718, {.width = 610}},
    {20719, {.width = 760}},
    {20720, {.width = 1016}},
    {20721, {.width = 1320}},
    {20722, {.width = 1830}},
    // row 38; our choice within the range of the series: downVel, upVel
    {20308, {.length = 864, .width = 594, .downVel = {15, 3, 88}, .upVel = {121, 3, 121}}},
    {20309, {.length = 25000, .width = 610, .downVel = {15, 2, 20}, .upVel = {20, 2, 20}}},
    {20310, {.length = 25000, .width = 610, .downVel = {15, 3, 60}, .upVel = {60, 3, 60}}},
    // row 39
    {20311, {.width = 300}},
    {20312, {.width = 500}},
    {20313, {.width = 610}},
    // row 40; our choice within the range of the series: downVel
    {20640, {.width = 300, .downVel = {15, 3, 84}}},
    {20641, {.width = 500, .downVel = {15, 3, 96}}},
    {20642, {.width = 610, .downVel = {15, 3, 108}}},
    // row 41
    {20314, {.width = 610}},
    {20315, {.width = 760}},
    {20316, {.width = 1016}},
    {20317, {.width = 1320}},
    // row 42
    {20643, {.width = 610}},
    {20644, {.width = 760}},
    {20645, {.width = 1016}},
    {20646, {.width = 1320}},
    // row 43
    {20647, {.width = 280}},
    {20648, {.width = 590}},
    // row 44
    {20700, {.width = 280}},
    {20701, {.width = 590}},
    // row 45
    {20703, {.width = 280}},
    {20704, {.width = 590}},
    {20705, {.width = 1300}},
    // row 46
    {20706, {.width = 300}},
    {20707, {.width = 590}},
    // row 47
    {20649, {.width = 280}},
    {20650, {.width = 590}},
    {20651, {.width = 280}},
    {20652, {.width = 590}},
    {20653, {.width = 590}},
    // row 53
    {20674, {.width = 610}},
    {20675, {.width = 920}},
    {20676, {.width = 1220}},
    // row 54
    {20670, {.width = 630}},
    {20671, {.width = 730}},
    {20672, {.width = 980}},
    {20673, {.width = 1200}},
    // row 57
    {20687, {.length = 640, .width = 450}},
    {20688, {.length = 850, .width = 650}},
    // row 62
    {20092, {.length = 2000, .width = 584}},
    {20093, {.length = 5000, .width = 1220}},
    {20094, {.length = 2000, .width = 584}},
    // row 63; our choice within the range of the series: downVel, pres
    {20113, {.width = 375, .downVel = {30, 1, 40}, .pres = {14, 1, 31}}},
    {20114, {.width = 584, .downVel = {30, 1, 60}, .pres = {14, 1, 35}}},
    {20115, {.width = 1220, .downVel = {30, 1, 100}, .pres = {14, 1, 38}}},
    // row 65; our choice within the range of the series: downVel, pres
    {20290, {.width = 375, .downVel = {30, 1, 40}, .pres = {14, 1, 31}}},
    {20291, {.width = 584, .downVel = {30, 1, 60}, .pres = {14, 1, 35}}},
    {20292, {.width = 1220, .downVel = {30, 1, 100}, .pres = {14, 1, 38}}},
    // row 66; our choice within the range of the series: downVel, pres
    {20467, {.width = 584, .downVel = {30, 1, 60}, .pres = {14, 1, 31}}},
    {20468, {.width = 1194, .downVel = {30, 1, 100}, .pres = {14, 1, 38}}},
    // row 69; our choice within the range of the series: downVel, pres
    {20120, {.width = 470, .downVel = {30, 1, 45}, .pres = {14, 1, 15}}},
    {20121, {.width = 594, .downVel = {30, 1, 45}, .pres = {14, 1, 15}}},
    {20122, {.width = 580, .downVel = {30, 1, 45}, .pres = {14, 1, 15}}},
    {20123, {.width = 864, .downVel = {30, 1, 60}, .pres = {14, 1, 31}}},
    {20124, {.width = 970, .downVel = {30, 1, 60}, .pres = {14, 1, 31}}},
    {20125, {.width = 1190, .downVel = {30, 1, 80}, .pres = {14, 1, 31}}},
    // row 70
    {20129, {.length = 404, .width = 285, .downVel = {30, 1, 30}, .pres = {14, 1, 31}}},
    {20130, {.length = 404, .width = 285, .res = 20, .downVel = {30, 1, 55}, .pres = {14, 1, 15}}},
    {20131, {.length = 590, .width = 430, .downVel = {30, 1, 64}, .pres = {14, 1, 40}}},
    {20132, {.length = 590, .width = 430, .downVel = {30, 1, 64}, .pres = {14, 1, 31}}},
    {20133, {.length = 1200, .width = 920, .downVel = {30, 1, 30}, .pres = {14, 1, 40}}},
    {20134, {.length = 1800, .width = 920, .downVel = {30, 1, 30}, .pres = {14, 1, 40}}},
    {20135, {.length = 1200, .width = 920, .downVel = {30, 1, 30}, .pres = {14, 1, 40}}},
    {20136, {.length = 1200, .width = 920, .downVel = {30, 1, 30}, .pres = {14, 1, 40}}},
    {20137, {.length = 1800, .width = 920, .downVel = {30, 1, 30}, .pres = {14, 1, 40}}},
    {20138, {.length = 1800, .width = 920, .downVel = {30, 1, 30}, .pres = {14, 1, 40}}},
    {20139, {.length = 1202, .width = 920, .downVel = {30, 1, 30}, .pres = {14, 1, 40}}},
    {20140, {.length = 1200, .width = 920, .downVel = {30, 1, 30}, .pres = {14, 1, 40}}},
    {20141, {.length = 1800, .width = 920, .downVel = {30, 1, 30}, .pres = {14, 1, 40}}},
    {20142, {.length = 1800, .width = 920, .downVel = {30, 1, 30}, .pres = {14, 1, 40}}},
    // row 71
    {20280, {.width = 610}},
    {20281, {.width = 610}},
    {20282, {.width = 1200}},
    {20283, {.width = 1200}},
    {20284, {.width = 1800}},
    {20285, {.width = 1740}},
    // row 73; our choice within the range of the series: seriesFlag
    {20126, {.seriesFlag = 0, .width = 580}},
    {20127, {.seriesFlag = 1, .width = 1000}},
    {20128, {.seriesFlag = 1, .width = 1220}},
    // row 75; our choice within the range of the series: pres
    {20146, {.width = 759, .pres = {14, 1, 31}}},
    {20147, {.width = 1067, .pres = {14, 1, 33}}},
    {20148, {.width = 1371, .pres = {14, 1, 35}}},
    // row 76; our choice within the range of the series: pres
    {20197, {.length = 490, .width = 430, .pres = {14, 1, 31}}},
    {20198, {.length = 910, .width = 610, .pres = {14, 1, 35}}},
    // row 78
    {20100, {.width = 758}},
    {20101, {.width = 1067}},
    {20102, {.width = 1371}},
    // row 79; our choice within the range of the series: pres
    {20557, {.width = 758, .pres = {14, 1, 40}}},
    {20558, {.width = 1067, .pres = {14, 1, 44}}},
    {20559, {.width = 1371, .pres = {14, 1, 48}}},
    {20560, {.width = 1514, .pres = {14, 1, 48}}},
    // row 80
    {20286, {.width = 742}},
    {20287, {.width = 1067}},
    {20288, {.width = 1352}},
    {20289, {.width = 1606}},
    // row 81
    {20470, {.width = 590}},
    {20471, {.width = 742}},
    {20472, {.width = 1067}},
    {20473, {.width = 1352}},
    {20474, {.width = 1606}},
    // row 82
    {20475, {.width = 590}},
    {20476, {.width = 742}},
    {20477, {.width = 1067}},
    {20478, {.width = 1352}},
    {20479, {.width = 1606}},
    // row 83
    {20144, {.width = 610}},
    {20145, {.width = 1342}},
    // row 85; our choice within the range of the series: downVel
    {20030, {.width = 290, .downVel = {3, 1, 3}}},
    {20031, {.width = 290, .downVel = {3, 1, 3}}},
    {20032, {.width = 312, .downVel = {8, 1, 8}}},
    {20033, {.width = 434, .downVel = {12, 1, 12}}},
    {20034, {.width = 312, .downVel = {8, 1, 8}}},
    {20035, {.width = 544, .downVel = {16, 1, 16}}},
    // row 90
    {20608, {.length = 32, .width = 22.9}},
    {20609, {.length = 80, .width = 36}},
    {20610, {.length = 80, .width = 35.5}},
    // row 92
    {20613, {.width = 22.9}},
    {20614, {.width = 34.9}},
    // row 93
    {20616, {.width = 19.1}},
    {20617, {.width = 25.7}},
    {20618, {.width = 36.9}},
    {20619, {.width = 48.5}},
    {20620, {.width = 36.9}},
    {20621, {.width = 36.9}},
    // row 94
    {20622, {.width = 25.7}},
    {20623, {.width = 36.9}},
    {20624, {.width = 48.5}},
    // row 95
    {20632, {.width = 22.9}},
    {20633, {.width = 25.7}},
    {20634, {.width = 36.9}},
    {20635, {.width = 48.5}},
    // row 97; our choice within the range of the series: pres
    {20332, {.width = 420, .pres = {120, 20, 200}}},
    {20333, {.width = 570, .pres = {120, 20, 300}}},
    {20334, {.width = 870, .pres = {120, 20, 400}}},
    {20335, {.width = 1170, .pres = {120, 20, 500}}},
    // row 98; our choice within the range of the series: downVel, pres
    {20355, {.width = 448, .downVel = {15, 1, 40}, .pres = {120, 20, 200}}},
    {20356, {.width = 580, .downVel = {15, 1, 60}, .pres = {120, 20, 250}}},
    {20357, {.width = 873, .downVel = {15, 1, 80}, .pres = {120, 20, 300}}},
    {20358, {.width = 1173, .downVel = {15, 1, 80}, .pres = {120, 20, 300}}},
    // row 99
    {20359, {.width = 450}},
    {20360, {.width = 970}},
    // row 101; our choice within the range of the series: downAcc, downVel
    {20339, {.downVel = {15, 1, 50}, .downAcc = {1, 1, 7}}},
    {20340, {.downVel = {15, 1, 70}, .downAcc = {1, 1, 8}}},
    // row 105; our choice within the range of the series: downVel
    {20343, {.width = 478, .downVel = {15, 1, 40}}},
    {20344, {.width = 420, .downVel = {15, 1, 40}}},
    {20345, {.width = 1003, .downVel = {15, 1, 80}}},
    {20346, {.width = 1203, .downVel = {15, 1, 80}}},
    // row 106
    {20336, {.width = 570}},
    {20337, {.width = 870}},
    // row 107
    {20348, {.width = 600}},
    {20349, {.width = 1005}},
    {20350, {.width = 1300}},
    // row 108
    {20352, {.width = 1005}},
    {20353, {.width = 1300}},
    // row 112
    {20570, {.width = 1030}},
    {20571, {.width = 1200}},
    {20572, {.width = 1600}},
    // row 113
    {20167, {.width = 630}},
    {20168, {.width = 780}},
    {20169, {.width = 1030}},
    {20170, {.width = 1200}},
    // row 114
    {20150, {.width = 540}},
    {20151, {.width = 630}},
    {20152, {.width = 730}},
    {20153, {.width = 980}},
    {20154, {.width = 1200}},
    // row 115
    {20163, {.width = 630}},
    {20164, {.width = 730}},
    {20165, {.width = 980}},
    {20166, {.width = 1200}},
    // row 116
    {20234, {.width = 630}},
    {20235, {.width = 1200}},
    // row 117
    {20159, {.width = 630}},
    {20160, {.width = 730}},
    {20161, {.width = 980}},
    {20162, {.width = 1200}},
    // row 118
    {20155, {.width = 610}},
    {20156, {.width = 920}},
    {20157, {.width = 1220}},
    {20158, {.width = 1630}},
    // row 121
    {20600, {.width = 280}},
    {20601, {.width = 584}},
    // row 122
    {20605, {.width = 280}},
    {20606, {.width = 584}},
    // row 123
    {20602, {.width = 737}},
    {20603, {.width = 1000}},
    {20604, {.width = 1195}},
    // row 124
    {20595, {.width = 737}},
    {20596, {.width = 1000}},
    {20597, {.width = 1195}},
    // row 126
    {20800, {.width = 737}},
    {20801, {.width = 1000}},
    {20802, {.width = 1195}},
    {20803, {.width = 280}},
    {20804, {.width = 280}},
    {20805, {.width = 280}},
    {20806, {.width = 280}},
    // row 127
    {20005, {.family = kQVR_FamilyRolandPNC1000, .length = 1600, .width = 470, .more = 1, .downVel = {15, 2, 15}}},
    {20006, {.family = kQVR_FamilyRolandDilli, .length = 24998, .width = 475, .more = 0, .downVel = {15, 2, 20}}},
    {20007, {.family = kQVR_FamilyRolandDilli, .length = 24998, .width = 335, .more = 0, .downVel = {15, 2, 20}}},
    // row 129; our choice within the range of the series: downVel
    {20009, {.downVel = {15, 2, 20}}},
    {20010, {.downVel = {15, 2, 80}}},
    // row 131; our choice within the range of the series: downVel, pres
    {20012, {.downVel = {15, 2, 65}, .pres = {130, 30, 350}}},
    {20013, {.downVel = {15, 2, 70}, .pres = {130, 30, 500}}},
    // row 132; our choice within the range of the series: downVel
    {20014, {.width = 1175, .downVel = {15, 2, 30}}},
    {20015, {.width = 1195, .downVel = {15, 2, 80}}},
    {20016, {.width = 1195, .downVel = {15, 2, 80}}},
    // row 133; our choice within the range of the series: downVel, pres
    {20017, {.downVel = {15, 2, 65}, .pres = {130, 30, 350}}},
    {20018, {.downVel = {15, 2, 70}, .pres = {130, 30, 500}}},
    // row 134; our choice within the range of the series: downVel
    {20001, {.width = 280, .downVel = {15, 2, 20}}},
    {20002, {.width = 406, .downVel = {15, 2, 30}}},
    {20003, {.width = 584, .downVel = {15, 2, 40}}},
    {20004, {.width = 584, .downVel = {15, 2, 40}}},
    // row 135
    {20580, {.width = 1025.2}},
    {20581, {.width = 1257.2}},
    // row 136; our choice within the range of the series: downVel
    {20020, {.length = 1600, .width = 381, .downVel = {15, 2, 20}}},
    {20021, {.length = 24998, .width = 457.2, .downVel = {15, 2, 40}}},
    {20022, {.length = 24998, .width = 571.6, .downVel = {15, 2, 65}}},
    // row 139
    {20053, {.seriesFlag = 1, .width = 344, .downVel = {14, 1, 24}}},
    {20054, {.seriesFlag = 1, .width = 500, .downVel = {14, 1, 24}}},
    {20055, {.seriesFlag = 1, .width = 500, .downVel = {14, 1, 24}}},
    {20056, {.seriesFlag = 1, .width = 600, .downVel = {14, 1, 24}}},
    {20057, {.seriesFlag = 1, .width = 740, .downVel = {14, 1, 24}}},
    {20058, {.seriesFlag = 1, .width = 1000, .downVel = {14, 1, 24}}},
    {20059, {.seriesFlag = 1, .width = 1200, .downVel = {14, 1, 24}}},
    {20060, {.seriesFlag = 1, .width = 600, .usb = 1, .method = 1, .downVel = {14, 1, 31}}},
    {20061, {.seriesFlag = 0, .width = 1200, .usb = 1, .method = 1, .downVel = {14, 1, 31}}},
    {20062, {.seriesFlag = 0, .width = 1350, .usb = 1, .method = 1, .downVel = {14, 1, 31}}},
    // row 140; our choice within the range of the series: seriesFlag
    {20027, {.seriesFlag = 0, .width = 600}},
    {20028, {.seriesFlag = 1, .width = 1200}},
    {20029, {.seriesFlag = 1, .width = 1350}},
    // row 142; our choice within the range of the series: seriesFlag
    {20411, {.seriesFlag = 0, .width = 600}},
    {20412, {.seriesFlag = 0, .width = 1200}},
    {20413, {.seriesFlag = 1, .width = 1350}},
    {20414, {.seriesFlag = 1, .width = 1570}},
    // row 145; our choice within the range of the series: downVel
    {20036, {.width = 312, .downVel = {14, 1, 16}}},
    {20037, {.width = 338, .downVel = {14, 1, 16}}},
    {20038, {.width = 575, .downVel = {14, 1, 24}}},
    {20039, {.width = 1000, .downVel = {14, 1, 33}}},
    // row 148; our choice within the range of the series: pres, tangential
    {20043, {.width = 585, .tangential = 0, .pres = {100, 30, 400}}},
    {20044, {.width = 703, .tangential = 0, .pres = {100, 30, 400}}},
    {20045, {.width = 995, .tangential = 0, .pres = {100, 30, 400}}},
    {20046, {.width = 1195, .tangential = 0, .pres = {100, 30, 400}}},
    {20047, {.width = 585, .tangential = 1, .pres = {100, 30, 600}}},
    {20048, {.width = 703, .tangential = 1, .pres = {100, 30, 600}}},
    {20049, {.width = 995, .tangential = 1, .pres = {100, 30, 600}}},
    {20050, {.width = 1195, .tangential = 1, .pres = {100, 30, 600}}},
    {20051, {.width = 995, .tangential = 1, .pres = {100, 30, 600}}},
    // row 149; our choice within the range of the series: pres, tangential
    {20430, {.width = 585, .tangential = 0, .pres = {100, 30, 400}}},
    {20431, {.width = 719, .tangential = 0, .pres = {100, 30, 400}}},
    {20432, {.width = 990, .tangential = 0, .pres = {100, 30, 400}}},
    {20433, {.width = 1195, .tangential = 0, .pres = {100, 30, 400}}},
    {20434, {.width = 585, .tangential = 1, .pres = {100, 30, 600}}},
    {20435, {.width = 703, .tangential = 1, .pres = {100, 30, 600}}},
    {20436, {.width = 995, .tangential = 1, .pres = {100, 30, 600}}},
    {20437, {.width = 1195, .tangential = 1, .pres = {100, 30, 600}}},
    {20438, {.width = 1346, .tangential = 1, .pres = {100, 30, 600}}},
    {20439, {.width = 995, .tangential = 1, .pres = {100, 30, 600}}},
    // row 150
    {20440, {.width = 719}},
    {20441, {.width = 990}},
    {20442, {.width = 1195}},
    {20443, {.width = 1575}},
    // row 151
    {20444, {.width = 719}},
    {20445, {.width = 990}},
    {20446, {.width = 1195}},
    {20447, {.width = 1575}},
    // row 154
    {20450, {.width = 792}},
    {20451, {.width = 1250}},
    {20452, {.width = 1400}},
    {20453, {.width = 1630}},
    // row 155
    {20454, {.width = 792}},
    {20455, {.width = 1250}},
    {20456, {.width = 1400}},
    {20457, {.width = 1630}},
    // row 157; our choice within the range of the series: head, res
    {20242, {.length = 1000, .width = 1210, .head = 1, .res = 25}},
    {20243, {.length = 1800, .width = 1670, .head = 3, .res = 50}},
    {20244, {.length = 2440, .width = 1670, .head = 3, .res = 50}},
    {20245, {.length = 1000, .width = 705, .head = 1, .res = 25}},
    // row 158; our choice within the range of the series: res
    {20250, {.length = 1000, .width = 1210, .res = 50}},
    {20251, {.length = 1800, .width = 1670, .res = 100}},
    {20252, {.length = 2440, .width = 1670, .res = 100}},
    {20253, {.length = 1000, .width = 705, .res = 50}},
    // row 159
    {20240, {.length = 1200, .width = 1218}},
    {20241, {.length = 1218, .width = 1638}},
    // row 161
    {20247, {.width = 2000}},
    {20248, {.width = 2000}},
    {20249, {.width = 1276}},
    // row 162
    {20080, {.family = kQVR_FamilyWildTA400Tools, .length = 1200, .width = 1270, .head = 2, .downVel = {100, 1, 100}, .upAcc = {8, 1, 8}}},
    {20081, {.family = kQVR_FamilyWildTA400Tools, .length = 1200, .width = 500, .head = 2, .downVel = {50, 1, 50}, .upAcc = {8, 1, 8}}},
    {20082, {.family = kQVR_FamilyWildTA400Tools, .length = 1200, .width = 500, .head = 2, .downVel = {100, 1, 100}, .upAcc = {10, 1, 10}}},
    {20083, {.family = kQVR_FamilyWildTA400, .length = 1165, .width = 2000, .head = 1, .downVel = {100, 1, 100}, .upAcc = {8, 1, 8}}},
    // row 163; our choice within the range of the series: downVel
    {20084, {.family = kQVR_FamilyWildTA400, .length = 725, .width = 2050, .downVel = {100, 1, 100}}},
    {20085, {.family = kQVR_FamilyWildTA400, .length = 725, .width = 2050, .downVel = {100, 1, 100}}},
    {20086, {.family = kQVR_FamilyWildTA500, .length = 750, .width = 1270, .downVel = {75, 1, 75}}},
    {20087, {.family = kQVR_FamilyWildTA500, .length = 750, .width = 1270, .downVel = {75, 1, 75}}},
    // row 165
    {20533, {.length = 800}},
    {20534, {.length = 1200}},
    {20535, {.length = 1620}},
    {20536, {.length = 2500}},
    // row 166
    {20530, {.length = 800}},
    {20531, {.length = 1200}},
    {20532, {.length = 1600}},
    // row 167
    {20088, {.length = 1000, .width = 770}},
    {20089, {.length = 1000, .width = 1200}},
    {20090, {.length = 1000, .width = 1270}},
    {20091, {.length = 2500, .width = 1720}},
    // row 168
    {20537, {.length = 800}},
    {20538, {.length = 1200}},
    {20539, {.length = 2500}},
};
const int kQVR_ModelRowCount = sizeof(kQVR_ModelRows) / sizeof(kQVR_ModelRows[0]);

const QVR_SeriesValues* QVR_findModelValues(QVRDeviceID device) {
  for (const QVR_ModelValues& m : kQVR_ModelRows)
    if (m.device == device) return &m.values;
  return nullptr;
}
