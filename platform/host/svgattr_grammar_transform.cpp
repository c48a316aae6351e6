// svgpp's grammar of transforms, compiled here once.

// Spirit's number parser sets its accumulator on every path that reads it;
// GCC cannot see that once the parser is inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "platform/host/svgppnumbers.h"
#include <svgpp/parser/external_function/parse_transform_impl.hpp>

SVGPP_PARSE_TRANSFORM_IMPL(const char*, double)
