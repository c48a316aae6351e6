// SVG drawing to host document: libxml2 parses the text as it is read into a
// compact element tree (svgxml), the reader walks its elements (svgwalk),
// svgpp reads their attributes and hands out shapes as path commands,
// transforms and paint, and the element contexts (svgread) build the
// document's art from them. The tree goes as soon as the document is built.
#include "platform/host/svgload.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/host/drawingfile.h"
#include "platform/host/svgread.h"

namespace korvhost {
namespace {

using namespace svgread;

// ---- Page and y flip ----

struct Page {
  double width = 0, height = 0;
  bool known = false;
  SvgMatrix toPoints;  // user space of the root to page points, y down
  double viewportW = 0, viewportH = 0;  // root user units, for percentages
};

// Root width, height and viewBox; a viewBox is fitted into the page by the
// root's preserveAspectRatio. False with a message for sizes that cannot be
// a page.
bool readPage(const XmlNode* root, Page* page, std::string* error) {
  double w = 0, h = 0;
  const std::string widthText = prop(root, "width"), heightText = prop(root, "height");
  bool hasW = parseLength(widthText, &w) && w > 0;
  bool hasH = parseLength(heightText, &h) && h > 0;
  if ((hasW && !isDrawableNumber(w)) || (hasH && !isDrawableNumber(h))) {
    *error = "the page size of <svg> (width \"" + widthText + "\", height \"" + heightText +
             "\") is not a finite number of points within 1e30";
    return false;
  }
  std::vector<double> vb;
  bool hasVB = readViewBox(root, &vb);
  if (hasVB) {
    if (!hasW) w = hasH ? h * vb[2] / vb[3] : vb[2];
    if (!hasH) h = hasW ? w * vb[3] / vb[2] : vb[3];
    page->toPoints = viewBoxMatrix(vb, w, h, parseAspect(prop(root, "preserveAspectRatio")));
    if (!isDrawableNumber(w) || !isDrawableNumber(h) || !drawableMatrix(page->toPoints)) {
      *error = "the viewBox of <svg> (\"" + prop(root, "viewBox") + "\") cannot be fitted onto a page";
      return false;
    }
    page->viewportW = vb[2];
    page->viewportH = vb[3];
  } else if (hasW && hasH) {
    page->viewportW = w;
    page->viewportH = h;
  }
  if (hasVB || (hasW && hasH)) {
    page->width = w;
    page->height = h;
    page->known = true;
  }
  return true;
}

// Turns the art the right way up, and keeps each path's bounds, computed
// while its points are at hand.
void flipDocument(Document* doc, double height) {
  for (auto& art : doc->arts) {
    if (!art->segments.empty()) {
      art->segments.mapPoints([height](AIRealPoint p) { return AIRealPoint{p.h, (AIReal)(height - p.v)}; });
      AIRealRect kept;
      art->segments.bounds(art->closed, &kept);
    }
    if (art->type != kPathArt && art->type != kGroupArt && art->type != kCompoundPathArt) {
      AIReal top = (AIReal)(height - art->box.top), bottom = (AIReal)(height - art->box.bottom);
      art->box.top = top;
      art->box.bottom = bottom;
    }
  }
}

void adoptNamespace(XmlNode* node, SvgXmlNs* to) {
  for (; node; node = node->next) {
    if (!node->ns) node->ns = to;
    adoptNamespace(node->children, to);
  }
}

// Hand-written drawings often lack the SVG namespace, and some exporters
// declare it through an entity that is not expanded here; the root's
// elements are taken as SVG either way. Elements of other namespaces stay
// as they are.
void ensureSvgNamespace(SvgXmlTree& tree, XmlNode* root) {
  if (isSvgElement(root)) return;
  if (root->ns) {
    root->ns->href = kSvgNamespace;  // for every element of the root's declaration
    return;
  }
  SvgXmlNs* svg = tree.newNs(kSvgNamespace);
  if (svg) adoptNamespace(root, svg);
}

// A drawing's bytes as stored, handed on to the XML parser as they come,
// unpacked on the way when they are gzip data.
class DrawingText {
 public:
  DrawingText(const std::string& name, SvgXmlTree* tree) : parser_(name, tree) {}

