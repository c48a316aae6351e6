// The maker setups: each maker's defaults as differences from the generic
// defaults, and the one routine that runs a setup (maker defaults, the series
// loader of the current row, the maker's velocity step).
//
// Every setup offers serial and file output with method 2 and the serial
// defaults port 1, speed 14, data bits 1, stop bits 1, parity 1, handshake 2,
// XON 17, XOFF 19; the entries give what differs. Media in mm, resolutions in
// plotter units per mm, triplets value/minimum/maximum.
#include <cmath>
#include <cstring>

#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"

namespace {

// HPGL and Ioline state velocities in a unit 2.5416 times smaller than the
// block's, and their series media sizes in inches of 25.41666 mm.
constexpr double kInchVelocity = 2.5416;
constexpr double kInchLength = 25.41666;
// Summa and Houston series state velocities in a unit 2.541 times smaller.
constexpr double kSummaVelocity = 2.541;

// The HPGL and Ioline delays and pulses.
constexpr QVR_Triplet kPenDelay = {50, 0, 250};
// Goes into the down pulse length only. Neither entry states an up pulse length, so that field
// keeps the generic default.
constexpr QVR_Triplet kPenPulseLength = {45, 0, 100};
// Shared by the down pulse and the up pulse of both makers, so a change here moves four fields.
constexpr QVR_Triplet kPenPulse = {100, 1, 400};

// Zero is a real value: an entry that states 0 overwrites the field, and only the keep mark leaves
// it alone.
bool isSet(int32_t v) { return v != kQVR_Keep; }
// For doubles the keep mark is NaN, which compares unequal even to itself, so it has to be tested
// with isnan and not with ==.
bool isSet(double v) { return !std::isnan(v); }
// The value alone decides for all three numbers. A triplet cannot change just its limits: with an
// unset value its minimum and maximum are ignored as well.
bool isSet(const QVR_Triplet& t) { return isSet(t.value); }

// The put overloads lay one layer of settings over another: a set value replaces the field, an
// unset one keeps what an earlier layer stored. The keep test runs on the full 32-bit value before
// the cast, so the mark cannot be cut down to a plausible byte.
void put(uint8_t& field, int32_t v) {
  if (isSet(v)) field = static_cast<uint8_t>(v);
}
void put(int16_t& field, int32_t v) {
  if (isSet(v)) field = static_cast<int16_t>(v);
}
void put(int32_t& field, int32_t v) {
  if (isSet(v)) field = v;
}
void put(double& field, double v) {
  if (isSet(v)) field = v;
}
// Copies the triplet whole, so a stated value brings its own limits with it and none of the
// earlier layer's remain.
void put(QVR_Triplet& field, const QVR_Triplet& v) {
  if (isSet(v)) field = v;
}

// The caller passes the array's length, so count has to match the size of the array in
// QVR_MakerSetup.
bool listed(const int32_t* rows, int count, int32_t row) {
  for (int i = 0; i < count; i++)
    if (rows[i] == row) return true;
  return false;
}

// Optical-mark set B: X distance, Y distance, X size, Y size, count.
void storeOpticalMarksB(QVR_DefaultSetup& b, double yDistanceMax) {
  // In each place the third list lies between the first two. Its Y distance of 540 therefore needs
  // a yDistanceMax of at least 540; the smallest that the entries pass is Houston's 1300.
  QVR_storeOpticalMarks(b, {30, 30, 12, 12, 2}, {1300, yDistanceMax, 100, 100, 64},
                        {60, 540, 15, 15, 14});
}

// Scales the limits along with the value, so a value inside its range stays inside it, given a
// positive factor.
QVR_Triplet scaled(QVR_Triplet t, double factor) {
  return {t.value * factor, t.min * factor, t.max * factor};
}

// First of every setup: the generic defaults, the maker's ports and the
// maker's defaults.
void storeMakerDefaults(const QVR_MakerSetup& m, QVR_DefaultSetup& b) {
  // Has to come first. The puts below skip whatever the maker leaves unset, and those fields then
  // show what this call stored instead of the previous model's values.
  QVR_storeGenericPlotterDefaults(b);

  // USB starts switched off for all makers. It comes on later, through usbRows in
  // QVR_runMakerSetup or through a series row or model that states it.
  b.QVR_DEF_SOX_USBREADY = 0;
  // Stored without put, so serial and centronics must hold real flags in every entry; a keep mark
  // would be cast to a byte and stored.
  b.QVR_DEF_SOX_SERIALREADY = static_cast<uint8_t>(m.serial);
  b.QVR_DEF_SOX_CENTRONICSREADY = static_cast<uint8_t>(m.centronics);
  b.QVR_DEF_SOX_QVRGO = 1;
  b.QVR_DEF_SOX_Method = 2;
  b.QVR_DEF_SPort = 1;
  b.QVR_DEF_SBaudrate = 14;
  b.QVR_DEF_SDatabits = 1;
  b.QVR_DEF_SStopbits = 1;
  b.QVR_DEF_SParity = 1;
  b.QVR_DEF_SHandshake = 2;
  b.QVR_DEF_SXon = 17;
  b.QVR_DEF_SXoff = 19;
  put(b.QVR_DEF_SDatabits, m.databits);
  put(b.QVR_DEF_SParity, m.databits);

  put(b.QVR_DEF_PlEmul, m.emul);
  put(b.QVR_DEF_FamilyID, m.family);
  put(b.QVR_DEF_MediaX, m.mediaX);
  put(b.QVR_DEF_MediaY, m.mediaY);
  // Also stored without put, so each entry has to state res. Z starts equal to X and Y, but a
  // series resolution later replaces only X and Y.
  b.QVR_DEF_PlResX = b.QVR_DEF_PlResY = b.QVR_DEF_PlResZ = m.res;
  b.QVR_DEF_PlZLTyp = 0;

  put(b.QVR_DEF_PlRelMode, m.relMode);
  put(b.QVR_DEF_PlHome, m.home);
  put(b.QVR_DEF_Plotteraxis, m.axis);
  put(b.QVR_DEF_PlAxe, m.plAxe);
  put(b.QVR_DEF_PlMore, m.more);
  put(b.QVR_DEF_PlHardC, m.hardC);
  put(b.QVR_DEF_PlNeedT, m.needT);
  put(b.QVR_DEF_PlFoilCut, m.foilCut);
  put(b.QVR_DEF_PlTangeantial, m.tangential);
  put(b.QVR_DEF_PlFeeder, m.feeder);
  put(b.QVR_DEF_PlChSpeedUp, m.chSpeedUp);
  put(b.QVR_DEF_PlChSpeedDown, m.chSpeedDown);
  put(b.QVR_DEF_PlChOffsAngle, m.chOffsAngle);
  put(b.QVR_DEF_PlFormat, m.format);
  put(b.QVR_DEF_PlJobID, m.jobID);
  put(b.QVR_DEF_PlFeeID, m.feeID);
  put(b.QVR_DEF_PlResUnit, m.resUnit);
  put(b.QVR_DEF_PlResID, m.resID);

  put(b.QVR_DEF_PlDownVel, m.downVel);
  // Scales the field after the put, so the factor would also apply to a generic velocity that the
  // maker did not replace. For HPGL {24, 2, 36} becomes {60.9984, 5.0832, 91.4976}.
  b.QVR_DEF_PlDownVel = scaled(b.QVR_DEF_PlDownVel, m.downVelFactor);
  // Up starts at the top of the down range: with HPGL's numbers {91.4976, 5.0832, 91.4976}. It
  // must follow the scaling above, or up and down would be in different units. The series loader
  // or the velocity step may replace it.
  b.QVR_DEF_PlUpVel = {b.QVR_DEF_PlDownVel.max, b.QVR_DEF_PlDownVel.min, b.QVR_DEF_PlDownVel.max};
  put(b.QVR_DEF_PlPres, m.pres);
  put(b.QVR_DEF_PlOffs, m.offs);
  put(b.QVR_DEF_PlOffsAng, m.offsAng);
  put(b.QVR_DEF_PlUpAcc, m.upAcc);
  put(b.QVR_DEF_PlDownAcc, m.downAcc);
  put(b.QVR_DEF_PlBefUpDel, m.befUpDel);
  put(b.QVR_DEF_PlAftUpDel, m.aftUpDel);
  put(b.QVR_DEF_PlBefDownDel, m.befDownDel);
  put(b.QVR_DEF_PlAftDownDel, m.aftDownDel);
  put(b.QVR_DEF_PlZSelPo, m.zSelPo);
  put(b.QVR_DEF_PlZBefPoDel, m.zBefPoDel);
  put(b.QVR_DEF_PlZAftPoDel, m.zAftPoDel);
  put(b.QVR_DEF_PlZVacDel, m.zVacDel);
  put(b.QVR_DEF_PlZAxUp, m.zAxUp);
  put(b.QVR_DEF_PlZAxDown, m.zAxDown);
  put(b.QVR_DEF_PlZAxUpVel, m.zAxUpVel);
  put(b.QVR_DEF_PlZAxDownVel, m.zAxDownVel);
  put(b.QVR_DEF_PlDownPulLen, m.downPulLen);
  put(b.QVR_DEF_PlDownPul, m.downPul);
  put(b.QVR_DEF_PlDownHold, m.downHold);
  put(b.QVR_DEF_PlUpPulLen, m.upPulLen);
  put(b.QVR_DEF_PlUpPul, m.upPul);
  put(b.QVR_DEF_PlUpHold, m.upHold);
  // Set B replaces all five mark settings; otherwise a stated oposYMax changes just the greatest Y
  // distance and the generic marks stay.
  if (m.oposSetB) storeOpticalMarksB(b, m.oposYMax);
  else put(b.QVR_DEF_PlOPOSMax[1], m.oposYMax);
  put(b.QVR_DEF_PlMilVel, m.milVel);
  put(b.QVR_DEF_PlMatDep, m.matDep);
  put(b.QVR_DEF_PlDepIncr, m.depIncr);
  // One increment may not go deeper than the material, so the limit is tied to the material depth,
  // whatever maximum depIncr itself states.
  b.QVR_DEF_PlDepIncr.max = b.QVR_DEF_PlMatDep.max;
}

// Last of every setup, after the series loader: the maker's velocity step.
void runVelocityStep(const QVR_MakerSetup& m, QVR_DefaultSetup& b) {
  // Makers without a step keep the up velocity that the defaults or the series loader gave them.
  if (m.velocityStep == kQVR_NoVelocityStep) return;
  if (m.velocityStep == kQVR_ConvertVelocities) {
    // Converts whatever the block holds by now, whether it came from the maker or from a series.
    // Running this twice would multiply by 2.541 twice.
    b.QVR_DEF_PlUpVel = scaled(b.QVR_DEF_PlUpVel, kSummaVelocity);
    b.QVR_DEF_PlDownVel = scaled(b.QVR_DEF_PlDownVel, kSummaVelocity);
  }
  // Both kinds of step end here. With Summa's defaults, down {50, 0, 102} has become {127.05, 0,
  // 259.182}, and the up value drops from 259.182 to 127.05 while its limits stay.
  b.QVR_DEF_PlUpVel.value = b.QVR_DEF_PlDownVel.value;
  // Matters when a series states its own up range: with a down value of 120 and an up maximum of
  // 100, up ends at 100.
  if (b.QVR_DEF_PlUpVel.value > b.QVR_DEF_PlUpVel.max) b.QVR_DEF_PlUpVel.value = b.QVR_DEF_PlUpVel.max;
}

// What a series loader stores, first the row's values, then the model's: the
// values that are set, with the loader's units converted as they are stored.
void storeSeriesValues(const QVR_MakerSetup& m, const QVR_SeriesValues& v, QVR_DefaultSetup& b) {
  // Called once for the row and once for the model, so a model needs to state only what differs
  // from its row, and its values win.
  put(b.QVR_DEF_PlEmul, v.emul);
  put(b.QVR_DEF_FamilyID, v.family);
  put(b.QVR_DEF_SeriesFlag, v.seriesFlag);
  put(b.QVR_DEF_PlRelMode, v.relMode);
  // The factor applies only to sizes stated here. Converting the field instead would scale the
  // maker's default, which is in mm, and would scale it again on the model's pass.
  if (isSet(v.length)) b.QVR_DEF_MediaX = v.length * m.loaderLengthFactor;
  if (isSet(v.width)) b.QVR_DEF_MediaY = v.width * m.loaderLengthFactor;
  put(b.QVR_DEF_SOX_USBREADY, v.usb);
  put(b.QVR_DEF_SOX_SERIALREADY, v.serial);
  put(b.QVR_DEF_SOX_CENTRONICSREADY, v.centronics);
  put(b.QVR_DEF_SOX_Method, v.method);
  put(b.QVR_DEF_SDatabits, v.databits);
  put(b.QVR_DEF_SParity, v.parity);
  put(b.QVR_DEF_PlHome, v.home);
  put(b.QVR_DEF_Plotteraxis, v.axis);
  put(b.QVR_DEF_SpareSection, v.spareSection);
  put(b.QVR_DEF_PlotterSetup, v.plotterSetup);
  put(b.QVR_DEF_PlMore, v.more);
  put(b.QVR_DEF_PlNeedT, v.needT);
  put(b.QVR_DEF_PlFoilCut, v.foil);
  put(b.QVR_DEF_PlTangeantial, v.tangential);
  put(b.QVR_DEF_PlFeeder, v.feeder);
  put(b.QVR_DEF_PlGoldenHead, v.goldenHead);
  put(b.QVR_DEF_PlDrMode, v.drMode);
  put(b.QVR_DEF_PlHeadID, v.head);
  put(b.QVR_DEF_PlJobID, v.job);
  put(b.QVR_DEF_PlResID, v.resID);
  // Z is left at the maker's resolution.
  if (isSet(v.res)) b.QVR_DEF_PlResX = b.QVR_DEF_PlResY = v.res;
  // Only a velocity the loader states is converted: the maker's own default
  // was converted already when the maker stored it.
  if (isSet(v.downVel)) b.QVR_DEF_PlDownVel = scaled(v.downVel, m.loaderVelocityFactor);
  // Stored as stated, without loaderVelocityFactor. Stating it also switches off the rule in
  // QVR_runSeriesLoader that derives up from down.
  put(b.QVR_DEF_PlUpVel, v.upVel);
  put(b.QVR_DEF_PlPres, v.pres);
  put(b.QVR_DEF_PlOffs, v.offs);
  put(b.QVR_DEF_PlOffsAng, v.offsAng);
  put(b.QVR_DEF_PlUpAcc, v.upAcc);
  put(b.QVR_DEF_PlDownAcc, v.downAcc);
  put(b.QVR_DEF_PlAftUpDel, v.aftUpDel);
  put(b.QVR_DEF_PlAftDownDel, v.aftDownDel);
  put(b.QVR_DEF_PlZVacDel, v.zVacDel);
}

}  // namespace

