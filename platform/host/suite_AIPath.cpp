// Host suite AIPath: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

AIPathSuite gAIPath = {};

}  // namespace korvhost
