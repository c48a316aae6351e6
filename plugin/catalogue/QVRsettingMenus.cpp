// How many entries the menus that hold a plotter setting offer, by family
// and model.
#include "plugin/catalogue/QVRsettingMenus.h"

#include <initializer_list>
#include <vector>

#include "plugin/catalogue/QVRstepSizes.h"
#include "plugin/catalogue/QVRzundHeads.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"

// Answers, for the model that g points to, which heads, tools, tool numbers, feeds, settings
// sources and formats its menus and radios offer. The family read here steers nearly every answer;
// device ID, chosen head, language or feeder refine some of them. The head functions build on each
// other: entry count, then whether a head is offered, then its tools from the Zund table or a
// fixed row. Only QVR_headChosen changes settings, and KVL_PlHeadID must hold the new head before
// it runs. An entry count of 0 means no menu, which QVR_menuEntryNamed takes as no limit.
QVRFamilyID QVR_modelFamily(void) {
  const QVRFamilyID f = g->QVR_G_defaultSetup.QVR_DEF_FamilyID;
  return f >= kQVR_FamilyFirstLibertyAlias && f <= kQVR_FamilyLastLibertyAlias ? kQVR_FamilyLiberty : f;
}

bool QVR_modelFamilyIn(std::initializer_list<QVRFamilyID> families) {
  // The family compared here has its aliases already folded, so a list names kQVR_FamilyLiberty
  // and not an alias. An empty list gives false.
  for (QVRFamilyID f : families)
    if (f == QVR_modelFamily()) return true;
  return false;
}

int32_t QVR_headMenuEntries(void) {
  if (QVR_modelFamily() == kQVR_FamilyZundP) return 10;
  if (QVR_modelFamily() == kQVR_FamilyZund) return 15;
  if (QVR_modelFamilyIn({kQVR_FamilyLiberty, kQVR_FamilyWildTA10, kQVR_FamilyWildTA30, kQVR_FamilyWildTA100,
                         kQVR_FamilyWildTA400, kQVR_FamilyWildTA400Tools, kQVR_FamilyWildTA500}))
    return 4;
  return 0;
}

bool QVR_headOffered(int32_t head) {
  // Head 11 of a Zund P fails this range test; head 7 passes it and is refused below, because the
  // tool table has no row for it.
  if (!QVR_menuEntryNamed(QVR_headMenuEntries(), head)) return false;
  const QVRFamilyID family = QVR_modelFamily();
  if (family != kQVR_FamilyZundP && family != kQVR_FamilyZund) return true;
  return !QVR_zundTools(family, head).tools.empty();
}

std::vector<int32_t> QVR_headTools(void) { return QVR_headToolsOf(QVR_PLT.KVL_PlHeadID); }

std::vector<int32_t> QVR_headToolsOf(int32_t head) {
  const QVRFamilyID family = QVR_modelFamily();
  // The fixed rows below tell only one head from the rest, so without the offered test head 5 of a
  // Liberty would get the row of heads 2 to 4.
  if (!QVR_headMenuEntries() || !QVR_headOffered(head)) return {};
  const int32_t P = kQVR_ToolPen, K = kQVR_ToolKnife, M = kQVR_ToolMilling, I = kQVR_ToolInkPen;
  switch (family) {
    case kQVR_FamilyZundP: case kQVR_FamilyZund: return QVR_zundTools(family, head).tools;
    // Heads 2 to 4 of the Liberty hide the pen and the knife.
    case kQVR_FamilyLiberty: return head == 1 ? std::vector<int32_t>{P, K, I, M} : std::vector<int32_t>{I, M};
    case kQVR_FamilyWildTA10: case kQVR_FamilyWildTA100: return {P, K, I, M};
    // Head 3 of the Wild TA410 carries the milling tool alone.
    case kQVR_FamilyWildTA400Tools: return head == 3 ? std::vector<int32_t>{M} : std::vector<int32_t>{P, K};
    case kQVR_FamilyWildTA30: case kQVR_FamilyWildTA400: case kQVR_FamilyWildTA500: return {P, K};
    default: return {};
  }
}

void QVR_headChosen(int32_t before) {
  customerPlotterStruct& p = QVR_PLT;
  const int32_t head = p.KVL_PlHeadID;
  const QVRFamilyID family = QVR_modelFamily();
  // Choosing the same head again must not reset a tool picked since.
  if (head == before) return;
  if (family == kQVR_FamilyWildTA400Tools) {
    // Head 3 of the Wild TA410 carries a single tool, the milling one.
    if (head == 3) {
      p.KVL_PlToolID = 1;
      p.KVL_PlTool = kQVR_ToolMilling;
    } else if (before == 3) {
      // The other heads' row has no milling tool, so the one set by head 3 cannot stay. A move
      // between two of those other heads keeps the current tool.
      p.KVL_PlTool = kQVR_ToolKnife;
    }
  } else if (family == kQVR_FamilyZundP || family == kQVR_FamilyZund) {
    const QVR_ZundTools z = QVR_zundTools(family, head);
    // A tool of 0 marks a head the table does not list; the current tool then stays.
    if (z.tool) p.KVL_PlTool = z.tool;
  }
  // A tool number beyond the new head's tool-number menu (head 1 of a Wild
  // TA10 or TA100 offers two of the other heads' four) becomes 1.
  if (QVR_headMenuEntries() && p.KVL_PlToolID > QVR_toolNumberMenuEntries()) p.KVL_PlToolID = 1;
}

