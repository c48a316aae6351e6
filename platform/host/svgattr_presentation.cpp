// svgpp's reading of what every element the reader draws may carry: paint
// and visibility (fill, stroke, stroke-width, display, from attributes and
// style), the id and the transform. These attributes read alike on every
// such element, so svgpp reads them as on a <g>, or as on an <svg> for the
// viewport elements, which take no transform.
#include <bitset>

#include <boost/mpl/for_each.hpp>
#include <boost/type_traits/add_pointer.hpp>

#include "platform/host/svgattr.h"

namespace korvhost {
namespace svgread {
namespace {

typedef boost::mpl::set<tag::attribute::stroke, tag::attribute::stroke_width, tag::attribute::fill,
                        tag::attribute::id, tag::attribute::display, tag::attribute::transform>::type Attributes;

typedef std::bitset<svgpp::detail::attribute_count> AttributeSet;

// What svgpp may read in this pass: the attributes above, and a style,
// which may give them.
AttributeSet readHere() {
  AttributeSet set;
  boost::mpl::for_each<Attributes, boost::add_pointer<boost::mpl::_1>>([&set](auto* attribute) {
    set.set(std::remove_pointer_t<decltype(attribute)>::attribute_id);
  });
  set.set(tag::attribute::style::attribute_id);
  return set;
}

// Most elements of a generated drawing carry nothing for this pass (their
// plain paint the reader reads itself): svgpp need not look at them.
bool holdsAnythingReadHere(const XmlNode* node) {
  static const AttributeSet kReadHere = readHere();
  for (const XmlAttr* a = node->attributes; a; a = a->next) {
    if (a->ns || skippedBySvgpp(a)) continue;
    const svgpp::detail::attribute_id id = svgpp::detail::svg_attribute_name_to_id_dictionary::find(rangeOf(a->name));
    if (id != svgpp::detail::unknown_attribute_id && kReadHere.test(id)) return true;
  }
  return false;
}

}  // namespace

bool readPresentationAttributes(int element, XmlNode* node, BaseContext& context) {
  if (!holdsAnythingReadHere(node)) return true;
  const bool viewport = element == tag::element::svg::element_id || element == tag::element::symbol::element_id;
  return viewport ? readAttributes<Attributes, tag::element::svg>(node, context)
                  : readAttributes<Attributes, tag::element::g>(node, context);
}

}  // namespace svgread
}  // namespace korvhost
