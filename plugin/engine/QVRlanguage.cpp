// Whether a plotter language can plot, and what the user is told when not.
#include "plugin/engine/QVRlanguage.h"

#include <cstdio>

#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/catalogue/QVRmodelQuirks.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"

namespace {

// The plotter languages by name, as the user knows them.
const struct {
  // The key of the search in QVR_languageName, which takes the first row that matches; several
  // numbers may share one name, as the three Mimaki rows do.
  ASInt32 emulation;
  const char* name;
} kLanguageNames[] = {
    {kQVR_EmulHPGL, "HP-GL"},
    {kQVR_EmulRolandHPGL, "Roland HP-GL"},
    {kQVR_EmulZund, "Zund HP-GL"},
    {kQVR_EmulAnagraph, "Anagraph HP-GL"},
    {kQVR_EmulMutoh, "Mutoh MH-GL"},
    {kQVR_EmulWildHPGL, "Wild HP-GL"},
    {kQVR_EmulAristoHPGL, "Aristo HP-GL"},
    {kQVR_EmulDMPL, "Summa DM/PL"},
    {kQVR_EmulGPGL, "Graphtec GP-GL"},
    {kQVR_EmulGraphtecHPGL, "Graphtec HP-GL"},
    {kQVR_EmulWildNative, "Wild native"},
    {kQVR_EmulWild, "Wild"},
    // The Aristomat's dialect, named as its expert setup's radio names it.
    {kQVR_EmulAristomatDIN, "DIN 66025"},
    {kQVR_EmulLibertyHPGL, "Aristo HP-GL (Liberty)"},
    {kQVR_EmulMimaki, "Mimaki HP-GL"},
    {kQVR_EmulMimaki2, "Mimaki HP-GL"},
    {kQVR_EmulMimaki3, "Mimaki HP-GL"},
    {kQVR_EmulThreeAxis, "three-axis language"},
    {kQVR_EmulGCCHPGL, "GCC HP-GL"},
    {kQVR_EmulAllenHPGL, "Allen HP-GL"},
    {kQVR_EmulPenPlotter, "HP-GL for pen plotters"},
    {kQVR_EmulZundVariant, "Zund HP-GL"},
    {kQVR_EmulIolineHPGL, "Ioline HP-GL"},
    {kQVR_EmulIolineDMPL, "Ioline DM/PL"},
    {kQVR_EmulDIN, "DIN 66025"},
    {kQVR_EmulSummaHPGL, "Summa HP-GL"},
    {kQVR_EmulDilliHPGL, "Dilli HP-GL"},
    {kQVR_EmulDilliHPGLAbsolute, "Dilli HP-GL"},
    {kQVR_EmulOdyssey, "Odyssey HP-GL"},
    {kQVR_EmulAllenDMPL, "Allen DM/PL"},
    {kQVR_EmulGBCHPGL, "GCC HP-GL for GBC"},
    {kQVR_EmulGencia, "Gencia"},
};

// The model and language whose whole cannot-plot message was told last:
// told once, each later word of it is short. Forgotten at shutdown.
struct Told {
  ASInt32 device, emulation;
};
// Only one pair is held: telling of a second pair overwrites the first, so going back to the first
// one brings its whole message again.
Told gCannotPlotTold = {0, 0};

// Compares with the current settings, so a change of the model or of the language alone is enough
// to make the answer false.
bool toldAlready() {
  return gCannotPlotTold.device == g->KVL_DeviceID && gCannotPlotTold.emulation == QVR_PLT.KVL_PlEmul;
}

void markTold() { gCannotPlotTold = {g->KVL_DeviceID, QVR_PLT.KVL_PlEmul}; }

// A command counts as present only when the lookup returns 0 and gives text that is not empty.
// Without the host's suite or its GetIndexString every command counts as absent, so
// QVR_modelCanPlot then refuses every language.
bool hasEntry(SPPluginRef plugin, QVRLanguageID emulation, ASInt32 command) {
  char text[kQVR_CommandLineMax + 1] = "";
  if (!sADMBasic || !sADMBasic->GetIndexString) return false;
  if (sADMBasic->GetIndexString(plugin, QVR_commandList(emulation), command, text, sizeof text) != 0)
    return false;
  return text[0] != 0;
}

}  // namespace

