// SVG drawing to host document: libxml2 parses the text as it is read into a
// compact element tree (svgxml), svgpp walks the elements and hands out
// shapes as path commands, transforms and paint; the contexts below build the
// document's art from them. The tree goes as soon as the document is built.
// svgpp's traversal takes more named policies than Boost.Parameter's default.
#define BOOST_PARAMETER_MAX_ARITY 12
#include "platform/host/svgload.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include <svgpp/svgpp.hpp>

#include "platform/host/drawingfile.h"
#include "platform/host/svgpath.h"
#include "platform/host/svgxml.h"

namespace korvhost {
namespace {

namespace tag = svgpp::tag;

typedef boost::iterator_range<const char*> TextRange;

typedef SvgXmlNode XmlNode;
typedef SvgXmlAttr XmlAttr;

TextRange rangeOf(const char* s) { return boost::as_literal(s ? s : ""); }
bool named(const XmlNode* node, const char* name) { return node && std::strcmp(node->name, name) == 0; }

const char* const kSvgNamespace = "http://www.w3.org/2000/svg";
const char* const kXlinkNamespace = "http://www.w3.org/1999/xlink";
const char* const kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

bool isSvgElement(const XmlNode* node) { return node && node->ns && std::strcmp(node->ns->href, kSvgNamespace) == 0; }

// ---- The XML as svgpp reads it ----

// Attributes whose values svgpp may read as colours.
bool mayHoldColour(const XmlAttr* a) {
  static const char* const kNames[] = {"fill", "stroke", "style", "color", "stop-color", "flood-color", "lighting-color"};
  for (const char* n : kNames)
    if (std::strcmp(a->name, n) == 0) return true;
  return false;
}

// svgpp matches colour names through a lower-casing routine that is only
// defined for ASCII (a debug build asserts on "é"). Bytes beyond ASCII
// become '?', which no colour or paint syntax takes, so such a colour is
// refused as unreadable and reported. (Nothing else the reader looks for in
// these attributes is told apart by such bytes.)
void keepColoursAscii(char* s) {
  for (char* p = s; *p; ++p)
    if ((unsigned char)*p >= 0x80) *p = '?';
}

// What the reader notes on an attribute (SvgXmlAttr::mark).
enum AttributeMark : unsigned char {
  kMarkUnread = 0,
  kMarkOther = 1,     // looked at: svgpp reads it
  kMarkOwnPaint = 2,  // a fill or stroke the reader reads itself; svgpp skips it
};

bool skippedBySvgpp(const XmlAttr* a) { return a->mark == kMarkOwnPaint; }

struct AttributePolicy {
  typedef XmlAttr* iterator_type;
  typedef TextRange string_type;
  typedef TextRange attribute_name_type;
  typedef TextRange attribute_value_type;
  typedef XmlAttr* saved_value_type;

  static string_type get_string_range(const string_type& text) { return text; }
  static void advance(iterator_type& a) {
    a = a->next;
    while (a && skippedBySvgpp(a)) a = a->next;
  }
  static bool is_end(iterator_type a) { return a == nullptr; }
  static BOOST_SCOPED_ENUM(svgpp::detail::namespace_id) get_namespace(iterator_type a) {
    if (!a->ns) return svgpp::detail::namespace_id::svg;
    if (std::strcmp(a->ns->href, kXmlNamespace) == 0) return svgpp::detail::namespace_id::xml;
    if (std::strcmp(a->ns->href, kXlinkNamespace) == 0) return svgpp::detail::namespace_id::xlink;
    return svgpp::detail::namespace_id::other;
  }
  static attribute_name_type get_local_name(iterator_type a) { return rangeOf(a->name); }
  static attribute_value_type get_value(iterator_type a) {
    if (mayHoldColour(a)) keepColoursAscii(a->value);
    return rangeOf(a->value);
  }
  static saved_value_type save_value(iterator_type a) { return a; }
  static iterator_type get_attribute(iterator_type a) { return a; }
};

struct ElementPolicy {
  typedef XmlNode* iterator_type;
  typedef TextRange string_type;
  typedef TextRange element_name_type;
  typedef TextRange element_text_type;
  typedef XmlAttr* attribute_enumerator_type;

  static string_type get_string_range(const string_type& s) { return s; }
  static void advance_element(iterator_type& e) {
    e = e->next;
    findNext(e);
  }
  static void advance_element_or_text(iterator_type& e) { advance_element(e); }
  static bool is_end(iterator_type e) { return e == nullptr; }
  // The tree keeps no text.
  static bool is_text(iterator_type) { return false; }
  static element_name_type get_local_name(iterator_type e) { return rangeOf(e->name); }
  static element_text_type get_text(iterator_type) { return rangeOf(nullptr); }
  static attribute_enumerator_type get_attributes(iterator_type e) {
    XmlAttr* a = e->attributes;
    while (a && skippedBySvgpp(a)) a = a->next;
    return a;
  }
  static iterator_type get_child_elements(iterator_type e) {
    iterator_type child = e->children;
    findNext(child);
    return child;
  }
  static iterator_type get_child_elements_and_texts(iterator_type e) { return get_child_elements(e); }

 private:
  static void findNext(iterator_type& e) {
    while (e && !isSvgElement(e)) e = e->next;
  }
};

// ---- Plain attribute reading ----

// Calls f with the attribute's text.
template <class F>
void withText(const XmlAttr* a, F f) {
  f(a->value);
}

// The attribute `name` in no namespace.
const XmlAttr* attributeOf(const XmlNode* node, const char* name) {
  for (const XmlAttr* a = node ? node->attributes : nullptr; a; a = a->next)
    if (!a->ns && std::strcmp(a->name, name) == 0) return a;
  return nullptr;
}

std::string prop(const XmlNode* node, const char* name) {
  const XmlAttr* a = attributeOf(node, name);
  return a ? a->value : "";
}

// href or xlink:href, as SVG 2 and SVG 1.1 write it.
std::string hrefOf(const XmlNode* node) {
  for (const XmlAttr* a = node->attributes; a; a = a->next)
    if (a->ns && std::strcmp(a->name, "href") == 0 && std::strcmp(a->ns->href, kXlinkNamespace) == 0) return a->value;
  return prop(node, "href");
}

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string lower(std::string s) {
  for (char& c : s) c = (char)std::tolower((unsigned char)c);
  return s;
}

// Points per unit of an SVG length; one user unit (px) is one point.
struct UnitRow {
  const char* unit;
  double points;
};
const UnitRow kUnits[] = {
    {"", 1.0}, {"px", 1.0}, {"pt", 1.0}, {"pc", 12.0}, {"in", 72.0}, {"mm", 72.0 / 25.4}, {"cm", 720.0 / 25.4},
};

// A length in points (a percentage of `whole`); false for a missing or
// unreadable one. The result may be too large to draw: callers check.
bool parseLength(const std::string& text, double* out, double whole = 0) {
  const char* s = text.c_str();
  char* end = nullptr;
  double v = std::strtod(s, &end);
  if (end == s || std::isnan(v)) return false;
  std::string unit(end);
  unit.erase(std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }), unit.end());
  if (unit == "%") {
    if (whole <= 0) return false;
    *out = v / 100 * whole;
    return true;
  }
  for (const UnitRow& row : kUnits)
    if (unit == row.unit) {
      *out = v * row.points;
      return true;
    }
  return false;
}

