// plotjob --models: the catalogue as a user looks a model up, one model a
// line with its device ID, its series as the palette's series menu names it
// (the maker's name first), its name and the plotter language it speaks.
#include <cstdio>
#include <ostream>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/Host.h"
#include "platform/host/resources.h"
#include "plugin/catalogue/QVRloadPlotterGroupSetup.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/engine/QVRlanguage.h"
#include "plugin/settings/QVRmodelChange.h"
#include "plugin/shell/pluginHandler.h"
#include "tools/plotjob/PlotJob.h"

namespace {

// The series menu's text of a row of the plotter menu.
std::string seriesName(int row) {
  const std::vector<std::string>* items = korvhost::menuItems(kQVR_SeriesMenu);
  const int at = row - korvhost::menuFirstID(kQVR_SeriesMenu);
  return items && at >= 0 && at < (int)items->size() ? (*items)[at] : std::string();
}

// What ends the line of a model whose language has no tool moves: a job of
// it stops before anything is written.
const char kCannotPlotMark[] = " (cannot plot)";

// Every model of every series row, in the order of the series menu. The
// language is the one a model starts with, before any saved choice.
void listModels(SPPluginRef plugin, std::ostream& out) {
  out << "device  series                       model                              language\n";
  for (int row = 0; row <= kQVR_LastMenuRow; ++row) {
    g->KVL_DeviceSubGroupID = row;
    g->KVL_DeviceID = 0;  // no device to fall back on: a maker heading does not settle
    QVR_extractPlotterGroup(plugin);
    if (g->KVL_DeviceSubGroupID != row) continue;
    QVR_definePlotterGroup(plugin);
    const int first = g->QVR_G_firstDeviceID, last = g->QVR_G_lastDeviceID;
    const std::string series = seriesName(row);
    for (int device = first; device <= last; ++device) {
      g->KVL_DeviceSubGroupID = row;
      g->KVL_DeviceID = device;
      QVR_settlePlotterChoice(plugin);
      if (g->KVL_DeviceID != device) continue;
      QVR_loadModelTexts(plugin);
      QVR_loadModelDefaults(plugin);
      const int language = g->QVR_G_defaultSetup.QVR_DEF_PlEmul;
      char line[512];
      std::snprintf(line, sizeof line, "%-6d  %-28s %-34s %d %s%s\n", device, series.c_str(), g->QVR_G_plotterName,
                    language, QVR_languageName(language),
                    QVR_languageCanPlot(plugin, language) ? "" : kCannotPlotMark);
      out << line;
    }
  }
}

}  // namespace

int listPlotterModels(const PlotJobOptions& o, std::ostream& out, std::ostream& err) {
  korvhost::reset();
  if (const int loaded = loadPlotJobResources(o, err)) return loaded;
  korvhost::useEntry(QVR_PluginMain);
  if (korvhost::startup() != 0 || !g) {
    err << "plotjob: the plug-in did not start\n";
    return kPlotJobFailed;
  }
  SPPluginRef plugin = korvhost::pluginRef();
  sSPBasic = korvhost::basicSuite();
  acquireSuites(korvhost::basicSuite());
  listModels(plugin, out);
  releaseSuites(korvhost::basicSuite());
  korvhost::shutdown();
  korvhost::unloadModule();
  korvcarbon::reset();
  return kPlotJobDone;
}
