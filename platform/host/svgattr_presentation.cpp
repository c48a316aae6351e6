// svgpp's reading of the values of paint and placement that the reader
// leaves to it (svgstyle.h reads the plainest forms itself): a fill or
// stroke such as rgb(...), a url() or an ICC colour, a stroke width in other
// units, and transforms. Each goes to svgpp's own value parser, with the
// same policies as when svgpp read the whole element, so the value means
// what it always meant.
#include "platform/host/svgattr.h"

namespace korvhost {
namespace svgread {
namespace {

// svgpp matches colour names and units through a lower-casing routine that
// is only defined for ASCII (a debug build asserts on "é"). Bytes beyond
// ASCII become '?', which no paint or length syntax takes, so such a value
// is refused as unreadable (and a colour reported).
TextRange asciiOnly(char* value, size_t length) {
  for (size_t k = 0; k < length; ++k)
    if ((unsigned char)value[k] >= 0x80) value[k] = '?';
  return TextRange(value, value + length);
}

template <class AttributeTag, class Context>
bool parseValue(AttributeTag tag, Context& context, TextRange value, bool declaration) {
  typedef typename svgpp::traits::attribute_type<tag::element::g, AttributeTag>::type Type;
  typedef svgpp::value_parser<Type, LengthPolicy, svgpp::error_policy<ErrorPolicy>, TransformEventsPolicy> Parser;
  return declaration ? Parser::parse(tag, context, value, tag::source::css())
                     : Parser::parse(tag, context, value, tag::source::attribute());
}

}  // namespace

bool readPaintBySvgpp(BaseContext& context, bool fill, char* value, size_t length, bool declaration) {
  const TextRange text = asciiOnly(value, length);
  return fill ? parseValue(tag::attribute::fill(), context, text, declaration)
              : parseValue(tag::attribute::stroke(), context, text, declaration);
}

bool readStrokeWidthBySvgpp(BaseContext& context, char* value, size_t length, bool declaration) {
  return parseValue(tag::attribute::stroke_width(), context, asciiOnly(value, length), declaration);
}

bool readTransformBySvgpp(BaseContext& context, const char* value) {
  typedef svgpp::value_parser<tag::type::transform_list, LengthPolicy, svgpp::error_policy<ErrorPolicy>,
                              TransformEventsPolicy>
      Parser;
  return Parser::parse(tag::attribute::transform(), context, rangeOf(value), tag::source::attribute());
}

}  // namespace svgread
}  // namespace korvhost
