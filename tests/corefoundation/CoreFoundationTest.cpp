// The Core Foundation stand-in: text conversions, numbers, URLs, bundles and
// XML property lists, as the plug-in and the device bundle rely on them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/corefoundation/CoreFoundation.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Exercises Core Foundation calls and compares the outcome with exact values: text in several
// encodings, number conversions, URL paths, bundle lookup and XML property lists. Small helpers
// turn a reference into a std::string, or a path into a URL, so that a test compares plain text.
// No test passes objects on to another, and the two that need real files work in a temporary
// folder. Ownership follows the Create rule: a test releases what a Create or Copy call returned,
// but not what a Get call returned.
std::string utf8(CFStringRef s) {
  char buffer[1024];
  // Null, a failed conversion and a text too long for the buffer all give "(null)", so a mismatch
  // is reported as text instead of crashing the test.
  return s && CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8) ? buffer : "(null)";
}

// The length passed counts the terminating zero: "/data//share/" has 13 characters and goes in as
// 14. The caller owns the URL, which is null when the path is refused.
CFURLRef urlOf(const char* path, bool isDirectory) {
  return CFURLCreateFromFileSystemRepresentation(nullptr, (const UInt8*)path, (CFIndex)std::strlen(path) + 1,
                                                 isDirectory);
}

std::string pathOf(CFURLRef url) {
  char path[4096];
  return CFURLGetFileSystemRepresentation(url, true, (UInt8*)path, sizeof path) ? path : "(null)";
}

TEST(CFStringTest, ConvertsBetweenTheEncodingsItNames) {
  struct Case {
    const char* bytes;
    CFStringEncoding from;
    const char* utf8;  // null: refused
  } cases[] = {
      {"Plotter \x8e" "t\x8e", kCFStringEncodingMacRoman, "Plotter \xc3\xa9t\xc3\xa9"},
      {"\xa5\xdb", kCFStringEncodingMacRoman, "\xe2\x80\xa2\xe2\x82\xac"},
      {"caf\xe9", kCFStringEncodingISOLatin1, "caf\xc3\xa9"},
      {"caf\xe9", kCFStringEncodingASCII, nullptr},
      {"caf\xc3", kCFStringEncodingUTF8, nullptr},
      {"\xed\xa0\x80", kCFStringEncodingUTF8, nullptr},
      {"\xf0\x9f\x96\x8a", kCFStringEncodingUTF8, "\xf0\x9f\x96\x8a"},
  };
  // Among the refused rows, "caf\xc3" ends inside a two-byte sequence and "\xed\xa0\x80" would be
  // the surrogate U+D800, which UTF-8 does not allow.
  for (const Case& c : cases) {
    CFStringRef s = CFStringCreateWithCString(nullptr, c.bytes, c.from);
    if (!c.utf8) {
      EXPECT_EQ(s, nullptr) << c.bytes;
      continue;
    }
    ASSERT_NE(s, nullptr) << c.bytes;
    EXPECT_EQ(utf8(s), c.utf8);
    // Converting back to the source encoding must give the original bytes, which shows that
    // nothing was replaced on the way in.
    char back[64];
    EXPECT_TRUE(CFStringGetCString(s, back, sizeof back, c.from));
    EXPECT_STREQ(back, c.bytes);
    CFRelease(s);
  }
  // The character is U+1F58A, above U+FFFF, so its four UTF-8 bytes become a surrogate pair of two
  // units.
  EXPECT_EQ(CFStringGetLength(CFSTR("\xf0\x9f\x96\x8a")), 2) << "counted in UTF-16 units";
}

TEST(CFStringTest, ACStringThatDoesNotFitIsRefusedEmpty) {
  // The buffer starts filled so that the emptying shows. "four" needs five bytes with its
  // terminator, while "abc" fills the four exactly.
  char buffer[4] = "xyz";
  EXPECT_FALSE(CFStringGetCString(CFSTR("four"), buffer, sizeof buffer, kCFStringEncodingASCII));
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(CFStringGetCString(CFSTR("abc"), buffer, sizeof buffer, kCFStringEncodingASCII));
  // Size is not the reason here: the single character would fit, but it has no ASCII form.
  EXPECT_FALSE(CFStringGetCString(CFSTR("\xc3\xa9"), buffer, sizeof buffer, kCFStringEncodingASCII));
}

