// The reading of style sheets and the choice of the rules that select an
// element; see svgsheet.h.
#include "platform/host/svgsheet.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "platform/host/svgread.h"

namespace korvhost {
namespace svgread {

const char* const kSheetRuleNotApplied =
    "style sheet rule not applied, only element, .class and #id selectors (and lists of them) are read";
const char* const kSheetAtRuleNotApplied = "style sheet at-rule not applied";
const char* const kSheetRuleInvalid = "style sheet rule not applied, its selector list is not valid CSS";

namespace {

bool isNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         (unsigned char)c >= 0x80;
}

// A CSS name (an identifier without escapes) at p: its end, or p.
const char* nameEnd(const char* p, const char* end) {
  const char* q = p;
  while (q < end && isNameByte(*q)) ++q;
  if (q == p || (q - p == 1 && *p == '-')) return p;
  // An identifier does not start with a digit, nor with '-' and a digit.
  const char first = p[0] == '-' ? p[1] : p[0];
  return first >= '0' && first <= '9' ? p : q;
}

// ---- CSS's grammar of selectors ----
// Enough of it to tell a selector this reader does not apply (a descendant,
// an attribute, a pseudo-class) from one that is no selector at all, for
// which CSS drops the whole rule.

bool isNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (unsigned char)c >= 0x80;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// An escape at p (a '\' not before a line break): its end, or p.
const char* escapeEnd(const char* p, const char* end) {
  if (p + 1 >= end || *p != '\\' || p[1] == '\n' || p[1] == '\r' || p[1] == '\f') return p;
  const char* q = p + 1;
  if (!isHexDigit(*q)) return q + 1;
  for (int n = 0; n < 6 && q < end && isHexDigit(*q); ++n) ++q;
  return q < end && isCssBlank(*q) ? q + 1 : q;
}

// An identifier at p, escapes and all: its end, or p.
const char* identEnd(const char* p, const char* end) {
  const char* q = p;
  if (q < end && *q == '-') ++q;
  if (q < end && (isNameStart(*q) || (*q == '-' && q > p))) {
    ++q;
  } else if (const char* e = escapeEnd(q, end); e > q) {
    q = e;
  } else {
    return p;
  }
  while (q < end) {
    if (isNameByte(*q)) {
      ++q;
    } else if (const char* e = escapeEnd(q, end); e > q) {
      q = e;
    } else {
      break;
    }
  }
  return q;
}

const char* skipBlanks(const char* p, const char* end) {
  while (p < end && isCssBlank(*p)) ++p;
  return p;
}

bool sameName(const char* p, const char* e, const char* name) {
  const size_t n = std::strlen(name);
  if (size_t(e - p) != n) return false;
  for (size_t k = 0; k < n; ++k)
    if (asciiLower(p[k]) != name[k]) return false;
  return true;
}

bool listed(const char* p, const char* e, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (sameName(p, e, name)) return true;
  return false;
}

// The pseudo-classes and pseudo-elements CSS knows; a selector of any other
// is not valid.
bool knownPseudoClass(const char* p, const char* e, bool function) {
  if (function)
    return listed(p, e, {"not", "is", "where", "has", "nth-child", "nth-last-child", "nth-of-type", "nth-last-of-type",
                         "nth-col", "nth-last-col", "lang", "dir", "host", "host-context", "current", "state"});
  return listed(p, e, {"active", "any-link", "autofill", "blank", "buffering", "checked", "closed", "current",
                       "default", "defined", "disabled", "empty", "enabled", "first-child", "first-of-type",
                       "focus", "focus-visible", "focus-within", "fullscreen", "future", "host", "hover",
                       "in-range", "indeterminate", "invalid", "last-child", "last-of-type", "link", "local-link",
                       "modal", "muted", "only-child", "only-of-type", "open", "optional", "out-of-range", "past",
                       "paused", "picture-in-picture", "placeholder-shown", "playing", "popover-open", "read-only",
                       "read-write", "required", "root", "scope", "seeking", "stalled", "target", "target-within",
                       "user-invalid", "user-valid", "valid", "visited", "volume-locked",
                       // pseudo-elements of CSS 2, written with one colon
                       "before", "after", "first-line", "first-letter"});
}

bool knownPseudoElement(const char* p, const char* e, bool function) {
  if (function) return listed(p, e, {"part", "slotted", "highlight", "cue", "cue-region"});
  return listed(p, e, {"after", "backdrop", "before", "cue", "cue-region", "details-content", "file-selector-button",
                       "first-letter", "first-line", "grammar-error", "marker", "placeholder", "selection",
                       "spelling-error", "target-text"});
}

// A string at p: its end, or p.
const char* stringEnd(const char* p, const char* end) {
  if (p >= end || (*p != '"' && *p != '\'')) return p;
  for (const char* q = p + 1; q < end; ++q) {
    if (*q == *p) return q + 1;
    if (*q == '\n') return p;
    if (*q == '\\') ++q;
  }
  return p;
}

// A selector's parts, each at p, each giving its end, or null when what
// stands there is not that part.
struct SelectorGrammar {
  const char* end;
  const std::vector<std::string>& namespaces;  // the prefixes the sheet declares

