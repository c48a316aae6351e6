// svgpp's grammar of paints as fill and stroke attributes give them,
// compiled here once (that of style declarations in
// svgattr_grammar_paint_style.cpp: one unit would take twice as long).
#include <svgpp/factory/color.hpp>
#include <svgpp/factory/icc_color_stub.hpp>
#include <svgpp/parser/external_function/parse_paint_impl.hpp>

namespace {
typedef svgpp::factory::color::integer<> ColorFactory;
typedef svgpp::factory::icc_color::stub IccColorFactory;
typedef const char* Iterator;
}  // namespace

template bool svgpp::detail::parse_paint<ColorFactory, IccColorFactory, Iterator, svgpp::tag::source::attribute>(
    IccColorFactory const&, Iterator&, Iterator, svgpp::tag::source::attribute, svgpp::detail::paint_option&,
    svgpp::detail::paint_option&,
    boost::tuple<ColorFactory::color_type, boost::optional<IccColorFactory::icc_color_type>>&,
    boost::iterator_range<Iterator>&);
