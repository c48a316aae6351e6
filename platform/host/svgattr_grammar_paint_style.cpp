// svgpp's grammar of paints as style declarations give them, compiled here
// once (that of attributes in svgattr_grammar_paint_attribute.cpp).
#include "platform/host/svgattr_grammar_paint.h"

KORV_PAINT_GRAMMAR(svgpp::tag::source::css)
