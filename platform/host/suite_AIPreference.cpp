// Host suite AIPreference: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

AIPreferenceSuite gAIPreference = {};

}  // namespace korvhost
