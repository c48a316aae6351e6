// The walk over the drawing's elements, in SVG's rules of which element may
// hold which (svgpp's tables): each element the reader draws gets its
// context, its attributes are read into it, then its content is walked
// unless it is not drawn, and the context finishes the element's art. An
// element that may not stand where it is, or that the reader does not draw,
// is passed by with its content. A <use> walks the element it shows.
#include <algorithm>
#include <bitset>
#include <cstring>
#include <new>
#include <type_traits>

#include <boost/mpl/empty.hpp>
#include <boost/mpl/for_each.hpp>
#include <boost/type_traits/add_pointer.hpp>
#include <svgpp/detail/names_dictionary.hpp>
#include <svgpp/traits/child_element_types.hpp>
#include <svgpp/traits/element_groups.hpp>

#include "platform/host/svgread.h"

namespace korvhost {
namespace svgread {
namespace {

namespace mpl = boost::mpl;
using svgpp::detail::element_type_id;

typedef std::bitset<svgpp::detail::element_type_count> ElementSet;

// The elements of an mpl sequence of element tags (text content, which is
// no element, left out).
template <class Sequence>
ElementSet elementsOf() {
  ElementSet set;
  mpl::for_each<Sequence, boost::add_pointer<mpl::_1>>([&set](auto* element) {
    typedef std::remove_pointer_t<decltype(element)> Element;
    if constexpr (requires { Element::element_id; }) set.set(Element::element_id);
  });
  return set;
}

}  // namespace

// What one kind of element may hold: the elements SVG allows in it, and
// whether it has content at all.
struct Content {
  ElementSet allowed;
  bool any = false;
};

namespace {

template <class ElementTag>
Content contentOf() {
  typedef typename svgpp::traits::child_element_types<ElementTag>::type Children;
  return {elementsOf<Children>(), !mpl::empty<Children>::value};
}

bool walkContent(XmlNode* node, BaseContext& context, const ElementSet& allowed);

// How the reader draws each kind of element it draws: its context, what it
// may hold, and the pass that reads its geometry (shapes only).
typedef bool (*GeometryPass)(int element, XmlNode* node, ShapeContext& context);

struct ElementRule {
  element_type_id id;
  Content content;
  GeometryPass geometry = nullptr;
  bool (*walk)(const ElementRule& rule, XmlNode* node, BaseContext& parent, const ElementSet& allowed) = nullptr;
};

// The attributes of an element: what every element may carry, then the
// geometry of a shape that is plotted. The viewport elements take no
// transform.
bool readAttributes(const ElementRule& rule, XmlNode* node, BaseContext& context) {
  const bool viewport = rule.id == tag::element::svg::element_id || rule.id == tag::element::symbol::element_id;
  return context.readAttributes(node, viewport);
}
bool readAttributes(const ElementRule& rule, XmlNode* node, ShapeContext& context) {
  return readAttributes(rule, node, static_cast<BaseContext&>(context)) &&
         (!context.plotted() || rule.geometry(rule.id, node, context));
}

// One element in its context: attributes, content, end.
template <class Context>
bool walkElement(const ElementRule& rule, XmlNode* node, BaseContext& parent, const ElementSet& allowed) {
  Context context(parent, node);
  if (!readAttributes(rule, node, context)) return false;
  context.attributesDone();
  if (!context.hidden() && rule.content.any && !walkContent(node, context, allowed)) return false;
  context.on_exit_element();
  return true;
}

template <class ElementTag, class Context>
ElementRule rule(GeometryPass geometry = nullptr) {
  return {ElementTag::element_id, contentOf<ElementTag>(), geometry, walkElement<Context>};
}

struct Rules {
  std::vector<ElementRule> byId = std::vector<ElementRule>(svgpp::detail::element_type_count);
  ElementSet drawn;       // the elements the reader draws where they stand
  ElementSet referenced;  // what it draws where a <use> shows it
  ElementSet reusable;    // what a <use> may show

