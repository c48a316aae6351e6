// The host stand-in: loads the plug-in module (or takes an in-process entry),
// answers suite acquisition by exact name and version, sends the host's
// messages and keeps the plug-in's globals word between calls.
#pragma once
#include <string>
#include <vector>

#include "platform/sdk/SPMessages.h"

namespace korvhost {

// Loads a plug-in module with dlopen and finds its entry "PluginMain".
// Returns false and fills *error when either fails.
bool loadModule(const std::string& path, std::string* error);
// Uses an entry linked into this process (unit tests).
void useEntry(PluginMainProc entry);
// Forgets the entry; closes the module when one was loaded.
void unloadModule();

// Builds a message of the right kind for caller/selector, sends it, and
// keeps the globals word the plug-in leaves in it.
SPErr send(const char* caller, const char* selector);
SPErr sendMenu(const char* selector, AIMenuItemHandle item);
SPErr sendNotify(AINotifierHandle notifier, const char* type);
SPErr startup();
SPErr about();
SPErr shutdown();
SPErr unloadPlugin();
SPErr reloadPlugin();

// The host's own SP Basic suite and the plug-in reference it hands out.
SPBasicSuite* basicSuite();
SPPluginRef pluginRef();
void* globalsWord();

// Acquisition bookkeeping, so that tests can see acquisitions balance.
int outstandingAcquisitions();           // acquisitions minus releases, all suites
int acquisitions(const std::string& name);  // total acquisitions of one suite name
// Makes the acquisition of one suite (any version when version is 0) fail.
void failSuite(const std::string& name, ASInt32 version);

// The host's screen, in pixels.
enum { kScreenWidth = 1440, kScreenHeight = 900 };

// Access references to the plug-in held now (SP Access AcquirePlugin).
int pluginAccessHeld();
// Application contexts pushed and not popped.
int appContextDepth();
// The answer the user gives to the next yes/no question (queued in order;
// without one the question is a modal dialog, which the modal handler
// answers, and else the host's default button: yes). answerUnqueuedQuestions
// gives every question without a queued answer that answer, with no dialog:
// a run with no user at it.
void queueQuestionAnswer(bool yes);
void answerUnqueuedQuestions(bool yes);

// Everything the host remembers goes back to its start state (the module stays).
void reset();

}  // namespace korvhost
