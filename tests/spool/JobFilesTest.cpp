// Names and creation of the items of a plot job, shared by the spool tree and
// the job driver: one usable folder entry from any base and tail, a name read
// from bytes cut short, and the first free numbered name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/carbon/Files.h"
#include "platform/carbon/CarbonHost.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/devicelink/QVRjobFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

TEST(SafeName, MakesOneUsableEntryAndCutsTheBaseOnly) {
  const std::u16string a249(249, u'a');
  const std::u16string euro70(70, u'\u20AC');  // 3 bytes each in UTF-8
  const struct {
    std::u16string base, tail;
    size_t maxBytes;
    std::u16string expected;
  } cases[] = {
      {u"drawing.svg", u"", 200, u"drawing.svg"},
      {u"a/b\x01" u"c\x7F", u"", 200, u"a_b_c_"},
      {u"a\x9B" u"2J\x85" u"b", u"", 200, u"a_2J_b"},                // C1 controls too
      {u".", u"", 200, u"_"},
      {u"..", u"", 200, u"_"},
      {u"a\xD800" u"b\xDC00", u"", 200, u"ab"},                       // broken UTF-16 is dropped
      {euro70, u"", 200, euro70.substr(0, 66)},                          // 198 bytes: no half character
      {a249 + u"\U0001F600b", u".TXT", 255, a249 + u".TXT"},            // a pair is never split
      {u"a\U0001F600b", u"", 200, u"a\U0001F600b"},                     // nor dropped when it fits
      {a249 + u"bb", u"-C2.TXT", 255, a249.substr(0, 248) + u"-C2.TXT"},  // the tail stays whole
      {u"", u".TXT", 255, u".TXT"},
  };
  for (const auto& c : cases) EXPECT_EQ(QVR_safeName(c.base, c.tail, c.maxBytes), c.expected);
}

// A name of bytes that a file reference (FSSpec) may have cut short: whole
// characters only, and Mac Roman only for what is no UTF-8 at all.
TEST(NameFromBytes, KeepsWholeCharactersOfUTF8) {
  const struct {
    std::string bytes;
    std::u16string expected;
  } cases[] = {
      {"drawing", u"drawing"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
      {"ab\xC3", u"ab"},                           // a 2-byte character cut after its first
      {"ab\xE2\x82", u"ab"},                       // a 3-byte one cut after two
      {"ab\xF0\x9F\x98", u"ab"},                   // a 4-byte one cut after three
      {"ab\xF0\x9F\x98\x80", u"ab\U0001F600"},     // whole
      {"caf\x8E", u"caf\u00E9"},                    // no UTF-8: Mac Roman
      {"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QVR_nameFromBytes(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()), c.expected)
        << c.bytes;
  }
}

// A text of the system's (UTF-8) as a message carries it (Mac Roman), so
// that an alert shows its accented letters, not their bytes.
TEST(MacRomanOf, KeepsWhatMacRomanHasAndMarksTheRest) {
  const struct {
    std::string utf8, expected;
  } cases[] = {
      {"/home/j\xC3\xBCrgen/Entw\xC3\xBCrfe", "/home/j\x9Frgen/Entw\x9Frfe"},
      {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "\x8Et\x8E \xDB"},  // the euro sign is Mac Roman's too
      {"a\xD0\x96" "b\xF0\x9F\x98\x80" "c", "a?b?c"},  // Cyrillic; one mark for a pair
      {"caf\x8E", "caf?"},                                   // no UTF-8
      {"", ""},
      // Controls from outside (a port's path, a plotter's answer) neither
      // break the message nor steer a terminal: a C0 control or DEL as
      // \xHH, a C1 control (Mac Roman has none) as '?', also where the
      // text is no UTF-8.
      {"tty\x1B[31mred\r\nx\t\x7F", "tty\\x1B[31mred\\x0D\\x0Ax\\x09\\x7F"},
      {"a\xC2\x9B" "2J\xC2\x85" "b", "a?2J?b"},
      {"\x9B" "2J\x1B", "?2J\\x1B"},
  };
  for (const auto& c : cases) EXPECT_EQ(QVR_macRomanOf(c.utf8), c.expected) << c.utf8;
}

// The numbers in names read as the host writes a whole number, also where
// its reals are no longer exact.
using NumberText = KorvTest;

TEST_F(NumberText, ReadsAsTheHostWritesTheNumber) {
  for (const UInt32 n : {0u, 7u, 10u, 999u, 1000u, 16777215u, 16777216u, 16777217u, 4294967295u}) {
    unsigned char text[256] = {0};
    sAIUser->AIRealToString((AIReal)n, 0, text);
    EXPECT_EQ(QVR_numberText(n), std::u16string(text + 1, text + 1 + text[0])) << n;
  }
}

class FirstFreeItem : public KorvTest {
 protected:
  KorvTempFolder temp{"korv-jobfiles"};
  const fs::path dir = temp.path();
  FSRef folder{};
  void SetUp() override {
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.c_str()), &folder, nullptr), noErr);
  }
  void TearDown() override { korvcarbon::reset(); }
  FSRef made{};
  FSSpec madeSpec{};
  QVR_NewItem make(bool makeFolder, UInt32* number, std::u16string* name) {
    return QVR_makeFirstFreeItem(folder, makeFolder, number,
                                 [](UInt32 n) { return QVR_numberedName(u"job", n); }, &made, name, &madeSpec);
  }
  // The FSSpec the creation gave names the item made, by its name.
  void expectSpecNamesMade(const std::string& name) {
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(madeSpec.name + 1), madeSpec.name[0]), name);
    FSRef back;
    ASSERT_EQ(FSpMakeFSRef(&madeSpec, &back), noErr);
    EXPECT_EQ(FSCompareFSRefs(&back, &made), noErr);
  }
};

TEST_F(FirstFreeItem, TakenNamesMoveTheNumberOnUntilTheLast) {
  std::ofstream(dir / "job") << "kept";
  fs::create_directory(dir / "job-2");
  UInt32 number = 1;
  std::u16string name;
  ASSERT_EQ(make(false, &number, &name), QVR_NewItem::kMade);
  EXPECT_EQ(number, 3u);
  EXPECT_EQ(name, u"job-3");
  EXPECT_TRUE(fs::is_regular_file(dir / "job-3"));
  expectSpecNamesMade("job-3");
  std::ifstream kept(dir / "job");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");

  ASSERT_EQ(make(true, &number, &name), QVR_NewItem::kMade);
  EXPECT_EQ(name, u"job-4");
  EXPECT_TRUE(fs::is_directory(dir / "job-4"));
  expectSpecNamesMade("job-4");

  number = 997;
  std::ofstream(dir / "job-997");
  std::ofstream(dir / "job-998");
  EXPECT_EQ(make(false, &number, &name), QVR_NewItem::kNamesUsedUp);
  EXPECT_FALSE(fs::exists(dir / "job-999"));
}

TEST_F(FirstFreeItem, ANameThatCannotBeAnEntryTouchesNothing) {
  UInt32 number = 1;
  std::u16string name;
  FSRef made;
  EXPECT_EQ(QVR_makeFirstFreeItem(folder, false, &number, [](UInt32) { return std::u16string(); }, &made, &name),
            QVR_NewItem::kUnnamed);
  EXPECT_EQ(QVR_makeFirstFreeItem(folder, false, &number, [](UInt32) { return std::u16string(256, u'x'); }, &made,
                                  &name),
            QVR_NewItem::kUnnamed);
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
