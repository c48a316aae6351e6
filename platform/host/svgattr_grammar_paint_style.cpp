// svgpp's grammar of paints as style declarations give them, compiled here
// once; the reader reads a paint attribute as a declaration too.
#include "platform/host/svgattr_grammar_paint.h"

KORV_PAINT_GRAMMAR(svgpp::tag::source::css)
