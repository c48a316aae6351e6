// The README's road to the tool-head section: a preference file that offers
// it for the model, and a korvelix-host script that chooses the parking
// point, a step, moves it and sends the head into a plot file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/E2ESupport.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(ToolHeadScript, APreferenceFileOffersTheSectionAndTheScriptSendsTheHead) {
  KorvTempFolder temp{"korv-toolhead-script"};
  const fs::path dir = temp.path();
  const std::string build = KORV_BUILD_DIR, source = KORV_SOURCE_DIR;
  std::ofstream(dir / "prefs.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "  <key>QVR SummaCut R 60 3.0</key>\n  <dict>\n"
         "    <key>KVL_PlToolHeadOrigin</key><true/>\n"
         "    <key>KVL_SOX_Method</key><integer>4</integer>\n"
         "  </dict>\n</dict>\n</plist>\n";
  std::ofstream(dir / "head.txt") << "click palette 206\nclick palette 199\nclick palette 173\n"
                                     "expect palette 144 10\nclick palette 150\n";
  const std::string env = "HOME=" + dir.string() + " XDG_DATA_HOME=" + (dir / "share").string() +
                          " XDG_DATA_DIRS=" + (dir / "system").string() + " XDG_CONFIG_HOME=" +
                          (dir / "config").string() + " ";
  const int status = std::system((env + build + "/korvelix-host --plugin " + build + "/KorvelixPlugin.so --drawing " +
                                  source + "/examples/sample.svg --prefs " + (dir / "prefs.plist").string() +
                                  " --script " + (dir / "head.txt").string() + " --out " + (dir / "out").string() +
                                  " > " + (dir / "log.txt").string() + " 2>&1")
                                     .c_str());
  ASSERT_EQ(status, 0) << korvReadFile(dir / "log.txt");
  const fs::path file = dir / "out" / "QVR_sample.svg" / "QVR_sample.svg.TXT";
  ASSERT_TRUE(fs::exists(file)) << korvReadFile(dir / "log.txt");
  EXPECT_FALSE(korvReadFile(file).empty());
  // The key stays in the preference file with the model's other settings.
  EXPECT_NE(korvReadFile(dir / "prefs.plist").find("<key>KVL_PlToolHeadOrigin</key>\n\t\t<true/>"),
            std::string::npos);
}

}  // namespace
