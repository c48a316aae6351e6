// Resource folder reader: string lists, menus, icons and dialogs from the
// TOML files, or from the pack made of them at build time while it matches
// them.
#include "platform/host/resources.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <toml++/toml.h>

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
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".toml") paths.push_back(e.path());
  std::sort(paths.begin(), paths.end());
  for (const fs::path& p : paths) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
      if (error) *error = p.string() + ": cannot be read";
      return false;
    }
    files->push_back(TomlFile{p.string(), p.filename().string(), text.str()});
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
// parsing: the magic, the sum of the files it was made from, then each
// table of Resources in turn (numbers as 4 bytes, little-endian; a text as
// its length and its bytes; a table as its count and its rows).
const char kPackMagic[8] = {'K', 'O', 'R', 'V', 'R', 'P', 'K', '1'};
const char* const kPackName = "resources.pack";

// FNV-1a over the files' names and texts: the pack holds the sum of the
// files it was made from, and is read only beside files of the same sum.
uint64_t sumOf(const std::vector<TomlFile>& files) {
  uint64_t h = 14695981039346656037ull;
  auto add = [&h](const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;  // ends each text
  };
  for (const TomlFile& f : files) {
    add(f.name);
    add(f.text);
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
    return (int)(int32_t)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24);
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

// The pack of `folder` when it was made from `files`: true with R() filled.
bool readPack(const std::string& folder, const std::vector<TomlFile>& files) {
  std::ifstream in(std::filesystem::path(folder) / kPackName, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string pack = bytes.str();
  PackReader reader(pack.data(), pack.size());
  char magic[sizeof kPackMagic];
  uint64_t sum = 0;
  unsigned char sumBytes[8] = {};
  if (!reader.raw(magic, sizeof magic) || std::memcmp(magic, kPackMagic, sizeof magic) != 0) return false;
  reader.raw(sumBytes, sizeof sumBytes);
  for (int k = 7; k >= 0; --k) sum = sum << 8 | sumBytes[k];
  if (!reader.ok() || sum != sumOf(files)) return false;
  Resources read;
  packTables(reader, read);
  if (!reader.ok() || !reader.atEnd()) return false;
  read.folder = folder;
  read.fromPack = true;
  R() = std::move(read);
  return true;
}

}  // namespace

bool loadResources(const std::string& folder, std::string* error) {
  clearResources();
  std::vector<TomlFile> files;
  if (!readTomlFiles(folder, &files, error)) return false;
  if (readPack(folder, files)) return true;
  R().folder = folder;
  for (const TomlFile& f : files)
    if (!readToml(f, error)) return false;
  return true;
}

bool writeResourcePack(const std::string& folder, const std::string& packFolder, std::string* error) {
  clearResources();
  std::vector<TomlFile> files;
  if (!readTomlFiles(folder, &files, error)) return false;
  for (const TomlFile& f : files)
    if (!readToml(f, error)) return false;
  PackWriter w;
  w.raw(kPackMagic, sizeof kPackMagic);
  const uint64_t sum = sumOf(files);
  for (int k = 0; k < 8; ++k) {
    const unsigned char b = (unsigned char)(sum >> (8 * k));
    w.raw(&b, 1);
  }
  packTables(w, R());
  clearResources();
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
