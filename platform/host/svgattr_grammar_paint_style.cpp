// svgpp's grammar of paints as style declarations give them, compiled here
// once (that of attributes in svgattr_grammar_paint_attribute.cpp).
#include <svgpp/factory/color.hpp>
#include <svgpp/factory/icc_color_stub.hpp>
#include <svgpp/parser/external_function/parse_paint_impl.hpp>

namespace {
typedef svgpp::factory::color::integer<> ColorFactory;
typedef svgpp::factory::icc_color::stub IccColorFactory;
typedef const char* Iterator;
}  // namespace

template bool svgpp::detail::parse_paint<ColorFactory, IccColorFactory, Iterator, svgpp::tag::source::css>(
    IccColorFactory const&, Iterator&, Iterator, svgpp::tag::source::css, svgpp::detail::paint_option&,
    svgpp::detail::paint_option&,
    boost::tuple<ColorFactory::color_type, boost::optional<IccColorFactory::icc_color_type>>&,
    boost::iterator_range<Iterator>&);