// Numbers of a list such as viewBox or x="1 2 3" (commas or blanks).
std::vector<double> parseNumbers(const std::string& text) {
  std::vector<double> out;
  const char* s = text.c_str();
  while (*s) {
    if (std::isspace((unsigned char)*s) || *s == ',') {
      ++s;
      continue;
    }
    char* end = nullptr;
    double v = std::strtod(s, &end);
    if (end == s || !std::isfinite(v)) break;
    out.push_back(v);
    s = end;
  }
  return out;
}

double firstNumber(const XmlNode* node, const char* name) {
  auto v = parseNumbers(prop(node, name));
  return v.empty() ? 0.0 : v[0];
}

bool isTrue(const std::string& v) { return !v.empty() && v != "false" && v != "0"; }

// "<path id="a">", or "<path> (line 12)" for an element without an id.
std::string describe(const XmlNode* node) {
  std::string out = std::string("<") + (node ? node->name : "?") + ">";
  if (!node) return out;
  const std::string id = prop(node, "id");
  if (!id.empty()) return out.insert(out.size() - 1, " id=\"" + id + "\"");
  const long line = node->line;
  return line > 0 ? out + " (line " + std::to_string(line) + ")" : out;
}

// ---- Warnings ----

// What was not drawn as the drawing shows it, grouped by reason: each reason
// once, with the number of elements and the first few of them.
class Warnings {
 public:
  void add(const std::string& reason, const XmlNode* element) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.reason == reason; });
    if (it == entries_.end()) it = entries_.insert(entries_.end(), Entry{reason, 0, {}, nullptr});
    // One element can give one reason twice (its fill and its stroke).
    if (it->last == element && element) return;
    it->last = element;
    ++it->count;
    if (it->examples.size() < kExamples) {
      std::string name = describe(element);
      if (std::find(it->examples.begin(), it->examples.end(), name) == it->examples.end())
        it->examples.push_back(name);
    }
  }
  void into(std::vector<std::string>* out) const {
    for (const Entry& e : entries_) {
      std::string line = e.reason + ": ";
      for (size_t k = 0; k < e.examples.size(); ++k) line += (k ? ", " : "") + e.examples[k];
      if (e.count > e.examples.size()) line += " and " + std::to_string(e.count - e.examples.size()) + " more";
      out->push_back(line);
    }
  }

 private:
  static constexpr size_t kExamples = 3;
  struct Entry {
    std::string reason;
    size_t count;
    std::vector<std::string> examples;
    const XmlNode* last;
  };
  std::vector<Entry> entries_;
};

const char* const kNotDrawnOutOfRange = "not drawn, a coordinate is not a finite number or lies beyond 1e30 points";
const char* const kNotDrawnArc = "not drawn, an arc whose radii or angle cannot be computed";
const char* const kColourDropped = "colour dropped, it cannot be read";
const char* const kStrokeWidthDropped = "stroke width dropped, it is not a finite number or lies beyond 1e30 points";
const char* const kClipNotApplied = "clip path not applied, plotted unclipped";
const char* const kMaskNotApplied = "mask not applied, plotted unmasked";
const char* const kMarkersNotDrawn = "markers not drawn";
const char* const kViewportNotClipped = "not clipped to its viewport, art outside it is plotted";
const char* const kNotDrawnTooDeep = "not drawn, nested more than 512 levels deep through <use> elements";

// ---- Conditional processing ----

// The SVG 1.1 features whose content this reader takes in.
bool hasFeature(const std::string& feature) {
  static const char* const kPrefix = "http://www.w3.org/TR/SVG11/feature#";
  static const char* const kFeatures[] = {
      "SVG",          "SVG-static",      "CoreAttribute",      "Structure",        "BasicStructure",
      "ContainerAttribute", "ConditionalProcessing", "Image", "Style",          "ViewportAttribute",
      "Shape",        "Text",            "BasicText",          "PaintAttribute",   "BasicPaintAttribute",
      "GraphicsAttribute", "BasicGraphicsAttribute", "XlinkAttribute", "Hyperlinking",
  };
  if (feature.rfind(kPrefix, 0) != 0) return false;
  const std::string name = feature.substr(std::strlen(kPrefix));
  for (const char* f : kFeatures)
    if (name == f) return true;
  return false;
}

// Every feature of the list is one this reader takes in (an empty list is
// false, as SVG has it).
bool featuresHold(const char* list) {
  std::string s(list);
  bool any = false;
  size_t pos = 0;
  while (pos < s.size()) {
    size_t end = s.find_first_of(" \t\r\n", pos);
    if (end == std::string::npos) end = s.size();
    if (end > pos) {
      if (!hasFeature(s.substr(pos, end - pos))) return false;
      any = true;
    }
    pos = end + 1;
  }
  return any;
}

std::string primaryLanguage(const std::string& tag) { return tag.substr(0, tag.find('-')); }

// The user's language from the locale, as a lower-case tag ("de-ch").
std::string userLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    s = s.substr(0, s.find_first_of(".@"));
    if (s.empty() || s == "C" || s == "POSIX") return "en";
    std::replace(s.begin(), s.end(), '_', '-');
    return lower(s);
  }
  return "en";
}

// One of the comma-separated language tags shares the user's primary
// language ("en" and "en-GB" both match an "en-US" user).
bool languageHolds(const char* list, const std::string& user) {
  const std::string wanted = primaryLanguage(user);
  std::string s(list);
  size_t pos = 0;
  while (pos <= s.size()) {
    size_t end = s.find(',', pos);
    if (end == std::string::npos) end = s.size();
    const std::string tagText = lower(trim(s.substr(pos, end - pos)));
    if (!tagText.empty() && primaryLanguage(tagText) == wanted) return true;
    pos = end + 1;
  }
  return false;
}

// ---- Viewports ----

// preserveAspectRatio: where the viewBox sits in the viewport and whether it
// is scaled to meet or to slice, or stretched (none).
struct AspectRule {
  double ax = 0.5, ay = 0.5;
  bool none = false, slice = false;
};

AspectRule parseAspect(const std::string& text) {
  AspectRule rule;
  std::string words[3];
  size_t n = 0, pos = 0;
  while (n < 3 && pos < text.size()) {
    pos = text.find_first_not_of(" \t\r\n", pos);
    if (pos == std::string::npos) break;
    size_t end = text.find_first_of(" \t\r\n", pos);
    if (end == std::string::npos) end = text.size();
    words[n++] = text.substr(pos, end - pos);
    pos = end;
  }
  size_t k = (n > 0 && words[0] == "defer") ? 1 : 0;
  if (k >= n) return rule;
  const std::string& align = words[k];
  if (align == "none") {
    rule.none = true;
  } else if (align.size() == 8 && align[0] == 'x' && align[4] == 'Y') {
    auto place = [](const std::string& w, double* a) {
      if (w == "Min") *a = 0;
      else if (w == "Mid") *a = 0.5;
      else if (w == "Max") *a = 1;
      else return false;
      return true;
    };
    AspectRule read;
    if (!place(align.substr(1, 3), &read.ax) || !place(align.substr(5, 3), &read.ay)) return rule;
    rule = read;
  } else {
    return rule;
  }
  if (k + 1 < n) rule.slice = words[k + 1] == "slice";
  return rule;
}

