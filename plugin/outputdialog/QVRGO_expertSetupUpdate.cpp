// The expert-setup section's refresh: the format radios, the emulation pair,
// the resolution radios with their texts and the model resolution they
// choose; then the maker groups (tool offset, offset force, optical marks,
// feed, waits, pulses, Z axis) and the offset angle.
#include <cmath>

#include "plugin/catalogue/QVRdefinePNC1000panel.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/outputdialog/QVRGO_dialog.h"

namespace {

const double kPointsPerMillimetre = 2.834646;
// 1000 and 200 steps per inch, taken at 25.41 millimetres to the inch.
const double kThousandPerInch = 39.354584809;
const double kTwoHundredPerInch = 7.8709169618;

void setResolution(double unitsPerMm) {
  QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  d.QVR_DEF_PlResX = d.QVR_DEF_PlResY = unitsPerMm;
  QVR_PLT.KVL_PlRes = unitsPerMm / kPointsPerMillimetre;
}

void keepResolution() { QVR_PLT.KVL_PlRes = g->QVR_G_defaultSetup.QVR_DEF_PlResX / kPointsPerMillimetre; }

bool emulationIs(std::initializer_list<int32_t> emulations) {
  for (int32_t e : emulations)
    if (QVR_PLT.KVL_PlEmul == e) return true;
  return false;
}

// ---- Resolution radios: texts by KVL_PlResUnit and step sizes ----

struct ResolutionRadio {
  int32_t id;
  const char* texts[4];  // unit 1 (mm step), 2 (steps per mm), 3 (inch step), other (steps per inch)
  double unitsPerMm;     // 0: the model keeps its resolution
};

// Plus-minus and a no-break space, in the host's character set.
#define PM "\xB1\xCA"

const ResolutionRadio kAnagraphP[] = {
    {87, {"< 0.025", "39.37", "0.001", "1000"}, 39.37},
    {88, {"0.01", "100", "0.00394", "2540"}, 100},
    {89, {PM "0.0042", "236.22", "1/6000", "6000"}, 236.22},
    {90, {PM "0.0025", "393.7", "0.0001", "10000"}, 393.7},
    {91, {nullptr, nullptr, nullptr, nullptr}, 0},
};
const ResolutionRadio kAnagraphQ[] = {
    {87, {"< 0.025", "39.37", "0.001", "1000"}, 39.37},
    {88, {"0.025", "40", "0.00984", "1016"}, 40},
    {89, {"0.01", "100", "0.00394", "2540"}, 100},
    {90, {PM "0.0042", "236.22", "1/6000", "6000"}, 236.22},
    {91, {PM "0.0025", "393.7", "0.0001", "10000"}, 393.7},
};
const ResolutionRadio kGraphtec[] = {
    {87, {nullptr, nullptr, nullptr, nullptr}, 10},
    {88, {nullptr, nullptr, nullptr, nullptr}, 20},
    {89, {nullptr, nullptr, nullptr, nullptr}, 40},
    {90, {nullptr, nullptr, nullptr, nullptr}, 100},
};
const ResolutionRadio kSummaMetric[] = {
    {87, {"0.025", "40", "0.001", "1000"}, 40},
    {88, {"0.1", "10", "0.005", "200"}, 10},
};
const ResolutionRadio kSummaInch[] = {
    {87, {"0.025", "40", "0.001", "1000"}, kThousandPerInch},
    {88, {"0.1", "10", "0.005", "200"}, kTwoHundredPerInch},
};
const ResolutionRadio kMutoh[] = {
    {87, {"0.025", "40", "40", "40"}, 40},
    {88, {"0.01", "100", "100", "100"}, 100},
};
const ResolutionRadio kWild[] = {
    {87, {nullptr, nullptr, nullptr, nullptr}, 50},
    {88, {nullptr, nullptr, nullptr, nullptr}, 100},
};
#undef PM

struct ResolutionChoice {
  const ResolutionRadio* radios = nullptr;
  int count = 0;
  bool radioNinety1Texts = true;  // Anagraph models without the fifth radio show no text on it
};

template <size_t N>
ResolutionChoice choiceOf(const ResolutionRadio (&radios)[N]) {
  ResolutionChoice c;
  c.radios = radios;
  c.count = (int)N;
  return c;
}

bool anagraphGroupP() { return g->KVL_DeviceID >= 20104 && g->KVL_DeviceID <= 20107; }
bool anagraphFifthRadio() {
  const int32_t d = g->KVL_DeviceID;
  return d == 20075 || d == 20076 || (d >= 20108 && d <= 20111);
}

// The resolution radios the model has with its current language.
ResolutionChoice resolutionChoice() {
  const int32_t family = QVR_GO_family();
  const int32_t unit = QVR_PLT.KVL_PlResUnit;
  switch (family) {
    case 20603: {
      ResolutionChoice c = choiceOf(kAnagraphQ);
      if (anagraphGroupP()) c = choiceOf(kAnagraphP);
      c.radioNinety1Texts = anagraphFifthRadio();
      return c;
    }
    case 20605:
      return emulationIs({17009}) ? choiceOf(kGraphtec) : ResolutionChoice{};
    case 20606: case 20607: case 20608: case 20609: case 20615: case 20627:
      if (!emulationIs({17008, 17030, 17036})) return {};
      return unit == 1 || unit == 2 ? choiceOf(kSummaMetric) : choiceOf(kSummaInch);
    case 20610: case 20625: return choiceOf(kMutoh);
    case 20620: case 20621: case 20622: return choiceOf(kWild);
    default: return {};
  }
}

// Graphtec models with fewer step sizes than the family.
bool graphtecOffers(int32_t radio) {
  switch (g->KVL_DeviceID) {
    case 20121: case 20123: case 20143: return false;
    case 20129: return radio == 87 || radio == 89;
    case 20130: return radio == 87 || radio == 88;
    default: return true;
  }
}

const char* radioText(const ResolutionRadio& r) {
  const int32_t unit = QVR_PLT.KVL_PlResUnit;
  return r.texts[unit == 1 ? 0 : unit == 2 ? 1 : unit == 3 ? 2 : 3];
}

// The first emulation of a pair gives 40 units per millimetre (the
// Aristomat's own language 100); the second leaves it to the radios.
bool emulationResolution(double* v) {
  switch (QVR_GO_family()) {
    case 20605: case 20628:
      if (!emulationIs({17010})) return false;
      QVR_PLT.KVL_PlResID = 89;
      QVR_PLT.KVL_PlResUnit = 1;
      *v = 40;
      return true;
    case 20613:
      if (emulationIs({17007})) return *v = 40, true;
      if (emulationIs({17013})) return *v = 100, true;
      return false;
    case 20607: case 20608: case 20609: case 20615:
      return emulationIs({17032, 17029}) ? (*v = 40, true) : false;
    case 20627:
      return emulationIs({17023}) ? (*v = 40, true) : false;
    default:
      return false;
  }
}

// ---- Showing the radios ----

void showFormats(ADMDialogRef dialog) {
  customerPlotterStruct& p = QVR_PLT;
  for (int32_t id = 105; id <= 116; ++id) {
    if (!QVR_GO_itemVisible(dialog, id)) continue;
    const bool on = p.KVL_PlFormat == id;
    QVR_GO_checkItem(dialog, id, on);
    if (!on) continue;
    p.KVL_Plotteraxis = id <= 110 ? 1 : 0;
    QVRdefinePNC1000panel();
  }
}

void checkIfVisible(ADMDialogRef dialog, int32_t id, bool on) {
  if (QVR_GO_itemVisible(dialog, id)) QVR_GO_checkItem(dialog, id, on);
}

// Item 123 chooses how the resolutions are labelled while the model's own
// language is on.
void unitPopupForEmulation(ADMDialogRef dialog, std::initializer_list<int32_t> first,
                           std::initializer_list<int32_t> second) {
  ADMItemRef popup = QVR_GO_item(dialog, 123);
  if (!popup) return;
  if (sADMItem->IsVisible(popup) && emulationIs(first)) {
    sADMItem->Show(popup, 0);
    sADMItem->Enable(popup, 0);
  } else if (!sADMItem->IsVisible(popup) && emulationIs(second)) {
    const bool open = QVR_PLT.KVL_PlHideExpt != 0;
    sADMItem->Show(popup, open ? 1 : 0);
    sADMItem->Enable(popup, open ? 1 : 0);
  }
}

void showEmulationPair(ADMDialogRef dialog) {
  switch (QVR_GO_family()) {
    case 20605: case 20628:
      checkIfVisible(dialog, 84, emulationIs({17010}));
      checkIfVisible(dialog, 85, emulationIs({17009}));
      break;
    case 20613:
      checkIfVisible(dialog, 84, emulationIs({17007}));
      checkIfVisible(dialog, 85, emulationIs({17013}));
      break;
    case 20607: case 20608: case 20609: case 20615:
      checkIfVisible(dialog, 84, emulationIs({17032, 17029}));
      checkIfVisible(dialog, 85, emulationIs({17008, 17030}));
      unitPopupForEmulation(dialog, {17032, 17029}, {17008, 17030});
      break;
    case 20627:
      checkIfVisible(dialog, 261, QVR_PLT.KVL_PlGoldenHead);
      checkIfVisible(dialog, 84, emulationIs({17023}));
      checkIfVisible(dialog, 85, emulationIs({17036}));
      unitPopupForEmulation(dialog, {17023}, {17036});
      break;
    default:
      break;
  }
}

void showResolutionRadios(ADMDialogRef dialog) {
  const ResolutionChoice c = resolutionChoice();
  for (int k = 0; k < c.count; ++k) {
    const ResolutionRadio& r = c.radios[k];
    if (!QVR_GO_itemVisible(dialog, r.id)) continue;
    const char* text = (r.id == 91 && !c.radioNinety1Texts) ? nullptr : radioText(r);
    if (text) sADMItem->SetText(QVR_GO_item(dialog, r.id), text);
    QVR_GO_checkItem(dialog, r.id, QVR_PLT.KVL_PlResID == r.id);
  }
  // The unit popup stands beside the radios of the families it serves.
  const int32_t family = QVR_GO_family();
  if (QVR_GO_familyIn({20606, 20607, 20608, 20609, 20615, 20627, 20610, 20625}) && QVR_GO_item(dialog, 88)) {
    const bool shown = QVR_GO_itemVisible(dialog, 88);
    QVR_GO_showItem(dialog, 123, shown);
    QVR_GO_enableItem(dialog, 123, shown);
  } else if (family == 20603 && QVR_GO_item(dialog, 87)) {
    QVR_GO_showItem(dialog, 123, true);
    QVR_GO_enableItem(dialog, 123, true);
  }
}

// ---- Parameter groups ----

bool live() { return QVR_GO_custom(); }

// A group's switch that is usable only while custom: checked by its flag
// then, disabled otherwise. Only a visible switch is touched.
void liveSwitch(ADMDialogRef dialog, int32_t id) {
  if (!QVR_GO_itemVisible(dialog, id)) return;
  if (live()) QVR_GO_checkItem(dialog, id, *QVR_GO_checkBoxFlag(id));
  QVR_GO_enableItem(dialog, id, live());
}

// A visible switch that only custom mode sets; otherwise it is left as it is.
void customOnlySwitch(ADMDialogRef dialog, int32_t id) {
  if (!QVR_GO_itemVisible(dialog, id) || !live()) return;
  QVR_GO_checkItem(dialog, id, *QVR_GO_checkBoxFlag(id));
  QVR_GO_enableItem(dialog, id, true);
}

void followRange(ADMDialogRef dialog, int32_t first, int32_t last, bool flag) {
  for (int32_t id = first; id <= last; ++id) QVR_GO_follow(dialog, {id}, flag);
}

// The two waits after the tool goes down and up: the switch, then title,
// field and unit of each (the Aristo rows from 153, the Ioline rows from 169).
void twoWaits(ADMDialogRef dialog, int32_t switchID) {
  const customerPlotterStruct& p = QVR_PLT;
  liveSwitch(dialog, switchID);
  QVR_GO_showNumber(dialog, switchID + 2, p.KVL_PlAftDownDel, 0);
  QVR_GO_showNumber(dialog, switchID + 5, p.KVL_PlAftUpDel, 0);
  followRange(dialog, switchID + 1, switchID + 6, p.KVL_PlChPenWait);
}
void aristoWaits(ADMDialogRef dialog) { twoWaits(dialog, 153); }
void iolineWaits(ADMDialogRef dialog) { twoWaits(dialog, 169); }

void fullWaits(ADMDialogRef dialog) {
  const customerPlotterStruct& p = QVR_PLT;
  liveSwitch(dialog, 185);
  followRange(dialog, 186, 197, p.KVL_PlChPenWait);
  QVR_GO_showNumber(dialog, 187, p.KVL_PlBefDownDel, 0);
  QVR_GO_showNumber(dialog, 190, p.KVL_PlAftDownDel, 0);
  QVR_GO_showNumber(dialog, 193, p.KVL_PlBefUpDel, 0);
  QVR_GO_showNumber(dialog, 196, p.KVL_PlAftUpDel, 0);
}

void opticalMarks(ADMDialogRef dialog) {
  const customerPlotterStruct& p = QVR_PLT;
  customOnlySwitch(dialog, 129);
  const struct {
    int32_t field;
    double value;
  } marks[] = {{131, p.KVL_PlOPOSXN}, {135, p.KVL_PlOPOSXDis}, {139, p.KVL_PlOPOSYDis}, {143, p.KVL_PlOPOSXSize},
               {147, p.KVL_PlOPOSYSize}};
  for (const auto& m : marks) {
    if (QVR_GO_itemVisible(dialog, m.field)) QVR_GO_showNumber(dialog, m.field, m.value, 0);
    if (QVR_GO_itemVisible(dialog, m.field + 2)) QVR_GO_setSlider(dialog, m.field + 2, m.value);
  }
  for (int32_t id = 130; id <= 149; ++id)
    if (QVR_GO_itemVisible(dialog, id)) QVR_GO_follow(dialog, {id}, p.KVL_PlUseOPOS);
}

void zAxis(ADMDialogRef dialog) {
  const customerPlotterStruct& p = QVR_PLT;
  customOnlySwitch(dialog, 221);
  followRange(dialog, 222, 241, p.KVL_PlChZParms);
  const double f = QVR_GO_inchFactor();
  QVR_GO_showNumber(dialog, 223, p.KVL_PlMatDep / f, 0);
  QVR_GO_showNumber(dialog, 226, p.KVL_PlZAxUp / f, 0);
  QVR_GO_showNumber(dialog, 229, p.KVL_PlZAxUpVel / f, 0);
  QVR_GO_showNumber(dialog, 233, p.KVL_PlDepIncr / f, 0);
  QVR_GO_showNumber(dialog, 236, p.KVL_PlZAxDown / f, 0);
  QVR_GO_showNumber(dialog, 239, p.KVL_PlZAxDownVel / f, 0);
  QVR_GO_setSlider(dialog, 231, p.KVL_PlZAxUpVel);
  QVR_GO_setSlider(dialog, 241, p.KVL_PlZAxDownVel);
}

void zundExtras(ADMDialogRef dialog) {
  const customerPlotterStruct& p = QVR_PLT;
  liveSwitch(dialog, 242);
  QVR_GO_showNumber(dialog, 244, p.KVL_PlZBefPoDel, 0);
  QVR_GO_showNumber(dialog, 247, p.KVL_PlZAftPoDel, 0);
  followRange(dialog, 243, 248, p.KVL_PlChportSel);
  liveSwitch(dialog, 249);
  QVR_GO_showNumber(dialog, 250, p.KVL_PlZVacDel, 0);
  QVR_GO_follow(dialog, {250, 251}, p.KVL_PlVacDelay);
  liveSwitch(dialog, 253);
  QVR_GO_showNumber(dialog, 254, p.KVL_PlZLTyp, 0);
  QVR_GO_follow(dialog, {254}, p.KVL_PlChangLTyp);
}

void wildFeeder(ADMDialogRef dialog) {
  const customerPlotterStruct& p = QVR_PLT;
  if (QVR_GO_itemVisible(dialog, 152)) {
    if (live()) QVR_GO_checkItem(dialog, 152, p.KVL_PlFeeder);
    QVR_GO_enableItem(dialog, 152, live());
  }
  for (int32_t id : {198, 199, 201, 200}) {
    if (!QVR_GO_itemVisible(dialog, id)) continue;
    const bool usable = live() && p.KVL_PlFeeder;
    if (usable) QVR_GO_checkItem(dialog, id, p.KVL_PlFeeID == id);
    QVR_GO_enableItem(dialog, id, usable);
  }
}

void wildPulses(ADMDialogRef dialog) {
  const customerPlotterStruct& p = QVR_PLT;
  // Enabled again while custom, as the other switches of its kind.
  liveSwitch(dialog, 202);
  followRange(dialog, 203, 220, p.KVL_PlChPenPulse);
  const double values[] = {p.KVL_PlDownPulLen, p.KVL_PlDownPul, p.KVL_PlDownHold,
                           p.KVL_PlUpPulLen,   p.KVL_PlUpPul,   p.KVL_PlUpHold};
  for (int k = 0; k < 6; ++k) QVR_GO_showNumber(dialog, 204 + 3 * k, values[k], 0);
}

void makerGroups(ADMDialogRef dialog) {
  const customerPlotterStruct& p = QVR_PLT;
  switch (QVR_GO_family()) {
    case 20605: case 20628:
      QVR_GO_follow(dialog, {96}, p.KVL_PlChToolOffs);
      QVR_GO_showNumber(dialog, 97, p.KVL_PlBefDownDel, 0);
      QVR_GO_setSlider(dialog, 99, p.KVL_PlBefDownDel);
      QVR_GO_follow(dialog, {97, 98, 99}, p.KVL_PlChToolOffs);
      break;
    case 20609: opticalMarks(dialog); break;
    case 20611: liveSwitch(dialog, 161); break;
    case 20613:
      customOnlySwitch(dialog, 152);
      aristoWaits(dialog);
      break;
    case 20615: iolineWaits(dialog); break;
    case 20617:
      customOnlySwitch(dialog, 152);
      iolineWaits(dialog);
      break;
    case 20618: case 20619:
      customOnlySwitch(dialog, 152);
      fullWaits(dialog);
      break;
    case 20623: case 20624:
      zAxis(dialog);
      customOnlySwitch(dialog, 152);
      fullWaits(dialog);
      zundExtras(dialog);
      break;
    case 20620: case 20621: case 20622:
      wildFeeder(dialog);
      fullWaits(dialog);
      wildPulses(dialog);
      break;
    default: break;
  }
}

}  // namespace

