// The names the reader acts on and the plainest forms of their values; see
// svgstyle.h. Every form read here is one svgpp reads to the same value,
// which the tests check form by form.
#include "platform/host/svgstyle.h"

#include <algorithm>
#include <cstring>

#include "platform/host/svgpathdata.h"

namespace korvhost {
namespace svgread {
namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// ---- The table of names ----

struct NameRow {
  const char* name;
  Property property;
  bool declaration;  // may stand in a style attribute too
};

// Every property svgpp knows may be written in a style attribute; those
// that change nothing plotted (stroke-linecap, stroke-opacity, font-size and
// the like) are not listed and cost one look-up.
const NameRow kNames[] = {
    {"clip-path", Property::kClipPath, true},
    {"display", Property::kDisplay, true},
    {"fill", Property::kFill, true},
    {"marker", Property::kMarker, true},
    {"marker-end", Property::kMarkerEnd, true},
    {"marker-mid", Property::kMarkerMid, true},
    {"marker-start", Property::kMarkerStart, true},
    {"mask", Property::kMask, true},
    {"stroke", Property::kStroke, true},
    {"stroke-width", Property::kStrokeWidth, true},
    {"visibility", Property::kVisibility, true},
    {"id", Property::kId, false},
    {"transform", Property::kTransform, false},
    {"style", Property::kStyle, false},
    {"data-guide", Property::kDataGuide, false},
    {"requiredFeatures", Property::kRequiredFeatures, false},
    {"requiredExtensions", Property::kRequiredExtensions, false},
    {"systemLanguage", Property::kSystemLanguage, false},
};

// Open addressing over the rows, by a hash of a name's length and three of
// its bytes (folded to lower case for a declaration, whose names in the
// table are all lower case); a name that hashes to a row of its length is
// compared whole.
constexpr size_t kSlots = 64;

inline size_t hashOf(const char* s, size_t n, bool fold) {
  auto at = [&](size_t k) { return size_t((unsigned char)(fold ? asciiLower(s[k]) : s[k])); };
  return (n * 7 + at(0) * 3 + at(n / 2) * 5 + at(n - 1)) % kSlots;
}

struct NameTable {
  struct Slot {
    const NameRow* row = nullptr;
    size_t length = 0;
  } slot[kSlots];
  size_t longest = 0;
  NameTable() {
    for (const NameRow& row : kNames) {
      const size_t n = std::strlen(row.name);
      longest = std::max(longest, n);
      size_t at = hashOf(row.name, n, false);
      while (slot[at].row) at = (at + 1) % kSlots;
      slot[at] = Slot{&row, n};
    }
  }
};

const NameTable kTable;

// `a` (of length n) is `b` (of the same length), exactly or with the
// letters of `a` folded to lower case.
bool sameText(const char* a, const char* b, size_t n, bool fold) {
  if (!fold) return std::memcmp(a, b, n) == 0;
  for (size_t k = 0; k < n; ++k)
    if (asciiLower(a[k]) != b[k]) return false;
  return true;
}

// ---- Values ----

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// #rgb or #rrggbb, exactly.
bool readHexColour(Text v, int* rgb) {
  if ((v.n != 4 && v.n != 7) || v.p[0] != '#') return false;
  int d[6];
  for (size_t k = 1; k < v.n; ++k)
    if ((d[k - 1] = hexDigit(v.p[k])) < 0) return false;
  *rgb = v.n == 4 ? (d[0] * 17) << 16 | (d[1] * 17) << 8 | d[2] * 17
                  : (d[0] << 20) | (d[1] << 16) | (d[2] << 12) | (d[3] << 8) | (d[4] << 4) | d[5];
  return true;
}

// svgpp's colour keywords, which it matches in either case.
struct ColourRow {
  const char* name;
  int rgb;
};

struct ColourTable {
  ColourRow rows[200];
  size_t count = 0;
  size_t longest = 0;
  ColourTable() {
#define SVGPP_ON(name, r, g, b) add(#name, (r) << 16 | (g) << 8 | (b));
#include <svgpp/detail/dict/enumerate_colors.inc>
#undef SVGPP_ON
    std::sort(rows, rows + count, [](const ColourRow& a, const ColourRow& b) { return std::strcmp(a.name, b.name) < 0; });
  }
  void add(const char* name, int rgb) {
    rows[count++] = ColourRow{name, rgb};
    longest = std::max(longest, std::strlen(name));
  }
};

bool readColourKeyword(Text v, int* rgb) {
  static const ColourTable kColours;
  char lower[32];
  if (v.n == 0 || v.n > kColours.longest) return false;
  for (size_t k = 0; k < v.n; ++k) lower[k] = asciiLower(v.p[k]);
  lower[v.n] = 0;
  const ColourRow* end = kColours.rows + kColours.count;
  const ColourRow* row = std::lower_bound(kColours.rows, end, lower,
                                          [](const ColourRow& r, const char* s) { return std::strcmp(r.name, s) < 0; });
  if (row == end || std::strcmp(row->name, lower) != 0) return false;
  *rgb = row->rgb;
  return true;
}

}  // namespace

Property propertyNamed(const char* name, size_t n, bool declaration) {
  if (n == 0 || n > kTable.longest) return Property::kOther;
  for (size_t at = hashOf(name, n, declaration); kTable.slot[at].row; at = (at + 1) % kSlots) {
    const NameRow& row = *kTable.slot[at].row;
    if (kTable.slot[at].length == n && sameText(name, row.name, n, declaration))
      return !declaration || row.declaration ? row.property : Property::kOther;
  }
  return Property::kOther;
}

bool isKeyword(Text v, const char* keyword, bool declaration) {
  return std::strlen(keyword) == v.n && sameText(v.p, keyword, v.n, declaration);
}

bool readPlainPaint(Text v, bool declaration, PlainPaint* out) {
  if (v.n > 0 && v.p[0] == '#') {
    out->kind = PlainPaint::kColour;
    return readHexColour(v, &out->rgb);
  }
  if (isKeyword(v, "none", declaration)) {
    out->kind = PlainPaint::kNone;
  } else if (isKeyword(v, "currentColor", false) || (declaration && isKeyword(v, "currentcolor", true))) {
    out->kind = PlainPaint::kCurrentColor;
  } else if (isKeyword(v, "inherit", declaration)) {
    out->kind = PlainPaint::kInherit;
  } else if (readColourKeyword(v, &out->rgb)) {
    out->kind = PlainPaint::kColour;
  } else {
    return false;
  }
  return true;
}

bool readPlainLength(Text v, bool declaration, bool* inherit, double* value) {
  *inherit = isKeyword(v, "inherit", declaration);
  if (*inherit) return true;
  const char* end = v.p + v.n;
  const char* p = v.p;
  if (!readPathNumber(p, *value) || p > end) return false;
  return p == end || (end - p == 2 && p[0] == 'p' && p[1] == 'x');
}

}  // namespace svgread
}  // namespace korvhost