// The map from a viewBox (x, y, w, h; w and h > 0) into a viewport of
// vw x vh at the origin.
SvgMatrix viewBoxMatrix(const std::vector<double>& vb, double vw, double vh, const AspectRule& rule) {
  double sx = vw / vb[2], sy = vh / vb[3];
  if (!rule.none) sx = sy = rule.slice ? std::max(sx, sy) : std::min(sx, sy);
  return SvgMatrix{sx, 0, 0, sy, (vw - vb[2] * sx) * rule.ax - vb[0] * sx, (vh - vb[3] * sy) * rule.ay - vb[1] * sy};
}

bool readViewBox(const XmlNode* node, std::vector<double>* vb) {
  *vb = parseNumbers(prop(node, "viewBox"));
  return vb->size() == 4 && (*vb)[2] > 0 && (*vb)[3] > 0;
}

bool drawableMatrix(const SvgMatrix& m) {
  return isDrawableNumber(m.a) && isDrawableNumber(m.b) && isDrawableNumber(m.c) && isDrawableNumber(m.d) &&
         isDrawableNumber(m.e) && isDrawableNumber(m.f);
}

// ---- Loader state shared by every element context ----

// <use> expansion limits: how many may sit inside one another, and how much
// (elements and anchor points) all expansions together may add.
constexpr size_t kMaxUseNesting = 32;
constexpr size_t kMaxUseExpansion = 250000;
// Elements inside one another, counting what <use> expansions add.
constexpr int kMaxTraversalDepth = 512;

struct Loader {
  Document* doc = nullptr;
  Layer* defaultLayer = nullptr;
  svgpp::factory::length::unitless<> lengths;
  std::string language = userLanguage();
  Warnings warnings;
  // The <use> elements being expanded, outermost first.
  std::vector<XmlNode*> activeUses;
  size_t expanded = 0;  // elements and anchors added by expansions
  // Element ids, indexed the first time a <use> needs one.
  std::unordered_map<std::string, XmlNode*> ids;
  bool idsIndexed = false;
  XmlNode* root = nullptr;

  Layer* newLayer(const std::string& title) {
    doc->layers.push_back(std::make_unique<Layer>());
    doc->layers.back()->title = title;
    return doc->layers.back().get();
  }
  Layer* layerOutsideGroups() {
    if (!defaultLayer) defaultLayer = newLayer("Layer 1");
    return defaultLayer;
  }
  Art* newArt(short type, Layer* layer, Art* parent) {
    Art* art = addArt(doc);
    if (!art) throw std::bad_alloc();
    art->type = type;
    art->layer = layer;
    art->parent = parent;
    if (parent)
      parent->children.push_back(art);
    else
      layer->arts.push_back(art);
    return art;
  }
  void indexIds(XmlNode* node) {
    for (; node; node = node->next) {
      for (const XmlAttr* a = node->attributes; a; a = a->next)
        if (!a->ns && std::strcmp(a->name, "id") == 0) ids.emplace(a->value, node);
      indexIds(node->children);
    }
  }
  XmlNode* elementById(const std::string& id) {
    if (!idsIndexed) {
      idsIndexed = true;
      indexIds(root);
    }
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second;
  }
  // Expanding `target` would meet a <use> that is being expanded again.
  bool wouldCycle(const XmlNode* target) const {
    for (const XmlNode* use : activeUses)
      for (const XmlNode* n = use; n; n = n->parent)
        if (n == target) return true;
    return false;
  }
};

struct Paint {
  bool on = false;
  AIColor color{};
};

Paint rgbPaint(int rgb) {
  Paint p;
  p.on = true;
  p.color.kind = kThreeColor;
  p.color.c.rgb = {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f};
  return p;
}

// Where the children of an element go.
struct Container {
  Layer* layer = nullptr;
  Art* group = nullptr;
};

enum class Kind { Root, LayerGroup, Group, Leaf };

