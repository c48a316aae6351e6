// The host's open document: opening from SVG, handles, selection and bounds.
#include "platform/host/document.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/host/svgload.h"

namespace korvhost {

const AIPathStyle kPlainPathStyle{};

namespace {

// The open document's art, found by address (open addressing; a slot keeps
// the art's position in the document's list, plus one, and a check compares
// the art at that position: four bytes a slot, for a table at least twice
// the size of the list): every host call checks its handle here.
class ArtSet {
 public:
  // The set of `doc`'s art, kept in its memory. A document holds fewer art
  // objects than a slot can count (addArt sees to it).
  void assign(Document& doc) {
    arts_ = &doc.arts;
    count_ = doc.arts.size();
    size_t bits = 4;
    while ((size_t(1) << bits) < doc.arts.size() * 2) ++bits;
    shift_ = 64 - bits;
    slots_ = Slots(size_t(1) << bits, 0, ArenaAllocator<uint32_t>(&doc.memory));
    for (size_t k = 0; k < doc.arts.size(); ++k) {
      size_t i = slot(doc.arts[k]);
      while (slots_[i]) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = uint32_t(k + 1);
    }
  }
  void clear() {
    slots_ = Slots();
    arts_ = nullptr;
    count_ = 0;
  }
  // The position of `art` in the document's list, or -1 when it is none of
  // its art.
  long find(const Art* art) const {
    if (!art || slots_.empty()) return -1;
    for (size_t i = slot(art);; i = (i + 1) & (slots_.size() - 1)) {
      const uint32_t s = slots_[i];
      if (!s) return -1;
      if ((*arts_)[s - 1] == art) return (long)(s - 1);
    }
  }
  // The art at `position` of the list, or null past the art of the set.
  const Art* at(size_t position) const { return position < count_ ? (*arts_)[position] : nullptr; }

