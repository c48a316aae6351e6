// The reader's own reading of what an element says of its paint and
// visibility: the names of attributes and style declarations, looked up in
// one table, the declarations of a style attribute as svgpp splits them, and
// the plainest forms of paints, lengths and keywords. Values in any other
// form are left to svgpp (svgattr_presentation.cpp), which reads them as it
// always did.
#pragma once
#include <cstddef>
#include <cstring>

namespace korvhost {
namespace svgread {

// What a name stands for. The properties come first, in the order svgpp
// applied them (its attribute ids); attributes that are no property follow.
enum class Property : unsigned char {
  kClipPath,
  kDisplay,
  kFill,
  kMarker,
  kMarkerEnd,
  kMarkerMid,
  kMarkerStart,
  kMask,
  kStroke,
  kStrokeWidth,
  kVisibility,
  // Attributes only.
  kId,
  kTransform,
  kStyle,
  kDataGuide,
  kRequiredFeatures,
  kRequiredExtensions,
  kSystemLanguage,
  kOther,  // nothing the reader acts on
};
constexpr int kPropertyCount = int(Property::kVisibility) + 1;

// `name` (length `n`) as an attribute's name (exactly as written) or as a
// style declaration's (ASCII letters of either case, no locale); kOther for
// a name that changes nothing the reader keeps, or that is no property
// where it stands (a style declaration of an attribute).
Property propertyNamed(const char* name, size_t n, bool declaration);

// A piece of an attribute's value.
struct Text {
  char* p;
  size_t n;
};

// Calls f(Text name, Text value) for each declaration of a style
// attribute's text, as svgpp splits them: blanks around names and values
// left out; a declaration without a name, with an empty value or with a
// colon in its value passed by.
template <class F>
void forEachDeclaration(char* s, char* end, F f);

// The plainest forms of a paint: none, currentColor and inherit (of either
// case in a style), #rgb and #rrggbb, and the colour keywords. False for
// any other text, which svgpp reads.
struct PlainPaint {
  enum Kind { kNone, kCurrentColor, kInherit, kColour } kind = kNone;
  int rgb = 0;
};
bool readPlainPaint(Text v, bool declaration, PlainPaint* out);

// A length in user units, without a unit or in px, or inherit: true with
// *inherit set or *value the length. False for any other text.
bool readPlainLength(Text v, bool declaration, bool* inherit, double* value);

// The value is `keyword` (of either case in a style).
bool isKeyword(Text v, const char* keyword, bool declaration);

// ---- Template definitions ----

inline bool isStyleBlank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// Each declaration is the text up to the next ';'; its name ends at its
// first ':', and a second ':' passes it by.
template <class F>
void forEachDeclaration(char* s, char* end, F f) {
  auto find = [](char* from, char* to, char c) {
    void* at = std::memchr(from, c, size_t(to - from));
    return at ? static_cast<char*>(at) : to;
  };
  while (s < end) {
    char* e = find(s, end, ';');
    char* colon = find(s, e, ':');
    if (colon < e && find(colon + 1, e, ':') == e) {
      char *nameBegin = s, *nameEnd = colon, *valueBegin = colon + 1, *valueEnd = e;
      while (nameBegin < nameEnd && isStyleBlank(*nameBegin)) ++nameBegin;
      while (nameEnd > nameBegin && isStyleBlank(nameEnd[-1])) --nameEnd;
      while (valueBegin < valueEnd && isStyleBlank(*valueBegin)) ++valueBegin;
      while (valueEnd > valueBegin && isStyleBlank(valueEnd[-1])) --valueEnd;
      if (nameBegin < nameEnd && valueBegin < valueEnd)
        f(Text{nameBegin, size_t(nameEnd - nameBegin)}, Text{valueBegin, size_t(valueEnd - valueBegin)});
    }
    s = e + 1;
  }
}

}  // namespace svgread
}  // namespace korvhost
