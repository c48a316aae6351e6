// The host's document: layers, art (groups, compound paths, paths of cubic
// segments, and the kinds of art the plug-in refuses to plot), path styles
// and the selection. Coordinates are document points with y upwards. The art,
// path, path-style, matching-art, layer and document suites answer from here;
// tests and the command line open, select and inspect through this API.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/blockarena.h"
#include "platform/host/pathsegments.h"
#include "platform/sdk/AIArt.h"
#include "platform/sdk/AIMdMemory.h"
#include "platform/sdk/AIPath.h"
#include "platform/sdk/AIPathStyle.h"

namespace korvhost {

struct Layer;
struct Art;

// The paint of art that has none of its own: every part zero.
extern const AIPathStyle kPlainPathStyle;

// A row of art in document order: the document's list of all its art, a
// layer's top level, a group's members. Kept on the heap and grown with
// realloc, which moves a large row's pages rather than copying them: a long
// row takes eight bytes an art and its room to grow, where a vector in the
// document's memory would leave every smaller copy of itself behind. An
// empty row takes nothing beyond itself.
class ArtRow {
 public:
  ArtRow() = default;
  ArtRow(const ArtRow&) = delete;
  ArtRow& operator=(const ArtRow&) = delete;
  ~ArtRow();

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Art* operator[](size_t i) const { return at_[i]; }
  Art* front() const { return at_[0]; }
  Art* back() const { return at_[size_ - 1]; }
  Art* const* begin() const { return at_; }
  Art* const* end() const { return at_ + size_; }
  // Adds `art` at the end; throws std::bad_alloc when no memory can be had.
  void push_back(Art* art);
  // Forgets every art (which the caller ends).
  void clear() { size_ = 0; }

 private:
  Art** at_ = nullptr;
  uint32_t size_ = 0, room_ = 0;
};

// One art object. A document's own art, with its segments, paint and id,
// lives in the document's memory: a drawing of many small paths takes little
// more than its points.
struct Art {
  short type = kPathArt;
  bool closed = false;         // paths only
  bool guide = false;          // paths only
  bool selected = false;
  const char* id = "";         // the SVG element's id, "" when it had none
  Art* parent = nullptr;       // group or compound path, null at layer level
  Layer* layer = nullptr;
  ArtRow children;             // groups and compound paths
  PathSegments segments;       // paths only
  // Its paint, kept in the document's memory and shared by the art after
  // it that has the same (keepStyle).
  const AIPathStyle* style = &kPlainPathStyle;
  // Art other than paths, groups and compound paths has a box of its own.
  AIRealRect box{};
};

struct Layer {
  std::string title;
  ArtRow arts;  // top-level art of the layer, in document order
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
  ArtRow arts;
  Layer* currentLayer = nullptr;
  const AIPathStyle* lastStyle = nullptr;  // the last kept by keepStyle
  std::vector<std::string> warnings;  // parts of the drawing that were not drawn
};

// Takes back all that reading a drawing put into `doc`: its art, layers,
// warnings, page size and memory (its path and name stay).
void clearDocument(Document* doc);
// A new art object at the end of doc->arts, in the document's memory; null
// when no memory can be had, or when the document holds kMostArts already.
constexpr size_t kMostArts = UINT32_MAX - 1;
Art* addArt(Document* doc);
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

// Bounds in points: for a path the tight bounds of its curves, widened by
// half the stroke width when it is stroked; groups and compound paths give
// the union of their members (an empty group gives a zero rectangle).
AIRealRect artBounds(const Art& art);
// The same without the stroke: where the curves themselves lie.
AIRealRect artGeometryBounds(const Art& art);

// Redraw requests of the plug-in since the document was opened.
void noteRedraw();
int redrawCount();

// Host memory handles (AI MdMemory). newMemoryHandle returns null when the
// block cannot be had; liveMemoryHandles counts those not yet disposed.
AIMdMemoryHandle newMemoryHandle(size_t size);
size_t liveMemoryHandles();

}  // namespace korvhost
