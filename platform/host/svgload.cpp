// SVG drawing to host document: libxml2 parses, svgpp walks the elements and
// hands out shapes as path commands, transforms and paint.
#include "platform/host/svgload.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <svgpp/policy/xml/libxml2.hpp>
#include <svgpp/svgpp.hpp>

#include "platform/host/svgpath.h"

namespace korvhost {
namespace {

namespace tag = svgpp::tag;

// ---- Plain attribute reading (root page size, layer and guide marks) ----

std::string prop(xmlNode* node, const char* name) {
  if (!node) return std::string();
  xmlChar* v = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!v) return std::string();
  std::string s(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return s;
}

bool hasProp(xmlNode* node, const char* name) {
  return node && xmlHasNsProp(node, reinterpret_cast<const xmlChar*>(name), nullptr) != nullptr;
}

// Points per unit of an SVG length; one user unit (px) is one point.
struct UnitRow {
  const char* unit;
  double points;
};
const UnitRow kUnits[] = {
    {"", 1.0}, {"px", 1.0}, {"pt", 1.0}, {"pc", 12.0}, {"in", 72.0}, {"mm", 72.0 / 25.4}, {"cm", 720.0 / 25.4},
};

// A length in points; false for a missing, relative or unreadable one.
bool parseLength(const std::string& text, double* out) {
  const char* s = text.c_str();
  char* end = nullptr;
  double v = std::strtod(s, &end);
  if (end == s || !std::isfinite(v)) return false;
  std::string unit(end);
  unit.erase(std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }), unit.end());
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

double firstNumber(xmlNode* node, const char* name) {
  auto v = parseNumbers(prop(node, name));
  return v.empty() ? 0.0 : v[0];
}

bool isTrue(const std::string& v) { return !v.empty() && v != "false" && v != "0"; }

// ---- Loader state shared by every element context ----

struct Loader {
  Document* doc = nullptr;
  Layer* defaultLayer = nullptr;
  svgpp::factory::length::unitless<> lengths;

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
    doc->arts.push_back(std::make_unique<Art>());
    Art* art = doc->arts.back().get();
    art->type = type;
    art->layer = layer;
    art->parent = parent;
    if (parent)
      parent->children.push_back(art);
    else
      layer->arts.push_back(art);
    return art;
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

class BaseContext {
 public:
  typedef svgpp::factory::length::unitless<> length_factory_type;

  BaseContext(Loader& loader, const SvgMatrix& ctm) : loader_(&loader), ctm_(ctm), kind_(Kind::Root) {
    fill_ = rgbPaint(0);
    strokeWidth_ = 1;
  }

  BaseContext(BaseContext& parent, xmlNode* node, Kind kind)
      : loader_(parent.loader_),
        ctm_(parent.ctm_),
        fill_(parent.fill_),
        stroke_(parent.stroke_),
        strokeWidth_(parent.strokeWidth_),
        guide_(parent.guide_),
        hidden_(parent.hidden_),
        parent_(&parent),
        node_(node),
        kind_(kind) {
    if (hasProp(node, "data-guide")) guide_ = isTrue(prop(node, "data-guide"));
  }

  void on_exit_element() {}
  // Character data of text is not kept.
  template <class Range>
  void set_text(Range const&) {}

  length_factory_type const& length_factory() const { return loader_->lengths; }

  void transform_matrix(const boost::array<double, 6>& m) {
    ctm_ = svgConcat(ctm_, SvgMatrix{m[0], m[1], m[2], m[3], m[4], m[5]});
  }

  void set(tag::attribute::stroke_width, double w) { strokeWidth_ = w < 0 ? 0 : w; }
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
    double scale = std::sqrt(std::fabs(ctm_.a * ctm_.d - ctm_.b * ctm_.c));
    s.stroke.width = (AIReal)(strokeWidth_ * scale);
    return s;
  }

  Loader* loader_;
  SvgMatrix ctm_;
  Paint fill_, stroke_;
  double strokeWidth_ = 1;
  bool guide_ = false;
  bool hidden_ = false;
  std::string id_;
  BaseContext* parent_ = nullptr;
  xmlNode* node_ = nullptr;

 private:
  Kind kind_;
  bool made_ = false;
  Container container_;
};

class GroupContext : public BaseContext {
 public:
  GroupContext(BaseContext& parent, xmlNode* node) : BaseContext(parent, node, groupKind(node)) {}

