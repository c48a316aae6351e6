/*
 * Wraps one compiled std::regex behind a pointer and hands results out as plain strings, so
 * callers need no part of <regex>. Search and all both turn library matches into KorvMatch through
 * one helper.
 */
#include "tests/support/Regex.h"

#include <regex>

struct KorvRegex::Compiled {
  std::regex regex;
};

namespace {

// Copies the text out, because an smatch only points into the searched string, which may go first.
KorvMatch matchOf(const std::smatch& m) {
  KorvMatch found;
  for (size_t i = 0; i < m.size(); ++i) {
    found.groups.push_back(m[i].str());
    found.matched.push_back(m[i].matched);
  }
  found.prefix = m.prefix().str();
  found.suffix = m.suffix().str();
  return found;
}

}  // namespace

KorvRegex::KorvRegex(const std::string& pattern) : compiled_(new Compiled{std::regex(pattern)}) {}
// Defaulted here, where Compiled is complete, since unique_ptr cannot delete an incomplete type.
KorvRegex::~KorvRegex() = default;
KorvRegex::KorvRegex(KorvRegex&&) noexcept = default;
KorvRegex& KorvRegex::operator=(KorvRegex&&) noexcept = default;

bool KorvRegex::search(const std::string& text, KorvMatch* match) const {
  std::smatch m;
  const bool found = std::regex_search(text, m, compiled_->regex);
  if (match) *match = found ? matchOf(m) : KorvMatch();
  return found;
}

std::vector<KorvMatch> KorvRegex::all(const std::string& text) const {
  std::vector<KorvMatch> found;
  for (std::sregex_iterator m(text.begin(), text.end(), compiled_->regex), end; m != end; ++m)
    found.push_back(matchOf(*m));
  return found;
}

std::string KorvRegex::replace(const std::string& text, const std::string& format) const {
  return std::regex_replace(text, compiled_->regex, format);
}
