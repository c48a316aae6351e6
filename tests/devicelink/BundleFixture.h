// Test fixtures of the device link: the scriptable bundle found by the
// plug-in itself.
#pragma once
#include "platform/sdk/SPTypes.h"
#include "tests/support/FakeBundle.h"

// Installs the scriptable bundle into the user folder, has the plug-in find it
// (service 1) and clears the bundle's script and call list. False when the
// bundle was not found.
bool korvStartFakeBundle(const KorvBundleFolders& folders, SPPluginRef plugin);
