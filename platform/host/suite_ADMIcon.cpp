// Host suite ADMIcon: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

ADMIconSuite2 gADMIcon = {};

}  // namespace korvhost
