// Names and creation of the items of a plot job, shared by the spool tree and
// the job driver. Everything is made relative to its folder's reference and
// never over an existing item.
#include "plugin/devicelink/QVRjobFiles.h"

#include <algorithm>

#include "platform/carbon/Files.h"
#include "plugin/core/QVRsuites.h"

namespace {

size_t utf8Bytes(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

size_t utf8Bytes(const std::u16string& s) {
  size_t bytes = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t u = s[i];
    const bool pair = u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF;
    bytes += utf8Bytes(pair ? (char32_t)0x10000 : (char32_t)u);
    if (pair) ++i;
  }
  return bytes;
}

}  // namespace

std::u16string QVR_safeName(const std::u16string& base, const std::u16string& tail, size_t maxBytes) {
  const size_t tailBytes = utf8Bytes(tail);
  // What is kept of the base gathers here; the name is then made in one
  // piece (a job names thousands of files on the same base).
  char16_t kept[kQVR_MaxEntryUnits];
  size_t n = 0, bytes = 0;
  for (size_t i = 0; i < base.size(); ++i) {
    char16_t u = base[i];
    char16_t low = 0;  // the second unit of a pair
    char32_t c = u;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < base.size() && base[i + 1] >= 0xDC00 && base[i + 1] <= 0xDFFF) {
      low = base[++i];
      c = 0x10000;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      continue;
    } else if (u == u'/' || u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
      u = u'_';
      c = u'_';
    }
    const size_t units = low ? 2 : 1;
    if (bytes + utf8Bytes(c) + tailBytes > maxBytes || n + units + tail.size() > kQVR_MaxEntryUnits) break;
    bytes += utf8Bytes(c);
    kept[n++] = u;
    if (low) kept[n++] = low;
  }
  std::u16string out;
  out.reserve(n + tail.size());
  out.append(kept, n).append(tail);
  if (out == u"." || out == u"..") out = u"_";
  return out;
}

std::u16string QVR_charsOf(CFStringRef s) {
  if (!s) return std::u16string();
  std::u16string out((size_t)CFStringGetLength(s), u'\0');
  if (!out.empty()) CFStringGetCharacters(s, CFRangeMake(0, (CFIndex)out.size()), reinterpret_cast<UniChar*>(&out[0]));
  return out;
}

std::u16string QVR_nameFromBytes(const unsigned char* bytes, size_t count) {
  // Back over the continuation bytes of the last character; when its lead
  // byte announces more bytes than follow, the character was cut.
  size_t start = count;
  while (start > 0 && (bytes[start - 1] & 0xC0) == 0x80 && count - start < 3) --start;
  if (start > 0 && bytes[start - 1] >= 0xC0) {
    const unsigned char lead = bytes[start - 1];
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (count - (start - 1) < length) count = start - 1;
  }
  CFStringRef s = CFStringCreateWithBytes(kCFAllocatorDefault, bytes, (CFIndex)count, kCFStringEncodingUTF8, false);
  if (!s) s = CFStringCreateWithBytes(kCFAllocatorDefault, bytes, (CFIndex)count, kCFStringEncodingMacRoman, false);
  std::u16string out = QVR_charsOf(s);
  if (s) CFRelease(s);
  return out;
}

std::string QVR_utf8Of(const std::u16string& name) {
  CFStringRef s = CFStringCreateWithCharacters(kCFAllocatorDefault, reinterpret_cast<const UniChar*>(name.data()),
                                               (CFIndex)name.size());
  std::string out;
  if (s) {
    std::string utf8(name.size() * 3 + 1, '\0');
    if (CFStringGetCString(s, &utf8[0], (CFIndex)utf8.size(), kCFStringEncodingUTF8)) out = utf8.c_str();
    CFRelease(s);
  }
  return out;
}

std::string QVR_pathOf(const FSRef& ref) {
  UInt8 path[4096];
  if (FSRefMakePath(&ref, path, sizeof path) != noErr) return "?";
  return reinterpret_cast<const char*>(path);
}

