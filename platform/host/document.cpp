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
  // Where the records that follow the last one checked in its chunk end
  // (at the chunk's end or the table's): the next handle asked about is
  // mostly the record right after it.
  const Art* runEnd = nullptr;
  size_t lastJump = 1;  // the last step other than 1, modulo 2^64
  int redraws = 0;
  uint32_t changes = 0;  // documentChangeCount
};

// Constant-initialised: asked for on every call of the art suites, it
// needs no guard.
constinit DocumentState gDocumentState;

inline DocumentState& D() { return gDocumentState; }

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void adopt(std::unique_ptr<Document> doc) {
  noteDocumentChanged();
  D().lastChecked = D().runEnd = nullptr;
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
inline void collectLeafBounds(const Art& art, bool withStroke, AIRealRect* r, bool* any) {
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

// Art of `type` holds members: a group or compound path.
bool holdsMembers(int type) { return type == kGroupArt || type == kCompoundPathArt; }
bool hasMembers(const Art& art) { return holdsMembers(art.type); }

// The group or compound path that holds the art at `position`, or null: the
// nearest art before it one less deep (the art between them is its group's
// and deeper).
Art* holderOf(const ArtTable& arts, size_t position) {
  const Art* art = arts[position];
  if (art->depth == 0) return nullptr;
  for (size_t k = position; k-- > 0;)
    if (arts[k]->depth == art->depth - 1) return arts[k];
  return nullptr;
}

// The run of top-level art that holds `position`: the last one that begins
// at or before it; null when none does.
const LayerRun* runAt(const Row<LayerRun>& runs, uint32_t position) {
  const LayerRun* after = std::upper_bound(runs.begin(), runs.end(), position,
                                           [](uint32_t p, const LayerRun& run) { return p < run.position; });
  return after == runs.begin() ? nullptr : after - 1;
}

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

Document::~Document() { arts.clear(); }

void clearDocument(Document* doc) {
  doc->arts.clear();
  doc->ids.clear();
  doc->layerRuns.clear();
  doc->layers.clear();
  doc->currentLayer = nullptr;
  doc->lastStyle = nullptr;
  doc->holders.clear();
  doc->warnings.clear();
  doc->hiddenArt = 0;
  doc->width = doc->height = 0;
  doc->memory.release();
}

Art* ArtTable::add(BlockArena* memory) {
  if (size_ >= kMostArts) return nullptr;
  if (next_ == chunkEnd_) {
    const size_t chunk = chunkOf(size_);
    if (!chunks_[chunk]) {
      void* at = memory->allocate(chunkRoom(chunk) * sizeof(Art), alignof(Art));
      if (!at) return nullptr;
      chunks_[chunk] = static_cast<Art*>(at);
    }
    next_ = (*this)[size_];
    chunkEnd_ = chunks_[chunk] + chunkRoom(chunk);
  }
  Art* art = new (next_++) Art();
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

const Art* ArtTable::runEnd(size_t i) const {
  const size_t chunk = chunkOf(i);
  return chunks_[chunk] + (std::min(size_, chunkStart(chunk) + chunkRoom(chunk)) - chunkStart(chunk));
}

void ArtTable::clear() {
  for (Art* art : *this) art->~Art();
  for (Art*& chunk : chunks_) chunk = nullptr;
  size_ = 0;
  next_ = chunkEnd_ = nullptr;
}

Art* addArt(Document* doc, short type, Layer* layer, Art* parent, const std::string& id) {
  noteDocumentChanged();
  // Most art is a shape at layer level, in the run of its layer that the
  // art before it is in: no row to grow, no group to end with it.
  if (!parent && id.empty() && !holdsMembers(type) && doc->holders.empty() && !doc->layerRuns.empty() &&
      doc->layerRuns.back().layer == layer) {
    Art* art = doc->arts.add(&doc->memory);
    if (art) art->type = (uint8_t)type;
    return art;
  }
  // Room in the rows first: the art is in all of them, or in none.
  const uint32_t position = (uint32_t)doc->arts.size();
  const bool named = !id.empty();
  const bool newRun = !parent && (doc->layerRuns.empty() || doc->layerRuns.back().layer != layer);
  int taken = 0;  // rows that took the art
  auto takeBack = [&] {
    if (taken > 1 && newRun) doc->layerRuns.pop_back();
    if (taken > 0 && named) doc->ids.pop_back();
    return nullptr;
  };
  try {
    if (named) doc->ids.push_back(ArtId{position, keepText(doc, id)});
    taken = 1;
    if (newRun) doc->layerRuns.push_back(LayerRun{position, layer});
    taken = 2;
  } catch (const std::bad_alloc&) {
    return takeBack();
  }
  // The groups that hold it hold the art before it, or are that art.
  std::vector<Art*>& holders = doc->holders;
  while (!holders.empty() && holders.back() != parent) holders.pop_back();
  if (parent && holders.empty()) {
    for (Art* holder = parent; holder; holder = holderOf(doc->arts, (size_t)doc->arts.find(holder)))
      holders.insert(holders.begin(), holder);
  }
  const bool holds = holdsMembers(type);
  if (holds) {
    try {
      holders.reserve(holders.size() + 1);
    } catch (const std::bad_alloc&) {
      return takeBack();
    }
  }
  Art* art = doc->arts.add(&doc->memory);
  if (!art) return takeBack();
  art->type = (uint8_t)type;
  art->depth = (uint16_t)holders.size();
  for (Art* holder : holders) holder->end = art->end;
  if (holds) holders.push_back(art);
  return art;
}

Layer* addLayer(Document* doc, const std::string& title) {
  noteDocumentChanged();
  doc->layers.push_back(std::make_unique<Layer>());
  Layer* layer = doc->layers.back().get();
  layer->title = title;
  return layer;
}

const AIPathStyle* keepStyle(Document* doc, const AIPathStyle& style) {
  noteDocumentChanged();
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
  noteDocumentChanged();
  D().lastChecked = D().runEnd = nullptr;
  D().doc.reset();
  D().redraws = 0;
}

Document* document() { return D().doc.get(); }

void selectAll() {
  noteDocumentChanged();
  if (!D().doc) return;
  for (auto& art : D().doc->arts) art->selected = true;
}

void deselectAll() {
  noteDocumentChanged();
  if (!D().doc) return;
  for (auto& art : D().doc->arts) art->selected = false;
}

void selectArt(Art* art) {
  noteDocumentChanged();
  const ArtTable* arts = openArts();
  const long at = arts ? arts->find(art) : -1;
  if (at < 0) return;
  for (size_t k = (size_t)at; k < art->end; ++k) (*arts)[k]->selected = true;
}

Art* findArt(const std::string& id) {
  if (!D().doc || id.empty()) return nullptr;
  for (const ArtId& given : D().doc->ids)
    if (id == given.id) return D().doc->arts[given.position];
  return nullptr;
}

bool selectArtById(const std::string& id) {
  Art* art = findArt(id);
  if (art) selectArt(art);
  return art != nullptr;
}

AIArtHandle artHandle(Art* art) { return reinterpret_cast<AIArtHandle>(art); }

namespace {

// artFromHandle for a handle other than the last one checked and the one
// after it: found where the order of the handles asked about says, or
// looked up; null for no art of the open document.
[[gnu::noinline]] Art* findHandled(Art* art) {
  DocumentState& d = D();
  const ArtTable* arts = openArts();
  if (!arts) return nullptr;
  // The next one in the list (across a chunk's end), or as far on as the
  // last step that was not to the next one went (an order that runs
  // backwards, down the columns of a grid, or along the rows of a tile,
  // from one row to the next); any other is looked up.
  auto at = [arts](size_t k) { return k < arts->size() ? (*arts)[k] : nullptr; };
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
  d.runEnd = arts->runEnd(position);
  return art;
}

}  // namespace

Art* artFromHandle(AIArtHandle handle) {
  Art* art = reinterpret_cast<Art*>(handle);
  DocumentState& d = D();
  if (!art) return nullptr;
  if (art == d.lastChecked) return art;
  // The plug-in mostly asks about the art in document order.
  if (!d.lastChecked || art != d.lastChecked + 1 || art >= d.runEnd) return findHandled(art);
  d.lastChecked = art;
  ++d.lastPosition;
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
  // Right after it, unless its group ended there.
  if (art->depth > 0) {
    Art* next = art->end < arts->size() ? (*arts)[art->end] : nullptr;
    return next && next->depth == art->depth ? next : nullptr;
  }
  // The top-level art after it is the next one of its layer, unless another
  // layer's run starts there: then the next run of its layer starts it.
  if (art->end >= arts->size()) return nullptr;
  const Row<LayerRun>& runs = D().doc->layerRuns;
  const LayerRun* run = runAt(runs, art->end);
  const LayerRun* own = runAt(runs, (uint32_t)arts->find(art));
  if (!own) return nullptr;
  for (; run != runs.end(); ++run)
    if (run->layer == own->layer) return (*arts)[std::max<size_t>(run->position, art->end)];
  return nullptr;
}

Art* artParent(const Art* art) {
  const ArtTable* arts = openArts();
  const long at = arts ? arts->find(art) : -1;
  return at < 0 ? nullptr : holderOf(*arts, (size_t)at);
}

Layer* artLayer(const Art* art) {
  const ArtTable* arts = openArts();
  const long at = arts ? arts->find(art) : -1;
  // Top-level art starts every run: the run of its top-level art holds it.
  const LayerRun* run = at < 0 ? nullptr : runAt(D().doc->layerRuns, (uint32_t)at);
  return run ? run->layer : nullptr;
}

const char* artId(const Art* art) {
  const ArtTable* arts = openArts();
  const long at = arts ? arts->find(art) : -1;
  if (at < 0) return "";
  const Row<ArtId>& ids = D().doc->ids;
  const ArtId* found = std::lower_bound(ids.begin(), ids.end(), (uint32_t)at,
                                        [](const ArtId& given, uint32_t position) { return given.position < position; });
  return found != ids.end() && found->position == (uint32_t)at ? found->id : "";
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
  // Most art asked about is a path: its own bounds, without the walk.
  if (hasMembers(art))
    collectBounds(art, true, &r, &any);
  else
    collectLeafBounds(art, true, &r, &any);
  return r;
}

AIRealRect artGeometryBounds(const Art& art) {
  AIRealRect r{};
  bool any = false;
  collectBounds(art, false, &r, &any);
  return r;
}

uint32_t documentChangeCount() { return D().changes; }
void noteDocumentChanged() { ++D().changes; }

void noteRedraw() { ++D().redraws; }
int redrawCount() { return D().redraws; }

}  // namespace korvhost