  // [prefix|]name or [prefix|]*, where a prefix is a declared one, * or none.
  const char* qualifiedName(const char* p, bool universal) const {
    auto name = [&](const char* q) -> const char* {
      if (universal && q < end && *q == '*') return q + 1;
      const char* e = identEnd(q, end);
      return e > q ? e : nullptr;
    };
    const char* first = p < end && *p == '*' ? p + 1 : identEnd(p, end);
    if (first < end && *first == '|' && (first + 1 >= end || first[1] != '=')) {
      if (first > p && *p != '*' &&
          std::find(namespaces.begin(), namespaces.end(), std::string(p, first)) == namespaces.end())
        return nullptr;  // a prefix the sheet does not declare
      return name(first + 1);
    }
    return first > p ? (*p == '*' && !universal ? nullptr : first) : nullptr;
  }

  const char* attribute(const char* p) const {
    p = skipBlanks(p + 1, end);
    p = qualifiedName(p, false);
    if (!p) return nullptr;
    p = skipBlanks(p, end);
    if (p < end && *p == ']') return p + 1;
    if (p < end && std::strchr("~|^$*", *p) && *p) ++p;
    if (p >= end || *p != '=') return nullptr;
    p = skipBlanks(p + 1, end);
    const char* value = stringEnd(p, end);
    if (value == p) value = identEnd(p, end);
    if (value == p) return nullptr;
    p = skipBlanks(value, end);
    if (const char* modifier = identEnd(p, end); modifier > p) {
      if (!listed(p, modifier, {"i", "s"})) return nullptr;
      p = skipBlanks(modifier, end);
    }
    return p < end && *p == ']' ? p + 1 : nullptr;
  }

  // :name, :name(...), ::name or ::name(...).
  const char* pseudo(const char* p) const {
    const bool element = p + 1 < end && p[1] == ':';
    p += element ? 2 : 1;
    const char* e = identEnd(p, end);
    if (e == p) return nullptr;
    const bool function = e < end && *e == '(';
    if (!(element ? knownPseudoElement(p, e, function) : knownPseudoClass(p, e, function))) return nullptr;
    if (!function) return e;
    const char* close = scanCss(const_cast<char*>(e + 1), const_cast<char*>(end), ")");
    return close < end ? close + 1 : nullptr;
  }

  // A compound selector: a type or *, then ids, classes, attributes and
  // pseudo-classes, at least one of them all.
  const char* compound(const char* p) const {
    const char* start = p;
    if (const char* e = qualifiedName(p, true)) p = e;
    while (p < end) {
      const char* e = nullptr;
      if (*p == '#' || *p == '.') {
        e = identEnd(p + 1, end);
        if (e == p + 1) return nullptr;
      } else if (*p == '[') {
        e = attribute(p);
      } else if (*p == ':') {
        e = pseudo(p);
      } else {
        break;
      }
      if (!e) return nullptr;
      p = e;
    }
    return p > start ? p : nullptr;
  }