// ---- The makers -------------------------------------------------------------

const QVR_MakerSetup kQVR_AllenSetup = {
    .name = "QVR_loadAllenSetup", .emul = kQVR_EmulAllenHPGL, .family = kQVR_FamilyAllen,
    .mediaX = 1600, .mediaY = 280,
    .res = 40, .downVel = {50, 0, 102}, .pres = {100, 30, 400}, .offs = {28, 0, 100},
    .offsAng = {30, 0, 50}, .upAcc = {0.5, 0.1, 0.5}, .downAcc = {1, 1, 16},
    .relMode = 1, .axis = 0, .more = 1, .tangential = 1, .chSpeedUp = 0, .format = 1,
    .resUnit = kQVR_ResUnitStepsPerInch, .resID = kQVR_Resolution1, .befDownDel = {1, 0, 10}, .oposSetB = true, .oposYMax = 64000,
    .upRule = kQVR_UpEqualsDown, .velocityStep = kQVR_UpValueFollowsDown};

// Also reached from the Aristo setup for rows 19 and 20, so a change here affects those rows too.
// 39.37 units per mm is about 1000 per inch.
const QVR_MakerSetup kQVR_AnagraphSetup = {
    .name = "QVR_loadAnagraphSetup", .emul = kQVR_EmulAnagraph, .family = kQVR_FamilyAnagraph,
    .mediaX = 1600, .mediaY = 280,
    .centronics = 1, .res = 39.37, .downVel = {50, 0, 102}, .pres = {100, 30, 400},
    .offs = {28, 0, 100}, .offsAng = {30, 0, 180},
    .relMode = 1, .axis = 0, .more = 1, .feeder = 1, .chSpeedUp = 0, .format = 1, .resID = 88};

