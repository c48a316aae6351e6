// The preference store of the host stand-in. In memory: prefix -> key ->
// typed value. On disk: an XML property-list dictionary of sections, one
// dictionary per prefix; points are <dict> with h, v and rectangles <dict>
// with left, top, right, bottom, so that every value keeps its type through
// a save. A number is read from its text as a number field reads it, and
// written in a form that reads back the same.
#include "platform/host/prefs.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "platform/corefoundation/CFNumber.h"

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

// The text of an element: its text and CDATA children. False when it holds
// anything else (an element, a reference to an entity the file declares).
bool elementText(const xmlNode* e, std::string* text) {
  text->clear();
  for (const xmlNode* c = e->children; c; c = c->next) {
    if (c->type == XML_COMMENT_NODE || c->type == XML_PI_NODE) continue;
    if (c->type != XML_TEXT_NODE && c->type != XML_CDATA_SECTION_NODE) return false;
    if (c->content) *text += reinterpret_cast<const char*>(c->content);
  }
  return true;
}

bool named(const xmlNode* e, const char* name) {
  return e && e->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(e->name), name) == 0;
}

const xmlNode* nextElement(const xmlNode* n) {
  while (n && n->type != XML_ELEMENT_NODE) n = n->next;
  return n;
}

// A number element (<integer> or <real>): its text as written, and the
// number the text holds as a number field reads it (not a number: NaN).
bool decodeNumber(const xmlNode* e, PrefType type, PrefValue* v) {
  v->type = type;
  v->asWritten = true;
  v->real = std::numeric_limits<double>::quiet_NaN();
  v->integer = 0;
  if (!elementText(e, &v->text)) v->text.clear();
  else KorvNumberFromText(v->text.data(), v->text.size(), &v->real);
  if (v->real == std::floor(v->real) && v->real >= INT32_MIN && v->real <= INT32_MAX) v->integer = (ASInt32)v->real;
  return true;
}

// The whole numbers of a point's or rectangle's dictionary, by key; false
// when it holds anything else or a number outside 16 bits.
bool decodeShorts(const xmlNode* dict, std::map<std::string, ASInt16>* out) {
  std::string key;
  for (const xmlNode* e = nextElement(dict->children); e; e = nextElement(e->next)) {
    if (named(e, "key")) {
      if (!elementText(e, &key)) return false;
      continue;
    }
    PrefValue n;
    if (!named(e, "integer") || !decodeNumber(e, PrefType::Integer, &n) || n.real != n.integer ||
        n.integer < INT16_MIN || n.integer > INT16_MAX)
      return false;
    (*out)[key] = (ASInt16)n.integer;
  }
  return true;
}

// One stored element to a typed value; false for anything this store never
// writes.
bool decodeValue(const xmlNode* e, PrefValue* v) {
  if (named(e, "true") || named(e, "false")) {
    v->type = PrefType::Boolean;
    v->boolean = named(e, "true");
    return true;
  }
  if (named(e, "integer")) return decodeNumber(e, PrefType::Integer, v);
  if (named(e, "real")) return decodeNumber(e, PrefType::Real, v);
  if (named(e, "string")) {
    v->type = PrefType::String;
    return elementText(e, &v->text);
  }
  if (!named(e, "dict")) return false;
  std::map<std::string, ASInt16> n;
  if (!decodeShorts(e, &n)) return false;
  if (n.size() == 2 && n.count("h") && n.count("v")) {
    v->type = PrefType::Point;
    v->point = {n["h"], n["v"]};
    return true;
  }
  if (n.size() == 4 && n.count("left") && n.count("top") && n.count("right") && n.count("bottom")) {
    v->type = PrefType::Rect;
    v->rect = {n["left"], n["top"], n["right"], n["bottom"]};
    return true;
  }
  return false;
}