  // Compound selectors joined by combinators, the whole of [p, end).
  bool complex(const char* p) const {
    for (;;) {
      p = compound(p);
      if (!p) return false;
      const char* q = skipBlanks(p, end);
      if (q == end) return true;
      if (*q == '>' || *q == '+' || *q == '~') {
        q = skipBlanks(q + 1, end);
      } else if (end - q >= 2 && q[0] == '|' && q[1] == '|') {
        q = skipBlanks(q + 2, end);
      } else if (q == p) {
        return false;  // neither a combinator nor blanks after it
      }
      p = q;
    }
  }
};


// One compound selector: an element name or '*', then classes and ids.
// False for any other selector, which is not applied.
bool readSelector(Text text, std::string_view* type, std::string_view* id,
                  std::vector<std::string_view, ArenaAllocator<std::string_view>>* classes, uint32_t* specificity) {
  const char* p = text.p;
  const char* end = text.p + text.n;
  uint32_t ids = 0, classCount = 0, types = 0;
  if (p < end && *p == '*') {
    ++p;
  } else if (const char* e = nameEnd(p, end); e > p) {
    *type = std::string_view(p, size_t(e - p));
    types = 1;
    p = e;
  }
  while (p < end) {
    const char kind = *p++;
    const char* e = nameEnd(p, end);
    if ((kind != '.' && kind != '#') || e == p) return false;
    const std::string_view name(p, size_t(e - p));
    if (kind == '.') {
      classes->push_back(name);
      ++classCount;
    } else {
      if (!id->empty() && *id != name) return false;  // selects nothing
      *id = name;
      ++ids;
    }
    p = e;
  }
  if (p == text.p) return false;
  auto capped = [](uint32_t n) { return std::min<uint32_t>(n, 1023); };
  *specificity = capped(ids) << 20 | capped(classCount) << 10 | capped(types);
  return true;
}

// The end of the selector list's member from `s`: its comma, or `end`. A
// prelude without a comma (most are) is one member.
char* memberEnd(char* s, char* end) {
  return std::memchr(s, ',', size_t(end - s)) ? scanCss(s, end, ",") : end;
}

// A piece of a sheet as a warning names it: trimmed, each run of blanks one
// space.
std::string quotedCss(char* p, char* end) {
  const Text t = trimmed(Text{p, size_t(end - p)});
  std::string s;
  for (size_t k = 0; k < t.n; ++k)
    if (!isCssBlank(t.p[k]))
      s += t.p[k];
    else if (s.back() != ' ')
      s += ' ';
  return "\"" + quoted(s) + "\"";
}

// What a sheet adds at most, near enough, from its bytes: each rule's
// prelude (outside any block) has a selector and one for each comma, a
// class for each dot; a declaration needs a colon inside its block.
struct Expected {
  size_t selectors = 0, classes = 0, declarations = 0;
};

Expected expectedOf(const char* s, const char* end) {
  enum : uint8_t { kOther, kOpen, kClose, kComma, kDot, kColon };
  static constexpr auto kKinds = [] {
    std::array<uint8_t, 256> kinds{};
    kinds['{'] = kOpen;
    kinds['}'] = kClose;
    kinds[','] = kComma;
    kinds['.'] = kDot;
    kinds[':'] = kColon;
    return kinds;
  }();
  Expected e;
  size_t depth = 0;
  for (; s < end; ++s) {
    const uint8_t kind = kKinds[uint8_t(*s)];
    if (kind == kOther) continue;
    if (kind == kOpen) {
      if (depth++ == 0) ++e.selectors;
    } else if (kind == kClose) {
      if (depth > 0) --depth;
    } else if (depth == 0) {
      e.selectors += kind == kComma;
      e.classes += kind == kDot;
    } else {
      e.declarations += kind == kColon;
    }
  }
  return e;
}

// Room for `more` pieces after those `v` holds, taken at once and at least
// twice what it had: what growing leaves behind in the arena adds up to no
// more than the last.
template <class V>
void makeRoom(V* v, size_t more) {
  const size_t need = v->size() + more;
  if (need > v->capacity()) v->reserve(std::max(need, 2 * v->capacity()));
}

uint32_t hashOf(std::string_view name) { return uint32_t(std::hash<std::string_view>()(name)); }

}  // namespace

// The words of a class attribute, each once with its hash, and whether it
// holds a name: by a look along them for a few, by a table of them for
// many (an element may carry thousands). The room for them is kept from one
// element to the next.
class ClassList {
 public:
  struct Word {
    std::string_view name;
    uint32_t hash;
  };

