// Host core: the plug-in module, SP Basic, the messages and the globals word.
#include "platform/host/Host.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "platform/host/dialoggroups.h"
#include "platform/host/dialogs.h"
#include "platform/host/document.h"
#include "platform/host/menus.h"
#include "platform/host/notifiers.h"
#include "platform/host/prefs.h"
#include "platform/host/progress.h"
#include "platform/host/suites.h"
#include "platform/host/uilog.h"

namespace korvhost {
// Connects one plug-in entry to the host's services and carries messages to it. loadModule or
// useEntry sets the entry; send, sendMenu and sendNotify then build a zeroed message and hand it
// to dispatch, which fills the header, calls the entry and stores the globals word for the next
// message. The plug-in calls back through gBasic, whose acquireSuite and releaseSuite keep the
// counts that the accessors report. The state sits in one HostState reached through S(); an entry
// must be set before sending, and reset() leaves it in place.
void pluginAccessReset();
void appContextReset();
void questionAnswersReset();

namespace {

struct HostState {
  void* module = nullptr;
  PluginMainProc entry = nullptr;
  // Copied into each message before the entry runs and read back afterwards, so it carries the
  // plug-in's state from one message to the next.
  void* globals = nullptr;
  std::map<std::string, int> acquired;      // total per name
  int outstanding = 0;
  std::map<std::string, ASInt32> failing;   // name -> version (0 = any)
};

HostState& S() {
  static HostState s;
  return s;
}

// Only the address of this object matters: it serves as the plug-in reference in message headers
// and in pluginRef().
struct _t_SPPlugin {
  int dummy;
} gPluginObject;

SPErr acquireSuite(const char* name, ASInt32 version, const void** suite) {
  // Cleared first, so that a refused acquisition leaves null behind and not an old pointer.
  if (suite) *suite = nullptr;
  if (!name || !suite) return kSPBadParameterError;
  auto f = S().failing.find(name);
  // The forced failure is checked before the lookup: a stored 0 refuses any version, while a
  // stored 3 refuses only version 3.
  if (f != S().failing.end() && (f->second == 0 || f->second == version)) return kSPSuiteNotFoundError;
  const SuiteEntry* e = findSuite(name, version);
  if (!e) return kSPSuiteNotFoundError;
  *suite = e->suite;
  S().acquired[name]++;
  S().outstanding++;
  return kSPNoError;
}

// Lowers only the outstanding count; the totals per name in acquired never go down on a release.
SPErr releaseSuite(const char* name, ASInt32 version) {
  if (!findSuite(name, version)) return kSPSuiteNotFoundError;
  S().outstanding--;
  return kSPNoError;
}

ASBoolean isEqual(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// A request for 0 bytes gets 1, because malloc(0) may return null, which would read as out of
// memory here.
SPErr allocateBlock(size_t size, void** block) {
  *block = std::malloc(size ? size : 1);
  return *block ? kSPNoError : kSPOutOfMemoryError;
}

SPErr freeBlock(void* block) {
  std::free(block);
  return kSPNoError;
}

SPBasicSuite gBasic = {acquireSuite, releaseSuite, isEqual, allocateBlock, freeBlock};

void fillHeader(SPMessageData& d) {
  d.SPCheck = KORV_FOURCC('S', 'P', 'C', 'k');
  d.self = reinterpret_cast<SPPluginRef>(&gPluginObject);
  d.globals = S().globals;
  d.basic = &gBasic;
}

// `d` must be the header inside `message`: the plug-in writes its globals word through `message`,
// and it is read back from `d`. The word is kept even when the entry returns an error.
SPErr dispatch(const char* caller, const char* selector, void* message, SPMessageData& d) {
  if (!S().entry) return kSPBadParameterError;
  fillHeader(d);
  SPErr err = S().entry(caller, selector, message);
  S().globals = d.globals;
  return err;
}

}  // namespace

// The previous entry is dropped before the new module is tried, so after a failure no entry is set
// and sending returns kSPBadParameterError.
bool loadModule(const std::string& path, std::string* error) {
  unloadModule();
  // Like a real host, the code stays mapped for the life of the process, so
  // what the plug-in still holds after "Unload" stays valid.
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!h) {
    if (error) *error = std::string("cannot load plug-in: ") + dlerror();
    return false;
  }
  auto entry = reinterpret_cast<PluginMainProc>(dlsym(h, kPluginEntryName));
  if (!entry) {
    if (error) *error = "plug-in has no entry " kPluginEntryName;
    dlclose(h);
    return false;
  }
  S().module = h;
  S().entry = entry;
  return true;
}

void useEntry(PluginMainProc entry) {
  unloadModule();
  S().entry = entry;
}

void unloadModule() {
  if (S().module) dlclose(S().module);
  S().module = nullptr;
  S().entry = nullptr;
}

// The access caller gets an SPAccessMessage; any other caller gets an SPInterfaceMessage. Menu and
// notifier messages need their own structs and go through sendMenu and sendNotify.
SPErr send(const char* caller, const char* selector) {
  if (std::strcmp(caller, kSPAccessCaller) == 0) {
    SPAccessMessage m{};
    return dispatch(caller, selector, &m, m.d);
  }
  SPInterfaceMessage m{};
  return dispatch(caller, selector, &m, m.d);
}

SPErr sendMenu(const char* selector, AIMenuItemHandle item) {
  AIMenuMessage m{};
  m.menuItem = item;
  return dispatch(kCallerAIMenu, selector, &m, m.d);
}

SPErr sendNotify(AINotifierHandle notifier, const char* type) {
  AINotifierMessage m{};
  m.notifier = notifier;
  m.type = type;
  return dispatch(kCallerAINotify, kSelectorAINotify, &m, m.d);
}

SPErr startup() {
  setPluginStartedForSignals(true);
  return send(kSPInterfaceCaller, kSPInterfaceStartupSelector);
}
SPErr about() { return send(kSPInterfaceCaller, kSPInterfaceAboutSelector); }
// The started flag drops only after the plug-in has handled the message, whatever it returned.
SPErr shutdown() {
  const SPErr err = send(kSPInterfaceCaller, kSPInterfaceShutdownSelector);
  setPluginStartedForSignals(false);
  return err;
}
SPErr unloadPlugin() { return send(kSPAccessCaller, kSPAccessUnloadSelector); }
SPErr reloadPlugin() { return send(kSPAccessCaller, kSPAccessReloadSelector); }

SPBasicSuite* basicSuite() { return &gBasic; }
SPPluginRef pluginRef() { return reinterpret_cast<SPPluginRef>(&gPluginObject); }
void* globalsWord() { return S().globals; }

int outstandingAcquisitions() { return S().outstanding; }
int acquisitions(const std::string& name) {
  auto it = S().acquired.find(name);
  return it == S().acquired.end() ? 0 : it->second;
}
// One version is held per name, so a second call for the same name replaces the first.
void failSuite(const std::string& name, ASInt32 version) { S().failing[name] = version; }

void reset() {
  S().globals = nullptr;
  S().acquired.clear();
  S().outstanding = 0;
  S().failing.clear();
  clearUiEvents();
  clearDialogs();
  setModalHandler(nullptr);
  menusReset();
  notifiersReset();
  dialogGroupsReset();
  prefsClear();
  pluginAccessReset();
  appContextReset();
  questionAnswersReset();
  setDialogClosingHook(nullptr);
}

}  // namespace korvhost
