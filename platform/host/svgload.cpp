// SVG drawing to host document: libxml2 parses the text as it is read into a
// compact element tree (svgxml), the reader walks its elements (svgwalk),
// each element under the root or under its groups as soon as it is read,
// reads their paint and visibility and the common forms of their geometry
// itself (svgstyle, svgpathdata) and leaves the rest to svgpp, and the
// element contexts (svgread) build the document's art from them. Elements
// are freed once walked unless a <use> may show them (see DrawingWalk); the
// rest of the tree goes as soon as the document is built.
#include "platform/host/svgload.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "platform/host/drawingfile.h"
#include "platform/host/svgread.h"
#include "platform/host/svgsheet.h"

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
  for (Art* art : doc->arts) {
    if (art->segments.empty()) continue;
    art->segments.mapPoints([height](AIRealPoint p) { return AIRealPoint{p.h, (AIReal)(height - p.v)}; });
    art->segments.keepBounds(art->closed);
  }
}

// Hand-written drawings often lack the SVG namespace, and some exporters
// declare it through an entity that is not expanded here; the root's
// elements are taken as SVG either way. Elements of other namespaces stay
// as they are. Called when the root starts, before anything inside it is
// read: the namespace that the elements of none inside it take as they are
// read, or null.
SvgXmlNs* ensureSvgNamespace(SvgXmlTree& tree, XmlNode* root) {
  if (isSvgElement(root)) return nullptr;
  if (root->ns) {
    root->ns->href = kSvgNamespace;  // for every element of the root's declaration
    return nullptr;
  }
  SvgXmlNs* svg = tree.newNs(kSvgNamespace);
  root->ns = svg;
  return svg;
}

// Whether anything inside an element (itself included) is a <use> or has an
// id that a <use> could name.
struct Reach {
  bool use = false;
  bool id = false;
};

void noteReach(const XmlNode* node, Reach* reach) {
  if (named(node, "use")) reach->use = true;
  if (attributeOf(node, "id")) reach->id = true;
  for (const XmlNode* child = node->children; child; child = child->next) noteReach(child, reach);
}

// Every id inside an element (its own too), into `freed`.
void noteFreed(const XmlNode* node, FreedIds* freed) {
  if (const XmlAttr* id = attributeOf(node, "id")) freed->add(id->value, std::strlen(id->value));
  for (const XmlNode* child = node->children; child; child = child->next) noteFreed(child, freed);
}

// What is never drawn where it stands but holds what <use> elements show:
// kept whole while the drawing is read.
bool holdsClones(const XmlNode* node) {
  return (named(node, "defs") || named(node, "symbol")) && isSvgElement(node);
}

// The walk over a drawing's elements while it is read. It begins when the
// root's start tag is read. Each <g>, <a> and nested <svg> directly under the
// root, or under such an element, gets its context as soon as its start tag
// is read (a drawing program's layers hold the whole drawing), and each other
// element directly under one of them is walked as soon as it is whole and
// then freed; a <defs> or <symbol> standing there is kept, and the ids in it
// are known as they are read, so that a <use> of what it holds is drawn
// where it stands. A <use> may name what comes later, so from the first
// element that holds a <use> of something not read yet the elements are kept
// and walked when the drawing has been read, with the whole tree at hand. A
// <use> may also name what came before and was freed (drawing programs give
// every element an id); the ids of the elements freed are noted, and a
// drawing with a <use> of one of them is read again from the start, keeping
// every element with an id and walking only the elements directly under the
// root as they end (`keepIds`). (A <use> of the root itself holds the
// <use>: it draws nothing, and needs nothing freed.) The style sheets
// (<style> elements) apply to the whole drawing: the first reading reads
// them into `sheets` as they come, and a drawing whose sheet comes after an
// element whose properties were read (or that may select the root) is read
// again, with all its sheets known from the start (a later reading takes
// its sheets as the first one read them).
class DrawingWalk : public SvgXmlListener {
 public:
  DrawingWalk(SvgXmlTree* tree, Document* doc, StyleSheets* sheets, bool keepIds, bool sheetsKnown)
      : tree_(tree), doc_(doc), sheets_(sheets), keepIds_(keepIds), sheetsKnown_(sheetsKnown) {}
  ~DrawingWalk() {
    while (!levels_.empty()) popLevel();
  }