  explicit ClassList(const char* classes) : words_(storage().words), slots_(storage().slots) {
    words_.clear();
    slots_.clear();
    const size_t length = std::strlen(classes);
    if (length > 2 * kFew) words_.reserve(length / 2 + 1);  // a word and a blank each, at least
    for (const char* p = classes; *p;) {
      while (*p && isCssBlank(*p)) ++p;
      const char* start = p;
      while (*p && !isCssBlank(*p)) ++p;
      if (p > start) {
        const std::string_view name(start, size_t(p - start));
        words_.push_back(Word{name, hashOf(name)});
      }
    }
    if (words_.size() <= kFew) {
      size_t kept = 0;
      for (const Word& w : words_)
        if (std::none_of(words_.begin(), words_.begin() + long(kept), [&](const Word& k) { return k.name == w.name; }))
          words_[kept++] = w;
      words_.resize(kept);
      return;
    }
    // Slots of word numbers plus one, at most half used; a word already
    // held is dropped, the first of each kept in its place.
    size_t size = 2 * kFew;
    while (size < 2 * words_.size()) size *= 2;
    slots_.assign(size, 0);
    size_t kept = 0;
    for (size_t k = 0; k < words_.size(); ++k) {
      const Word w = words_[k];
      uint32_t& slot = slots_[slotOf(w.name, w.hash)];
      if (slot) continue;
      words_[kept++] = w;
      slot = uint32_t(kept);
    }
    words_.resize(kept);
  }
  ~ClassList() {
    // The room of a list of thousands is not kept for the next element.
    if (words_.capacity() > kKept) {
      std::vector<Word>().swap(words_);
      std::vector<uint32_t>().swap(slots_);
    }
  }
  const std::vector<Word>& words() const { return words_; }
  bool has(std::string_view name) const {
    if (slots_.empty())
      return std::any_of(words_.begin(), words_.end(), [&](const Word& w) { return w.name == name; });
    return slots_[slotOf(name, hashOf(name))] != 0;
  }

 private:
  static constexpr size_t kFew = 16;
  static constexpr size_t kKept = 1024;
  struct Storage {
    std::vector<Word> words;
    std::vector<uint32_t> slots;
  };
  static Storage& storage() {
    thread_local Storage kept;
    return kept;
  }
  // The slot of `name`, or the free one it would take.
  size_t slotOf(std::string_view name, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t k = hash & mask;; k = (k + 1) & mask) {
      const uint32_t at = slots_[k];
      if (!at || (words_[at - 1].hash == hash && words_[at - 1].name == name)) return k;
    }
  }

  std::vector<Word>& words_;
  std::vector<uint32_t>& slots_;
};

StyleSheets::StyleSheets()
    : declarations_(ArenaAllocator<Declaration>(&arena_)),
      selectors_(ArenaAllocator<Selector>(&arena_)),
      byId_(&arena_),
      byClass_(&arena_),
      byType_(&arena_),
      classNames_(ArenaAllocator<std::string_view>(&arena_)) {}

