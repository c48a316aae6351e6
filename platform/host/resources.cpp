// Resource folder reader: string lists, menus, icons and dialogs from the
// TOML files, or from the pack made of them at build time while it matches
// them and its own checksum holds.
#include "platform/host/resources.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <toml++/toml.h>

#include "platform/host/drawingfile.h"
#include "platform/sdk/ADMItem.h"

namespace korvhost {
namespace {

struct Resources {
  std::map<int, std::vector<std::string>> lists;
  std::map<int, std::vector<std::string>> menus;
  std::map<int, std::string> dialogs;
  std::map<int, std::pair<int, int>> dialogSizes;
  std::map<int, std::vector<DialogItemResource>> dialogItems;
  std::map<int, int> menuFirstIDs;
  std::map<int, std::string> iconNames;
  std::string folder;
  bool fromPack = false;
};

Resources& R() {
  static Resources r;
  return r;
}

bool readStrings(const toml::node* node, std::vector<std::string>* out) {
  const toml::array* arr = node ? node->as_array() : nullptr;
  if (!arr) return false;
  for (const auto& el : *arr) {
    auto s = el.value<std::string>();
    if (!s) return false;
    out->push_back(*s);
  }
  return true;
}

// Reads one [kind.N] family of tables whose array member is `member`.
bool readFamily(const toml::table& doc, const char* kind, const char* member,
                std::map<int, std::vector<std::string>>& into, const std::string& file,
                std::string* error) {
  const toml::table* fam = doc[kind].as_table();
  if (!fam) return true;
  for (const auto& [key, node] : *fam) {
    int id = 0;
    try {
      id = std::stoi(std::string(key.str()));
    } catch (...) {
      if (error) *error = file + ": " + kind + " key '" + std::string(key.str()) + "' is not a number";
      return false;
    }
    if (into.count(id)) {
      if (error) *error = file + ": " + kind + " " + std::to_string(id) + " is defined twice";
      return false;
    }
    std::vector<std::string> v;
    const toml::table* t = node.as_table();
    if (!t || !readStrings(t->get(member), &v)) {
      if (error) *error = file + ": " + kind + " " + std::to_string(id) + " needs an array '" + member + "' of strings";
      return false;
    }
    into[id] = std::move(v);
  }
  return true;
}

struct ItemKind {
  const char* name;
  int type;
};
const ItemKind kItemKinds[] = {
    {"button", kADMPushButtonType}, {"text", kADMTextStaticType}, {"edit", kADMTextEditType},
    {"frame", kADMFrameType},
};

// The items of one dialog resource; false with a message naming the item
// that is not understood.
bool readDialogItems(const toml::array& items, int dialogID, const std::string& file, std::string* error) {
  std::vector<DialogItemResource> out;
  for (const auto& node : items) {
    const toml::table* t = node.as_table();
    DialogItemResource item;
    const std::string where = file + ": dialog " + std::to_string(dialogID) + " item " + std::to_string(out.size() + 1);
    const toml::array* rect = t ? t->get_as<toml::array>("rect") : nullptr;
    const std::string kind = t ? t->get("kind") ? t->get("kind")->value_or(std::string()) : std::string() : std::string();
    for (const ItemKind& k : kItemKinds)
      if (kind == k.name) item.type = k.type;
    if (!t || !t->get("id") || !item.type || !rect || rect->size() != 4) {
      if (error) *error = where + " needs an id, a kind (button, text, edit or frame) and a rect of four numbers";
      return false;
    }
    item.id = (int)t->get("id")->value_or(int64_t{0});
    item.top = (int)(*rect)[0].value_or(int64_t{0});
    item.left = (int)(*rect)[1].value_or(int64_t{0});
    item.bottom = (int)(*rect)[2].value_or(int64_t{0});
    item.right = (int)(*rect)[3].value_or(int64_t{0});
    if (t->get("text")) item.text = t->get("text")->value_or(std::string());
    if (const toml::array* entry = t->get_as<toml::array>("string")) {
      if (entry->size() != 2) {
        if (error) *error = where + ": string names a list and an entry";
        return false;
      }
      item.list = (int)(*entry)[0].value_or(int64_t{0});
      item.index = (int)(*entry)[1].value_or(int64_t{0});
    }
    out.push_back(item);
  }
  R().dialogItems[dialogID] = std::move(out);
  return true;
}

// ---- The TOML files ----

struct TomlFile {
  std::string path;  // as the folder names it
  std::string name;  // the file's own name
  std::string text;
};

// The folder's *.toml, in the order of their names.
bool readTomlFiles(const std::string& folder, std::vector<TomlFile>* files, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    if (error) *error = "resource folder not found: " + folder;
    return false;
  }
  std::vector<fs::path> paths;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".toml") paths.push_back(it->path());
  if (ec) {
    if (error) *error = "cannot read the resource folder " + folder + ": " + ec.message();
    return false;
  }
  std::sort(paths.begin(), paths.end());
  std::string unused;
  for (const fs::path& p : paths) {
    TomlFile file{p.string(), p.filename().string(), std::string()};
    if (!readRegularFile(file.path, "resource file", kMaxResourceFileBytes, &file.text, error ? error : &unused))
      return false;
    files->push_back(std::move(file));
  }
  return true;
}

