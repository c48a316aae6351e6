// The SVG reader's own parts, shared by its units: the element contexts that
// build the document's art, the loader state they share, and the plain
// attribute reading done outside svgpp. svgload.cpp reads the file and the
// page, svgwalk.cpp walks the elements, svgread.cpp holds the contexts'
// code and reads paint and visibility (with svgstyle.cpp, and svgsheet.cpp
// for the drawing's style sheets), and the svgattr_*.cpp units hand svgpp
// what the reader leaves to it: values in rarer forms, transforms, and the
// geometry of shapes (its heavy templates compile there, a few a unit).
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <boost/array.hpp>
#include <boost/range/as_literal.hpp>
#include <boost/range/begin.hpp>
#include <boost/range/end.hpp>
#include <boost/range/iterator_range.hpp>
#include <svgpp/definitions.hpp>
#include <svgpp/factory/unitless_length.hpp>

#include "platform/host/document.h"
#include "platform/host/drawingfile.h"
#include "platform/host/svgpath.h"
#include "platform/host/svgstyle.h"
#include "platform/host/svgxml.h"

namespace korvhost {
namespace svgread {

namespace tag = svgpp::tag;

typedef boost::iterator_range<const char*> TextRange;
typedef SvgXmlNode XmlNode;
typedef SvgXmlAttr XmlAttr;

inline TextRange rangeOf(const char* s) { return boost::as_literal(s ? s : ""); }
inline bool named(const XmlNode* node, const char* name) {
  return node && node->name[0] == name[0] && std::strcmp(node->name, name) == 0;
}
bool isSvgElement(const XmlNode* node);

// ---- Plain attribute reading ----

// The attribute `name` in no namespace, and its text ("" when missing).
const XmlAttr* attributeOf(const XmlNode* node, const char* name);
std::string prop(const XmlNode* node, const char* name);
// href or xlink:href, as SVG 2 and SVG 1.1 write it (null, or "", when
// the element has none).
const XmlAttr* hrefAttribute(const XmlNode* node);
std::string hrefOf(const XmlNode* node);
// An href in some other namespace than XLink's (a misspelt namespace name),
// or with a prefix that is not declared: a link SVG does not follow. Null
// when the element has none.
const XmlAttr* strayHref(const XmlNode* node);
std::string trim(const std::string& s);
std::string lower(std::string s);
// A length in points (a percentage of `whole`); false for a missing or
// unreadable one. The result may be too large to draw: callers check.
bool parseLength(const std::string& text, double* out, double whole = 0);
// Numbers of a list such as viewBox or x="1 2 3" (commas or blanks).
std::vector<double> parseNumbers(const std::string& text);
double firstNumber(const XmlNode* node, const char* name);
// The user's language from the locale, as a lower-case tag ("de-ch").
std::string userLanguage();

// ---- Warnings ----

// What was not drawn as the drawing shows it, grouped by reason: one line a
// reason, with the number of elements (or texts) and the first few of them.
// A reason is a text that lives as long as the program (a constant); what
// differs from one case to the next goes into its example. An element is
// counted once for a reason however often it is drawn (a <use> shows it
// again).
class Warnings {
 public:
  // `element` warned about; `shown`, one of its attributes, is quoted with
  // it (a <use>'s link).
  void add(const char* reason, const XmlNode* element, const XmlAttr* shown = nullptr);
  // A warning whose example is a text of its own (not an element's name).
  void add(const char* reason, const std::string& example);
  void into(std::vector<std::string>* out) const;
  // `element` and all it holds are about to be freed: an element made
  // later where they were is another.
  void forget(const XmlNode* element);

