// Device bundles for the tests, and the controls of the scriptable bundle.
#include "tests/support/FakeBundle.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "plugin/core/QVR_KorvelixStruct.h"

namespace fs = std::filesystem;

std::string korvFakeBundleModule() { return KORV_FAKE_BUNDLE_MODULE; }
std::string korvNoEntryModule() { return KORV_NOENTRY_MODULE; }

std::string korvMakeBundle(const std::string& folder, const std::string& name, const std::string& identifier,
                           const std::string& executable) {
  fs::path bundle = fs::path(folder) / name;
  fs::create_directories(bundle / "Contents" / "Linux");
  // With no executable given, the property list names missing.so and no link is made, which gives
  // a bundle whose executable cannot be found.
  std::string exeName = executable.empty() ? "missing.so" : fs::path(executable).filename().string();
  std::ofstream(bundle / "Contents" / "Info.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
      << "<key>CFBundleIdentifier</key><string>" << identifier << "</string>\n"
      << "<key>CFBundleExecutable</key><string>" << exeName << "</string>\n</dict>\n</plist>\n";
  // This throws if the link is there already, so a bundle with an executable can be made only once
  // under a given name in a folder.
  if (!executable.empty()) fs::create_symlink(executable, bundle / "Contents" / "Linux" / exeName);
  return bundle.string();
}

// Members are set up in the order of their declaration, not of this list: the folder first, then
// the paths built from it, then the variables that take those paths. Keep that order in the
// header. Destruction runs backwards, so the variables' guards go before the folder does.
KorvBundleFolders::KorvBundleFolders()
    : temp_("korv-bundles"),
      root(temp_.string()),
      userFolder(root + "/user"),
      systemFolder(root + "/system"),
      userEnv_("XDG_DATA_HOME", userFolder),
      systemEnv_("XDG_DATA_DIRS", systemFolder) {
  fs::create_directories(userFolder);
  fs::create_directories(systemFolder);
}

std::string KorvBundleFolders::installFoundation(const std::string& folder, const std::string& executable) const {
  return korvMakeBundle(folder, "KorvelixCS3Foundation.bundle", "QVR KorvelixCS3Foundation", executable);
}

namespace korvfake {
namespace {
// The bundle's module is opened by its own path; the loader reaches it
// through the link in the bundle folder, which the dynamic linker knows for
// the same file, so both calls meet the same loaded code.
void* symbol(const char* name) {
  // Opened at the first call and never closed. RTLD_NODELETE keeps the module and its script in
  // memory even when the loader closes its own handle. A failed open is remembered too, so every
  // later call throws.
  static void* handle = dlopen(KORV_FAKE_BUNDLE_MODULE, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  void* p = handle ? dlsym(handle, name) : nullptr;
  if (!p) throw std::runtime_error(std::string("scriptable bundle: ") + name + " not found");
  return p;
}

// Proc is the plain function type of the exported symbol and is written out at each call. Nothing
// checks it against the module, so a changed signature there must be changed here as well.
template <typename Proc, typename... Args>
auto call(const char* name, Args... args) {
  return reinterpret_cast<Proc*>(symbol(name))(args...);
}
}  // namespace

void reset() { call<void()>("KorvFake_reset"); }
void answer(int service, int code) { call<void(int, int)>("KorvFake_answer", service, code); }
void answerAlways(int service, int code) { call<void(int, int)>("KorvFake_answerAlways", service, code); }
void listDevice(int vendor, int product) { call<void(int, int)>("KorvFake_listDevice", vendor, product); }
void deviceCount(int count) { call<void(int)>("KorvFake_deviceCount", count); }
void serialPorts(int count) { call<void(int)>("KorvFake_serialPorts", count); }
void serialPort(const std::string& path) { call<void(const char*)>("KorvFake_serialPort", path.c_str()); }
void answerSlot(int portNumber) { call<void(int)>("KorvFake_answerSlot", portNumber); }

std::vector<int> calls() {
  std::vector<int> out(256);
  const int n = call<int(int*, int)>("KorvFake_calls", out.data(), (int)out.size());
  // The count returned is held between 0 and the 256 places of the buffer: 3 calls give three
  // entries, 300 would give the first 256, and a negative count gives none.
  out.resize((size_t)std::clamp(n, 0, (int)out.size()));
  return out;
}

std::vector<Send> sends() {
  std::vector<Send> out;
  // The end is known only from the answer, which is taken as the number of sends. With two sends,
  // k = 0 and 1 are stored, and k = 2 gets 2 back and ends the loop.
  for (int k = 0;; ++k) {
    char plot[4096], ticket[4096];
    Send s;
    const int n = call<int(int, char*, int, long*, char*, int, long*)>(
        "KorvFake_send", k, plot, (int)sizeof plot, &s.plotSize, ticket, (int)sizeof ticket, &s.ticketSize);
    if (k >= n) break;
    // Copied only after the check above, as the buffers start out unset and need not be filled for
    // a send that does not exist. The text ends at the first null byte, while the sizes are
    // reported separately.
    s.plot = plot;
    s.ticket = ticket;
    out.push_back(s);
  }
  return out;
}
}  // namespace korvfake
