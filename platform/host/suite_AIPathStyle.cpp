// Host suite AIPathStyle: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

AIPathStyleSuite gAIPathStyle = {};

}  // namespace korvhost
