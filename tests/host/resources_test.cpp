// The resource folder's pack stands for its TOML files: read, it gives
// every list, menu, icon and dialog the files give, and it is passed by
// (the files parsed instead) once a file was edited or the pack is damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/host/resources.h"
#include "tests/support/TempFolder.h"

using namespace korvhost;

namespace {

namespace fs = std::filesystem;

// Everything the resources answer, for every number a resource may have.
std::string everything() {
  std::ostringstream out;
  for (int id = 0; id < 32768; ++id) {
    if (const auto* list = stringList(id))
      for (const std::string& s : *list) out << "list " << id << " " << s << "\n";
    if (const auto* menu = menuItems(id))
      for (const std::string& s : *menu) out << "menu " << id << " " << s << "\n";
    if (menuFirstID(id) != 1) out << "first " << id << " " << menuFirstID(id) << "\n";
    if (!iconFile(id).empty()) out << "icon " << id << " " << fs::path(iconFile(id)).filename() << "\n";
    int w = 0, h = 0;
    if (dialogSize(id, &w, &h)) out << "size " << id << " " << w << "x" << h << "\n";
    if (!dialogName(id).empty()) out << "dialog " << id << " " << dialogName(id) << "\n";
    if (const auto* items = dialogItems(id))
      for (const DialogItemResource& i : *items)
        out << "item " << id << " " << i.id << " " << i.type << " " << i.top << " " << i.left << " " << i.bottom
            << " " << i.right << " " << i.text << " " << i.list << " " << i.index << "\n";
  }
  return out.str();
}

class ResourcePack : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(fs::path(KORV_SOURCE_DIR) / "plugin/resources/KorvelixPlugin.resources", folder_.path(),
             fs::copy_options::recursive);
    std::string error;
    ASSERT_TRUE(loadResources(folder_.string(), &error)) << error;
    ASSERT_FALSE(resourcesFromPack()) << "the sources hold no pack";
    fromToml_ = everything();
    ASSERT_TRUE(writeResourcePack(folder_.string(), folder_.string(), &error)) << error;
  }
  void TearDown() override { clearResources(); }

  std::string load() {
    std::string error;
    EXPECT_TRUE(loadResources(folder_.string(), &error)) << error;
    return everything();
  }

  KorvTempFolder folder_{"korv-resources"};
  std::string fromToml_;
};

TEST_F(ResourcePack, GivesWhatTheFilesGive) {
  for (const char* kind : {"list ", "menu ", "first ", "icon ", "size ", "dialog ", "item "})
    EXPECT_NE(("\n" + fromToml_).find(std::string("\n") + kind), std::string::npos) << kind;
  EXPECT_EQ(load(), fromToml_);
  EXPECT_TRUE(resourcesFromPack());
}

TEST_F(ResourcePack, IsPassedByOnceAFileIsEdited) {
  std::ofstream(folder_ / "alerts.toml", std::ios::app) << "\n[stringlist.29999]\nstrings = [\"added\"]\n";
  const std::string edited = load();
  EXPECT_FALSE(resourcesFromPack());
  EXPECT_EQ(edited, fromToml_ + "list 29999 added\n");
  fs::remove(folder_ / "alerts.toml");
  load();
  EXPECT_FALSE(resourcesFromPack()) << "a file taken away";
}

TEST_F(ResourcePack, IsPassedByWhenDamaged) {
  const fs::path pack = folder_ / "resources.pack";
  std::string bytes;
  {
    std::ifstream in(pack, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
  }
  for (const std::string& damaged : {bytes.substr(0, bytes.size() / 2), bytes + "x", std::string("KORV"),
                                     bytes.substr(0, 16) + std::string(64, '\xff')}) {
    std::ofstream(pack, std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_EQ(load(), fromToml_);
    EXPECT_FALSE(resourcesFromPack());
  }
}

}  // namespace
