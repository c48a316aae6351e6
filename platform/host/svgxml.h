// Parses a drawing's text into a libxml2 tree, safely: no network, no
// entity substitution, no entity that refers to other entities, at most
// kMaxEntityText bytes of entity text referenced in all, and at most
// kMaxXmlDepth levels of nested elements. Line numbers are kept for messages.
#pragma once
#include <libxml/tree.h>

#include <cstddef>
#include <string>

namespace korvhost {

constexpr int kMaxXmlDepth = 256;
constexpr size_t kMaxEntityText = size_t(1) << 20;

// Owns a parsed tree.
struct XmlTree {
  xmlDocPtr doc = nullptr;
  XmlTree() = default;
  XmlTree(const XmlTree&) = delete;
  XmlTree& operator=(const XmlTree&) = delete;
  ~XmlTree();
};

// Parses `text` (named `name` in libxml2's messages). False with a message
// that says what is wrong, in the user's terms, when the text is not
// well-formed XML or breaks one of the limits above.
bool parseDrawingXml(const std::string& text, const std::string& name, XmlTree* tree, std::string* error);

}  // namespace korvhost
