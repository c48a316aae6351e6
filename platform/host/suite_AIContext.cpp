// Host suite AIContext: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

AIAppContextSuite gAIContext = {};

}  // namespace korvhost