 private:
  static constexpr size_t kExamples = 3;
  struct Entry {
    const char* reason;
    size_t count;
    std::vector<std::string> examples;
    std::unordered_set<std::string> texts;  // of a warning of texts, every one
  };
  Entry& entry(const char* reason);
  void forgetAll(const XmlNode* element);
  std::vector<Entry> entries_;
  std::unordered_map<std::string_view, size_t> byReason_;
  const char* lastReason_ = nullptr;
  size_t lastEntry_ = 0;
  // The elements warned about, each with its entries.
  std::unordered_multimap<const XmlNode*, size_t> warned_;
};

extern const char* const kNotDrawnOutOfRange;
extern const char* const kNotDrawnArc;
extern const char* const kColourDropped;
extern const char* const kStrokeWidthDropped;
extern const char* const kClipNotApplied;
extern const char* const kMaskNotApplied;
extern const char* const kMarkersNotDrawn;
extern const char* const kViewportNotClipped;
extern const char* const kNotDrawnTooDeep;
extern const char* const kNotDrawnFlowedText;
extern const char* const kNotLoadedXInclude;
extern const char* const kNotLoadedEntity;

// ---- Viewports ----

// preserveAspectRatio: where the viewBox sits in the viewport and whether it
// is scaled to meet or to slice, or stretched (none).
struct AspectRule {
  double ax = 0.5, ay = 0.5;
  bool none = false, slice = false;
};

AspectRule parseAspect(const std::string& text);
// The map from a viewBox (x, y, w, h; w and h > 0) into a viewport of
// vw x vh at the origin.
SvgMatrix viewBoxMatrix(const std::vector<double>& vb, double vw, double vh, const AspectRule& rule);
bool readViewBox(const XmlNode* node, std::vector<double>* vb);
bool drawableMatrix(const SvgMatrix& m);

// ---- Loader state shared by every element context ----

// <use> expansion limits: how many may sit inside one another, and how much
// (elements and anchor points) all expansions together may add: as many as
// the largest drawing read holds written out as plain paths (16 bytes a
// point), so that clones are drawn as far as the same art written out is.
// A drawing whose <use> elements would add more is not read (DrawingRefused).
constexpr size_t kMaxUseNesting = 32;
// The fuzz build bounds them lower (KORV_MAX_USE_EXPANSION), so that what
// a few bytes of <use> elements make stays within its time-out.
#ifdef KORV_MAX_USE_EXPANSION
constexpr size_t kMaxUseExpansion = KORV_MAX_USE_EXPANSION;
#else
constexpr size_t kMaxUseExpansion = kMaxDrawingBytes / 16;
#endif
// Elements inside one another, counting what <use> expansions add.
constexpr int kMaxTraversalDepth = 512;

// A drawing the reader will not read, with the reason in its own words.
struct DrawingRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class StyleSheets;

// The ids of the elements let go while a drawing is read, as 32-bit
// fingerprints: whether a <use> may name one of them. A false yes (one in
// thousands of millions for each id held) only has the drawing read again.
// Most drawings ask seldom if ever, and a drawing program gives every
// element an id: the fingerprints are kept in a row as they come (a table
// grown by doubling would touch twice its size in fresh pages) and searched
// through, till the searches would have read the row kSearches times over;
// from then on they are indexed by open addressing.
class FreedIds {
 public:
  static constexpr size_t kSearches = 8;
  void add(const char* id, size_t length);
  bool mayHold(const char* id, size_t length);
  bool empty() const { return held_.empty() && count_ == 0; }

 private:
  void index(uint32_t fingerprint);
  Row<uint32_t> held_;           // till indexed: each one added (a repeated one again)
  size_t searched_ = 0;          // the fingerprints read in held_ so far
  std::vector<uint32_t> slots_;  // once indexed; 0 is an empty slot
  size_t count_ = 0;
};

struct Loader {
  Document* doc = nullptr;
  // The drawing's style sheets, as far as they are known (never null once
  // the walk has begun).
  const StyleSheets* sheets = nullptr;
  // Elements under the root whose properties have been read: a style sheet
  // read after them may have been meant for them.
  size_t elementsStyled = 0;
  Layer* defaultLayer = nullptr;
  svgpp::factory::length::unitless<> lengths;
  std::string language = userLanguage();
  Warnings warnings;
  // The <use> elements being expanded, outermost first.
  std::vector<XmlNode*> activeUses;
  // Elements and anchors the <use> elements drawn so far add (expansionOf).
  size_t expanded = 0;
  // Element ids: those of the elements kept as they are read (noteId), and,
  // once the drawing has been read whole (treeWhole), every one in it,
  // indexed the first time a <use> needs one; or all of them as the
  // elements are read (idsAsRead).
  std::unordered_map<std::string, XmlNode*> ids;
  bool idsIndexed = false;
  bool treeWhole = false;
  XmlNode* root = nullptr;
  // The ids of the elements let go, and whether a <use> was drawn whose
  // element may have been one of them: the drawing is then read again,
  // keeping the elements with an id.
  FreedIds freed;
  bool freedNeeded = false;

