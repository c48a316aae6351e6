// The names the reader acts on, CSS's splitting of declarations, and the
// values of the properties the reader honours; see svgstyle.h. Every paint
// and length read here is one svgpp reads to the same value, which the
// tests check form by form.
#include "platform/host/svgstyle.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "platform/host/svgpathdata.h"

namespace korvhost {
namespace svgread {
namespace {

// `a` (of length n) is `b` (of the same length), exactly or with the
// letters of `a` folded to lower case.
bool sameText(const char* a, const char* b, size_t n, bool fold) {
  if (!fold) return std::memcmp(a, b, n) == 0;
  for (size_t k = 0; k < n; ++k)
    if (asciiLower(a[k]) != b[k]) return false;
  return true;
}

// ---- Tables of names ----

// The rows of a table of names, found by a name: open addressing over
// kSlots slots (a few times the rows), by a hash of a name's length and
// three of its bytes (folded to lower case when the name is to be matched
// in either case: the names of such a table are all lower case); a name
// that hashes to a row of its length is compared whole.
template <class Row, size_t kSlots>
class NameIndex {
 public:
  void add(const Row* row) {
    const size_t n = std::strlen(row->name);
    longest_ = std::max(longest_, n);
    if (n < 64) lengths_ |= uint64_t(1) << n;
    size_t at = hashOf(row->name, n, false);
    while (slot_[at].row) at = (at + 1) % kSlots;
    slot_[at] = Slot{row, n};
  }
  // The row named `name` (length `n`), or null.
  const Row* find(const char* name, size_t n, bool fold) const {
    // A name of a length no row has (as "d" of a path) is told at once.
    if (n == 0 || n > longest_ || (n < 64 && !(lengths_ >> n & 1))) return nullptr;
    for (size_t at = hashOf(name, n, fold); slot_[at].row; at = (at + 1) % kSlots)
      if (slot_[at].length == n && sameText(name, slot_[at].row->name, n, fold)) return slot_[at].row;
    return nullptr;
  }