// What an element says of itself outside svgpp's attributes, read in one
// walk over its attributes.
// A fill or stroke attribute in one of the plainest forms, read here rather
// than by svgpp, whose colour keywords are tried one by one: none, black,
// white, #rgb and #rrggbb, exactly as written. Everything else is svgpp's.
struct PlainPaint {
  enum Kind { kNotGiven, kNone, kColour } kind = kNotGiven;
  int rgb = 0;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool readPlainPaint(const char* v, PlainPaint* out) {
  if (std::strcmp(v, "none") == 0) {
    out->kind = PlainPaint::kNone;
    return true;
  }
  int rgb = -1;
  if (std::strcmp(v, "black") == 0) {
    rgb = 0;
  } else if (std::strcmp(v, "white") == 0) {
    rgb = 0xffffff;
  } else if (v[0] == '#') {
    const size_t n = std::strlen(v + 1);
    int d[6];
    if (n != 3 && n != 6) return false;
    for (size_t k = 0; k < n; ++k)
      if ((d[k] = hexDigit(v[1 + k])) < 0) return false;
    rgb = n == 3 ? (d[0] * 17) << 16 | (d[1] * 17) << 8 | d[2] * 17
                 : (d[0] << 20) | (d[1] << 16) | (d[2] << 12) | (d[3] << 8) | (d[4] << 4) | d[5];
  }
  if (rgb < 0) return false;
  out->kind = PlainPaint::kColour;
  out->rgb = rgb;
  return true;
}

void applyPlainPaint(const PlainPaint& p, Paint* paint) {
  if (p.kind == PlainPaint::kNone) paint->on = false;  // as svgpp's none: the colour stays
  if (p.kind == PlainPaint::kColour) *paint = rgbPaint(p.rgb);
}

struct OwnAttributes {
  int guide = -1;    // data-guide: -1 not given
  int markers = -1;  // marker properties: -1 not given, 0 none, 1 some
  bool conditionsHold = true;
  bool clip = false, mask = false;
  PlainPaint fill, stroke;
};

// A fill or stroke attribute is read here when it is plain and the style
// attribute says nothing of that property (the style's own value, even
// "inherit", takes precedence; svgpp sorts that out). The decision is noted
// on the attribute, which svgpp then skips.
void notePlainPaint(XmlAttr* a, const char* style, PlainPaint* out) {
  if (!a || a->mark == kMarkOther) return;
  if (a->mark == kMarkUnread) {
    PlainPaint p;
    const bool plain = !(style && std::strstr(style, a->name)) && readPlainPaint(a->value, &p);
    a->mark = plain ? kMarkOwnPaint : kMarkOther;
    if (!plain) return;
  }
  readPlainPaint(a->value, out);
}

bool isNone(const std::string& v) { return lower(trim(v)) == "none"; }

void noteProperty(const std::string& name, const std::string& value, OwnAttributes* own) {
  if (name == "clip-path") own->clip = !isNone(value);
  else if (name == "mask") own->mask = !isNone(value);
  else if (name == "marker" || name == "marker-start" || name == "marker-mid" || name == "marker-end")
    own->markers = (own->markers == 1 || !isNone(value)) ? 1 : 0;
}

void noteStyle(const char* style, OwnAttributes* own) {
  if (!std::strstr(style, "clip-path") && !std::strstr(style, "mask") && !std::strstr(style, "marker")) return;
  std::string s(style);
  size_t pos = 0;
  while (pos < s.size()) {
    size_t end = s.find(';', pos);
    if (end == std::string::npos) end = s.size();
    const std::string decl = s.substr(pos, end - pos);
    const size_t colon = decl.find(':');
    if (colon != std::string::npos) noteProperty(lower(trim(decl.substr(0, colon))), decl.substr(colon + 1), own);
    pos = end + 1;
  }
}

// The elements whose plain paint is read here: shapes and groups, the
// elements nearly every drawing paints.
bool takesPlainPaint(const XmlNode* node) {
  static const char* const kNames[] = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon", "g"};
  for (const char* n : kNames)
    if (named(node, n)) return true;
  return false;
}

OwnAttributes readOwnAttributes(XmlNode* node, const std::string& language) {
  OwnAttributes own;
  XmlAttr *fill = nullptr, *stroke = nullptr;
  const char* style = nullptr;
  for (XmlAttr* a = node->attributes; a; a = a->next) {
    if (a->ns) continue;
    const char* name = a->name;
    switch (name[0]) {
      case 'f':
        if (std::strcmp(name, "fill") == 0) fill = a;
        break;
      case 'd':
        if (std::strcmp(name, "data-guide") == 0) withText(a, [&](const char* v) { own.guide = isTrue(v); });
        break;
      case 'r':
        if (std::strcmp(name, "requiredFeatures") == 0)
          withText(a, [&](const char* v) { own.conditionsHold = own.conditionsHold && featuresHold(v); });
        else if (std::strcmp(name, "requiredExtensions") == 0)
          own.conditionsHold = false;  // no extension is known here
        break;
      case 's':
        if (std::strcmp(name, "systemLanguage") == 0)
          withText(a, [&](const char* v) { own.conditionsHold = own.conditionsHold && languageHolds(v, language); });
        else if (std::strcmp(name, "style") == 0)
          withText(a, [&](const char* v) {
            style = v;
            noteStyle(v, &own);
          });
        else if (std::strcmp(name, "stroke") == 0)
          stroke = a;
        break;
      case 'c':
      case 'm':
        if (std::strcmp(name, "clip-path") == 0 || std::strcmp(name, "mask") == 0 ||
            std::strncmp(name, "marker", 6) == 0)
          withText(a, [&](const char* v) { noteProperty(name, v, &own); });
        break;
      default:
        break;
    }
  }
  if (takesPlainPaint(node)) {
    notePlainPaint(fill, style, &own.fill);
    notePlainPaint(stroke, style, &own.stroke);
  }
  return own;
}

class BaseContext {
 public:
  typedef svgpp::factory::length::unitless<> length_factory_type;

  BaseContext(Loader& loader, const SvgMatrix& ctm, double viewportW, double viewportH)
      : loader_(&loader), ctm_(ctm), lengths_(&loader.lengths), viewportW_(viewportW), viewportH_(viewportH),
        kind_(Kind::Root) {
    fill_ = rgbPaint(0);
    strokeWidth_ = 1;
  }

  BaseContext(BaseContext& parent, XmlNode* node, Kind kind)
      : loader_(parent.loader_),
        ctm_(parent.ctm_),
        fill_(parent.fill_),
        stroke_(parent.stroke_),
        strokeWidth_(parent.strokeWidth_),
        guide_(parent.guide_),
        hidden_(parent.hidden_),
        markers_(parent.markers_),
        parent_(&parent),
        node_(node),
        lengths_(parent.lengths_),
        viewportW_(parent.viewportW_),
        viewportH_(parent.viewportH_),
        depth_(parent.depth_ + 1),
        kind_(kind) {
    if (!loader_->activeUses.empty()) ++loader_->expanded;
    if (hidden_) return;
    if (parent.isSwitch_ && node != parent.switchChoice_) {
      hidden_ = true;
      return;
    }
    const OwnAttributes own = readOwnAttributes(node, loader_->language);
    if (!own.conditionsHold) hidden_ = true;
    applyPlainPaint(own.fill, &fill_);
    applyPlainPaint(own.stroke, &stroke_);
    if (own.guide >= 0) guide_ = own.guide != 0;
    if (own.markers >= 0) markers_ = own.markers != 0;
    clip_ = own.clip;
    mask_ = own.mask;
    if (depth_ > kMaxTraversalDepth) {
      warn(kNotDrawnTooDeep);
      hidden_ = true;
    }
  }
  virtual ~BaseContext() = default;

  // After the element's attributes, before its content; its content is
  // skipped when it is not drawn.
  virtual void attributesDone() {}
  bool hidden() const { return hidden_; }
  bool isRoot() const { return kind_ == Kind::Root; }
  bool isUseContext() const { return isUse_; }
  double useWidth() const { return useW_; }
  double useHeight() const { return useH_; }

  void on_exit_element() {}
  // Character data of text is not kept.
  template <class Range>
  void set_text(Range const&) {}

  length_factory_type const& length_factory() const { return *lengths_; }

  void transform_matrix(const boost::array<double, 6>& m) {
    ctm_ = svgConcat(ctm_, SvgMatrix{m[0], m[1], m[2], m[3], m[4], m[5]});
  }

  void set(tag::attribute::stroke_width, double w) {
    if (!isDrawableNumber(w)) {
      warn(kStrokeWidthDropped);
      return;
    }
    strokeWidth_ = w < 0 ? 0 : w;
  }
  void set(tag::attribute::stroke_width, tag::value::inherit) {}
  void set(tag::attribute::stroke, tag::value::none) { stroke_.on = false; }
  void set(tag::attribute::stroke, tag::value::inherit) {}
  void set(tag::attribute::stroke, tag::value::currentColor) { stroke_ = rgbPaint(0); }
  void set(tag::attribute::stroke, int rgb) { stroke_ = rgbPaint(rgb); }
  // Gradients, patterns and ICC colours: painted, shown as black.
  template <class... Args>
  void set(tag::attribute::stroke, Args const&...) {
    stroke_ = rgbPaint(0);
  }
  void set(tag::attribute::fill, tag::value::none) { fill_.on = false; }
  void set(tag::attribute::fill, tag::value::inherit) {}
  void set(tag::attribute::fill, tag::value::currentColor) { fill_ = rgbPaint(0); }
  void set(tag::attribute::fill, int rgb) { fill_ = rgbPaint(rgb); }
  template <class... Args>
  void set(tag::attribute::fill, Args const&...) {
    fill_ = rgbPaint(0);
  }
  // An element with display none is not drawn, nor is anything inside it.
  void set(tag::attribute::display, tag::value::none) { hidden_ = true; }
  template <class Value>
  void set(tag::attribute::display, Value const&) {}
  template <class Range>
  void set(tag::attribute::id, Range const& r) {
    id_.assign(boost::begin(r), boost::end(r));
  }

