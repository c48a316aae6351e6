// A drawing's XML, read safely into a compact tree of its elements: no
// network, no entity substitution, no entity that refers to other entities,
// at most kMaxEntityText bytes of entity text referenced in all, and at most
// kMaxXmlDepth levels of nested elements. The text is handed over in pieces
// as it is read, so a drawing is never held whole; the tree keeps elements,
// attributes and line numbers, not the character data between elements
// (which the reader never draws; a listener may ask for that of an element,
// such as a style sheet's text) nor comments, nor what a drawing program
// keeps for itself: the attributes of elements in other namespaces than
// SVG's (but for an id and an href, which a warning names), and attributes
// in other namespaces than XLink's and XML's (but for an href).
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/blockarena.h"

namespace korvhost {

constexpr int kMaxXmlDepth = 256;
constexpr size_t kMaxEntityText = size_t(1) << 20;

// A value as a warning or a message quotes it: whole when short, else its
// first `most` bytes (never half a character) and "...".
constexpr size_t kQuotedMost = 60;
std::string quoted(const std::string& value, size_t most = kQuotedMost);

// The namespace names the reader tells elements and attributes apart by.
inline constexpr char kSvgNamespace[] = "http://www.w3.org/2000/svg";
inline constexpr char kXlinkNamespace[] = "http://www.w3.org/1999/xlink";
inline constexpr char kXmlNamespace[] = "http://www.w3.org/XML/1998/namespace";

// One namespace declaration; elements and attributes of its scope point at
// it. Its name may be changed for all of them at once.
struct SvgXmlNs {
  const char* href;  // the namespace name, never null
};

struct SvgXmlAttr {
  const char* name;  // local name ("p:name" when the prefix p is not declared)
  const SvgXmlNs* ns;  // null for an attribute without a prefix (and for one whose prefix is not declared)
  char* value;         // entities substituted, never null; the reader may rewrite it in place
  SvgXmlAttr* next;
};

struct SvgXmlNode {
  const char* name;  // local name ("p:name" when the prefix p is not declared)
  SvgXmlNs* ns;      // null for an element in no namespace
  long line;         // where its start tag ends
  SvgXmlNode* parent;
  SvgXmlNode* children;  // elements only
  SvgXmlNode* next;
  SvgXmlAttr* attributes;
};

// Owns the elements of a parsed drawing.
class SvgXmlTree {
 public:
  SvgXmlTree();
  SvgXmlTree(const SvgXmlTree&) = delete;
  SvgXmlTree& operator=(const SvgXmlTree&) = delete;
  ~SvgXmlTree();

  SvgXmlNode* root() const { return root_; }
  void setRoot(SvgXmlNode* root) { root_ = root; }
  // A new namespace declaration (the tree copies `href`).
  SvgXmlNs* newNs(const char* href);
  // Frees every element now; root() is then null.
  void clear();

  // For the parser: memory that lives as long as the tree (null when none
  // can be had), a copy of `length` characters with a terminator, and the
  // libxml2 dictionary that holds the names (the tree takes a reference).
  void* allocate(size_t size);
  char* copy(const char* text, size_t length);
  void keepNames(void* dictionary);
  // Where the tree's memory stands, and going back there: what was
  // allocated since is freed (the parser frees elements no one needs again).
  BlockArena::Mark mark() const { return memory_.mark(); }
  void rewind(const BlockArena::Mark& m) { memory_.rewind(m); }

 private:
  SvgXmlNode* root_ = nullptr;
  BlockArena memory_;
  void* names_ = nullptr;  // the parser's dictionary, which holds every name
};

// Told of the drawing's elements as they are parsed, so that a reader can
// take each element as soon as it is whole (or a group as soon as it
// starts, and its children one by one), and the tree need not hold them all
// at once.
class SvgXmlListener {
 public:
  virtual ~SvgXmlListener() = default;
  // The root element with its attributes, before anything inside it.
  virtual void rootStarted(SvgXmlNode* root) = 0;
  // An element inside the root with its attributes, in its parent's
  // children, before anything inside it. False when nothing more of the
  // drawing is wanted: the parse stops there (see finish()).
  virtual bool elementStarted(SvgXmlNode* element) = 0;
  // An element inside the root, whole. True when nothing will look at it
  // again: the tree then frees it and everything in it, and takes it out of
  // its parent's children. None of the calls may throw.
  virtual bool elementEnded(SvgXmlNode* element) = 0;
  // Whether the character data directly inside `element` (text and CDATA
  // sections), asked right after elementStarted(), is wanted: it is then
  // handed over when the element ends, before elementEnded().
  virtual bool wantsText(const SvgXmlNode*) { return false; }
  virtual void elementText(SvgXmlNode*, std::string) {}
};

// Parses a drawing handed over in pieces into `tree` (emptied first), less
// the bulk of the data its links carry in themselves (svglinkdata.h).
// feed() takes the next piece (an error, or a listener that wants nothing
// more, stops the parse; later pieces are ignored); finish() ends the text:
// true when the tree holds the drawing's elements (less those the listener
// let go; those read before the listener stopped the parse), else false
// with a message that says what is wrong, in the user's
// terms, when the text is not well-formed XML or breaks one of the limits
// above, or "not an SVG drawing" when it is a PDF, PostScript, a picture or
// a DXF drawing given by mistake, or any text that is no XML markup. `name`
// names the drawing in libxml2's own messages.
class DrawingXmlParser {
 public:
  DrawingXmlParser(const std::string& name, SvgXmlTree* tree, SvgXmlListener* listener = nullptr);
  DrawingXmlParser(const DrawingXmlParser&) = delete;
  DrawingXmlParser& operator=(const DrawingXmlParser&) = delete;
  ~DrawingXmlParser();

  void feed(const char* data, size_t length);
  bool finish(std::string* error);
  // An external entity the drawing refers to: its name and system ID.
  struct ExternalEntity {
    std::string name, systemId;
  };
  // What the drawing asks for and is not loaded: the external entities it
  // refers to, each once, in the order of their first reference.
  const std::vector<ExternalEntity>& notLoaded() const;

  struct State;

 private:
  // The text as the parser gets it.
  void feedParser(const char* data, size_t length);
  void parseInParts(const char* data, size_t length);

  std::unique_ptr<State> state_;
};

}  // namespace korvhost