  void take(const char* data, size_t length) {
    for (size_t k = 0; blank_ && k < length; ++k)
      blank_ = data[k] == ' ' || data[k] == '\t' || data[k] == '\r' || data[k] == '\n';
    if (!decided_) {
      // gzip data is told by its first two bytes.
      if (head_.empty() && length >= 2) {
        head_.assign(data, 2);
        decide();
        head_.clear();
        pass(data, length);
        return;
      }
      const size_t used = std::min(length, 2 - head_.size());
      head_.append(data, used);
      data += used;
      length -= used;
      if (head_.size() < 2) return;
      decide();
      pass(head_.data(), head_.size());
    }
    pass(data, length);
  }

  // The drawing is over: false with a message when it is empty, its gzip
  // data is bad, or its XML is.
  bool end(std::string* error) {
    if (blank_) {
      *error = "the drawing is empty";
      return false;
    }
    if (!decided_) {
      decide();
      pass(head_.data(), head_.size());
    }
    if (gunzip_ && !gunzip_->end(error)) return false;
    return parser_.finish(error);
  }

 private:
  void decide() {
    decided_ = true;
    if (looksGzipped(head_))
      gunzip_.reset(new DrawingGunzip(kMaxDrawingBytes,
                                      [this](const char* data, size_t length) { parser_.feed(data, length); }));
  }
  void pass(const char* data, size_t length) {
    if (length == 0) return;
    if (gunzip_)
      gunzip_->take(data, length);
    else
      parser_.feed(data, length);
  }

  DrawingXmlParser parser_;
  std::unique_ptr<DrawingGunzip> gunzip_;
  std::string head_;
  bool decided_ = false;
  bool blank_ = true;
};

bool loadParsed(SvgXmlTree& tree, Document* doc, std::string* error) {
  XmlNode* root = tree.root();
  if (!root) {
    *error = "the file holds no drawing";
    return false;
  }
  if (!named(root, "svg")) {
    *error = std::string("not an SVG drawing: the root element is <") + root->name + ">";
    return false;
  }
  ensureSvgNamespace(tree, root);
  Page page;
  if (!readPage(root, &page, error)) return false;
  Loader loader;
  loader.doc = doc;
  loader.root = root;
  loader.lengths.set_absolute_units_coefficient(72, tag::length_units::in());
  if (page.viewportW > 0) loader.lengths.set_viewport_size(page.viewportW, page.viewportH);
  BaseContext rootContext(loader, page.toPoints, page.viewportW, page.viewportH);
  try {
    walkDocument(root, rootContext);
  } catch (const std::exception& e) {
    *error = std::string("the SVG cannot be read: ") + e.what();
    return false;
  }
  loader.warnings.into(&doc->warnings);
  tree.clear();  // the document is built: the elements are no longer needed
  if (doc->layers.empty()) loader.layerOutsideGroups();
  doc->currentLayer = doc->layers.front().get();

  if (!page.known) {
    // Flipping about the artwork's lowest point puts it on the page bottom.
    double right = 0, bottom = 0;
    for (auto& art : doc->arts) {
      if (art->parent) continue;
      AIRealRect r = artBounds(*art);
      right = std::max(right, (double)r.right);
      bottom = std::max(bottom, (double)std::max(r.top, r.bottom));
    }
    page.width = right;
    page.height = bottom;
  }
  doc->width = page.width;
  doc->height = page.height;
  flipDocument(doc, page.height);
  return true;
}

}  // namespace

bool loadSvgText(const std::string& text, Document* doc, std::string* error) {
  std::string message;
  if (!error) error = &message;
  SvgXmlTree tree;
  DrawingText drawing(doc->name, &tree);
  const size_t piece = size_t(1) << 16;
  for (size_t at = 0; at < text.size(); at += piece) drawing.take(text.data() + at, std::min(piece, text.size() - at));
  return drawing.end(error) && loadParsed(tree, doc, error);
}

bool loadSvgFile(const std::string& path, Document* doc, std::string* error) {
  std::string message;
  if (!error) error = &message;
  SvgXmlTree tree;
  DrawingText drawing(doc->name, &tree);
  if (!readDrawingFileInPieces(path, [&drawing](const char* data, size_t length) { drawing.take(data, length); },
                               error))
    return false;
  if (!drawing.end(error) || !loadParsed(tree, doc, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace korvhost