// Rows 19 and 20 end up with nothing from this entry: QVR_runMakerSetup passes them to the
// Anagraph setup, which writes its own defaults from the start.
const QVR_MakerSetup kQVR_AristoSetup = {
    .name = "QVR_loadAristoSetup", .emul = kQVR_EmulAristoHPGL, .family = kQVR_FamilyAristo,
    .mediaX = 1600, .mediaY = 280,
    .centronics = 1, .res = 40, .downVel = {50, 0, 102}, .pres = {100, 30, 400},
    .offs = {10, 0, 30}, .offsAng = {70, 10, 90}, .upAcc = {1, 1, 2}, .downAcc = {1, 1, 2},
    .axis = 0, .more = 1, .feeder = 1, .chSpeedUp = 0, .format = 1,
    .handOffRows = {19, 20}, .handOff = &kQVR_AnagraphSetup};

// A pressure of {0, 0, 0} counts as set: it replaces the generic range by one that allows only 0,
// which leaving pres out would not do.
const QVR_MakerSetup kQVR_DilliSetup = {
    .name = "QVR_loadDilliSetup", .emul = kQVR_EmulDilliHPGL, .family = kQVR_FamilyRolandDilli,
    .mediaX = 3000, .mediaY = 1220,
    .centronics = 1, .res = 40, .downVel = {60, 2, 80}, .pres = {0, 0, 0},
    .relMode = 1, .axis = 0, .feeder = 1, .chSpeedUp = 0, .format = 110};

