// Resource folder reader: string lists, menus and dialog names from TOML.
#include "platform/host/resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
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

}  // namespace

bool loadResources(const std::string& folder, std::string* error) {
  clearResources();
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    if (error) *error = "resource folder not found: " + folder;
    return false;
  }
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".toml") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  R().folder = folder;
  for (const auto& p : files) {
    toml::table doc;
    try {
      doc = toml::parse_file(p.string());
    } catch (const toml::parse_error& err) {
      if (error) *error = p.string() + ": " + std::string(err.description());
      return false;
    }
    if (!readFamily(doc, "stringlist", "strings", R().lists, p.string(), error)) return false;
    if (!readFamily(doc, "menu", "items", R().menus, p.string(), error)) return false;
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
          if (error) *error = p.string() + ": icon " + std::to_string(id) + " is defined twice";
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
          if (!readDialogItems(*items, id, p.string(), error)) return false;
      }
    }
  }
  return true;
}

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
