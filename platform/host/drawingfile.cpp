// A drawing's bytes from disk, size-checked before they are read.
#include "platform/host/drawingfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace korvhost {
namespace {

std::string megabytes(size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// The size of the pieces a drawing is read and unpacked in.
constexpr size_t kPieceSize = size_t(1) << 16;

// Closes the descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// What is read, and how much at most.
struct FileKind {
  const char* name;  // "drawing"
  size_t limit;
};
const FileKind kDrawing = {"drawing", kMaxDrawingBytes};

std::string tooLarge(const std::string& path, const FileKind& kind) {
  return path + " is larger than " + megabytes(kind.limit) + ", the largest " + kind.name + " read";
}

// Opens without blocking (a FIFO would wait for a writer) and checks what
// the descriptor names. On success *size holds the file's size.
bool openChecked(const std::string& path, const FileKind& kind, Fd* file, size_t* size, std::string* error) {
  file->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (file->fd < 0) {
    *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(file->fd, &st) != 0) {
    *error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    *error = path + " is a folder, not a " + kind.name;
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    *error = path + " is not a regular file (a device, pipe or socket), not a " + kind.name;
    return false;
  }
  if (st.st_size < 0 || (unsigned long long)st.st_size > kind.limit) {
    *error = tooLarge(path, kind);
    return false;
  }
  *size = (size_t)st.st_size;
  return true;
}

// The whole file, read after the checks.
bool readChecked(const std::string& path, const FileKind& kind, std::string* text, std::string* error) {
  Fd file;
  size_t size = 0;
  if (!openChecked(path, kind, &file, &size, error)) return false;
  // One byte more than the limit shows a file that grew since the check.
  std::string bytes;
  bytes.resize(size + 1);
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() > kind.limit) {
        *error = tooLarge(path, kind);
        return false;
      }
      bytes.resize(std::min(bytes.size() * 2, kind.limit + 1));
    }
    ssize_t n = ::read(file.fd, &bytes[got], bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = "cannot read " + path + ": " + std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    got += (size_t)n;
  }
  bytes.resize(got);
  *text = std::move(bytes);
  return true;
}

}  // namespace

bool checkDrawingFile(const std::string& path, std::string* error) {
  Fd file;
  size_t size = 0;
  return openChecked(path, kDrawing, &file, &size, error);
}

bool readRegularFile(const std::string& path, const char* what, size_t limit, std::string* text, std::string* error) {
  return readChecked(path, FileKind{what, limit}, text, error);
}

bool looksGzipped(const std::string& bytes) {
  return bytes.size() >= 2 && (unsigned char)bytes[0] == 0x1f && (unsigned char)bytes[1] == 0x8b;
}

bool readDrawingFile(const std::string& path, std::string* text, std::string* error) {
  return readChecked(path, kDrawing, text, error);
}

bool readDrawingFileInPieces(const std::string& path, const DrawingPieces& pieces, std::string* error) {
  Fd file;
  size_t size = 0;
  if (!openChecked(path, kDrawing, &file, &size, error)) return false;
  std::unique_ptr<char[]> buffer(new char[kPieceSize]);
  size_t got = 0;
  for (;;) {
    ssize_t n = ::read(file.fd, buffer.get(), kPieceSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = "cannot read " + path + ": " + std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    got += (size_t)n;
    // A file that grew since the check.
    if (got > kMaxDrawingBytes) {
      *error = tooLarge(path, kDrawing);
      return false;
    }
    pieces(buffer.get(), (size_t)n);
  }
}

struct DrawingGunzip::State {
  z_stream z{};
  bool ready = false;
  size_t limit = 0, produced = 0;
  DrawingPieces pieces;
  // Between two members: after a member the data may end in zero padding,
  // as gzip allows; anything else is the next member.
  bool between = false;
  size_t zeros = 0;
  std::string problem;
  std::unique_ptr<char[]> out{new char[kPieceSize]};

  // Inflates what is at z.next_in; false when the data proved bad.
  bool inflateSome(const char*& data, size_t& length) {
    // zlib counts in 32 bits: at most 1 GB a call.
    const size_t chunk = size_t(1) << 30;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = (uInt)std::min(length, chunk);
    const size_t offered = z.avail_in;
    for (;;) {
      z.next_out = reinterpret_cast<Bytef*>(out.get());
      z.avail_out = (uInt)kPieceSize;
      const int rc = inflate(&z, Z_NO_FLUSH);
      const size_t made = kPieceSize - z.avail_out;
      produced += made;
      if (produced > limit) {
        problem = "the compressed drawing unpacks to more than " + megabytes(limit) + ", the largest drawing read";
        return false;
      }
      if (made > 0) pieces(out.get(), made);
      if (rc == Z_STREAM_END) {
        between = true;
        zeros = 0;
        break;
      }
      if (rc == Z_OK || rc == Z_BUF_ERROR) {
        // More room helps; else every byte offered is taken in.
        if (z.avail_out == 0) continue;
        if (z.avail_in == 0) break;
        if (rc == Z_OK) continue;
      }
      problem = std::string("the compressed drawing is damaged") + (z.msg ? std::string(": ") + z.msg : "");
      return false;
    }
    const size_t used = offered - z.avail_in;
    data += used;
    length -= used;
    return true;
  }
};

DrawingGunzip::DrawingGunzip(size_t limit, DrawingPieces pieces) : state_(new State) {
  state_->limit = limit;
  state_->pieces = std::move(pieces);
  // 16 + MAX_WBITS: gzip wrapper only.
  state_->ready = inflateInit2(&state_->z, 16 + MAX_WBITS) == Z_OK;
}

DrawingGunzip::~DrawingGunzip() {
  if (state_->ready) inflateEnd(&state_->z);
}

void DrawingGunzip::take(const char* data, size_t length) {
  State& st = *state_;
  if (!st.ready || !st.problem.empty()) return;
  while (length > 0) {
    if (st.between) {
      if (*data == 0) {
        ++st.zeros;
        ++data;
        --length;
        continue;
      }
      if (inflateReset(&st.z) != Z_OK) {
        st.problem = "the compressed drawing cannot be unpacked";
        return;
      }
      st.between = false;
      if (st.zeros > 0) {
        // Padding followed by more data: the padding is read as the next
        // member, which it cannot be.
        static const char zero = 0;
        const char* pad = &zero;
        size_t one = 1;
        if (!st.inflateSome(pad, one)) return;
      }
    }
    if (!st.inflateSome(data, length)) return;
  }
}

bool DrawingGunzip::end(std::string* error) {
  State& st = *state_;
  if (!st.ready) {
    *error = "the compressed drawing cannot be unpacked (out of memory)";
    return false;
  }
  if (!st.problem.empty()) {
    *error = st.problem;
    return false;
  }
  if (!st.between) {
    *error = "the compressed drawing is cut short";
    return false;
  }
  return true;
}

bool gunzipDrawing(const std::string& packed, size_t limit, std::string* out, std::string* error) {
  out->clear();
  DrawingGunzip gunzip(limit, [out](const char* data, size_t length) { out->append(data, length); });
  gunzip.take(packed.data(), packed.size());
  return gunzip.end(error);
}

}  // namespace korvhost
