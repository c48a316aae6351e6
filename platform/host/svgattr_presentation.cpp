// svgpp's reading of what every element the reader draws may carry: paint
// and visibility (fill, stroke, stroke-width, display, from attributes and
// style), the id and the transform. These attributes read alike on every
// such element, so svgpp reads them as on a <g>, or as on an <svg> for the
// viewport elements, which take no transform.
#include "platform/host/svgattr.h"

namespace korvhost {
namespace svgread {

bool readPresentationAttributes(int element, XmlNode* node, BaseContext& context) {
  typedef boost::mpl::set<tag::attribute::stroke, tag::attribute::stroke_width, tag::attribute::fill,
                          tag::attribute::id, tag::attribute::display, tag::attribute::transform>::type Attributes;
  const bool viewport = element == tag::element::svg::element_id || element == tag::element::symbol::element_id;
  return viewport ? readAttributes<Attributes, tag::element::svg>(node, context)
                  : readAttributes<Attributes, tag::element::g>(node, context);
}

}  // namespace svgread
}  // namespace korvhost
