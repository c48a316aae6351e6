// Helpers shared by the catalogue tests: choosing a plotter the way start-up
// and the palette do, and reading the block.
#pragma once
#include "plugin/catalogue/QVRloadDefaultPlotterSetup.h"
#include "plugin/catalogue/QVRloadPlotterGroupSetup.h"
#include "plugin/core/QVRGlobals.h"
#include "tests/support/TestEnv.h"

// Picks menu row `row` and model `device`, then derives the group and range
// and loads the block: generic defaults, then the maker's setup.
void choosePlotter(SPPluginRef plugin, int32_t row, int32_t device);

inline QVR_DefaultSetup& block() { return g->QVR_G_defaultSetup; }

#define EXPECT_TRIPLET(t, v, lo, hi)      \
  do {                                    \
    EXPECT_NEAR((t).value, (v), 1e-9);    \
    EXPECT_NEAR((t).min, (lo), 1e-9);     \
    EXPECT_NEAR((t).max, (hi), 1e-9);     \
  } while (0)