bool readToml(const TomlFile& file, std::string* error) {
  const std::string& path = file.path;
  toml::table doc;
  try {
    doc = toml::parse(file.text, path);
  } catch (const toml::parse_error& err) {
    if (error) *error = path + ": " + std::string(err.description());
    return false;
  }
  if (!readFamily(doc, "stringlist", "strings", R().lists, path, error)) return false;
  if (!readFamily(doc, "menu", "items", R().menus, path, error)) return false;
  if (const toml::table* menus = doc["menu"].as_table()) {
    for (const auto& [key, node] : *menus) {
      const toml::table* t = node.as_table();
      if (t && t->get("first_id")) R().menuFirstIDs[std::atoi(std::string(key.str()).c_str())] =
          (int)t->get("first_id")->value_or(int64_t{1});
    }
  }
  if (const toml::table* icons = doc["icon"].as_table()) {
    for (const auto& [key, node] : *icons) {
      const toml::table* t = node.as_table();
      int id = std::atoi(std::string(key.str()).c_str());
      if (R().iconNames.count(id)) {
        if (error) *error = path + ": icon " + std::to_string(id) + " is defined twice";
        return false;
      }
      R().iconNames[id] = t && t->get("name") ? t->get("name")->value_or(std::string()) : std::string();
    }
  }
  if (const toml::table* dl = doc["dialog"].as_table()) {
    for (const auto& [key, node] : *dl) {
      int id = std::atoi(std::string(key.str()).c_str());
      const toml::table* t = node.as_table();
      if (t) R().dialogs[id] = t->get("name") ? t->get("name")->value_or(std::string()) : std::string();
      if (t && t->get("width") && t->get("height"))
        R().dialogSizes[id] = {(int)t->get("width")->value_or(int64_t{0}), (int)t->get("height")->value_or(int64_t{0})};
      if (const toml::array* items = t ? t->get_as<toml::array>("item") : nullptr)
        if (!readDialogItems(*items, id, path, error)) return false;
    }
  }
  return true;
}

// ---- The pack ----

// The resources as the TOML files give them, in a form read without
// parsing: the magic, the checksum of everything after it, the sum of the
// files it was made from, then each table of Resources in turn (numbers as
// 4 bytes, little-endian; a text as its length and its bytes; a table as
// its count and its rows). The checksum keeps a pack whose bytes changed
// from standing for the files: it is passed by and the files are parsed.
const char kPackMagic[8] = {'K', 'O', 'R', 'V', 'R', 'P', 'K', '2'};
constexpr size_t kPackChecksumAt = sizeof kPackMagic;
constexpr size_t kPackBodyAt = kPackChecksumAt + 8;
const char* const kPackName = "resources.pack";

