// String helpers shared by every subsystem of the plug-in.
#include "plugin/core/stringUtils.h"

#include <cstring>

// Measures, copies, joins and converts zero-terminated and length-prefixed strings in buffers the
// caller owns; nothing is allocated and no state is kept. Null pointers are checked before use
// throughout. The two conversions rewrite their argument in place, so the old form is gone
// afterwards.
int SUstrlen(const char* s) {
  if (!s) return 0;
  return (int)std::strlen(s);
}

void SUmemmove(void* dst, const void* src, size_t n) {
  if (dst && src && n) std::memmove(dst, src, n);
}

void SUstrncat(char* dst, const char* src, size_t n) {
  if (!dst || !src) return;
  size_t len = std::strlen(dst);
  size_t i = 0;
  for (; i < n && src[i]; ++i) dst[len + i] = src[i];
  dst[len + i] = 0;
}

char* SUsafestrncpy(char* dst, const char* src, size_t size) {
  if (!dst || size == 0) return dst;
  dst[0] = 0;
  if (!src) return dst;
  size_t i = 0;
  for (; i + 1 < size && src[i]; ++i) dst[i] = src[i];
  dst[i] = 0;
  return dst;
}

char* SUsafestrncat(char* dst, const char* src, size_t size) {
  if (!dst || !src || size == 0) return dst;
  // A dst with no terminator within size counts as full and is left untouched.
  size_t len = strnlen(dst, size);
  if (len + 1 >= size) return dst;
  size_t i = 0;
  for (; len + i + 1 < size && src[i]; ++i) dst[len + i] = src[i];
  dst[len + i] = 0;
  return dst;
}

unsigned char* SUctopstr(char* s) {
  if (!s) return nullptr;
  size_t len = std::strlen(s);
  if (len > 255) return nullptr;
  // The length byte takes the room of the terminator: "abc" becomes 3, a, b, c, no longer
  // zero-terminated.
  std::memmove(s + 1, s, len);
  s[0] = (char)len;
  return reinterpret_cast<unsigned char*>(s);
}

char* SUptocstr(unsigned char* s) {
  if (!s) return nullptr;
  size_t len = s[0];
  std::memmove(s, s + 1, len);
  s[len] = 0;
  return reinterpret_cast<char*>(s);
}

unsigned char* SUpstrcpy(unsigned char* dst, const unsigned char* src) {
  if (!dst || !src) return dst;
  std::memmove(dst, src, (size_t)src[0] + 1);
  return dst;
}

void QVR_merge2PStrings(unsigned char* a, const unsigned char* b) {
  if (!a || !b || a[0] >= 255) return;
  size_t n = b[0];
  // With 250 characters in a and 10 in b, only 5 are taken.
  if (a[0] + n > 255) n = 255 - a[0];
  std::memmove(a + 1 + a[0], b + 1, n);
  a[0] = (unsigned char)(a[0] + n);
}
