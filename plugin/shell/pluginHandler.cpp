// The plug-in entry: dispatch of host messages, start-up and shutdown of the
// global record, and the hand-over of the record while the plug-in is
// unloaded.
#include "plugin/shell/pluginHandler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/corefoundation/CFAllocator.h"

#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/engine/QVRlanguage.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/outputdialog/QVRGO_dialog.h"
#include "plugin/palette/QVRPaletteTitlDItem.h"
#include "plugin/palette/QVRPlotterADMHandler.h"
#include "plugin/palette/QVRToolHeadHooks.h"
#include "plugin/toolhead/QVRToolheadOrigin.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/shell/reportError.h"
#include "plugin/settings/QVRprefKeys.h"
#include "plugin/settings/QVRsaveQVRGlobals.h"
#include "plugin/shell/About.h"

namespace {

bool sameText(SPBasicSuite* basic, const char* a, const char* b) {
  return basic && basic->IsEqual(a, b);
}

// What the floors keep beside the record goes with it (QVRGlobals.h lists
// it all); start-up wires the floors together again.
void forgetStateBesideTheRecord() {
  gQVR_Answer = QVR_KorvelixStruct();
  QVR_forgetTileCapNotice();
  QVR_forgetCopiesLowered();
  QVR_forgetUntakenPrefs();
  QVR_forgetCannotPlotNotice();
  QVR_forgetSelectionReading();
  QVR_setOutputDialogInitProc(nullptr);
  QVR_setSettleBeforeSave(nullptr);
  QVR_setJobStepSource(nullptr);
  gQVR_ToolHeadHooks = QVR_ToolHeadHooks();
}

}  // namespace

void pluginShutdown(SPInterfaceMessage*) {}
void unloadPluginSuiteFunctions(SPAccessMessage*) {}
SPErr reloadPluginSuiteFunctions(SPAccessMessage*) { return kSPNoError; }

SPErr StartupPlugin(SPInterfaceMessage* message) {
  g = static_cast<QVR_Globals*>(CFAllocatorAllocate(kCFAllocatorDefault, sizeof(QVR_Globals), 0));
  if (!g) return kSPOutOfMemoryError;
  // Zero-filled before anything reads it, whatever the allocator left there.
  std::memset(static_cast<void*>(g), 0, sizeof(QVR_Globals));
  g->QVR_G_basicSuite = message->d.basic;
  QVR_loadGlobals(message->d.self);
  if (QVR_addKorvelixMenu(message) == kNoErr) QVR_addNotifiers(message);
  // The palette's Send opens the output dialog, which stands above it.
  QVR_setOutputDialogInitProc(QVR_GO_DlgInitProc);
  // What is saved of a model is what its next job uses, whichever dialogs
  // the session opened.
  QVR_setSettleBeforeSave(QVR_settlePlotterSetup);
  // The tile count takes the step the job writes in.
  QVR_setJobStepSource(QVR_jobUnitsPerPoint);
  // The palette reaches the tool-head section, which stands above it,
  // through its hooks.
  QVR_wireToolHeadOriginManager();
  QVR_create_KorvelixDlog(message);
  return kSPNoError;
}

SPErr AboutPlugin(SPInterfaceMessage* message) {
  goAbout(message);
  return kSPNoError;
}

SPErr ShutdownPlugin(SPInterfaceMessage* message) {
  pluginShutdown(message);
  // A start-up that failed left no record: nothing to save or destroy.
  if (!g) return kSPNoError;
  saveQVRGlobals(message->d.self);
  if (g->QVR_G_paletteDialog && sADMDialog) sADMDialog->Destroy(g->QVR_G_paletteDialog);
  CFAllocatorDeallocate(kCFAllocatorDefault, g);
  g = nullptr;
  forgetStateBesideTheRecord();
  return kSPNoError;
}

SPErr UnloadPlugin(SPAccessMessage* message) {
  if (message->d.globals) unloadPluginSuiteFunctions(message);
  message->d.globals = g;
  return kSPNoError;
}

SPErr ReloadPlugin(SPAccessMessage* message) {
  SPErr result = kSPNoError;
  if (message->d.globals) result = reloadPluginSuiteFunctions(message);
  g = static_cast<QVR_Globals*>(message->d.globals);
  QVR_resetAcquireDepth();
  return result;
}

SPErr handlePluginCaller(const char* caller, const char* selector, void* message) {
  SPBasicSuite* basic = static_cast<SPMessageData*>(message)->basic;
  // Handlers that read the record have nothing to do before start-up.
  if (!g) return kSPNoError;
  if (sameText(basic, caller, kCallerAIMenu)) {
    if (sameText(basic, selector, kSelectorAIGoMenuItem))
      return QVR_goMenuItem(static_cast<AIMenuMessage*>(message));
    if (sameText(basic, selector, kSelectorAIUpdateMenuItem))
      return QVR_updateMenuItem(static_cast<AIMenuMessage*>(message));
  } else if (sameText(basic, caller, kCallerAINotify) && sameText(basic, selector, kSelectorAINotify)) {
    return QVR_goNotifier(static_cast<AINotifierMessage*>(message));
  }
  return kSPNoError;
}

extern "C" SPErr QVR_PluginMain(const char* caller, const char* selector, void* message) {
  SPMessageData* data = static_cast<SPMessageData*>(message);
  sSPBasic = data->basic;
  if (sSPBasic->IsEqual(caller, kSPAccessCaller)) {
    if (sSPBasic->IsEqual(selector, kSPAccessUnloadSelector))
      return UnloadPlugin(static_cast<SPAccessMessage*>(message));
    if (sSPBasic->IsEqual(selector, kSPAccessReloadSelector))
      return ReloadPlugin(static_cast<SPAccessMessage*>(message));
    return kSPNoError;
  }
  SPErr error = acquireSuites(data->basic);
  if (!error) {
    if (sSPBasic->IsEqual(caller, kSPInterfaceCaller)) {
      auto* m = static_cast<SPInterfaceMessage*>(message);
      if (sSPBasic->IsEqual(selector, kSPInterfaceStartupSelector))
        error = StartupPlugin(m);
      else if (sSPBasic->IsEqual(selector, kSPInterfaceAboutSelector))
        error = AboutPlugin(m);
      else if (sSPBasic->IsEqual(selector, kSPInterfaceShutdownSelector))
        error = ShutdownPlugin(m);
    } else {
      error = handlePluginCaller(caller, selector, message);
    }
  }
  if (error && error != 1 && error != kSPSuiteNotFoundError) report_error(message, error);
  releaseSuites(data->basic);
  return error;
}