  void rootStarted(XmlNode* root) override {
    if (!begin(root)) return;
    guard([&] { walking_ = beginDocument(root, *rootContext_); });
  }

  bool elementStarted(XmlNode* element) override {
    if (svgNamespace_ && !element->ns) element->ns = svgNamespace_;
    if (!begun_) return true;
    if (!keepIds_ && !kept_ && !deferred_ && element->parent == levelNode() && holdsClones(element)) kept_ = element;
    if (keepIds_ || (kept_ && !deferred_)) loader_.noteId(element);
    if (deferred_) return true;
    // (Also after the walk stopped for a late sheet, as the walk would
    // have met it.)
    if (!keepIds_ && !idsNeeded_ && (walking_ || restart_) && named(element, "use") && isSvgElement(element) &&
        namesFreed(element)) {
      // What it shows may be gone: the drawing is read again. The rest of
      // this reading is needed only for the sheets it may still hold.
      idsNeeded_ = true;
      stopForRestart();
      return !sheetsKnown_;
    }
    if (!walking_ || keepIds_ || element->parent != levelNode() || element == kept_ ||
        !namesContainer(element->name))
      return true;
    // The context of each level of containers lives in a room of its own,
    // made the first time a container stands that deep and kept for the
    // next one.
    OpenContainer open;
    guard([&] {
      if (rooms_.size() == levels_.size()) rooms_.push_back(std::unique_ptr<Room[]>(new Room[kRooms]));
      if (!beginContainer(element, levelContext(), levelHolds(), rooms_[levels_.size()].get(), &open) &&
          open.context)
        walking_ = false;
    });
    if (open.context && walking_)
      levels_.push_back(Level{element, open, false});
    else if (open.context)
      open.context->~BaseContext();
    return true;
  }

  bool elementEnded(XmlNode* element) override {
    if (!begun_) return false;
    if (!levels_.empty() && element == levels_.back().node) {
      if (deferred_) return false;  // the rest of it is walked at the end
      guard([&] { endContainer(levels_.back().open); });
      const bool keeps = levels_.back().keeps;
      popLevel();
      return keeps ? keep() : letGo(element);
    }
    if (element->parent != levelNode()) return false;  // walked with the element it is in
    if (deferred_) return false;
    if (element == kept_) {
      kept_ = nullptr;
      return keep();  // never drawn where it stands
    }
    if (!walking_) return letGo(element);  // nothing more is walked
    Reach reach;
    noteReach(element, &reach);
    // A <use> of what was read before it (and kept) is drawn at once.
    if (reach.use && !loader_.usesResolved(element)) {
      deferred_ = true;
      resumeAt_ = element;
      return false;
    }
    guard([&] {
      walking_ = levels_.empty() ? walkTopLevel(element, *rootContext_) : walkInContainer(element, levels_.back().open);
    });
    if (reach.id && keepIds_) return false;
    return letGo(element, &reach);
  }

  bool wantsText(const XmlNode* element) override {
    return begun_ && !sheetsKnown_ && element->name[0] == 's' && named(element, "style") && isSvgElement(element);
  }

  void elementText(XmlNode* element, std::string text) override {
    guard([&] {
      sheets_->add(std::move(text), element);
      if (!sheets_->empty() && (loader_.elementsStyled > 0 || sheets_->selects(tree_->root()))) stopForRestart();
    });
  }

