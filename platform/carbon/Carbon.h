// The Carbon stand-in as plug-in code includes it: file references and forks,
// folder lookup, the put-file dialog.
#pragma once
#include "platform/carbon/CarbonTypes.h"
#include "platform/carbon/Files.h"
#include "platform/carbon/Folders.h"
#include "platform/carbon/Navigation.h"
#include "platform/carbon/CFURLFSRef.h"
