// svgpp's grammar of path data, compiled here once; the common forms of
// path data are read without it (svgpathdata.h).

// Spirit's number parser sets its accumulator on every path that reads it;
// GCC cannot see that once the parser is inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "platform/host/svgppnumbers.h"
#include <svgpp/parser/external_function/parse_path_data_impl.hpp>

SVGPP_PARSE_PATH_DATA_IMPL(const char*, double)
