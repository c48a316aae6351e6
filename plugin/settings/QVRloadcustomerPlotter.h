// The customer plotter settings of the current model: copied from the
// capability block, and the model's saved plotter settings loaded over them.
#pragma once
#include <cstdint>
#include <string>

#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVRconstants.h"

// Copies the capability block into customerPlotterStruct (sections closed,
// the tool-head manager never offered), derives the panel size in points
// from the media size and axis, and the plotter units per point.
void QVR_loadCustomerPlotterSetup(SPPluginRef plugin);
// After a change of plotter language: every value with the model's range
// (speeds, pressure, offsets, waits...) held as the current language holds
// it (QVR_settingTaken: on its steps or levels, in its narrower ranges), so
// that what the dialog shows is what is sent, saved and loaded again. A
// value the last change held and nobody set since is held from the value
// that change held it from, so that going back to a language gives back
// what it held, however often the user goes round. Each load of a model's
// settings starts afresh.
void QVR_holdPlotterValuesForLanguage(void);
// The model's saved plotter settings (per-model prefix); an emulation outside
// the known languages keeps the model's own, and a saved one holds the
// model's values as a language chosen does (QVR_holdPlotterValuesForLanguage).
// A saved choice that names nothing the dialog offers
// (QVR_plotterChoiceNamed) gives way to the model's own, or to the step its
// language starts on, and is told. A saved predefined material then loads
// its preset (QVR_loadSourcePreset) where the model offers the plotter
// setup, as that section shows it, and
// where the head goes after a panel is settled (QVR_settleReturnHome).
// It ends the load of the
// model's settings: a saved overlap that the saved panel cannot take
// (QVR_savedOverlapFitsPanel, in any display unit) is refused with the
// panel, both keeping the model's own, and the user is told of the pair as
// it was saved; then what the loads did not take as saved is told
// (QVR_tellUntakenPrefs). The output-dialog mode is 15 after every load.
void QVR_loadCustomerPlotterPrefs(SPPluginRef plugin);

// Where the output dialog's session section offers the feed radios, the
// head returns home when the radio that says so is chosen, and only then
// (KVL_PlHome), as the section shows it: so a job takes it alike whether
// the section is open or closed, and a session saves it alike whether it
// opened the dialog or not. The load of a model's settings ends so, and so
// do the settings given over them (QVR_settleGivenSettings).
void QVR_settleReturnHome(void);
// Whether `value` of plotter setting `key` names a choice the dialog
// offers, where the setting is stored as the item ID of a radio or icon or
// the entry of a menu: a step size and its unit of the current model in its
// language, a tool of the tool row, where the head goes after a panel, the
// plotter settings' source, an entry of the model's head (not one it
// greys), tool-number, stored-job or material menu. Where it does not, `offered` says what the
// setting takes (in the plug-in's character set). True for any other key.
// The load of saved settings holds them to it.
bool QVR_plotterChoiceNamed(const char* key, int32_t value, std::string* offered);
// The same for a value given over the settings (plotjob --set), which is
// held to what the dialog can set on the model, where a saved one is taken
// as the host takes it: a tool of the chosen head's tool row, a source of
// the plotter settings whose radio the plotter setup shows in one of the
// model's languages, where the head goes after a panel among the feed
// radios the session section shows; a source, feed or tool `held` before it
// was given (the model's own or the saved one) too, as giving it changes
// nothing. The caller holds a tool with its head: where the head changes,
// `held` names no tool, and the tool given is held to the new head's row.
bool QVR_givenPlotterChoiceNamed(const char* key, int32_t value, int32_t held, std::string* offered);
// What the last load refused of the saved panel and overlap, as the user
// was told it, lengths in the display unit of now (a job may have set
// another since); null when it took them.
const char* QVR_refusedSavedPanel(void);
// Its first sentence: what was refused and why, without what is used
// instead (null when it took them).
const char* QVR_refusedSavedPanelCause(void);
