// Host suite ADMNotifier: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

ADMNotifierSuite2 gADMNotifier = {};

}  // namespace korvhost
