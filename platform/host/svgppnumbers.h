// svgpp's number reading, mended: Spirit's real parser takes at most 17
// digits before the decimal point, leading zeros counted, and turns the
// rest into a power of ten, dropping the fraction, so that
// "0000000000000000000150.5" reads as 0. Every svgpp grammar of numbers
// (lengths, coordinates, path data, transforms, colour percentages) reads
// them through the policies specialised here for double, which pass the
// leading zeros by first. Include this before any svgpp header, in every
// unit that compiles one of svgpp's grammars, so that none of them sees
// svgpp's own policies.
#pragma once
#include <svgpp/parser/detail/common.hpp>

namespace svgpp {
namespace detail {

template <>
struct real_policies_without_inf_nan<double> : boost::spirit::qi::real_policies<double> {
  template <typename Iterator, typename Attribute>
  static bool parse_inf(Iterator&, Iterator const&, Attribute&) {
    return false;
  }
  template <typename Iterator, typename Attribute>
  static bool parse_nan(Iterator&, Iterator const&, Attribute&) {
    return false;
  }
  // The digits before the point, leading zeros not counted among them.
  template <typename Iterator, typename Attribute>
  static bool parse_n(Iterator& first, Iterator const& last, Attribute& attr) {
    Iterator it = first;
    while (it != last && *it == '0') ++it;
    if (it == first) return boost::spirit::qi::real_policies<double>::parse_n(first, last, attr);
    if (!boost::spirit::qi::real_policies<double>::parse_n(it, last, attr)) attr = Attribute(0);
    first = it;
    return true;
  }
};

}  // namespace detail
}  // namespace svgpp
