// Scratch folders and environment variables that undo themselves.
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

// temp_directory_path() is $TMPDIR when set, else /tmp.
KorvTempFolder::KorvTempFolder(const std::string& prefix)
    : KorvTempFolder(prefix, std::filesystem::temp_directory_path()) {}

KorvTempFolder::KorvTempFolder(const std::string& prefix, const std::filesystem::path& parent) {
  std::string pattern = (parent / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the X's, so it needs a writable buffer ending in a zero
  // byte.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data()))
    throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
  path_ = name.data();
}

KorvTempFolder::~KorvTempFolder() {
  // With an error code remove_all reports failure without throwing a filesystem error out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

KorvScopedEnv::KorvScopedEnv(const char* name, const char* value) : name_(name) {
  // Copied before the change, as setenv may invalidate getenv's pointer. An empty old value is
  // still saved, distinct from an unset one.
  if (const char* old = std::getenv(name)) saved_ = old;
  if (value) setenv(name, value, 1);
  else unsetenv(name);
}

KorvScopedEnv::~KorvScopedEnv() {
  if (saved_) setenv(name_.c_str(), saved_->c_str(), 1);
  else unsetenv(name_.c_str());
}
