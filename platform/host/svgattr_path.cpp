// svgpp's reading of the path data of <path>.
#include "platform/host/svgattr.h"

namespace korvhost {
namespace svgread {

bool readPathData(int element, XmlNode* node, ShapeContext& context) {
  return readAttributesOf<svgpp::traits::shapes_attributes_by_element, tag::element::path>(element, node, context);
}

}  // namespace svgread
}  // namespace korvhost
