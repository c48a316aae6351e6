// svgpp's grammar of paints as fill and stroke attributes give them,
// compiled here once (that of style declarations in
// svgattr_grammar_paint_style.cpp).
#include "platform/host/svgattr_grammar_paint.h"

KORV_PAINT_GRAMMAR(svgpp::tag::source::attribute)