// The listed rows get USB and method 1 instead of the usual 2. Both are stored before the series
// loader runs, so a row or model that states them still wins.
const QVR_MakerSetup kQVR_GBCSetup = {
    .name = "QVR_loadGBCSetup", .emul = kQVR_EmulGBCHPGL, .family = kQVR_FamilyGCC,
    .mediaX = 25000, .mediaY = 610,
    .centronics = 1, .res = 40, .pres = {130, 30, 500}, .upAcc = {0.5, 0.1, 0.5},
    .downAcc = {42, 7, 42},
    .relMode = 1, .axis = 0, .more = 1, .feeder = 1, .chSpeedUp = 0, .format = 110,
    .oposYMax = 52000,
    .usbRows = {28, 29, 30, 33, 34, 35}, .usbRowsMethod = 1};

// Has the same language and family as the GBC entry, so code that tests only those two cannot tell
// the makers apart.
const QVR_MakerSetup kQVR_GCCSetup = {
    .name = "QVR_loadGCCSetup", .emul = kQVR_EmulGBCHPGL, .family = kQVR_FamilyGCC,
    .mediaX = 25000, .mediaY = 610,
    .centronics = 1, .res = 40, .pres = {130, 30, 500}, .upAcc = {0.5, 0.1, 0.5},
    .downAcc = {42, 7, 42},
    .relMode = 1, .axis = 0, .more = 1, .feeder = 1, .chSpeedUp = 0, .format = 110,
    .usbRows = {44, 45, 46, 49, 50, 51}};  // the method stays serial

