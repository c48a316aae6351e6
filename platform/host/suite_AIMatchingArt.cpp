// Host suite AIMatchingArt: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

AIMatchingArtSuite gAIMatchingArt = {};

}  // namespace korvhost
