// Host suite AIDocument: only the calls the plug-in makes.
#include "platform/host/suites_impl.h"

namespace korvhost {

AIDocumentSuite gAIDocument = {};

}  // namespace korvhost