// The one entry that switches serial off. Since USB also starts off, a USB connection has to come
// from the row's or the model's values.
const QVR_MakerSetup kQVR_GenciaSetup = {
    .name = "QVR_loadGenciaSetup", .emul = kQVR_EmulGencia, .family = kQVR_FamilyGencia,
    .mediaX = 640, .mediaY = 450,
    .serial = 0, .res = 40, .downVel = {15000, 5000, 25000}, .pres = {100, 30, 400},
    .offs = {10, 0, 30}, .offsAng = {5, 1, 90}, .upAcc = {1, 1, 2}, .downAcc = {1, 1, 2},
    .home = 1, .more = 1, .hardC = 0, .needT = 1, .chSpeedDown = 1, .chOffsAngle = 1,
    .format = 1, .feeID = 121, .oposYMax = 52000};

// Serves Encad's row as well, which therefore reports the Graphtec family. The stated befDownDel
// {10, 1, 31} equals what pressureSetsDelay derives from the default pressure {14, 1, 31}; keep
// the two in step.
const QVR_MakerSetup kQVR_GraphtecSetup = {
    .name = "QVR_loadGraphtecSetup", .emul = kQVR_EmulGraphtecHPGL, .family = kQVR_FamilyGraphtec,
    .mediaX = 1600, .mediaY = 280,
    .centronics = 1, .res = 40, .downVel = {30, 1, 60}, .pres = {14, 1, 31}, .offs = {18, 0, 45},
    .offsAng = {30, 0, 60}, .upAcc = {6, 1, 6}, .downAcc = {6, 1, 6},
    .axis = 0, .more = 1, .chSpeedUp = 0, .format = 0, .jobID = 2, .resID = 89,
    .befDownDel = {10, 1, 31}, .oposYMax = 52000,
    .upRule = kQVR_UpEqualsDown, .pressureSetsDelay = true};

