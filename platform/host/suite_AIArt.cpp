// Host suite AIArt: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

AIArtSuite gAIArt = {};

}  // namespace korvhost
