// Host suite AINotifier: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

AINotifierSuite gAINotifier = {};

}  // namespace korvhost
