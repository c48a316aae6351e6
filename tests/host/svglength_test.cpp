// Lengths (x and y of a <use>, sizes of viewports) are read quickly in their
// plain decimal forms, and to the same number, to the last bit, as strtod
// reads them in every form.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/host/svgread.h"

using korvhost::svgread::parseLength;

namespace {

TEST(Lengths, AnyNumberReadsAsStrtodReadsIt) {
  std::mt19937 random(20261216);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  const char* const forms[] = {"", ".", "e3", "E-2", "x1", "  "};
  for (int i = 0; i < 20000; ++i) {
    std::string text = pick(8) == 0 ? " " : "";
    text += pick(4) == 0 ? "-" : pick(8) == 0 ? "+" : "";
    text += std::to_string(random()).substr(0, size_t(pick(12)));
    if (pick(2)) text += "." + std::to_string(random()).substr(0, size_t(pick(11)));
    text += forms[pick(6)];
    char* end = nullptr;
    const double expected = std::strtod(text.c_str(), &end);
    const bool readable = end != text.c_str() && end[std::strspn(end, " ")] == '\0';
    double read = 0;
    ASSERT_EQ(parseLength(text, &read), readable) << "\"" << text << "\"";
    if (!readable) continue;
    char a[40], b[40];
    std::snprintf(a, sizeof a, "%a", read);
    std::snprintf(b, sizeof b, "%a", expected);
    ASSERT_STREQ(a, b) << "\"" << text << "\"";
  }
}

}  // namespace