void StyleSheets::add(std::string text, const SvgXmlNode* element) {
  texts_.push_back(std::make_unique<std::string>(std::move(text)));
  std::string& sheet = *texts_.back();
  char* s = sheet.data();
  char* end = s + sheet.size();
  comments_.clear();
  namespaces_.clear();
  // Blanks every comment; most sheets have none, told by a quick search
  // for their slashes.
  for (const char* slash = s; (slash = static_cast<const char*>(std::memchr(slash, '/', size_t(end - slash))));) {
    if (++slash < end && *slash == '*') {
      scanCss(s, end, "", nullptr, &comments_);
      break;
    }
  }
  // A sheet of many rules takes its tables' room once.
  const Expected expected = expectedOf(s, end);
  makeRoom(&selectors_, expected.selectors);
  makeRoom(&classNames_, expected.classes);
  makeRoom(&declarations_, expected.declarations);
  const size_t firstNew = selectors_.size();
  const std::string where = element && element->line > 0 ? " (line " + std::to_string(element->line) + ")" : "";
  bool rules = false;  // a rule (or an at-rule after which @namespace is not read) came
  while (s < end) {
    if (isCssBlank(*s)) {
      ++s;
      continue;
    }
    // The markers of an old-style hidden sheet.
    if (end - s >= 4 && std::memcmp(s, "<!--", 4) == 0) {
      s += 4;
      continue;
    }
    if (end - s >= 3 && std::memcmp(s, "-->", 3) == 0) {
      s += 3;
      continue;
    }
    if (*s == '@') {
      const char* name = nameEnd(s + 1, end);
      notes_.push_back(Note{kSheetAtRuleNotApplied, quoted(std::string(s, size_t(name - s))) + where});
      char* stop = scanCss(s, end, "{;");
      if (sameName(s + 1, name, "namespace") && !rules) {
        // @namespace prefix url(...): the prefix may qualify names in the
        // selectors after it.
        const char* prefix = skipBlanks(name, stop);
        const char* prefixEnd = identEnd(prefix, stop);
        if (prefixEnd > prefix && prefixEnd < stop && isCssBlank(*prefixEnd))
          namespaces_.emplace_back(prefix, prefixEnd);
      } else if (!sameName(s + 1, name, "charset") && !sameName(s + 1, name, "import")) {
        rules = true;
      }
      if (stop < end && *stop == '{') stop = scanCss(stop + 1, end, "}");
      s = stop < end ? stop + 1 : end;
      continue;
    }
    rules = true;
    char* brace = scanCss(s, end, "{");
    if (brace == end) {
      notes_.push_back(Note{kSheetRuleNotApplied, quotedCss(s, end) + where});
      break;
    }
    char* blockEnd = scanCss(brace + 1, end, "}");
    readRule(s, brace, brace + 1, blockEnd, where);
    s = blockEnd < end ? blockEnd + 1 : end;
  }
  // The selectors are filed once all are read, each index grown once.
  size_t ids = 0, classes = 0, types = 0;
  for (size_t k = firstNew; k < selectors_.size(); ++k) {
    const Selector& selector = selectors_[k];
    ++(!selector.id.empty() ? ids : selector.classCount > 0 ? classes : types);
  }
  byId_.reserve(ids);
  byClass_.reserve(classes);
  byType_.reserve(types);
  for (size_t k = firstNew; k < selectors_.size(); ++k) file(uint32_t(k));
}

char* StyleSheets::selectorText(char* prelude, char** preludeEnd, bool* joinsNames) {
  *joinsNames = false;
  const auto before = [&](const Text& c) { return c.p < prelude; };
  auto c = std::partition_point(comments_.begin(), comments_.end(), before);
  if (c == comments_.end() || c->p >= *preludeEnd) return prelude;
  // CSS passes a comment by as nothing, not as a blank: ".a/**/.b" is one
  // compound. One between two names' bytes keeps them two names, which is
  // no selector: it is kept in the copy, to be quoted.
  std::string text;
  for (const char* p = prelude; p < *preludeEnd;) {
    if (c != comments_.end() && c->p == p) {
      const char* after = p + c->n;
      if (!text.empty() && isNameByte(text.back()) && after < *preludeEnd && isNameByte(*after)) {
        text += "/**/";
        *joinsNames = true;
      }
      p = after;
      ++c;
    } else {
      text += *p++;
    }
  }
  texts_.push_back(std::make_unique<std::string>(std::move(text)));
  char* copy = texts_.back()->data();
  *preludeEnd = copy + texts_.back()->size();
  return copy;
}

