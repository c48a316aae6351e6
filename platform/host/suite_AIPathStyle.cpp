// AI Path Style: fill and stroke of a path (or of the first path of a
// compound path, whose members share one style).
#include "platform/host/document.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

ASErr getPathStyle(AIArtHandle handle, AIPathStyle* style) {
  Art* art = artFromHandle(handle);
  if (!style) return kBadParameterErr;
  if (!art) return kBadArtHandleErr;
  if (art->type == kCompoundPathArt && firstMember(art)) art = firstMember(art);
  if (art->type != kPathArt) return kBadParameterErr;
  *style = *art->style;
  return kNoErr;
}

}  // namespace

AIPathStyleSuite gAIPathStyle = {getPathStyle};

}  // namespace korvhost
