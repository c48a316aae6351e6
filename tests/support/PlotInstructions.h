// A plot file split into its instructions as the plotter splits them, in
// the syntax of its language (tests/support/PlotLanguages.h), and checked
// against that language's grammar: its commands, the values each takes,
// its separators and terminators. Where PlotReader plays the tool's moves,
// this reads the words.
#pragma once
#include <string>
#include <vector>

#include "tests/support/PlotLanguages.h"

namespace korvtest {

// One instruction as the plotter reads it: its command and its values.
struct Instruction {
  std::string command;
  std::vector<double> values;
  bool bare = false;  // DM/PL: a value that follows the command before it
};

// What is read of a file: its instructions, or why it cannot be read.
struct Reading {
  std::vector<Instruction> instructions;
  std::string error;
};

// A file's bytes after the maker's lead block, where it has one.
std::string afterLead(const Language& l, const std::string& bytes);

// A file's instructions, read in the syntax of `l` after its lead. A
// language of no syntax reads nothing.
Reading instructionsOf(const Language& l, const std::string& file);

// What breaks the grammar of `l` in `r`, or "": a command the language does
// not have (its own or a maker's), a coordinate without its partner, an
// initialise with values, a command of the language's own with the wrong
// number of values, a GP-GL level out of its range.
std::string grammarFault(const Language& l, const Reading& r);

}  // namespace korvtest
