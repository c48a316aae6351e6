// The host's document: layers, art (groups, compound paths, paths of cubic
// segments, and the kinds of art the plug-in refuses to plot), path styles
// and the selection. Coordinates are document points with y upwards. The art,
// path, path-style, matching-art, layer and document suites answer from here;
// tests and the command line open, select and inspect through this API.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/host/blockarena.h"
#include "platform/host/pathsegments.h"
#include "platform/host/row.h"
#include "platform/sdk/AIArt.h"
#include "platform/sdk/AIMdMemory.h"
#include "platform/sdk/AIPath.h"
#include "platform/sdk/AIPathStyle.h"

namespace korvhost {

struct Layer;
struct Art;

// The paint of art that has none of its own: every part zero.
extern const AIPathStyle kPlainPathStyle;

// One art object, a record of the document's list of art (ArtTable), which
// holds the art in document order: a group or compound path is followed by
// its members, and theirs, up to `end`. A record takes 24 bytes, a group
// nothing more; what only some art has is kept beside the list (the SVG ids,
// the layers of the top-level art), and a path's anchors and its paint live
// in the document's memory too: a drawing of many small paths takes little
// more than its points.
struct Art {
  // The position in the document's list after the art's last member (its
  // own position + 1 for art without members).
  uint32_t end = 0;
  uint8_t type = kPathArt;
  bool closed : 1 = false;  // paths only
  bool guide : 1 = false;   // paths only
  bool selected : 1 = false;
  // How many groups and compound paths hold it (0 at layer level): its
  // group is the nearest art before it one less deep (artParent).
  uint16_t depth = 0;
  // A path's anchors; for text and images, the two corners of their box.
  PathSegments segments;
  // Its paint, kept in the document's memory and shared by the art after
  // it that has the same (keepStyle).
  const AIPathStyle* style = &kPlainPathStyle;
};
static_assert(sizeof(Art) == 24, "a drawing of many small paths takes little more than its points");

// The document's art in document order, in records of its memory: chunks
// of 1024 records, then each twice the one before, so that a record never
// moves (its address is the art's handle) and the art is told from any
// other address by the chunk it falls in.
class ArtTable {
 public:
  ArtTable() = default;
  ArtTable(const ArtTable&) = delete;
  ArtTable& operator=(const ArtTable&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Art* operator[](size_t i) const {
    const size_t chunk = chunkOf(i);
    return chunks_[chunk] + (i - chunkStart(chunk));
  }
  Art* front() const { return (*this)[0]; }
  Art* back() const { return (*this)[size_ - 1]; }
  // A new record at the end (a value-initialised art), in `memory`; null when
  // no memory can be had or the table holds kMostArts already.
  static constexpr size_t kMostArts = UINT32_MAX - 1;
  Art* add(BlockArena* memory);
  // The position of `art` in the table, or -1 when it is no art of the table
  // (any address may be asked about).
  long find(const Art* art) const;
  // The end of the records that lie one after another in memory from the
  // one at `i` (< size()): the end of its chunk, or of the table.
  const Art* runEnd(size_t i) const;
  // Ends every art and forgets it (the records' memory is the caller's).
  void clear();

  class iterator {
   public:
    typedef std::forward_iterator_tag iterator_category;
    typedef Art* value_type;
    typedef std::ptrdiff_t difference_type;
    typedef Art* const* pointer;
    typedef Art* const& reference;

    iterator(const ArtTable* table, size_t i) : table_(table), i_(i) { find(); }
    Art* const& operator*() const { return at_; }
    iterator& operator++() {
      ++i_;
      if (++at_ == chunkEnd_ || i_ == table_->size_) find();
      return *this;
    }
    bool operator!=(const iterator& o) const { return i_ != o.i_; }
    bool operator==(const iterator& o) const { return i_ == o.i_; }

   private:
    // The record at i_ and the end of its chunk.
    void find() {
      if (i_ >= table_->size_) {
        at_ = chunkEnd_ = nullptr;
        return;
      }
      const size_t chunk = chunkOf(i_);
      at_ = table_->chunks_[chunk] + (i_ - chunkStart(chunk));
      chunkEnd_ = table_->chunks_[chunk] + chunkRoom(chunk);
    }

    const ArtTable* table_;
    size_t i_;
    Art* at_ = nullptr;
    Art* chunkEnd_ = nullptr;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, size_); }

 private:
  static constexpr unsigned kFirstChunkBits = 10;
  static constexpr size_t kChunks = 64 - kFirstChunkBits;
  static size_t chunkOf(size_t i) { return size_t(63 - __builtin_clzll((i >> kFirstChunkBits) + 1)); }
  static size_t chunkStart(size_t chunk) { return ((size_t(1) << chunk) - 1) << kFirstChunkBits; }
  static size_t chunkRoom(size_t chunk) { return size_t(1) << (chunk + kFirstChunkBits); }

