// The tests' reader of a plot file's words, and the grammar of each
// language as the tests know it.
#include "tests/support/PlotInstructions.h"

#include <set>
#include <sstream>

#include "plugin/core/QVRconstants.h"
#include "tests/support/Regex.h"

namespace korvtest {

namespace {

// Splits a plot file into commands with values, then checks them against a language's table entry.
// instructionsOf drops the maker's lead and picks a reader by syntax; a reader stops at the first
// text it cannot split, sets the error and keeps what it read before. grammarFault passes on that
// error first, then walks the instructions in order, following DM/PL coordinate pairs across
// fields and handing the language's own commands to valueFault.
std::set<std::string> words(const std::string& text) {
  std::set<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.insert(w);
  return out;
}

// "n", "-n", "n.n", each value of a list separated by commas.
bool values(const std::string& text, std::vector<double>* out) {
  // Needs a digit on both sides of the point and takes no plus sign: "0.5" passes, ".5", "5." and
  // "+5" do not.
  static const KorvRegex number(R"(^-?[0-9]+(\.[0-9]+)?$)");
  if (text.empty()) return true;
  // getline drops an empty last field, so the added comma exposes one: "10," becomes "10" and "",
  // and the empty field is refused.
  std::istringstream in(text + ",");
  for (std::string v; std::getline(in, v, ',');) {
    if (!number.search(v)) return false;
    out->push_back(std::stod(v));
  }
  return true;
}

Reading readHPGL(const std::string& bytes, bool deviceControl) {
  Reading r;
  static const KorvRegex instruction(R"(^([A-Z]{2})(.*)$)");
  size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '\x1b') {
      // HP-GL device control: ESC . letter, its values, ":".
      const size_t colon = bytes.find(':', i);
      if (!deviceControl || bytes.compare(i, 2, "\x1b.") != 0 || colon == std::string::npos) {
        r.error = "an escape sequence at " + std::to_string(i);
        return r;
      }
      i = colon + 1;
      continue;
    }
    // An ESC inside an instruction is not looked for here; it stays in the text and fails the
    // match below.
    const size_t end = bytes.find(';', i);
    if (end == std::string::npos) {
      r.error = "no terminator after \"" + bytes.substr(i) + "\"";
      return r;
    }
    const std::string text = bytes.substr(i, end - i);
    KorvMatch m;
    Instruction in;
    if (!instruction.search(text, &m) || !values(m[2], &in.values)) {
      r.error = "\"" + text + ";\" is no instruction";
      return r;
    }
    in.command = m[1];
    r.instructions.push_back(in);
    i = end + 1;
  }
  return r;
}

Reading readDMPL(const std::string& bytes) {
  Reading r;
  if (bytes.compare(0, 2, ";:") != 0) {
    r.error = "no \";:\" before the first command";
    return r;
  }
  // A tool number may carry the Summa's "+" (a knife that does not turn).
  // The foil's cut-off may stand before the block's end ("c@").
  static const KorvRegex token(R"(^(EC[N1M5]|c@|[A-Z@]*)(-?[0-9]+)?(\+)?$)");
  std::string rest = bytes.substr(2);
  // "@" closes the block.
  if (!rest.empty() && rest.back() == '@') rest += ',';
  // getline would return an unterminated last field like any other, so its comma is checked
  // beforehand. A closing "@" has just been given one.
  if (!rest.empty() && rest.back() != ',') {
    r.error = "no terminator after the last command";
    return r;
  }
  std::istringstream in(rest);
  for (std::string t; std::getline(in, t, ',');) {
    KorvMatch m;
    // Every part of the pattern is optional, so an empty field would match and needs its own test.
    if (t.empty() || !token.search(t, &m)) {
      r.error = "\"" + t + ",\" is no command";
      return r;
    }
    Instruction i;
    i.command = m[1];
    // "U10,20," arrives as two fields: U with 10, then a bare 20.
    i.bare = i.command.empty();
    if (m.matched[2]) i.values.push_back(std::stod(m[2]));
    if (m.matched[3] && i.command != "P") {
      r.error = "\"" + t + ",\" is no command";
      return r;
    }
    r.instructions.push_back(i);
  }
  return r;
}

