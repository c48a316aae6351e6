// The plotter languages as the tests know them.
#include "tests/support/PlotLanguages.h"

#include "plugin/core/QVRconstants.h"

namespace korvtest {

// The HP-GL family's commands: initialise, absolute and relative mode, tool
// up and down, tool select, velocity, force, acceleration, page feed.
#define HPGL_BASE "IN PA PR PU PD"
const Language kLanguages[38] = {
    {kQVR_EmulHPGL, Syntax::HPGL, HPGL_BASE " SP", "IN;", 0, true, "", ""},
    // Some of its models beep at the set-up instead of initialising; the foil
    // is cut off after the page feed ("EC1;").
    {kQVR_EmulRolandHPGL, Syntax::HPGL, HPGL_BASE " SP VS FS PG", "IN;", 0, true, "BP EC", ""},
    {kQVR_EmulZund, Syntax::HPGL, HPGL_BASE " SP VS FS AS", "IN;", 0, false, "", ""},
    {kQVR_EmulAnagraph, Syntax::HPGL, HPGL_BASE " SP VS FS", "IN;", 0, true, "", ""},
    {kQVR_EmulMutoh, Syntax::HPGL, HPGL_BASE " SP VS FS AS", "IN-1;", 0, true, "PG", ""},
    {kQVR_EmulWildHPGL, Syntax::HPGL, HPGL_BASE " SP VS AS", "IN;", 0, false, "", ""},
    {kQVR_EmulAristoHPGL, Syntax::HPGL, HPGL_BASE " SP VS FS AS PG", "IN;", 0, false, "", ""},
    // The foil is cut off as the block ends ("c@").
    {kQVR_EmulDMPL, Syntax::DMPL, "A U D P V EC", ";:", 0, false, "EF EH @ c@", "", ";:", "@"},
    // Models that speak both Graphtec languages are switched to this one
    // first ("NP").
    {kQVR_EmulGPGL, Syntax::GPGL, "M D H J ! * FC FD", "", 0.05, false, "NP", ""},
    // Some of its models are first switched to HP-GL by the maker's
    // interface commands.
    {kQVR_EmulGraphtecHPGL, Syntax::HPGL, HPGL_BASE " SP VS FS AS PG", "IN;", 0, true, "",
     "^\x1b%0B\x03[^;]*;"},
    {kQVR_EmulWildNative, Syntax::None, "", "", 0, false, "", ""},
    {kQVR_EmulWild, Syntax::None, "", "", 0, false, "", ""},
    {kQVR_EmulAristomatDIN, Syntax::None, "", "", 0, false, "", ""},
    {kQVR_EmulLibertyHPGL, Syntax::HPGL, HPGL_BASE " SP VS FS", "", 0, false, "PG", ""},
    {kQVR_EmulMimaki, Syntax::HPGL, HPGL_BASE " SP VS FS AS PG", "IN;", 0, false, "", ""},
    {kQVR_EmulMimaki2, Syntax::HPGL, HPGL_BASE " SP VS FS AS PG", "IN;", 0, false, "", ""},
    {kQVR_EmulMimaki3, Syntax::HPGL, HPGL_BASE " SP VS FS AS PG", "IN;", 0, false, "", ""},
    {kQVR_EmulThreeAxis, Syntax::None, "", "", 0, false, "", ""},
    {kQVR_EmulUnnamed19, Syntax::None, "", "", 0, false, "", ""},
    {kQVR_EmulUnnamed20, Syntax::None, "", "", 0, false, "", ""},
    {kQVR_EmulUnnamed21, Syntax::None, "", "", 0, false, "", ""},
    {kQVR_EmulGCCHPGL, Syntax::HPGL, HPGL_BASE " SP VS FS AS PG", "IN;", 0, true, "", ""},
    {kQVR_EmulAllenHPGL, Syntax::HPGL, HPGL_BASE " SP VS FS PG", "IN;", 0, true, "BJ", ""},
    {kQVR_EmulPenPlotter, Syntax::HPGL, HPGL_BASE " SP", "", 0, true, "", ""},
    {kQVR_EmulUnnamed25, Syntax::None, "", "", 0, false, "", ""},
    {kQVR_EmulUnnamed26, Syntax::None, "", "", 0, false, "", ""},
    {kQVR_EmulUnnamed27, Syntax::None, "", "", 0, false, "", ""},
    {kQVR_EmulZundVariant, Syntax::HPGL, HPGL_BASE " SP VS FS AS PG", "IN;", 0, false, "", ""},
    // Under custom settings the Ioline sends a native block of its own
    // (plot area, speeds, offsets) before its HP-GL.
    {kQVR_EmulIolineHPGL, Syntax::HPGL, HPGL_BASE " SP VS PG", "IN;", 0, false, "",
     "^!HTO1\r[^;]*;@;:\r"},
    {kQVR_EmulIolineDMPL, Syntax::DMPL, "A U D P V EC", ";:", 0, false, "EF EH @ c@", "^!HTO1\r[^;]*;@;:\r",
     ";:", "@"},
    {kQVR_EmulDIN, Syntax::None, "", "", 0, false, "", ""},
    // Both cut the foil off after the page feed, as the Roland dialect does.
    {kQVR_EmulSummaHPGL, Syntax::HPGL, HPGL_BASE " SP VS FS PG", "IN;", 0, true, "EC", ""},
    {kQVR_EmulDilliHPGL, Syntax::HPGL, HPGL_BASE " SP VS PG", "IN;", 0, true, "EC", ""},
    {kQVR_EmulDilliHPGLAbsolute, Syntax::HPGL, HPGL_BASE " SP VS PG", "IN;", 0, false, "", ""},
    {kQVR_EmulOdyssey, Syntax::HPGL, HPGL_BASE " SP VS FS PG", "IN;", 0, true, "", ""},
    {kQVR_EmulAllenDMPL, Syntax::DMPL, "A R U D P V EC", ";:", 0, true, "EF EH @ c@", "", ";:", "@"},
    {kQVR_EmulGBCHPGL, Syntax::HPGL, HPGL_BASE " SP VS FS AS PG", "IN;", 0, true, "", ""},
    {kQVR_EmulGencia, Syntax::None, "", "", 0, false, "", ""},
};
#undef HPGL_BASE

namespace {

// The models that read another step than HP-GL's 0.025 mm, 40 to the
// millimetre.
const struct {
  int first, last;
  double unitsPerMm;
} kModelSteps[] = {
    {20104, 20107, 100},  // Anagraph, first column of step sizes: radio 88 is 0.01 mm
    {20332, 20360, 100},  // Mimaki: radio 88, 0.01 mm
    {20080, 20087, 100},  // Wild TA400 and TA500: radio 88, 0.01 mm
    {20247, 20249, 100},  // Wild TA40: the maker's 0.01 mm
    {20246, 20246, 50},   // Wild TA30: 0.02 mm
    {20250, 20250, 50},   // Wild TA100: 0.02 mm, 0.01 mm, 0.01 mm, 0.02 mm
    {20251, 20252, 100},
    {20253, 20253, 50},
    {20088, 20091, 100},  // Zund: the maker's 0.01 mm
    {20530, 20539, 100},
};

}  // namespace

double modelUnitsPerMm(int device) {
  for (const auto& s : kModelSteps)
    if (device >= s.first && device <= s.last) return s.unitsPerMm;
  return 40;
}

const Language* languageOf(int emulation) {
  for (const Language& l : kLanguages)
    if (l.emulation == emulation) return &l;
  return nullptr;
}

}  // namespace korvtest