  Art* chunks_[kChunks] = {};
  size_t size_ = 0;
  // Where the next record goes in the last chunk, and that chunk's end.
  Art* next_ = nullptr;
  Art* chunkEnd_ = nullptr;
};

// A layer's top-level art is found in the document's list by its runs
// (LayerRun).
struct Layer {
  std::string title;
};

// An art's SVG id, by its position in the document's list.
struct ArtId {
  uint32_t position;
  const char* id;  // in the document's memory
};

// Where the top-level art of one layer begins in the document's list: art
// outside groups goes to the first layer, and may stand before and after a
// layer's group.
struct LayerRun {
  uint32_t position;
  Layer* layer;
};

struct Document {
  Document() = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  // Ends the life of every art object; their memory goes with the document's.
  ~Document();

  // The memory of the art and its segments; it goes last.
  BlockArena memory;
  std::string path;  // file it was opened from, empty for a text
  std::string name;  // file name without folders
  double width = 0, height = 0;  // page size, points
  std::vector<std::unique_ptr<Layer>> layers;
  // Every art object, in document order; each lives in `memory`.
  ArtTable arts;
  // The ids of the art that has one, and the layers of the top-level art,
  // in document order.
  Row<ArtId> ids;
  Row<LayerRun> layerRuns;
  Layer* currentLayer = nullptr;
  const AIPathStyle* lastStyle = nullptr;  // the last kept by keepStyle
  // The groups and compound paths that hold the art last added, outermost
  // first, and that art when it is one: the next art's group is one of
  // them (addArt).
  std::vector<Art*> holders;
  std::vector<std::string> warnings;  // parts of the drawing that were not drawn
  // Shapes (and <use> elements) not drawn because display or visibility
  // hides them: each shape visibility hides, and the shapes an element that
  // display hides holds (itself too).
  size_t hiddenArt = 0;
};

// Takes back all that reading a drawing put into `doc`: its art, layers,
// warnings, page size and memory (its path and name stay).
void clearDocument(Document* doc);
// A new art object of `type` at the end of doc->arts, in the document's
// memory, the last member of `parent` or, without one, the last top-level
// art of `layer`, with the SVG id `id` ("" for none); null when no memory
// can be had, or when the document holds ArtTable::kMostArts already.
Art* addArt(Document* doc, short type, Layer* layer, Art* parent, const std::string& id);
// `style` in the document's memory: the last one kept when that has the
// same bytes (art mostly comes in runs of one paint), else a copy. Throws
// std::bad_alloc when no memory can be had.
const AIPathStyle* keepStyle(Document* doc, const AIPathStyle& style);
// A new layer at the end of doc->layers, titled `title`.
Layer* addLayer(Document* doc, const std::string& title);
// A copy of `text` in the document's memory ("" for an empty text); throws
// std::bad_alloc when no memory can be had.
const char* keepText(Document* doc, const std::string& text);

// Opens an SVG drawing as the document, replacing any open one. On a file
// that cannot be read or parsed, or that holds no SVG, returns false with a
// message in *error and leaves an empty document (one layer, no art) open.
bool openDocument(const std::string& path, std::string* error);
// The same from SVG text; `name` becomes the document's name.
bool openDocumentFromText(const std::string& svg, const std::string& name, std::string* error);
// Closes the document; every art and layer handle becomes invalid.
void closeDocument();

// The open document, or null.
Document* document();

// Selection. Selecting a group or compound path selects its members too.
void selectAll();
void deselectAll();
void selectArt(Art* art);
// Selects the art whose SVG id is `id`; false when there is none.
bool selectArtById(const std::string& id);
Art* findArt(const std::string& id);

// Handle conversions. artFromHandle returns null for a handle that names no
// art of the open document (a stale handle after closing, or garbage).
AIArtHandle artHandle(Art* art);
Art* artFromHandle(AIArtHandle handle);
AILayerHandle layerHandle(Layer* layer);
Layer* layerFromHandle(AILayerHandle handle);

// The tree of the open document's art: the first member of a group or
// compound path, and the art after `art` in its group or layer; null when
// there is none, or when `art` is no art of the open document.
Art* firstMember(const Art* art);
Art* nextSibling(const Art* art);
// The group or compound path that holds `art` of the open document (null at
// layer level, or for any other art), the layer that holds it (null for any
// other), and its SVG id ("" when it had none, or for any other art).
Art* artParent(const Art* art);
Layer* artLayer(const Art* art);
const char* artId(const Art* art);

// Bounds in points: for a path the tight bounds of its curves, widened by
// half the stroke width when it is stroked; groups and compound paths give
// the union of their members (an empty group gives a zero rectangle).
AIRealRect artBounds(const Art& art);
// The same without the stroke: where the curves themselves lie.
AIRealRect artGeometryBounds(const Art& art);

// The count the AI Document suite hands out: it moves on at every change
// made through this API (opening, closing, selecting, adding art, layers or
// paint) and at noteDocumentChanged(), which a caller that changes art in
// place (its kind, its flags, its paint) calls afterwards. It never comes
// back to a value it had.
uint32_t documentChangeCount();
void noteDocumentChanged();

// Redraw requests of the plug-in since the document was opened.
void noteRedraw();
int redrawCount();

// Host memory handles (AI MdMemory). newMemoryHandle returns null when the
// block cannot be had; liveMemoryHandles counts those not yet disposed.
AIMdMemoryHandle newMemoryHandle(size_t size);
size_t liveMemoryHandles();

}  // namespace korvhost
