// Host suite ADMTracker: the event an item's track procedure sees.
#include "platform/host/dialogs.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

ASInt32 getAction(ADMTrackerRef t) { return t ? t->action : 0; }
ASUInt32 getModifiers(ADMTrackerRef t) { return t ? t->modifiers : 0; }
ASUInt16 getCharacter(ADMTrackerRef t) { return t ? t->character : 0; }
void abortTracker(ADMTrackerRef t) {
  if (t) t->aborted = true;
}
void getPoint(ADMTrackerRef t, ASPoint* p) {
  if (p) *p = t ? t->point : ASPoint{};
}

}  // namespace

ADMTrackerSuite gADMTracker = {getAction, getModifiers, getCharacter, abortTracker, getPoint};

}  // namespace korvhost
