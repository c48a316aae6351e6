// Device bundles for the tests: temporary user and system Application
// Support folders (XDG_DATA_HOME and XDG_DATA_DIRS point at them, so the
// real ones are never seen), bundles installed there, and the controls of the
// scriptable bundle (tests/support/fake_bundle.cpp).
#pragma once
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

// The shared objects of the scriptable bundle and of a module that has no
// loader entry at all, as built.
std::string korvFakeBundleModule();
std::string korvNoEntryModule();

// Writes NAME inside `folder` as a bundle: Contents/Info.plist with
// `identifier` and the executable name, and Contents/Linux/<executable name>
// as a link to `executable` (not made when empty). Returns the bundle's path.
std::string korvMakeBundle(const std::string& folder, const std::string& name, const std::string& identifier,
                           const std::string& executable);

class KorvBundleFolders {
 public:
  KorvBundleFolders();
  // Installs KorvelixCS3Foundation.bundle running `executable` (by default
  // the scriptable bundle) into `folder`. Returns the bundle's path.
  std::string installFoundation(const std::string& folder, const std::string& executable = korvFakeBundleModule()) const;

 private:
  KorvTempFolder temp_;

 public:
  std::string root;          // the temporary folder holding both, removed at the end
  std::string userFolder;    // $XDG_DATA_HOME
  std::string systemFolder;  // the one folder of $XDG_DATA_DIRS

 private:
  KorvScopedEnv userEnv_, systemEnv_;
};

// The scriptable bundle, reached directly: it is the same loaded code the
// loader calls when the bundle is installed by installFoundation().
namespace korvfake {
// Forgets the script, the standing answers and all it was asked.
void reset();
// Queues `code` as the next answer to `service`.
void answer(int service, int code);
// Answers `service` with `code` whenever nothing is queued for it.
void answerAlways(int service, int code);
// Service 2 lists this device in slot 1.
void listDevice(int vendor, int product);
// Every answer carries this USB slot (-1: the request's).
void answerSlot(int portNumber);
// Service 2 finds `count` devices like the listed one, at locations
// 0x14100001, 0x14100002, ...
void deviceCount(int count);
// Service 3 finds `count` ports, named as the request's slots 1..count
// (-1: the count stays the request's).
void serialPorts(int count);
// Service 3 finds one port, named `path`, with `path` as both its paths.
void serialPort(const std::string& path);
// The services asked for since the last reset, in order.
std::vector<int> calls();

// One send-job request: the plot file and the job ticket it was given, as
// they were then (size -1: could not be read).
struct Send {
  std::string plot, ticket;
  long plotSize = -1, ticketSize = -1;
};
std::vector<Send> sends();
}  // namespace korvfake
