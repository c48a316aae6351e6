// AI Real Math: rectangle union and containment, y upwards.
#include <algorithm>

#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

// Works on rectangles whose top is the larger y, so a union takes the greater top and the smaller
// bottom. Null arguments leave the result alone or answer 0.
void rectUnion(const AIRealRect* a, const AIRealRect* b, AIRealRect* result) {
  if (!a || !b || !result) return;
  // Building the union in a local lets result point to a or b.
  AIRealRect r;
  r.left = std::min(a->left, b->left);
  r.right = std::max(a->right, b->right);
  r.top = std::max(a->top, b->top);
  r.bottom = std::min(a->bottom, b->bottom);
  *result = r;
}

ASBoolean rectInRect(const AIRealRect* inner, const AIRealRect* outer) {
  if (!inner || !outer) return 0;
  // Shared edges count as inside, so a rectangle contains itself.
  return inner->left >= outer->left && inner->right <= outer->right && inner->bottom >= outer->bottom &&
                 inner->top <= outer->top
             ? 1
             : 0;
}

}  // namespace

AIRealMathSuite gAIRealMath = {rectUnion, rectInRect};

}  // namespace korvhost
