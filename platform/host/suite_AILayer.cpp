// AI Layer, in the two versions the plug-in acquires.
#include "platform/host/suites_impl.h"

namespace korvhost {

AILayerSuite gAILayer = {};
AILayerSuite9 gAILayer9 = {};

}  // namespace korvhost