// The preferences of a dictionary of sections, each a dictionary of keys;
// false when `root` is no such dictionary. Entries of a type this store
// never writes are skipped.
bool decodeSections(const xmlNode* root, std::map<std::string, std::map<std::string, PrefValue>>* out) {
  std::string prefix;
  bool keyed = false;
  for (const xmlNode* e = nextElement(root->children); e; e = nextElement(e->next)) {
    if (named(e, "key")) {
      keyed = elementText(e, &prefix);
      continue;
    }
    if (!keyed || !named(e, "dict")) return false;
    keyed = false;
    auto& keys = (*out)[prefix];
    std::string key;
    bool valued = false;
    for (const xmlNode* k = nextElement(e->children); k; k = nextElement(k->next)) {
      if (named(k, "key")) {
        valued = elementText(k, &key);
        continue;
      }
      PrefValue v;
      if (valued && decodeValue(k, &v)) keys[key] = v;
      valued = false;
    }
  }
  return true;
}

// Parses the file's bytes into sections: an XML property list whose root
// (or the root's one element) is a dictionary of sections. False for
// anything else; a file that is no well-formed XML is none.
bool decodeStore(const std::string& data, std::map<std::string, std::map<std::string, PrefValue>>* out) {
  if (data.empty() || data.size() > (size_t)INT32_MAX) return false;
  // The caller says what is wrong with a file; libxml2 says nothing (its
  // encoding errors would reach standard error past XML_PARSE_NOERROR).
  const xmlStructuredErrorFunc errors = xmlStructuredError;
  void* const errorsContext = xmlStructuredErrorContext;
  xmlSetStructuredErrorFunc(nullptr, [](void*, xmlErrorPtr) {});
  xmlDoc* doc = xmlReadMemory(data.data(), (int)data.size(), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  xmlSetStructuredErrorFunc(errorsContext, errors);
  if (!doc) return false;
  const xmlNode* root = xmlDocGetRootElement(doc);
  if (named(root, "plist")) root = nextElement(root->children);
  const bool ok = named(root, "dict") && decodeSections(root, out);
  xmlFreeDoc(doc);
  return ok;
}

// The length of the UTF-8 character at the start of `s` (of `n` bytes) when
// it is one XML may hold: a character of XML 1.0's Char production, in its
// shortest form (no surrogate, U+FFFE, U+FFFF, nor a control code other
// than tab and line ends); else 0.
size_t xmlCharLength(const unsigned char* s, size_t n) {
  const unsigned char c = s[0];
  const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (length == 0 || length > n) return 0;
  uint32_t code = length == 1 ? c : c & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((s[k] & 0xC0) != 0x80) return 0;
    code = code << 6 | (s[k] & 0x3F);
  }
  const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length]) return 0;
  const bool held = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                    (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
  return held ? length : 0;
}

// Text as XML carries it: the markup characters escaped, a carriage return
// as a reference (a parser reads a bare one as a line feed), and what XML
// cannot hold (control codes other than tab and line ends, bytes that are
// no UTF-8 character XML takes) written as U+FFFD.
std::string xmlText(const std::string& s) {
  std::string out;
  const auto* bytes = reinterpret_cast<const unsigned char*>(s.data());
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = bytes[i];
    const char* escaped = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '\r' ? "&#13;" : nullptr;
    if (escaped) {
      out += escaped;
      ++i;
      continue;
    }
    const size_t n = xmlCharLength(bytes + i, s.size() - i);
    out += n ? s.substr(i, n) : "\xEF\xBF\xBD";
    i += n ? n : 1;
  }
  return out;
}

// A number as this store writes it: the fewest digits that read back as
// the same double, without an exponent, as a number field reads it.
std::string numberText(double v) {
  char text[400];
  const auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed);
  return std::string(text, r.ptr);
}