// Velocities here are in the smaller unit and are converted at the very end by runVelocityStep, so
// 50 reaches the block as 127.05.
const QVR_MakerSetup kQVR_HoustonSetup = {
    .name = "QVR_loadHoustonSetup", .emul = kQVR_EmulDMPL, .family = kQVR_FamilySummaHouston,
    .mediaX = 1600, .mediaY = 280,
    .centronics = 1, .res = 40, .downVel = {50, 0, 102}, .pres = {100, 30, 400},
    .offs = {28, 0, 100},
    .relMode = 1, .axis = 0, .more = 1, .tangential = 1, .chSpeedUp = 0, .format = 1,
    .resID = 87, .befDownDel = {1, 0, 10}, .oposSetB = true, .oposYMax = 1300,
    .upRule = kQVR_UpEqualsDown, .velocityStep = kQVR_ConvertVelocities};

// States no upRule, unlike Ioline, whose velocities are the same. The down velocity is converted
// while the defaults are stored, so this entry needs no velocity step.
const QVR_MakerSetup kQVR_HPGLSetup = {
    .name = "QVR_loadHPGLSetup", .emul = kQVR_EmulHPGL, .family = kQVR_FamilyHPGL,
    .mediaX = 25000, .mediaY = 610,
    .centronics = 1, .res = 40, .downVel = {24, 2, 36}, .upAcc = {0.5, 0.1, 0.5},
    .downAcc = {42, 7, 42},
    .relMode = 1, .axis = 0, .hardC = 0, .needT = 1, .chSpeedUp = 0, .format = 110,
    .befUpDel = kPenDelay, .aftUpDel = kPenDelay, .befDownDel = kPenDelay, .aftDownDel = kPenDelay,
    .downPulLen = kPenPulseLength, .downPul = kPenPulse, .upPul = kPenPulse, .oposYMax = 52000,
    .downVelFactor = kInchVelocity, .loaderLengthFactor = kInchLength,
    .loaderVelocityFactor = kInchVelocity};

// Because of upRule, a series loader that states no velocities leaves up at {60.9984, 5.0832,
// 91.4976}, the same as down, where the maker defaults alone start it at 91.4976.
const QVR_MakerSetup kQVR_IolineSetup = {
    .name = "QVR_loadIolineSetup", .emul = kQVR_EmulIolineHPGL, .family = kQVR_FamilyIoline,
    .mediaX = 25000, .mediaY = 610,
    .centronics = 1, .res = 40, .downVel = {24, 2, 36}, .upAcc = {0.5, 0.1, 0.5},
    .downAcc = {42, 7, 42},
    .axis = 0, .plAxe = 1, .more = 1, .feeder = 1, .chSpeedUp = 0, .format = 110,
    .befUpDel = kPenDelay, .aftUpDel = kPenDelay, .befDownDel = kPenDelay, .aftDownDel = kPenDelay,
    .downPulLen = kPenPulseLength, .downPul = kPenPulse, .upPul = kPenPulse, .oposYMax = 52000,
    .downVelFactor = kInchVelocity, .loaderLengthFactor = kInchLength,
    .loaderVelocityFactor = kInchVelocity, .upRule = kQVR_UpEqualsDown};

const QVR_MakerSetup kQVR_MimakiSetup = {
    .name = "QVR_loadMimakiSetup", .emul = kQVR_EmulMimaki, .family = kQVR_FamilyMimaki,
    .mediaX = 2970, .mediaY = 420,
    .centronics = 1, .res = 40, .downVel = {15, 1, 40}, .pres = {120, 20, 200},
    .offsAng = {60, 0, 180}, .upAcc = {1, 1, 4}, .downAcc = {1, 1, 4},
    .axis = 0, .plAxe = 1, .more = 1, .feeder = 1, .chSpeedUp = 0, .format = 110, .resID = 88};

// The Gerber group runs this entry too, except for row 55, so a change made for Mutoh reaches
// those cutters.
const QVR_MakerSetup kQVR_MutohSetup = {
    .name = "QVR_loadMutohSetup", .emul = kQVR_EmulMutoh, .family = kQVR_FamilyMutoh,
    .mediaX = 10000, .mediaY = 540,
    .res = 40, .downVel = {30, 2, 60}, .pres = {110, 15, 500}, .offs = {50, 0, 100},
    .downAcc = {6, 1, 8},
    .relMode = 1, .databits = 2, .more = 1, .foilCut = 1, .feeder = 1, .chSpeedUp = 0,
    .format = 110, .resID = 87};

