// Calls of the plot job into the device link, the spool tree, the job
// ticket, the selection reader and the optimiser.
#pragma once
#include <cstdio>

#include "platform/carbon/CarbonTypes.h"
#include "platform/sdk/SPTypes.h"
#include "plugin/devicelink/QVRJobPreferences.h"
#include "plugin/core/QVR_KorvelixStruct.h"
#include "plugin/devicelink/QVR_loadBundle.h"
#include "plugin/devicelink/QVRPORT_ADMItem.h"
#include "plugin/devicelink/QVRserialinit.h"
#include "plugin/core/QVRwelcome.h"
#include "plugin/devicelink/QVRtempplotfile.h"
#include "plugin/engine/QVRoptimise.h"
#include "plugin/geometry/QVRselect.h"