std::u16string QVR_numberText(UInt32 n) {
  // Whole numbers up to 2^24 are exact as the host's reals and read as their
  // digits; larger ones are said as the host says them.
  if (n <= (UInt32(1) << 24)) {
    char16_t digits[10];
    size_t at = sizeof digits / sizeof digits[0];
    do {
      digits[--at] = (char16_t)(u'0' + n % 10);
      n /= 10;
    } while (n != 0);
    return std::u16string(digits + at, digits + sizeof digits / sizeof digits[0]);
  }
  unsigned char text[256] = {0};
  sAIUser->AIRealToString((AIReal)n, 0, text);
  std::u16string out;
  for (int i = 1; i <= text[0]; ++i) out += (char16_t)text[i];
  return out;
}

std::u16string QVR_numberedName(const std::u16string& base, UInt32 number) {
  return number == 1 ? base : base + u"-" + QVR_numberText(number);
}

QVR_NewItem QVR_makeFirstFreeItem(const FSRef& folder, bool makeFolder, UInt32* number,
                                  const std::function<std::u16string(UInt32)>& nameFor, FSRef* made,
                                  std::u16string* name, FSSpec* madeSpec) {
  for (;;) {
    *name = nameFor(*number);
    if (name->empty() || name->size() > kQVR_MaxEntryUnits) return QVR_NewItem::kUnnamed;
    const UniChar* units = reinterpret_cast<const UniChar*>(name->data());
    const OSErr err = makeFolder
                          ? FSCreateDirectoryUnicode(&folder, name->size(), units, kFSCatInfoNone, nullptr, made,
                                                     madeSpec, nullptr)
                          : FSCreateFileUnicode(&folder, name->size(), units, kFSCatInfoNone, nullptr, made, madeSpec);
    if (err == noErr) return QVR_NewItem::kMade;
    if (err != dupFNErr) return QVR_NewItem::kFailed;
    if (++*number >= kQVR_MaxNameNumber) return QVR_NewItem::kNamesUsedUp;
  }
}

OSErr QVR_moveIntoArchive(const FSRef& folder, const FSRef& archive) {
  OSErr err = FSMoveObject(&folder, &archive, nullptr);
  HFSUniStr255 own;
  FSRef parent;
  if (err != dupFNErr || FSGetCatalogInfo(&folder, kFSCatInfoNone, nullptr, &own, nullptr, &parent) != noErr)
    return err;
  // A job moves its folder after each panel it sends: it is there already.
  if (FSCompareFSRefs(&parent, &archive) == noErr) return noErr;
  const std::u16string name(reinterpret_cast<const char16_t*>(own.unicode), own.length);
  for (UInt32 n = 2; err == dupFNErr && n < kQVR_MaxNameNumber; ++n) {
    const std::u16string numbered = QVR_safeName(name, u"-" + QVR_numberText(n));
    CFStringRef s = CFStringCreateWithCharacters(kCFAllocatorDefault, reinterpret_cast<const UniChar*>(numbered.data()),
                                                 (CFIndex)numbered.size());
    if (!s) return memFullErr;
    err = (OSErr)FSMoveObjectSync(&folder, &archive, s, nullptr, kFSFileOperationDefaultOptions);
    CFRelease(s);
  }
  return err;
}

bool QVR_notSentFolder(const FSRef& jobFolder, FSRef* apart) {
  static const char16_t kName[] = u"QVR_Not_Sent";
  const UniCharCount length = sizeof kName / sizeof kName[0] - 1;
  const UniChar* units = reinterpret_cast<const UniChar*>(kName);
  OSErr err = FSCreateDirectoryUnicode(&jobFolder, length, units, kFSCatInfoNone, nullptr, apart, nullptr, nullptr);
  if (err == dupFNErr) {
    // Kept apart before (an earlier end of the same job, or one found left).
    FSCatalogInfo info = {};
    err = FSMakeFSRefUnicode(&jobFolder, length, units, kTextEncodingUnicodeDefault, apart);
    if (err == noErr && (FSGetCatalogInfo(apart, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr) != noErr ||
                         !(info.nodeFlags & kFSNodeIsDirectoryMask)))
      err = dupFNErr;
  }
  return err == noErr;
}
