// Saving the customer records of the current model under its per-model prefix.
#pragma once
#include "platform/sdk/SPTypes.h"

void saveCustomerOutputPrefs(SPPluginRef plugin);
void saveCustomerPlotterPrefs(SPPluginRef plugin);
// The serial settings together with the port availability flags and method.
void saveCustomerSerialPrefs(SPPluginRef plugin);
