// Record types of the compiled-in plotter catalogue and the tables built from
// them: the maker groups of the plotter menu, the maker setups, the series
// rows and the per-model values. Only the catalogue's own units include this.
//
// A table entry lists the fields it sets; every other field is left at a
// "keep" mark and is not written, so an entry reads like the difference it
// makes to the block.
#pragma once
#include <cstdint>
#include <limits>

#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRdefaultSetup.h"

inline constexpr int32_t kQVR_Keep = std::numeric_limits<int32_t>::min();
inline constexpr double kQVR_KeepD = std::numeric_limits<double>::quiet_NaN();
inline constexpr QVR_Triplet kQVR_KeepT = {kQVR_KeepD, kQVR_KeepD, kQVR_KeepD};

// Values of a series row, or of one model of a row. Lengths, widths and down
// velocities are in the units of the series loader (see QVR_MakerSetup).
struct QVR_SeriesValues {
  QVRLanguageID emul = kQVR_Keep;
  QVRFamilyID family = kQVR_Keep;
  int32_t seriesFlag = kQVR_Keep;
  int32_t relMode = kQVR_Keep;
  double length = kQVR_KeepD;
  double width = kQVR_KeepD;
  int32_t usb = kQVR_Keep;
  int32_t serial = kQVR_Keep;
  int32_t centronics = kQVR_Keep;
  int32_t method = kQVR_Keep;
  int32_t databits = kQVR_Keep;
  int32_t parity = kQVR_Keep;
  int32_t home = kQVR_Keep;
  int32_t axis = kQVR_Keep;
  int32_t spareSection = kQVR_Keep;
  int32_t plotterSetup = kQVR_Keep;
  int32_t more = kQVR_Keep;  // expert-setup section
  int32_t needT = kQVR_Keep;
  int32_t foil = kQVR_Keep;
  int32_t tangential = kQVR_Keep;
  int32_t feeder = kQVR_Keep;
  int32_t goldenHead = kQVR_Keep;
  int32_t drMode = kQVR_Keep;
  int32_t head = kQVR_Keep;
  int32_t job = kQVR_Keep;
  int32_t resID = kQVR_Keep;
  double res = kQVR_KeepD;  // along X and Y; Z keeps the maker's
  QVR_Triplet downVel = kQVR_KeepT;
  QVR_Triplet upVel = kQVR_KeepT;  // kept: derived from downVel by the maker's rule
  QVR_Triplet pres = kQVR_KeepT;
  QVR_Triplet offs = kQVR_KeepT;
  QVR_Triplet offsAng = kQVR_KeepT;
  QVR_Triplet upAcc = kQVR_KeepT;
  QVR_Triplet downAcc = kQVR_KeepT;
  QVR_Triplet aftUpDel = kQVR_KeepT;
  QVR_Triplet aftDownDel = kQVR_KeepT;
  double zVacDel = kQVR_KeepD;
};

// How a maker's series rows derive their up velocity from the down velocity.
enum QVR_UpVelocityRule {
  kQVR_UpTakesDownMax,  // value = down maximum; same minimum and maximum
  kQVR_UpEqualsDown,    // value, minimum and maximum of the down velocity
};

// What a maker setup does to the velocities after the series loader.
enum QVR_VelocityStep {
  kQVR_NoVelocityStep,
  kQVR_UpValueFollowsDown,  // up value := down value, bounded by the up maximum
  kQVR_ConvertVelocities,   // both velocities x 2.541 first, then as above
};