std::string encodeValue(const PrefValue& v, const std::string& indent) {
  const auto element = [](const char* name, const std::string& text) {
    return std::string("<") + name + ">" + text + "</" + name + ">\n";
  };
  const auto shorts = [&](std::initializer_list<std::pair<const char*, ASInt16>> members) {
    std::string d = "<dict>\n";
    for (const auto& [key, value] : members)
      d += indent + "\t" + element("key", key) + indent + "\t" + element("integer", std::to_string(value));
    return d + indent + "</dict>\n";
  };
  switch (v.type) {
    case PrefType::Boolean:
      return v.boolean ? "<true/>\n" : "<false/>\n";
    case PrefType::Integer:
      return element("integer", xmlText(prefNumberText(v)));
    case PrefType::Real:
      return element("real", xmlText(prefNumberText(v)));
    case PrefType::String:
      return element("string", xmlText(v.text));
    case PrefType::Point:
      return shorts({{"h", v.point.h}, {"v", v.point.v}});
    case PrefType::Rect:
      return shorts({{"left", v.rect.left}, {"top", v.rect.top}, {"right", v.rect.right}, {"bottom", v.rect.bottom}});
  }
  return "<false/>\n";
}

// The store as the text of its file.
std::string encodeStore(const std::map<std::string, std::map<std::string, PrefValue>>& sections) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [prefix, keys] : sections) {
    xml += "\t<key>" + xmlText(prefix) + "</key>\n\t<dict>\n";
    for (const auto& [key, value] : keys) xml += "\t\t<key>" + xmlText(key) + "</key>\n\t\t" + encodeValue(value, "\t\t");
    xml += "\t</dict>\n";
  }
  return xml + "</dict>\n</plist>\n";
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

// The file a save writes for `path`: where its symbolic links lead (the
// user may keep the file elsewhere and link to it), so that the rename
// over it replaces that file and leaves the links as they are. A link of
// another link is followed as far as 40 of them; a loop is written as
// `path` itself.
std::string linkedFile(const std::string& path) {
  std::string file = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return file;
    std::string target(st.st_size > 0 ? (size_t)st.st_size + 1 : 4096, '\0');
    const ssize_t n = ::readlink(file.c_str(), target.data(), target.size());
    if (n <= 0 || (size_t)n >= target.size()) return path;
    target.resize((size_t)n);
    const size_t slash = file.find_last_of('/');
    if (target[0] != '/' && slash != std::string::npos) target = file.substr(0, slash + 1) + target;
    file = target;
  }
  return path;
}

}  // namespace

std::string prefNumberText(const PrefValue& v) {
  if (v.asWritten) return v.text;
  return v.type == PrefType::Integer ? std::to_string(v.integer) : numberText(v.real);
}

double prefNumber(const PrefValue& v) {
  if (v.type == PrefType::Real || (v.type == PrefType::Integer && v.asWritten)) return v.real;
  if (v.type == PrefType::Integer) return v.integer;
  return std::numeric_limits<double>::quiet_NaN();
}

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
    // Without a home of its own the user has no file: a relative folder
    // would be read and written wherever the program was started.
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') return std::string();
    base = std::string(home) + "/.config";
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
    // A file where a folder of the path should be leaves no file there
    // either: nothing to keep, and a save says why it cannot make the folder.
    if (err == ENOTDIR) err = ENOENT;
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

std::string prefsText() { return encodeStore(S().sections); }

bool prefsSaveFile(const std::string& named, std::string* message, bool* kept) {
  const bool refused = !S().protectedPath.empty() && S().protectedPath == named;
  if (kept) *kept = refused;
  if (refused) {
    if (message) *message = "The preferences were not saved: " + named + " could not be read and is kept as it is.";
    return false;
  }
  const std::string path = linkedFile(named);
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  if (!makeFolders(folder)) {
    if (message) *message = "Cannot create the folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  const std::string xml = prefsText();
  const size_t length = xml.size();
  std::string temp = path + ".tmp-" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  size_t done = 0;
  while (ok && done < length) {
    ssize_t n = ::write(fd, xml.data() + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += (size_t)n;
  }
  int saved = errno;
  if (ok && ::fsync(fd) != 0) ok = false, saved = errno;
  if (fd >= 0 && ::close(fd) != 0 && ok) ok = false, saved = errno;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false, saved = errno;
  if (!ok) {
    ::unlink(temp.c_str());
    if (message) *message = "The preferences could not be written to " + path + ": " + std::strerror(saved);
  }
  return ok;
}

}  // namespace korvhost
