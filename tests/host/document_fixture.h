// Helpers of the document tests: SVG text around a body, opening it as the
// document, comparing bounds, and a fixture that closes the document.
#pragma once
#include <gtest/gtest.h>

#include <string>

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

inline void expectRect(const AIRealRect& r, double left, double top, double right, double bottom,
                       double tol = 1e-3) {
  EXPECT_NEAR(r.left, left, tol);
  EXPECT_NEAR(r.top, top, tol);
  EXPECT_NEAR(r.right, right, tol);
  EXPECT_NEAR(r.bottom, bottom, tol);
}

class DocumentTest : public ::testing::Test {
 protected:
  void TearDown() override { korvhost::closeDocument(); }
};