TEST(CFStringTest, ConstantsIgnoreRetainAndRelease) {
  CFStringRef a = CFSTR("No device");
  EXPECT_EQ(a, CFSTR("No device"));
  // No retain precedes these two releases. A string from a Create call would be gone after the
  // first.
  CFRelease(a);
  CFRelease(a);
  EXPECT_EQ(utf8(a), "No device");
}

// One string for each text, however many share a beginning; bytes that are
// no UTF-8 are read as Mac Roman, ASCII around other characters as it is.
TEST(CFStringTest, ConstantsAreOneStringForEachText) {
  CFStringRef tile = CFSTR("QVR_doc.svg_X1_Y2.TXT");
  EXPECT_EQ(tile, CFSTR("QVR_doc.svg_X1_Y2.TXT"));
  EXPECT_NE(tile, CFSTR("QVR_doc.svg_X1_Y20.TXT"));
  EXPECT_NE(CFSTR(""), tile);
  EXPECT_EQ(CFStringGetLength(CFSTR("")), 0);
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  CFStringRef roman = CFSTR("a\xa5" "b");
  EXPECT_EQ(roman, CFSTR("a\xa5" "b"));
  EXPECT_EQ(utf8(roman), "a\xe2\x80\xa2" "b");
  EXPECT_EQ(utf8(CFSTR("caf\xc3\xa9 \xf0\x9f\x96\x8a ok")), "caf\xc3\xa9 \xf0\x9f\x96\x8a ok");
}

TEST(CFNumberTest, ConversionsSayWhenTheyLoseSomething) {
  double d = 493.6;
  CFNumberRef n = CFNumberCreate(nullptr, kCFNumberDoubleType, &d);
  SInt32 i = 0;
  // A false return does not mean that nothing was written: 493.6 is cut to 493 and stored, and
  // false reports the lost fraction.
  EXPECT_FALSE(CFNumberGetValue(n, kCFNumberSInt32Type, &i));
  EXPECT_EQ(i, 493);
  CFRelease(n);

  // 300 lies outside the signed 8-bit range of -128 to 127, yet a double holds it exactly.
  SInt64 big = 300;
  n = CFNumberCreate(nullptr, kCFNumberSInt64Type, &big);
  SInt8 c = 0;
  EXPECT_FALSE(CFNumberGetValue(n, kCFNumberSInt8Type, &c));
  EXPECT_TRUE(CFNumberGetValue(n, kCFNumberFloat64Type, &d));
  EXPECT_EQ(d, 300.0);
  CFRelease(n);

  d = 1e300;
  n = CFNumberCreate(nullptr, kCFNumberDoubleType, &d);
  SInt64 out = 7;
  EXPECT_FALSE(CFNumberGetValue(n, kCFNumberSInt64Type, &out)) << "out of range";
  CFRelease(n);
}

TEST(CFURLTest, AppendsOnlyOneSafeComponent) {
  CFURLRef folder = urlOf("/data//share/", true);
  EXPECT_EQ(pathOf(folder), "/data/share");
  CFURLRef child = CFURLCreateCopyAppendingPathComponent(nullptr, folder, CFSTR("Korvelix.bundle"), true);
  EXPECT_EQ(pathOf(child), "/data/share/Korvelix.bundle");
  CFURLRef parent = CFURLCreateCopyDeletingLastPathComponent(nullptr, child);
  EXPECT_EQ(pathOf(parent), "/data/share");
  // A component must name one entry directly inside the folder, so the empty name, the dot names
  // and a name with a slash give null and leave nothing to release.
  for (CFStringRef bad : {CFSTR(""), CFSTR("."), CFSTR(".."), CFSTR("a/b")})
    EXPECT_EQ(CFURLCreateCopyAppendingPathComponent(nullptr, folder, bad, false), nullptr) << utf8(bad);
  EXPECT_EQ(CFURLCreateCopyAppendingPathComponent(nullptr, nullptr, CFSTR("x"), false), nullptr);
  EXPECT_EQ(urlOf("relative/path", false), nullptr);
  // The child path has 27 characters and needs 28 bytes with its terminator, so eight must be
  // refused.
  char tiny[8];
  EXPECT_FALSE(CFURLGetFileSystemRepresentation(child, true, (UInt8*)tiny, sizeof tiny));
  CFRelease(parent);
  CFRelease(child);
  CFRelease(folder);
}

