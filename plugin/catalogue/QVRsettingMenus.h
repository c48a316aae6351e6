// The menus of the output dialog whose entry is a plotter setting (entry n
// is value n): how many entries each offers on the current model (g), 0
// where the model shows no such menu. The output dialog fills its popups by
// them; a load of saved settings and plotjob --set hold a setting to them.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "plugin/core/QVRconstants.h"

// The current model's family (g), the four aliases of the Aristo Liberty
// (kQVR_FamilyFirstLibertyAlias to kQVR_FamilyLastLibertyAlias) read as
// kQVR_FamilyLiberty, as its menus and the dialog treat them everywhere;
// and whether it is one of `families`.
QVRFamilyID QVR_modelFamily(void);
bool QVR_modelFamilyIn(std::initializer_list<QVRFamilyID> families);

// The head menu (KVL_PlHeadID) of the head families: 4 heads, 10 on a
// Zund P, 15 on a Zund L, M or XL.
int32_t QVR_headMenuEntries(void);
// Whether the head menu offers `head`: an entry of it that is not greyed. A
// Zund head the tool table gives no tools (2, 7 and 10 of the Zund P; 3, 7,
// 12 and 15 of the L, M and XL) would leave the tool row empty while the job
// still chose a tool, so its entry is greyed. Any value where the model shows
// no head menu.
bool QVR_headOffered(int32_t head);
// The tools of the tool row of `head`, left to right, on a model with a
// head menu: a Zund head's own, the milling tool alone on head 3 of the Wild
// TA410, the ink pen and the milling tool on heads 2 to 4 of the Liberty,
// the pen and the knife on the Wild TA30, TA400 and TA500. None for a head
// the menu does not offer, nor on a model without a head menu. The output
// dialog builds and shows its tool row from it, and a given tool is held to
// it, so that the two cannot part.
std::vector<int32_t> QVR_headToolsOf(int32_t head);
// The tool row of the chosen head (KVL_PlHeadID).
std::vector<int32_t> QVR_headTools(void);
// What a head brings with it once KVL_PlHeadID holds it (`before`: the
// head the model had), as the head menu chooses it: the tool the head
// starts with (a Zund head's own, the milling tool and its number 1 on head
// 3 of the Wild TA410, the knife again when the TA410 leaves head 3), and
// tool number 1 where the head's tool-number menu does not offer the one
// set. Nothing when the head is the one it had. plotjob's --set KVL_PlHeadID
// and a saved head that gives way to the model's own take the head through
// it too.
void QVR_headChosen(int32_t before);
// The tool-number menu (KVL_PlToolID): 2, 3, 4 or 8 tools; on a Wild TA10
// or TA100 it follows the head (two tools on head 1, four on the others).
// Most Mimaki models show none.
int32_t QVR_toolNumberMenuEntries(void);
// The menu of the jobs stored in the plotter (KVL_PlJobID): 8 on the
// Graphtec and Craft Robo models.
int32_t QVR_storedJobMenuEntries(void);
// The material menu of the predefined settings (KVL_PlMat), whose entries
// load a preset: 5 on the Graphtec and Craft Robo models, 11 on the
// Anagraph models.
int32_t QVR_materialMenuEntries(void);
// What the output dialog's session section offers for where the head goes
// after a panel: the feed radios (the last of them returns home), the
// return-home switch alone, or neither (a Gencia).
enum QVR_PanelEndChoice { kQVR_PanelEndFeedRadios, kQVR_PanelEndReturnHome, kQVR_PanelEndNone };
QVR_PanelEndChoice QVR_panelEndChoice(void);
// The first of the feed radios (KVL_PlFeeID), which run to return home:
// "no feed" on the Anagraph models, "one in from the axis" on the others.
int32_t QVR_firstFeedRadio(void);
// Whether the feed radios show `feed` on the current model in a state its
// dialog reaches (an Ioline's other language, a Wild's feeder switched on):
// never where the model shows only the return-home switch, or neither.
bool QVR_feedRadioOffered(int32_t feed);
// Whether the plotter setup shows the radio of settings source `source`
// (KVL_PlDrMode) on the current model in `language`: none in generic HP-GL
// or where the model has no plotter setup; the plotter's own settings (61)
// but on a Craft Robo; the stored jobs (62) on a Graphtec; the predefined
// materials (64) on the Graphtec, Craft Robo and Anagraph models; the custom
// settings (66) on all. No radio sets 65.
bool QVR_sourceRadioShown(int32_t source, QVRLanguageID language);
// Whether the dialog can choose settings source `source` on the current
// model: a radio of it shows in the model's own language, its second one or
// the one in use (a source chosen in one language is kept in the other).
bool QVR_sourceOffered(int32_t source);
// Whether the expert setup shows the format radios (KVL_PlFormat, 105 to
// 116: the PNC-1000's panels), and whether `format` is one of them; any
// value is where the model shows none.
bool QVR_formatRadiosShown(void);
bool QVR_formatRadioNamed(int32_t format);
// Whether `value` is an entry of a menu of `entries`; any value is where
// the model shows no menu (entries 0).
bool QVR_menuEntryNamed(int32_t entries, int32_t value);