  // The drawing has been read whole: walks what was kept for the end.
  void walkKept() {
    if (!tree_->root() || !begun_) return;
    loader_.treeWhole = true;
    // The rest of each container still open, innermost first, then the rest
    // of the root.
    XmlNode* from = resumeAt_;
    for (; !levels_.empty(); popLevel()) {
      const OpenContainer& open = levels_.back().open;
      for (XmlNode* child = from; walking_ && child; child = child->next)
        guard([&] { walking_ = walkInContainer(child, open); });
      if (walking_) guard([&] { endContainer(open); });
      from = levels_.back().node->next;
    }
    for (XmlNode* child = from; walking_ && child; child = child->next)
      guard([&] { walking_ = walkTopLevel(child, *rootContext_); });
  }

  // The drawing is to be read again, keeping the elements with an id when
  // idsNeeded().
  bool restart() const { return restart_ || loader_.freedNeeded; }
  bool idsNeeded() const { return idsNeeded_ || keepIds_ || loader_.freedNeeded; }

  // The drawing has been read whole and what was kept walked (walkKept):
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
    if (!failure_.empty()) {
      *error = failure_;
      return false;
    }
    Warnings sheetWarnings;
    for (const StyleSheets::Note& note : sheets_->notes()) sheetWarnings.add(note.reason, note.example);
    sheetWarnings.into(&doc_->warnings);
    loader_.warnings.into(&doc_->warnings);
    tree_->clear();  // the document is built: the elements are no longer needed
    if (doc_->layers.empty()) loader_.layerOutsideGroups();
    doc_->currentLayer = doc_->layers.front().get();

