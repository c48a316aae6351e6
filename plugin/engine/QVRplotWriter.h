// The call convention shared by every operation that writes plot output:
// the host plug-in reference, a plot-file handle that is always null (all
// output leaves through the sink of QVRwrite.h) and the plot file's FSSpec
// by value. Writers pass the three on unchanged and return 0 or the first
// non-zero result of a write.
#pragma once
#include <cstdio>

#include "platform/sdk/SPTypes.h"

#include "platform/carbon/CarbonTypes.h"
