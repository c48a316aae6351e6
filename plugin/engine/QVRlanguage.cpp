// Whether a plotter language can plot, and what the user is told when not.
#include "plugin/engine/QVRlanguage.h"

#include <cstdio>

#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"

namespace {

// The plotter languages by name, as the user knows them.
const struct {
  ASInt32 emulation;
  const char* name;
} kLanguageNames[] = {
    {17001, "HP-GL"},
    {17002, "Roland HP-GL"},
    {17003, "Zund HP-GL"},
    {17004, "Anagraph HP-GL"},
    {17005, "Mutoh MH-GL"},
    {17006, "Wild HP-GL"},
    {17007, "Aristo HP-GL"},
    {17008, "Summa DM/PL"},
    {17009, "Graphtec GP-GL"},
    {17010, "Graphtec HP-GL"},
    {17011, "Wild native"},
    {17012, "Wild"},
    {17013, "Aristomat letter commands"},
    {17014, "Aristo HP-GL (Liberty)"},
    {17015, "Mimaki HP-GL"},
    {17016, "Mimaki HP-GL"},
    {17017, "Mimaki HP-GL"},
    {17018, "three-axis language"},
    {17022, "GCC HP-GL"},
    {17023, "Allen HP-GL"},
    {17024, "HP-GL for pen plotters"},
    {17028, "Zund HP-GL"},
    {17029, "Ioline HP-GL"},
    {17030, "Ioline DM/PL"},
    {17031, "DIN 66025"},
    {17032, "Summa HP-GL"},
    {17033, "Dilli HP-GL"},
    {17034, "Dilli HP-GL"},
    {17035, "Odyssey HP-GL"},
    {17036, "Allen DM/PL"},
    {17037, "GCC HP-GL for GBC"},
    {17038, "Gencia"},
};

const char* languageName(ASInt32 emulation) {
  for (const auto& row : kLanguageNames)
    if (row.emulation == emulation) return row.name;
  return "an unnamed language";
}

bool hasEntry(SPPluginRef plugin, ASInt32 emulation, ASInt32 command) {
  char text[kQVR_CommandLineMax + 1] = "";
  if (!sADMBasic || !sADMBasic->GetIndexString) return false;
  if (sADMBasic->GetIndexString(plugin, emulation, command, text, sizeof text) != 0) return false;
  return text[0] != 0;
}

}  // namespace

bool QVR_languageCanPlot(SPPluginRef plugin, ASInt32 emulation) {
  return hasEntry(plugin, emulation, kQVR_CmdToolDown) && hasEntry(plugin, emulation, kQVR_CmdToolUp);
}

bool QVR_modelCanPlot(SPPluginRef plugin, char* message, size_t size) {
  const ASInt32 emulation = QVR_PLT.KVL_PlEmul;
  if (QVR_languageCanPlot(plugin, emulation)) {
    if (message && size) message[0] = 0;
    return true;
  }
  if (message && size) {
    const char* model = g->QVR_G_plotterName[0] ? g->QVR_G_plotterName : "plotter";
    std::snprintf(message, size,
                  "The %s (model %d) uses the plotter language %d, %s, whose commands to raise, lower and move "
                  "the tool are not known, so nothing can be plotted in it. Choose another plotter language "
                  "for this model in the output dialog, or another model.",
                  model, (int)g->KVL_DeviceID, (int)emulation, languageName(emulation));
  }
  return false;
}