int32_t QVR_toolNumberMenuEntries(void) {
  const int32_t d = g->KVL_DeviceID;
  if (QVR_modelFamilyIn({kQVR_FamilyLiberty, kQVR_FamilyAristomat})) return 4;
  if (QVR_modelFamilyIn({kQVR_FamilyWildTA10, kQVR_FamilyWildTA100})) return QVR_PLT.KVL_PlHeadID == 1 ? 2 : 4;
  if (QVR_modelFamilyIn({kQVR_FamilyWildTA400, kQVR_FamilyWildTA400Tools, kQVR_FamilyWildTA500, kQVR_FamilyZundP,
                         kQVR_FamilyZund}))
    return 2;
  if (QVR_modelFamily() == kQVR_FamilyMimaki) {
    if (d == 20355 || d == 20359 || d == 20360) return 3;
    if (d >= 20356 && d <= 20358) return 4;
    // The one case without a tool-number menu; any tool number then passes QVR_menuEntryNamed.
    return 0;
  }
  // Families not named above land here, among them the Wild TA30, which does have a head menu.
  return 8;
}

int32_t QVR_storedJobMenuEntries(void) {
  return QVR_modelFamilyIn({kQVR_FamilyGraphtec, kQVR_FamilyCraftRobo}) ? 8 : 0;
}

int32_t QVR_materialMenuEntries(void) {
  if (QVR_modelFamilyIn({kQVR_FamilyGraphtec, kQVR_FamilyCraftRobo})) return 5;
  return QVR_modelFamily() == kQVR_FamilyAnagraph ? 11 : 0;
}

namespace {
// The families whose session section never shows the feed radios, in any
// language or feeder state: the return-home switch stands alone, or (a
// Gencia) nothing does.
bool neverShowsFeedRadios() { return QVR_modelFamilyIn({kQVR_FamilyWildTA10, kQVR_FamilyMimaki, kQVR_FamilyGencia}); }
}  // namespace

QVR_PanelEndChoice QVR_panelEndChoice(void) {
  const customerPlotterStruct& p = QVR_PLT;
  // Must come before the next test, whose list includes the Gencia and would give it the
  // return-home switch.
  if (QVR_modelFamily() == kQVR_FamilyGencia) return kQVR_PanelEndNone;
  if (neverShowsFeedRadios()) return kQVR_PanelEndReturnHome;
  if (QVR_modelFamily() == kQVR_FamilyIoline)
    return p.KVL_PlEmul == kQVR_EmulIolineHPGL ? kQVR_PanelEndReturnHome : kQVR_PanelEndFeedRadios;
  if (QVR_modelFamilyIn({kQVR_FamilyWildTA400, kQVR_FamilyWildTA400Tools, kQVR_FamilyWildTA500}))
    return p.KVL_PlFeeder ? kQVR_PanelEndFeedRadios : kQVR_PanelEndReturnHome;
  return kQVR_PanelEndFeedRadios;
}

int32_t QVR_firstFeedRadio(void) {
  return QVR_modelFamily() == kQVR_FamilyAnagraph ? kQVR_FeedNone : kQVR_FeedOneInFromAxis;
}

bool QVR_feedRadioOffered(int32_t feed) {
  // Language and feeder are left out on purpose of the test: an Ioline speaking
  // kQVR_EmulIolineHPGL hides the radios, yet its feed value still counts as offered.
  return feed >= QVR_firstFeedRadio() && feed <= kQVR_FeedHome && !neverShowsFeedRadios();
}

bool QVR_sourceRadioShown(int32_t source, QVRLanguageID language) {
  if (!QVR_PLT.QVR_G_plotterSetupOffered || language == kQVR_EmulHPGL) return false;
  switch (source) {
    case kQVR_DrModePlotter: return QVR_modelFamily() != kQVR_FamilyCraftRobo;
    case kQVR_DrModeStoredJob: return QVR_modelFamily() == kQVR_FamilyGraphtec;
    case kQVR_DrModePredefined:
      return QVR_modelFamilyIn({kQVR_FamilyAnagraph, kQVR_FamilyGraphtec, kQVR_FamilyCraftRobo});
    case kQVR_DrModeCustom: return true;
    default: return false;
  }
}

bool QVR_sourceOffered(int32_t source) {
  QVRLanguageID second = 0;
  int32_t unit = 0, id = 0;
  const QVRLanguageID own = g->QVR_G_defaultSetup.QVR_DEF_PlEmul;
  // The && fills `second` before it is read, and skips the last test for a family without a second
  // language. A Graphtec with a plotter setup thus offers stored jobs even while kQVR_EmulHPGL is
  // in use, through kQVR_EmulGPGL.
  return QVR_sourceRadioShown(source, own) || QVR_sourceRadioShown(source, QVR_PLT.KVL_PlEmul) ||
         (QVR_secondLanguageStep(QVR_modelFamily(), &second, &unit, &id) && QVR_sourceRadioShown(source, second));
}

bool QVR_formatRadiosShown(void) { return QVR_modelFamily() == kQVR_FamilyRolandPNC1000; }

bool QVR_formatRadioNamed(int32_t format) {
  return !QVR_formatRadiosShown() || (format >= kQVR_FirstFormat && format <= kQVR_LastFormat);
}

// With 4 entries, 1 and 4 pass while 0 and 5 fail; with 0 entries even 0 and negative values pass.
bool QVR_menuEntryNamed(int32_t entries, int32_t value) { return entries == 0 || (value >= 1 && value <= entries); }
