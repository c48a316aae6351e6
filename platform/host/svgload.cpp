// SVG drawing to host document: libxml2 parses the text as it is read into a
// compact element tree (svgxml), the reader walks its elements (svgwalk),
// each element under the root as soon as it is read, svgpp reads their
// attributes and hands out shapes as path commands, transforms and paint,
// and the element contexts (svgread) build the document's art from them.
// Elements are freed once walked unless a <use> may show them; the rest of
// the tree goes as soon as the document is built.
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
    *error = "the page size of <svg> (width \"" + quoted(widthText) + "\", height \"" + quoted(heightText) +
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
      *error = "the viewBox of <svg> (\"" + quoted(prop(root, "viewBox")) + "\") cannot be fitted onto a page";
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
// as they are. Called when the root starts: the namespace that the elements
// of none inside it take as they are read, or null.
SvgXmlNs* ensureSvgNamespace(SvgXmlTree& tree, XmlNode* root) {
  if (isSvgElement(root)) return nullptr;
  if (root->ns) {
    root->ns->href = kSvgNamespace;  // for every element of the root's declaration
    return nullptr;
  }
  SvgXmlNs* svg = tree.newNs(kSvgNamespace);
  if (svg) adoptNamespace(root, svg);
  return svg;
}

// Whether anything inside an element (itself included) is a <use> or has an
// id that a <use> could name.
struct Reach {
  bool use = false;
  bool id = false;
};

void noteReach(const XmlNode* node, Reach* reach) {
  if (std::strcmp(node->name, "use") == 0) reach->use = true;
  if (attributeOf(node, "id")) reach->id = true;
  for (const XmlNode* child = node->children; child; child = child->next) noteReach(child, reach);
}

// The walk over a drawing's elements while it is read. It begins when the
// root's start tag is read; each element directly under the root is walked
// as soon as it is whole and then freed, unless something in it has an id a
// <use> could name. A <use> may name what comes later, so from the first
// element that holds a <use> the elements are kept and walked when the
// drawing has been read, with the whole tree at hand. (A <use> of the root
// itself holds the <use>: it draws nothing, and needs nothing freed.)
class DrawingWalk : public SvgXmlListener {
 public:
  DrawingWalk(SvgXmlTree* tree, Document* doc) : tree_(tree), doc_(doc) {}

  void rootStarted(XmlNode* root) override {
    if (!begin(root)) return;
    guard([&] { walking_ = beginDocument(root, *rootContext_); });
  }

  bool rootChildEnded(XmlNode* child) override {
    if (svgNamespace_) adoptNamespace(child, svgNamespace_);
    if (!begun_) return false;
    if (deferred_) {
      if (!resumeAt_) resumeAt_ = child;
      return false;
    }
    if (!walking_) return true;  // nothing more is walked
    Reach reach;
    noteReach(child, &reach);
    if (reach.use) {
      deferred_ = true;
      resumeAt_ = child;
      return false;
    }
    guard([&] { walking_ = walkTopLevel(child, *rootContext_); });
    if (reach.id) return false;
    loader_.warnings.forgetElements();
    return true;
  }

  // The drawing has been read whole: walks what was kept for the end, then
  // finishes the document. False with a message as loadSvgText has it.
  bool finish(std::string* error) {
    XmlNode* root = tree_->root();
    if (!root) {
      *error = "the file holds no drawing";
      return false;
    }
    if (!begun_) {
      *error = refusal_;
      return false;
    }
    for (XmlNode* child = resumeAt_; walking_ && child; child = child->next)
      guard([&] { walking_ = walkTopLevel(child, *rootContext_); });
    if (!failure_.empty()) {
      *error = failure_;
      return false;
    }
    loader_.warnings.into(&doc_->warnings);
    tree_->clear();  // the document is built: the elements are no longer needed
    if (doc_->layers.empty()) loader_.layerOutsideGroups();
    doc_->currentLayer = doc_->layers.front().get();

    if (!page_.known) {
      // Flipping about the artwork's lowest point puts it on the page bottom.
      double right = 0, bottom = 0;
      for (auto& art : doc_->arts) {
        if (art->parent) continue;
        AIRealRect r = artBounds(*art);
        right = std::max(right, (double)r.right);
        bottom = std::max(bottom, (double)std::max(r.top, r.bottom));
      }
      page_.width = right;
      page_.height = bottom;
    }
    doc_->width = page_.width;
    doc_->height = page_.height;
    flipDocument(doc_, page_.height);
    return true;
  }