 private:
  size_t slot(const Art* art) const {
    return (size_t)(((uint64_t)reinterpret_cast<uintptr_t>(art) * UINT64_C(0x9E3779B97F4A7C15)) >> shift_);
  }
  typedef std::vector<uint32_t, ArenaAllocator<uint32_t>> Slots;
  Slots slots_;  // 0 for an empty slot
  const ArtRow* arts_ = nullptr;
  size_t count_ = 0;
  unsigned shift_ = 60;
};

struct DocumentState {
  std::unique_ptr<Document> doc;
  ArtSet liveArts;
  // The last handle checked and its position: the plug-in asks several
  // things of one path in a row, and mostly takes the paths in document
  // order or in some other order of even steps.
  const Art* lastChecked = nullptr;
  size_t lastPosition = 0;
  size_t lastJump = 1;  // the last step other than 1, modulo 2^64
  int redraws = 0;
};

DocumentState& D() {
  static DocumentState state;
  return state;
}

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void adopt(std::unique_ptr<Document> doc) {
  D().liveArts.assign(*doc);
  D().lastChecked = nullptr;
  D().lastPosition = 0;
  D().lastJump = 1;
  D().doc = std::move(doc);
  D().redraws = 0;
}

// A document that failed to load still opens, empty, so that the plug-in
// sees "nothing selected" rather than "no document".
std::unique_ptr<Document> emptyDocument(const std::string& path, const std::string& name) {
  auto doc = std::make_unique<Document>();
  doc->path = path;
  doc->name = name;
  doc->currentLayer = addLayer(doc.get(), "Layer 1");
  return doc;
}

bool finishOpen(std::unique_ptr<Document> doc, bool ok, const std::string& path, std::string* error) {
  if (!ok) doc = emptyDocument(path, doc->name);
  adopt(std::move(doc));
  if (ok && error) error->clear();
  return ok;
}

void setSelected(Art* art, bool on) {
  art->selected = on;
  for (Art* child : art->children) setSelected(child, on);
}

void extend(AIRealRect* r, bool* any, AIReal x, AIReal y) {
  if (!*any) {
    *r = {x, y, x, y};
    *any = true;
    return;
  }
  r->left = std::min(r->left, x);
  r->right = std::max(r->right, x);
  r->bottom = std::min(r->bottom, y);
  r->top = std::max(r->top, y);
}

void collectBounds(const Art& art, bool withStroke, AIRealRect* r, bool* any) {
  if (art.type == kGroupArt || art.type == kCompoundPathArt) {
    for (const Art* child : art.children) collectBounds(*child, withStroke, r, any);
    return;
  }
  if (art.type != kPathArt) {
    extend(r, any, art.box.left, art.box.top);
    extend(r, any, art.box.right, art.box.bottom);
    return;
  }
  AIRealRect own;
  if (!art.segments.bounds(art.closed, &own)) return;
  if (withStroke && art.style->strokePaint && art.style->stroke.width > 0) {
    AIReal h = art.style->stroke.width * 0.5f;
    own.left -= h;
    own.right += h;
    own.bottom -= h;
    own.top += h;
  }
  extend(r, any, own.left, own.top);
  extend(r, any, own.right, own.bottom);
}

}  // namespace

ArtRow::~ArtRow() { std::free(at_); }

void ArtRow::push_back(Art* art) {
  if (size_ == room_) {
    if (room_ == UINT32_MAX) throw std::bad_alloc();
    const uint32_t room = room_ == 0 ? 4 : room_ > UINT32_MAX / 2 ? UINT32_MAX : 2 * room_;
    void* grown = std::realloc(at_, room * sizeof(Art*));
    if (!grown) throw std::bad_alloc();
    at_ = static_cast<Art**>(grown);
    room_ = room;
  }
  at_[size_++] = art;
}

Document::~Document() {
  for (Art* art : arts) art->~Art();
}

void clearDocument(Document* doc) {
  for (Art* art : doc->arts) art->~Art();
  doc->arts.clear();
  doc->layers.clear();
  doc->currentLayer = nullptr;
  doc->lastStyle = nullptr;
  doc->warnings.clear();
  doc->width = doc->height = 0;
  doc->memory.release();
}

Art* addArt(Document* doc) {
  if (doc->arts.size() >= kMostArts) return nullptr;
  void* at = doc->memory.allocate(sizeof(Art), alignof(Art));
  if (!at) return nullptr;
  Art* art = new (at) Art();
  try {
    doc->arts.push_back(art);
  } catch (const std::bad_alloc&) {
    art->~Art();
    return nullptr;
  }
  return art;
}

Layer* addLayer(Document* doc, const std::string& title) {
  doc->layers.push_back(std::make_unique<Layer>());
  Layer* layer = doc->layers.back().get();
  layer->title = title;
  return layer;
}

const AIPathStyle* keepStyle(Document* doc, const AIPathStyle& style) {
  if (doc->lastStyle && std::memcmp(doc->lastStyle, &style, sizeof style) == 0) return doc->lastStyle;
  void* at = doc->memory.allocate(sizeof style, alignof(AIPathStyle));
  if (!at) throw std::bad_alloc();
  doc->lastStyle = static_cast<const AIPathStyle*>(std::memcpy(at, &style, sizeof style));
  return doc->lastStyle;
}

const char* keepText(Document* doc, const std::string& text) {
  if (text.empty()) return "";
  char* kept = static_cast<char*>(doc->memory.allocate(text.size() + 1, 1));
  if (!kept) throw std::bad_alloc();
  std::memcpy(kept, text.c_str(), text.size() + 1);
  return kept;
}

bool openDocument(const std::string& path, std::string* error) {
  auto doc = std::make_unique<Document>();
  doc->path = path;
  doc->name = baseName(path);
  std::string message;
  bool ok = loadSvgFile(path, doc.get(), &message);
  if (!ok && error) *error = message;
  return finishOpen(std::move(doc), ok, path, error);
}

bool openDocumentFromText(const std::string& svg, const std::string& name, std::string* error) {
  auto doc = std::make_unique<Document>();
  doc->name = name;
  std::string message;
  bool ok = loadSvgText(svg, doc.get(), &message);
  if (!ok && error) *error = message;
  return finishOpen(std::move(doc), ok, "", error);
}

void closeDocument() {
  D().liveArts.clear();
  D().lastChecked = nullptr;
  D().doc.reset();
  D().redraws = 0;
}

Document* document() { return D().doc.get(); }

void selectAll() {
  if (!D().doc) return;
  for (auto& art : D().doc->arts) art->selected = true;
}

void deselectAll() {
  if (!D().doc) return;
  for (auto& art : D().doc->arts) art->selected = false;
}

void selectArt(Art* art) {
  if (D().liveArts.find(art) >= 0) setSelected(art, true);
}

Art* findArt(const std::string& id) {
  if (!D().doc || id.empty()) return nullptr;
  for (auto& art : D().doc->arts)
    if (id == art->id) return art;
  return nullptr;
}

bool selectArtById(const std::string& id) {
  Art* art = findArt(id);
  if (art) selectArt(art);
  return art != nullptr;
}

AIArtHandle artHandle(Art* art) { return reinterpret_cast<AIArtHandle>(art); }

Art* artFromHandle(AIArtHandle handle) {
  Art* art = reinterpret_cast<Art*>(handle);
  DocumentState& d = D();
  if (!art) return nullptr;
  if (art == d.lastChecked) return art;
  // The next one in the list, or as far on as the last step that was not
  // to the next one went (an order that runs backwards, down the columns of
  // a grid, or along the rows of a tile, from one row to the next); any
  // other is looked up.
  size_t position = d.lastPosition + 1;
  if (d.liveArts.at(position) != art) {
    position = d.lastPosition + d.lastJump;  // wraps below zero: at() finds nothing there
    if (d.liveArts.at(position) != art) {
      const long found = d.liveArts.find(art);
      if (found < 0) return nullptr;
      position = (size_t)found;
    }
    d.lastJump = position - d.lastPosition;
  }
  d.lastChecked = art;
  d.lastPosition = position;
  return art;
}

AILayerHandle layerHandle(Layer* layer) { return reinterpret_cast<AILayerHandle>(layer); }

Layer* layerFromHandle(AILayerHandle handle) {
  if (!handle || !D().doc) return nullptr;
  for (auto& layer : D().doc->layers)
    if (reinterpret_cast<AILayerHandle>(layer.get()) == handle) return layer.get();
  return nullptr;
}

AIRealRect artBounds(const Art& art) {
  AIRealRect r{};
  bool any = false;
  collectBounds(art, true, &r, &any);
  return r;
}

AIRealRect artGeometryBounds(const Art& art) {
  AIRealRect r{};
  bool any = false;
  collectBounds(art, false, &r, &any);
  return r;
}

void noteRedraw() { ++D().redraws; }
int redrawCount() { return D().redraws; }

}  // namespace korvhost
