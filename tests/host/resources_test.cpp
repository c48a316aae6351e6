// The resource folder's pack stands for its TOML files: read, it gives
// every list, menu, icon and dialog the files give, and it is passed by
// (the files parsed instead) once a file was edited or the pack is damaged.
// A resource file that is no regular file of bounded size, and a folder
// that gives no texts, are refused with a message naming them and why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Puts `what` where `file` was: "fifo", "zero" (a link to /dev/zero),
// "huge" (a sparse file one byte past the largest read), or bytes.
void replaceWith(const fs::path& file, const std::string& what) {
  fs::remove(file);
  if (what == "fifo") {
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  } else if (what == "zero") {
    fs::create_symlink("/dev/zero", file);
  } else if (what == "huge") {
    std::ofstream(file, std::ios::binary) << "x";
    ASSERT_EQ(truncate(file.c_str(), (off_t)kMaxResourceFileBytes + 1), 0);
  } else {
    std::ofstream(file, std::ios::binary) << what;
  }
}

TEST_F(ResourcePack, IsPassedByWhenDamaged) {
  const fs::path pack = folder_ / "resources.pack";
  const std::string bytes = readAll(pack);
  // The pack's first "PD", HP-GL's tool-down command, made a tool-up one:
  // the same length, every count and length still right.
  const size_t penDown = bytes.find("PD");
  ASSERT_NE(penDown, std::string::npos);
  std::string penUp = bytes;
  penUp[penDown + 1] = 'U';
  const std::string headKept = bytes.substr(0, 32) + std::string(bytes.size() - 32, '\xff');
  for (const std::string& damaged : {penUp, bytes.substr(0, bytes.size() / 2), bytes + "x", std::string("KORV"),
                                     headKept, std::string("fifo"), std::string("zero"), std::string("huge")}) {
    replaceWith(pack, damaged);
    EXPECT_EQ(load(), fromToml_) << damaged.substr(0, 8);
    EXPECT_FALSE(resourcesFromPack()) << damaged.substr(0, 8);
  }
}

TEST_F(ResourcePack, AFileThatIsNoRegularFileOfBoundedSizeIsRefused) {
  for (const char* what : {"fifo", "zero", "huge"}) {
    replaceWith(folder_ / "alerts.toml", what);
    std::string error;
    EXPECT_FALSE(loadResources(folder_.string(), &error)) << what;
    EXPECT_EQ(stringList(1), nullptr) << "nothing is left loaded";
    EXPECT_NE(error.find((folder_ / "alerts.toml").string()), std::string::npos) << error;
    const char* why = std::string(what) == "huge" ? "is larger than 16 MB, the largest resource file read"
                                                    : "is not a regular file (a device, pipe or socket)";
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
}

TEST(ResourceFolder, ThatGivesNoTextsIsRefusedByName) {
  KorvTempFolder folder{"korv-resources"};
  const std::string name = folder.string();
  struct Case {
    const char* files;  // what the folder holds
    const char* why;
  };
  const Case cases[] = {
      {"", "holds no TOML files"},
      {"pack", "holds no TOML files (its resources.pack is read only beside the TOML files it was made from)"},
      {"icons", "gives no texts: its TOML files hold no string list"},
  };
  const fs::path source = fs::path(KORV_SOURCE_DIR) / "plugin/resources/KorvelixPlugin.resources";
  for (const Case& c : cases) {
    for (const auto& e : fs::directory_iterator(folder.path())) fs::remove_all(e.path());
    if (std::string(c.files) == "pack") {
      KorvTempFolder whole{"korv-resources"};
      fs::copy(source, whole.path(), fs::copy_options::recursive);
      std::string error;
      ASSERT_TRUE(writeResourcePack(whole.string(), name, &error)) << error;
    }
    if (std::string(c.files) == "icons") fs::copy(source / "icons.toml", folder / "icons.toml");
    std::string error;
    EXPECT_FALSE(loadResources(name, &error)) << c.files;
    EXPECT_EQ(error, "the resource folder " + name + " " + c.why);
    // The pack tool makes no pack of them either.
    EXPECT_FALSE(writeResourcePack(name, name, &error)) << c.files;
  }
}

}  // namespace
