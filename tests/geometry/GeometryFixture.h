// A plug-in test environment with a palette, a plotter of 1000 x 500 point
// panels at 10 plotter units per point, scales at 100 % and the origin at
// the selection; tests change what they look at.
#pragma once
#include <string>

#include "platform/host/document.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "tests/support/TestEnv.h"

class GeometryTest : public KorvTest {
 protected:
  void SetUp() override {
    g->QVR_G_paletteDialog = reinterpret_cast<ADMDialogRef>(&paletteStandIn_);
    g->QVR_G_pointsPerUnit = kQVR_PointsPerMillimetre;
    QVR_PLT.KVL_PlXPAN = 1000;
    QVR_PLT.KVL_PlYPAN = 500;
    QVR_PLT.KVL_PlRes = 10;
    QVR_PLT.KVL_Plotteraxis = 0;
    QVR_OUT.KVL_OUTPORTR = 1;
    QVR_OUT.KVL_OUT_REDSELC = 1;
    QVR_OUT.KVL_OUT_KPROP = 1;
    QVR_OUT.KVL_OUT_SCAL = QVR_OUT.KVL_OUT_SCALL = QVR_OUT.KVL_OUT_SCALH = 100;
    QVR_OUT.KVL_OUT_KPCOPIES = 1;
    QVR_OUT.KVL_OUT_COP = 1;
  }
  void TearDown() override { korvhost::closeDocument(); }

  void openDrawing(const std::string& body) {
    std::string error;
    ASSERT_TRUE(korvhost::openDocumentFromText(
        "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='300'>" + body + "</svg>", "t.svg", &error))
        << error;
  }

  // A selection of one path whose geometric bounds are `bounds`.
  void selectBounds(const QVRDoubleRect& bounds) {
    QVR_RUN.QVR_G_selectedPathCount = 1;
    QVR_OUT.QVR_G_selectionPathBounds = bounds;
  }

 private:
  int paletteStandIn_ = 0;
};

inline void expectRect(const QVRDoubleRect& r, double top, double bottom, double right, double left,
                       double tol = 1e-6) {
  EXPECT_NEAR(r.top, top, tol);
  EXPECT_NEAR(r.bottom, bottom, tol);
  EXPECT_NEAR(r.right, right, tol);
  EXPECT_NEAR(r.left, left, tol);
}