// Reached through the exception for row 55 in the Gerber group, yet it stores the Roland family.
// The media width of 1244.6 mm is 49 inches.
const QVR_MakerSetup kQVR_OdysseySetup = {
    .name = "QVR_loadOdysseySetup", .emul = kQVR_EmulOdyssey, .family = kQVR_FamilyRoland, .mediaX = 10000,
    .mediaY = 1244.6, .centronics = 1, .res = 40, .downVel = {60, 2, 90}, .pres = {110, 15, 454},
    .offs = {50, 0, 100}, .downAcc = {6, 1, 8},
    .relMode = 1, .axis = 0, .feeder = 1, .chSpeedUp = 0, .format = 110, .resID = 87,
    .oposYMax = 52000};

// States no velocity, pressure, offset or acceleration, so the generic ones hold until a series
// replaces them. The up velocity is still derived from the generic down velocity.
const QVR_MakerSetup kQVR_RolandSetup = {
    .name = "QVR_loadRolandSetup", .emul = kQVR_EmulRolandHPGL, .family = kQVR_FamilyRoland,
    .mediaX = 1600, .mediaY = 280,
    .centronics = 1, .res = 40,
    .relMode = 1, .feeder = 1, .chSpeedUp = 0, .format = 110, .oposYMax = 52000};

// The start-up choice, row 142, belongs to this maker, so these defaults are what a fresh or reset
// choice builds on. Velocities are in the smaller unit, as for Houston.
const QVR_MakerSetup kQVR_SummaSetup = {
    .name = "QVR_loadSummaSetup", .emul = kQVR_EmulDMPL, .family = kQVR_FamilySummaD1000,
    .mediaX = 1600, .mediaY = 280,
    .res = 40, .downVel = {50, 0, 102}, .pres = {100, 30, 400}, .offs = {28, 0, 100},
    .relMode = 1, .axis = 0, .more = 1, .tangential = 1, .chSpeedUp = 0, .format = 1,
    .resID = 87, .befDownDel = {1, 0, 10}, .oposSetB = true, .oposYMax = 1600,
    .upRule = kQVR_UpEqualsDown, .velocityStep = kQVR_ConvertVelocities};

// An offset of {0, 0, 0} is a set value and pins the offset to 0 unless a series states another.
// The resolution is 100 units per mm, where most makers have 40.
const QVR_MakerSetup kQVR_WildSetup = {
    .name = "QVR_loadWildSetup", .emul = kQVR_EmulWildHPGL, .family = kQVR_FamilyWildTA400,
    .mediaX = 1600, .mediaY = 280,
    .centronics = 1, .res = 100, .downVel = {50, 0, 102}, .pres = {100, 30, 400},
    .offs = {0, 0, 0}, .offsAng = {35, 0, 180}, .upAcc = {8, 1, 8}, .downAcc = {8, 1, 8},
    .axis = 0, .more = 1, .chSpeedUp = 0, .format = 1, .feeID = 198, .resID = 88,
    .befUpDel = {20, 0, 255}, .aftUpDel = {5, 0, 255}, .befDownDel = {5, 0, 255},
    .aftDownDel = {20, 0, 255}, .zAxUp = 200, .zAxDown = 100, .zAxUpVel = {30, 1, 50},
    .zAxDownVel = {10, 1, 50}, .downPulLen = {10, 0, 50}, .downPul = {150, 0, 500},
    .downHold = {150, 0, 300}, .upPulLen = {10, 0, 50}, .upPul = {150, 0, 500},
    .upHold = {150, 0, 300}, .oposSetB = true, .oposYMax = 6400,
    .milVel = {12000, 0, 24000}, .matDep = {100, 0, 1000}, .depIncr = {0, 0, 1000}};

// The down velocity starts at its own maximum, so up and down both begin at 100. The tool delays
// differ from Wild's, while the pulses and milling values are the same.
const QVR_MakerSetup kQVR_ZundSetup = {
    .name = "QVR_loadZundSetup", .emul = kQVR_EmulZund, .family = kQVR_FamilyZundP,
    .mediaX = 1600, .mediaY = 280,
    .centronics = 1, .res = 100, .downVel = {100, 0, 100}, .pres = {100, 30, 400},
    .offs = {0, 0, 0}, .offsAng = {20, 0, 180}, .upAcc = {4, 1, 4}, .downAcc = {4, 1, 4},
    .axis = 0, .more = 1, .chSpeedUp = 0, .format = 1, .feeID = 120, .resID = 88,
    .befUpDel = {5, 0, 255}, .aftUpDel = {20, 0, 255}, .befDownDel = {0, 0, 255},
    .aftDownDel = {10, 0, 255}, .zSelPo = 20, .zBefPoDel = 20, .zAftPoDel = 15, .zVacDel = 15,
    .zAxUp = 200, .zAxDown = 100, .zAxUpVel = {30, 1, 50},
    .zAxDownVel = {10, 1, 50}, .downPulLen = {10, 0, 50}, .downPul = {150, 0, 500},
    .downHold = {150, 0, 300}, .upPulLen = {10, 0, 50}, .upPul = {150, 0, 500},
    .upHold = {150, 0, 300}, .oposSetB = true, .oposYMax = 6400,
    .milVel = {12000, 0, 24000}, .matDep = {100, 0, 1000}, .depIncr = {0, 0, 1000}};