  void warn(const char* reason) const { loader_->warnings.add(reason, node_); }
  void warn(const std::string& reason) const { loader_->warnings.add(reason, node_); }

  // Creates the group or layer of this element the first time a child needs it.
  Container container() {
    if (made_) return container_;
    made_ = true;
    switch (kind_) {
      case Kind::Root:
        container_.layer = loader_->layerOutsideGroups();
        break;
      case Kind::LayerGroup:
        container_.layer = loader_->newLayer(prop(node_, "data-layer"));
        break;
      case Kind::Group:
      case Kind::Leaf: {
        Container outer = parent_->container();
        container_.layer = outer.layer;
        container_.group = loader_->newArt(kGroupArt, outer.layer, outer.group);
        container_.group->id = id_;
        break;
      }
    }
    return container_;
  }

 protected:
  AIPathStyle pathStyle() const {
    AIPathStyle s{};
    s.fillPaint = fill_.on;
    s.fill.color = fill_.on ? fill_.color : AIColor{kNoneColor, {}};
    s.strokePaint = stroke_.on && strokeWidth_ > 0;
    s.stroke.color = stroke_.on ? stroke_.color : AIColor{kNoneColor, {}};
    // A stroke keeps its width relative to the drawing: scale it by the
    // transform's mean scale.
    double width = strokeWidth_ * std::sqrt(std::fabs(ctm_.a * ctm_.d - ctm_.b * ctm_.c));
    if (!isDrawableNumber(width)) {
      warn(kStrokeWidthDropped);
      width = 0;
    }
    s.stroke.width = (AIReal)width;
    return s;
  }

  // Clip paths and masks are not applied; a reader of the plot should know
  // when they would have hidden part of what was drawn.
  void noteUnappliedEffects() const {
    if (clip_) warn(kClipNotApplied);
    if (mask_) warn(kMaskNotApplied);
  }

  bool madeContainer() const { return made_; }

  Loader* loader_;
  SvgMatrix ctm_;
  Paint fill_, stroke_;
  double strokeWidth_ = 1;
  bool guide_ = false;
  bool hidden_ = false;
  bool markers_ = false;
  bool clip_ = false, mask_ = false;
  std::string id_;
  BaseContext* parent_ = nullptr;
  XmlNode* node_ = nullptr;
  const length_factory_type* lengths_;
  // The viewport's size in user units, for percentages; 0 when unknown.
  double viewportW_ = 0, viewportH_ = 0;
  int depth_ = 0;
  // A <switch> draws only its first child whose conditions hold.
  bool isSwitch_ = false;
  XmlNode* switchChoice_ = nullptr;
  // A <use> lends its width and height (negative: not given) to the
  // <svg> or <symbol> it shows.
  bool isUse_ = false;
  double useW_ = -1, useH_ = -1;

 private:
  Kind kind_;
  bool made_ = false;
  Container container_;
};

class GroupContext : public BaseContext {
 public:
  GroupContext(BaseContext& parent, XmlNode* node) : BaseContext(parent, node, groupKind(parent, node)) {
    if (!hidden_ && named(node, "switch")) {
      isSwitch_ = true;
      switchChoice_ = chooseSwitchChild(node);
    }
  }

  void on_exit_element() {
    if (madeContainer()) noteUnappliedEffects();
  }

 private:
  // Only a group directly under the root element can be a layer.
  static Kind groupKind(BaseContext& parent, XmlNode* node) {
    if (parent.hidden()) return Kind::Group;
    return parent.isRoot() && !prop(node, "data-layer").empty() ? Kind::LayerGroup : Kind::Group;
  }

  XmlNode* chooseSwitchChild(XmlNode* node) const {
    for (XmlNode* child = node->children; child; child = child->next) {
      if (!isSvgElement(child) || named(child, "title") || named(child, "desc") || named(child, "metadata")) continue;
      if (readOwnAttributes(child, loader_->language).conditionsHold) return child;
    }
    return nullptr;
  }
};

// Nested <svg> elements, and <symbol> elements shown by a <use>: a new
// viewport at x, y of width x height (a <use>'s size overriding), into which
// the viewBox is fitted by preserveAspectRatio.
class ViewportContext : public BaseContext {
 public:
  ViewportContext(BaseContext& parent, XmlNode* node) : BaseContext(parent, node, Kind::Group) {
    if (parent.isUseContext()) {
      parentUseW_ = parent.useWidth();
      parentUseH_ = parent.useHeight();
    }
  }

  void attributesDone() override {
    if (hidden_) return;
    const double parentW = viewportW_, parentH = viewportH_;
    double x = 0, y = 0, w = -1, h = -1;
    if (!named(node_, "symbol")) {
      parseLength(prop(node_, "x"), &x, parentW);
      parseLength(prop(node_, "y"), &y, parentH);
    }
    if (!parseLength(prop(node_, "width"), &w, parentW)) w = -1;
    if (!parseLength(prop(node_, "height"), &h, parentH)) h = -1;
    if (parentUseW_ >= 0) w = parentUseW_;
    if (parentUseH_ >= 0) h = parentUseH_;
    if (w == 0 || h == 0) {
      hidden_ = true;  // an empty viewport shows nothing
      return;
    }
    std::vector<double> vb;
    const bool hasViewBox = readViewBox(node_, &vb);
    // Missing sizes fill the parent viewport; with none known the viewBox
    // is shown at its own size, and without one either the element is a
    // plain group moved by x and y.
    if (w < 0) w = parentW > 0 ? parentW : (hasViewBox ? vb[2] : 0);
    if (h < 0) h = parentH > 0 ? parentH : (hasViewBox ? vb[3] : 0);
    if (!isDrawableNumber(x) || !isDrawableNumber(y) || !isDrawableNumber(w) || !isDrawableNumber(h)) {
      warn(kNotDrawnOutOfRange);
      hidden_ = true;
      return;
    }
    ctm_ = svgConcat(ctm_, SvgMatrix{1, 0, 0, 1, x, y});
    clipAt_ = ctm_;
    clipW_ = w;
    clipH_ = h;
    if (hasViewBox && w > 0 && h > 0) {
      ctm_ = svgConcat(ctm_, viewBoxMatrix(vb, w, h, parseAspect(prop(node_, "preserveAspectRatio"))));
      w = vb[2];
      h = vb[3];
    }
    if (w > 0 && h > 0) {
      ownLengths_ = *lengths_;
      ownLengths_.set_viewport_size(w, h);
      lengths_ = &ownLengths_;
      viewportW_ = w;
      viewportH_ = h;
    }
    firstArt_ = loader_->doc->arts.size();
    const std::string overflow = lower(trim(prop(node_, "overflow")));
    clips_ = clipW_ > 0 && clipH_ > 0 && overflow != "visible" && overflow != "auto";
  }

  void on_exit_element() {
    if (!madeContainer()) return;
    noteUnappliedEffects();
    if (clips_ && reachesOutside()) warn(kViewportNotClipped);
  }

