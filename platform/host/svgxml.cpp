// The drawing's XML: libxml2's SAX2 tree builder with three guards wrapped
// around it (entity declarations, entity references, element depth).
#include "platform/host/svgxml.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <cstring>
#include <sstream>

namespace korvhost {
namespace {

// What the guards saw during one parse; they stop the parser on the first
// refusal and leave the reason here.
struct Guard {
  int depth = 0;
  size_t entityText = 0;
  std::string refusal;
};
thread_local Guard* tGuard = nullptr;

void refuse(void* ctx, const std::string& why) {
  if (tGuard && tGuard->refusal.empty()) tGuard->refusal = why;
  xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

const char* text(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

// Entities whose text holds references or markup are the stuff of
// exponential expansion; drawing programs only ever declare plain texts
// (namespace names) as entities.
void onEntityDecl(void* ctx, const xmlChar* name, int type, const xmlChar* publicId, const xmlChar* systemId,
                  xmlChar* content) {
  if (content && std::strpbrk(text(content), "&%<")) {
    refuse(ctx, std::string("the drawing declares the entity \"") + text(name) +
                    "\" out of other entities or markup, which is not read");
    return;
  }
  xmlSAX2EntityDecl(ctx, name, type, publicId, systemId, content);
}

// Every reference looks its entity up here, in attribute values and in
// content alike; the text they stand for is counted against the cap.
xmlEntityPtr onGetEntity(void* ctx, const xmlChar* name) {
  xmlEntityPtr entity = xmlSAX2GetEntity(ctx, name);
  if (entity && entity->content && tGuard) {
    tGuard->entityText += (size_t)xmlStrlen(entity->content);
    if (tGuard->entityText > kMaxEntityText) {
      refuse(ctx, "the drawing's entities stand for more than " + std::to_string(kMaxEntityText >> 20) +
                      " MB of text, which is not read");
      return nullptr;
    }
  }
  return entity;
}

void onStartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                    int nbNamespaces, const xmlChar** namespaces, int nbAttributes, int nbDefaulted,
                    const xmlChar** attributes) {
  if (tGuard && ++tGuard->depth > kMaxXmlDepth) {
    refuse(ctx, "the drawing is nested too deeply: at most " + std::to_string(kMaxXmlDepth) +
                    " levels of elements inside one another are read");
    return;
  }
  xmlSAX2StartElementNs(ctx, localname, prefix, uri, nbNamespaces, namespaces, nbAttributes, nbDefaulted,
                        attributes);
}

void onEndElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri) {
  if (tGuard) --tGuard->depth;
  xmlSAX2EndElementNs(ctx, localname, prefix, uri);
}

// Sets the guard for one parse and clears it again.
struct GuardScope {
  explicit GuardScope(Guard* g) { tGuard = g; }
  ~GuardScope() { tGuard = nullptr; }
};

struct Context {
  xmlParserCtxtPtr ptr = xmlNewParserCtxt();
  ~Context() {
    if (ptr) xmlFreeParserCtxt(ptr);
  }
};

}  // namespace

XmlTree::~XmlTree() {
  if (doc) xmlFreeDoc(doc);
}

bool parseDrawingXml(const std::string& source, const std::string& name, XmlTree* tree, std::string* error) {
  if (source.size() > (size_t)INT_MAX) {
    *error = "the drawing is too large";
    return false;
  }
  Context ctxt;
  if (!ctxt.ptr || !ctxt.ptr->sax) {
    *error = "the drawing cannot be read: out of memory";
    return false;
  }
  xmlSAXHandler* sax = ctxt.ptr->sax;
  sax->entityDecl = onEntityDecl;
  sax->getEntity = onGetEntity;
  sax->startElementNs = onStartElement;
  sax->endElementNs = onEndElement;
  Guard guard;
  GuardScope scope(&guard);
  // No network access and no entity substitution: a drawing cannot make the
  // host fetch or read anything else.
  tree->doc = xmlCtxtReadMemory(ctxt.ptr, source.data(), (int)source.size(), name.c_str(), nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES);
  if (!guard.refusal.empty()) {
    *error = guard.refusal;
    return false;
  }
  if (tree->doc) return true;
  const xmlError* e = xmlCtxtGetLastError(ctxt.ptr);
  std::string detail = e && e->message ? e->message : "unknown error";
  while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
  std::ostringstream out;
  out << "the SVG is not well-formed";
  if (e && e->line > 0) out << " (line " << e->line << ")";
  out << ": " << detail;
  *error = out.str();
  return false;
}

}  // namespace korvhost
