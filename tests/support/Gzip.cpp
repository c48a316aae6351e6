// One gzip member of the whole input, at the best compression.
#include "tests/support/Gzip.h"

#include <zlib.h>

#include <stdexcept>

// Compresses the input in a single deflate call into a buffer sized for the worst case, throwing
// runtime_error when zlib fails.
std::string korvGzip(const std::string& bytes) {
  z_stream z{};
  // Adding 16 to the window bits selects a gzip header and trailer instead of zlib's.
  if (deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("cannot start gzip");
  std::string packed(deflateBound(&z, bytes.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = (uInt)bytes.size();
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = (uInt)packed.size();
  const int rc = deflate(&z, Z_FINISH);
  packed.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip did not finish");
  return packed;
}
