// svgpp's grammar of lengths, compiled here once.
#include <svgpp/factory/unitless_length.hpp>
#include <svgpp/parser/external_function/parse_length_impl.hpp>

SVGPP_PARSE_LENGTH_IMPL(const char*, svgpp::factory::length::unitless<>)
