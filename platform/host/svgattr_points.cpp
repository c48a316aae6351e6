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
  const XmlAttr* points = attributeOf(node, "points");
  if (!points) return false;
  // Each point goes to the path as soon as it is read.
  struct Draw : PointsSink {
    ShapeContext* context;
    size_t count = 0;
    void point(double x, double y) override {
      if (count++ == 0)
        context->path_move_to(x, y, tag::coordinate::absolute());
      else
        context->path_line_to(x, y, tag::coordinate::absolute());
    }
  } draw;
  draw.context = &context;
  if (!readCommonPoints(points->value, draw)) {
    context.resetPath();
    return false;
  }
  if (draw.count == 0) return true;
  if (element == tag::element::polygon::element_id && draw.count > 1) context.path_close_subpath();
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
