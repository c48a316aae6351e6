// Host suite AIMdMemory: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

AIMdMemorySuite gAIMdMemory = {};

}  // namespace korvhost
