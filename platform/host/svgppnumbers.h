// svgpp's number reading, mended. Spirit's real parser takes at most 17
// digits before the decimal point, leading zeros counted, and turns the
// rest into a power of ten, dropping the fraction, so that
// "0000000000000000000150.5" reads as 0: the policies here pass those
// zeros by first. It also counts every zero that leads a fraction, and a
// fraction of more than 614 places cannot be scaled (a failed assertion,
// and 1e-307 where assertions are left out): such a number is read as 0.
// Every svgpp grammar of numbers (lengths, coordinates, path data,
// transforms, colour percentages) reads them through the policies
// specialised here for double. Include this before any svgpp header, in
// every unit that compiles one of svgpp's grammars, so that none of them
// sees svgpp's own policies.
#pragma once
#include <limits>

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
  // A fraction too long to be scaled has only zeros before its 615th
  // place (other digits fill the accumulator within 20 places): the number
  // is below the least double (an exponent after it is not counted).
  template <typename Iterator, typename Attribute>
  static bool parse_frac_n(Iterator& first, Iterator const& last, Attribute& attr, int& fracDigits) {
    if (!boost::spirit::qi::real_policies<double>::parse_frac_n(first, last, attr, fracDigits)) return false;
    if (fracDigits > -2 * std::numeric_limits<double>::min_exponent10) {
      attr = Attribute(0);
      fracDigits = 0;
    }
    return true;
  }
};

}  // namespace detail
}  // namespace svgpp
