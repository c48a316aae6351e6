// svgpp's reading of attributes, for the units that instantiate it
// (svgattr_*.cpp, one group of attributes each, so that each of svgpp's
// value parsers compiles once, in a small unit): how svgpp sees the reader's
// XML tree, the policies it reads values with, and what it does with what
// it cannot read. The reader walks the elements itself (svgwalk.cpp) and
// reads paint and visibility itself (svgread.cpp); svgpp reads the
// geometry of shapes and the values the reader leaves to it.
#pragma once
// svgpp's traversal takes more named policies than Boost.Parameter's default.
#define BOOST_PARAMETER_MAX_ARITY 12
// Spirit's number parser sets its accumulator on every path that reads it;
// GCC cannot see that once the parser is inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// svgpp's grammars of paints, lengths, transforms and path data are each
// compiled once, in a unit of their own (svgattr_grammar_*.cpp), not in
// every unit that reads attributes.
#define SVGPP_USE_EXTERNAL_PAINT_PARSER
#define SVGPP_USE_EXTERNAL_LENGTH_PARSER
#define SVGPP_USE_EXTERNAL_TRANSFORM_PARSER
#define SVGPP_USE_EXTERNAL_PATH_DATA_PARSER
#include <cstring>

#include "platform/host/svgppnumbers.h"
// (before any of svgpp's headers: see there)
#include <svgpp/svgpp.hpp>

#include "platform/host/svgread.h"

namespace korvhost {
namespace svgread {

struct AttributePolicy {
  typedef XmlAttr* iterator_type;
  typedef TextRange string_type;
  typedef TextRange attribute_name_type;
  typedef TextRange attribute_value_type;
  typedef XmlAttr* saved_value_type;

  static string_type get_string_range(const string_type& text) { return text; }
  static void advance(iterator_type& a) { a = a->next; }
  static bool is_end(iterator_type a) { return a == nullptr; }
  static BOOST_SCOPED_ENUM(svgpp::detail::namespace_id) get_namespace(iterator_type a) {
    if (!a->ns) return svgpp::detail::namespace_id::svg;
    if (std::strcmp(a->ns->href, kXmlNamespace) == 0) return svgpp::detail::namespace_id::xml;
    if (std::strcmp(a->ns->href, kXlinkNamespace) == 0) return svgpp::detail::namespace_id::xlink;
    return svgpp::detail::namespace_id::other;
  }
  static attribute_name_type get_local_name(iterator_type a) { return rangeOf(a->name); }
  static attribute_value_type get_value(iterator_type a) { return rangeOf(a->value); }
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
  static attribute_enumerator_type get_attributes(iterator_type e) { return e->attributes; }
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

// The elements the reader draws; only svgpp's own checks read this set.
typedef boost::mpl::set<tag::element::svg, tag::element::g, tag::element::a, tag::element::switch_,
                        tag::element::use_, tag::element::path, tag::element::rect, tag::element::circle,
                        tag::element::ellipse, tag::element::line, tag::element::polyline, tag::element::polygon,
                        tag::element::text, tag::element::image, tag::element::symbol>::type DrawnElements;

typedef svgpp::length_policy<svgpp::policy::length::forward_to_method<BaseContext>> LengthPolicy;
typedef svgpp::transform_events_policy<svgpp::policy::transform_events::forward_to_method<BaseContext>>
    TransformEventsPolicy;

// Geometry is no style property: svgpp need not look at a style attribute
// when it reads it.
struct GeometryTraversal : svgpp::policy::attribute_traversal::default_policy {
  static const bool parse_style = false;
  static const bool css_hides_presentation_attribute = false;
};

// svgpp's reading of the attributes in `Attributes` (attribute tags, and
// pairs of element and attribute tags) of `node`, an element of kind
// `ElementTag`, into `context`; a style attribute is not read.
template <class Attributes, class ElementTag, class Context>
bool readAttributes(XmlNode* node, Context& context) {
  typedef svgpp::document_traversal<
      LengthPolicy, svgpp::path_policy<PathPolicy>, svgpp::error_policy<ErrorPolicy>, TransformEventsPolicy,
      svgpp::processed_elements<DrawnElements>, svgpp::processed_attributes<Attributes>,
      svgpp::attribute_traversal_policy<GeometryTraversal>, svgpp::xml_element_policy<ElementPolicy>,
      svgpp::xml_attribute_policy<AttributePolicy>>
      Reading;
  return Reading::template load_attributes<void>(node, context, ElementTag());
}

// readAttributes for `element`, one of the kinds `Elements`; true for any
// other kind.
template <class Attributes, class... Elements, class Context>
bool readAttributesOf(int element, XmlNode* node, Context& context) {
  bool result = true;
  (void)((element == Elements::element_id && (result = readAttributes<Attributes, Elements>(node, context), true)) || ...);
  return result;
}

}  // namespace svgread
}  // namespace korvhost
