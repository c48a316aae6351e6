// The drawing's XML: libxml2's push parser with SAX2 callbacks of our own
// that build the compact element tree, and three guards (entity
// declarations, entity references, element depth). Entity declarations and
// look-ups stay libxml2's own; attribute values are taken as libxml2's tree
// builder takes them, so the tree holds the same names, namespaces and values.
#include "platform/host/svgxml.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlmemory.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <sstream>
#include <unordered_set>

#include "platform/host/row.h"
#include "platform/host/svglinkdata.h"
#include "platform/host/svgxmlmemory.h"

namespace korvhost {

namespace {

// libxml2 takes its memory as svgxmlmemory.h says from before main() on:
// before any thread starts, and before libxml2 allocates anything (it
// allocates nothing as it is loaded).
[[maybe_unused]] const int kXmlMemory = xmlMemSetup(xmlBlockFree, xmlBlockMalloc, xmlBlockRealloc, xmlBlockStrdup);

const char* text(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

}  // namespace

// ---- The tree ----

SvgXmlTree::SvgXmlTree() = default;

SvgXmlTree::~SvgXmlTree() { clear(); }

void SvgXmlTree::clear() {
  root_ = nullptr;
  memory_.release();
  if (names_) xmlDictFree(static_cast<xmlDictPtr>(names_));
  names_ = nullptr;
}

void* SvgXmlTree::allocate(size_t size) { return memory_.allocate(size, alignof(void*)); }

char* SvgXmlTree::copy(const char* from, size_t length) {
  char* to = static_cast<char*>(memory_.allocate(length + 1, 1));
  if (!to) return nullptr;
  std::memcpy(to, from, length);
  to[length] = 0;
  return to;
}

void SvgXmlTree::keepNames(void* dictionary) {
  if (names_) xmlDictFree(static_cast<xmlDictPtr>(names_));
  names_ = dictionary;
  if (names_) xmlDictReference(static_cast<xmlDictPtr>(names_));
}

SvgXmlNs* SvgXmlTree::newNs(const char* href) {
  auto* ns = static_cast<SvgXmlNs*>(allocate(sizeof(SvgXmlNs)));
  if (!ns) return nullptr;
  // SVG's own name is the constant itself, which the reader compares first.
  ns->href = std::strcmp(href, kSvgNamespace) == 0 ? kSvgNamespace : copy(href, std::strlen(href));
  return ns->href ? ns : nullptr;
}

// ---- The parser ----

// A prefix in scope and the declaration it names.
struct Binding {
  const xmlChar* prefix;  // null for the default namespace
  SvgXmlNs* ns;
};

struct DrawingXmlParser::State {
  // What the parser is handed: the text without the bulk of links' data.
  LinkDataFilter linkData;
  std::string name;
  SvgXmlTree* tree = nullptr;
  xmlParserCtxtPtr ctxt = nullptr;
  // The guards: what they saw, and the first refusal.
  int depth = 0;
  size_t entityText = 0;
  std::string refusal;
  // The element being filled, and the namespace declarations in scope.
  SvgXmlNode* open = nullptr;
  std::vector<Binding> scope;
  SvgXmlNs xmlNamespace{reinterpret_cast<const char*>(XML_XML_NAMESPACE)};
  // Told of the elements; for each open element, the tree's memory where
  // it starts and the sibling before it, for when it is let go, its last
  // child, and where its own namespace declarations start in `scope`.
  SvgXmlListener* listener = nullptr;
  struct Opened {
    BlockArena::Mark start;
    SvgXmlNode* previous;
    SvgXmlNode* lastChild;
    size_t scopeStart;
  };
  std::vector<Opened> opened;
  // The attributes of the element just started whose values are read where
  // the parser holds them (see borrowedValue()).
  std::vector<SvgXmlAttr*> borrowed;
  // The element whose character data the listener wants, and its data.
  SvgXmlNode* textOf = nullptr;
  std::string text;
  // The text's first bytes, to say what a file that is no XML at all is;
  // the text held back from the parser (see feed()).
  std::string head;
  Row<char> held;
  // What the drawing asks for that is never loaded, said as warnings, and
  // the names of those entities.
  std::vector<ExternalEntity> notLoaded;
  std::unordered_set<std::string> notLoadedNames;
  bool stopped = false;  // the listener wanted nothing more
};

std::string quoted(const std::string& value, size_t most) {
  if (value.size() <= most) return value;
  size_t end = most;
  while (end > 0 && (value[end] & 0xC0) == 0x80) --end;
  return value.substr(0, end) + "...";
}

namespace {

using State = DrawingXmlParser::State;

State* stateOf(void* ctx) { return static_cast<State*>(static_cast<xmlParserCtxtPtr>(ctx)->_private); }

void refuse(void* ctx, const std::string& why) {
  State* st = stateOf(ctx);
  if (st && st->refusal.empty()) st->refusal = why;
  xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

void outOfMemory(void* ctx) { refuse(ctx, "the drawing cannot be read: out of memory"); }

// Entities whose text holds references or markup are the stuff of
// exponential expansion; drawing programs only ever declare plain texts
// (namespace names) as entities.
void onEntityDecl(void* ctx, const xmlChar* name, int type, const xmlChar* publicId, const xmlChar* systemId,
                  xmlChar* content) {
  if (content && std::strpbrk(text(content), "&%<")) {
    refuse(ctx, std::string("the drawing declares the entity \"") + quoted(text(name)) +
                    "\" out of other entities or markup, which is not read");
    return;
  }
  xmlSAX2EntityDecl(ctx, name, type, publicId, systemId, content);
}

// Every reference looks its entity up here, in attribute values and in
// content alike; the text they stand for is counted against the cap. An
// external entity is never read (no file or network is opened for a
// drawing), which the user is told once per entity.
xmlEntityPtr onGetEntity(void* ctx, const xmlChar* name) {
  xmlEntityPtr entity = xmlSAX2GetEntity(ctx, name);
  State* st = stateOf(ctx);
  if (entity && st &&
      (entity->etype == XML_EXTERNAL_GENERAL_PARSED_ENTITY || entity->etype == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY)) {
    if (st->notLoadedNames.insert(text(name)).second)
      st->notLoaded.push_back(DrawingXmlParser::ExternalEntity{text(name), text(entity->SystemID)});
  }
  if (entity && entity->content && st) {
    st->entityText += (size_t)xmlStrlen(entity->content);
    if (st->entityText > kMaxEntityText) {
      refuse(ctx, "the drawing's entities stand for more than " + std::to_string(kMaxEntityText >> 20) +
                      " MB of text, which is not read");
      return nullptr;
    }
  }
  return entity;
}

// The declaration a prefix names where the element stands, as libxml2's
// tree builder finds it; "xml" is always declared.
SvgXmlNs* lookUp(State* st, const xmlChar* prefix) {
  if (prefix && xmlStrEqual(prefix, BAD_CAST "xml")) return &st->xmlNamespace;
  // Most often asked: the default namespace, declared last.
  if (!prefix && !st->scope.empty() && !st->scope.back().prefix) return st->scope.back().ns;
  // Prefixes are the parser's names, mostly the same text at the same place.
  for (size_t k = st->scope.size(); k-- > 0;)
    if (st->scope[k].prefix == prefix || xmlStrEqual(st->scope[k].prefix, prefix)) return st->scope[k].ns;
  return nullptr;
}

// An attribute's value as libxml2's tree builder keeps it: a value that
// holds entity references comes from the parser as a copy ending in a zero
// (not in its quote), references unexpanded, and is expanded here.
char* attributeValue(State* st, const xmlChar* value, const xmlChar* end) {
  const size_t length = (size_t)(end - value);
  if (*end == 0 && std::memchr(value, '&', length)) {
    xmlNodePtr list = xmlStringLenGetNodeList(st->ctxt->myDoc, value, (int)length);
    xmlChar* expanded = xmlNodeListGetString(st->ctxt->myDoc, list, 1);
    xmlFreeNodeList(list);
    char* kept = st->tree->copy(text(expanded), std::strlen(text(expanded)));
    if (expanded) xmlFree(expanded);
    return kept;
  }
  return st->tree->copy(reinterpret_cast<const char*>(value), length);
}

// The values of an empty element inside the root, which ends as soon as it
// starts, are read where the parser holds them, ended by a zero over their
// closing quote (text the parser has read and never looks at again), rather
// than copied: most of a drawing's elements are empty, and path data can be
// as long as the drawing. The tree copies them only when the listener keeps
// the element (keepBorrowed()). Null when the value is not one of these, or
// the parser made it a copy of its own.
char* borrowedValue(xmlParserCtxtPtr ctxt, const xmlChar** a, bool empty) {
  if (!empty) return nullptr;
  const xmlParserInputPtr in = ctxt->input;
  if (a[3] < in->base || a[4] >= in->cur || (*a[4] != '"' && *a[4] != '\'')) return nullptr;
  xmlChar* end = const_cast<xmlChar*>(a[4]);
  *end = 0;
  return reinterpret_cast<char*>(const_cast<xmlChar*>(a[3]));
}

// The borrowed values of the element just started, copied into the tree:
// the listener keeps the element beyond the parser's next step. False when
// the tree has no memory for them.
bool keepBorrowed(State* st) {
  for (SvgXmlAttr* attr : st->borrowed)
    if (!(attr->value = st->tree->copy(attr->value, std::strlen(attr->value)))) return false;
  st->borrowed.clear();
  return true;
}

void onStartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                    int nbNamespaces, const xmlChar** namespaces, int nbAttributes, int nbDefaulted,
                    const xmlChar** attributes) {
  State* st = stateOf(ctx);
  xmlParserCtxtPtr ctxt = st->ctxt;
  if (++st->depth > kMaxXmlDepth) {
    refuse(ctx, "the drawing is nested too deeply: at most " + std::to_string(kMaxXmlDepth) +
                    " levels of elements inside one another are read");
    return;
  }
  SvgXmlTree& tree = *st->tree;
  const State::Opened opened{tree.mark(), st->open ? st->opened.back().lastChild : nullptr, nullptr, st->scope.size()};
  auto* node = static_cast<SvgXmlNode*>(tree.allocate(sizeof(SvgXmlNode)));
  if (!node) return outOfMemory(ctx);
  *node = SvgXmlNode{text(localname), nullptr, 0, st->open, nullptr, nullptr, nullptr};
  if (ctxt->input) node->line = ctxt->input->line;

  for (int k = 0; k < nbNamespaces; ++k) {
    const xmlChar* declared = namespaces[2 * k];
    if (declared && xmlStrEqual(declared, BAD_CAST "xml")) continue;  // predefined
    SvgXmlNs* ns = tree.newNs(text(namespaces[2 * k + 1]));
    if (!ns) return outOfMemory(ctx);
    st->scope.push_back(Binding{declared, ns});
    if (uri && declared == prefix) node->ns = ns;
  }
  if (prefix && !uri) {
    // An undeclared prefix stays part of the name.
    if (const xmlChar* qualified = xmlDictQLookup(ctxt->dict, prefix, localname)) node->name = text(qualified);
  } else if (uri && !node->ns) {
    node->ns = lookUp(st, prefix);
    if (!node->ns && !(node->ns = tree.newNs(""))) return outOfMemory(ctx);
  }

  st->borrowed.clear();
  const bool empty = st->open && ctxt->input && ctxt->input->cur + 1 < ctxt->input->end &&
                     ctxt->input->cur[0] == '/' && ctxt->input->cur[1] == '>';
  // Defaulted attributes of the DTD are not taken, as the tree builder does.
  if (nbDefaulted > 0 && !(ctxt->loadsubset & XML_COMPLETE_ATTRS)) nbAttributes -= nbDefaulted;
  // An element of another namespace (the root's is taken as SVG's) is never
  // drawn: of its attributes only the id and a link, which a warning names,
  // are read.
  const bool foreign =
      st->open && node->ns && node->ns->href != kSvgNamespace && std::strcmp(node->ns->href, kSvgNamespace) != 0;
  SvgXmlAttr** tail = &node->attributes;
  // Room for every attribute at once, though some may be passed by.
  SvgXmlAttr* room = nullptr;
  if (nbAttributes > 0 &&
      !(room = static_cast<SvgXmlAttr*>(tree.allocate(sizeof(SvgXmlAttr) * size_t(nbAttributes)))))
    return outOfMemory(ctx);
  for (int k = 0; k < nbAttributes; ++k) {
    const xmlChar** a = attributes + 5 * k;
    // Asked only where it decides: an attribute of no namespace on an SVG
    // element is kept whatever its name.
    auto href = [a] { return xmlStrEqual(a[0], BAD_CAST "href"); };
    if (foreign ? !href() && (a[1] || !xmlStrEqual(a[0], BAD_CAST "id"))
                : a[2] && !href() && !xmlStrEqual(a[2], BAD_CAST kXlinkNamespace) &&
                      !xmlStrEqual(a[2], XML_XML_NAMESPACE))
      continue;
    SvgXmlAttr* attr = room++;
    *attr = SvgXmlAttr{text(a[0]), nullptr, nullptr, nullptr};
    if (a[1] && !a[2]) {
      if (const xmlChar* qualified = xmlDictQLookup(ctxt->dict, a[1], a[0])) attr->name = text(qualified);
    } else if (a[1]) {
      attr->ns = lookUp(st, a[1]);
    }
    attr->value = borrowedValue(ctxt, a, empty);
    if (attr->value)
      st->borrowed.push_back(attr);
    else if (!(attr->value = attributeValue(st, a[3], a[4])))
      return outOfMemory(ctx);
    *tail = attr;
    tail = &attr->next;
  }

  if (st->open) {
    SvgXmlNode*& last = st->opened.back().lastChild;
    if (last)
      last->next = node;
    else
      st->open->children = node;
    last = node;
  } else if (!tree.root()) {
    tree.setRoot(node);
    if (st->listener) st->listener->rootStarted(node);
  }
  const bool inRoot = st->open != nullptr;
  st->open = node;
  st->opened.push_back(opened);
  if (inRoot && st->listener) {
    if (!st->listener->elementStarted(node)) {
      st->stopped = true;
      if (!keepBorrowed(st)) return outOfMemory(ctx);
      xmlStopParser(ctxt);
    } else if (!st->textOf && st->listener->wantsText(node)) {
      st->textOf = node;
      st->text.clear();
    }
  }
}

// An element inside the root is whole: the listener takes it, and when it
// lets it go, its memory goes back to where it started.
bool elementEnded(State* st, SvgXmlNode* element, const State::Opened& opened) {
  if (!st->listener->elementEnded(element)) return keepBorrowed(st);
  st->borrowed.clear();
  SvgXmlNode* parent = element->parent;
  st->opened.back().lastChild = opened.previous;
  if (opened.previous)
    opened.previous->next = nullptr;
  else
    parent->children = nullptr;
  st->tree->rewind(opened.start);
  return true;
}

void onEndElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  State* st = stateOf(ctx);
  --st->depth;
  if (!st->open) return;
  SvgXmlNode* closed = st->open;
  const State::Opened opened = st->opened.back();
  st->open = closed->parent;
  st->opened.pop_back();
  st->scope.resize(opened.scopeStart);
  if (closed == st->textOf) {
    st->textOf = nullptr;
    std::string text;
    text.swap(st->text);
    st->listener->elementText(closed, std::move(text));
  }
  if (st->listener && st->open && !elementEnded(st, closed, opened)) return outOfMemory(ctx);
  // An element no listener is told the end of keeps its values.
  if (!st->borrowed.empty() && !keepBorrowed(st)) outOfMemory(ctx);
}

constexpr size_t kLongText = size_t(1) << 16;

// Character data is kept only for the element the listener asked it of;
// comments and the like are not kept.
void onCharacters(void* ctx, const xmlChar* data, int length) {
  State* st = stateOf(ctx);
  if (st->textOf && st->open == st->textOf) {
    try {
      std::string& text = st->text;
      // A long text (a sheet of many rules) grows in long steps: each step
      // copies what is held into pages never touched before, while the
      // room not yet written is left untouched.
      if (text.size() + size_t(length) > text.capacity() && text.size() >= kLongText)
        text.reserve(4 * (text.size() + size_t(length)));
      text.append(reinterpret_cast<const char*>(data), size_t(length));
    } catch (const std::bad_alloc&) {
      outOfMemory(ctx);
    }
  }
}
void ignoreText(void*, const xmlChar*) {}
void ignoreInstruction(void*, const xmlChar*, const xmlChar*) {}

// An attribute may be as long as the drawing (a path of millions of points
// is one attribute), so libxml2's 10 MB cap on one value is lifted; the
// guards above and the drawing's own size limit bound what is read.
const int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES | XML_PARSE_HUGE;

// libxml2 counts in int: large pieces go in parts.
constexpr size_t kMostPerCall = size_t(1) << 24;

// The first bytes of a text kept to tell what it is (at least the longest
// start of whatIsNotMarkup's table, and room for blanks before a DXF's).
constexpr size_t kKeptHead = 64;

// The most of the parser's own words a message gives: room for its longest
// words and the names they quote, not for a name or value as long as the
// drawing (names and values are not limited: XML_PARSE_HUGE).
constexpr size_t kParserDetailMost = 200;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A DXF drawing: a group code 0 alone on its line, then SECTION (as text), or
// the binary form's signature.
bool looksLikeDxf(const std::string& head) {
  if (head.rfind("AutoCAD Binary DXF", 0) == 0) return true;
  size_t at = 0;
  while (at < head.size() && (head[at] == ' ' || head[at] == '\t')) ++at;
  if (at >= head.size() || head[at] != '0') return false;
  ++at;
  while (at < head.size() && isBlank(head[at])) ++at;
  return head.compare(at, 7, "SECTION") == 0;
}

// Whether the text starts as XML does: with '<' after blanks (and a UTF-8
// byte-order mark), or in UTF-16, which the parser reads itself.
bool startsAsMarkup(const std::string& head) {
  if (head.size() >= 2 && ((unsigned char)head[0] == 0xFE || (unsigned char)head[0] == 0xFF)) return true;
  if (head.size() >= 2 && head[0] == 0 && head[1] == '<') return true;
  size_t at = head.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (at < head.size() && isBlank(head[at])) ++at;
  return at == head.size() || head[at] == '<';
}

// What a file that is no XML at all is, by its first bytes: the files users
// give as drawings by mistake, and any other text that does not start as
// markup. Empty for a text that does, whose faults the parser names.
std::string whatIsNotMarkup(const std::string& head) {
  static const struct {
    const char* start;
    size_t length;
    const char* what;
  } kKinds[] = {
      {"%PDF", 4, "it is a PDF document"},        {"\x89PNG", 4, "it is a PNG picture"},
      {"\xFF\xD8\xFF", 3, "it is a JPEG picture"}, {"GIF8", 4, "it is a GIF picture"},
      {"%!PS", 4, "it is a PostScript file"},
  };
  for (const auto& k : kKinds)
    if (head.compare(0, k.length, k.start, k.length) == 0) return k.what;
  if (looksLikeDxf(head)) return "it is a DXF drawing";
  if (!startsAsMarkup(head)) return "it holds no XML markup";
  return "";
}

}  // namespace

DrawingXmlParser::DrawingXmlParser(const std::string& name, SvgXmlTree* tree, SvgXmlListener* listener)
    : state_(new State) {
  state_->name = name;
  state_->tree = tree;
  state_->listener = listener;
  tree->clear();
}

DrawingXmlParser::~DrawingXmlParser() {
  if (!state_->ctxt) return;
  if (state_->ctxt->myDoc) xmlFreeDoc(state_->ctxt->myDoc);
  state_->ctxt->myDoc = nullptr;
  xmlFreeParserCtxt(state_->ctxt);
}

void DrawingXmlParser::feed(const char* data, size_t length) {
  State& st = *state_;
  if (!st.refusal.empty() || st.stopped) return;
  if (st.head.size() < kKeptHead) st.head.append(data, std::min(length, kKeptHead - st.head.size()));
  if (length == 0 && !st.ctxt) return feedParser(data, 0);
  st.linkData.pass(
      data, length,
      [](void* parser, const char* kept, size_t keptLength) {
        static_cast<DrawingXmlParser*>(parser)->feedParser(kept, keptLength);
      },
      this);
}

void DrawingXmlParser::feedParser(const char* data, size_t length) {
  State& st = *state_;
  if (!st.refusal.empty() || st.stopped) return;
  if (st.ctxt && st.ctxt->input) {
    // Each time it is fed, the push parser looks again over all it holds
    // and has not parsed: within one long attribute, small pieces would
    // cost the square of its length. Text is held back until it is as long
    // as what the parser holds, so that the looks add up to a few lengths.
    const size_t unparsed = (size_t)(st.ctxt->input->end - st.ctxt->input->cur);
    if (st.held.size() + length < unparsed) {
      // What is held stays shorter than what the parser holds.
      st.held.reserve(unparsed);
      st.held.append(data, length);
      return;
    }
    if (!st.held.empty()) {
      parseInParts(st.held.begin(), st.held.size());
      st.held.release();
    }
  }
  if (!st.ctxt) {
    // The first bytes tell the encoding.
    const int first = (int)std::min(length, kMostPerCall);
    st.ctxt = xmlCreatePushParserCtxt(nullptr, nullptr, data, first, st.name.c_str());
    if (!st.ctxt || !st.ctxt->sax || !st.ctxt->dict) {
      st.refusal = "the drawing cannot be read: out of memory";
      return;
    }
    xmlCtxtUseOptions(st.ctxt, kOptions);
    st.ctxt->_private = &st;
    xmlSAXHandler* sax = st.ctxt->sax;
    sax->entityDecl = onEntityDecl;
    sax->getEntity = onGetEntity;
    sax->startElementNs = onStartElement;
    sax->endElementNs = onEndElement;
    // The same callback for blanks spares libxml2 its test of whether
    // character data is blank, on every piece of it.
    sax->characters = onCharacters;
    sax->ignorableWhitespace = onCharacters;
    sax->cdataBlock = onCharacters;
    sax->comment = ignoreText;
    sax->reference = ignoreText;
    sax->processingInstruction = ignoreInstruction;
    st.tree->keepNames(st.ctxt->dict);
    data += first;
    length -= (size_t)first;
  }
  parseInParts(data, length);
}

void DrawingXmlParser::parseInParts(const char* data, size_t length) {
  State& st = *state_;
  while (length > 0 && st.refusal.empty() && st.ctxt->instate != XML_PARSER_EOF) {
    const int piece = (int)std::min(length, kMostPerCall);
    // The parser moves what it holds and has not parsed to its buffer's
    // start when it has parsed far enough, after the new piece has joined
    // it: with little held, looked at first with nothing new, it moves that
    // little rather than the whole piece. (A long value being read is not
    // looked at again: that look would cost its length.)
    const xmlParserInputPtr in = st.ctxt->input;
    if (in && (size_t)(in->end - in->cur) * 8 <= (size_t)piece) xmlParseChunk(st.ctxt, nullptr, 0, 0);
    xmlParseChunk(st.ctxt, data, piece, 0);
    data += piece;
    length -= (size_t)piece;
  }
}

bool DrawingXmlParser::finish(std::string* error) {
  State& st = *state_;
  if (st.stopped) return true;
  if (!st.ctxt && st.refusal.empty()) feed("", 0);
  if (st.ctxt && !st.held.empty()) {
    parseInParts(st.held.begin(), st.held.size());
    st.held.release();
  }
  if (st.ctxt && st.refusal.empty()) xmlParseChunk(st.ctxt, nullptr, 0, 1);
  bool ok = st.refusal.empty() && st.ctxt && st.ctxt->wellFormed;
  const std::string notMarkup = ok ? std::string() : whatIsNotMarkup(st.head);
  if (!st.refusal.empty()) {
    *error = st.refusal;
  } else if (!notMarkup.empty()) {
    *error = "not an SVG drawing: " + notMarkup;
  } else if (!ok) {
    const xmlError* e = st.ctxt ? xmlCtxtGetLastError(st.ctxt) : nullptr;
    std::string detail = e && e->message ? e->message : "unknown error";
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
    // The parser's words quote the drawing (a name, a value) whole.
    detail = quoted(detail, kParserDetailMost);
    std::ostringstream out;
    out << "the SVG is not well-formed";
    if (e && e->line > 0) out << " (line " << e->line << ")";
    out << ": " << detail;
    *error = out.str();
  }
  if (!ok) st.tree->clear();
  return ok;
}

const std::vector<DrawingXmlParser::ExternalEntity>& DrawingXmlParser::notLoaded() const { return state_->notLoaded; }

}  // namespace korvhost
