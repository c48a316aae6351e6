// What the tests know of each plotter language, written out by hand from
// the languages themselves and never read from the plug-in's command lists
// or unit tables: its syntax, its commands, its initialise, its plotter
// unit where the language fixes one, and whether its coordinates may be
// relative; and, where the language leaves the unit to the plotter, the step
// each model of the catalogue reads. A test that scaled a plot file by the
// plug-in's own unit would compare a wrong unit with itself and pass.
#pragma once
#include <ostream>

namespace korvtest {

enum class Syntax {
  None,  // the language's commands to move the tool are not known: no file
  HPGL,  // two-letter instructions, "," between values, ";" after each
  DMPL,  // ";:" opens the block, "," after every command and value, "@" ends it
  GPGL,  // one command per ETX
};

struct Language {
  int emulation;
  Syntax syntax;
  // The commands the language has for the entries it uses (its set-up, tool
  // moves and end of panel), as the language spells them.
  const char* commands;
  // Its initialise, as written before the first move by at least one of the
  // three jobs ("" where the language sends none in its set-up).
  const char* initialise;
  // Millimetres per plotter unit where the language fixes them (DM/PL
  // declares its own in the file, HP-GL leaves it to the plotter: 0 here).
  double unitMm;
  // Coordinates: absolute or relative (true), absolute only (false).
  bool relative;
  // Commands of the maker's own that the language's description leaves
  // open: written, but not checked here beyond their terminator.
  const char* makers;
  // A maker's block before the language's first command, passed over whole.
  const char* lead;
  // What every plot file opens and closes with, after the maker's lead: a
  // language of command blocks reads nothing that stands outside one, so a
  // job's every file is a whole block ("" where the language has none).
  const char* opens = "";
  const char* closes = "";
};

// A language is named by its number in the tests' messages.
inline void PrintTo(const Language& l, std::ostream* os) { *os << l.emulation; }

// The 38 languages, 17001 to 17038 in order.
extern const Language kLanguages[38];

// The language numbered `emulation`; nullptr for a number of no language.
const Language* languageOf(int emulation);

// Plotter units per millimetre that catalogue model `device` reads in a
// language that leaves the unit to the plotter (HP-GL and its makers'
// dialects), as the catalogue gives it: the maker's resolution, the series'
// own, or the step the model's step-size radio starts on.
double modelUnitsPerMm(int device);

}  // namespace korvtest
