// Resource folder reader: string lists, menus and dialog names from TOML.
#include "platform/host/resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <toml++/toml.h>

namespace korvhost {
namespace {

struct Resources {
  std::map<int, std::vector<std::string>> lists;
  std::map<int, std::vector<std::string>> menus;
  std::map<int, std::string> dialogs;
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
    if (const toml::table* dl = doc["dialog"].as_table()) {
      for (const auto& [key, node] : *dl) {
        int id = std::atoi(std::string(key.str()).c_str());
        const toml::table* t = node.as_table();
        if (t) R().dialogs[id] = t->get("name") ? t->get("name")->value_or(std::string()) : std::string();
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

std::string dialogName(int dialogID) {
  auto it = R().dialogs.find(dialogID);
  return it == R().dialogs.end() ? std::string() : it->second;
}

}  // namespace korvhost
