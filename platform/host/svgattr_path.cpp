// The path data of <path>: its common forms read quickly, svgpp's grammar
// for the rest; both through svgpp's path adapter.
#include <cstring>

#include "platform/host/svgattr.h"
#include "platform/host/svgpathdata.h"

// svgpp's path adapter keeps the last control point uninitialised until a
// curve sets it and reads it only after one has; GCC cannot see that once
// the adapter is inlined here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace korvhost {
namespace svgread {

namespace {

typedef svgpp::path_adapter<ShapeContext, PathPolicy, double, svgpp::policy::path_events::default_policy<ShapeContext>>
    PathAdapter;

// Inlined where the reading hands out its commands, where the kind of a
// move and of the lines after it is known.
template <class Coordinates>
[[gnu::always_inline]] inline void send(PathAdapter& adapter, const PathDataCommand& c, Coordinates coordinates) {
  const double* v = c.v;
  switch (c.kind) {
    case PathDataCommand::kMove:
      adapter.path_move_to<PathPolicy>(v[0], v[1], coordinates);
      break;
    case PathDataCommand::kLine:
      adapter.path_line_to<PathPolicy>(v[0], v[1], coordinates);
      break;
    case PathDataCommand::kHorizontal:
      adapter.path_line_to_ortho<PathPolicy>(v[0], true, coordinates);
      break;
    case PathDataCommand::kVertical:
      adapter.path_line_to_ortho<PathPolicy>(v[0], false, coordinates);
      break;
    case PathDataCommand::kCubic:
      adapter.path_cubic_bezier_to<PathPolicy>(v[0], v[1], v[2], v[3], v[4], v[5], coordinates);
      break;
    case PathDataCommand::kSmoothCubic:
      adapter.path_cubic_bezier_to<PathPolicy>(v[0], v[1], v[2], v[3], coordinates);
      break;
    case PathDataCommand::kQuadratic:
      adapter.path_quadratic_bezier_to<PathPolicy>(v[0], v[1], v[2], v[3], coordinates);
      break;
    case PathDataCommand::kSmoothQuad:
      adapter.path_quadratic_bezier_to<PathPolicy>(v[0], v[1], coordinates);
      break;
    case PathDataCommand::kClose:
      adapter.path_close_subpath<PathPolicy>();
      break;
  }
}

// The one `d` attribute svgpp would read on `node`; null when there is none
// or more than one.
const XmlAttr* pathData(const XmlNode* node) {
  const XmlAttr* found = nullptr;
  for (const XmlAttr* a = node->attributes; a; a = a->next) {
    if (a->ns || std::strcmp(a->name, "d") != 0) continue;
    if (found) return nullptr;
    found = a;
  }
  return found;
}

}  // namespace

bool readPathData(int element, XmlNode* node, ShapeContext& context) {
  if (element == tag::element::path::element_id) {
    if (const XmlAttr* d = pathData(node)) {
      // Each command goes through svgpp's path adapter as soon as it is read.
      struct Adapt {
        PathAdapter* adapter;
        void command(const PathDataCommand& c) {
          if (c.absolute)
            send(*adapter, c, tag::coordinate::absolute());
          else
            send(*adapter, c, tag::coordinate::relative());
        }
      };
      PathAdapter adapter(context);
      Adapt adapt{&adapter};
      if (readCommonPathData(d->value, adapt)) {
        adapter.path_exit<PathPolicy>();
        return true;
      }
      context.resetPath();  // svgpp reads it from the start
    }
  }
  return readAttributesOf<svgpp::traits::shapes_attributes_by_element, tag::element::path>(element, node, context);
}

}  // namespace svgread
}  // namespace korvhost