Reading readGPGL(const std::string& bytes) {
  Reading r;
  // The two-letter names stand first; otherwise "FC1" would split into F and "C1", which is no
  // value.
  static const KorvRegex command(R"(^(FC|FD|NP|[A-Z!*])(.*)$)");
  if (bytes.empty() || bytes.back() != '\x03') {
    r.error = "no ETX after the last command";
    return r;
  }
  std::istringstream in(bytes);
  for (std::string text; std::getline(in, text, '\x03');) {
    KorvMatch m;
    Instruction i;
    if (!command.search(text, &m) || !values(m[2], &i.values)) {
      r.error = "\"" + text + "\" is no command";
      return r;
    }
    i.command = m[1];
    r.instructions.push_back(i);
  }
  return r;
}

// What is wrong with one instruction of the language's own, or "".
std::string valueFault(const Language& l, const Instruction& in) {
  const std::string& cmd = in.command;
  const size_t n = in.values.size();
  if (cmd == "IN") {
    // Mutoh's initialise takes -1; every other language's none.
    const bool minusOne = l.emulation == kQVR_EmulMutoh && n == 1 && in.values[0] == -1;
    if (n != 0 && !minusOne) return "IN with values";
  }
  if ((cmd == "SP" || cmd == "PG" || cmd == "P" || cmd == "J" || cmd == "FD") && n > 1)
    return cmd + " with more than one value";
  if ((cmd == "VS" || cmd == "FS" || cmd == "AS" || cmd == "V") && n != 1) return cmd + " without its one value";
  if (cmd == "FC" && n < 1) return "FC without its offset";
  // GP-GL: a speed level of 1 to 10; acceleration 1 to 3 and force 1 to 31
  // in one command.
  if (cmd == "!" && !(n == 1 && in.values[0] >= 1 && in.values[0] <= 10)) return "a speed level out of 1 to 10";
  // The count is tested first, so values[1] is read only when it exists.
  if (cmd == "*" && !(n == 2 && in.values[0] >= 1 && in.values[0] <= 3 && in.values[1] >= 1 && in.values[1] <= 31))
    return "an acceleration and force out of their levels";
  return "";
}

}  // namespace

std::string afterLead(const Language& l, const std::string& bytes) {
  KorvMatch lead;
  // A file without the expected lead is returned whole, not reported.
  if (*l.lead && KorvRegex(l.lead).search(bytes, &lead)) return lead.suffix;
  return bytes;
}

Reading instructionsOf(const Language& l, const std::string& file) {
  const std::string bytes = afterLead(l, file);
  switch (l.syntax) {
    case Syntax::HPGL: return readHPGL(bytes, l.emulation == kQVR_EmulOdyssey);
    case Syntax::DMPL: return readDMPL(bytes);
    case Syntax::GPGL: return readGPGL(bytes);
    case Syntax::None: break;
  }
  return {{}, "a language of no known syntax"};
}

std::string grammarFault(const Language& l, const Reading& r) {
  if (!r.error.empty()) return r.error;
  const std::set<std::string> known = words(l.commands), makers = words(l.makers);
  // True from a DM/PL move's first coordinate until the bare field that completes it.
  bool pairOpen = false;
  for (const Instruction& in : r.instructions) {
    const std::string& cmd = in.command;
    if (in.bare) {
      // DM/PL: the second coordinate of a tool move.
      if (!pairOpen) return "a value without its command";
      pairOpen = false;
      continue;
    }
    if (pairOpen) return "a coordinate without its partner before " + cmd;
    // The DM/PL reader keeps the resolution code in the name, as in "ECN", while the table lists
    // plain "EC".
    const bool named = known.count(cmd) || (l.syntax == Syntax::DMPL && cmd.rfind("EC", 0) == 0);
    if (!named && !makers.count(cmd)) return cmd + " is no command of the language";
    const size_t n = in.values.size();
    const bool move = cmd == "PU" || cmd == "PD" || cmd == "PA" || cmd == "PR" ||
                      (l.syntax != Syntax::HPGL && (cmd == "U" || cmd == "D" || cmd == "M"));
    if (l.syntax == Syntax::DMPL && (cmd == "U" || cmd == "D")) {
      if (n > 1) return cmd + " with more than one value in its field";
      // No value only raises or lowers the tool; one value needs a partner. In "D10,20,30," D
      // opens the pair, 20 closes it, and 30 is a fault.
      pairOpen = n == 1;
    } else if (move && n % 2) {
      return cmd + " with an odd number of coordinates";
    }
    // The values of the language's own commands (a maker's may differ).
    if (named) {
      const std::string why = valueFault(l, in);
      if (!why.empty()) return why;
    }
  }
  return pairOpen ? "a coordinate without its partner at the end" : "";
}

}  // namespace korvtest
