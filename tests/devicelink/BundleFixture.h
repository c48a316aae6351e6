// Test fixtures of the device link: temporary user and system Application
// Support folders (XDG_DATA_HOME and XDG_DATA_DIRS point at them; the real
// home is never touched), bundles installed there, and the controls of the
// scripted bundle.
#pragma once
#include <string>
#include <vector>

#include "platform/sdk/SPTypes.h"

// Writes NAME inside `folder` as a bundle: Contents/Info.plist with
// `identifier` and the executable name, and Contents/Linux/<executable name>
// as a link to `executable` (not made when empty). Returns the bundle's path.
std::string korvMakeBundle(const std::string& folder, const std::string& name, const std::string& identifier,
                           const std::string& executable);

class KorvBundleFolders {
 public:
  KorvBundleFolders();
  ~KorvBundleFolders();
  // Installs KorvelixCS3Foundation.bundle running `executable` into `folder`.
  std::string installFoundation(const std::string& folder, const std::string& executable) const;

  std::string root;          // removed at the end
  std::string userFolder;    // $XDG_DATA_HOME
  std::string systemFolder;  // the one folder of $XDG_DATA_DIRS

 private:
  std::string savedHome_, savedDirs_;
  bool hadHome_, hadDirs_;
};

// Installs the scripted bundle into the user folder, has the plug-in find it
// (service 1) and clears the bundle's script and call list. False when the
// bundle was not found.
bool korvStartFakeBundle(const KorvBundleFolders& folders, SPPluginRef plugin);

// The scripted bundle (tests/devicelink/fake_foundation.cpp), reached
// directly: it is the same loaded code the loader calls.
namespace korvfake {
void reset();
void answer(int service, int code);
void listDevice(int vendor, int product);
void answerSlot(int portNumber);
// Service 2 finds `count` devices like the listed one, at locations
// 0x14100001, 0x14100002, ...
void deviceCount(int count);
// Service 3 finds `count` ports, named as the request's slots 1..count.
void serialPorts(int count);
std::vector<int> calls();
}  // namespace korvfake
