// Scratch space for tests: a fresh folder in the temporary folder, and an
// environment variable changed for a while. Both undo themselves, so a test
// leaves nothing behind in the temporary folder, in HOME or in the
// environment of the tests that follow it in the same process.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

// A fresh, empty folder in the temporary folder ($TMPDIR, else /tmp), named
// PREFIX-XXXXXX, removed with all it holds when the object goes. Throws when
// the folder cannot be made (a fixture or test that makes one then fails).
class KorvTempFolder {
 public:
  explicit KorvTempFolder(const std::string& prefix = "korv");
  // The same in `parent` instead of the temporary folder.
  KorvTempFolder(const std::string& prefix, const std::filesystem::path& parent);
  ~KorvTempFolder();
  KorvTempFolder(const KorvTempFolder&) = delete;
  KorvTempFolder& operator=(const KorvTempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string string() const { return path_.string(); }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Sets the environment variable `name` to `value` (unsets it for nullptr)
// and puts back what it was, or unsets it again, when the object goes.
class KorvScopedEnv {
 public:
  KorvScopedEnv(const char* name, const char* value);
  KorvScopedEnv(const char* name, const std::string& value) : KorvScopedEnv(name, value.c_str()) {}
  ~KorvScopedEnv();
  KorvScopedEnv(const KorvScopedEnv&) = delete;
  KorvScopedEnv& operator=(const KorvScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// A fresh folder whose "home" folder stands for the user's: HOME, the XDG
// data, configuration and documents folders inside it, and the system data
// folders in its "system" folder, for as long as the object lives.
struct KorvTempHome {
  explicit KorvTempHome(const std::string& prefix) : temp(prefix) {}
  KorvTempFolder temp;
  const std::filesystem::path home = temp / "home";
  KorvScopedEnv homeEnv{"HOME", home.string()};
  KorvScopedEnv dataEnv{"XDG_DATA_HOME", (home / "share").string()};
  KorvScopedEnv configEnv{"XDG_CONFIG_HOME", (home / "config").string()};
  KorvScopedEnv dirsEnv{"XDG_DATA_DIRS", (temp / "system").string()};
  KorvScopedEnv documentsEnv{"XDG_DOCUMENTS_DIR", (home / "Documents").string()};
};
