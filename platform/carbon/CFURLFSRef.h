// The bridge between Core Foundation URLs and the File Manager's references.
// It belongs to the file layer, which stands on Core Foundation.
#pragma once
#include "platform/carbon/CarbonTypes.h"
#include "platform/corefoundation/CFURL.h"

// The URL of a file reference's item (null when the reference is not valid),
// and a reference to an existing URL's item (false when it does not exist).
CFURLRef CFURLCreateFromFSRef(CFAllocatorRef alloc, const FSRef* fsRef);
Boolean CFURLGetFSRef(CFURLRef url, FSRef* fsRef);
