// svgpp's grammar of lengths, compiled here once.

// Spirit's number parser sets its accumulator on every path that reads it;
// GCC cannot see that once the parser is inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "platform/host/svgppnumbers.h"
#include <svgpp/factory/unitless_length.hpp>
#include <svgpp/parser/external_function/parse_length_impl.hpp>

SVGPP_PARSE_LENGTH_IMPL(const char*, svgpp::factory::length::unitless<>)