uint64_t littleEndian64(const unsigned char* p) {
  uint64_t v = 0;
  for (int k = 7; k >= 0; --k) v = v << 8 | p[k];
  return v;
}
uint64_t littleEndian32(const unsigned char* p) {
  return (uint64_t)p[0] | (uint64_t)p[1] << 8 | (uint64_t)p[2] << 16 | (uint64_t)p[3] << 24;
}
uint64_t rotl(uint64_t x, int r) { return x << r | x >> (64 - r); }

// The checksum of `n` bytes, chained on from `seed`: XXH64, which reads
// eight bytes at a time in four independent lanes. Every start-up sums the
// pack and the TOML files beside it, so it has to run at memory speed; a
// byte-at-a-time sum costs more than reading the pack itself.
uint64_t checksum(const char* data, size_t n, uint64_t seed) {
  constexpr uint64_t k1 = 0x9E3779B185EBCA87ull, k2 = 0xC2B2AE3D27D4EB4Full, k3 = 0x165667B19E3779F9ull,
                     k4 = 0x85EBCA77C2B2AE63ull, k5 = 0x27D4EB2F165667C5ull;
  auto round = [](uint64_t acc, uint64_t in) { return rotl(acc + in * k2, 31) * k1; };
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  const unsigned char* const end = p + n;
  uint64_t h;
  if (n >= 32) {
    uint64_t lane[4] = {seed + k1 + k2, seed + k2, seed, seed - k1};
    for (; end - p >= 32; p += 32)
      for (int k = 0; k < 4; ++k) lane[k] = round(lane[k], littleEndian64(p + 8 * k));
    h = rotl(lane[0], 1) + rotl(lane[1], 7) + rotl(lane[2], 12) + rotl(lane[3], 18);
    for (uint64_t v : lane) h = (h ^ round(0, v)) * k1 + k4;
  } else {
    h = seed + k5;
  }
  h += n;
  for (; end - p >= 8; p += 8) h = rotl(h ^ round(0, littleEndian64(p)), 27) * k1 + k4;
  if (end - p >= 4) {
    h = rotl(h ^ littleEndian32(p) * k1, 23) * k2 + k3;
    p += 4;
  }
  for (; p < end; ++p) h = rotl(h ^ *p * k5, 11) * k1;
  h = (h ^ h >> 33) * k2;
  h = (h ^ h >> 29) * k3;
  return h ^ h >> 32;
}

// The sum of the files' names and texts: the pack holds the sum of the
// files it was made from, and is read only beside files of the same sum.
uint64_t sumOf(const std::vector<TomlFile>& files) {
  uint64_t h = 0;
  for (const TomlFile& f : files) {
    h = checksum(f.name.data(), f.name.size(), h);
    h = checksum(f.text.data(), f.text.size(), h);
  }
  return h;
}

class PackWriter {
 public:
  void raw(const void* p, size_t n) { out_.append(static_cast<const char*>(p), n); }
  void number(int64_t v) {
    const uint32_t u = (uint32_t)(int32_t)v;
    const unsigned char b[4] = {(unsigned char)u, (unsigned char)(u >> 8), (unsigned char)(u >> 16),
                                (unsigned char)(u >> 24)};
    raw(b, 4);
  }
  void number64(uint64_t v) {
    for (int k = 0; k < 8; ++k) {
      const unsigned char b = (unsigned char)(v >> (8 * k));
      raw(&b, 1);
    }
  }
  void text(const std::string& s) {
    number((int64_t)s.size());
    raw(s.data(), s.size());
  }
  const std::string& bytes() const { return out_; }

 private:
  std::string out_;
};

// Reads what PackWriter wrote; once anything is missing, every read fails.
class PackReader {
 public:
  PackReader(const char* p, size_t n) : p_(p), end_(p + n) {}
  bool raw(void* to, size_t n) {
    if (!ok_ || (size_t)(end_ - p_) < n) return ok_ = false;
    std::memcpy(to, p_, n);
    p_ += n;
    return true;
  }
  int number() {
    unsigned char b[4] = {};
    raw(b, 4);
    return (int)(int32_t)littleEndian32(b);
  }
  uint64_t number64() {
    unsigned char b[8] = {};
    raw(b, 8);
    return littleEndian64(b);
  }
  // A count of rows, none when it is more than the bytes left could hold.
  size_t count() {
    const int n = number();
    if (n < 0 || (size_t)n > (size_t)(end_ - p_)) ok_ = false;
    return ok_ ? (size_t)n : 0;
  }
  std::string text() {
    const size_t n = count();
    std::string s(n, '\0');
    raw(s.data(), n);
    return s;
  }
  bool ok() const { return ok_; }
  bool atEnd() const { return p_ == end_; }