void StyleSheets::readRule(char* prelude, char* preludeEnd, char* block, char* blockEnd, const std::string& where) {
  bool joinsNames;
  prelude = selectorText(prelude, &preludeEnd, &joinsNames);
  // A list with a member that is no selector (an empty one too) is no
  // selector list: CSS drops the whole rule.
  bool valid = !joinsNames;
  for (char* s = prelude; valid && s <= preludeEnd;) {
    char* comma = memberEnd(s, preludeEnd);
    const Text member = trimmed(Text{s, size_t(comma - s)});
    valid = SelectorGrammar{member.p + member.n, namespaces_}.complex(member.p);
    s = comma + 1;
  }
  if (!valid) {
    notes_.push_back(Note{kSheetRuleInvalid, quotedCss(prelude, preludeEnd) + where});
    return;
  }
  const uint32_t first = uint32_t(declarations_.size());
  *blockEnd = 0;  // the block's '}' (or the text's end), read no more
  forEachDeclaration(block, [&](Text name, Text value, bool important) {
    const Property p = propertyNamed(name.p, name.n, true);
    if (int(p) < kPropertyCount)
      declarations_.push_back(Declaration{value, uint32_t(declarations_.size()), p, important});
  });
  const uint32_t count = uint32_t(declarations_.size()) - first;
  for (char* s = prelude; s <= preludeEnd;) {
    char* comma = memberEnd(s, preludeEnd);
    Selector selector{};
    selector.firstClass = uint32_t(classNames_.size());
    if (!readSelector(trimmed(Text{s, size_t(comma - s)}), &selector.type, &selector.id, &classNames_,
                      &selector.specificity)) {
      classNames_.resize(selector.firstClass);
      notes_.push_back(Note{kSheetRuleNotApplied, quotedCss(s, comma) + where});
    } else if (count == 0) {
      classNames_.resize(selector.firstClass);
    } else {
      selector.classCount = uint32_t(classNames_.size()) - selector.firstClass;
      selector.first = first;
      selector.count = count;
      selectors_.push_back(selector);
      if (selector.classCount > 0) classSelectors_ = true;
    }
    s = comma + 1;
  }
}

void StyleSheets::file(uint32_t index) {
  const Selector& selector = selectors_[index];
  if (!selector.id.empty()) {
    chain(&byId_[selector.id], index);
  } else if (selector.classCount == 1) {
    chain(&byClass_[classNames_[selector.firstClass]], index);
  } else if (selector.classCount > 0) {
    // Under the class of the fewest selectors so far: the rules that
    // drawing programs write, ".st0.k12", share their first class.
    std::string_view fewest;
    uint32_t fewestCount = 0;
    for (uint32_t k = selector.firstClass; k < selector.firstClass + selector.classCount; ++k) {
      const Filed* filed = byClass_.find(classNames_[k]);
      const uint32_t count = filed ? filed->count : 0;
      if (k == selector.firstClass || count < fewestCount) {
        fewest = classNames_[k];
        fewestCount = count;
      }
    }
    chain(&byClass_[fewest], index);
  } else if (!selector.type.empty()) {
    chain(&byType_[selector.type], index);
  } else {
    chain(&universal_, index);
  }
}

void StyleSheets::chain(Filed* filed, uint32_t index) {
  selectors_[index].next = filed->first;
  filed->first = index;
  ++filed->count;
}

