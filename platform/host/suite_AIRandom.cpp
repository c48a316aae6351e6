// Host suite AIRandom: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

AIRandomSuite gAIRandom = {};

}  // namespace korvhost
