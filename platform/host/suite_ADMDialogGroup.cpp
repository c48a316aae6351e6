// Host suite ADMDialogGroup: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

ADMDialogGroupSuite4 gADMDialogGroup = {};

}  // namespace korvhost
