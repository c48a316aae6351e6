// A module without the entry a loader looks for (neither the device bundle's
// nor the plug-in's), for the tests of what a loader does then.
extern "C" __attribute__((visibility("default"))) int KorvFake_somethingElse() { return 1; }
