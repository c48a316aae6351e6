// Host suite AIMenu: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

AIMenuSuite gAIMenu = {};

}  // namespace korvhost
