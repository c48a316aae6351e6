// Host suite ADMDrawer: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

ADMDrawerSuite5 gADMDrawer = {};

}  // namespace korvhost
