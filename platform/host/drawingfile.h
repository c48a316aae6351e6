// Reading a drawing's bytes from disk: only regular files, never more than
// kMaxDrawingBytes; gzip-compressed drawings (.svgz) are unpacked under the
// same limit. The size is checked before anything is read, so a device, a
// pipe or a huge file is refused at once.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace korvhost {

// The largest drawing read, as stored and once unpacked.
constexpr size_t kMaxDrawingBytes = size_t(256) << 20;

// True when `path` names a regular file of at most kMaxDrawingBytes that can
// be opened for reading; otherwise false with a message naming the file and
// the reason (missing, a folder, not a regular file, too large).
bool checkDrawingFile(const std::string& path, std::string* error);

// Reads the file's bytes into *text as they are stored. False with a
// message on any failure (the checks above, a read error); *text is then
// unspecified.
bool readDrawingFile(const std::string& path, std::string* text, std::string* error);

// Reads the regular file `path` of at most `limit` bytes whole into *text,
// with the checks and messages of a drawing's, naming it as `what` ("a
// folder, not a script"). False with the message.
bool readRegularFile(const std::string& path, const char* what, size_t limit, std::string* text, std::string* error);

// Receives a drawing's bytes piece by piece.
typedef std::function<void(const char* data, size_t length)> DrawingPieces;

// Reads the file's bytes as they are stored and hands them to `pieces` as
// they are read, never holding the whole file. The same checks and messages
// as readDrawingFile; what was handed out before a failure is then not a
// drawing.
bool readDrawingFileInPieces(const std::string& path, const DrawingPieces& pieces, std::string* error);

// Unpacks gzip data (one or more members) handed over in pieces, refusing
// more than `limit` bytes of output; what it unpacks goes to `pieces` as it
// comes. Once the data proves damaged or too large, further pieces are
// ignored and end() says why.
class DrawingGunzip {
 public:
  DrawingGunzip(size_t limit, DrawingPieces pieces);
  DrawingGunzip(const DrawingGunzip&) = delete;
  DrawingGunzip& operator=(const DrawingGunzip&) = delete;
  ~DrawingGunzip();

  void take(const char* data, size_t length);
  // The packed data is over: false with a message when it was damaged, cut
  // short or too large.
  bool end(std::string* error);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Unpacks gzip data (one or more members) into *out, refusing more than
// `limit` bytes of output. False with a message when the data is damaged,
// cut short or too large.
bool gunzipDrawing(const std::string& packed, size_t limit, std::string* out, std::string* error);

// True when the bytes start like gzip data.
bool looksGzipped(const std::string& bytes);

}  // namespace korvhost