// The defaults of one maker, written over the generic defaults, and the rules
// by which the maker's setup runs its series loaders.
struct QVR_MakerSetup {
  const char* name;
  // Main columns; a kept triplet stays generic.
  QVRLanguageID emul = kQVR_Keep;
  QVRFamilyID family = kQVR_Keep;
  double mediaX = kQVR_KeepD;
  double mediaY = kQVR_KeepD;
  int32_t serial = 1;  // ports: file output always offered, USB never, method 2
  int32_t centronics = 0;
  double res = 40;  // X, Y and Z
  QVR_Triplet downVel = kQVR_KeepT;
  QVR_Triplet pres = kQVR_KeepT;
  QVR_Triplet offs = kQVR_KeepT;
  QVR_Triplet offsAng = kQVR_KeepT;
  QVR_Triplet upAcc = kQVR_KeepT;
  QVR_Triplet downAcc = kQVR_KeepT;
  // Other defaults; kept ones stay generic.
  int32_t relMode = kQVR_Keep;
  int32_t home = kQVR_Keep;
  int32_t axis = kQVR_Keep;
  int32_t databits = kQVR_Keep;  // parity index follows it
  int32_t plAxe = kQVR_Keep;
  int32_t more = kQVR_Keep;
  int32_t hardC = kQVR_Keep;
  int32_t needT = kQVR_Keep;
  int32_t foilCut = kQVR_Keep;
  int32_t tangential = kQVR_Keep;
  int32_t feeder = kQVR_Keep;
  int32_t chSpeedUp = kQVR_Keep;
  int32_t chSpeedDown = kQVR_Keep;
  int32_t chOffsAngle = kQVR_Keep;
  int32_t format = kQVR_Keep;
  int32_t jobID = kQVR_Keep;
  int32_t feeID = kQVR_Keep;
  int32_t resUnit = kQVR_Keep;
  int32_t resID = kQVR_Keep;
  QVR_Triplet befUpDel = kQVR_KeepT;
  QVR_Triplet aftUpDel = kQVR_KeepT;
  QVR_Triplet befDownDel = kQVR_KeepT;
  QVR_Triplet aftDownDel = kQVR_KeepT;
  double zSelPo = kQVR_KeepD;
  double zBefPoDel = kQVR_KeepD;
  double zAftPoDel = kQVR_KeepD;
  double zVacDel = kQVR_KeepD;
  double zAxUp = kQVR_KeepD;
  double zAxDown = kQVR_KeepD;
  QVR_Triplet zAxUpVel = kQVR_KeepT;
  QVR_Triplet zAxDownVel = kQVR_KeepT;
  QVR_Triplet downPulLen = kQVR_KeepT;
  QVR_Triplet downPul = kQVR_KeepT;
  QVR_Triplet downHold = kQVR_KeepT;
  QVR_Triplet upPulLen = kQVR_KeepT;
  QVR_Triplet upPul = kQVR_KeepT;
  QVR_Triplet upHold = kQVR_KeepT;
  bool oposSetB = false;        // the small optical-mark set instead of the generic one
  double oposYMax = kQVR_KeepD;  // Y-distance maximum
  QVR_Triplet milVel = kQVR_KeepT;
  QVR_Triplet matDep = kQVR_KeepT;
  QVR_Triplet depIncr = kQVR_KeepT;
  // How the setup runs.
  double downVelFactor = 1;        // the maker's own down velocity is in loader units
  double loaderLengthFactor = 1;   // loader media sizes -> mm
  double loaderVelocityFactor = 1; // loader down velocities -> the block's unit
  QVR_UpVelocityRule upRule = kQVR_UpTakesDownMax;
  bool pressureSetsDelay = false;  // delay before tool down = 10 within the pressure's limits
  QVR_VelocityStep velocityStep = kQVR_NoVelocityStep;
  int32_t usbRows[6] = {-1, -1, -1, -1, -1, -1};  // rows offered USB before the loader runs
  int32_t usbRowsMethod = kQVR_Keep;
  int32_t handOffRows[2] = {-1, -1};  // rows whose block another maker's setup fills
  const QVR_MakerSetup* handOff = nullptr;
};

// A row of the plotter menu that is a series.
struct QVR_SeriesRow {
  QVRSubGroupID row;
  int32_t group;                // QVR_PlotterGroupID: the maker heading above it
  const QVR_MakerSetup* setup;  // the setup whose defaults the row starts from
  const char* loader;           // series loader; rows sharing one name share the loader
  QVRDeviceID firstDevice;      // 0 for a row without models
  QVRDeviceID lastDevice;
  QVR_SeriesValues values;
};

// Values of one model that differ from its series row.
struct QVR_ModelValues {
  QVRDeviceID device;
  QVR_SeriesValues values;
};

// A maker heading of the plotter menu and the setup that fills the block for
// its series; exceptRow, when not -1, runs exceptSetup instead.
struct QVR_MakerGroup {
  int32_t group;
  const char* maker;
  int32_t firstRow;
  int32_t lastRow;
  void (*setup)(SPPluginRef);
  int32_t exceptRow;
  void (*exceptSetup)(SPPluginRef);
};

extern const QVR_MakerSetup kQVR_AllenSetup, kQVR_AnagraphSetup, kQVR_AristoSetup,
    kQVR_DilliSetup, kQVR_GBCSetup, kQVR_GCCSetup, kQVR_GenciaSetup, kQVR_GraphtecSetup,
    kQVR_HoustonSetup, kQVR_HPGLSetup, kQVR_IolineSetup, kQVR_MimakiSetup, kQVR_MutohSetup,
    kQVR_OdysseySetup, kQVR_RolandSetup, kQVR_SummaSetup, kQVR_WildSetup, kQVR_ZundSetup;

extern const QVR_SeriesRow kQVR_SeriesRows[];
extern const int kQVR_SeriesRowCount;
extern const QVR_ModelValues kQVR_ModelRows[];
extern const int kQVR_ModelRowCount;
extern const QVR_MakerGroup kQVR_MakerGroups[];
extern const int kQVR_MakerGroupCount;

// The series row `row`, or null for a heading row or a row outside the menu.
const QVR_SeriesRow* QVR_findSeriesRow(QVRSubGroupID row);
// The series row whose device range holds `device`, or null.
const QVR_SeriesRow* QVR_findDeviceRow(QVRDeviceID device);
// The per-model values of `device`, or null when the model has none.
const QVR_SeriesValues* QVR_findModelValues(QVRDeviceID device);

// The five optical-mark settings: X distance, Y distance, X size, Y size, count.
typedef double QVR_OpticalMarks[5];
void QVR_storeOpticalMarks(QVR_DefaultSetup& block, const QVR_OpticalMarks& minima,
                           const QVR_OpticalMarks& maxima, const QVR_OpticalMarks& values);

// Writes the generic default of every field of the block except the ports.
void QVR_storeGenericPlotterDefaults(QVR_DefaultSetup& block);
// Runs a maker setup: maker defaults, the series loader of the current row,
// the maker's velocity step.
void QVR_runMakerSetup(const QVR_MakerSetup& maker);
// Runs the series loader of `row` for the current device.
void QVR_runSeriesLoader(const QVR_MakerSetup& maker, const QVR_SeriesRow& row);
