// The reader's own reading of what an element says of its paint and
// visibility: the names of attributes and style declarations, looked up in
// one table, the declarations of a style attribute (or of a style sheet's
// rule) split as CSS splits them, and the values of the properties the
// reader honours. A presentation attribute is read as a CSS value, as a
// declaration of it would be: keywords of either case, blanks and comments
// around it left out. Values in rarer forms are left to svgpp
// (svgattr_presentation.cpp).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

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
  kClass,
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

// A piece of an attribute's value (or of a style sheet).
struct Text {
  char* p;
  size_t n;
};

// CSS's white space.
inline bool isCssBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// `v` without the blanks around it.
inline Text trimmed(Text v) {
  char *b = v.p, *e = v.p + v.n;
  while (b < e && isCssBlank(*b)) ++b;
  while (e > b && isCssBlank(e[-1])) --e;
  return Text{b, size_t(e - b)};
}

// Calls f(Text name, Text value, bool important) for each declaration of a
// list of them (a style attribute's text, or a rule's block) up to the
// zero that ends it, as CSS reads them: declarations end at a ';' outside
// strings, brackets and comments; the name ends at the first ':' among
// them; comments are blanked in place (so that the same text reads the
// same again); blanks around names and values and a final "!important" (of
// either case, blanks and comments allowed after the '!') are left out of
// them. A declaration without a colon, a name or a value is passed by.
template <class F>
void forEachDeclaration(char* s, F f);

// The end of the CSS text from `s` that reaches up to the first of `stops`
// outside strings, brackets and comments (or `end`); comments on the way
// are blanked in place, and added to *comments when asked for. *colon, when
// asked for, is the first ':' found outside them, or null.
char* scanCss(char* s, char* end, const char* stops, char** colon = nullptr, std::vector<Text>* comments = nullptr);

// A paint as the reader takes it (set by the readers that take it).
struct PlainPaint {
  enum Kind { kNone, kCurrentColor, kInherit, kColour } kind;
  int rgb;
};

// The paints the reader reads itself: none, currentColor and inherit, #rgb
// and #rrggbb, the colour keywords, and rgb() of three whole numbers from 0
// to 255 or of three percentages, each read to the value svgpp gives it.
// False for any other text, which svgpp reads.
bool readPlainPaint(Text v, PlainPaint* out);

// A length in user units, without a unit or in px, or inherit: true with
// *inherit set or *value the length. False for any other text.
bool readPlainLength(Text v, bool* inherit, double* value);

// The value is `keyword` (written in lower case), of either case.
template <size_t N>
bool isKeyword(Text v, const char (&keyword)[N]);

// A display value CSS knows, a CSS-wide keyword too (display:none hides;
// *none tells whether it is that). False for any other text, which CSS
// ignores.
bool readDisplay(Text v, bool* none);

// A visibility value: visible, hidden or collapse (*visible told), or
// inherit (*inherit). False for any other text.
bool readVisibility(Text v, bool* visible, bool* inherit);

// A clip-path, mask or marker value: none (*on false), inherit (*inherit),
// or a url() reference (*on true). False for any other text.
bool readReference(Text v, bool* on, bool* inherit);

// ---- Template definitions ----

inline char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

template <size_t N>
inline bool isKeyword(Text v, const char (&keyword)[N]) {
  if (v.n != N - 1) return false;
  for (size_t k = 0; k < N - 1; ++k)
    if (asciiLower(v.p[k]) != keyword[k]) return false;
  return true;
}

// The end of a declaration, and the characters that make it more than a
// name, a colon and a value up to a ';': comments, strings, brackets and
// escapes.
inline constexpr char kCssStops[] = ";/\"'([{\\";

// Takes a final !important (of either case, blanks after the '!') off the
// trimmed value `v`: true when there was one.
bool takeImportant(Text* v);

template <class F>
void forEachDeclaration(char* s, F f) {
  for (;;) {
    // Style attributes hold no comment, string or bracket, mostly: each
    // declaration is then found by the library's quick searches.
    char* stop = s + std::strcspn(s, kCssStops);
    char* colon;
    if (*stop == ';' || *stop == 0)
      colon = static_cast<char*>(std::memchr(s, ':', size_t(stop - s)));
    else
      stop = scanCss(s, s + std::strlen(s), ";", &colon);
    if (colon) {
      const Text name = trimmed(Text{s, size_t(colon - s)});
      Text value = trimmed(Text{colon + 1, size_t(stop - colon - 1)});
      const bool important = takeImportant(&value);
      if (name.n > 0 && value.n > 0) f(name, value, important);
    }
    if (*stop == 0) return;
    s = stop + 1;
  }
}

}  // namespace svgread
}  // namespace korvhost