  Rules() {
    namespace e = tag::element;
    const ElementRule rules[] = {
        rule<e::svg, ViewportContext>(),
        rule<e::symbol, ViewportContext>(),
        rule<e::g, GroupContext>(),
        rule<e::a, GroupContext>(),
        rule<e::switch_, GroupContext>(),
        rule<e::use_, UseContext>(),
        rule<e::path, ShapeContext>(readPathData),
        rule<e::rect, ShapeContext>(readShapeGeometry),
        rule<e::circle, ShapeContext>(readShapeGeometry),
        rule<e::ellipse, ShapeContext>(readShapeGeometry),
        rule<e::line, ShapeContext>(readShapeGeometry),
        rule<e::polyline, ShapeContext>(readPoints),
        rule<e::polygon, ShapeContext>(readPoints),
        rule<e::text, BoxContext>(),
        rule<e::image, BoxContext>(),
    };
    for (const ElementRule& r : rules) {
      byId[r.id] = r;
      referenced.set(r.id);
      if (r.id != e::symbol::element_id) drawn.set(r.id);
    }
    reusable = elementsOf<svgpp::traits::reusable_elements>();
  }
};

// Made before any drawing is read: a static in rules() would be tested at
// each of the few calls an element costs.
const Rules kRules;

const Rules& rules() { return kRules; }

// Most elements of a drawing are of one or two kinds: the last two names
// looked up are remembered (by their text: names of another drawing may
// stand where they stood), a new one taking the place of the older.
element_type_id elementId(const XmlNode* node) {
  struct Name {
    char text[16];
    element_type_id id;
  };
  thread_local Name known[2] = {};
  thread_local unsigned older = 0;
  for (const Name& name : known)
    if (name.text[0] && name.text[0] == node->name[0] && std::strcmp(node->name, name.text) == 0) return name.id;
  const element_type_id id = svgpp::detail::element_name_to_id_dictionary::find(rangeOf(node->name));
  if (std::strlen(node->name) < sizeof known[0].text) {
    std::strcpy(known[older].text, node->name);
    known[older].id = id;
    older ^= 1;
  }
  return id;
}

// A child element in `parent`, where `allowed` are the elements that may
// stand there and `drawn` those the reader draws.
bool walkChild(XmlNode* child, BaseContext& parent, const ElementSet& allowed, const ElementSet& drawn) {
  const element_type_id id = elementId(child);
  if (id == svgpp::detail::unknown_element_type_id || !allowed.test(id) || !drawn.test(id)) return true;
  const ElementRule& r = rules().byId[id];
  // An <a> may hold what its parent may hold; a link directly inside
  // another is drawn too, as renderers draw it.
  return r.walk(r, child, parent, id == tag::element::a::element_id ? allowed : r.content.allowed);
}

// An XInclude element, in either namespace the recommendation has used.
bool isXInclude(const XmlNode* node) {
  return node->ns && std::strcmp(node->name, "include") == 0 &&
         (std::strcmp(node->ns->href, "http://www.w3.org/2001/XInclude") == 0 ||
          std::strcmp(node->ns->href, "http://www.w3.org/2003/XInclude") == 0);
}

// One child of a container, when it is an SVG element. Flowed text (SVG
// 1.2, which drawing programs still write) is no element of SVG 1.1; it is
// text the user sees, so it is named rather than passed by in silence.
bool walkContentChild(XmlNode* child, BaseContext& context, const ElementSet& allowed) {
  if (!isSvgElement(child)) {
    // An XInclude would bring in art from another file, which is never read.
    if (isXInclude(child))
      context.warn(kNotLoadedXInclude, child, attributeOf(child, "href"));
    return true;
  }
  if (named(child, "flowRoot")) {
    context.warn(kNotDrawnFlowedText, child);
    return true;
  }
  return walkChild(child, context, allowed, rules().drawn);
}

// The SVG elements inside `node`, in order.
bool walkContent(XmlNode* node, BaseContext& context, const ElementSet& allowed) {
  for (XmlNode* child = node->children; child; child = child->next)
    if (!walkContentChild(child, context, allowed)) return false;
  return true;
}

}  // namespace

bool beginDocument(XmlNode* root, BaseContext& rootContext) {
  if (elementId(root) != tag::element::svg::element_id) return false;
  const ElementRule& svg = rules().byId[tag::element::svg::element_id];
  if (!readAttributes(svg, root, rootContext)) return false;
  rootContext.attributesDone();
  return !rootContext.hidden();
}

bool walkTopLevel(XmlNode* child, BaseContext& rootContext) {
  const ElementRule& svg = rules().byId[tag::element::svg::element_id];
  return walkContentChild(child, rootContext, svg.content.allowed);
}

bool walkReferenced(XmlNode* target, UseContext& use) {
  return walkChild(target, use, rules().reusable, rules().referenced);
}

const Content* rootContent() { return &rules().byId[tag::element::svg::element_id].content; }

namespace {

template <class Context>
void endIn(BaseContext& context) {
  static_cast<Context&>(context).on_exit_element();
}

// A container of `Context` at `room`: walkElement's first half.
template <class Context>
bool begin(const ElementRule& rule, XmlNode* node, BaseContext& parent, const Content* holds, void* room,
           OpenContainer* container) {
  Context* context = new (room) Context(parent, node);
  *container = OpenContainer{context, holds, endIn<Context>};
  if (!readAttributes(rule, node, *context)) return false;
  context->attributesDone();
  return true;
}

}  // namespace

const size_t kContainerRoom = std::max(sizeof(GroupContext), sizeof(ViewportContext));

bool beginContainer(XmlNode* node, BaseContext& parent, const Content* parentHolds, void* room,
                    OpenContainer* container) {
  namespace e = tag::element;
  *container = OpenContainer();
  if (!namesContainer(node->name) || !isSvgElement(node)) return false;
  const element_type_id id = elementId(node);
  if (id != e::g::element_id && id != e::a::element_id && id != e::svg::element_id) return false;
  if (!parentHolds->allowed.test(id) || !rules().drawn.test(id)) return false;
  const ElementRule& r = rules().byId[id];
  if (id == e::svg::element_id) return begin<ViewportContext>(r, node, parent, &r.content, room, container);
  // An <a> may hold what its parent may hold (see walkChild).
  return begin<GroupContext>(r, node, parent, id == e::a::element_id ? parentHolds : &r.content, room, container);
}

bool walkInContainer(XmlNode* child, const OpenContainer& container) {
  if (container.context->hidden()) {
    container.context->noteHiddenChild(child);
    return true;
  }
  return walkContentChild(child, *container.context, container.holds->allowed);
}

void endContainer(const OpenContainer& container) { container.end(*container.context); }

}  // namespace svgread
}  // namespace korvhost
