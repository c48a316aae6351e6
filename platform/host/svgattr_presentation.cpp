// svgpp's reading of the values of paint and placement that the reader
// leaves to it (svgstyle.h reads the common forms itself): a fill or stroke
// such as a url() or an ICC colour, a stroke width in other units, and
// transforms. Each goes to svgpp's own grammar, so the value means what it
// always meant; a paint and a length are read as a CSS value, an attribute's
// too (svgpp's paint grammars of the two differ only in taking keywords of
// either case), and a length is taken by either of svgpp's grammars (that
// of CSS takes units of either case, that of attributes exponents), as CSS
// takes both.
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

}  // namespace

bool readPaintBySvgpp(char* value, size_t length, PlainPaint* out) {
  typedef svgpp::factory::color::integer<> ColorFactory;
  typedef svgpp::factory::icc_color::stub IccFactory;
  const TextRange text = asciiOnly(value, length);
  const char* it = text.begin();
  svgpp::detail::paint_option main, fallback = svgpp::detail::paint_option_not_set;
  boost::tuple<ColorFactory::color_type, boost::optional<IccFactory::icc_color_type>> colour;
  TextRange iri;
  static const IccFactory icc;
  if (!svgpp::detail::parse_paint<ColorFactory>(icc, it, text.end(), tag::source::css(), main, fallback, colour, iri) ||
      it != text.end())
    return false;
  switch (main) {
    case svgpp::detail::paint_option_none:
      out->kind = PlainPaint::kNone;
      break;
    case svgpp::detail::paint_option_inherit:
      out->kind = PlainPaint::kInherit;
      break;
    case svgpp::detail::paint_option_color:
      out->kind = PlainPaint::kColour;
      out->rgb = colour.get<1>() ? 0 : colour.get<0>();  // an ICC colour: black
      break;
    case svgpp::detail::paint_option_currentColor:
      out->kind = PlainPaint::kCurrentColor;
      break;
    default:  // paint servers (gradients, patterns): black
      out->kind = PlainPaint::kColour;
      out->rgb = 0;
      break;
  }
  return true;
}

bool readLengthBySvgpp(const BaseContext::length_factory_type& lengths, char* value, size_t length, double* out) {
  typedef svgpp::tag::length_dimension::not_width_nor_height Direction;
  const TextRange text = asciiOnly(value, length);
  const char* it = text.begin();
  if (svgpp::detail::parse_length<Direction, tag::source::css>(lengths, it, text.end(), *out) && it == text.end())
    return true;
  it = text.begin();
  return svgpp::detail::parse_length<Direction, tag::source::attribute>(lengths, it, text.end(), *out) &&
         it == text.end();
}

bool readTransformBySvgpp(BaseContext& context, const char* value) {
  typedef svgpp::value_parser<tag::type::transform_list, LengthPolicy, svgpp::error_policy<ErrorPolicy>,
                              TransformEventsPolicy>
      Parser;
  return Parser::parse(tag::attribute::transform(), context, rangeOf(value), tag::source::attribute());
}

}  // namespace svgread
}  // namespace korvhost
