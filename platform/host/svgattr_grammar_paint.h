// svgpp's grammar of paints for one source of values (attributes or style
// declarations), for the two units that compile it, one source each: one
// unit for both would take twice as long.
#pragma once
// Spirit's number parser sets its accumulator on every path that reads it;
// GCC cannot see that once the parser is inlined.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <svgpp/factory/color.hpp>
#include <svgpp/factory/icc_color_stub.hpp>
#include <svgpp/parser/external_function/parse_paint_impl.hpp>

#define KORV_PAINT_GRAMMAR(Source)                                                                                   \
  template bool svgpp::detail::parse_paint<svgpp::factory::color::integer<>, svgpp::factory::icc_color::stub,      \
                                           const char*, Source>(                                                   \
      svgpp::factory::icc_color::stub const&, const char*&, const char*, Source, svgpp::detail::paint_option&,     \
      svgpp::detail::paint_option&,                                                                                \
      boost::tuple<svgpp::factory::color::integer<>::color_type,                                                   \
                   boost::optional<svgpp::factory::icc_color::stub::icc_color_type>>&,                             \
      boost::iterator_range<const char*>&);
