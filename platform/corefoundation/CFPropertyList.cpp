// Core Foundation stand-in: XML property lists, read and written with
// libplist.
#include "platform/corefoundation/CFPropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <string>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFInternal.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"

namespace {

// Nesting deeper than this is refused: a property list from a file must not
// exhaust the stack.
enum { kMaxDepth = 64 };

// Builds a libplist tree that the caller frees. Null means failure at any level: each container
// frees its partial tree and passes the null up, so one value that cannot be written refuses the
// whole list. The root has depth 0, so values down to depth 64 are accepted.
plist_t toPlist(CFTypeRef cf, int depth) {
  if (!cf || depth > kMaxDepth) return nullptr;
  switch (CFGetTypeID(cf)) {
    case kKorvCFStringTypeID:
      return plist_new_string(korvcf_utf8(static_cast<CFStringRef>(cf)).c_str());
    case kKorvCFBooleanTypeID:
      return plist_new_bool(CFBooleanGetValue(static_cast<CFBooleanRef>(cf)));
    case kKorvCFNumberTypeID: {
      auto* n = korvcf_cast<__CFNumber>(cf, kKorvCFNumberTypeID);
      return n->isFloat ? plist_new_real(n->real) : plist_new_uint((uint64_t)n->integer);
    }
    case kKorvCFDataTypeID: {
      CFDataRef d = static_cast<CFDataRef>(cf);
      return plist_new_data((const char*)CFDataGetBytePtr(d), (uint64_t)CFDataGetLength(d));
    }
    case kKorvCFArrayTypeID: {
      plist_t out = plist_new_array();
      CFArrayRef a = static_cast<CFArrayRef>(cf);
      for (CFIndex i = 0; i < CFArrayGetCount(a); ++i) {
        plist_t item = toPlist(CFArrayGetValueAtIndex(a, i), depth + 1);
        if (!item) {
          plist_free(out);
          return nullptr;
        }
        // The array takes ownership of the item, so freeing `out` later frees it too.
        plist_array_append_item(out, item);
      }
      return out;
    }
    case kKorvCFDictionaryTypeID: {
      auto* d = korvcf_cast<__CFDictionary>(cf, kKorvCFDictionaryTypeID);
      // Entries are held in insertion order, so they are copied out with UTF-8 keys to be sorted;
      // the values are borrowed from the dictionary.
      std::vector<std::pair<std::string, CFTypeRef>> sorted;
      for (auto& [key, value] : d->entries) {
        // Checked before `out` exists, so there is nothing to free here.
        if (CFGetTypeID(key) != kKorvCFStringTypeID) return nullptr;
        sorted.emplace_back(korvcf_utf8(static_cast<CFStringRef>(key)), value);
      }
      // Compares the UTF-8 bytes, which is code point order: "B" comes before "a".
      std::sort(sorted.begin(), sorted.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
      plist_t out = plist_new_dict();
      for (auto& [key, value] : sorted) {
        plist_t item = toPlist(value, depth + 1);
        if (!item) {
          plist_free(out);
          return nullptr;
        }
        // The key text is copied, while the item passes to the dictionary node.
        plist_dict_set_item(out, key.c_str(), item);
      }
      return out;
    }
    default:
      return nullptr;
  }
}

// The reverse of toPlist: returns a new reference the caller releases, or null. The nodes stay
// owned by the tree and what is read from them is copied, so the tree can be freed once this
// returns. A failed child releases the container built so far and fails its parent as well.
CFTypeRef fromPlist(plist_t node, int depth) {
  if (!node || depth > kMaxDepth) return nullptr;
  switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
      // A string holding a NUL is no text (and libplist would abort on it).
      uint64_t length = 0;
      const char* s = plist_get_string_ptr(node, &length);
      if (!s || std::strlen(s) != length) return nullptr;
      return korvcf_stringFromUTF8(s);
    }
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      // These are immortal, so a caller may release them like any other result.
      return b ? kCFBooleanTrue : kCFBooleanFalse;
    }
    case PLIST_UINT: {
      uint64_t v = 0;
      plist_get_uint_val(node, &v);
      int64_t signedValue = (int64_t)v;
      return CFNumberCreate(nullptr, kCFNumberSInt64Type, &signedValue);
    }
    case PLIST_REAL: {
      double v = 0;
      plist_get_real_val(node, &v);
      return CFNumberCreate(nullptr, kCFNumberFloat64Type, &v);
    }
    case PLIST_DATA: {
      char* bytes = nullptr;
      uint64_t length = 0;
      plist_get_data_val(node, &bytes, &length);
      CFTypeRef out = CFDataCreate(nullptr, (const UInt8*)bytes, (CFIndex)length);
      // libplist hands out a copy of the bytes; CFDataCreate has made its own by now.
      free(bytes);
      return out;
    }
    case PLIST_ARRAY: {
      // Made with the CF-type callbacks, so the array retains its items.
      CFMutableArrayRef out = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
      for (uint32_t i = 0; i < plist_array_get_size(node); ++i) {
        CFTypeRef item = fromPlist(plist_array_get_item(node, i), depth + 1);
        if (!item) {
          CFRelease(out);
          return nullptr;
        }
        CFArrayAppendValue(out, item);
        // Drops the reference made by fromPlist; the array's own keeps the item alive.
        CFRelease(item);
      }
      return out;
    }
    case PLIST_DICT: {
      CFMutableDictionaryRef out =
          CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(node, &it);
      bool ok = true;
      while (ok && it) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, it, &key, &value);
        // The end of the dictionary is signalled by a null key, not by the iterator.
        if (!key) break;
        // The key is a copy that must be freed; the value still belongs to the node and must not
        // be.
        CFStringRef k = korvcf_stringFromUTF8(key);
        CFTypeRef v = fromPlist(value, depth + 1);
        free(key);
        // Both are made before either is tested, so the two releases below cover every mix of
        // success and failure.
        ok = k && v;
        if (ok) CFDictionarySetValue(out, k, v);
        if (k) CFRelease(k);
        if (v) CFRelease(v);
      }
      free(it);
      if (!ok) {
        CFRelease(out);
        return nullptr;
      }
      return out;
    }
    default:
      return nullptr;  // dates and UIDs are not used here
  }
}

}  // namespace