TEST(CFBundleTest, ABundleIsKnownByItsIdentifierWhileItLives) {
  KorvTempFolder tmp("korv-cf");
  std::string bundle = tmp.string() + "/Spool.bundle";
  // Only the folder is made, never spool.so itself. The executable's URL can therefore still be
  // formed, while looking up a function finds nothing to load.
  fs::create_directories(bundle + "/Contents/Linux");
  std::ofstream(bundle + "/Contents/Info.plist")
      << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
         "<key>CFBundleIdentifier</key><string>test.korv.identifier</string>"
         "<key>CFBundleExecutable</key><string>spool.so</string></dict></plist>";
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, (const UInt8*)bundle.c_str(),
                                                         (CFIndex)bundle.size() + 1, true);
  CFBundleRef b = CFBundleCreate(nullptr, url);
  ASSERT_NE(b, nullptr);
  // Creating the bundle again returns the same object with one more reference, so it takes two
  // releases to end it. After the first it must still be found by its identifier.
  EXPECT_EQ(CFBundleCreate(nullptr, url), b);
  CFRelease(b);
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("test.korv.identifier")), b);
  CFURLRef exe = CFBundleCopyExecutableURL(b);
  // The expected path is made canonical because the temporary folder may itself be reached through
  // a link.
  EXPECT_EQ(pathOf(exe), fs::canonical(bundle).string() + "/Contents/Linux/spool.so");
  EXPECT_EQ(CFBundleGetFunctionPointerForName(b, CFSTR("anything")), nullptr) << "no executable to load";
  CFRelease(exe);
  CFRelease(b);
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("test.korv.identifier")), nullptr);

  CFURLRef missing = CFURLCreateCopyAppendingPathComponent(nullptr, url, CFSTR("none.bundle"), true);
  EXPECT_EQ(CFBundleCreate(nullptr, missing), nullptr);
  CFRelease(missing);
  CFRelease(url);
}

TEST(CFPropertyListTest, TicketValuesSurviveTheXMLRoundTrip) {
  CFMutableDictionaryRef d =
      CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  // The value holds a control character that XML 1.0 cannot carry as plain text, and markup
  // characters that need escaping. Both must come back unchanged.
  CFDictionarySetValue(d, CFSTR("Plotfile terminator :"), CFSTR("\x03;<&>"));
  CFIndex id = 17008;
  CFNumberRef n = CFNumberCreate(nullptr, kCFNumberCFIndexType, &id);
  CFDictionarySetValue(d, CFSTR("Plotter emulation ID :"), n);
  // The dictionary's type callbacks retain each value, so the test can drop its own reference at
  // once.
  CFRelease(n);
  // With a signed char, 129 is stored as 129 - 256 = -127, which is the number expected in the XML
  // below.
  char pipe = (char)129;
  n = CFNumberCreate(nullptr, kCFNumberCharType, &pipe);
  CFDictionarySetValue(d, CFSTR("QVR_USB_PIPEIN :"), n);
  CFRelease(n);
  double tiles = 2.5;
  n = CFNumberCreate(nullptr, kCFNumberDoubleType, &tiles);
  CFDictionarySetValue(d, CFSTR("X Tile :"), n);
  CFRelease(n);

  CFDataRef xml = CFPropertyListCreateXMLData(nullptr, d);
  ASSERT_NE(xml, nullptr);
  std::string text((const char*)CFDataGetBytePtr(xml), (size_t)CFDataGetLength(xml));
  EXPECT_LT(text.find("Plotfile terminator"), text.find("Plotter emulation ID")) << "keys in sorted order";
  EXPECT_NE(text.find("<integer>-127</integer>"), std::string::npos);

  CFStringRef error = nullptr;
  CFPropertyListRef back = CFPropertyListCreateFromXMLData(nullptr, xml, kCFPropertyListImmutable, &error);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(error, nullptr);
  // The casts below are unchecked, so the test stops here if the parsed root is not a dictionary.
  ASSERT_EQ(CFGetTypeID(back), CFDictionaryGetTypeID());
  CFDictionaryRef r = static_cast<CFDictionaryRef>(back);
  EXPECT_EQ(utf8(static_cast<CFStringRef>(CFDictionaryGetValue(r, CFSTR("Plotfile terminator :")))), "\x03;<&>");
  // Reading -127 as a signed byte into an unsigned one keeps the bits 0x81, which gives 129 again.
  UInt8 pipeIn = 0;
  EXPECT_TRUE(CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(r, CFSTR("QVR_USB_PIPEIN :"))),
                               kCFNumberSInt8Type, &pipeIn));
  EXPECT_EQ(pipeIn, 129);
  double x = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(r, CFSTR("X Tile :"))), kCFNumberDoubleType, &x);
  EXPECT_EQ(x, 2.5);
  CFRelease(back);
  CFRelease(xml);
  CFRelease(d);
}