size_t StyleSheets::Index::slotOf(std::string_view name, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t k = hash & mask;; k = (k + 1) & mask) {
    const Slot& s = slots_[k];
    if (!s.entry || (s.hash == hash && entries_[s.entry - 1].name == name)) return k;
  }
}

void StyleSheets::Index::rehash(size_t slots) {
  Stored<Slot> old(slots, Slot{}, slots_.get_allocator());
  old.swap(slots_);
  for (const Slot& s : old)
    if (s.entry) slots_[slotOf(entries_[s.entry - 1].name, s.hash)] = s;
}

void StyleSheets::Index::reserve(size_t more) {
  if (more == 0) return;
  makeRoom(&entries_, more);
  size_t slots = std::max<size_t>(slots_.size(), 16);
  while ((entries_.size() + more) * 4 > slots * 3) slots *= 2;
  if (slots > slots_.size()) rehash(slots);
}

StyleSheets::Filed& StyleSheets::Index::operator[](std::string_view name) {
  if ((entries_.size() + 1) * 4 > slots_.size() * 3) rehash(slots_.empty() ? 16 : slots_.size() * 2);
  const uint32_t hash = hashOf(name);
  Slot& s = slots_[slotOf(name, hash)];
  if (!s.entry) {
    entries_.push_back(Entry{name, Filed{}});
    s = Slot{hash, uint32_t(entries_.size())};
  }
  return entries_[s.entry - 1].filed;
}

const StyleSheets::Filed* StyleSheets::Index::find(std::string_view name, uint32_t hash) const {
  if (entries_.empty()) return nullptr;
  const Slot& s = slots_[slotOf(name, hash)];
  return s.entry ? &entries_[s.entry - 1].filed : nullptr;
}

const StyleSheets::Filed* StyleSheets::Index::find(std::string_view name) const {
  return entries_.empty() ? nullptr : find(name, hashOf(name));
}

bool StyleSheets::selectorSelects(const Selector& s, const SvgXmlNode* element, std::string_view id,
                                  const ClassList* classes, std::string_view held) const {
  if (!s.type.empty() && s.type != element->name) return false;
  if (!s.id.empty() && s.id != id) return false;
  for (uint32_t k = s.firstClass; k < s.firstClass + s.classCount; ++k)
    if (classNames_[k] != held && (!classes || !classes->has(classNames_[k]))) return false;
  return true;
}

void StyleSheets::matching(const SvgXmlNode* element, const char* id, const char* classes, Take take,
                           void* context) const {
  const std::string_view idText = id ? std::string_view(id) : std::string_view();
  const std::optional<ClassList> classList = classes && classSelectors_ ? std::optional<ClassList>(classes)
                                                                          : std::nullopt;
  const ClassList* words = classList ? &*classList : nullptr;
  auto takeFiled = [&](const Filed* filed, std::string_view held) {
    if (!filed) return;
    for (uint32_t k = filed->first; k != kNone; k = selectors_[k].next) {
      const Selector& s = selectors_[k];
      if (selectorSelects(s, element, idText, words, held))
        take(context, Match{&declarations_[s.first], s.count, s.specificity});
    }
  };
  if (id) takeFiled(byId_.find(idText), {});
  // Each class once: a selector is listed under one of its classes.
  if (words && !byClass_.empty())
    for (const ClassList::Word& c : words->words()) takeFiled(byClass_.find(c.name, c.hash), c.name);
  takeFiled(byType_.find(element->name), {});
  takeFiled(&universal_, {});
}

bool StyleSheets::selects(const SvgXmlNode* element) const {
  const char* id = nullptr;
  const char* classes = nullptr;
  for (const SvgXmlAttr* a = element->attributes; a; a = a->next) {
    if (a->ns) continue;
    if (std::strcmp(a->name, "id") == 0) id = a->value;
    if (std::strcmp(a->name, "class") == 0) classes = a->value;
  }
  bool found = false;
  matching(element, id, classes, [](void* found, const Match&) { *static_cast<bool*>(found) = true; }, &found);
  return found;
}

}  // namespace svgread
}  // namespace korvhost
