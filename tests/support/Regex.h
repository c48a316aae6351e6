// Regular expressions for the tests (std::regex, its ECMAScript grammar),
// compiled in one unit of the test support: std::regex's templates cost
// each unit that used them directly some seconds to compile, and more
// under the sanitizers.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// One match: its groups (0 is the whole match; "" for a group that took no
// part, which `matched` tells apart from an empty one) and the text before
// and after it.
struct KorvMatch {
  std::vector<std::string> groups;
  std::vector<bool> matched;
  std::string prefix, suffix;
  size_t size() const { return groups.size(); }
  const std::string& operator[](size_t i) const { return groups[i]; }
};

class KorvRegex {
 public:
  explicit KorvRegex(const std::string& pattern);
  ~KorvRegex();
  KorvRegex(KorvRegex&&) noexcept;
  KorvRegex& operator=(KorvRegex&&) noexcept;

  // Whether `text` holds a match; the first one in `match` (no groups when
  // there is none).
  bool search(const std::string& text, KorvMatch* match = nullptr) const;
  // Every match in `text`, in order, as std::sregex_iterator finds them.
  std::vector<KorvMatch> all(const std::string& text) const;
  // `text` with each match replaced by `format` (std::regex_replace).
  std::string replace(const std::string& text, const std::string& format) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};
