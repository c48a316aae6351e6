// A bundle executable without the device entry, for the loader's tests.
extern "C" __attribute__((visibility("default"))) int KorvFake_somethingElse() { return 1; }
