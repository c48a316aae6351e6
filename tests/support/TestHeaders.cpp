// Precompiled headers of the tests are built from this unit.
