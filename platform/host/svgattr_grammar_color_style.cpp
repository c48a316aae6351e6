// svgpp's colour grammars (a colour, an ICC colour) as style declarations give
// them, compiled here once for the paint grammar of
// svgattr_grammar_paint_style.cpp.
#include "platform/host/svgattr_grammar_paint.h"

KORV_COLOR_GRAMMARS(, svgpp::tag::source::css)
