// Every control of the output dialog's session, plotter-setup and expert
// sections (and the check boxes and popups of the job section's tool row),
// for every model of the catalogue in each language its language radios
// offer and with each tool its tool row offers (pen, knife, router), acted
// on alone from the model's start as a user would: it changes the plot file,
// or it is greyed and its section's note says why; acted on while greyed, it
// changes nothing. Each number row at its lowest, a middle and its highest
// value, and at a value between two steps, in each display unit it follows
// (millimetre, inch, point), shows what the plot file carries: the command
// that changed is read back by the language reference (a table of each
// language's commands, below, with the unit, the levels and the range the
// language allows), and the row's figure and unit are that value. Nothing
// here names a model or a row: the models come from the catalogue, the
// controls and rows from the dialog itself, and a control that only another
// control makes live (a value under its switch, a list under its radio) is
// tried after that control.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/Host.h"
#include "platform/host/dialogs.h"
#include "platform/sdk/ADMItem.h"
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/engine/QVRdispatch.h"
#include "plugin/engine/QVRlanguage.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/outputdialog/QVRGO_common.h"
#include "plugin/settings/QVRmodelChange.h"
#include "tests/setupsections/SetupFixture.h"
#include "tests/support/Regex.h"
#include "tests/support/SaveFiles.h"

using namespace korvhost;
namespace fs = std::filesystem;