const char* QVR_languageName(QVRLanguageID emulation) {
  // The names are string literals, so the pointer returned stays valid and the caller must not
  // free it.
  for (const auto& row : kLanguageNames)
    if (row.emulation == emulation) return row.name;
  return "an unnamed language";
}

bool QVR_languageCanPlot(SPPluginRef plugin, QVRLanguageID emulation) {
  return hasEntry(plugin, emulation, kQVR_CmdToolDown) && hasEntry(plugin, emulation, kQVR_CmdToolUp);
}

bool QVR_modelCanPlot(SPPluginRef plugin, char* message, size_t size) {
  const ASInt32 emulation = QVR_PLT.KVL_PlEmul;
  if (QVR_languageCanPlot(plugin, emulation)) {
    // Emptied on success, so that a caller's buffer holds no text of an earlier refusal.
    if (message && size) message[0] = 0;
    return true;
  }
  if (message && size) {
    const char* model = g->QVR_G_plotterName[0] ? g->QVR_G_plotterName : "plotter";
    // The way out, where the model has one: the output dialog's language row.
    int32_t first = 0, second = 0;
    // The two languages are read only when QVR_familyLanguages returned true. The one tested is
    // the one not in use: with first 17001 and second 17002, a current 17001 tests 17002, while
    // 17002, or a language that is neither, tests 17001.
    const bool choice = QVR_familyLanguages(g->QVR_G_defaultSetup.QVR_DEF_FamilyID, &first, &second) &&
                        QVR_languageCanPlot(plugin, emulation == first ? second : first);
    std::snprintf(message, size,
                  "The %s (model %d) uses the plotter language %d, %s, whose commands to raise, lower and move "
                  "the tool are not known, so nothing can be plotted in it. %s",
                  model, (int)g->KVL_DeviceID, (int)emulation, QVR_languageName(emulation),
                  choice ? "Choose another plotter language for this model in the output dialog, or another model."
                         : "The model has no other plotter language here, so it cannot plot.");
  }
  return false;
}

bool QVR_tellIfModelCannotPlot(SPPluginRef plugin) {
  char why[kQVR_CannotPlotTextSize];
  if (QVR_modelCanPlot(plugin, why, sizeof why)) return true;
  if (toldAlready()) return false;
  // Marked before the alert goes up, so a call for the same pair made while it is showing finds it
  // told and opens no second one.
  markTold();
  if (sADMBasic) sADMBasic->MessageAlert(why);
  return false;
}

bool QVR_jobCanPlot(SPPluginRef plugin, char* message, size_t size) {
  // Must be read before markTold below, which makes it true for this pair: read later, even the
  // first refusal would get the short line.
  const bool told = toldAlready();
  if (QVR_modelCanPlot(plugin, message, size)) return true;
  // QVR_modelCanPlot has already put the whole message into the buffer; for a pair told before,
  // the short line replaces it. The first refused job of a pair thus gets the whole text and the
  // next one the short line, unless the alert came first.
  if (told && message && size) {
    const char* model = g->QVR_G_plotterName[0] ? g->QVR_G_plotterName : "plotter";
    std::snprintf(message, size, "Nothing was plotted: the %s cannot plot in %s.", model,
                  QVR_languageName(QVR_PLT.KVL_PlEmul));
  }
  markTold();
  return false;
}

// Puts back the starting pair of zeros, after which the next refusal carries the whole message
// again.
void QVR_forgetCannotPlotNotice(void) { gCannotPlotTold = {0, 0}; }
