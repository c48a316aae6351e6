// Host suite ADMEntry: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

ADMEntrySuite6 gADMEntry = {};

}  // namespace korvhost
