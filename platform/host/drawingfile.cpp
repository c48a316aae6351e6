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

// Closes the descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens without blocking (a FIFO would wait for a writer) and checks what
// the descriptor names. On success *size holds the file's size.
bool openChecked(const std::string& path, Fd* file, size_t* size, std::string* error) {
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
    *error = path + " is a folder, not a drawing";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    *error = path + " is not a regular file (a device, pipe or socket), not a drawing";
    return false;
  }
  if (st.st_size < 0 || (unsigned long long)st.st_size > kMaxDrawingBytes) {
    *error = path + " is larger than " + megabytes(kMaxDrawingBytes) + ", the largest drawing read";
    return false;
  }
  *size = (size_t)st.st_size;
  return true;
}

}  // namespace

bool checkDrawingFile(const std::string& path, std::string* error) {
  Fd file;
  size_t size = 0;
  return openChecked(path, &file, &size, error);
}

bool looksGzipped(const std::string& bytes) {
  return bytes.size() >= 2 && (unsigned char)bytes[0] == 0x1f && (unsigned char)bytes[1] == 0x8b;
}

bool readDrawingFile(const std::string& path, std::string* text, std::string* error) {
  Fd file;
  size_t size = 0;
  if (!openChecked(path, &file, &size, error)) return false;
  // One byte more than the limit shows a file that grew since the check.
  std::string bytes;
  bytes.resize(size + 1);
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() > kMaxDrawingBytes) {
        *error = path + " is larger than " + megabytes(kMaxDrawingBytes) + ", the largest drawing read";
        return false;
      }
      bytes.resize(std::min(bytes.size() * 2, kMaxDrawingBytes + 1));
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

bool gunzipDrawing(const std::string& packed, size_t limit, std::string* out, std::string* error) {
  z_stream z{};
  // 16 + MAX_WBITS: gzip wrapper only.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
    *error = "the compressed drawing cannot be unpacked (out of memory)";
    return false;
  }
  out->clear();
  out->resize(std::min(limit + 1, std::max<size_t>(packed.size() * 4, 1 << 16)));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  size_t inLeft = packed.size();
  size_t produced = 0;
  std::string problem;
  for (;;) {
    // zlib counts in 32 bits: feed and drain at most 1 GB a call.
    const size_t chunk = 1u << 30;
    if (z.avail_in == 0) {
      z.avail_in = (uInt)std::min(inLeft, chunk);
      inLeft -= z.avail_in;
    }
    if (produced == out->size()) {
      if (out->size() > limit) {
        problem = "the compressed drawing unpacks to more than " + megabytes(limit) + ", the largest drawing read";
        break;
      }
      out->resize(std::min(out->size() * 2, limit + 1));
    }
    z.next_out = reinterpret_cast<Bytef*>(&(*out)[produced]);
    z.avail_out = (uInt)std::min(out->size() - produced, chunk);
    const uInt before = z.avail_out;
    const int rc = inflate(&z, Z_NO_FLUSH);
    produced += before - z.avail_out;
    if (rc == Z_STREAM_END) {
      // Concatenated members unpack one after the other; trailing zero
      // padding is allowed, as gzip allows it.
      const unsigned char* rest = z.next_in;
      size_t restLen = z.avail_in + inLeft;
      size_t zeros = 0;
      while (zeros < restLen && rest[zeros] == 0) ++zeros;
      if (zeros == restLen) break;
      if (inflateReset(&z) != Z_OK) {
        problem = "the compressed drawing cannot be unpacked";
        break;
      }
      continue;
    }
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR) {
      // No progress: more room or more input helps, nothing else does.
      if (z.avail_out == 0 || (z.avail_in == 0 && inLeft > 0)) continue;
      problem = "the compressed drawing is cut short";
      break;
    }
    problem = std::string("the compressed drawing is damaged") + (z.msg ? std::string(": ") + z.msg : "");
    break;
  }
  inflateEnd(&z);
  if (!problem.empty()) {
    *error = problem;
    return false;
  }
  out->resize(produced);
  return true;
}

}  // namespace korvhost