  Layer* newLayer(const std::string& title);
  Layer* layerOutsideGroups();
  Art* newArt(short type, Layer* layer, Art* parent, const std::string& id);
  XmlNode* elementById(const std::string& id);
  // The ids are indexed as the elements are read, each by noteId() as it
  // starts, while every element with an id is kept: a <use> finds what was
  // read before it.
  void idsAsRead() { idsIndexed = true; }
  // An element that is kept until the drawing has been read: a <use> finds
  // it by its id from now on.
  void noteId(XmlNode* node);
  // Every <use> in `node`, and in what they show, names art that is read
  // already (or names none: no link, another file), so that `node` is drawn
  // alike now and once the whole drawing is read. False also when that
  // takes too long to tell.
  bool usesResolved(const XmlNode* node);
  // Expanding `target` would meet a <use> that is being expanded again.
  bool wouldCycle(const XmlNode* target) const;
  // The element a <use> shows: the art its link names in the drawing, else
  // null.
  XmlNode* shownBy(const XmlNode* use);
  // What showing `target` adds to the drawing, read from its elements before
  // any is drawn: each element, and the anchors its path data or points
  // make (the numbers in them, by two), with what its own <use> elements
  // show; at most kMaxUseExpansion + 1.
  size_t expansionOf(const XmlNode* target);
  // Showing `target` may put art in the document: it is, holds or shows an
  // element drawn as art (a shape, text or an image), or that is not known
  // within kMaxUseNesting <use> elements. Told once a target.
  bool showsArt(const XmlNode* target);
  // The targets that show no art shown so far.
  std::unordered_set<const XmlNode*> artlessShown;

 private:
  void indexIds(XmlNode* node);
  // expansionOf `node` and all inside it, `nesting` <use> elements deep;
  // *whole is cleared when a <use> too deep to be drawn was passed by.
  size_t countExpansion(const XmlNode* node, size_t nesting, bool* whole);
  size_t expansionAt(const XmlNode* target, size_t nesting, bool* whole);
  // Targets counted whole, and those being counted (a cycle, which adds
  // nothing).
  std::unordered_map<const XmlNode*, size_t> expansions;
  // usesResolved of `node`, at most *budget more elements looked at; *assumed
  // is set when a target being looked at was taken as resolved (a cycle).
  bool usesResolvedWithin(const XmlNode* node, size_t* budget, bool* assumed);
  std::unordered_set<const XmlNode*> resolvedTargets, targetsLookedAt;
  // The search of showsArt: the targets met, in the order they were met,
  // and those whose strongly connected part is not told yet.
  struct ArtSearch {
    struct Visit {
      uint32_t index = 0, low = 0;
      bool onStack = true;
      bool art = false;  // it, or what it shows outside its part
    };
    std::unordered_map<const XmlNode*, Visit> visits;
    std::vector<const XmlNode*> stack;
    uint32_t next = 0;
    size_t depth = 0;  // elements inside one another on the way, through <use> too
  };
  void searchArt(const XmlNode* target, size_t nesting, ArtSearch* search);
  // `node`, in `target`, is art, or holds or shows art (as far as told).
  bool holdsArt(const XmlNode* target, const XmlNode* node, size_t nesting, ArtSearch* search);
  std::unordered_map<const XmlNode*, bool> artShown;  // targets told
};

struct Paint {
  bool on = false;
  AIColor color{};
};

Paint rgbPaint(int rgb);

// Where the children of an element go.
struct Container {
  Layer* layer = nullptr;
  Art* group = nullptr;
};

enum class Kind { Root, LayerGroup, Group, Leaf };

// ---- Element contexts ----

// The context of one element while its attributes are read and the reader
// walks its content: its transform, paint, visibility and container.
// readAttributes() reads the element's attributes and the rules of the
// drawing's style sheets that select it (svgpp's transform reader calls
// transform_matrix()); the walk calls attributesDone() after the
// attributes and on_exit_element() after the content.
class BaseContext {
 public:
  typedef svgpp::factory::length::unitless<> length_factory_type;