// Goes from objects to a libplist tree, then to XML text, then to a buffer; each stage is freed
// once the next has its copy.
CFDataRef CFPropertyListCreateXMLData(CFAllocatorRef alloc, CFPropertyListRef propertyList) {
  plist_t root = toPlist(propertyList, 0);
  if (!root) return nullptr;
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &xml, &length);
  plist_free(root);
  if (!xml) return nullptr;
  CFDataRef out = CFDataCreate(alloc, (const UInt8*)xml, (CFIndex)length);
  // The text was allocated by libplist and goes back through its own function.
  plist_to_xml_free(xml);
  return out;
}

// The allocator and the mutability option are ignored. On failure the caller owns the string put
// in *errorString; on success it stays null.
CFPropertyListRef CFPropertyListCreateFromXMLData(CFAllocatorRef, CFDataRef xmlData, CFOptionFlags,
                                                  CFStringRef* errorString) {
  if (errorString) *errorString = nullptr;
  const char* why = nullptr;
  plist_t root = nullptr;
  CFIndex length = CFDataGetLength(xmlData);
  // The upper bound also keeps the length intact in the cast to uint32_t below.
  if (length <= 0 || length > INT32_MAX) {
    why = "The property list is empty or too large.";
  } else {
    plist_from_xml((const char*)CFDataGetBytePtr(xmlData), (uint32_t)length, &root);
    if (!root) why = "The data is not an XML property list.";
  }
  CFTypeRef out = root ? fromPlist(root, 0) : nullptr;
  // The text parsed but fromPlist refused a value: too deep, of an unused kind, or a string that
  // is not proper text.
  if (root && !out) why = "The property list holds a value that cannot be read.";
  if (root) plist_free(root);
  if (why && errorString) *errorString = korvcf_stringFromUTF8(why);
  return out;
}