TEST(CFPropertyListTest, BrokenXMLIsRefusedWithAReason) {
  const char* inputs[] = {"<plist><dict><key>x</key>", "", "not xml at all"};
  for (const char* input : inputs) {
    CFDataRef data = CFDataCreate(nullptr, (const UInt8*)input, (CFIndex)std::strlen(input));
    CFStringRef error = nullptr;
    EXPECT_EQ(CFPropertyListCreateFromXMLData(nullptr, data, 0, &error), nullptr) << input;
    EXPECT_NE(error, nullptr) << input;
    // The reason is handed over with ownership, so it is released for each input.
    if (error) CFRelease(error);
    CFRelease(data);
  }
  // The 200 arrays are properly closed, so the refusal can come only from their depth. Null for
  // the error shows that the reason is optional.
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += "<array>";
  for (int i = 0; i < 200; ++i) deep += "</array>";
  deep = "<?xml version=\"1.0\"?><plist version=\"1.0\">" + deep + "</plist>";
  CFDataRef data = CFDataCreate(nullptr, (const UInt8*)deep.data(), (CFIndex)deep.size());
  EXPECT_EQ(CFPropertyListCreateFromXMLData(nullptr, data, 0, nullptr), nullptr) << "nesting is bounded";
  CFRelease(data);
}

TEST(CFURLTest, WritesWholeFilesWithoutFollowingLinks) {
  KorvTempFolder tmp("korv-cf");
  std::string file = tmp.string() + "/ticket.plist";
  // The temporary stream closes at the end of this statement, so the old content is on disk before
  // it is replaced. Being longer than "new", it would leave a tail if the file were not cut.
  std::ofstream(file) << "an older and longer content";
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, (const UInt8*)file.c_str(),
                                                         (CFIndex)file.size() + 1, false);
  CFDataRef data = CFDataCreate(nullptr, (const UInt8*)"new", 3);
  EXPECT_TRUE(CFURLWriteDataAndPropertiesToResource(url, data, nullptr, nullptr));
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");

  // The link leads to an existing, writable file, so the failure below is due to the link and not
  // to its target.
  std::string link = tmp.string() + "/link.plist";
  fs::create_symlink(file, link);
  CFURLRef linkURL = CFURLCreateFromFileSystemRepresentation(nullptr, (const UInt8*)link.c_str(),
                                                             (CFIndex)link.size() + 1, false);
  SInt32 error = 0;
  EXPECT_FALSE(CFURLWriteDataAndPropertiesToResource(linkURL, data, nullptr, &error));
  EXPECT_NE(error, 0);
  CFRelease(linkURL);
  CFRelease(data);
  CFRelease(url);
}

}  // namespace