  // The root's context, for the root element `root`.
  BaseContext(Loader& loader, XmlNode* root, const SvgMatrix& ctm, double viewportW, double viewportH);
  BaseContext(BaseContext& parent, XmlNode* node, Kind kind);
  virtual ~BaseContext() = default;

  // The attributes of `node`, this context's element (the root's for the
  // root context), in one walk over them and over its style attribute,
  // then the rules of the style sheets that select it: paint, display,
  // visibility, id, transform (not for `viewport` elements, <svg> and
  // <symbol>), and for elements under the root their conditions, guide
  // flag, clip path, mask and markers. Of each property the declaration
  // that CSS's cascade puts first among those that can be read applies.
  // Nothing is read of an element that is not drawn whatever it says (a
  // <switch> passed it by). False when svgpp refused to go on.
  bool readAttributes(XmlNode* node, bool viewport);
  // After the element's attributes, before its content; its content is
  // skipped when it is not drawn.
  virtual void attributesDone() {}
  bool hidden() const { return hidden_; }
  // `child`, an element in this hidden one read after its attributes, is
  // counted in the document's hidden art when display hides it.
  void noteHiddenChild(const XmlNode* child) const;
  // The element itself is plotted: not hidden, nor made invisible
  // (visibility hidden), which its content may undo.
  bool plotted() const { return !hidden_ && visible_; }
  bool isRoot() const { return kind_ == Kind::Root; }
  bool isUseContext() const { return isUse_; }
  double useWidth() const { return useW_; }
  double useHeight() const { return useH_; }

  void on_exit_element() {}

  length_factory_type const& length_factory() const { return *lengths_; }

  void transform_matrix(const boost::array<double, 6>& m) {
    ctm_ = svgConcat(ctm_, SvgMatrix{m[0], m[1], m[2], m[3], m[4], m[5]});
  }

  // False, with a warning, for a width that cannot be drawn (which is
  // passed by).
  bool setStrokeWidth(double w);

  // A warning that names this context's element; `reason` as Warnings
  // takes it.
  void warn(const char* reason, const XmlAttr* shown = nullptr) const;
  // A warning that names `element`, one this context does not draw.
  void warn(const char* reason, const XmlNode* element, const XmlAttr* shown = nullptr) const;

  // Creates the group or layer of this element the first time a child needs it.
  Container container();

 protected:
  AIPathStyle pathStyle() const;
  // A transform attribute: read quickly in its common forms, else by svgpp.
  // False when svgpp refused to go on.
  bool readTransform(const char* value);
  // Clip paths and masks are not applied; a reader of the plot should know
  // when they would have hidden part of what was drawn.
  void noteUnappliedEffects() const;
  bool madeContainer() const { return made_; }

  Loader* loader_;
  SvgMatrix ctm_;
  Paint fill_, stroke_;
  double strokeWidth_ = 1;
  bool guide_ = false;
  // display none (or conditions that fail): the element and all it holds
  // are not drawn.
  bool hidden_ = false;
  // Hidden by a display of its own or of an element it is in.
  bool displayHidden_ = false;
  // visibility, inherited: an element that is not visible is not plotted,
  // but what it holds may be.
  bool visible_ = true;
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
  // This context among all made on this thread (never 0): a context's
  // paint and visibility never change once its content is walked, so an
  // element read in it again reads alike.
  uint64_t serial_;

 private:
  static uint64_t newSerial();
  Kind kind_;
  bool made_ = false;
  Container container_;
};

// <g>, <a> and <switch>; a group directly under the root with a data-layer
// is a layer.
class GroupContext : public BaseContext {
 public:
  GroupContext(BaseContext& parent, XmlNode* node);
  void on_exit_element() {
    if (madeContainer()) noteUnappliedEffects();
  }

 private:
  static Kind groupKind(BaseContext& parent, XmlNode* node);
  XmlNode* chooseSwitchChild(XmlNode* node) const;
};

// Nested <svg> elements, and <symbol> elements shown by a <use>: a new
// viewport at x, y of width x height (a <use>'s size overriding), into which
// the viewBox is fitted by preserveAspectRatio.
class ViewportContext : public BaseContext {
 public:
  ViewportContext(BaseContext& parent, XmlNode* node);
  void attributesDone() override;
  void on_exit_element();

