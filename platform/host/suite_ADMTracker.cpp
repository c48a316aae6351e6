// Host suite ADMTracker: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

ADMTrackerSuite gADMTracker = {};

}  // namespace korvhost