 private:
  // The root is an SVG drawing with a page: the loader and the root's
  // context are set up. Otherwise refusal_ says why.
  bool begin(XmlNode* root) {
    if (!named(root, "svg")) {
      refusal_ = "not an SVG drawing: the root element is <" + quoted(root->name) + ">";
      return false;
    }
    svgNamespace_ = ensureSvgNamespace(*tree_, root);
    if (!readPage(root, &page_, &refusal_)) return false;
    loader_.doc = doc_;
    loader_.root = root;
    loader_.lengths.set_absolute_units_coefficient(72, tag::length_units::in());
    if (page_.viewportW > 0) loader_.lengths.set_viewport_size(page_.viewportW, page_.viewportH);
    rootContext_.reset(new BaseContext(loader_, page_.toPoints, page_.viewportW, page_.viewportH));
    begun_ = true;
    return true;
  }

  // Runs one step of the walk; an exception of svgpp (or a lack of memory)
  // ends the walk and fails the drawing. Nothing is thrown through the
  // parser.
  template <class Step>
  void guard(Step step) {
    if (!failure_.empty()) return;
    try {
      step();
    } catch (const std::exception& e) {
      failure_ = std::string("the SVG cannot be read: ") + e.what();
      walking_ = false;
    }
  }

  SvgXmlTree* tree_;
  Document* doc_;
  Page page_;
  Loader loader_;
  std::unique_ptr<BaseContext> rootContext_;
  SvgXmlNs* svgNamespace_ = nullptr;  // taken by elements of no namespace
  bool begun_ = false;
  std::string refusal_;   // why the walk did not begin
  bool walking_ = false;  // the root's content is drawn and no step said stop
  bool deferred_ = false;
  XmlNode* resumeAt_ = nullptr;  // the first element kept for the end
  std::string failure_;
};

// A drawing's bytes as stored, handed on to the XML parser as they come,
// unpacked on the way when they are gzip data.
class DrawingText {
 public:
  DrawingText(const std::string& name, SvgXmlTree* tree, SvgXmlListener* listener)
      : parser_(name, tree, listener) {}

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

  // What the drawing asked for that was not loaded, said first among its
  // warnings.
  void warnNotLoaded(Document* doc) const {
    const std::vector<std::string>& notes = parser_.notLoaded();
    doc->warnings.insert(doc->warnings.begin(), notes.begin(), notes.end());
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

}  // namespace

bool loadSvgText(const std::string& text, Document* doc, std::string* error) {
  std::string message;
  if (!error) error = &message;
  SvgXmlTree tree;
  DrawingWalk walk(&tree, doc);
  DrawingText drawing(doc->name, &tree, &walk);
  const size_t piece = size_t(1) << 16;
  for (size_t at = 0; at < text.size(); at += piece) drawing.take(text.data() + at, std::min(piece, text.size() - at));
  if (!drawing.end(error) || !walk.finish(error)) return false;
  drawing.warnNotLoaded(doc);
  return true;
}

bool loadSvgFile(const std::string& path, Document* doc, std::string* error) {
  std::string message;
  if (!error) error = &message;
  SvgXmlTree tree;
  DrawingWalk walk(&tree, doc);
  DrawingText drawing(doc->name, &tree, &walk);
  if (!readDrawingFileInPieces(path, [&drawing](const char* data, size_t length) { drawing.take(data, length); },
                               error))
    return false;
  if (!drawing.end(error) || !walk.finish(error)) {
    *error = path + ": " + *error;
    return false;
  }
  drawing.warnNotLoaded(doc);
  return true;
}

}  // namespace korvhost
