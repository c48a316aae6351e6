// Message records the host passes to the plug-in entry, and the callers and
// selectors it sends.
#pragma once
#include "platform/sdk/SPBasic.h"

#define kSPInterfaceCaller "SP Interface"
#define kSPInterfaceStartupSelector "Startup"
#define kSPInterfaceAboutSelector "About"
#define kSPInterfaceShutdownSelector "Shutdown"
#define kSPAccessCaller "SP Access"
#define kSPAccessUnloadSelector "Unload"
#define kSPAccessReloadSelector "Reload"
#define kCallerAIMenu "AI Menu"
#define kSelectorAIGoMenuItem "AI Go"
#define kSelectorAIUpdateMenuItem "AI Update"
#define kCallerAINotify "AI Notifier"
#define kSelectorAINotify "AI Notify"

// The common header of every message.
struct SPMessageData {
  ASInt32 SPCheck;
  SPPluginRef self;
  void* globals;
  SPBasicSuite* basic;
};

struct SPInterfaceMessage {
  SPMessageData d;
};

struct SPAccessMessage {
  SPMessageData d;
};

struct AIMenuMessage {
  SPMessageData d;
  AIMenuItemHandle menuItem;
};

struct AINotifierMessage {
  SPMessageData d;
  AINotifierHandle notifier;
  const char* type;
  void* notifyData;
};

// The plug-in module's one export.
typedef SPErr (*PluginMainProc)(const char* caller, const char* selector, void* message);
#define kPluginEntryName "PluginMain"