 private:
  static size_t hashOf(const char* s, size_t n, bool fold) {
    auto at = [&](size_t k) { return size_t((unsigned char)(fold ? asciiLower(s[k]) : s[k])); };
    return (n * 7 + at(0) * 3 + at(n / 2) * 5 + at(n - 1)) % kSlots;
  }
  struct Slot {
    const Row* row = nullptr;
    size_t length = 0;
  } slot_[kSlots];
  size_t longest_ = 0;
  uint64_t lengths_ = 0;  // bit n: a row's name has n bytes
};

// ---- The table of names the reader acts on ----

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
    {"class", Property::kClass, false},
    {"transform", Property::kTransform, false},
    {"style", Property::kStyle, false},
    {"data-guide", Property::kDataGuide, false},
    {"requiredFeatures", Property::kRequiredFeatures, false},
    {"requiredExtensions", Property::kRequiredExtensions, false},
    {"systemLanguage", Property::kSystemLanguage, false},
};

struct PropertyIndex : NameIndex<NameRow, 64> {
  PropertyIndex() {
    for (const NameRow& row : kNames) add(&row);
  }
};

const PropertyIndex kProperties;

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

const ColourRow kColourRows[] = {
#define SVGPP_ON(name, r, g, b) {#name, (r) << 16 | (g) << 8 | (b)},
#include <svgpp/detail/dict/enumerate_colors.inc>
#undef SVGPP_ON
};

struct ColourIndex : NameIndex<ColourRow, 512> {
  ColourIndex() {
    for (const ColourRow& row : kColourRows) add(&row);
  }
};

bool readColourKeyword(Text v, int* rgb) {
  static const ColourIndex kColours;
  const ColourRow* row = kColours.find(v.p, v.n, true);
  if (!row) return false;
  *rgb = row->rgb;
  return true;
}


// svgpp's white space within rgb(): ASCII's.
bool isAsciiSpace(char c) { return isCssBlank(c) || c == '\v'; }

void skipAsciiSpace(const char*& p, const char* end) {
  while (p < end && isAsciiSpace(*p)) ++p;
}

// A comma between components: blanks, ',' and blanks.
bool componentComma(const char*& p, const char* end) {
  skipAsciiSpace(p, end);
  if (p == end || *p != ',') return false;
  ++p;
  skipAsciiSpace(p, end);
  return true;
}

// Three whole numbers of one to three digits, each at most 255.
bool readByteComponents(const char*& p, const char* end, int* c) {
  for (int k = 0; k < 3; ++k) {
    if (k > 0 && !componentComma(p, end)) return false;
    int digits = 0, value = 0;
    while (p < end && digits < 3 && *p >= '0' && *p <= '9') {
      value = value * 10 + (*p++ - '0');
      ++digits;
    }
    if (digits == 0 || value > 255) return false;
    c[k] = value;
  }
  return true;
}

// Three percentages, clamped to 0..100 and scaled as svgpp scales them.
// False also for a number this reading does not take (more than 17
// digits), which svgpp then reads.
bool readPercentComponents(const char*& p, const char* end, int* c) {
  for (int k = 0; k < 3; ++k) {
    if (k > 0 && !componentComma(p, end)) return false;
    double v = 0;
    if (!readPathNumber(p, v) || p >= end || *p != '%') return false;
    ++p;
    v = std::min(100.0, std::max(0.0, v));
    c[k] = (unsigned char)(v * 2.55 + 0.0049);
  }
  return true;
}

// rgb(r, g, b) as svgpp's colour grammar reads it, but for the function's
// name, which CSS takes in either case in an attribute too.
bool readRgbFunction(Text v, int* rgb) {
  if (v.n < 5 || !sameText(v.p, "rgb(", 4, true)) return false;
  const char* p = v.p + 4;
  const char* end = v.p + v.n;
  skipAsciiSpace(p, end);
  int c[3];
  const char* start = p;
  if (!readByteComponents(p, end, c)) {
    p = start;
    if (!readPercentComponents(p, end, c)) return false;
  }
  skipAsciiSpace(p, end);
  if (p + 1 != end || *p != ')') return false;
  *rgb = c[0] << 16 | c[1] << 8 | c[2];
  return true;
}

// The values of display CSS knows, all of which but none show the element:
// those of one keyword, and the keywords of the forms of two or three
// (an outer display, an inner one, list-item). The CSS-wide keywords come
// first: display is not inherited, so unset is initial, which is inline,
// and revert goes back to the user agent's sheet, which gives the elements
// the reader draws no display (inherit takes the parent's, which is not
// none where the element is drawn at all). "compact" and "marker" are of
// SVG 1.1's list.
const char* const kSingleDisplays[] = {
    "initial", "inherit", "unset", "revert", "revert-layer",
    "none", "contents", "inline-block", "inline-table", "inline-flex", "inline-grid",
    "table-row-group", "table-header-group", "table-footer-group", "table-row", "table-cell",
    "table-column-group", "table-column", "table-caption", "ruby-base", "ruby-text", "ruby-base-container",
    "ruby-text-container", "compact", "marker",
};
const char* const kOuterDisplays[] = {"block", "inline", "run-in"};
const char* const kInnerDisplays[] = {"flow", "flow-root", "table", "flex", "grid", "ruby"};

// The characters a scan of CSS text stops at to look closer.
struct CssBytes {
  bool special[256] = {};
  CssBytes() {
    for (unsigned char c : std::string_view(";:,/\"'()[]{}\\")) special[c] = true;
  }
};

const CssBytes kCssBytes;

char closerOf(char c) { return c == '(' ? ')' : c == '[' ? ']' : '}'; }

}  // namespace

Property propertyNamed(const char* name, size_t n, bool declaration) {
  const NameRow* row = kProperties.find(name, n, declaration);
  return row && (!declaration || row->declaration) ? row->property : Property::kOther;
}

char* scanCss(char* s, char* end, const char* stops, char** colon, std::vector<Text>* comments) {
  // The closers the brackets open wait for; deeper ones are only counted.
  constexpr int kKept = 32;
  char closers[kKept];
  int depth = 0;
  if (colon) *colon = nullptr;
  for (; s < end; ++s) {
    const char c = *s;
    if (!kCssBytes.special[(unsigned char)c]) continue;
    switch (c) {
      case '/':
        if (s + 1 < end && s[1] == '*') {
          char* stop = end;
          for (char* q = s + 2; q + 1 < end; ++q)
            if (q[0] == '*' && q[1] == '/') {
              stop = q + 2;
              break;
            }
          std::memset(s, ' ', size_t(stop - s));
          if (comments) comments->push_back(Text{s, size_t(stop - s)});
          s = stop - 1;
        }
        break;
      case '"':
      case '\'':
        for (++s; s < end && *s != c; ++s)
          if (*s == '\\' && s + 1 < end) ++s;
        if (s >= end) return end;
        break;
      case '\\':
        if (s + 1 < end) ++s;
        break;
      case '(':
      case '[':
      case '{':
        if (depth == 0 && std::strchr(stops, c)) return s;
        if (depth < kKept) closers[depth] = closerOf(c);
        ++depth;
        break;
      case ')':
      case ']':
      case '}':
        if (depth == 0) {
          if (std::strchr(stops, c)) return s;
        } else if (depth > kKept || closers[depth - 1] == c) {
          --depth;
        }
        break;
      default:  // ':', ';' and ','
        if (depth > 0) break;
        if (c == ':' && colon && !*colon) *colon = s;
        if (std::strchr(stops, c)) return s;
        break;
    }
  }
  return end;
}

bool takeImportant(Text* v) {
  constexpr size_t kImportant = 9;  // "important"
  if (v->n <= kImportant || asciiLower(v->p[v->n - 1]) != 't' ||
      !sameText(v->p + v->n - kImportant, "important", kImportant, true))
    return false;
  char* bang = v->p + v->n - kImportant;
  while (bang > v->p && isCssBlank(bang[-1])) --bang;
  if (bang == v->p || bang[-1] != '!') return false;
  *v = trimmed(Text{v->p, size_t(bang - 1 - v->p)});
  return true;
}

bool readPlainPaint(Text v, PlainPaint* out) {
  if (v.n > 0 && v.p[0] == '#') {
    out->kind = PlainPaint::kColour;
    return readHexColour(v, &out->rgb);
  }
  if (isKeyword(v, "none")) {
    out->kind = PlainPaint::kNone;
  } else if (isKeyword(v, "currentcolor")) {
    out->kind = PlainPaint::kCurrentColor;
  } else if (isKeyword(v, "inherit")) {
    out->kind = PlainPaint::kInherit;
  } else if (readColourKeyword(v, &out->rgb) || readRgbFunction(v, &out->rgb)) {
    out->kind = PlainPaint::kColour;
  } else {
    return false;
  }
  return true;
}

bool readPlainLength(Text v, bool* inherit, double* value) {
  *inherit = isKeyword(v, "inherit");
  if (*inherit) return true;
  const char* end = v.p + v.n;
  const char* p = v.p;
  if (!readPathNumber(p, *value) || p > end) return false;
  return p == end || (end - p == 2 && p[0] == 'p' && p[1] == 'x');
}

bool readDisplay(Text v, bool* none) {
  auto is = [](Text word, const char* keyword) {
    return std::strlen(keyword) == word.n && sameText(word.p, keyword, word.n, true);
  };
  auto among = [&](Text word, const auto& keywords) {
    return std::any_of(std::begin(keywords), std::end(keywords), [&](const char* k) { return is(word, k); });
  };
  *none = false;
  if (among(v, kSingleDisplays)) {
    *none = is(v, "none");
    return true;
  }
  // Up to three words, each of another kind: [outer] [inner] [list-item],
  // in any order, and an inner one only flow or flow-root beside list-item.
  Text outer{}, inner{}, listItem{};
  const char* p = v.p;
  const char* end = v.p + v.n;
  while (p < end) {
    while (p < end && isCssBlank(*p)) ++p;
    const char* start = p;
    while (p < end && !isCssBlank(*p)) ++p;
    const Text word{const_cast<char*>(start), size_t(p - start)};
    Text* kind = among(word, kOuterDisplays) ? &outer
                 : among(word, kInnerDisplays) ? &inner
                 : is(word, "list-item")       ? &listItem
                                               : nullptr;
    if (!kind || kind->p) return false;
    *kind = word;
  }
  return !listItem.p || !inner.p || is(inner, "flow") || is(inner, "flow-root");
}

bool readVisibility(Text v, bool* visible, bool* inherit) {
  *inherit = isKeyword(v, "inherit");
  *visible = isKeyword(v, "visible");
  return *inherit || *visible || isKeyword(v, "hidden") || isKeyword(v, "collapse");
}

bool readReference(Text v, bool* on, bool* inherit) {
  *inherit = isKeyword(v, "inherit");
  *on = v.n > 4 && sameText(v.p, "url(", 4, true);
  return *inherit || *on || isKeyword(v, "none");
}

}  // namespace svgread
}  // namespace korvhost