 private:
  // Only a group directly under the root element can be a layer.
  static Kind groupKind(xmlNode* node) {
    bool underRoot = node && node->parent && node->parent->parent && node->parent->parent->type == XML_DOCUMENT_NODE;
    return underRoot && hasProp(node, "data-layer") ? Kind::LayerGroup : Kind::Group;
  }
};

class ShapeContext : public BaseContext {
 public:
  ShapeContext(BaseContext& parent, xmlNode* node) : BaseContext(parent, node, Kind::Leaf) {}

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
    std::vector<SvgSubpath> subpaths = path_.finish(ctm_);
    if (subpaths.empty() || hidden_) return;
    Container outer = parent_->container();
    Art* holder = outer.group;
    if (subpaths.size() > 1) {
      holder = loader_->newArt(kCompoundPathArt, outer.layer, outer.group);
      holder->id = id_;
    }
    AIPathStyle style = pathStyle();
    for (SvgSubpath& sub : subpaths) {
      Art* path = loader_->newArt(kPathArt, outer.layer, holder);
      if (subpaths.size() == 1) path->id = id_;
      path->segments = std::move(sub.segments);
      path->closed = sub.closed;
      path->guide = guide_;
      path->style = style;
    }
  }

 private:
  SvgPathBuilder path_;
};

// Text and images: art of their own kind with a box, never plotted.
class BoxContext : public BaseContext {
 public:
  BoxContext(BaseContext& parent, xmlNode* node) : BaseContext(parent, node, Kind::Leaf) {}

  void on_exit_element() {
    if (hidden_) return;
    bool image = node_ && xmlStrcmp(node_->name, reinterpret_cast<const xmlChar*>("image")) == 0;
    double x = firstNumber(node_, "x"), y = firstNumber(node_, "y");
    double w = image ? firstNumber(node_, "width") : 0, h = image ? firstNumber(node_, "height") : 0;
    Container outer = parent_->container();
    Art* art = loader_->newArt(image ? kPlacedArt : kTextFrameArt, outer.layer, outer.group);
    art->id = id_;
    art->style = pathStyle();
    const double xs[2] = {x, x + w}, ys[2] = {y, y + h};
    bool first = true;
    for (double px : xs)
      for (double py : ys) {
        AIReal tx = (AIReal)(ctm_.a * px + ctm_.c * py + ctm_.e);
        AIReal ty = (AIReal)(ctm_.b * px + ctm_.d * py + ctm_.f);
        if (first) art->box = {tx, ty, tx, ty};
        first = false;
        art->box.left = std::min(art->box.left, tx);
        art->box.right = std::max(art->box.right, tx);
        art->box.top = std::min(art->box.top, ty);  // still y downwards here
        art->box.bottom = std::max(art->box.bottom, ty);
      }
  }
};

typedef boost::mpl::set<tag::element::path, tag::element::rect, tag::element::circle, tag::element::ellipse,
                        tag::element::line, tag::element::polyline, tag::element::polygon>::type ShapeElements;
typedef boost::mpl::set<tag::element::text, tag::element::image>::type BoxElements;

template <class ParentContext, class ElementTag>
struct ShapeOrBox {
  typedef typename boost::mpl::if_<boost::mpl::has_key<ShapeElements, ElementTag>,
                                   svgpp::factory::context::on_stack_with_xml_element<ShapeContext>,
                                   svgpp::factory::context::on_stack_with_xml_element<BoxContext>>::type type;
};

struct ContextFactories {
  template <class ParentContext, class ElementTag>
  struct apply {
    typedef typename boost::mpl::if_<
        boost::mpl::or_<boost::mpl::has_key<ShapeElements, ElementTag>, boost::mpl::has_key<BoxElements, ElementTag>>,
        typename ShapeOrBox<ParentContext, ElementTag>::type,
        svgpp::factory::context::on_stack_with_xml_element<GroupContext>>::type type;
  };
};

typedef boost::mpl::set<tag::element::svg, tag::element::g, tag::element::a, tag::element::switch_,
                        tag::element::path, tag::element::rect, tag::element::circle, tag::element::ellipse,
                        tag::element::line, tag::element::polyline, tag::element::polygon, tag::element::text,
                        tag::element::image>::type ProcessedElements;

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
// that attribute, not the drawing.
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

typedef svgpp::document_traversal<
    svgpp::context_factories<ContextFactories>,
    svgpp::length_policy<svgpp::policy::length::forward_to_method<BaseContext>>,
    svgpp::path_policy<PathPolicy>, svgpp::error_policy<ErrorPolicy>,
    svgpp::transform_events_policy<svgpp::policy::transform_events::forward_to_method<BaseContext>>,
    svgpp::processed_elements<ProcessedElements>, svgpp::processed_attributes<ProcessedAttributes>>
    Traversal;

// ---- Page and y flip ----

struct Page {
  double width = 0, height = 0;
  bool known = false;
  SvgMatrix toPoints;  // user space of the root to page points, y down
};

