// Test fixtures of the device link.
#include "tests/devicelink/BundleFixture.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/core/QVRGlobals.h"

namespace fs = std::filesystem;

bool korvStartFakeBundle(const KorvBundleFolders& folders, SPPluginRef plugin) {
  folders.installFoundation(folders.userFolder, KORV_FAKE_FOUNDATION);
  g->QVR_Answer.QVR_serviceID = kQVR_ServiceFindBundle;
  QVR_pushKorvelix(plugin);
  if (g->QVR_Answer.QVR_errorID != kQVR_Success) return false;
  korvfake::reset();
  return true;
}

std::string korvMakeBundle(const std::string& folder, const std::string& name, const std::string& identifier,
                           const std::string& executable) {
  fs::path bundle = fs::path(folder) / name;
  fs::create_directories(bundle / "Contents" / "Linux");
  std::string exeName = executable.empty() ? "missing.so" : fs::path(executable).filename().string();
  std::ofstream(bundle / "Contents" / "Info.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
      << "<key>CFBundleIdentifier</key><string>" << identifier << "</string>\n"
      << "<key>CFBundleExecutable</key><string>" << exeName << "</string>\n</dict>\n</plist>\n";
  if (!executable.empty()) fs::create_symlink(executable, bundle / "Contents" / "Linux" / exeName);
  return bundle.string();
}

KorvBundleFolders::KorvBundleFolders() {
  char pattern[] = "/tmp/korv-devicelink-XXXXXX";
  root = mkdtemp(pattern) ? pattern : "";
  userFolder = root + "/user";
  systemFolder = root + "/system";
  fs::create_directories(userFolder);
  fs::create_directories(systemFolder);
  const char* home = std::getenv("XDG_DATA_HOME");
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  hadHome_ = home != nullptr;
  hadDirs_ = dirs != nullptr;
  savedHome_ = home ? home : "";
  savedDirs_ = dirs ? dirs : "";
  setenv("XDG_DATA_HOME", userFolder.c_str(), 1);
  setenv("XDG_DATA_DIRS", systemFolder.c_str(), 1);
}

KorvBundleFolders::~KorvBundleFolders() {
  if (hadHome_) setenv("XDG_DATA_HOME", savedHome_.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  if (hadDirs_) setenv("XDG_DATA_DIRS", savedDirs_.c_str(), 1);
  else unsetenv("XDG_DATA_DIRS");
  std::error_code ec;
  if (!root.empty()) fs::remove_all(root, ec);
}

std::string KorvBundleFolders::installFoundation(const std::string& folder, const std::string& executable) const {
  return korvMakeBundle(folder, "KorvelixCS3Foundation.bundle", "QVR KorvelixCS3Foundation", executable);
}

namespace korvfake {
namespace {
void* symbol(const char* name) {
  static void* handle = dlopen(KORV_FAKE_FOUNDATION, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  void* p = handle ? dlsym(handle, name) : nullptr;
  if (!p) ADD_FAILURE() << "scripted bundle: " << name << " not found";
  return p;
}
}  // namespace

void reset() { reinterpret_cast<void (*)()>(symbol("KorvFake_reset"))(); }
void answer(int service, int code) { reinterpret_cast<void (*)(int, int)>(symbol("KorvFake_answer"))(service, code); }
void listDevice(int vendor, int product) {
  reinterpret_cast<void (*)(int, int)>(symbol("KorvFake_listDevice"))(vendor, product);
}
void deviceCount(int count) { reinterpret_cast<void (*)(int)>(symbol("KorvFake_deviceCount"))(count); }
void serialPorts(int count) { reinterpret_cast<void (*)(int)>(symbol("KorvFake_serialPorts"))(count); }
void answerSlot(int portNumber) { reinterpret_cast<void (*)(int)>(symbol("KorvFake_answerSlot"))(portNumber); }
std::vector<int> calls() {
  auto fn = reinterpret_cast<int (*)(int*, int)>(symbol("KorvFake_calls"));
  std::vector<int> out(64);
  int n = fn(out.data(), (int)out.size());
  out.resize((size_t)std::min(n, 64));
  return out;
}
}  // namespace korvfake
