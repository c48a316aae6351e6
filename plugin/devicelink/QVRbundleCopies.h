// What the user is told of the copies of the device-services bundle that
// the search for it passed by: a copy that does not load (an empty folder,
// one the user cannot read, code that does not load) hides no good copy
// after it, and the user learns which copy was passed by and why.
#pragma once
#include <string>

#include "platform/corefoundation/CFURL.h"

// One sentence naming the copies the last search passed by, each with why,
// then the copy used (the bundle found in `usedFolderURL`), or, when
// `usedFolderURL` is null, that no job can be sent to a plotter. Empty when
// the search passed no copy by.
std::string QVR_bundleCopiesPassedByText(CFURLRef usedFolderURL);
