// The points of <polyline> and <polygon>: in their common forms read by the
// path-data number reader and handed out as svgpp's adapter hands them out,
// in any other by svgpp.
#include "platform/host/svgattr.h"
#include "platform/host/svgpathdata.h"

namespace korvhost {
namespace svgread {

namespace {

// The points in a common form: true when they were read (a polygon of two
// points or more closed), false when svgpp is to read them.
bool readCommonPointsOf(int element, const XmlNode* node, ShapeContext& context) {
  thread_local std::vector<double> xy;
  const XmlAttr* points = attributeOf(node, "points");
  if (!points || !readCommonPoints(points->value, xy)) return false;
  if (xy.empty()) return true;
  context.path_move_to(xy[0], xy[1], tag::coordinate::absolute());
  for (size_t k = 2; k < xy.size(); k += 2) context.path_line_to(xy[k], xy[k + 1], tag::coordinate::absolute());
  if (element == tag::element::polygon::element_id && xy.size() > 2) context.path_close_subpath();
  context.path_exit();
  return true;
}

}  // namespace

bool readPoints(int element, XmlNode* node, ShapeContext& context) {
  namespace e = tag::element;
  return readCommonPointsOf(element, node, context) ||
         readAttributesOf<svgpp::traits::shapes_attributes_by_element, e::polyline, e::polygon>(element, node,
                                                                                               context);
}

}  // namespace svgread
}  // namespace korvhost