 private:
  const char* p_;
  const char* end_;
  bool ok_ = true;
};

// Each row through one of them, by the same name: pass(PackWriter&, row)
// writes it, pass(PackReader&, row) reads into it.
void pass(PackWriter& w, int& v) { w.number(v); }
void pass(PackWriter& w, std::string& s) { w.text(s); }
void pass(PackReader& in, int& v) { v = in.number(); }
void pass(PackReader& in, std::string& s) { s = in.text(); }

template <class T>
void pass(PackWriter& w, std::vector<T>& rows) {
  w.number((int64_t)rows.size());
  for (T& row : rows) pass(w, row);
}
template <class T>
void pass(PackReader& in, std::vector<T>& rows) {
  const size_t n = in.count();
  rows.resize(n);
  for (T& row : rows) pass(in, row);
}
template <class Io, class A, class B>
void pass(Io& io, std::pair<A, B>& p) {
  pass(io, p.first);
  pass(io, p.second);
}
template <class Io>
void pass(Io& io, DialogItemResource& i) {
  for (int* v : {&i.id, &i.type, &i.top, &i.left, &i.bottom, &i.right, &i.list, &i.index}) pass(io, *v);
  pass(io, i.text);
}
template <class V>
void pass(PackWriter& w, std::map<int, V>& table) {
  w.number((int64_t)table.size());
  for (auto& [id, value] : table) {
    int key = id;
    pass(w, key);
    pass(w, value);
  }
}
template <class V>
void pass(PackReader& in, std::map<int, V>& table) {
  table.clear();
  for (size_t n = in.count(); n > 0 && in.ok(); --n) {
    int id = 0;
    pass(in, id);
    pass(in, table[id]);
  }
}

// Each table of Resources, in the pack's order: `io` writes what `r` holds,
// or reads into it.
template <class Io>
void packTables(Io& io, Resources& r) {
  pass(io, r.lists);
  pass(io, r.menus);
  pass(io, r.dialogs);
  pass(io, r.dialogSizes);
  pass(io, r.dialogItems);
  pass(io, r.menuFirstIDs);
  pass(io, r.iconNames);
}

// The pack of `folder` when its checksum holds and it was made from
// `files`: true with R() filled.
bool readPack(const std::string& folder, const std::vector<TomlFile>& files) {
  std::string pack, unused;
  if (!readRegularFile((std::filesystem::path(folder) / kPackName).string(), "resource file", kMaxResourceFileBytes,
                       &pack, &unused))
    return false;
  if (pack.size() < kPackBodyAt || std::memcmp(pack.data(), kPackMagic, sizeof kPackMagic) != 0) return false;
  const char* body = pack.data() + kPackBodyAt;
  const size_t bodySize = pack.size() - kPackBodyAt;
  if (littleEndian64(reinterpret_cast<const unsigned char*>(pack.data()) + kPackChecksumAt) !=
      checksum(body, bodySize, 0))
    return false;
  PackReader reader(body, bodySize);
  if (reader.number64() != sumOf(files) || !reader.ok()) return false;
  Resources read;
  packTables(reader, read);
  if (!reader.ok() || !reader.atEnd()) return false;
  read.folder = folder;
  read.fromPack = true;
  R() = std::move(read);
  return true;
}