 private:
  // Art drawn inside the viewport that reaches past its edges, which a
  // drawing program would cut away.
  bool reachesOutside() const;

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
  UseContext(BaseContext& parent, XmlNode* node);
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
  // Forgets the geometry read so far, for a reading that gave up part way.
  void resetPath() { path_.reset(); }

  void on_exit_element();

 private:
  SvgPathBuilder path_;
};

// Text and images: art of their own kind with a box, never plotted.
class BoxContext : public BaseContext {
 public:
  BoxContext(BaseContext& parent, XmlNode* node) : BaseContext(parent, node, Kind::Leaf) {}
  void on_exit_element();
};

// ---- The walk ----

// The walk of the drawing's elements from the root <svg>, building art as it
// goes, in two steps so that each element under the root can be walked as
// soon as it is read: beginDocument reads the root's attributes into its
// context and tells whether its content is drawn; walkTopLevel walks one
// element directly under the root, in order, false when svgpp refused to go
// on (nothing after it is walked then). svgpp's exceptions pass through.
bool beginDocument(XmlNode* root, BaseContext& rootContext);
bool walkTopLevel(XmlNode* child, BaseContext& rootContext);

// Walks `target`, the element a <use> shows, in the <use>'s context.
bool walkReferenced(XmlNode* target, UseContext& use);

// What an element may hold, as the walk knows it (one of its own tables).
struct Content;
// What the root <svg> may hold.
const Content* rootContent();

// A container directly under the root or under another such container,
// walked as it is read: a <g>, an <a> or a nested <svg>. beginContainer
// makes its context in `room` (kContainerRoom bytes, aligned for any
// context) when its start tag is read (its attributes are there):
// `parentHolds` is what the element it stands in may hold. walkInContainer
// walks each element directly inside it as soon as that is whole (nothing of
// a hidden container), and endContainer finishes it; its context is then
// ended with ~BaseContext(). beginContainer is false with nothing made when
// the element is none of these or may not stand where it is (the walk of
// its parent passes it by), and false with *container made when svgpp
// refused to go on; walkInContainer is false when svgpp refused to go on.
// svgpp's exceptions pass through; *container is set as soon as the context
// is made.
struct OpenContainer {
  BaseContext* context = nullptr;
  const Content* holds = nullptr;  // what it may hold
  void (*end)(BaseContext&) = nullptr;
};
extern const size_t kContainerRoom;
// Whether a name is one of such a container's, in whatever namespace: what
// beginContainer asks first, and all it asks of most elements.
inline bool namesContainer(const char* name) {
  return (name[0] == 'g' || name[0] == 'a') ? name[1] == 0
                                            : name[0] == 's' && name[1] == 'v' && name[2] == 'g' && name[3] == 0;
}
bool beginContainer(XmlNode* node, BaseContext& parent, const Content* parentHolds, void* room,
                    OpenContainer* container);
bool walkInContainer(XmlNode* child, const OpenContainer& container);
void endContainer(const OpenContainer& container);

// The reading of a shape's geometry (svgattr_*.cpp), after its other
// attributes; what one reads never depends on the other. `element` is the
// element's kind (svgpp's element id). False when svgpp refused to go on.
bool readPathData(int element, XmlNode* node, ShapeContext& context);       // <path>
bool readShapeGeometry(int element, XmlNode* node, ShapeContext& context);  // <rect>, <circle>, <ellipse>, <line>
bool readPoints(int element, XmlNode* node, ShapeContext& context);         // <polyline>, <polygon>

// svgpp's reading of the values the reader leaves to it
// (svgattr_presentation.cpp): a paint (a url() paint or an ICC colour is
// shown as black) and a length (`lengths` gives percentages their whole),
// each false when svgpp does not read it, and a transform attribute, false
// when svgpp refused to go on. Bytes beyond ASCII in a paint or a length
// become '?' first.
bool readPaintBySvgpp(char* value, size_t length, PlainPaint* out);
bool readLengthBySvgpp(const BaseContext::length_factory_type& lengths, char* value, size_t length, double* out);
bool readTransformBySvgpp(BaseContext& context, const char* value);

}  // namespace svgread
}  // namespace korvhost