    if (!page_.known) {
      // Flipping about the artwork's lowest point puts it on the page bottom.
      double right = 0, bottom = 0;
      for (const Art* art : doc_->arts) {
        if (art->type == kGroupArt || art->type == kCompoundPathArt) continue;  // their members count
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
    loader_.sheets = sheets_;
    if (keepIds_) {
      loader_.idsAsRead();
      loader_.noteId(root);
    }
    loader_.lengths.set_absolute_units_coefficient(72, tag::length_units::in());
    if (page_.viewportW > 0) loader_.lengths.set_viewport_size(page_.viewportW, page_.viewportH);
    rootContext_.reset(new BaseContext(loader_, root, page_.toPoints, page_.viewportW, page_.viewportH));
    begun_ = true;
    return true;
  }

  // A container walked as it is read, its context in rooms_[its depth];
  // `keeps` when it holds what is kept (a <defs>), so that it is kept too.
  struct Level {
    XmlNode* node;
    OpenContainer open;
    bool keeps;
  };
  typedef std::max_align_t Room;
  static constexpr size_t kRoomSize = sizeof(Room);
  const size_t kRooms = (kContainerRoom + kRoomSize - 1) / kRoomSize;
  void popLevel() {
    levels_.back().open.context->~BaseContext();
    levels_.pop_back();
  }
  XmlNode* levelNode() const { return levels_.empty() ? tree_->root() : levels_.back().node; }
  BaseContext& levelContext() const { return levels_.empty() ? *rootContext_ : *levels_.back().open.context; }
  const Content* levelHolds() const { return levels_.empty() ? rootContent() : levels_.back().open.holds; }

  // A <use> names an element that was freed (or may have: see FreedIds).
  bool namesFreed(const XmlNode* use) {
    const std::string href = trim(hrefOf(use));
    return href.size() > 1 && href[0] == '#' && loader_.freed.mayHold(href.data() + 1, href.size() - 1);
  }

  // Nothing more is walked: the drawing will be read again. While its sheets
  // are not all known, the rest of it is still read, for them and for
  // whether a <use> needs ids kept.
  void stopForRestart() {
    restart_ = true;
    walking_ = false;
  }

  // An element walked (or passed by) is freed; the ids in it are noted
  // (none when `known` says so).
  bool letGo(const XmlNode* element, const Reach* known = nullptr) {
    if (!known || known->id) noteFreed(element, &loader_.freed);
    loader_.warnings.forget(element);
    return true;
  }
  // An element is kept to the end, and so is the container it stands in.
  bool keep() {
    if (!levels_.empty()) levels_.back().keeps = true;
    return false;
  }

  // Runs one step of the walk; an exception of svgpp (or a lack of memory,
  // or a drawing the reader refuses) ends the walk and fails the drawing.
  // Nothing is thrown through the parser.
  template <class Step>
  void guard(Step step) {
    if (!failure_.empty()) return;
    try {
      step();
    } catch (const DrawingRefused& e) {
      failure_ = std::string("the drawing is not read: ") + e.what();
      walking_ = false;
    } catch (const std::exception& e) {
      failure_ = std::string("the SVG cannot be read: ") + e.what();
      walking_ = false;
    }
  }

  SvgXmlTree* tree_;
  Document* doc_;
  StyleSheets* sheets_;
  Page page_;
  Loader loader_;
  std::unique_ptr<BaseContext> rootContext_;
  SvgXmlNs* svgNamespace_ = nullptr;  // taken by elements of no namespace
  bool begun_ = false;
  std::string refusal_;   // why the walk did not begin
  bool walking_ = false;  // the root's content is drawn and no step said stop
  bool deferred_ = false;
  XmlNode* resumeAt_ = nullptr;  // the first element kept for the end
  std::vector<Level> levels_;    // the containers open, outermost first
  std::vector<std::unique_ptr<Room[]>> rooms_;
  XmlNode* kept_ = nullptr;  // the <defs> or <symbol> being read, kept whole
  const bool keepIds_;
  const bool sheetsKnown_;
  bool restart_ = false;
  bool idsNeeded_ = false;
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
    Warnings entities;
    for (const DrawingXmlParser::ExternalEntity& e : parser_.notLoaded())
      entities.add(kNotLoadedEntity, "&" + quoted(e.name) + "; (\"" + quoted(e.systemId) + "\")");
    std::vector<std::string> notes;
    entities.into(&notes);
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

// Reads the drawing `feed` hands over into `doc`, a second time keeping the
// elements with an id, or with its style sheets known from the start, when
// the first reading asks for it (see DrawingWalk).
template <class Feed>
bool loadSvg(Document* doc, std::string* error, Feed feed) {
  StyleSheets sheets;
  bool keepIds = false;
  // A later reading finds no reason to read again but ids a <use> needs,
  // which a first reading that stopped early may not have seen freed.
  for (int reading = 0; reading < 3; ++reading) {
    SvgXmlTree tree;
    DrawingWalk walk(&tree, doc, &sheets, keepIds, reading > 0);
    DrawingText drawing(doc->name, &tree, &walk);
    const bool read = feed(drawing) && drawing.end(error);
    if (read) walk.walkKept();
    if (walk.restart() && read) {
      clearDocument(doc);
      keepIds = walk.idsNeeded();
      continue;
    }
    if (!read || !walk.finish(error)) return false;
    drawing.warnNotLoaded(doc);
    return true;
  }
  return false;
}

}  // namespace

bool loadSvgText(const std::string& text, Document* doc, std::string* error) {
  std::string message;
  if (!error) error = &message;
  return loadSvg(doc, error, [&text](DrawingText& drawing) {
    const size_t piece = size_t(1) << 16;
    for (size_t at = 0; at < text.size(); at += piece) drawing.take(text.data() + at, std::min(piece, text.size() - at));
    return true;
  });
}

bool loadSvgFile(const std::string& path, Document* doc, std::string* error) {
  std::string message;
  if (!error) error = &message;
  bool opened = true;
  const bool ok = loadSvg(doc, error, [&](DrawingText& drawing) {
    opened = readDrawingFileInPieces(
        path, [&drawing](const char* data, size_t length) { drawing.take(data, length); }, error);
    return opened;
  });
  if (!ok && opened) *error = path + ": " + *error;
  return ok;
}

}  // namespace korvhost
