// Host suite ADMList: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

ADMListSuite4 gADMList = {};

}  // namespace korvhost