void QVR_GO_applyChosenResolution(void) {
  double v = 0;
  if (emulationResolution(&v)) setResolution(v);
  if (QVR_GO_family() == 20628) return keepResolution();
  if (QVR_GO_family() == 20605 && !emulationIs({17009})) return setResolution(40);
  const ResolutionChoice c = resolutionChoice();
  for (int k = 0; k < c.count; ++k) {
    const ResolutionRadio& r = c.radios[k];
    if (QVR_PLT.KVL_PlResID != r.id) continue;
    if (QVR_GO_family() == 20605 && !graphtecOffers(r.id)) return;
    if (r.unitsPerMm > 0) setResolution(r.unitsPerMm);
    else keepResolution();
    return;
  }
}

void QVR_update_Expertsetup(ADMDialogRef dialog) {
  if (!g || !dialog) return;
  if (ADMItemRef line = QVR_GO_item(dialog, 47)) {
    sADMItem->SetDrawProc(line, QVR_GO_LineDrawProc);
    sADMItem->Show(line, 1);
  }
  if (QVR_GO_family() == 20600) showFormats(dialog);
  showEmulationPair(dialog);
  // The resolution the choices give is the job's whether or not the
  // section shows them.
  QVR_GO_applyChosenResolution();
  showResolutionRadios(dialog);

  const customerPlotterStruct& p = QVR_PLT;
  if (QVR_GO_familyIn({20603, 20605, 20606, 20607, 20608, 20609, 20610, 20611, 20612, 20615, 20616, 20625, 20627,
                       20628})) {
    QVR_GO_rowSwitch(dialog, 92);
    QVR_GO_showNumber(dialog, 93, p.KVL_PlOffs, 0);
    QVR_GO_setSlider(dialog, 95, p.KVL_PlOffs);
    QVR_GO_follow(dialog, {93, 94, 95}, p.KVL_PlChToolOffs);
  }
  makerGroups(dialog);
  const int32_t f = QVR_GO_family();
  if (f == 20603 || (f >= 20605 && f <= 20613) || f == 20615 || (f >= 20617 && f <= 20625) || (f >= 20627 && f <= 20629)) {
    QVR_GO_rowSwitch(dialog, 100);
    QVR_GO_showNumber(dialog, 101, p.KVL_PlOffsAng, 0);
    QVR_GO_setSlider(dialog, 103, p.KVL_PlOffsAng);
    QVR_GO_follow(dialog, {101, 102, 103}, p.KVL_PlChOffsAngle);
  }
}
