// The drawing's style sheets (the text of its <style> elements), as drawing
// programs write them: rules of element, .class and #id selectors (and of
// compounds of them, such as rect.cls-1), in lists, whose declarations
// apply to the elements they select with CSS's cascade: !important first,
// then the selector's specificity, then the later rule. Declarations are
// read as a style attribute's are (svgstyle.h), and only those of the
// properties the reader honours are kept. Whatever else a sheet holds
// (other selectors, @-rules, text that is no rule) is not applied and is
// noted for the drawing's warnings; a rule whose selector list holds
// something that is no CSS selector is dropped whole, as CSS drops it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/blockarena.h"
#include "platform/host/svgstyle.h"
#include "platform/host/svgxml.h"

namespace korvhost {
namespace svgread {

class ClassList;

class StyleSheets {
 public:
  StyleSheets();
  StyleSheets(const StyleSheets&) = delete;
  StyleSheets& operator=(const StyleSheets&) = delete;

  // Reads the text of `element`, a <style> element, as the sheet after
  // those read before (the text is kept).
  void add(std::string text, const SvgXmlNode* element);
  bool empty() const { return selectors_.empty(); }

  // A declaration of a rule that selects an element.
  struct Declaration {  // laid out in 24 bytes: a large sheet holds many
    Text value;
    uint32_t order;  // in the document
    Property property;
    bool important;
  };
  // A rule's declarations, as one of its selectors selects an element.
  struct Match {
    const Declaration* first;
    uint32_t count;
    uint32_t specificity;  // ids, classes and element names, 10 bits each
  };
  // Hands each rule that selects `element` (its id and class attribute are
  // given, null when it has none) to `take`, with `context`.
  using Take = void (*)(void* context, const Match& match);
  void matching(const SvgXmlNode* element, const char* id, const char* classes, Take take, void* context) const;
  // Some rule may select an element without an id or class: one of an
  // element name, or of any element.
  bool selectsWithoutIdOrClass() const { return !byType_.empty() || universal_.first != kNone; }
  // Some rule selects `element`, by its own id and class attributes.
  bool selects(const SvgXmlNode* element) const;

  // What was not applied, with the text it is named by.
  struct Note {
    const char* reason;
    std::string example;
  };
  const std::vector<Note>& notes() const { return notes_; }

 private:
  struct Selector {
    std::string_view type, id;  // empty: any
    uint32_t firstClass, classCount;  // its classes, in classNames_
    uint32_t specificity;
    uint32_t first, count;  // its rule's declarations
    uint32_t next;          // the next selector filed under the same name, or kNone
  };
  static constexpr uint32_t kNone = UINT32_MAX;
  // The selectors filed under one name, chained through Selector::next.
  struct Filed {
    uint32_t first = kNone;
    uint32_t count = 0;
  };
  // A sheet of many rules holds pieces for each (its declarations, its
  // selectors, their classes, the index entries); they live as long as the
  // sheets, cut from the arena's blocks rather than one heap piece each.
  template <class T>
  using Stored = std::vector<T, ArenaAllocator<T>>;
  // Names to the selectors filed under them, by open addressing: a look-up
  // touches one small slot and its entry, where a table of nodes chases
  // pointers through memory that a large drawing has pushed from the cache.
  class Index {
   public:
    explicit Index(BlockArena* arena)
        : slots_(ArenaAllocator<Slot>(arena)), entries_(ArenaAllocator<Entry>(arena)) {}
    bool empty() const { return entries_.empty(); }
    // Room for `more` entries besides those held, taken at once: the
    // tables left behind by growing stay in the arena until the sheets go.
    void reserve(size_t more);
    // The entry of `name`, made when there is none; a later one may move it.
    Filed& operator[](std::string_view name);
    const Filed* find(std::string_view name) const;
    // With the hash of `name` known (as a class list holds it).
    const Filed* find(std::string_view name, uint32_t hash) const;

   private:
    struct Entry {
      std::string_view name;
      Filed filed;
    };
    struct Slot {
      uint32_t hash;
      uint32_t entry;  // its number plus one; 0: a free slot
    };
    // The slot of `name`, or the free one it would take.
    size_t slotOf(std::string_view name, uint32_t hash) const;
    void rehash(size_t slots);
    Stored<Slot> slots_;  // a power of two of them, at most three quarters used
    Stored<Entry> entries_;  // in the order they were made
  };
  // Files the selector `index` under its id, else one of its classes, else
  // its element name, else as universal.
  void file(uint32_t index);
  void chain(Filed* filed, uint32_t index);
  // A rule of the prelude up to `preludeEnd` and the block from `block` up
  // to `blockEnd`, its '}' or the end of the text, which becomes a zero.
  void readRule(char* prelude, char* preludeEnd, char* block, char* blockEnd, const std::string& where);
  // The prelude from `prelude` to *preludeEnd as CSS reads it: with the
  // comments of the sheet in it left out, in a copy kept with the texts
  // when it had any (*preludeEnd is then its end). *joinsNames tells that a
  // comment stood between two names, which makes it no selector list.
  char* selectorText(char* prelude, char** preludeEnd, bool* joinsNames);
  // `held`: a class the element is known to hold (the one the selector was
  // found under), not looked up again.
  bool selectorSelects(const Selector& s, const SvgXmlNode* element, std::string_view id,
                       const ClassList* classes, std::string_view held) const;

  BlockArena arena_;  // first: what is cut from it goes before it
  std::vector<std::unique_ptr<std::string>> texts_;  // the texts the declarations point into
  Stored<Declaration> declarations_;
  Stored<Selector> selectors_;
  // The selectors by their id, else one of their classes, else their
  // element name; those of none of them.
  Index byId_, byClass_, byType_;
  Filed universal_;
  Stored<std::string_view> classNames_;
  bool classSelectors_ = false;  // some selector names a class
  std::vector<Note> notes_;
  // Of the sheet being read: its comments (blanked), in order, and the
  // namespace prefixes it declares.
  std::vector<Text> comments_;
  std::vector<std::string> namespaces_;
};

extern const char* const kSheetRuleNotApplied;
extern const char* const kSheetAtRuleNotApplied;
extern const char* const kSheetRuleInvalid;

}  // namespace svgread
}  // namespace korvhost
