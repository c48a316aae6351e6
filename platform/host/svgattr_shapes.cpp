// svgpp's reading of the geometry of the basic shapes other than lists of
// points (<rect>, <circle>, <ellipse> and <line>), which it hands out as
// paths.
#include "platform/host/svgattr.h"

namespace korvhost {
namespace svgread {

bool readShapeGeometry(int element, XmlNode* node, ShapeContext& context) {
  namespace e = tag::element;
  return readAttributesOf<svgpp::traits::shapes_attributes_by_element, e::rect, e::circle, e::ellipse, e::line>(
      element, node, context);
}

}  // namespace svgread
}  // namespace korvhost