 private:
  // Art drawn inside the viewport that reaches past its edges, which a
  // drawing program would cut away.
  bool reachesOutside() const {
    AIRealRect art{};
    bool any = false;
    for (size_t k = firstArt_; k < loader_->doc->arts.size(); ++k) {
      const Art& a = *loader_->doc->arts[k];
      if (a.type == kGroupArt || a.type == kCompoundPathArt) continue;
      AIRealRect r = artGeometryBounds(a);
      if (!any) art = r;
      any = true;
      art.left = std::min(art.left, r.left);
      art.right = std::max(art.right, r.right);
      art.top = std::max(art.top, r.top);
      art.bottom = std::min(art.bottom, r.bottom);
    }
    if (!any) return false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const double xs[2] = {0, clipW_}, ys[2] = {0, clipH_};
    bool first = true;
    for (double px : xs)
      for (double py : ys) {
        const double tx = clipAt_.a * px + clipAt_.c * py + clipAt_.e, ty = clipAt_.b * px + clipAt_.d * py + clipAt_.f;
        minX = first ? tx : std::min(minX, tx);
        maxX = first ? tx : std::max(maxX, tx);
        minY = first ? ty : std::min(minY, ty);
        maxY = first ? ty : std::max(maxY, ty);
        first = false;
      }
    const double slack = 1e-3 * std::max({1.0, maxX - minX, maxY - minY});
    return art.left < minX - slack || art.right > maxX + slack || art.bottom < minY - slack || art.top > maxY + slack;
  }

  double parentUseW_ = -1, parentUseH_ = -1;
  length_factory_type ownLengths_;
  SvgMatrix clipAt_;
  double clipW_ = 0, clipH_ = 0;
  bool clips_ = false;
  size_t firstArt_ = 0;
};

// <use>: a group showing the element it refers to, moved by x and y.
class UseContext : public BaseContext {
 public:
  UseContext(BaseContext& parent, XmlNode* node) : BaseContext(parent, node, Kind::Group) {
    isUse_ = true;
    if (hidden_) return;
    if (!parseLength(prop(node, "width"), &useW_, viewportW_) || !isDrawableNumber(useW_)) useW_ = -1;
    if (!parseLength(prop(node, "height"), &useH_, viewportH_) || !isDrawableNumber(useH_)) useH_ = -1;
  }

  void on_exit_element();
};

class ShapeContext : public BaseContext {
 public:
  ShapeContext(BaseContext& parent, XmlNode* node) : BaseContext(parent, node, Kind::Leaf) {}

  void path_move_to(double x, double y, tag::coordinate::absolute) { path_.moveTo(x, y); }
  void path_line_to(double x, double y, tag::coordinate::absolute) { path_.lineTo(x, y); }
  void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y,
                            tag::coordinate::absolute) {
    path_.cubicTo(x1, y1, x2, y2, x, y);
  }
  void path_quadratic_bezier_to(double x1, double y1, double x, double y, tag::coordinate::absolute) {
    path_.quadTo(x1, y1, x, y);
  }
  void path_elliptical_arc_to(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y,
                              tag::coordinate::absolute) {
    path_.arcTo(rx, ry, rotation, largeArc, sweep, x, y);
  }
  void path_close_subpath() { path_.close(); }
  void path_exit() {}

  void on_exit_element() {
    if (hidden_) return;
    std::vector<SvgSubpath> subpaths = path_.finish(ctm_);
    if (path_.refused() > 0)
      warn(path_.refusal() == SvgPathRefusal::ArcNotComputable ? kNotDrawnArc : kNotDrawnOutOfRange);
    if (subpaths.empty()) return;
    Container outer = parent_->container();
    Art* holder = outer.group;
    if (subpaths.size() > 1) {
      holder = loader_->newArt(kCompoundPathArt, outer.layer, outer.group);
      holder->id = id_;
    }
    AIPathStyle style = pathStyle();
    size_t anchors = 0;
    for (SvgSubpath& sub : subpaths) {
      Art* path = loader_->newArt(kPathArt, outer.layer, holder);
      if (subpaths.size() == 1) path->id = id_;
      anchors += sub.segments.size();
      path->segments = SegmentList(sub.segments.begin(), sub.segments.end(),
                                   ArenaAllocator<AIPathSegment>(&loader_->doc->memory));
      path->closed = sub.closed;
      path->guide = guide_;
      path->style = style;
    }
    if (!loader_->activeUses.empty()) loader_->expanded += anchors;
    noteUnappliedEffects();
    if (markers_ && !named(node_, "rect") && !named(node_, "circle") && !named(node_, "ellipse"))
      warn(kMarkersNotDrawn);
  }

 private:
  SvgPathBuilder path_;
};

// Text and images: art of their own kind with a box, never plotted.
class BoxContext : public BaseContext {
 public:
  BoxContext(BaseContext& parent, XmlNode* node) : BaseContext(parent, node, Kind::Leaf) {}

  void on_exit_element() {
    if (hidden_) return;
    bool image = named(node_, "image");
    double x = firstNumber(node_, "x"), y = firstNumber(node_, "y");
    double w = image ? firstNumber(node_, "width") : 0, h = image ? firstNumber(node_, "height") : 0;
    const double xs[2] = {x, x + w}, ys[2] = {y, y + h};
    AIRealRect box{};
    bool first = true;
    for (double px : xs)
      for (double py : ys) {
        const double tx = ctm_.a * px + ctm_.c * py + ctm_.e, ty = ctm_.b * px + ctm_.d * py + ctm_.f;
        if (!isDrawableNumber(tx) || !isDrawableNumber(ty)) {
          warn(kNotDrawnOutOfRange);
          return;
        }
        if (first) box = {(AIReal)tx, (AIReal)ty, (AIReal)tx, (AIReal)ty};
        first = false;
        box.left = std::min(box.left, (AIReal)tx);
        box.right = std::max(box.right, (AIReal)tx);
        box.top = std::min(box.top, (AIReal)ty);  // still y downwards here
        box.bottom = std::max(box.bottom, (AIReal)ty);
      }
    Container outer = parent_->container();
    Art* art = loader_->newArt(image ? kPlacedArt : kTextFrameArt, outer.layer, outer.group);
    art->id = id_;
    art->style = pathStyle();
    art->box = box;
  }
};

typedef boost::mpl::set<tag::element::path, tag::element::rect, tag::element::circle, tag::element::ellipse,
                        tag::element::line, tag::element::polyline, tag::element::polygon>::type ShapeElements;
typedef boost::mpl::set<tag::element::text, tag::element::image>::type BoxElements;
typedef boost::mpl::set<tag::element::svg, tag::element::symbol>::type ViewportElements;

template <class Context>
using OnStack = svgpp::factory::context::on_stack_with_xml_element<Context>;

struct ContextFactories {
  template <class ParentContext, class ElementTag>
  struct apply {
    typedef typename boost::mpl::if_<
        boost::mpl::has_key<ShapeElements, ElementTag>, OnStack<ShapeContext>,
        typename boost::mpl::if_<
            boost::mpl::has_key<BoxElements, ElementTag>, OnStack<BoxContext>,
            typename boost::mpl::if_<
                boost::mpl::has_key<ViewportElements, ElementTag>, OnStack<ViewportContext>,
                typename boost::mpl::if_<boost::is_same<ElementTag, tag::element::use_>, OnStack<UseContext>,
                                         OnStack<GroupContext>>::type>::type>::type>::type type;
  };
};

