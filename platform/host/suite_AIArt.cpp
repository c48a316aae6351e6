// AI Art: type, bounds, stroke, layer and tree walks of the document's art.
#include "platform/host/document.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

// Answers questions about one art object by turning the caller's handle into the host's object,
// and related objects back into handles. The calls that return an error code check the output
// pointer and the handle before they report a result. A tree is walked by asking for the first
// child and then for one sibling after another.
ASErr getArtType(AIArtHandle handle, short* type) {
  Art* art = artFromHandle(handle);
  if (!type) return kBadParameterErr;
  if (!art) return kBadArtHandleErr;
  *type = art->type;
  return kNoErr;
}

ASErr getArtBounds(AIArtHandle handle, AIRealRect* bounds) {
  Art* art = artFromHandle(handle);
  if (!bounds) return kBadParameterErr;
  if (!art) return kBadArtHandleErr;
  *bounds = artBounds(*art);
  return kNoErr;
}

// A group or compound path counts as stroked when some member at any depth is; its own style is
// not consulted, and an empty one gives false.
bool stroked(const Art& art) {
  if (art.type == kGroupArt || art.type == kCompoundPathArt) {
    for (const Art* member = firstMember(&art); member; member = nextSibling(member))
      if (stroked(*member)) return true;
    return false;
  }
  return art.style->strokePaint;
}

ASBoolean artHasStroke(AIArtHandle handle) {
  Art* art = artFromHandle(handle);
  // There is no error code here, so a bad handle looks the same as art without a stroke.
  return art && stroked(*art) ? 1 : 0;
}

ASErr getArtLayer(AIArtHandle handle, AILayerHandle* layer) {
  if (!layer) return kBadParameterErr;
  *layer = nullptr;
  // The output is already null at this point, so a bad handle leaves no stale layer with the
  // caller.
  Art* art = artFromHandle(handle);
  if (!art) return kBadArtHandleErr;
  *layer = layerHandle(artLayer(art));
  return kNoErr;
}

ASErr getArtParent(AIArtHandle handle, AIArtHandle* parent) {
  if (!parent) return kBadParameterErr;
  *parent = nullptr;
  Art* art = artFromHandle(handle);
  if (!art) return kBadArtHandleErr;
  *parent = artHandle(artParent(art));
  return kNoErr;
}

ASErr getArtFirstChild(AIArtHandle handle, AIArtHandle* child) {
  if (!child) return kBadParameterErr;
  *child = nullptr;
  Art* art = artFromHandle(handle);
  if (!art) return kBadArtHandleErr;
  *child = artHandle(firstMember(art));
  return kNoErr;
}

ASErr getArtSibling(AIArtHandle handle, AIArtHandle* sibling) {
  if (!sibling) return kBadParameterErr;
  *sibling = nullptr;
  Art* art = artFromHandle(handle);
  if (!art) return kBadArtHandleErr;
  *sibling = artHandle(nextSibling(art));
  return kNoErr;
}

}  // namespace

AIArtSuite gAIArt = {getArtType, getArtBounds, artHasStroke, getArtLayer, getArtParent, getArtFirstChild, getArtSibling};

}  // namespace korvhost