namespace {

// ---- The cases: every model, in each language of its radios ----

// Models of one modelGroupKey: one stands for them; a fault names them all.
struct Group {
  std::vector<int32_t> devices;
};

// ---- What the dialog shows ----

enum Section { kJobRow, kSession, kPlotterSetup, kExpertSetup, kSections };
const char* const kSectionNames[] = {"job section", "session", "plotter setup", "expert setup"};

struct Seen {
  int32_t id = 0, type = 0;
  Section section = kJobRow;
  bool live = false, on = false;
  std::string text;
  ASRect bounds{};
  double min = 0, max = 0, value = 0;
  std::vector<std::string> entries;  // a popup's, "" for a disabled one
  int selected = -1;
};

struct View {
  std::vector<Seen> items;
  std::set<int32_t> notes;
  const Seen* find(int32_t id) const {
    for (const Seen& s : items)
      if (s.id == id) return &s;
    return nullptr;
  }
};

bool isToolIcon(int32_t id) { return id >= kQVR_GO_FirstTool && id <= kQVR_GO_LastTool; }
// The lines under the sections, and the section each stands for.
const std::map<int32_t, Section> kNotes = {
    {kQVR_GO_JobNote, kJobRow},          {kQVR_GO_SessionNote, kSession},  {kQVR_GO_FoilCutNote, kSession},
    {kQVR_GO_PlotterSetupNote, kPlotterSetup}, {kQVR_GO_SpeedNote, kPlotterSetup},
    {kQVR_GO_OneSpeedNote, kPlotterSetup}, {kQVR_GO_ExpertNote, kExpertSetup},
};
bool isNote(int32_t id) { return kNotes.count(id) != 0; }
Section noteSection(int32_t id) { return kNotes.at(id); }

// The job section counts for its tool row only: its check boxes, tools and
// popups.
bool counted(const _t_ADMItem& it, Section s) {
  if (it.type == kADMPushButtonType || it.type == kADMFrameType) return false;
  if (it.bounds.left >= kQVR_GoButtonLeft) return false;
  if (s != kJobRow) return true;
  return it.type == kADMTextCheckBoxType || it.type == kADMPopupListType || isToolIcon(it.id);
}

View look(ADMDialogRef d) {
  View v;
  const QVR_GoRow bodies[kSections] = {kQVR_GoJobBody, kQVR_GoSessionBody, kQVR_GoPlotterBody, kQVR_GoExpertBody};
  int top[kSections] = {}, bottom[kSections] = {};
  for (int s = 0; s < kSections; ++s)
    if (QVR_GO_rowCounts(bodies[s])) {
      top[s] = QVR_GO_rowTop(bodies[s]);
      bottom[s] = top[s] + g->QVR_G_goLayout[bodies[s]];
    }
  for (ADMItemRef it : itemsInOrder(d)) {
    if (!it->visible) continue;
    if (isNote(it->id)) {
      v.notes.insert(it->id);
      continue;
    }
    for (int s = 0; s < kSections; ++s) {
      if (it->bounds.top < top[s] || it->bounds.top >= bottom[s] || !counted(*it, (Section)s)) continue;
      Seen seen;
      seen.id = it->id;
      seen.type = it->type;
      seen.section = (Section)s;
      seen.live = it->enabled;
      seen.on = it->checked;
      seen.text = shownText(it);
      seen.bounds = it->bounds;
      seen.min = it->minValue;
      seen.max = it->maxValue;
      seen.value = it->value;
      for (const auto& e : it->list.entries) {
        if (e->selected) seen.selected = (int)seen.entries.size();
        seen.entries.push_back(e->enabled ? e->text : "");
      }
      v.items.push_back(seen);
      break;
    }
  }
  return v;
}

// ---- What a user does ----

struct Action {
  std::string what;
  std::function<void(ADMDialogRef)> act;
};

// Types a number into a field and confirms it with Tab, which presses no
// button.
void typeNumber(ADMDialogRef d, int32_t id, const std::string& text) {
  ADMItemRef field = findItem(d, id);
  if (!field) return;
  d->focusItem = id;
  field->selectAllPending = true;
  for (unsigned char c : text) pressKey(d, id, c);
  pressKey(d, id, 9);
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

// The acts a control offers from the view: a click on a check box, a radio
// that is off or a tool that is not chosen; each other entry of a popup.
std::vector<Action> actsOf(const Seen& s, const std::string& label) {
  std::vector<Action> acts;
  const int32_t id = s.id;
  if (s.type == kADMTextCheckBoxType) {
    acts.push_back({"\"" + label + "\" " + (s.on ? "unticked" : "ticked"), [id](ADMDialogRef d) { clickItem(d, id); }});
  } else if (s.type == kADMTextRadioButtonType && !s.on) {
    acts.push_back({"\"" + label + "\" chosen", [id](ADMDialogRef d) { clickItem(d, id); }});
  } else if (s.type == kADMUserType && isToolIcon(id) && !s.on) {
    acts.push_back({"tool " + std::to_string(id) + " chosen", [id](ADMDialogRef d) { clickItem(d, id); }});
  } else if (s.type == kADMPopupListType) {
    for (int i = 0; i < (int)s.entries.size(); ++i)
      if (i != s.selected && !s.entries[i].empty())
        acts.push_back({"\"" + s.entries[i] + "\" chosen in the list " + std::to_string(id),
                        [id, i](ADMDialogRef d) { chooseEntry(d, id, i); }});
  }
  return acts;
}

// The acts a greyed control would offer were it live: a click on a check
// box or radio, a number row's highest; each makes the control live first.
std::vector<Action> actsOnGreyed(const Seen& s, const std::string& label) {
  std::vector<Action> acts;
  const int32_t id = s.id;
  auto live = [id](ADMDialogRef d) { findItem(d, id)->enabled = true; };
  const std::string what = "\"" + label + "\" (item " + std::to_string(id) + ")";
  if (s.type == kADMTextCheckBoxType || (s.type == kADMTextRadioButtonType && !s.on))
    acts.push_back({what + " clicked", [id, live](ADMDialogRef d) {
                      live(d);
                      clickItem(d, id);
                    }});
  if (s.type == kADMSliderType)
    acts.push_back({what + " at " + number(s.max), [id, v = s.max, live](ADMDialogRef d) {
                      live(d);
                      dragSlider(d, id, v);
                    }});
  if (s.type == kADMTextEditType)
    acts.push_back({what + " typed " + number(1e7), [id, live](ADMDialogRef d) {
                      live(d);
                      typeNumber(d, id, number(1e7));
                    }});
  return acts;
}

bool isControl(const Seen& s) {
  return s.type == kADMTextCheckBoxType || s.type == kADMTextRadioButtonType || s.type == kADMPopupListType ||
         s.type == kADMSliderType || s.type == kADMTextEditType || (s.type == kADMUserType && isToolIcon(s.id));
}

// The session's hard-clip read and its pause between panels act on a job
// sent to the plotter (a question before it, and between its panels), and
// the optical marks go to it in the job's ticket, in front of the job
// (their own tests read the ticket): none of them is in the plot files.
bool actsOnTheSending(int32_t id) {
  return id == kQVR_GO_ReadHardClip || id == kQVR_GO_Pause || (id >= kQVR_GO_UseMarks && id <= kQVR_GO_LastMarkItem);
}

// Whether acting on a control must change the plot file. The job section's
// tools and lists only open the way to the rows they bring (each is tried
// with them); a list that only names other rows anew (the step sizes in
// millimetres or per millimetre) changes what the dialog shows.
bool mustChangeTheFile(const Seen& control, const View& before, const View& after) {
  if (actsOnTheSending(control.id)) return false;
  if (control.section == kJobRow && control.type != kADMTextCheckBoxType) return false;
  if (control.type == kADMPopupListType)
    for (const Seen& s : after.items) {
      const Seen* was = before.find(s.id);
      if (s.id != control.id && was && was->text != s.text) return false;
    }
  return true;
}

// ---- Number rows, found by where their items stand ----

// A number row: the control that moves it (a slider, or the field itself),
// the item that shows its figure, its unit label and the row's label.
struct NumberRow {
  int32_t control = 0, figure = 0, unit = 0;
  bool slider = false;
  std::string label;
};

bool sameLine(const ASRect& a, const ASRect& b) { return std::abs(a.top - b.top) <= 3; }

const Seen* rightOf(const View& v, const Seen& of, int32_t type) {
  const Seen* best = nullptr;
  for (const Seen& s : v.items)
    if (s.type == type && s.section == of.section && sameLine(s.bounds, of.bounds) && s.bounds.left >= of.bounds.right - 2 &&
        (!best || s.bounds.left < best->bounds.left))
      best = &s;
  return best;
}

const Seen* leftOf(const View& v, const Seen& of) {
  const Seen* best = nullptr;
  for (const Seen& s : v.items)
    if ((s.type == kADMTextStaticType || s.type == kADMTextCheckBoxType) && s.section == of.section &&
        std::abs(s.bounds.top - of.bounds.top) <= 4 && s.bounds.right <= of.bounds.left + 2 &&
        (!best || s.bounds.left > best->bounds.left))
      best = &s;
  return best;
}

bool looksLikeNumber(const std::string& t) {
  return !t.empty() && t.find_first_not_of("0123456789.-") == std::string::npos;
}

std::vector<NumberRow> numberRows(const View& v) {
  std::vector<NumberRow> rows;
  std::set<int32_t> figures;
  for (const Seen& s : v.items) {
    if (s.type != kADMSliderType || s.section == kJobRow) continue;
    // The figure stands on the line above the slider, its unit beside it.
    const Seen* figure = nullptr;
    for (const Seen& f : v.items)
      if ((f.type == kADMTextEditType || (f.type == kADMTextStaticType && looksLikeNumber(f.text))) &&
          f.section == s.section && f.bounds.bottom <= s.bounds.top && f.bounds.bottom >= s.bounds.top - 6)
        figure = &f;
    NumberRow row;
    row.control = s.id;
    row.slider = true;
    // A row without a figure of its own shows its unit alone.
    const Seen* unit = nullptr;
    if (figure) {
      row.figure = figure->id;
      figures.insert(figure->id);
      unit = rightOf(v, *figure, kADMTextStaticType);
    } else {
      for (const Seen& u : v.items)
        if (u.type == kADMTextStaticType && u.section == s.section && u.bounds.bottom <= s.bounds.top &&
            u.bounds.bottom >= s.bounds.top - 6)
          unit = &u;
    }
    if (unit) row.unit = unit->id;
    const Seen* label = leftOf(v, figure ? *figure : unit ? *unit : s);
    row.label = label ? label->text : std::to_string(s.id);
    rows.push_back(row);
  }
  for (const Seen& s : v.items) {
    if (s.type != kADMTextEditType || s.section == kJobRow || figures.count(s.id)) continue;
    NumberRow row;
    row.control = row.figure = s.id;
    if (const Seen* unit = rightOf(v, s, kADMTextStaticType)) row.unit = unit->id;
    const Seen* label = leftOf(v, s);
    row.label = label ? label->text : std::to_string(s.id);
    rows.push_back(row);
  }
  return rows;
}

std::string labelOf(const View& v, const Seen& s) {
  if (s.type == kADMTextCheckBoxType || s.type == kADMTextRadioButtonType) return s.text;
  const Seen* label = leftOf(v, s);
  return label ? label->text : "item " + std::to_string(s.id);
}


// ---- What a plot file carries: the commands of each language ----

// What a language allows of a number its command carries, as the language
// itself defines the command (not as this product's tables send it): the
// least and the most, and whether it takes whole numbers only. A number
// outside is one the plotter cannot read as the row means it, whatever the
// row shows.
struct Allowed {
  double least = -INFINITY, most = INFINITY;
  bool whole = false;
};
// "0 < v": a speed of nothing is no speed.
const double kAboveNothing = 1e-9;

// A command of a language whose numbers a row may set: the pattern that
// finds it (each group one number it carries), what the numbers are and what
// the language allows of them (one `Allowed` for all its numbers, or one
// each). A number is a quantity in `unit` (one unit for all its numbers, or
// one each, separated by commas), or, where `standsFor` is set, a level that
// stands for the quantity it gives in `unit`.
struct Reading {
  std::vector<int> languages;
  const char* pattern;
  const char* unit;
  std::vector<Allowed> allowed;
  double (*standsFor)(double level) = nullptr;
};

const QVR_DefaultSetup& block() { return g->QVR_G_defaultSetup; }

// GP-GL speeds: level n is n tenths of the model's greatest speed.
double gpglSpeed(double n) { return n * block().QVR_DEF_PlDownVel.max / 10; }
// Aristo HP-GL speeds: level n is n fifths of the greatest (sixths, to a
// tenth of a level, on the Liberty II models 20261 to 20271).
double aristoSpeed(double n) {
  const bool fine = g->KVL_DeviceID >= 20261 && g->KVL_DeviceID <= 20271;
  return n * block().QVR_DEF_PlDownVel.max / (fine ? 6 : 5);
}
// Allen HP-GL pressure: eighths of the greatest, hundredths with the golden
// head.
double allenPressure(double n) { return n * block().QVR_DEF_PlPres.max / (QVR_PLT.KVL_PlGoldenHead ? 100 : 8); }
// The Wild accelerations, by level 1 to 8, in m/s2; the TA400 with tools and
// the TA500 take the level below.
double wildAcceleration(double n) {
  static const double kLevels[] = {0.10, 0.15, 0.31, 0.62, 1.25, 2.5, 5.0, 10.0};
  int level = (int)n + 4;
  const int32_t family = block().QVR_DEF_FamilyID;
  if ((family == kQVR_FamilyWildTA400Tools || family == kQVR_FamilyWildTA500) && level > 1) --level;
  return level >= 1 && level <= 8 ? kLevels[level - 1] : NAN;
}
// The Mimaki accelerations, by level 1 to 8 and series, in G.
double mimakiAcceleration(double n) {
  typedef const double Row[8];
  static Row kSmall = {0.5, 1.0, 1.5, 1.5, NAN, NAN, NAN, NAN};
  static Row kC2 = {0.75, 1.5, 2.0, NAN, NAN, NAN, NAN, NAN};
  static Row kCB1 = {0.75, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  static Row kCB2 = {0.75, 1.5, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0};
  static Row kPen = {0.5, 1.0, 1.5, 1.5, 2.0, 2.5, 3.0, 3.5};
  static Row kOther = {0.5, 1.0, 1.5, 1.5, 1.5, 1.5, 1.5, 2.0};
  const int32_t series = g->KVL_DeviceSubGroupID, model = g->KVL_DeviceID;
  const double* row = nullptr;
  if (series == 97 || series == 102 || series == 106) row = kSmall;
  else if (series == 99) row = kC2;
  else if (series == 98 && (model == 20354 || model == 20355)) row = kCB1;
  else if (series == 98 && model >= 20356 && model <= 20358) row = kCB2;
  else if (series == 100 || series == 101 || (series >= 103 && series <= 105) || series == 107 || series == 108)
    row = QVR_PLT.KVL_PlTool == kQVR_ToolPen ? kPen : kOther;
  return row && n >= 1 && n <= 8 ? row[(int)n - 1] : NAN;
}
// The Mimaki pressure levels, by series: the least grams that give level n.
double mimakiLevelOf(double grams) {
  struct Piece { double upTo, from, divisor, add; };
  const int32_t series = g->KVL_DeviceSubGroupID;
  // The models whose levels end at 23, and those of two pieces.
  const int32_t model = g->KVL_DeviceID;
  const bool capped = (model >= 20332 && model <= 20334) || model == 20336 || model == 20337;
  const bool twoPieces = model >= 20354 && model <= 20360;
  std::vector<Piece> pieces;
  if ((series == 97 || series == 106) && capped) pieces = {{100, 0, 5, -3}, {150, 100, 10, 17}, {1e300, 0, 0, 23}};
  else if (series == 97 || series == 106 || series == 102 || series == 105)
    pieces = {{100, 0, 5, -3}, {150, 100, 10, 17}, {1e300, 150, 50, 21}};
  else if ((series == 98 || series == 99) && twoPieces) pieces = {{100, 0, 5, -3}, {1e300, 100, 10, 17}};
  else if (series == 98 || series == 99) pieces = {{1e300, 0, 1, 0}};
  else if (series == 101 || series == 103 || series == 104) pieces = {{20, 0, 0, 1}, {120, 20, 20, 1}, {1e300, 100, 50, 6}};
  else if (series == 107) pieces = {{20, 0, 1, 0}, {100, 20, 5, 20}, {1e300, 100, 10, 36}};
  else pieces = {{20, 0, 2, -2}, {100, 20, 5, 10}, {1e300, 100, 10, 26}};
  for (const Piece& p : pieces)
    if (grams <= p.upTo) return std::trunc(p.divisor ? (grams - p.from) / p.divisor + p.add : p.add);
  return NAN;
}
double mimakiPressure(double n) {
  const QVR_Triplet& range = block().QVR_DEF_PlPres;
  for (double grams = std::ceil(range.min); grams <= range.max; ++grams)
    if (mimakiLevelOf(grams) == n) return grams;
  return NAN;
}
double mutohOffset(double n) { return n / 40; }

// HP-GL: VS takes a velocity in centimetres per second, above 0 and to a
// fraction; FS a force in the maker's unit (grams, where HP counts levels);
// AS an acceleration ("less certain"). Aristo's HP-GL takes VS as a level of
// its greatest speed, 1 at the least, to a tenth.
#define HPGL_VS 17002, 17003, 17004, 17005, 17006, 17010, 17015, 17016, 17017, 17022, 17023, 17028, 17029, \
                17032, 17033, 17034, 17035, 17037
#define HPGL_FS 17002, 17003, 17004, 17005, 17007, 17014, 17022, 17028, 17032, 17035, 17037
const Allowed kSpeed = {kAboveNothing};
const Allowed kNotBelowNothing = {0};
Allowed levels(double most) { return {1, most, true}; }
const std::vector<Reading> kReadings = {
    // The second number is the pen's.
    {{HPGL_VS}, "VS(-?[0-9.]+)(?:,(-?[0-9.]+))?", "cm/s", {kSpeed, levels(INFINITY)}},
    {{17007, 17014}, "VS([0-9.]+)", "cm/s", {{1, 6}}, aristoSpeed},
    {{HPGL_FS}, "FS(-?[0-9.]+)", "g", {kNotBelowNothing}},
    // Graphtec's HP-GL takes the force level of the model's scale (up to
    // 48), as its GP-GL does.
    {{17010}, "FS(-?[0-9.]+)", "level", {levels(48)}},
    {{17015, 17016, 17017}, "FS(-?[0-9.]+)", "g", {levels(INFINITY)}, mimakiPressure},
    // The Allen's eighths of its greatest force, or hundredths.
    {{17023}, "FS(-?[0-9.]+)", "g", {levels(100)}, allenPressure},
    {{17003, 17005, 17010, 17022, 17028, 17037}, "AS(-?[0-9.]+)", "G", {kNotBelowNothing}},
    {{17015, 17016, 17017}, "AS(-?[0-9.]+)", "G", {levels(8)}, mimakiAcceleration},
    {{17006}, "AS(-?[0-9.]+)", "m/s2", {{-INFINITY, INFINITY, true}}, wildAcceleration},
    {{17003, 17028}, "LT(-?[0-9.]+)", "", {{}}},
    {{17005}, "\x1b;@:(-?[0-9.]+);", "units", {{}}, mutohOffset},
    // DM/PL: V takes whole inches per second (after EC1, and in the Allen's
    // dialect), BP a blade force in grams.
    {{17008, 17030}, "EC1,V(-?[0-9.]+),", "in/s", {{1, INFINITY, true}}},
    {{17036}, "V(-?[0-9.]+),", "in/s", {{1, INFINITY, true}}},
    {{17008, 17030, 17036}, "BP(-?[0-9.]+),", "g", {{1, INFINITY, true}}},
    // The Ioline's own block: pen waits in milliseconds, offset and angle.
    {{17029, 17030}, "SD([0-9.]+),([0-9.]+)\r", "ms", {kNotBelowNothing}},
    {{17029, 17030}, "KO([0-9.]+)\r", "units", {kNotBelowNothing}},
    {{17029, 17030}, "KA([0-9.]+)\r", "units", {kNotBelowNothing}},
    // GP-GL: "!n", a speed level 1 to 10; "*a,f", an acceleration level 1 to
    // 3 and a force level 1 to 31; "FCp,q", the cutter offset with its force
    // level; "FDθ", the blade rotation's angle.
    {{17009}, "!([0-9.]+)\x03", "cm/s", {levels(10)}, gpglSpeed},
    {{17009}, "\\*([0-9.]+),([0-9.]+)\x03", "level", {levels(3), levels(31)}},
    {{17009}, "FC([0-9.]+),([0-9.]+)\x03", "units,level", {{0, INFINITY, true}, levels(INFINITY)}},
    {{17009}, "FD([0-9.]+)\x03", "units", {kNotBelowNothing}},
};
#undef HPGL_VS
#undef HPGL_FS

bool speaks(const Reading& r, int language) {
  for (int l : r.languages)
    if (l == language) return true;
  return false;
}

// Every number a reading finds in a file, in order, with its unit and what
// the language allows of it.
struct Carried {
  double number;
  std::string unit;
  Allowed allowed;
  bool operator!=(const Carried& o) const { return number != o.number; }
};
std::vector<Carried> numbersOf(const Reading& r, const std::string& file) {
  std::vector<std::string> units;
  std::stringstream list(r.unit);
  for (std::string u; std::getline(list, u, ',');) units.push_back(u);
  if (units.empty()) units.push_back("");
  std::vector<Carried> found;
  static std::map<const char*, KorvRegex> compiled;
  auto known = compiled.find(r.pattern);
  if (known == compiled.end()) known = compiled.emplace(r.pattern, KorvRegex(r.pattern)).first;
  const KorvRegex& pattern = known->second;
  for (const KorvMatch& m : pattern.all(file))
    for (size_t i = 1; i < m.size(); ++i)
      if (m.matched[i])
        found.push_back({std::atof(m[i].c_str()), units[std::min(i - 1, units.size() - 1)],
                         r.allowed[std::min(i - 1, r.allowed.size() - 1)]});
  return found;
}

// What is wrong with a number carried by the language's own measure; ""
// when the language allows it.
std::string notAllowed(const Reading& r, const Carried& c) {
  const Allowed& a = c.allowed;
  const bool whole = !a.whole || c.number == std::floor(c.number);
  if (c.number >= a.least && c.number <= a.most && whole) return "";
  char text[200];
  std::snprintf(text, sizeof text, "the file carries %g where %s takes %s%g%s%s", c.number, r.pattern,
                a.whole ? "whole numbers from " : "from ", a.least == kAboveNothing ? 0 : a.least,
                a.least == kAboveNothing ? " (not itself)" : "",
                std::isinf(a.most) ? "" : (" to " + number(a.most)).c_str());
  return text;
}

// Units a row may show a quantity in, and what one of them holds of the
// other: a session in inches shows speeds in inches per second and Z values
// in tenths of an inch, 2.541 of the metric unit each.
double unitsPer(const std::string& shown, const std::string& carried) {
  if (shown == carried) return 1;
  if ((shown == "in/s" && carried == "cm/s") || (shown == "0.1 i" && carried == "mm") ||
      (shown == "0.1 ips" && carried == "mm/sec"))
    return 2.541;
  if (shown == "cm/s" && carried == "in/s") return 1 / 2.541;
  return 0;
}

int decimalsOf(const std::string& figure) {
  const size_t point = figure.find('.');
  return point == std::string::npos ? 0 : (int)(figure.size() - point - 1);
}

// What is wrong with a figure and unit shown for a number carried; "" when
// they agree: the same quantity to the figure's last digit, or the level.
std::string disagreement(const Reading& r, const Carried& c, const std::string& figure, const std::string& unit) {
  char text[160];
  const double carried = c.number;
  if ((r.standsFor && unit == "level") || c.unit == "level") {
    if (std::atof(figure.c_str()) == carried) return "";
    std::snprintf(text, sizeof text, "shows level %s, the file carries level %g", figure.c_str(), carried);
    return text;
  }
  const double quantity = r.standsFor ? r.standsFor(carried) : carried;
  const double per = unitsPer(unit, c.unit);
  if (per == 0) {
    std::snprintf(text, sizeof text, "says \"%s\", the file carries %s%g %s", unit.c_str(),
                  r.standsFor ? "a level standing for " : "", quantity, c.unit.c_str());
    return text;
  }
  const double expected = quantity / per;
  const double tolerance = 0.5 * std::pow(10.0, -decimalsOf(figure)) + 1e-9;
  if (!figure.empty() && std::fabs(std::atof(figure.c_str()) - expected) <= tolerance) return "";
  std::snprintf(text, sizeof text, "shows \"%s %s\", the file carries %g%s (%.3g %s)", figure.c_str(), unit.c_str(),
                carried, r.standsFor ? ", a level" : "", expected, unit.c_str());
  return text;
}

// ---- The trials ----

struct Outcome {
  std::string files;  // every plot file of the job, one after the other
  View view;          // the dialog as it stood before its file button
  double panelX = 0, panelY = 0;  // the panel the job was laid out on
};

class EveryControl : public SetupDialog, public ::testing::WithParamInterface<int> {
 public:
  struct State {
    customerPlotterStruct plotter;
    customerOutputStruct output;
    customerSerialStruct serial;
    QVR_DefaultSetup block;
    int32_t unit;
  };
  State save() const { return {QVR_PLT, QVR_OUT, QVR_SER, g->QVR_G_defaultSetup, g->KVL_UnitID}; }
  void restore(const State& s) {
    QVR_PLT = s.plotter;
    QVR_OUT = s.output;
    QVR_SER = s.serial;
    g->QVR_G_defaultSetup = s.block;
    QVR_setDisplayUnit(s.unit);
  }

  std::string drawing() const override { return KORV_SOURCE_DIR "/tests/setupsections/every_control.svg"; }

  // The case's state, the acts in the dialog one after the other, then its
  // file button. A path run before in the case is not run again.
  const Outcome& run(const std::vector<Action>& path, int32_t unit = kQVR_UnitMillimetre) {
    std::string key = std::to_string(unit);
    for (const Action& a : path) key += "|" + a.what;
    auto known = ran.find(key);
    if (known != ran.end()) return known->second;
    State from = start;
    from.unit = unit;
    restore(from);
    fs::create_directories(out);
    Outcome o;
    inDialog([&](ADMDialogRef d) {
      for (const Action& a : path) a.act(d);
      o.view = look(d);
      clickItem(d, kQVR_GO_File);
    });
    o.panelX = QVR_PLT.KVL_PlXPAN;
    o.panelY = QVR_PLT.KVL_PlYPAN;
    for (const QVR_JobFile& f : QVR_lastJobFiles()) {
      if (FILE* in = std::fopen(f.path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) o.files.append(buffer, n);
        std::fclose(in);
      }
      o.files += "\n";
    }
    fs::remove_all(out);
    return ran[key] = o;
  }

  // Acts in the dialog as it opens, and keeps the settings it leaves.
  void settle(const std::function<void(ADMDialogRef)>& act) {
    inDialog([&](ADMDialogRef d) { act(d); });
  }

  void SetUp() override {
    SetupDialog::SetUp();
    korvSaveFilesInto(out);
  }

  void checkCase(const std::string& name);
  void checkRow(const std::string& name, const std::vector<Action>& path, int32_t control, int32_t unit);

  fs::path out = temp / "out";
  State start;
  std::map<std::string, Outcome> ran;
  std::vector<std::string> faults;
  // Off for a group whose shape another group was tried for in full: its
  // own ranges are tried, on its rows at their ends and middles.
  bool everyCheck = true;
};

std::string join(const std::vector<int32_t>& devices) {
  std::string text;
  for (size_t i = 0; i < devices.size() && i < 8; ++i) text += (i ? ", " : "") + std::to_string(devices[i]);
  if (devices.size() > 8) text += ", ...";
  return text;
}

std::string firstDifference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const size_t from = i > 20 ? i - 20 : 0;
  auto cut = [&](const std::string& s) {
    std::string t = s.substr(from, 50);
    for (char& c : t)
      if ((unsigned char)c < 32) c = '.';
    return t;
  };
  return "\"" + cut(a) + "\" / \"" + cut(b) + "\"";
}

// A control tried with the acts before it that made it live.
struct Tried {
  Seen control;
  std::vector<Action> path;
  View view;
};


// A number row moved to its values (`moved`, each with the dialog as it
// stood) from where it stood (`at`): the command that changes with it is
// found among the language's readings, and each value's figure and unit are
// held against what that command carries, which the language must allow.
void checkNumberRow(int language, const std::string& row, const Outcome& at, const std::vector<Outcome>& moved,
                    int32_t figureItem, int32_t unitItem, const std::function<void(const std::string&)>& fault) {
  auto shown = [&](const Outcome& o, int32_t id) {
    const Seen* s = o.view.find(id);
    return s ? s->text : std::string();
  };
  std::set<std::string> figures;
  bool changes = false;
  for (const Outcome& o : moved) {
    figures.insert(shown(o, figureItem) + " " + shown(o, unitItem));
    changes = changes || o.files != at.files || o.files != moved.front().files;
  }
  if (!changes) {
    if (figures.size() > 1) fault(row + " shows other values and the plot file stays as it was");
    return;
  }
  for (const Reading& r : kReadings) {
    if (!speaks(r, language)) continue;
    std::vector<std::vector<Carried>> found;
    found.push_back(numbersOf(r, at.files));
    for (const Outcome& o : moved) found.push_back(numbersOf(r, o.files));
    size_t at_ = 0, longest = 0;
    for (const auto& f : found) longest = std::max(longest, f.size());
    for (; at_ < longest; ++at_) {
      bool differs = false;
      for (const auto& f : found)
        differs = differs || f.size() <= at_ || found.front().size() <= at_ || f[at_] != found.front()[at_];
      if (differs) break;
    }
    if (at_ == longest) continue;
    for (size_t i = 0; i < moved.size(); ++i) {
      const std::string figure = shown(moved[i], figureItem), unit = shown(moved[i], unitItem);
      if (found[i + 1].size() <= at_) {
        // A value the plotter already holds from a command of the same kind
        // (an up speed equal to the down speed) needs none of its own.
        bool held = false;
        for (const Carried& c : found[i + 1]) held = held || disagreement(r, c, figure, unit).empty();
        if (!held) fault(row + " at \"" + figure + " " + unit + "\": the file carries no " + r.pattern);
        continue;
      }
      const std::string wrong = disagreement(r, found[i + 1][at_], figure, unit);
      if (!wrong.empty()) fault(row + " " + wrong);
      const std::string outside = notAllowed(r, found[i + 1][at_]);
      if (!outside.empty()) fault(row + " at \"" + figure + " " + unit + "\": " + outside);
    }
    return;
  }
  fault(row + ": the plot file changes where no reading of the language finds it: " +
        firstDifference(at.files, moved.back().files));
}

// Acts that tick every live switch of the setup sections, so that a choice
// that governs what they send shows.
Action everySwitchTicked() {
  return {"every switch ticked", [](ADMDialogRef d) {
            for (int pass = 0; pass < 2; ++pass)
              for (ADMItemRef it : itemsInOrder(d))
                if (it->type == kADMTextCheckBoxType && it->visible && it->enabled && !it->checked &&
                    !actsOnTheSending(it->id) && it->id != kQVR_GO_Feeder)
                  clickItem(d, it->id);
          }};
}

// Unticks every live switch of the setup sections, as the rows' start.
void everySwitchOff(ADMDialogRef d) {
  for (int pass = 0; pass < 3; ++pass)
    for (const Seen& s : look(d).items)
      if (s.type == kADMTextCheckBoxType && s.on && s.live && (s.section == kPlotterSetup || s.section == kExpertSetup))
        clickItem(d, s.id);
}

std::string toolName(int32_t tool) {
  switch (tool) {
    case 0: return "";
    case kQVR_ToolPen: return " with the pen";
    case kQVR_ToolKnife: return " with the knife";
    case kQVR_ToolMilling: return " with the router";
    case kQVR_ToolInkPen: return " with the ink pen";
    default: return " with tool " + std::to_string(tool);
  }
}

bool changed(const Outcome& a, const Outcome& b) {
  return a.files != b.files || a.panelX != b.panelX || a.panelY != b.panelY;
}

void EveryControl::checkCase(const std::string& name) {
  auto fault = [&](const std::string& text) { faults.push_back(name + text); };
  ran.clear();
  start = save();
  const Outcome base = run({});
  if (base.files.empty()) return fault("the job at the model's start writes no plot file");

  // Every control the dialog shows live, with the acts that made it live:
  // none for the controls of the model's start, one or two for those that
  // other controls make live.
  std::vector<Tried> controls;
  std::set<int32_t> liveSomewhere;
  std::vector<Tried> frontier;
  for (const Seen& s : base.view.items)
    if (isControl(s) && s.id != kQVR_GO_Language1 && s.id != kQVR_GO_Language2 && !isToolIcon(s.id))
      frontier.push_back({s, {}, base.view});
  for (int depth = 0; depth < 3 && !frontier.empty(); ++depth) {
    std::vector<Tried> next;
    for (const Tried& t : frontier) {
      if (!t.control.live || liveSomewhere.count(t.control.id)) continue;
      liveSomewhere.insert(t.control.id);
      controls.push_back(t);
      if (t.control.type == kADMSliderType || t.control.type == kADMTextEditType) continue;
      const Outcome before = run(t.path);
      // A list acts when one of its entries changes the file; entries may
      // load what another loads (a material whose preset the model's range
      // holds alike).
      std::vector<std::string> listUnchanged;
      for (const Action& a : actsOf(t.control, labelOf(t.view, t.control))) {
        std::vector<Action> path = t.path;
        path.push_back(a);
        const Outcome after = run(path);
        bool opens = false;
        for (const Seen& s : after.view.items) {
          const Seen* was = before.view.find(s.id);
          if (!isControl(s) || !s.live || (was && was->live)) continue;
          opens = true;
          if (!liveSomewhere.count(s.id)) next.push_back({s, path, after.view});
        }
        // A switch that opens rows is tried with them; a choice may change
        // the file only while something it governs is sent.
        if (changed(before, after) || opens || !mustChangeTheFile(t.control, before.view, after.view)) continue;
        std::vector<Action> allOn = t.path;
        allOn.push_back(everySwitchTicked());
        const Outcome onBefore = run(allOn);
        allOn.push_back(a);
        if (changed(onBefore, run(allOn))) continue;
        if (t.control.type == kADMPopupListType) listUnchanged.push_back(a.what);
        else fault(a.what + " is live and changes nothing in the plot file");
      }
      if (!listUnchanged.empty() && listUnchanged.size() == actsOf(t.control, "").size())
        fault("the list " + std::to_string(t.control.id) + " is live and no entry changes the plot file");
      // A choice of the session's column after each panel governs the
      // switches of that column: each is tried again with it.
      if (t.control.section == kSession && t.control.type == kADMTextRadioButtonType && !t.control.on)
        for (const Seen& box : base.view.items) {
          if (box.section != kSession || box.type != kADMTextCheckBoxType || !box.live ||
              std::abs(box.bounds.left - t.control.bounds.left) > 4 || !mustChangeTheFile(box, base.view, base.view))
            continue;
          std::vector<Action> path = t.path;
          path.push_back(actsOf(t.control, labelOf(t.view, t.control)).front());
          const Outcome chosen = run(path);
          const Seen* now = chosen.view.find(box.id);
          if (!now || !now->live) continue;
          path.push_back(actsOf(*now, labelOf(chosen.view, *now)).front());
          if (!changed(chosen, run(path)))
            fault(path.back().what + " after " + path[path.size() - 2].what + " is live and changes nothing");
        }
    }
    frontier = next;
  }

  // A control greyed at the start that nothing makes live is greyed for the
  // language, and its section's note says so; a note stands for a row.
  std::set<int> greyedIn;
  for (const Seen& s : base.view.items) {
    if (!isControl(s) || s.live || actsOnTheSending(s.id) || liveSomewhere.count(s.id)) continue;
    greyedIn.insert(s.section);
    bool noted = false;
    for (int32_t note : base.view.notes) noted = noted || noteSection(note) == s.section;
    if (!noted)
      fault("\"" + labelOf(base.view, s) + "\" (item " + std::to_string(s.id) + ") is greyed without its section's note");
  }
  for (int32_t note : base.view.notes) {
    bool greyedHere = false;
    for (const Seen& s : base.view.items)
      greyedHere = greyedHere || (isControl(s) && !s.live && s.section == noteSection(note));
    if (!greyedHere) fault("the note " + std::to_string(note) + " stands under a section with no greyed row");
  }

  // A control greyed at the start sends nothing: acted on all the same (the
  // host lets the test), it leaves the plot file as it was. A list only
  // loads what other rows show, which they are tried for. The HP-GL
  // initialise carries nothing of a row: the Roland dialect writes it for
  // any of its switches, a pressure it cannot send among them.
  auto sent = [](const Outcome& o) {
    std::string files = o.files;
    for (size_t at; (at = files.find("IN;")) != std::string::npos;) files.erase(at, 3);
    return files;
  };
  if (everyCheck)
    for (const Seen& s : base.view.items) {
      if (!isControl(s) || s.live || actsOnTheSending(s.id) || isToolIcon(s.id) || s.type == kADMPopupListType)
        continue;
      for (const Action& a : actsOnGreyed(s, labelOf(base.view, s))) {
        const Outcome& after = run({a});
        if (sent(after) != sent(base) || after.panelX != base.panelX || after.panelY != base.panelY)
          fault(a.what + " though greyed, and the plot file changes: " + firstDifference(base.files, after.files));
      }
    }

  for (const Tried& t : controls)
    if ((t.control.type == kADMSliderType || t.control.type == kADMTextEditType) && !actsOnTheSending(t.control.id)) {
      checkRow(name, t.path, t.control.id, kQVR_UnitMillimetre);
      // A row whose unit follows the session's shows its figures in the
      // session's inches and points too (each unit it names once: points
      // show speeds in inches per second, as inches do).
      const View& metric = run(t.path).view;
      const NumberRow* row = nullptr;
      const std::vector<NumberRow> metricRows = numberRows(metric);
      for (const NumberRow& r : metricRows)
        if (r.control == t.control.id && r.unit) row = &r;
      if (!row) continue;
      std::set<std::string> units = {metric.find(row->unit)->text};
      for (const int32_t unit : everyCheck ? std::vector<int32_t>{kQVR_UnitInch, kQVR_UnitPoint}
                                           : std::vector<int32_t>{kQVR_UnitInch}) {
        const View& other = run(t.path, unit).view;
        for (const NumberRow& r : numberRows(other))
          if (r.control == row->control && r.unit && units.insert(other.find(r.unit)->text).second)
            checkRow(name, t.path, t.control.id, unit);
      }
    }

  // Whatever the rows were set to, every number the plot files carry is
  // one the language allows.
  if (!everyCheck) return;
  std::set<std::string> told;
  for (const auto& [path, o] : ran)
    for (const Reading& r : kReadings) {
      if (!speaks(r, QVR_PLT.KVL_PlEmul)) continue;
      for (const Carried& c : numbersOf(r, o.files)) {
        const std::string wrong = notAllowed(r, c);
        if (!wrong.empty() && told.insert(wrong).second) fault(wrong + " (after: " + path + ")");
      }
    }
}

// A number row at its lowest, a middle and its highest value, and at a value
// that lies between two steps of most languages (a little over a third of
// the way up, off every round figure): a slider's ends and middle; a
// field's, as its range holds what is typed beyond them.
void EveryControl::checkRow(const std::string& name, const std::vector<Action>& path, int32_t control, int32_t unit) {
  const Outcome& at = run(path, unit);
  NumberRow row;
  for (const NumberRow& r : numberRows(at.view))
    if (r.control == control) row = r;
  const Seen* item = at.view.find(control);
  if (!row.control || !item || !item->live) return;
  std::vector<Outcome> moved;
  auto move = [&](double value) {
    std::vector<Action> to = path;
    const std::string what = "item " + std::to_string(control) + " at " + number(value);
    if (row.slider)
      to.push_back({what, [control, value](ADMDialogRef d) { dragSlider(d, control, value); }});
    else
      to.push_back({what, [control, value](ADMDialogRef d) { typeNumber(d, control, number(value)); }});
    moved.push_back(run(to, unit));
  };
  const double kBetween = 0.3719;
  if (row.slider) {
    for (double v : {item->min, (item->min + item->max) / 2, item->max}) move(v);
    if (everyCheck) move(item->min + kBetween * (item->max - item->min));
  } else {
    move(-1e7);
    move(1e7);
    const Seen* lo = moved[0].view.find(row.figure);
    const Seen* hi = moved[1].view.find(row.figure);
    if (!lo || !hi) return;
    const double least = std::atof(lo->text.c_str()), most = std::atof(hi->text.c_str());
    move((least + most) / 2);
    if (everyCheck) move(least + kBetween * (most - least));
  }
  const std::string rowName =
      "\"" + row.label + "\" (" + (unit == kQVR_UnitInch ? "inch" : unit == kQVR_UnitPoint ? "point" : "metric") + ")";
  checkNumberRow(QVR_PLT.KVL_PlEmul, rowName, at, moved, row.figure, row.unit,
                 [&](const std::string& text) { faults.push_back(name + text); });
}

TEST_P(EveryControl, ChangesThePlotFileOrIsGreyedWithItsNote) {
  const QVR_MakerGroup& maker = kQVR_MakerGroups[GetParam()];
  std::map<std::string, Group> groups;
  std::vector<std::string> order;
  for (int r = 0; r < kQVR_SeriesRowCount; ++r) {
    const QVR_SeriesRow& row = kQVR_SeriesRows[r];
    if (row.firstDevice == 0 || row.row < maker.firstRow || row.row > maker.lastRow) continue;
    for (int32_t device = row.firstDevice; device <= row.lastDevice; ++device) {
      useModel(device);
      const std::string key = modelGroupKey(device);
      if (!groups.count(key)) order.push_back(key);
      groups[key].devices.push_back(device);
    }
  }
  std::set<std::string> shapes;
  for (const std::string& key : order) {
    const Group& group = groups[key];
    useModel(group.devices.front());
    // The user's own settings, every section open, every switch off.
    QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
    QVR_PLT.KVL_GOHideJob = QVR_PLT.KVL_GOHideMore = QVR_PLT.KVL_PlHideSet = QVR_PLT.KVL_PlHideExpt = 1;
    QVR_setDisplayUnit(kQVR_UnitMillimetre);
    bool languages = false;
    settle([&](ADMDialogRef) { languages = has(kQVR_GO_Language1); });
    const State model = save();
    start = model;
    for (const int32_t radio : languages ? std::vector<int32_t>{kQVR_GO_Language1, kQVR_GO_Language2}
                                         : std::vector<int32_t>{0}) {
      // The language chosen, then each tool the tool row offers with it,
      // each from the language's start with every setup switch off.
      std::vector<int32_t> tools;
      restore(model);
      settle([&](ADMDialogRef d) {
        if (radio) clickItem(d, radio);
        for (const Seen& s : look(d).items)
          if (isToolIcon(s.id) && s.live) tools.push_back(s.id);
      });
      const int32_t startTool = QVR_PLT.KVL_PlTool;
      // A language that cannot plot stops every job before its first file.
      if (!QVR_languageCanPlot(korvhost::pluginRef(), QVR_PLT.KVL_PlEmul)) continue;
      const State language = save();
      if (tools.empty()) tools.push_back(0);
      // Groups of one family, language, tools and quirks share a shape,
      // whose first group is tried in full: with every tool, every row at a
      // value between steps too and in every unit, every greyed control acted
      // on, every number read against its language. The others differ in
      // their ranges and series: they are tried with the tool they start
      // with, on their controls and on their rows at the ends and middle, in
      // millimetres and inches. Every check of every tool of every group
      // would take the table out of a CI run on two cores under the
      // sanitizers.
      std::string shape = std::to_string(block().QVR_DEF_FamilyID) + "|" + std::to_string(QVR_PLT.KVL_PlEmul) + "|";
      for (const int32_t tool : tools) shape += std::to_string(tool) + ",";
      const std::string groupKey = modelGroupKey(group.devices.front());
      shape += groupKey.substr(groupKey.rfind('|'));
      const bool firstOfShape = shapes.insert(shape).second;
      everyCheck = firstOfShape;
      for (const int32_t tool : tools) {
        if (!firstOfShape && tool != startTool && tools.size() > 1) continue;
        restore(language);
        settle([&](ADMDialogRef d) {
          if (tool && !item(tool)->checked) clickItem(d, tool);
          everySwitchOff(d);
        });
        checkCase("models " + join(group.devices) + " in " + std::to_string(QVR_PLT.KVL_PlEmul) + toolName(tool) +
                  ": ");
      }
    }
  }
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(EveryMaker, EveryControl, ::testing::ValuesIn(everyMakerGroup()), makerGroupTestName);

}  // namespace
