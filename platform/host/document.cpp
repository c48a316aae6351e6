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

struct DocumentState {
  std::unique_ptr<Document> doc;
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

// The open document's list of art, or null.
const ArtTable* openArts() { return D().doc ? &D().doc->arts : nullptr; }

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

// The bounds of art without members: a path's curves (widened by half its
// stroke when `withStroke`), the box of text or an image.
void collectLeafBounds(const Art& art, bool withStroke, AIRealRect* r, bool* any) {
  AIRealRect own;
  if (!art.segments.bounds(art.closed, &own)) return;
  if (withStroke && art.type == kPathArt && art.style->strokePaint && art.style->stroke.width > 0) {
    AIReal h = art.style->stroke.width * 0.5f;
    own.left -= h;
    own.right += h;
    own.bottom -= h;
    own.top += h;
  }
  extend(r, any, own.left, own.top);
  extend(r, any, own.right, own.bottom);
}

bool hasMembers(const Art& art) { return art.type == kGroupArt || art.type == kCompoundPathArt; }

void collectBounds(const Art& art, bool withStroke, AIRealRect* r, bool* any) {
  if (!hasMembers(art)) {
    collectLeafBounds(art, withStroke, r, any);
    return;
  }
  const ArtTable* arts = openArts();
  const long at = arts ? arts->find(&art) : -1;
  if (at < 0) return;
  for (size_t k = (size_t)at + 1; k < art.end; ++k) {
    const Art& member = *(*arts)[k];
    if (!hasMembers(member)) collectLeafBounds(member, withStroke, r, any);
  }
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

Document::~Document() { arts.clear(); }

void clearDocument(Document* doc) {
  doc->arts.clear();
  doc->layers.clear();
  doc->currentLayer = nullptr;
  doc->lastStyle = nullptr;
  doc->warnings.clear();
  doc->width = doc->height = 0;
  doc->memory.release();
}

Art* ArtTable::add(BlockArena* memory) {
  if (size_ >= kMostArts) return nullptr;
  const size_t chunk = chunkOf(size_);
  if (!chunks_[chunk]) {
    void* at = memory->allocate(chunkRoom(chunk) * sizeof(Art), alignof(Art));
    if (!at) return nullptr;
    chunks_[chunk] = static_cast<Art*>(at);
  }
  Art* art = new ((*this)[size_]) Art();
  art->end = uint32_t(++size_);
  return art;
}

long ArtTable::find(const Art* art) const {
  const uintptr_t at = reinterpret_cast<uintptr_t>(art);
  for (size_t chunk = 0; chunk < kChunks && chunks_[chunk]; ++chunk) {
    const uintptr_t first = reinterpret_cast<uintptr_t>(chunks_[chunk]);
    if (at < first || at - first >= chunkRoom(chunk) * sizeof(Art)) continue;
    if ((at - first) % sizeof(Art) != 0) return -1;
    const size_t position = chunkStart(chunk) + (at - first) / sizeof(Art);
    return position < size_ ? (long)position : -1;
  }
  return -1;
}

void ArtTable::clear() {
  for (Art* art : *this) art->~Art();
  for (Art*& chunk : chunks_) chunk = nullptr;
  size_ = 0;
}

Art* addArt(Document* doc, short type, Layer* layer, Art* parent) {
  if (!parent) {
    // Room in the layer's row first: the art is there, or not at all.
    try {
      layer->arts.push_back(nullptr);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  Art* art = doc->arts.add(&doc->memory);
  if (!art) {
    if (!parent) layer->arts.pop_back();
    return nullptr;
  }
  art->type = (uint8_t)type;
  art->layer = layer;
  art->parent = parent;
  if (!parent) layer->arts.back() = art;
  for (Art* holder = parent; holder; holder = holder->parent) holder->end = art->end;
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
  const ArtTable* arts = openArts();
  const long at = arts ? arts->find(art) : -1;
  if (at < 0) return;
  for (size_t k = (size_t)at; k < art->end; ++k) (*arts)[k]->selected = true;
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
  const ArtTable* arts = openArts();
  if (!arts) return nullptr;
  auto at = [arts](size_t position) { return position < arts->size() ? (*arts)[position] : nullptr; };
  size_t position = d.lastPosition + 1;
  if (at(position) != art) {
    position = d.lastPosition + d.lastJump;  // wraps below zero: at() finds nothing there
    if (at(position) != art) {
      const long found = arts->find(art);
      if (found < 0) return nullptr;
      position = (size_t)found;
    }
    d.lastJump = position - d.lastPosition;
  }
  d.lastChecked = art;
  d.lastPosition = position;
  return art;
}

Art* firstMember(const Art* art) {
  const ArtTable* arts = openArts();
  const long at = arts ? arts->find(art) : -1;
  return at >= 0 && art->end > (size_t)at + 1 ? (*arts)[(size_t)at + 1] : nullptr;
}

Art* nextSibling(const Art* art) {
  const ArtTable* arts = openArts();
  if (!arts || arts->find(art) < 0) return nullptr;
  if (art->parent) return art->end < art->parent->end ? (*arts)[art->end] : nullptr;
  // The layer's row is in document order: the art is found by its position.
  const ArtRow& row = art->layer->arts;
  const size_t position = (size_t)arts->find(art);
  size_t low = 0, high = row.size();
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    if ((size_t)arts->find(row[mid]) < position)
      low = mid + 1;
    else
      high = mid;
  }
  return low + 1 < row.size() && row[low] == art ? row[low + 1] : nullptr;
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