// <symbol> is drawn only where a <use> shows it, <defs> never.
typedef boost::mpl::set<tag::element::svg, tag::element::g, tag::element::a, tag::element::switch_,
                        tag::element::use_, tag::element::path, tag::element::rect, tag::element::circle,
                        tag::element::ellipse, tag::element::line, tag::element::polyline, tag::element::polygon,
                        tag::element::text, tag::element::image>::type ProcessedElements;
typedef boost::mpl::insert<ProcessedElements, tag::element::symbol>::type ReferencedElements;

typedef boost::mpl::fold<svgpp::traits::shapes_attributes_by_element,
                         boost::mpl::set<tag::attribute::transform, tag::attribute::stroke,
                                         tag::attribute::stroke_width, tag::attribute::fill, tag::attribute::id,
                                         tag::attribute::display>::type,
                         boost::mpl::insert<boost::mpl::_1, boost::mpl::_2>>::type ProcessedAttributes;

// Absolute coordinates and no shorthands; quadratic curves and arcs come
// through as they are and are turned into cubics by the path builder.
struct PathPolicy {
  static const bool absolute_coordinates_only = true;
  static const bool no_ortho_line_to = true;
  static const bool no_quadratic_bezier_shorthand = true;
  static const bool no_cubic_bezier_shorthand = true;
  static const bool quadratic_bezier_as_cubic = false;
  static const bool arc_as_cubic_bezier = false;
};

// A drawing program's SVG carries its own attributes, style properties and
// elements; they are skipped, and a value that cannot be read drops only
// that attribute, not the drawing (an unreadable colour is reported).
struct ErrorPolicy : svgpp::policy::error::raise_exception<BaseContext> {
  template <class... Args>
  static bool unknown_element(BaseContext const&, Args const&...) {
    return true;
  }
  template <class... Args>
  static bool unknown_attribute(BaseContext const&, Args const&...) {
    return true;
  }
  template <class... Args>
  static bool unexpected_attribute(BaseContext const&, Args const&...) {
    return true;
  }
  template <class... Args>
  static bool required_attribute_not_found(BaseContext const&, Args const&...) {
    return true;
  }
  template <class Value>
  static bool parse_failed(BaseContext const& context, tag::attribute::fill, Value const&) {
    context.warn(kColourDropped);
    return true;
  }
  template <class Value>
  static bool parse_failed(BaseContext const& context, tag::attribute::stroke, Value const&) {
    context.warn(kColourDropped);
    return true;
  }
  template <class... Args>
  static bool parse_failed(BaseContext const&, Args const&...) {
    return true;
  }
  template <class... Args>
  static bool unexpected_element(BaseContext const&, Args const&...) {
    return true;
  }
  template <class... Args>
  static bool negative_value(BaseContext const&, Args const&...) {
    return true;
  }
};

struct TraversalControl {
  static bool proceed_to_element_content(BaseContext& context) {
    context.attributesDone();
    return !context.hidden();
  }
  static bool proceed_to_next_child(BaseContext&) { return true; }
  template <class XmlElement>
  static bool process_child(BaseContext&, XmlElement&) {
    return true;
  }
};

typedef svgpp::document_traversal<
    svgpp::context_factories<ContextFactories>,
    svgpp::length_policy<svgpp::policy::length::forward_to_method<BaseContext>>,
    svgpp::path_policy<PathPolicy>, svgpp::error_policy<ErrorPolicy>,
    svgpp::transform_events_policy<svgpp::policy::transform_events::forward_to_method<BaseContext>>,
    svgpp::processed_elements<ProcessedElements>, svgpp::processed_attributes<ProcessedAttributes>,
    svgpp::document_traversal_control_policy<TraversalControl>, svgpp::xml_element_policy<ElementPolicy>,
    svgpp::xml_attribute_policy<AttributePolicy>>
    Traversal;

// What a <use> can show.
bool isReusable(const XmlNode* node) {
  static const char* const kNames[] = {"svg",    "g",        "symbol",  "path",  "rect", "circle", "ellipse",
                                       "line",   "polyline", "polygon", "image", "text", "use"};
  if (!isSvgElement(node)) return false;
  for (const char* n : kNames)
    if (named(node, n)) return true;
  return false;
}

void UseContext::on_exit_element() {
  if (hidden_) return;
  const std::string href = trim(hrefOf(node_));
  if (href.empty()) return;  // shows nothing, as SVG has it
  if (href[0] != '#') {
    warn("not drawn, it refers to another file (" + href + ")");
    return;
  }
  XmlNode* target = loader_->elementById(href.substr(1));
  if (!target) {
    warn("not drawn, it refers to " + href + ", which is not in the drawing");
    return;
  }
  if (!isReusable(target)) {
    warn("not drawn, it refers to " + href + ", which is not art a <use> can show (<" + target->name + ">)");
    return;
  }
  loader_->activeUses.push_back(node_);
  struct Pop {
    Loader* l;
    ~Pop() { l->activeUses.pop_back(); }
  } pop{loader_};
  if (loader_->wouldCycle(target)) {
    warn("not drawn, it refers to " + href + ", which holds this <use> itself");
    return;
  }
  if (loader_->activeUses.size() > kMaxUseNesting) {
    warn("not drawn, more than " + std::to_string(kMaxUseNesting) + " <use> elements inside one another");
    return;
  }
  if (loader_->expanded > kMaxUseExpansion) {
    warn("not drawn, <use> elements would add more than " + std::to_string(kMaxUseExpansion) +
         " elements and points to the drawing");
    return;
  }
  double x = 0, y = 0;
  parseLength(prop(node_, "x"), &x, viewportW_);
  parseLength(prop(node_, "y"), &y, viewportH_);
  if (!isDrawableNumber(x) || !isDrawableNumber(y)) {
    warn(kNotDrawnOutOfRange);
    return;
  }
  ctm_ = svgConcat(ctm_, SvgMatrix{1, 0, 0, 1, x, y});
  Traversal::load_referenced_element<svgpp::expected_elements<svgpp::traits::reusable_elements>,
                                     svgpp::processed_elements<ReferencedElements>>::load(target, *this);
  if (madeContainer()) noteUnappliedEffects();
}

// ---- Page and y flip ----

struct Page {
  double width = 0, height = 0;
  bool known = false;
  SvgMatrix toPoints;  // user space of the root to page points, y down
  double viewportW = 0, viewportH = 0;  // root user units, for percentages
};

