// Host suite AIRealMath: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

AIRealMathSuite gAIRealMath = {};

}  // namespace korvhost