// Root width, height and viewBox; a viewBox is fitted into the page keeping
// its proportions and centred, as SVG's default aspect rule does.
Page readPage(xmlNode* root) {
  Page page;
  double w = 0, h = 0;
  bool hasW = parseLength(prop(root, "width"), &w) && w > 0;
  bool hasH = parseLength(prop(root, "height"), &h) && h > 0;
  std::vector<double> vb = parseNumbers(prop(root, "viewBox"));
  bool hasVB = vb.size() == 4 && vb[2] > 0 && vb[3] > 0;
  if (hasVB) {
    if (!hasW) w = hasH ? h * vb[2] / vb[3] : vb[2];
    if (!hasH) h = hasW ? w * vb[3] / vb[2] : vb[3];
    double s = std::min(w / vb[2], h / vb[3]);
    page.toPoints = SvgMatrix{s, 0, 0, s, (w - vb[2] * s) / 2 - vb[0] * s, (h - vb[3] * s) / 2 - vb[1] * s};
  }
  if (hasVB || (hasW && hasH)) {
    page.width = w;
    page.height = h;
    page.known = true;
  }
  return page;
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

const xmlChar* const kSvgNamespace = reinterpret_cast<const xmlChar*>("http://www.w3.org/2000/svg");

void adoptNamespace(xmlNode* node, xmlNs* from, xmlNs* to) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (node->ns == from) node->ns = to;
    adoptNamespace(node->children, from, to);
  }
}

// Hand-written drawings often lack the SVG namespace, and some exporters
// declare it through an entity that is not expanded here; the root's
// elements are taken as SVG either way. Elements of other namespaces stay
// as they are.
void ensureSvgNamespace(xmlNode* root) {
  if (root->ns && xmlStrEqual(root->ns->href, kSvgNamespace)) return;
  if (root->ns) {
    xmlFree(const_cast<xmlChar*>(root->ns->href));
    root->ns->href = xmlStrdup(kSvgNamespace);
    return;
  }
  xmlNs* svg = xmlNewNs(root, kSvgNamespace, reinterpret_cast<const xmlChar*>("korvelix-svg"));
  if (svg) adoptNamespace(root, nullptr, svg);
}

// Elements of the drawing that this host does not draw, for the user to know.
void countUndrawn(xmlNode* node, int* uses) {
  for (; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>("use"))) ++*uses;
    countUndrawn(node->children, uses);
  }
}

bool loadParsed(xmlDocPtr xml, Document* doc, std::string* error) {
  xmlNode* root = xmlDocGetRootElement(xml);
  if (!root) {
    *error = "the file holds no drawing";
    return false;
  }
  if (xmlStrcmp(root->name, reinterpret_cast<const xmlChar*>("svg")) != 0) {
    *error = std::string("not an SVG drawing: the root element is <") + reinterpret_cast<const char*>(root->name) + ">";
    return false;
  }
  ensureSvgNamespace(root);
  int uses = 0;
  countUndrawn(root->children, &uses);
  if (uses > 0) doc->warnings.push_back(std::to_string(uses) + " <use> element(s) are not drawn");
  Page page = readPage(root);
  Loader loader;
  loader.doc = doc;
  loader.lengths.set_absolute_units_coefficient(72, tag::length_units::in());
  if (page.known) loader.lengths.set_viewport_size(page.width, page.height);
  BaseContext rootContext(loader, page.toPoints);
  try {
    Traversal::load_document(root, rootContext);
  } catch (const std::exception& e) {
    *error = std::string("the SVG cannot be read: ") + e.what();
    return false;
  }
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

struct XmlDoc {
  xmlDocPtr ptr = nullptr;
  ~XmlDoc() {
    if (ptr) xmlFreeDoc(ptr);
  }
};

}  // namespace

bool loadSvgText(const std::string& text, Document* doc, std::string* error) {
  std::string message;
  if (!error) error = &message;
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    *error = "the drawing is empty";
    return false;
  }
  if (text.size() > (size_t)INT_MAX) {
    *error = "the drawing is too large";
    return false;
  }
  // No network access and no entity substitution: a drawing cannot make the
  // host fetch or read anything else.
  XmlDoc xml;
  xml.ptr = xmlReadMemory(text.data(), (int)text.size(), doc->name.c_str(), nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!xml.ptr) {
    const xmlError* e = xmlGetLastError();
    std::string detail = e && e->message ? e->message : "unknown error";
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
    std::ostringstream out;
    out << "the SVG is not well-formed";
    if (e && e->line > 0) out << " (line " << e->line << ")";
    out << ": " << detail;
    *error = out.str();
    return false;
  }
  return loadParsed(xml.ptr, doc, error);
}

bool loadSvgFile(const std::string& path, Document* doc, std::string* error) {
  std::string message;
  if (!error) error = &message;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    *error = path + " is a folder, not a drawing";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream data;
  data << in.rdbuf();
  if (in.bad()) {
    *error = "cannot read " + path;
    return false;
  }
  if (!loadSvgText(data.str(), doc, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace korvhost
