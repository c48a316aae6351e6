// The preference store of the host stand-in. In memory: prefix -> key ->
// typed value. On disk: a property-list dictionary of sections, one dictionary
// per prefix; points are <dict> with h, v and rectangles <dict> with left,
// top, right, bottom, so that every value keeps its type through a save.
#include "platform/host/prefs.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace korvhost {
namespace {

struct PrefStore {
  std::map<std::string, std::map<std::string, PrefValue>> sections;
  // A file that failed to load and could not be moved aside: never replaced.
  std::string protectedPath;
};

PrefStore& S() {
  static PrefStore s;
  return s;
}

// Bounded number of ".corrupt-N" names tried before giving up.
constexpr int kAsideAttempts = 100;

// Reads a regular file of at most kPrefsFileLimit bytes. On failure *why
// says what is wrong with it and *err holds the system's error (0 when the
// file is there but is no file to read).
bool readWholeFile(const std::string& path, std::string* data, int* err, std::string* why) {
  *err = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    *err = errno;
    *why = std::strerror(*err);
    if (fd >= 0) ::close(fd);
    return false;
  }
  bool ok = false;
  if (S_ISDIR(st.st_mode)) {
    *why = "it is a folder";
  } else if (!S_ISREG(st.st_mode)) {
    *why = "it is not a regular file";
  } else if (st.st_size > kPrefsFileLimit) {
    *why = "it is larger than " + std::to_string(kPrefsFileLimit >> 20) + " MB";
  } else {
    data->assign((size_t)st.st_size, '\0');
    size_t done = 0;
    ok = true;
    while (ok && done < data->size()) {
      const ssize_t n = ::read(fd, &(*data)[done], data->size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false, *err = errno, *why = std::strerror(errno);
      else if (n == 0) data->resize(done);  // it shrank meanwhile
      else done += (size_t)n;
    }
  }
  ::close(fd);
  return ok;
}

bool getInt(plist_t node, ASInt32* out) {
  if (!node || plist_get_node_type(node) != PLIST_UINT) return false;
  uint64_t u = 0;
  plist_get_uint_val(node, &u);
  auto v = (int64_t)u;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  *out = (ASInt32)v;
  return true;
}

bool getShort(plist_t dict, const char* key, ASInt16* out) {
  ASInt32 v;
  if (!getInt(plist_dict_get_item(dict, key), &v) || v < INT16_MIN || v > INT16_MAX) return false;
  *out = (ASInt16)v;
  return true;
}

// One stored node to a typed value; false for anything this store never writes.
bool decodeValue(plist_t node, PrefValue* v) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      v->type = PrefType::Boolean;
      v->boolean = b != 0;
      return true;
    }
    case PLIST_UINT:
      v->type = PrefType::Integer;
      return getInt(node, &v->integer);
    case PLIST_REAL:
      v->type = PrefType::Real;
      plist_get_real_val(node, &v->real);
      return true;
    case PLIST_STRING: {
      // A string holding a NUL is no text (and libplist would abort on it).
      uint64_t length = 0;
      const char* s = plist_get_string_ptr(node, &length);
      if (!s || std::strlen(s) != length) return false;
      v->type = PrefType::String;
      v->text = s;
      return true;
    }
    case PLIST_DICT:
      if (plist_dict_get_size(node) == 2) {
        v->type = PrefType::Point;
        return getShort(node, "h", &v->point.h) && getShort(node, "v", &v->point.v);
      }
      if (plist_dict_get_size(node) == 4) {
        v->type = PrefType::Rect;
        return getShort(node, "left", &v->rect.left) && getShort(node, "top", &v->rect.top) &&
               getShort(node, "right", &v->rect.right) && getShort(node, "bottom", &v->rect.bottom);
      }
      return false;
    default:
      return false;
  }
}

plist_t encodeValue(const PrefValue& v) {
  switch (v.type) {
    case PrefType::Boolean:
      return plist_new_bool(v.boolean ? 1 : 0);
    case PrefType::Integer:
      return plist_new_uint((uint64_t)(int64_t)v.integer);
    case PrefType::Real:
      return plist_new_real(v.real);
    case PrefType::String:
      return plist_new_string(v.text.c_str());
    case PrefType::Point: {
      plist_t d = plist_new_dict();
      plist_dict_set_item(d, "h", plist_new_uint((uint64_t)(int64_t)v.point.h));
      plist_dict_set_item(d, "v", plist_new_uint((uint64_t)(int64_t)v.point.v));
      return d;
    }
    case PrefType::Rect: {
      plist_t d = plist_new_dict();
      plist_dict_set_item(d, "left", plist_new_uint((uint64_t)(int64_t)v.rect.left));
      plist_dict_set_item(d, "top", plist_new_uint((uint64_t)(int64_t)v.rect.top));
      plist_dict_set_item(d, "right", plist_new_uint((uint64_t)(int64_t)v.rect.right));
      plist_dict_set_item(d, "bottom", plist_new_uint((uint64_t)(int64_t)v.rect.bottom));
      return d;
    }
  }
  return nullptr;
}

