// svgpp's grammar of transforms, compiled here once.
#include <svgpp/parser/external_function/parse_transform_impl.hpp>

SVGPP_PARSE_TRANSFORM_IMPL(const char*, double)