// Every text the plug-in shows, its command lists and its models' names are
// string lists: resources without one are none, and a folder that gives
// none is named, with why, rather than leaving every text blank.
bool yieldsTexts(const std::string& folder, const std::vector<TomlFile>& files, std::string* error) {
  if (!R().lists.empty()) return true;
  if (!error) return false;
  if (!files.empty()) {
    *error = "the resource folder " + folder + " gives no texts: its TOML files hold no string list";
    return false;
  }
  *error = "the resource folder " + folder + " holds no TOML files";
  std::error_code ec;
  if (std::filesystem::symlink_status(std::filesystem::path(folder) / kPackName, ec).type() !=
      std::filesystem::file_type::not_found)
    *error += std::string(" (its ") + kPackName + " is read only beside the TOML files it was made from)";
  return false;
}

// The folder's resources into R(), from its pack (when `packAllowed`) or
// else its TOML files, which *files receives. False with the message, and
// R() then left as far as it was read.
bool readResources(const std::string& folder, bool packAllowed, std::vector<TomlFile>* files, std::string* error) {
  clearResources();
  if (!readTomlFiles(folder, files, error)) return false;
  if (packAllowed && readPack(folder, *files)) return yieldsTexts(folder, *files, error);
  R().folder = folder;
  for (const TomlFile& f : *files)
    if (!readToml(f, error)) return false;
  return yieldsTexts(folder, *files, error);
}

}  // namespace

bool loadResources(const std::string& folder, std::string* error) {
  std::vector<TomlFile> files;
  if (readResources(folder, true, &files, error)) return true;
  clearResources();
  return false;
}

bool writeResourcePack(const std::string& folder, const std::string& packFolder, std::string* error) {
  std::vector<TomlFile> files;
  if (!readResources(folder, false, &files, error)) {
    clearResources();
    return false;
  }
  PackWriter body;
  body.number64(sumOf(files));
  packTables(body, R());
  clearResources();
  PackWriter w;
  w.raw(kPackMagic, sizeof kPackMagic);
  w.number64(checksum(body.bytes().data(), body.bytes().size(), 0));
  w.raw(body.bytes().data(), body.bytes().size());
  // Written beside and renamed, so that a reader never meets half a pack.
  const std::filesystem::path path = std::filesystem::path(packFolder) / kPackName;
  const std::filesystem::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(w.bytes().data(), (std::streamsize)w.bytes().size());
    if (!out.flush()) {
      if (error) *error = part.string() + ": cannot be written";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, path, ec);
  if (ec) {
    if (error) *error = path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool resourcesFromPack() { return R().fromPack; }

std::string resourceFolderBeside(const std::string& modulePath) {
  return (std::filesystem::path(modulePath).parent_path() / "KorvelixPlugin.resources").string();
}

void clearResources() { R() = Resources(); }

bool indexString(int listID, int index, std::string* out) {
  auto it = R().lists.find(listID);
  if (it == R().lists.end() || index < 1 || index > (int)it->second.size()) return false;
  if (out) *out = it->second[index - 1];
  return true;
}

const std::vector<std::string>* stringList(int listID) {
  auto it = R().lists.find(listID);
  return it == R().lists.end() ? nullptr : &it->second;
}

const std::vector<std::string>* menuItems(int menuID) {
  auto it = R().menus.find(menuID);
  return it == R().menus.end() ? nullptr : &it->second;
}

int menuFirstID(int menuID) {
  auto it = R().menuFirstIDs.find(menuID);
  return it == R().menuFirstIDs.end() ? 1 : it->second;
}

std::string iconFile(int iconID) {
  if (!R().iconNames.count(iconID) || R().folder.empty()) return "";
  std::filesystem::path p = std::filesystem::path(R().folder) / "icons" / (std::to_string(iconID) + ".svg");
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec) ? p.string() : "";
}

bool dialogSize(int dialogID, int* width, int* height) {
  auto it = R().dialogSizes.find(dialogID);
  if (it == R().dialogSizes.end()) return false;
  *width = it->second.first;
  *height = it->second.second;
  return true;
}

const std::vector<DialogItemResource>* dialogItems(int dialogID) {
  auto it = R().dialogItems.find(dialogID);
  return it == R().dialogItems.end() ? nullptr : &it->second;
}

std::string dialogName(int dialogID) {
  auto it = R().dialogs.find(dialogID);
  return it == R().dialogs.end() ? std::string() : it->second;
}

}  // namespace korvhost
