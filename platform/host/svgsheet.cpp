// The reading of style sheets and the choice of the rules that select an
// element; see svgsheet.h.
#include "platform/host/svgsheet.h"

#include <algorithm>
#include <cstring>

#include "platform/host/svgread.h"

namespace korvhost {
namespace svgread {

const char* const kSheetRuleNotApplied =
    "style sheet rule not applied, only element, .class and #id selectors (and lists of them) are read";
const char* const kSheetAtRuleNotApplied = "style sheet at-rule not applied";

namespace {

bool isNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         (unsigned char)c >= 0x80;
}

// A CSS name (an identifier without escapes) at p: its end, or p.
const char* nameEnd(const char* p, const char* end) {
  const char* q = p;
  while (q < end && isNameByte(*q)) ++q;
  if (q == p) return p;
  // An identifier does not start with a digit, nor with '-' and a digit.
  const char first = p[0] == '-' && q - p > 1 ? p[1] : p[0];
  return first >= '0' && first <= '9' ? p : q;
}

// One compound selector: an element name or '*', then classes and ids.
// False for any other selector, which is not applied.
bool readSelector(Text text, std::string_view* type, std::string_view* id, std::vector<std::string_view>* classes,
                  uint32_t* specificity) {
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

// Calls f(word) for each word of a class attribute, up to `end` (or its
// end); true as soon as one call returns true.
template <class F>
bool anyClass(const char* classes, const char* end, F f) {
  for (const char* p = classes; p != end && *p;) {
    while (p != end && *p && isCssBlank(*p)) ++p;
    const char* start = p;
    while (p != end && *p && !isCssBlank(*p)) ++p;
    if (p > start && f(std::string_view(start, size_t(p - start)))) return true;
  }
  return false;
}

// The class attribute holds `name` among its words (before `end`).
bool hasClass(const char* classes, std::string_view name, const char* end = nullptr) {
  return anyClass(classes, end, [&](std::string_view word) { return word == name; });
}

// A piece of a sheet as a warning names it: trimmed, its blanks as spaces.
std::string quotedCss(char* p, char* end) {
  const Text t = trimmed(Text{p, size_t(end - p)});
  std::string s(t.p, t.n);
  for (char& c : s)
    if (isCssBlank(c)) c = ' ';
  return "\"" + quoted(s) + "\"";
}

}  // namespace

void StyleSheets::add(std::string text, const SvgXmlNode* element) {
  texts_.push_back(std::make_unique<std::string>(std::move(text)));
  std::string& sheet = *texts_.back();
  char* s = sheet.data();
  char* end = s + sheet.size();
  scanCss(s, end, "");  // blanks every comment
  const std::string where = element && element->line > 0 ? " (line " + std::to_string(element->line) + ")" : "";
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
      notes_.push_back(Note{kSheetAtRuleNotApplied, std::string(s, size_t(name - s)) + where});
      char* stop = scanCss(s, end, "{;");
      if (stop < end && *stop == '{') stop = scanCss(stop + 1, end, "}");
      s = stop < end ? stop + 1 : end;
      continue;
    }
    char* brace = scanCss(s, end, "{");
    if (brace == end) {
      notes_.push_back(Note{kSheetRuleNotApplied, quotedCss(s, end) + where});
      break;
    }
    char* blockEnd = scanCss(brace + 1, end, "}");
    readRule(s, brace, brace + 1, blockEnd, where);
    s = blockEnd < end ? blockEnd + 1 : end;
  }
}

void StyleSheets::readRule(char* prelude, char* preludeEnd, char* block, char* blockEnd, const std::string& where) {
  const uint32_t first = uint32_t(declarations_.size());
  *blockEnd = 0;  // the block's '}' (or the text's end), read no more
  forEachDeclaration(block, [&](Text name, Text value, bool important) {
    const Property p = propertyNamed(name.p, name.n, true);
    if (int(p) < kPropertyCount)
      declarations_.push_back(Declaration{p, important, value, uint32_t(declarations_.size())});
  });
  const uint32_t count = uint32_t(declarations_.size()) - first;
  for (char* s = prelude; s <= preludeEnd;) {
    char* comma = scanCss(s, preludeEnd, ",");
    Selector selector{};
    if (!readSelector(trimmed(Text{s, size_t(comma - s)}), &selector.type, &selector.id, &selector.classes,
                      &selector.specificity)) {
      notes_.push_back(Note{kSheetRuleNotApplied, quotedCss(s, comma) + where});
    } else if (count > 0) {
      selector.first = first;
      selector.count = count;
      const uint32_t index = uint32_t(selectors_.size());
      if (!selector.id.empty())
        byId_[selector.id].push_back(index);
      else if (!selector.classes.empty())
        byClass_[selector.classes.front()].push_back(index);
      else if (!selector.type.empty())
        byType_[selector.type].push_back(index);
      else
        universal_.push_back(index);
      selectors_.push_back(std::move(selector));
    }
    s = comma + 1;
  }
}

bool StyleSheets::selectorSelects(const Selector& s, const SvgXmlNode* element, std::string_view id,
                                  const char* classes) const {
  if (!s.type.empty() && s.type != element->name) return false;
  if (!s.id.empty() && s.id != id) return false;
  for (std::string_view c : s.classes)
    if (!classes || !hasClass(classes, c)) return false;
  return true;
}

void StyleSheets::matching(const SvgXmlNode* element, const char* id, const char* classes,
                           std::vector<Match>* out) const {
  out->clear();
  const std::string_view idText = id ? std::string_view(id) : std::string_view();
  auto take = [&](const std::vector<uint32_t>& indices) {
    for (uint32_t k : indices) {
      const Selector& s = selectors_[k];
      if (selectorSelects(s, element, idText, classes))
        out->push_back(Match{&declarations_[s.first], s.count, s.specificity});
    }
  };
  auto look = [&](const std::unordered_map<std::string_view, std::vector<uint32_t>>& index, std::string_view key) {
    if (index.empty()) return;
    const auto it = index.find(key);
    if (it != index.end()) take(it->second);
  };
  if (id) look(byId_, idText);
  if (classes && !byClass_.empty()) {
    // A selector is listed under its first class: a class written twice
    // in the attribute must not select it twice.
    anyClass(classes, nullptr, [&](std::string_view c) {
      if (!hasClass(classes, c, c.data())) look(byClass_, c);
      return false;
    });
  }
  look(byType_, element->name);
  take(universal_);
}

bool StyleSheets::selects(const SvgXmlNode* element) const {
  const char* id = nullptr;
  const char* classes = nullptr;
  for (const SvgXmlAttr* a = element->attributes; a; a = a->next) {
    if (a->ns) continue;
    if (std::strcmp(a->name, "id") == 0) id = a->value;
    if (std::strcmp(a->name, "class") == 0) classes = a->value;
  }
  std::vector<Match> found;
  matching(element, id, classes, &found);
  return !found.empty();
}

}  // namespace svgread
}  // namespace korvhost
