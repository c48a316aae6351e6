// Test environment: a fresh host stand-in with the built resources, the
// plug-in's suites acquired, and a zero-filled global record.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "plugin/core/QVRGlobals.h"

class KorvTestEnv {
 public:
  // Resets the host, loads the resources, acquires the suites and allocates g.
  KorvTestEnv();
  // Releases the suites, frees g and resets the host.
  ~KorvTestEnv();
  SPPluginRef plugin() const { return korvhost::pluginRef(); }
  static std::string resourceDir();
};

// Chooses plotter model `device` as the job runner chooses it, in language
// `emulation` (0: the model's own): its series, texts and defaults, the
// output dialog's chosen resolution, and the settled set-up.
void korvChooseModel(SPPluginRef plugin, int device, int emulation);

// Every plotter model of the catalogue, in the order of its series rows.
std::vector<int32_t> korvCatalogueModels();

// A fixture for tests that call plug-in functions directly.
class KorvTest : public ::testing::Test {
 protected:
  KorvTestEnv env;
  SPPluginRef plugin() const { return env.plugin(); }
};
