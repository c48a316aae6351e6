// The presets of the plotter setup's material menu.
#pragma once

// Writes the preset of material KVL_PlMat into the plotter settings for the
// families that have material presets (the tool, speeds and pressure, and
// an Anagraph's knife offset), each held as its row holds a value; other
// families and materials are left as they are.
void QVR_MatiereSetup(void);
// What the settings source loads once KVL_PlDrMode and KVL_PlMat hold it:
// where the settings come from a predefined material, that material's
// preset (QVR_MatiereSetup); any other source loads nothing.
void QVR_loadSourcePreset(void);
