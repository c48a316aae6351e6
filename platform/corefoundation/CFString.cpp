// Core Foundation stand-in: strings. Text is kept as UTF-16 units; the
// conversions cover the encodings this system names (Mac Roman, ASCII,
// Latin-1, UTF-8, UTF-16).
#include "platform/corefoundation/CFString.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/corefoundation/CFInternal.h"

namespace {

// Mac Roman bytes 0x80..0xFF as Unicode.
const UniChar kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Null for a null reference or an object that is no string; the functions below rely on this for
// their type check.
__CFString* str(CFStringRef s) { return korvcf_cast<__CFString>(s, kKorvCFStringTypeID); }

// Appends the units to `out`. On false, `out` may already hold the units decoded before the bad
// byte, so a caller that goes on must clear it.
bool decodeUTF8(const char* p, size_t n, std::u16string* out) {
  // A byte gives at most a unit.
  out->reserve(out->size() + n);
  size_t i = 0;
  while (i < n) {
    // A run of ASCII bytes is its own units.
    size_t ascii = i;
    while (ascii < n && (unsigned char)p[ascii] < 0x80) ++ascii;
    if (ascii > i) {
      const size_t at = out->size();
      out->resize(at + (ascii - i));
      for (size_t k = i; k < ascii; ++k) (*out)[at + (k - i)] = (char16_t)p[k];
      i = ascii;
      continue;
    }
    unsigned char c = (unsigned char)p[i];
    uint32_t cp;
    int extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else return false;
    // The sequence is cut off by the end: with E2 82 as the whole input, i is 0, extra is 2 and n
    // is 2, so the third byte is missing.
    if (i + extra >= n && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
      unsigned char d = (unsigned char)p[i + k];
      // Every following byte must have the form 10xxxxxx and adds six bits.
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // The smallest code point for each number of following bytes; a lower one is an overlong form.
    // C0 AF would give 0x2F, below 0x80, and is refused.
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp >= 0x10000) {
      // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper ten bits give D83D and
      // lower ten DE00.
      cp -= 0x10000;
      out->push_back((char16_t)(0xD800 + (cp >> 10)));
      out->push_back((char16_t)(0xDC00 + (cp & 0x3FF)));
    } else {
      out->push_back((char16_t)cp);
    }
    i += extra + 1;
  }
  return true;
}

// Decodes `n` bytes of `encoding` into UTF-16; false when not valid.
bool decode(const char* p, size_t n, CFStringEncoding encoding, std::u16string* out) {
  // UTF-16 is not decoded here; CFStringCreateWithBytes reads it before it would call this.
  switch (encoding) {
    case kCFStringEncodingUTF8:
      return decodeUTF8(p, n, out);
    case kCFStringEncodingASCII:
      for (size_t i = 0; i < n; ++i) {
        if ((unsigned char)p[i] >= 0x80) return false;
        out->push_back((char16_t)p[i]);
      }
      return true;
    case kCFStringEncodingISOLatin1:
      // Latin-1 codes equal the first 256 code points. The cast to unsigned char keeps bytes from
      // 0x80 up from being sign-extended.
      for (size_t i = 0; i < n; ++i) out->push_back((char16_t)(unsigned char)p[i]);
      return true;
    case kCFStringEncodingMacRoman:
      for (size_t i = 0; i < n; ++i) {
        unsigned char c = (unsigned char)p[i];
        out->push_back(c < 0x80 ? (char16_t)c : (char16_t)kMacRomanHigh[c - 0x80]);
      }
      return true;
    default:
      return false;
  }
}

// Encodes UTF-16 into `encoding`; false when a character has no code there.
bool encode(const std::u16string& units, CFStringEncoding encoding, std::string* out) {
  // An empty string skips the loop and succeeds whatever the encoding. On false, `out` may hold
  // the characters encoded so far.
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t u = units[i];
    switch (encoding) {
      case kCFStringEncodingUTF8: {
        uint32_t cp = u;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
          // Joins a pair and steps over its second unit: D83D DE00 gives 0x10000 + 0xF400 + 0x200
          // = U+1F600.
          cp = 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (u >= 0xD800 && u <= 0xDFFF) {
          // A lone surrogate has no UTF-8 form; replacing it means that encoding to UTF-8 does not
          // fail.
          cp = 0xFFFD;
        }
        if (cp < 0x80) {
          out->push_back((char)cp);
        } else if (cp < 0x800) {
          out->push_back((char)(0xC0 | (cp >> 6)));
          out->push_back((char)(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
          // Three bytes hold 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
          out->push_back((char)(0xE0 | (cp >> 12)));
          out->push_back((char)(0x80 | ((cp >> 6) & 0x3F)));
          out->push_back((char)(0x80 | (cp & 0x3F)));
        } else {
          out->push_back((char)(0xF0 | (cp >> 18)));
          out->push_back((char)(0x80 | ((cp >> 12) & 0x3F)));
          out->push_back((char)(0x80 | ((cp >> 6) & 0x3F)));
          out->push_back((char)(0x80 | (cp & 0x3F)));
        }
        break;
      }
      case kCFStringEncodingASCII:
        if (u >= 0x80) return false;
        out->push_back((char)u);
        break;
      case kCFStringEncodingISOLatin1:
        if (u >= 0x100) return false;
        out->push_back((char)u);
        break;
      case kCFStringEncodingMacRoman: {
        if (u < 0x80) {
          out->push_back((char)u);
          break;
        }
        int found = -1;
        // Searches the decoding table backwards: U+00E9 is found at index 14 and so becomes 0x8E.
        for (int k = 0; k < 128 && found < 0; ++k)
          if (kMacRomanHigh[k] == u) found = k;
        if (found < 0) return false;
        out->push_back((char)(0x80 + found));
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

// The new string starts with a retain count of 1, which belongs to the caller.
CFStringRef make(std::u16string units, bool isMutable) {
  auto* s = new __CFString;
  s->units = std::move(units);
  s->isMutable = isMutable;
  return s;
}

}  // namespace

std::string korvcf_utf8(CFStringRef s) {
  std::string out;
  // A null reference or another kind of object gives an empty text, the same as an empty string
  // does.
  if (__CFString* o = str(s)) encode(o->units, kCFStringEncodingUTF8, &out);
  return out;
}

CFStringRef korvcf_stringFromUTF8(const std::string& text) {
  std::u16string units;
  if (!decodeUTF8(text.data(), text.size(), &units)) return nullptr;
  return make(std::move(units), false);
}

namespace {

// The strings a module interns, found by their units: a plot job interns a
// name for each of thousands of files, so an entry is the string alone.
struct InternedHash {
  using is_transparent = void;
  size_t operator()(std::u16string_view units) const { return std::hash<std::u16string_view>()(units); }
  // Hashes the content through the overload above, so a string and a plain view of the same units
  // land in the same bucket. The units of an interned string must therefore not change.
  size_t operator()(const __CFString* s) const { return (*this)(std::u16string_view(s->units)); }
};
// Compares units, not pointers; with the transparent hash, this lets the table be searched by text
// before any string is made.
struct InternedEqual {
  using is_transparent = void;
  static std::u16string_view unitsOf(std::u16string_view units) { return units; }
  static std::u16string_view unitsOf(const __CFString* s) { return s->units; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return unitsOf(a) == unitsOf(b);
  }
};

}  // namespace

// Equal texts give the same pointer within a module. A null cStr counts as the empty text.
CFStringRef __CFStringMakeConstantString(const char* cStr) {
  // Interned per module for its whole life; never freed.
  static auto* table = new std::unordered_set<__CFString*, InternedHash, InternedEqual>;
  static std::u16string* units = new std::u16string;  // the text read, kept for its room
  const std::string_view text = cStr ? cStr : "";
  units->clear();
  if (!decodeUTF8(text.data(), text.size(), units)) {
    // Drops what the failed decoding left. Mac Roman gives every byte a character, so the second
    // try cannot fail: 63 61 66 8E is not valid UTF-8 and becomes "café".
    units->clear();
    decode(text.data(), text.size(), kCFStringEncodingMacRoman, units);
  }
  auto it = table->find(std::u16string_view(*units));
  if (it != table->end()) return *it;
  auto* s = new __CFString;
  // Copied, not moved, so the shared buffer keeps its room for the next call.
  s->units = *units;
  // Makes CFRelease leave the string alone; the table holds a bare pointer to it.
  s->immortal = true;
  table->insert(s);
  return s;
}

CFTypeID CFStringGetTypeID() { return kKorvCFStringTypeID; }

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* cStr, CFStringEncoding encoding) {
  if (!cStr) return nullptr;
  std::u16string units;
  if (!decode(cStr, std::strlen(cStr), encoding, &units)) return nullptr;
  return make(std::move(units), false);
}

CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* chars, CFIndex numChars) {
  if (!chars && numChars > 0) return nullptr;
  // A negative count is taken as 0, and null `chars` is accepted when there is nothing to read.
  return make(std::u16string(reinterpret_cast<const char16_t*>(chars), numChars > 0 ? (size_t)numChars : 0), false);
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex numBytes, CFStringEncoding encoding,
                                    Boolean) {
  if (!bytes && numBytes > 0) return nullptr;
  std::u16string units;
  if (encoding == kCFStringEncodingUnicode) {
    // Units are read low byte first, so 41 00 is "A"; an odd last byte is dropped.
    for (CFIndex i = 0; i + 1 < numBytes; i += 2) units.push_back((char16_t)(bytes[i] | (bytes[i + 1] << 8)));
  } else if (!decode((const char*)bytes, numBytes > 0 ? (size_t)numBytes : 0, encoding, &units)) {
    return nullptr;
  }
  return make(std::move(units), false);
}

CFStringRef CFStringCreateFromExternalRepresentation(CFAllocatorRef alloc, CFDataRef data, CFStringEncoding encoding) {
  auto* d = korvcf_cast<__CFData>(data, kKorvCFDataTypeID);
  if (!d) return nullptr;
  // An empty buffer may have a null data pointer, which the callee accepts with a length of 0.
  return CFStringCreateWithBytes(alloc, d->bytes.data(), (CFIndex)d->bytes.size(), encoding, true);
}

// The maximum length is ignored; the string grows as needed.
CFMutableStringRef CFStringCreateMutable(CFAllocatorRef, CFIndex) {
  return const_cast<CFMutableStringRef>(make(std::u16string(), true));
}

void CFStringAppendCharacters(CFMutableStringRef s, const UniChar* chars, CFIndex numChars) {
  __CFString* o = str(s);
  if (o && chars && numChars > 0) o->units.append(reinterpret_cast<const char16_t*>(chars), (size_t)numChars);
}

CFIndex CFStringGetLength(CFStringRef s) {
  __CFString* o = str(s);
  return o ? (CFIndex)o->units.size() : 0;
}

UniChar CFStringGetCharacterAtIndex(CFStringRef s, CFIndex idx) {
  __CFString* o = str(s);
  // An index outside the string gives 0, which a real unit may also be; compare with the length to
  // tell them apart.
  return (o && idx >= 0 && (size_t)idx < o->units.size()) ? o->units[(size_t)idx] : 0;
}

void CFStringGetCharacters(CFStringRef s, CFRange range, UniChar* buffer) {
  __CFString* o = str(s);
  // All or nothing: for a string of 5 units, location 3 with length 3 ends at 6, and the buffer
  // stays untouched. No terminator is written in any case.
  if (!o || !buffer || range.location < 0 || range.length < 0 ||
      (size_t)(range.location + range.length) > o->units.size())
    return;
  for (CFIndex i = 0; i < range.length; ++i) buffer[i] = o->units[(size_t)(range.location + i)];
}

Boolean CFStringGetCString(CFStringRef s, char* buffer, CFIndex bufferSize, CFStringEncoding encoding) {
  if (!buffer || bufferSize <= 0) return false;
  buffer[0] = 0;
  __CFString* o = str(s);
  std::string bytes;
  // The terminator needs room too: "abc" takes a bufferSize of at least 4. The text is encoded
  // apart first, so a failure does not leave half of it in the buffer.
  if (!o || !encode(o->units, encoding, &bytes) || (CFIndex)bytes.size() + 1 > bufferSize) return false;
  std::memcpy(buffer, bytes.data(), bytes.size());
  buffer[bytes.size()] = 0;
  return true;
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding) {
  // The worst case for UTF-8 is 3 bytes a unit; a surrogate pair takes 4 bytes for its two units.
  // The terminator is not counted, so a buffer for CFStringGetCString needs one more byte.
  return encoding == kCFStringEncodingUTF8 ? length * 3 : encoding == kCFStringEncodingUnicode ? length * 2 : length;
}

CFStringEncoding CFStringGetSystemEncoding() { return kCFStringEncodingUTF8; }
