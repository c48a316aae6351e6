// Helpers of the document tests: SVG text around a body, opening it as the
// document, comparing bounds, and a fixture that closes the document.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/host/document.h"

inline std::string svg(const std::string& body, const std::string& rootAttrs = "width=\"200\" height=\"100\"") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" " + rootAttrs +
         ">" + body + "</svg>";
}

inline korvhost::Document* open(const std::string& text) {
  std::string error;
  EXPECT_TRUE(korvhost::openDocumentFromText(text, "drawing.svg", &error)) << error;
  return korvhost::document();
}

// The members of a group or compound path, in order, as the art suite's
// tree walk hands them out.
inline std::vector<korvhost::Art*> members(const korvhost::Art* art) {
  std::vector<korvhost::Art*> out;
  for (korvhost::Art* m = korvhost::firstMember(art); m; m = korvhost::nextSibling(m)) out.push_back(m);
  return out;
}

inline void expectRect(const AIRealRect& r, double left, double top, double right, double bottom,
                       double tol = 1e-3) {
  EXPECT_NEAR(r.left, left, tol);
  EXPECT_NEAR(r.top, top, tol);
  EXPECT_NEAR(r.right, right, tol);
  EXPECT_NEAR(r.bottom, bottom, tol);
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// The document's warnings hold `words`, or are none when `words` is "".
inline void expectWarnings(const korvhost::Document& doc, const char* words) {
  const std::string warnings = joined(doc.warnings);
  if (*words) {
    EXPECT_NE(warnings.find(words), std::string::npos) << warnings;
  } else {
    EXPECT_TRUE(warnings.empty()) << warnings;
  }
}

// A table case's name as a test name: letters and digits, '_' for the rest.
inline std::string caseName(const char* name) {
  std::string n = name;
  for (char& ch : n)
    if (!std::isalnum((unsigned char)ch)) ch = '_';
  return n;
}

class DocumentTest : public ::testing::Test {
 protected:
  void TearDown() override { korvhost::closeDocument(); }
};
