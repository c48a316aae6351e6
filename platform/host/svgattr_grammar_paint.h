// svgpp's grammar of paints for one source of values (style declarations,
// as which the reader reads paint attributes too), for the unit that
// compiles it. The colour grammars inside a paint (a colour and its
// optional ICC colour) are compiled in a unit of their own
// (svgattr_grammar_color_style.cpp) and declared here as compiled
// elsewhere, so that no unit instantiates all of them at once.
#pragma once
// Spirit's number parser sets its accumulator on every path that reads it;
// GCC cannot see that once the parser is inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "platform/host/svgppnumbers.h"
#include <svgpp/factory/color.hpp>
#include <svgpp/factory/icc_color_stub.hpp>
#include <svgpp/parser/external_function/parse_paint_impl.hpp>

// The colour grammars of one source: KORV_COLOR_GRAMMARS(extern, Source)
// declares them compiled elsewhere, KORV_COLOR_GRAMMARS(, Source) compiles
// them.
#define KORV_COLOR_GRAMMARS(Extern, Source)                                                                   \
  Extern template class svgpp::color_grammar<Source, const char*, svgpp::factory::color::integer<>>;           \
  Extern template class svgpp::icc_color_grammar<Source, const char*, svgpp::factory::icc_color::stub>;

#define KORV_PAINT_GRAMMAR(Source)                                                                                   \
  KORV_COLOR_GRAMMARS(extern, Source)                                                                                \
  template bool svgpp::detail::parse_paint<svgpp::factory::color::integer<>, svgpp::factory::icc_color::stub,      \
                                           const char*, Source>(                                                   \
      svgpp::factory::icc_color::stub const&, const char*&, const char*, Source, svgpp::detail::paint_option&,     \
      svgpp::detail::paint_option&,                                                                                \
      boost::tuple<svgpp::factory::color::integer<>::color_type,                                                   \
                   boost::optional<svgpp::factory::icc_color::stub::icc_color_type>>&,                             \
      boost::iterator_range<const char*>&);
