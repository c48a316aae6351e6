// The SVG reader's contexts and the attribute reading it does itself: what
// each element adds to the document (groups and layers, paths, text and image
// boxes, viewports), paint and visibility with inheritance, the conditions of
// <switch>, and the warnings for what is not drawn as the drawing shows it.
#include "platform/host/svgread.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/host/svgpathdata.h"
#include "platform/host/svgsheet.h"

namespace korvhost {
namespace svgread {

bool isSvgElement(const XmlNode* node) {
  return node && node->ns && (node->ns->href == kSvgNamespace || std::strcmp(node->ns->href, kSvgNamespace) == 0);
}

// The attribute `name` in no namespace.
const XmlAttr* attributeOf(const XmlNode* node, const char* name) {
  for (const XmlAttr* a = node ? node->attributes : nullptr; a; a = a->next)
    if (!a->ns && a->name[0] == name[0] && std::strcmp(a->name, name) == 0) return a;
  return nullptr;
}

std::string prop(const XmlNode* node, const char* name) {
  const XmlAttr* a = attributeOf(node, name);
  return a ? a->value : "";
}

const XmlAttr* hrefAttribute(const XmlNode* node) {
  for (const XmlAttr* a = node->attributes; a; a = a->next)
    if (a->ns && std::strcmp(a->name, "href") == 0 && std::strcmp(a->ns->href, kXlinkNamespace) == 0) return a;
  return attributeOf(node, "href");
}

std::string hrefOf(const XmlNode* node) {
  const XmlAttr* a = hrefAttribute(node);
  return a ? a->value : "";
}

const XmlAttr* strayHref(const XmlNode* node) {
  for (const XmlAttr* a = node->attributes; a; a = a->next) {
    const char* colon = std::strchr(a->name, ':');
    if (a->ns ? std::strcmp(a->name, "href") == 0 && std::strcmp(a->ns->href, kXlinkNamespace) != 0
              : colon && std::strcmp(colon + 1, "href") == 0)
      return a;
  }
  return nullptr;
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
// strtod's reading of a number: quickly for decimals of at most 15 digits
// without an exponent (both the digits and the power of ten are exact in a
// double, so their quotient is rounded as strtod rounds), else by strtod.
static double readNumber(const char* s, char** end) {
  const char* p = s;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  uint64_t digits = 0;
  int count = 0, fraction = 0;
  for (; *p >= '0' && *p <= '9'; ++p, ++count) digits = digits * 10 + uint64_t(*p - '0');
  if (*p == '.')
    for (++p; *p >= '0' && *p <= '9'; ++p, ++count, ++fraction) digits = digits * 10 + uint64_t(*p - '0');
  if (count == 0 || count > 15 || *p == 'e' || *p == 'E' || *p == 'x' || *p == 'X') return std::strtod(s, end);
  static const double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double magnitude = double(digits) / kPow10[fraction];
  *end = const_cast<char*>(p);
  return negative ? -magnitude : magnitude;
}

bool parseLength(const std::string& text, double* out, double whole) {
  const char* s = text.c_str();
  char* end = nullptr;
  double v = readNumber(s, &end);
  if (end == s || std::isnan(v)) return false;
  // The unit: the rest with its blanks left out (every unit is short).
  char unit[3] = {};
  size_t n = 0;
  for (const char* p = end; *p; ++p) {
    if (std::isspace((unsigned char)*p)) continue;
    if (n == 2) return false;
    unit[n++] = *p;
  }
  if (std::strcmp(unit, "%") == 0) {
    if (whole <= 0) return false;
    *out = v / 100 * whole;
    return true;
  }
  for (const UnitRow& row : kUnits)
    if (std::strcmp(unit, row.unit) == 0) {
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

// "<path id="a">", or "<path> (line 12)" for an element without an id;
// `shown`, an attribute of it, is quoted in the tag too.
std::string describe(const XmlNode* node, const XmlAttr* shown = nullptr) {
  std::string out = "<" + quoted(node ? node->name : "?");
  if (!node) return out + ">";
  const std::string id = prop(node, "id");
  if (!id.empty()) out += " id=\"" + quoted(id) + "\"";
  if (shown) out += " " + quoted(shown->name) + "=\"" + quoted(shown->value) + "\"";
  out += ">";
  const long line = node->line;
  return id.empty() && line > 0 ? out + " (line " + std::to_string(line) + ")" : out;
}

// ---- Warnings ----

Warnings::Entry& Warnings::entry(const char* reason) {
  // A reason is one of the constant texts: the one given last is known by
  // its address.
  if (reason == lastReason_) return entries_[lastEntry_];
  const auto [it, added] = byReason_.emplace(reason, entries_.size());
  if (added) entries_.push_back(Entry{reason, 0, {}, {}});
  lastReason_ = reason;
  lastEntry_ = it->second;
  return entries_[it->second];
}

void Warnings::add(const char* reason, const XmlNode* element, const XmlAttr* shown) {
  Entry& e = entry(reason);
  const size_t index = size_t(&e - entries_.data());
  if (element) {
    // One element can give one reason twice (its fill and its stroke, or
    // shown by two <use> elements).
    const auto [first, last] = warned_.equal_range(element);
    for (auto it = first; it != last; ++it)
      if (it->second == index) return;
    warned_.emplace(element, index);
  }
  ++e.count;
  if (e.examples.size() < kExamples) {
    std::string name = describe(element, shown);
    if (std::find(e.examples.begin(), e.examples.end(), name) == e.examples.end()) e.examples.push_back(name);
  }
}

void Warnings::add(const char* reason, const std::string& example) {
  Entry& e = entry(reason);
  if (!e.texts.insert(example).second) return;
  ++e.count;
  if (e.examples.size() < kExamples) e.examples.push_back(example);
}

void Warnings::forget(const XmlNode* element) {
  if (!warned_.empty()) forgetAll(element);
}

void Warnings::forgetAll(const XmlNode* element) {
  warned_.erase(element);
  for (const XmlNode* child = element->children; child; child = child->next) forgetAll(child);
}

void Warnings::into(std::vector<std::string>* out) const {
  for (const Entry& e : entries_) {
    std::string line = std::string(e.reason) + ": ";
    for (size_t k = 0; k < e.examples.size(); ++k) line += (k ? ", " : "") + e.examples[k];
    if (e.count > e.examples.size()) line += " and " + std::to_string(e.count - e.examples.size()) + " more";
    out->push_back(line);
  }
}

const char* const kNotDrawnOutOfRange = "not drawn, a coordinate is not a finite number or lies beyond 1e30 points";
const char* const kNotDrawnArc = "not drawn, an arc whose radii or angle cannot be computed";
const char* const kColourDropped = "colour dropped, it cannot be read";
const char* const kStrokeWidthDropped = "stroke width dropped, it is not a finite number or lies beyond 1e30 points";
const char* const kClipNotApplied = "clip path not applied, plotted unclipped";
const char* const kMaskNotApplied = "mask not applied, plotted unmasked";
const char* const kMarkersNotDrawn = "markers not drawn";
const char* const kViewportNotClipped = "not clipped to its viewport, art outside it is plotted";
const char* const kNotDrawnTooDeep = "not drawn, nested more than 512 levels deep through <use> elements";
const char* const kNotDrawnFlowedText =
    "not drawn, flowed text (text in a frame): convert it to paths, or to plain text, which is named when selected";
const char* const kNotLoadedXInclude = "not loaded, it includes another file, which is never read";
const char* const kNotLoadedEntity = "not loaded, an external entity, whose file is never read";

// What keeps a <use> from being drawn.
const char* const kUseLinkInOtherNamespace =
    "not drawn, its link is in another namespace than XLink's (\"http://www.w3.org/1999/xlink\"), which SVG does "
    "not follow";
const char* const kUseLinkPrefixUndeclared = "not drawn, the prefix of its link is not declared";
const char* const kUseOfOtherFile = "not drawn, it refers to another file";
const char* const kUseOfMissing = "not drawn, it refers to an element that is not in the drawing";
const char* const kUseOfNoArt = "not drawn, it refers to an element that is not art a <use> can show";
const char* const kUseOfItself = "not drawn, it refers to an element that holds this <use> itself";
static_assert(kMaxUseNesting == 32);
const char* const kUseTooDeep = "not drawn, more than 32 <use> elements inside one another";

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

// ---- Loader ----

Layer* Loader::newLayer(const std::string& title) { return addLayer(doc, title); }

Layer* Loader::layerOutsideGroups() {
  if (!defaultLayer) defaultLayer = newLayer("Layer 1");
  return defaultLayer;
}

Art* Loader::newArt(short type, Layer* layer, Art* parent, const std::string& id) {
  Art* art = addArt(doc, type, layer, parent, id);
  if (!art) throw std::bad_alloc();
  return art;
}

void Loader::indexIds(XmlNode* node) {
  for (; node; node = node->next) {
    for (const XmlAttr* a = node->attributes; a; a = a->next)
      if (!a->ns && std::strcmp(a->name, "id") == 0) ids.emplace(a->value, node);
    indexIds(node->children);
  }
}

void Loader::noteId(XmlNode* node) {
  for (const XmlAttr* a = node->attributes; a; a = a->next)
    if (!a->ns && std::strcmp(a->name, "id") == 0) ids.emplace(a->value, node);
}

XmlNode* Loader::elementById(const std::string& id) {
  auto it = ids.find(id);
  if (it != ids.end()) return it->second;
  if (idsIndexed || !treeWhole) return nullptr;
  idsIndexed = true;
  indexIds(root);
  it = ids.find(id);
  return it == ids.end() ? nullptr : it->second;
}

namespace {

// FNV-1a, folded to 32 bits; never 0, which marks an empty slot.
uint32_t fingerprint(const char* id, size_t length) {
  uint64_t h = 14695981039346656037ull;
  for (size_t k = 0; k < length; ++k) h = (h ^ (unsigned char)id[k]) * 1099511628211ull;
  const uint32_t folded = uint32_t(h ^ (h >> 32));
  return folded ? folded : 1;
}

}  // namespace

void FreedIds::add(const char* id, size_t length) {
  const uint32_t f = fingerprint(id, length);
  if (slots_.empty())
    held_.push_back(f);
  else
    index(f);
}

void FreedIds::index(uint32_t f) {
  if (2 * (count_ + 1) > slots_.size()) {
    // Twice the room, every fingerprint in its new place.
    std::vector<uint32_t> old(std::max<size_t>(64, 2 * slots_.size()), 0);
    old.swap(slots_);
    count_ = 0;
    for (uint32_t kept : old)
      if (kept) {
        size_t at = kept & (slots_.size() - 1);
        while (slots_[at]) at = (at + 1) & (slots_.size() - 1);
        slots_[at] = kept;
        ++count_;
      }
  }
  size_t at = f & (slots_.size() - 1);
  while (slots_[at]) {
    if (slots_[at] == f) return;
    at = (at + 1) & (slots_.size() - 1);
  }
  slots_[at] = f;
  ++count_;
}

bool FreedIds::mayHold(const char* id, size_t length) {
  if (empty()) return false;
  const uint32_t f = fingerprint(id, length);
  if (slots_.empty() && searched_ + held_.size() <= kSearches * held_.size()) {
    searched_ += held_.size();
    bool found = false;  // read whole, without a branch a value, as vector code
    for (uint32_t held : held_) found |= held == f;
    return found;
  }
  if (slots_.empty()) {
    // Room for them all at once: the table grows no more till it doubles.
    size_t room = 64;
    while (room < 2 * (held_.size() + 1)) room *= 2;
    slots_.assign(room, 0);
    for (uint32_t held : held_) index(held);
    held_.release();
  }
  for (size_t at = f & (slots_.size() - 1); slots_[at]; at = (at + 1) & (slots_.size() - 1))
    if (slots_[at] == f) return true;
  return false;
}

namespace {

// What a <use> can show.
bool isReusable(const XmlNode* node) {
  static const char* const kNames[] = {"svg",    "g",        "symbol",  "path",  "rect", "circle", "ellipse",
                                       "line",   "polyline", "polygon", "image", "text", "use"};
  if (!isSvgElement(node)) return false;
  for (const char* n : kNames)
    if (named(node, n)) return true;
  return false;
}

// The numbers in a text of path data or points.
size_t numbersIn(const char* text) {
  size_t n = 0;
  bool inNumber = false;
  for (const char* p = text; *p; ++p) {
    const bool part = (*p >= '0' && *p <= '9') || *p == '.';
    if (part && !inNumber) ++n;
    inNumber = part || ((*p == 'e' || *p == 'E') && inNumber);
  }
  return n;
}

// The anchors an element of art makes, as far as its attributes tell.
size_t anchorsOf(const XmlNode* node) {
  if (named(node, "path")) return numbersIn(prop(node, "d").c_str()) / 2;
  if (named(node, "polyline") || named(node, "polygon")) return numbersIn(prop(node, "points").c_str()) / 2;
  if (named(node, "rect") || named(node, "circle") || named(node, "ellipse")) return 8;
  return named(node, "line") ? 2 : 0;
}

size_t sum(size_t a, size_t b) { return std::min(a + b, kMaxUseExpansion + 1); }

}  // namespace

XmlNode* Loader::shownBy(const XmlNode* use) {
  const std::string href = trim(hrefOf(use));
  if (href.empty() || href[0] != '#') return nullptr;
  XmlNode* target = elementById(href.substr(1));
  return target && isReusable(target) ? target : nullptr;
}

size_t Loader::expansionOf(const XmlNode* target) {
  bool whole = true;
  return expansionAt(target, 1, &whole);
}

size_t Loader::expansionAt(const XmlNode* target, size_t nesting, bool* whole) {
  // What holds the <use> being drawn is not drawn through it (and may not
  // be read whole yet).
  if (wouldCycle(target)) return 0;
  const auto known = expansions.find(target);
  if (known != expansions.end()) return known->second;
  expansions[target] = 0;  // being counted: a <use> of it inside it adds nothing
  bool own = true;
  const size_t n = countExpansion(target, nesting, &own);
  // A count cut short by the nesting limit holds only at this depth.
  if (own)
    expansions[target] = n;
  else
    expansions.erase(target);
  *whole = *whole && own;
  return n;
}

size_t Loader::countExpansion(const XmlNode* node, size_t nesting, bool* whole) {
  size_t n = sum(1, anchorsOf(node));
  if (named(node, "use")) {
    if (nesting >= kMaxUseNesting)
      *whole = false;
    else if (const XmlNode* target = shownBy(node))
      n = sum(n, expansionAt(target, nesting + 1, whole));
  }
  for (const XmlNode* child = node->children; child && n <= kMaxUseExpansion; child = child->next)
    n = sum(n, countExpansion(child, nesting, whole));
  return n;
}

bool Loader::showsArt(const XmlNode* target) {
  const auto known = artShown.find(target);
  if (known != artShown.end()) return known->second;
  ArtSearch search;
  searchArt(target, 1, &search);
  return artShown.at(target);
}

// Targets and the targets their <use> elements show make a graph, which may
// have cycles: what a target shows is told for each of its strongly
// connected parts at once (Tarjan's search), so that no target is told
// from what another one that is still being told was taken to show.
void Loader::searchArt(const XmlNode* target, size_t nesting, ArtSearch* search) {
  ArtSearch::Visit& visit = search->visits[target];
  visit.index = visit.low = search->next++;
  search->stack.push_back(target);
  visit.art = holdsArt(target, target, nesting, search);
  ArtSearch::Visit& done = search->visits[target];
  if (done.low != done.index) return;
  // The part ends here: its targets, above it on the stack, show art when
  // one of them does.
  const auto first = std::find(search->stack.begin(), search->stack.end(), target);
  bool art = false;
  for (auto it = first; it != search->stack.end(); ++it) art = art || search->visits[*it].art;
  for (auto it = first; it != search->stack.end(); ++it) {
    artShown[*it] = art;
    search->visits[*it].onStack = false;
  }
  search->stack.erase(first, search->stack.end());
}

namespace {

bool isShape(const XmlNode* node) {
  static const char* const kShapes[] = {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"};
  for (const char* name : kShapes)
    if (named(node, name)) return true;
  return false;
}

// The shapes and <use> elements in `node`, itself too.
size_t shapesIn(const XmlNode* node) {
  size_t n = isShape(node) || named(node, "use");
  for (const XmlNode* child = node->children; child; child = child->next) n += shapesIn(child);
  return n;
}

}  // namespace

bool Loader::holdsArt(const XmlNode* target, const XmlNode* node, size_t nesting, ArtSearch* search) {
  if (isShape(node) || named(node, "text") || named(node, "image")) return true;
  if (named(node, "use")) {
    if (const XmlNode* shown = shownBy(node)) {
      const auto known = artShown.find(shown);
      if (known != artShown.end()) {
        if (known->second) return true;
      } else if (nesting >= kMaxUseNesting) {
        return true;  // not known: taken as art
      } else if (const auto visited = search->visits.find(shown); visited == search->visits.end()) {
        searchArt(shown, nesting + 1, search);
        ArtSearch::Visit& after = search->visits[shown];
        ArtSearch::Visit& own = search->visits[target];
        own.low = std::min(own.low, after.low);
        if (after.art) return true;
      } else if (visited->second.onStack) {
        ArtSearch::Visit& own = search->visits[target];
        own.low = std::min(own.low, visited->second.index);
      }
    }
  }
  if (!node->children) return false;
  if (search->depth >= size_t(kMaxTraversalDepth)) return true;  // deeper than drawn: taken as art
  ++search->depth;
  bool art = false;
  for (const XmlNode* child = node->children; child && !art; child = child->next)
    art = holdsArt(target, child, nesting, search);
  --search->depth;
  return art;
}

bool Loader::usesResolved(const XmlNode* node) {
  // Enough for any drawing whose clones name art read before them, far less
  // than drawing what they show.
  size_t budget = 100000;
  bool assumed = false;
  return usesResolvedWithin(node, &budget, &assumed);
}

bool Loader::usesResolvedWithin(const XmlNode* node, size_t* budget, bool* assumed) {
  if (*budget == 0) return false;
  --*budget;
  if (named(node, "use")) {
    const std::string href = trim(hrefOf(node));
    if (!href.empty() && href[0] == '#') {
      const XmlNode* target = elementById(href.substr(1));
      if (!target) return false;  // it may come later
      if (targetsLookedAt.count(target)) {
        *assumed = true;
      } else if (!resolvedTargets.count(target)) {
        targetsLookedAt.insert(target);
        bool own = false;
        const bool resolved = usesResolvedWithin(target, budget, &own);
        targetsLookedAt.erase(target);
        if (!resolved) return false;
        // What rests on a target still being looked at holds only as long.
        if (own)
          *assumed = true;
        else
          resolvedTargets.insert(target);
      }
    }
  }
  for (const XmlNode* child = node->children; child; child = child->next)
    if (!usesResolvedWithin(child, budget, assumed)) return false;
  return true;
}

bool Loader::wouldCycle(const XmlNode* target) const {
  for (const XmlNode* use : activeUses)
    for (const XmlNode* n = use; n; n = n->parent)
      if (n == target) return true;
  return false;
}

Paint rgbPaint(int rgb) {
  Paint p;
  p.on = true;
  p.color.kind = kThreeColor;
  p.color.c.rgb = {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f};
  return p;
}


// ---- What an element says of itself ----

namespace {

// Where a declaration stands in CSS's cascade: the tier of its origin and
// importance (a presentation attribute lowest, then a sheet's rules, then
// the style attribute, then the same two !important), then its precedence
// within the tier (a rule's specificity and order, or the order in the
// style attribute). Of two declarations of a property, the higher rank
// applies.
enum Tier : uint64_t { kAttributeTier = 1, kSheetTier, kStyleTier, kSheetImportantTier, kStyleImportantTier };
constexpr int kTierShift = 58;
constexpr int kSpecificityShift = 28;

uint64_t rankOf(Tier tier, uint64_t precedence) {
  return uint64_t(tier) << kTierShift | std::min(precedence, (uint64_t(1) << kTierShift) - 1);
}

// A property's value as the element gives it: that of the readable
// declaration of the highest rank.
// (Left unset till an element's reading begins, which clears rank and
// refused.)
struct Chosen {
  uint64_t rank;     // 0: none given
  uint64_t refused;  // the rank of the highest declaration that could not be read
  // The value, once given (left unset till then: an element has a few).
  struct Value {
    PlainPaint paint;  // fill, stroke
    double width;      // stroke-width
    // display none, visibility visible, a clip path, mask or marker drawn
    bool on;
    bool inherit;
  } value;
  bool given() const { return rank != 0 && !value.inherit; }
};

Text textOf(char* s) { return Text{s, std::strlen(s)}; }

// One condition of conditional processing; false when it fails.
bool conditionHolds(Property p, const char* value, const std::string& language) {
  switch (p) {
    case Property::kRequiredFeatures:
      return featuresHold(value);
    case Property::kRequiredExtensions:
      return false;  // no extension is known here
    case Property::kSystemLanguage:
      return languageHolds(value, language);
    default:
      return true;
  }
}

// The attributes of the last element read whose values all read alike
// wherever they stand: plain presentation attributes (paint, display,
// visibility, clip path, mask, markers, a stroke width without percentages)
// with no class, style, transform, guide flag or condition, read while no
// style sheet could select them (none was known, or those known hold only
// class and id rules), none of them by svgpp and none rewritten in place.
// What the reader takes of an element is the chosen value of each property,
// so another element with the same names in the same order, and the same
// values of the names that are read, is read to the same: a drawing of a
// thousand alike shapes is read once. An id chooses nothing while no sheet
// is known (only a sheet's rule could select by it), so its value is not
// compared but handed back, as drawing programs give every shape its own;
// while a sheet is known, an element with an id is read in full. Names and
// values are copies, compared exactly (the element they came from may be
// gone).
struct PlainAttributesMemo {
  static constexpr size_t kMostAttributes = 8, kMostBytes = 256;
  struct Key {
    uint16_t name, value;  // into text; value only where `read`
    bool ns;               // in some namespace: passed by
    bool read;             // a property read from its value
  };
  static constexpr size_t kNoId = kMostAttributes;
  bool valid = false;
  uint64_t generation = 0;  // of what is remembered: one more each time
  size_t count = 0;
  size_t idAt = kNoId;  // the key of the id
  Key keys[kMostAttributes];
  char text[kMostBytes];
  Chosen property[kPropertyCount];

  // `node`'s attributes are those remembered, an id among them only where
  // `idsAlike`; `*id` is then its id (or null).
  bool matches(const XmlNode* node, bool idsAlike, const char** id) const {
    if (!valid || (idAt != kNoId && !idsAlike)) return false;
    size_t k = 0;
    const XmlAttr* a = node->attributes;
    for (; a && k < count; a = a->next, ++k) {
      const Key& key = keys[k];
      if ((a->ns != nullptr) != key.ns || std::strcmp(a->name, text + key.name) != 0) return false;
      if (key.read && std::strcmp(a->value, text + key.value) != 0) return false;
    }
    if (a || k != count) return false;
    *id = nullptr;
    if (idAt != kNoId) {
      a = node->attributes;
      for (k = 0; k < idAt; ++k) a = a->next;
      *id = a->value;
    }
    return true;
  }

  // Remembers `node`'s attributes as read to `chosen`, `read[k]` telling
  // whether its k-th attribute is a property read from its value and
  // `idAt` which one is its id (kNoId: none); false (with nothing
  // remembered) when they do not fit.
  bool remember(const XmlNode* node, const bool* read, size_t idAt, const Chosen* chosen) {
    valid = false;
    count = 0;
    this->idAt = idAt;
    size_t used = 0;
    auto copy = [&](const char* s, uint16_t* at) {
      const size_t n = std::strlen(s) + 1;
      if (n > kMostBytes - used) return false;
      std::memcpy(text + used, s, n);
      *at = uint16_t(used);
      used += n;
      return true;
    };
    for (const XmlAttr* a = node->attributes; a; a = a->next) {
      if (count == kMostAttributes) return false;
      Key& key = keys[count];
      key.ns = a->ns != nullptr;
      key.read = read[count++];
      if (!copy(a->name, &key.name) || (key.read && !copy(a->value, &key.value))) return false;
    }
    std::copy(chosen, chosen + kPropertyCount, property);
    ++generation;
    valid = true;
    return true;
  }
};

// The element's attributes, the declarations of its style and those of the
// style sheets' rules that select it, each name looked up once.
class ElementAttributes {
 public:
  const char* id = nullptr;
  const char* transform = nullptr;
  int guide = -1;  // data-guide: -1 not given
  bool conditionsHold = true;

  ElementAttributes(XmlNode* node, const Loader& loader, const BaseContext::length_factory_type& lengths)
      : lengths_(lengths) {
    thread_local PlainAttributesMemo memo;
    const bool sheets = loader.sheets && !loader.sheets->empty();
    // Sheets of class and id rules alone select no element the memo holds
    // (but by its id).
    const bool sheetsSelectAny = sheets && loader.sheets->selectsWithoutIdOrClass();
    if (!sheetsSelectAny && memo.matches(node, !sheets, &id)) {
      chosen_ = memo.property;
      plain_ = memo.generation;
      return;
    }
    for (Chosen& c : property_) c.rank = c.refused = 0;
    const char* classes = nullptr;
    bool read[PlainAttributesMemo::kMostAttributes];
    size_t count = 0, idAt = PlainAttributesMemo::kNoId;
    bool anyRead = false;
    for (XmlAttr* a = node->attributes; a; a = a->next) {
      const Property p = a->ns ? Property::kOther : propertyNamed(a->name, std::strlen(a->name), false);
      anyRead = anyRead || int(p) < kPropertyCount;
      if (count < PlainAttributesMemo::kMostAttributes) read[count] = int(p) < kPropertyCount;
      ++count;
      switch (p) {
        case Property::kOther:
          break;
        case Property::kStyle: {
          plain_ = false;
          uint64_t order = 0;
          forEachDeclaration(a->value, [&](Text name, Text value, bool important) {
            const Property q = propertyNamed(name.p, name.n, true);
            if (int(q) < kPropertyCount) offer(q, value, rankOf(important ? kStyleImportantTier : kStyleTier, order++));
          });
          break;
        }
        case Property::kId:
          id = a->value;
          idAt = count - 1;
          if (sheets) plain_ = false;
          break;
        case Property::kClass:
          classes = a->value;
          plain_ = false;
          break;
        case Property::kTransform:
          transform = a->value;
          plain_ = false;
          break;
        case Property::kDataGuide:
          guide = isTrue(a->value);
          plain_ = false;
          break;
        case Property::kRequiredFeatures:
        case Property::kRequiredExtensions:
        case Property::kSystemLanguage:
          conditionsHold = conditionsHold && conditionHolds(p, a->value, loader.language);
          plain_ = false;
          break;
        default: {
          const Text value = textOf(a->value);
          // Comments are passed by, as in a declaration (the value is read
          // again the same, blanked in place).
          if (std::memchr(value.p, '/', value.n) && std::strstr(a->value, "/*")) {
            scanCss(value.p, value.p + value.n, "");
            plain_ = false;
          }
          offer(p, trimmed(value), rankOf(kAttributeTier, 0));
          break;
        }
      }
    }
    // Attributes that set no property (a <use>'s link between alike
    // shapes) are read at once: the memo keeps what it holds for the next.
    if (sheets) offerSheets(*loader.sheets, node, classes);
    if (plain_ && !sheetsSelectAny && anyRead && count <= PlainAttributesMemo::kMostAttributes &&
        memo.remember(node, read, idAt, property_)) {
      plain_ = memo.generation;
      return;
    }
    plain_ = 0;
  }

  const Chosen& operator[](Property p) const { return chosen_[int(p)]; }
  // The plain attributes' memo holds these attributes, as its
  // `generation`; 0 when it does not.
  uint64_t plain() const { return plain_; }

 private:
  // A declaration of `p` of rank `rank`: it applies unless one of a higher
  // rank does, or it cannot be read.
  [[gnu::always_inline]] void offer(Property p, Text value, uint64_t rank) {
    Chosen& chosen = property_[int(p)];
    if (rank <= chosen.rank) return;
    Chosen::Value read{};
    if (!readValue(p, value, &read)) {
      chosen.refused = std::max(chosen.refused, rank);
      return;
    }
    chosen.rank = rank;
    chosen.value = read;
  }

  // Reading by svgpp may rewrite the value in place, and a length by svgpp
  // may be a percentage of the viewport: what it reads is not remembered.
  bool readValue(Property p, Text v, Chosen::Value* out) {
    switch (p) {
      case Property::kDisplay:
        return readDisplay(v, &out->on);
      case Property::kVisibility:
        return readVisibility(v, &out->on, &out->inherit);
      case Property::kFill:
      case Property::kStroke:
        if (!readPlainPaint(v, &out->paint)) {
          plain_ = false;
          if (!readPaintBySvgpp(v.p, v.n, &out->paint)) return false;
        }
        out->inherit = out->paint.kind == PlainPaint::kInherit;
        return true;
      case Property::kStrokeWidth:
        if (readPlainLength(v, &out->inherit, &out->width)) return true;
        plain_ = false;
        return readLengthBySvgpp(lengths_, v.p, v.n, &out->width);
      default:  // clip-path, mask and the markers
        return readReference(v, &out->on, &out->inherit);
    }
  }

  void offerSheets(const StyleSheets& sheets, const XmlNode* node, const char* classes) {
    sheets.matching(
        node, id, classes,
        [](void* element, const StyleSheets::Match& m) {
          for (const StyleSheets::Declaration* d = m.first; d != m.first + m.count; ++d)
            static_cast<ElementAttributes*>(element)->offer(
                d->property, d->value,
                rankOf(d->important ? kSheetImportantTier : kSheetTier,
                       uint64_t(m.specificity) << kSpecificityShift | d->order));
        },
        this);
  }

  const BaseContext::length_factory_type& lengths_;
  Chosen property_[kPropertyCount];  // as this element is read
  const Chosen* chosen_ = property_;  // property_, or as the memo has it
  // While they are read: what PlainAttributesMemo may remember (nonzero).
  // Then as plain() tells.
  uint64_t plain_ = 1;
};

// `paint` as a chosen value sets it.
void applyPaint(Paint* paint, const Chosen& chosen) {
  if (!chosen.given()) return;
  switch (chosen.value.paint.kind) {
    case PlainPaint::kNone:
      paint->on = false;
      break;
    case PlainPaint::kCurrentColor:
      *paint = rgbPaint(0);
      break;
    case PlainPaint::kInherit:
      break;
    case PlainPaint::kColour:
      *paint = rgbPaint(chosen.value.paint.rgb);
      break;
  }
}

// A <switch> child's conditions, before its context exists.
bool conditionsHold(XmlNode* node, const std::string& language) {
  for (const XmlAttr* a = node->attributes; a; a = a->next)
    if (!a->ns && !conditionHolds(propertyNamed(a->name, std::strlen(a->name), false), a->value, language))
      return false;
  return true;
}

}  // namespace

namespace {

// What the last plain element's attributes (as the memo held them) made of
// the context of an element standing in a given context, where they drew
// it and told nothing: the same attributes in the same context make the
// same of the next one.
struct PlainOutcome {
  uint64_t attributes = 0, parent = 0;  // 0: none
  Paint fill, stroke;
  double strokeWidth;
  bool visible, markers, clip, mask;
};

}  // namespace

bool BaseContext::readAttributes(XmlNode* node, bool viewport) {
  if (hidden_) return true;
  const ElementAttributes own(node, *loader_, *lengths_);
  thread_local PlainOutcome last;
  if (own.id) id_ = own.id;
  const bool plain = !isRoot() && own.plain() != 0;
  if (plain && last.attributes == own.plain() && last.parent == parent_->serial_) {
    ++loader_->elementsStyled;
    fill_ = last.fill;
    stroke_ = last.stroke;
    strokeWidth_ = last.strokeWidth;
    visible_ = last.visible;
    markers_ = last.markers;
    clip_ = last.clip;
    mask_ = last.mask;
    return true;
  }
  bool told = false;
  if (!isRoot()) {
    ++loader_->elementsStyled;
    if (!own.conditionsHold) hidden_ = true;
    if (own.guide >= 0) guide_ = own.guide != 0;
    const Property markers[] = {Property::kMarker, Property::kMarkerStart, Property::kMarkerMid, Property::kMarkerEnd};
    bool anyMarker = false, drawnMarker = false;
    for (Property p : markers)
      if (own[p].given()) {
        anyMarker = true;
        drawnMarker = drawnMarker || own[p].value.on;
      }
    if (anyMarker) markers_ = drawnMarker;
    clip_ = own[Property::kClipPath].given() && own[Property::kClipPath].value.on;
    mask_ = own[Property::kMask].given() && own[Property::kMask].value.on;
  }
  if (own[Property::kDisplay].given() && own[Property::kDisplay].value.on && !hidden_) {
    hidden_ = displayHidden_ = true;
    loader_->doc->hiddenArt += shapesIn(node);
  }
  // An unreadable colour that would have applied is named (CSS passes it
  // by for the one below it).
  for (const Property p : {Property::kFill, Property::kStroke}) {
    const Chosen& paint = own[p];
    applyPaint(p == Property::kFill ? &fill_ : &stroke_, paint);
    if (paint.refused > paint.rank) {
      warn(kColourDropped);
      told = true;
    }
  }
  if (own[Property::kStrokeWidth].given() && !setStrokeWidth(own[Property::kStrokeWidth].value.width)) told = true;
  if (own[Property::kVisibility].given()) visible_ = own[Property::kVisibility].value.on;
  if (plain && !hidden_ && !told)
    last = PlainOutcome{own.plain(), parent_->serial_, fill_, stroke_, strokeWidth_, visible_, markers_, clip_, mask_};
  return viewport || !own.transform || readTransform(own.transform);
}

bool BaseContext::readTransform(const char* value) {
  double m[6];
  if (!readCommonTransform(value, m)) return readTransformBySvgpp(*this, value);
  transform_matrix(boost::array<double, 6>{{m[0], m[1], m[2], m[3], m[4], m[5]}});
  return true;
}

// ---- Contexts ----

uint64_t BaseContext::newSerial() {
  thread_local uint64_t made = 0;
  return ++made;
}

BaseContext::BaseContext(Loader& loader, XmlNode* root, const SvgMatrix& ctm, double viewportW, double viewportH)
    : loader_(&loader), ctm_(ctm), node_(root), lengths_(&loader.lengths), viewportW_(viewportW),
      viewportH_(viewportH), serial_(newSerial()), kind_(Kind::Root) {
  fill_ = rgbPaint(0);
  strokeWidth_ = 1;
}

BaseContext::BaseContext(BaseContext& parent, XmlNode* node, Kind kind)
    : loader_(parent.loader_),
      ctm_(parent.ctm_),
      fill_(parent.fill_),
      stroke_(parent.stroke_),
      strokeWidth_(parent.strokeWidth_),
      guide_(parent.guide_),
      hidden_(parent.hidden_),
      displayHidden_(parent.displayHidden_),
      visible_(parent.visible_),
      markers_(parent.markers_),
      parent_(&parent),
      node_(node),
      lengths_(parent.lengths_),
      viewportW_(parent.viewportW_),
      viewportH_(parent.viewportH_),
      depth_(parent.depth_ + 1),
      serial_(newSerial()),
      kind_(kind) {
  if (hidden_) return;
  if (parent.isSwitch_ && node != parent.switchChoice_) {
    hidden_ = true;
    return;
  }
  if (depth_ > kMaxTraversalDepth) {
    warn(kNotDrawnTooDeep);
    hidden_ = true;
  }
}

void BaseContext::noteHiddenChild(const XmlNode* child) const {
  if (displayHidden_) loader_->doc->hiddenArt += shapesIn(child);
}

bool BaseContext::setStrokeWidth(double w) {
  if (!isDrawableNumber(w)) {
    warn(kStrokeWidthDropped);
    return false;
  }
  strokeWidth_ = w < 0 ? 0 : w;
  return true;
}

void BaseContext::warn(const char* reason, const XmlAttr* shown) const {
  loader_->warnings.add(reason, node_, shown);
}
void BaseContext::warn(const char* reason, const XmlNode* element, const XmlAttr* shown) const {
  loader_->warnings.add(reason, element, shown);
}

Container BaseContext::container() {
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
      container_.group = loader_->newArt(kGroupArt, outer.layer, outer.group, id_);
      break;
    }
  }
  return container_;
}

AIPathStyle BaseContext::pathStyle() const {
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

void BaseContext::noteUnappliedEffects() const {
  if (clip_) warn(kClipNotApplied);
  if (mask_) warn(kMaskNotApplied);
}

GroupContext::GroupContext(BaseContext& parent, XmlNode* node) : BaseContext(parent, node, groupKind(parent, node)) {
  if (!hidden_ && named(node, "switch")) {
    isSwitch_ = true;
    switchChoice_ = chooseSwitchChild(node);
  }
}

// Only a group directly under the root element can be a layer.
Kind GroupContext::groupKind(BaseContext& parent, XmlNode* node) {
  if (parent.hidden()) return Kind::Group;
  return parent.isRoot() && !prop(node, "data-layer").empty() ? Kind::LayerGroup : Kind::Group;
}

XmlNode* GroupContext::chooseSwitchChild(XmlNode* node) const {
  for (XmlNode* child = node->children; child; child = child->next) {
    if (!isSvgElement(child) || named(child, "title") || named(child, "desc") || named(child, "metadata")) continue;
    if (conditionsHold(child, loader_->language)) return child;
  }
  return nullptr;
}

ViewportContext::ViewportContext(BaseContext& parent, XmlNode* node) : BaseContext(parent, node, Kind::Group) {
  if (parent.isUseContext()) {
    parentUseW_ = parent.useWidth();
    parentUseH_ = parent.useHeight();
  }
}

void ViewportContext::attributesDone() {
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

void ViewportContext::on_exit_element() {
  if (!madeContainer()) return;
  noteUnappliedEffects();
  if (clips_ && reachesOutside()) warn(kViewportNotClipped);
}

bool ViewportContext::reachesOutside() const {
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

UseContext::UseContext(BaseContext& parent, XmlNode* node) : BaseContext(parent, node, Kind::Group) {
  isUse_ = true;
  if (hidden_) return;
  const XmlAttr* width = attributeOf(node, "width");
  const XmlAttr* height = attributeOf(node, "height");
  if (width && (!parseLength(width->value, &useW_, viewportW_) || !isDrawableNumber(useW_))) useW_ = -1;
  if (height && (!parseLength(height->value, &useH_, viewportH_) || !isDrawableNumber(useH_))) useH_ = -1;
}

void ShapeContext::on_exit_element() {
  if (!plotted()) {
    if (!hidden_) ++loader_->doc->hiddenArt;  // made invisible
    return;
  }
  const size_t paths = path_.finish(ctm_);
  if (path_.refused() > 0)
    warn(path_.refusal() == SvgPathRefusal::ArcNotComputable ? kNotDrawnArc : kNotDrawnOutOfRange);
  if (paths == 0) return;
  // Each path goes into the document as soon as it is handed out.
  struct Paths : SvgPathSink {
    Loader* loader;
    Container outer;
    Art* holder;
    const std::string* id;
    const AIPathStyle* style;
    bool guide;
    Art* newPath(bool closed) {
      Art* art = loader->newArt(kPathArt, outer.layer, holder, *id);
      art->closed = closed;
      art->guide = guide;
      art->style = style;
      return art;
    }
    void path(const AIPathSegment* segments, size_t count, bool closed) override {
      newPath(closed)->segments.assign(segments, count, &loader->doc->memory);
    }
    void cornerPath(const AIRealPoint* points, size_t count, bool closed) override {
      newPath(closed)->segments.assignCorners(points, count, &loader->doc->memory);
    }
  } sink;
  static const std::string kNoId;
  sink.loader = loader_;
  sink.outer = parent_->container();
  sink.holder = sink.outer.group;
  sink.id = &id_;
  if (paths > 1) {
    sink.holder = loader_->newArt(kCompoundPathArt, sink.outer.layer, sink.outer.group, id_);
    sink.id = &kNoId;
  }
  sink.style = keepStyle(loader_->doc, pathStyle());
  sink.guide = guide_;
  path_.handOut(sink);
  noteUnappliedEffects();
  if (markers_ && !named(node_, "rect") && !named(node_, "circle") && !named(node_, "ellipse"))
    warn(kMarkersNotDrawn);
}
void BoxContext::on_exit_element() {
  if (!plotted()) return;
  bool image = named(node_, "image");
  double x = firstNumber(node_, "x"), y = firstNumber(node_, "y");
  double w = image ? firstNumber(node_, "width") : 0, h = image ? firstNumber(node_, "height") : 0;
  const double xs[2] = {x, x + w}, ys[2] = {y, y + h};
  // The box's corners: left and top, then right and bottom (y downwards here).
  std::vector<AIPathSegment> box(2);
  bool first = true;
  for (double px : xs)
    for (double py : ys) {
      const double tx = ctm_.a * px + ctm_.c * py + ctm_.e, ty = ctm_.b * px + ctm_.d * py + ctm_.f;
      if (!isDrawableNumber(tx) || !isDrawableNumber(ty)) {
        warn(kNotDrawnOutOfRange);
        return;
      }
      const AIRealPoint p{(AIReal)tx, (AIReal)ty};
      if (first) box[0].p = box[1].p = p;
      first = false;
      box[0].p = AIRealPoint{std::min(box[0].p.h, p.h), std::min(box[0].p.v, p.v)};
      box[1].p = AIRealPoint{std::max(box[1].p.h, p.h), std::max(box[1].p.v, p.v)};
    }
  for (AIPathSegment& corner : box) {
    corner.in = corner.out = corner.p;
    corner.corner = 1;
  }
  Container outer = parent_->container();
  Art* art = loader_->newArt(image ? kPlacedArt : kTextFrameArt, outer.layer, outer.group, id_);
  art->style = keepStyle(loader_->doc, pathStyle());
  art->segments.assign(box.data(), box.size(), &loader_->doc->memory);
}
void UseContext::on_exit_element() {
  if (hidden_) return;
  const XmlAttr* link = hrefAttribute(node_);
  const std::string href = trim(link ? link->value : "");
  if (href.empty()) {
    // Shows nothing, as SVG has it; a link in a misspelt namespace is what
    // the user meant to be followed, so it is named.
    if (const XmlAttr* stray = strayHref(node_))
      warn(stray->ns ? kUseLinkInOtherNamespace : kUseLinkPrefixUndeclared, stray);
    return;
  }
  if (href[0] != '#') {
    warn(kUseOfOtherFile, link);
    return;
  }
  XmlNode* target = loader_->elementById(href.substr(1));
  if (!target && loader_->freed.mayHold(href.data() + 1, href.size() - 1)) {
    loader_->freedNeeded = true;  // it may have been let go: the drawing is read again
    return;
  }
  if (!target) {
    warn(kUseOfMissing, link);
    return;
  }
  if (!isReusable(target)) {
    warn(kUseOfNoArt, link);
    return;
  }
  loader_->activeUses.push_back(node_);
  struct Pop {
    Loader* l;
    ~Pop() { l->activeUses.pop_back(); }
  } pop{loader_};
  if (loader_->wouldCycle(target)) {
    warn(kUseOfItself, link);
    return;
  }
  if (loader_->activeUses.size() > kMaxUseNesting) {
    warn(kUseTooDeep, link);
    return;
  }
  // A <use> inside another is counted in with the outer one.
  if (loader_->activeUses.size() == 1) {
    loader_->expanded = sum(loader_->expanded, loader_->expansionOf(target));
    if (loader_->expanded > kMaxUseExpansion)
      throw DrawingRefused("its <use> elements would add more than " + std::to_string(kMaxUseExpansion) +
                           " elements and points to it (from " + describe(node_) + " on)");
  }
  double x = 0, y = 0;
  parseLength(prop(node_, "x"), &x, viewportW_);
  parseLength(prop(node_, "y"), &y, viewportH_);
  if (!isDrawableNumber(x) || !isDrawableNumber(y)) {
    warn(kNotDrawnOutOfRange);
    return;
  }
  // What shows no art gives only its warnings, which say the same each
  // time: it is walked the first time only.
  if (!loader_->showsArt(target) && !loader_->artlessShown.insert(target).second) return;
  ctm_ = svgConcat(ctm_, SvgMatrix{1, 0, 0, 1, x, y});
  walkReferenced(target, *this);
  if (madeContainer()) noteUnappliedEffects();
}

}  // namespace svgread
}  // namespace korvhost