// Parses the file's bytes into sections; false when it is not a dictionary of
// dictionaries. Entries of a type this store never writes are skipped.
bool decodeStore(const std::string& data, std::map<std::string, std::map<std::string, PrefValue>>* out) {
  if (data.empty() || data.size() > UINT32_MAX) return false;
  plist_t root = nullptr;
  plist_from_xml(data.data(), (uint32_t)data.size(), &root);
  if (!root) return false;
  bool ok = plist_get_node_type(root) == PLIST_DICT;
  plist_dict_iter it = nullptr;
  if (ok) plist_dict_new_iter(root, &it);
  while (ok && it) {
    char* prefix = nullptr;
    plist_t section = nullptr;
    plist_dict_next_item(root, it, &prefix, &section);
    if (!prefix) break;
    if (!section || plist_get_node_type(section) != PLIST_DICT) {
      ok = false;
    } else {
      auto& keys = (*out)[prefix];
      plist_dict_iter kit = nullptr;
      plist_dict_new_iter(section, &kit);
      while (kit) {
        char* key = nullptr;
        plist_t node = nullptr;
        plist_dict_next_item(section, kit, &key, &node);
        if (!key) break;
        PrefValue v;
        if (node && decodeValue(node, &v)) keys[key] = v;
        std::free(key);
      }
      std::free(kit);
    }
    std::free(prefix);
  }
  std::free(it);
  plist_free(root);
  return ok;
}

// Renames a damaged file to the first free "<path>.corrupt[-N]"; never replaces.
bool moveAside(const std::string& path, std::string* aside) {
  for (int n = 0; n < kAsideAttempts; ++n) {
    std::string candidate = path + ".corrupt" + (n ? "-" + std::to_string(n) : "");
    if (::link(path.c_str(), candidate.c_str()) == 0) {
      ::unlink(path.c_str());
      *aside = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool makeFolders(const std::string& folder) {
  if (folder.empty()) return true;
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  size_t slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash))) return false;
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

bool prefsGet(const std::string& prefix, const std::string& key, PrefType type, PrefValue* out) {
  auto s = S().sections.find(prefix);
  if (s == S().sections.end()) return false;
  auto k = s->second.find(key);
  if (k == s->second.end() || k->second.type != type) return false;
  *out = k->second;
  return true;
}

void prefsPut(const std::string& prefix, const std::string& key, const PrefValue& value) {
  S().sections[prefix][key] = value;
}

std::vector<std::string> prefsPrefixes() {
  std::vector<std::string> out;
  for (const auto& [prefix, keys] : S().sections) out.push_back(prefix);
  return out;
}

std::map<std::string, PrefType> prefsKeys(const std::string& prefix) {
  std::map<std::string, PrefType> out;
  auto s = S().sections.find(prefix);
  if (s != S().sections.end())
    for (const auto& [key, value] : s->second) out[key] = value.type;
  return out;
}

void prefsClear() {
  S().sections.clear();
  S().protectedPath.clear();
}

std::string defaultPrefsPath() {
  std::string base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.config";
  }
  return base + "/korvelix/Preferences.plist";
}

bool prefsLoadText(const std::string& data) {
  std::map<std::string, std::map<std::string, PrefValue>> sections;
  if (!decodeStore(data, &sections)) return false;
  S().sections = std::move(sections);
  return true;
}

bool prefsLoadFile(const std::string& path, std::string* message, PrefsFileRole role) {
  prefsClear();
  const bool named = role == PrefsFileRole::Named;
  std::string data, why;
  int err = 0;
  if (!readWholeFile(path, &data, &err, &why)) {
    if (err == ENOENT && !named) return true;  // first start
    if (err == ENOENT) why = "it does not exist";
  } else {
    if (prefsLoadText(data)) return true;
    why = "it is not a preference file";
  }
  std::ostringstream m;
  if (named) {
    S().protectedPath = path;
    m << "The preference file " << path << " cannot be used (" << why << ")"
      << (err == ENOENT ? "." : "; it was left as it is.");
    if (message) *message = m.str();
    return false;
  }
  std::string aside;
  m << "The preference file " << path << " could not be read (" << why << "); the default settings are used";
  if (moveAside(path, &aside)) {
    m << " and the file was kept as " << aside << ".";
  } else {
    S().protectedPath = path;
    m << "; the file was left in place and will not be replaced.";
  }
  if (message) *message = m.str();
  return false;
}

bool prefsSaveFile(const std::string& path, std::string* message) {
  if (!S().protectedPath.empty() && S().protectedPath == path) {
    if (message) *message = "The preferences were not saved: " + path + " could not be read and is kept as it is.";
    return false;
  }
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  if (!makeFolders(folder)) {
    if (message) *message = "Cannot create the folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  plist_t root = plist_new_dict();
  for (const auto& [prefix, keys] : S().sections) {
    plist_t section = plist_new_dict();
    for (const auto& [key, value] : keys) plist_dict_set_item(section, key.c_str(), encodeValue(value));
    plist_dict_set_item(root, prefix.c_str(), section);
  }
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &xml, &length);
  plist_free(root);
  if (!xml) {
    if (message) *message = "The preferences could not be encoded.";
    return false;
  }
  std::string temp = path + ".tmp-" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  size_t done = 0;
  while (ok && done < length) {
    ssize_t n = ::write(fd, xml + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += (size_t)n;
  }
  int saved = errno;
  if (ok && ::fsync(fd) != 0) ok = false, saved = errno;
  if (fd >= 0 && ::close(fd) != 0 && ok) ok = false, saved = errno;
  plist_to_xml_free(xml);
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false, saved = errno;
  if (!ok) {
    ::unlink(temp.c_str());
    if (message) *message = "The preferences could not be written to " + path + ": " + std::strerror(saved);
  }
  return ok;
}

}  // namespace korvhost