// ---- The walkers ------------------------------------------------------------

void QVR_runMakerSetup(const QVR_MakerSetup& maker) {
  // The block is shared global state: each run rewrites it in place, and nested runs and the
  // series loader work on the same one.
  QVR_DefaultSetup& b = g->QVR_G_defaultSetup;
  storeMakerDefaults(maker, b);

  // Read before the series loader runs, because the loader may move the sub-group. The checks
  // below are about the row that was chosen.
  const int32_t subGroup = g->KVL_DeviceSubGroupID;
  // The nested run starts again from the generic defaults, so nothing of this maker remains.
  // Returning at once keeps this maker's USB rows, loader and velocity step from running over the
  // result.
  if (maker.handOff && listed(maker.handOffRows, 2, subGroup)) {
    QVR_runMakerSetup(*maker.handOff);
    return;
  }
  if (listed(maker.usbRows, 6, subGroup)) {
    b.QVR_DEF_SOX_USBREADY = 1;
    put(b.QVR_DEF_SOX_Method, maker.usbRowsMethod);
  }
  // The row's loader runs only if the catalogue ties the row to this very setup. The test compares
  // addresses, so a copy of an entry would not match; without a match the block keeps the maker's
  // defaults.
  const QVR_SeriesRow* row = QVR_findSeriesRow(subGroup);
  if (row && row->setup == &maker && row->loader) QVR_runSeriesLoader(maker, *row);

  // Must stay last: it works on the velocities the loader stored, and a loader running afterwards
  // would leave unconverted ones behind.
  runVelocityStep(maker, b);
}

// Expects a row with a loader name, which QVR_runMakerSetup checks first, and a block that already
// holds the maker's defaults, since it stores only differences.
void QVR_runSeriesLoader(const QVR_MakerSetup& maker, const QVR_SeriesRow& row) {
  QVR_DefaultSetup& b = g->QVR_G_defaultSetup;
  const int32_t device = g->KVL_DeviceID;

  // A loader that serves several rows takes the row that holds the model.
  const QVR_SeriesRow* own = &row;
  // Loaders are compared by the text of their names. A device that no row holds, or whose row has
  // another loader, leaves the passed row in charge.
  const QVR_SeriesRow* holder = QVR_findDeviceRow(device);
  if (holder && holder->loader && std::strcmp(holder->loader, row.loader) == 0) own = holder;
  // From here on the current sub-group may differ from the one the run started with; the group and
  // the device range in g are not updated here.
  g->KVL_DeviceSubGroupID = own->row;

  storeSeriesValues(maker, own->values, b);
  const QVR_SeriesValues* model = nullptr;
  // The model's values count only if the device lies in this row's range, so a device of some
  // other row gets the row's values alone.
  if (device >= own->firstDevice && device <= own->lastDevice) model = QVR_findModelValues(device);
  if (model) storeSeriesValues(maker, *model, b);

  // Linked fields.
  if (!isSet(own->values.upVel) && !(model && isSet(model->upVel))) {
    // Read after both stores, so up follows the down velocity the model ended with. From a down
    // velocity of {30, 2, 60}, the equal rule gives up {30, 2, 60} and the other {60, 2, 60}.
    const QVR_Triplet& down = b.QVR_DEF_PlDownVel;
    b.QVR_DEF_PlUpVel = maker.upRule == kQVR_UpEqualsDown
                            ? down
                            : QVR_Triplet{down.max, down.min, down.max};
  }
  // Runs last so that it sees the final pressure limits: a model with pressure limits 1 and 38
  // gets the delay {10, 1, 38}, replacing any delay stored before.
  if (maker.pressureSetsDelay)
    b.QVR_DEF_PlBefDownDel = {10, b.QVR_DEF_PlPres.min, b.QVR_DEF_PlPres.max};
}