// Root width, height and viewBox; a viewBox is fitted into the page by the
// root's preserveAspectRatio. False with a message for sizes that cannot be
// a page.
bool readPage(const XmlNode* root, Page* page, std::string* error) {
  double w = 0, h = 0;
  const std::string widthText = prop(root, "width"), heightText = prop(root, "height");
  bool hasW = parseLength(widthText, &w) && w > 0;
  bool hasH = parseLength(heightText, &h) && h > 0;
  if ((hasW && !isDrawableNumber(w)) || (hasH && !isDrawableNumber(h))) {
    *error = "the page size of <svg> (width \"" + widthText + "\", height \"" + heightText +
             "\") is not a finite number of points within 1e30";
    return false;
  }
  std::vector<double> vb;
  bool hasVB = readViewBox(root, &vb);
  if (hasVB) {
    if (!hasW) w = hasH ? h * vb[2] / vb[3] : vb[2];
    if (!hasH) h = hasW ? w * vb[3] / vb[2] : vb[3];
    page->toPoints = viewBoxMatrix(vb, w, h, parseAspect(prop(root, "preserveAspectRatio")));
    if (!isDrawableNumber(w) || !isDrawableNumber(h) || !drawableMatrix(page->toPoints)) {
      *error = "the viewBox of <svg> (\"" + prop(root, "viewBox") + "\") cannot be fitted onto a page";
      return false;
    }
    page->viewportW = vb[2];
    page->viewportH = vb[3];
  } else if (hasW && hasH) {
    page->viewportW = w;
    page->viewportH = h;
  }
  if (hasVB || (hasW && hasH)) {
    page->width = w;
    page->height = h;
    page->known = true;
  }
  return true;
}

void flipPoint(AIRealPoint* p, double height) { p->v = (AIReal)(height - p->v); }

void flipDocument(Document* doc, double height) {
  for (auto& art : doc->arts) {
    for (auto& s : art->segments) {
      flipPoint(&s.p, height);
      flipPoint(&s.in, height);
      flipPoint(&s.out, height);
    }
    if (art->type != kPathArt && art->type != kGroupArt && art->type != kCompoundPathArt) {
      AIReal top = (AIReal)(height - art->box.top), bottom = (AIReal)(height - art->box.bottom);
      art->box.top = top;
      art->box.bottom = bottom;
    }
  }
}

void adoptNamespace(XmlNode* node, SvgXmlNs* to) {
  for (; node; node = node->next) {
    if (!node->ns) node->ns = to;
    adoptNamespace(node->children, to);
  }
}

// Hand-written drawings often lack the SVG namespace, and some exporters
// declare it through an entity that is not expanded here; the root's
// elements are taken as SVG either way. Elements of other namespaces stay
// as they are.
void ensureSvgNamespace(SvgXmlTree& tree, XmlNode* root) {
  if (isSvgElement(root)) return;
  if (root->ns) {
    root->ns->href = kSvgNamespace;  // for every element of the root's declaration
    return;
  }
  SvgXmlNs* svg = tree.newNs(kSvgNamespace);
  if (svg) adoptNamespace(root, svg);
}

// A drawing's bytes as stored, handed on to the XML parser as they come,
// unpacked on the way when they are gzip data.
class DrawingText {
 public:
  DrawingText(const std::string& name, SvgXmlTree* tree) : parser_(name, tree) {}

  void take(const char* data, size_t length) {
    for (size_t k = 0; blank_ && k < length; ++k)
      blank_ = data[k] == ' ' || data[k] == '\t' || data[k] == '\r' || data[k] == '\n';
    if (!decided_) {
      // gzip data is told by its first two bytes.
      if (head_.empty() && length >= 2) {
        head_.assign(data, 2);
        decide();
        head_.clear();
        pass(data, length);
        return;
      }
      const size_t used = std::min(length, 2 - head_.size());
      head_.append(data, used);
      data += used;
      length -= used;
      if (head_.size() < 2) return;
      decide();
      pass(head_.data(), head_.size());
    }
    pass(data, length);
  }

  // The drawing is over: false with a message when it is empty, its gzip
  // data is bad, or its XML is.
  bool end(std::string* error) {
    if (blank_) {
      *error = "the drawing is empty";
      return false;
    }
    if (!decided_) {
      decide();
      pass(head_.data(), head_.size());
    }
    if (gunzip_ && !gunzip_->end(error)) return false;
    return parser_.finish(error);
  }

 private:
  void decide() {
    decided_ = true;
    if (looksGzipped(head_))
      gunzip_.reset(new DrawingGunzip(kMaxDrawingBytes,
                                      [this](const char* data, size_t length) { parser_.feed(data, length); }));
  }
  void pass(const char* data, size_t length) {
    if (length == 0) return;
    if (gunzip_)
      gunzip_->take(data, length);
    else
      parser_.feed(data, length);
  }

  DrawingXmlParser parser_;
  std::unique_ptr<DrawingGunzip> gunzip_;
  std::string head_;
  bool decided_ = false;
  bool blank_ = true;
};

bool loadParsed(SvgXmlTree& tree, Document* doc, std::string* error) {
  XmlNode* root = tree.root();
  if (!root) {
    *error = "the file holds no drawing";
    return false;
  }
  if (!named(root, "svg")) {
    *error = std::string("not an SVG drawing: the root element is <") + root->name + ">";
    return false;
  }
  ensureSvgNamespace(tree, root);
  Page page;
  if (!readPage(root, &page, error)) return false;
  Loader loader;
  loader.doc = doc;
  loader.root = root;
  loader.lengths.set_absolute_units_coefficient(72, tag::length_units::in());
  if (page.viewportW > 0) loader.lengths.set_viewport_size(page.viewportW, page.viewportH);
  BaseContext rootContext(loader, page.toPoints, page.viewportW, page.viewportH);
  try {
    Traversal::load_document(root, rootContext);
  } catch (const std::exception& e) {
    *error = std::string("the SVG cannot be read: ") + e.what();
    return false;
  }
  loader.warnings.into(&doc->warnings);
  tree.clear();  // the document is built: the elements are no longer needed
  if (doc->layers.empty()) loader.layerOutsideGroups();
  doc->currentLayer = doc->layers.front().get();

  if (!page.known) {
    // Flipping about the artwork's lowest point puts it on the page bottom.
    double right = 0, bottom = 0;
    for (auto& art : doc->arts) {
      if (art->parent) continue;
      AIRealRect r = artBounds(*art);
      right = std::max(right, (double)r.right);
      bottom = std::max(bottom, (double)std::max(r.top, r.bottom));
    }
    page.width = right;
    page.height = bottom;
  }
  doc->width = page.width;
  doc->height = page.height;
  flipDocument(doc, page.height);
  return true;
}

}  // namespace

bool loadSvgText(const std::string& text, Document* doc, std::string* error) {
  std::string message;
  if (!error) error = &message;
  SvgXmlTree tree;
  DrawingText drawing(doc->name, &tree);
  const size_t piece = size_t(1) << 16;
  for (size_t at = 0; at < text.size(); at += piece) drawing.take(text.data() + at, std::min(piece, text.size() - at));
  return drawing.end(error) && loadParsed(tree, doc, error);
}

bool loadSvgFile(const std::string& path, Document* doc, std::string* error) {
  std::string message;
  if (!error) error = &message;
  SvgXmlTree tree;
  DrawingText drawing(doc->name, &tree);
  if (!readDrawingFileInPieces(path, [&drawing](const char* data, size_t length) { drawing.take(data, length); },
                               error))
    return false;
  if (!drawing.end(error) || !loadParsed(tree, doc, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace korvhost
