// The catalogue's texts in the resource file: one unique, short name per
// model, and the plotter menu with its maker headings.
#include <set>
#include <string>

#include "platform/host/resources.h"
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "tests/catalogue/CatalogueTestSupport.h"

namespace {

class CatalogueResourcesTest : public KorvTest {};

TEST_F(CatalogueResourcesTest, EveryModelHasAUniqueShortName) {
  std::set<std::string> names;
  for (const int32_t d : korvCatalogueModels()) {
    std::string name;
    ASSERT_TRUE(korvhost::indexString(19999, d - 20000, &name)) << d;
    EXPECT_FALSE(name.empty()) << d;
    // The per-model preference prefix "QVR <name> <version>" must fit its
    // 255-byte member with room for the version.
    EXPECT_LE(name.size(), 63u) << d;
    EXPECT_TRUE(names.insert(name).second) << "name used twice: " << name;
  }
  EXPECT_EQ(names.size(), 480u);
  std::string name;
  ASSERT_TRUE(korvhost::indexString(19999, 411, &name));
  EXPECT_EQ(name, "SummaCut R 60");
}

TEST_F(CatalogueResourcesTest, PlotterMenuHasOneRowPerSubGroupAndTheMakerHeadings) {
  const std::vector<std::string>* items = korvhost::menuItems(19029);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->size(), 169u);
  for (int k = 0; k < kQVR_MakerGroupCount; k++) {
    const QVR_MakerGroup& m = kQVR_MakerGroups[k];
    if (m.group == 0) continue;  // the first maker has no heading row
    EXPECT_EQ((*items)[m.group], m.maker);
  }
  EXPECT_EQ((*items)[142], "SummaCut R");
  EXPECT_EQ((*items)[0], "Allen 2xx");
}

}  // namespace
