// Texts of the system's in the plug-in's Mac Roman.
#include "plugin/core/QVRmacRoman.h"

#include "platform/corefoundation/CFConsole.h"

namespace {

// An ASCII character, a control as \xHH.
void appendAscii(std::string* out, unsigned char c) { *out += KorvPrintableText(std::string(1, (char)c)); }

}  // namespace

std::string QVR_macRomanOf(CFStringRef s) {
  std::string out;
  const CFIndex length = s ? CFStringGetLength(s) : 0;
  for (CFIndex k = 0; k < length; ++k) {
    const UniChar u = CFStringGetCharacterAtIndex(s, k);
    if (u < 0x80) {
      appendAscii(&out, (unsigned char)u);
      continue;
    }
    // A character beyond the first plane is one '?', not one for each half.
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < length) {
      const UniChar low = CFStringGetCharacterAtIndex(s, k + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) ++k;
    }
    char one[2] = {'?', '\0'};
    CFStringRef c = CFStringCreateWithCharacters(kCFAllocatorDefault, &u, 1);
    if (!c || !CFStringGetCString(c, one, sizeof one, kCFStringEncodingMacRoman)) one[0] = '?';
    if (c) CFRelease(c);
    out += one[0];
  }
  return out;
}

std::string QVR_macRomanOf(const std::string& utf8) {
  CFStringRef s = CFStringCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(utf8.data()),
                                          (CFIndex)utf8.size(), kCFStringEncodingUTF8, false);
  if (!s) {
    std::string out;
    for (unsigned char c : utf8) {
      if (c < 0x80) appendAscii(&out, c);
      else out += '?';
    }
    return out;
  }
  std::string out = QVR_macRomanOf(s);
  CFRelease(s);
  return out;
}
