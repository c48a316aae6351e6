// What goes on one panel of a job: the copies, laid out in rows by plotter
// axis and orientation, each with its frame passes, and the end position of
// the head chosen by the feed mode.
#include "plugin/engine/QVRjobPanel.h"

#include <cmath>

#include "plugin/engine/QVR1tile.h"
#include "plugin/engine/QVRmanytiles.h"
#include "plugin/engine/QVRpanelrects.h"
#include "plugin/engine/QVRwriteCadre.h"
#include "plugin/geometry/QVRloadProjSize.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/core/QVRstopJob.h"
#include "plugin/core/QVRsuites.h"

namespace {

bool userCancelled() { return sAIUser->Cancel && sAIUser->Cancel(); }

double copyStepX() { return QVR_OUT.QVR_PLU_PROJET_ROT_CAD_MARGE.right; }
double copyStepY() { return QVR_OUT.QVR_PLU_PROJET_ROT_CAD_MARGE.top; }

// The copies of the grid that fit along y, or along x. The grid counts
// QVR_G_copiesX across the work area's width, which lies along x in groups A
// and B and along y in groups C and D.
double copiesAlong(bool alongY) {
  const QVR_OrientationGroup group = QVR_orientationGroup();
  const bool widthAlongX = group == kQVR_GroupA || group == kQVR_GroupB;
  return alongY == widthAlongX ? QVR_OUT.QVR_G_copiesY : QVR_OUT.QVR_G_copiesX;
}

// The copies of a row. Some rows of the table take the count of the other
// axis: they keep it while the job's copies lie on the grid that way (their
// rows short enough, and few enough); a job whose copies would pass the
// grid's edge fills each row with what the grid fits along the axis the row
// steps on, as the copy count lays the grid out, so every copy lies on the
// panel.
double copyRowLength(const QVR_CopyRow& row) {
  const double along = copiesAlong(row.rowAlongY), across = copiesAlong(!row.rowAlongY);
  const double table = row.rowOfCopiesY ? QVR_OUT.QVR_G_copiesY : QVR_OUT.QVR_G_copiesX;
  if (table == along || table < 1) return along;
  const double copies = (int)QVR_OUT.KVL_OUT_COP;
  const bool fits = std::fmin(copies, table) <= along && std::ceil(copies / table) <= across;
  return fits ? table : along;
}

// Moves the copy shift to the next copy; *column counts copies in the row.
void advanceCopy(bool tilePath, int* column) {
  const QVR_CopyRow row = QVR_copyRow(tilePath);
  const double rowLength = copyRowLength(row);
  const double gap = QVR_copyRowGap(row, QVR_OUT.QVR_PLU_MARGE);
  QVRDoublePoint& shift = QVR_PANEL.QVR_G_tileShift;
  ++*column;
  if (*column > rowLength) {
    *column = 1;
    if (row.rowAlongY) {
      shift.v = 0;
      shift.h += copyStepX();
    } else {
      shift.h = 0;
      shift.v += copyStepY();
    }
  } else if (row.rowAlongY) {
    shift.v += copyStepY() + gap;
  } else {
    shift.h += copyStepX() + gap;
  }
}

// The part of the frame that falls on the tile, and which sides are drawn.
void tileFrame(const QVRjob& job, const QVRtileAt& t, unsigned char sides[4]) {
  const QVRDoubleRect& frame = QVR_PANEL.QVR_G_frameOnPanel;
  const QVRDoublePoint& origin = QVR_PANEL.QVR_G_tileOrigin;
  QVRDoubleRect& r = QVR_PANEL.QVR_G_tileFrameRect;
  const unsigned char inner = QVR_OUT.KVL_OUT_FRTILECBX ? 1 : 0;
  r = frame;
  r.left = t.i == 0 ? frame.left : 0;
  sides[0] = t.i == 0 ? 1 : inner;
  r.right = t.lastI ? frame.right - origin.h : job.L;
  sides[2] = t.lastI ? 1 : inner;
  r.bottom = t.j == 0 ? frame.bottom : 0;
  sides[3] = t.j == 0 ? 1 : inner;
  r.top = t.lastJ ? frame.top - origin.v : job.H;
  sides[1] = t.lastJ ? 1 : inner;
}

// Along which axis the head leaves the panel, by plotter axis:
//                                axis  feed 120 single  feed 120 tiles  feed 119
const struct { ASInt32 axis; bool singleX; bool tileX; bool feed119X; } kEndAxis[] = {
    {0, true, true, true},
    {1, false, false, false},
    {2, true, false, false},
    {3, false, true, true},
};

}  // namespace

bool QVR_writePanelCopies(QVRjob& job, int p, const QVRtileAt* tile) {
  const int copies = (int)QVR_OUT.KVL_OUT_COP;
  const int passes = (int)QVR_OUT.KVL_OUT_STPS;
  int column = 1;
  for (int k = 0; k < copies; ++k) {
    QVR_RUN.QVR_G_copyIndex = p * copies + k;
    const ASInt32 r = tile ? QVRprocessManyTilesProject(job.plugin, nullptr, job.spec, job.first)
                           : QVR_processSingleTileProject(job.plugin, nullptr, job.spec, job.first);
    if (r != 0) {
      if (tile)
        QVR_stopJob();
      else
        QVR_RUN.CANCELED = 1;
    }
    if (userCancelled()) QVR_stopJob();
    if (QVR_RUN.CANCELED) return false;
    unsigned char sides[4] = {0, 0, 0, 0};
    if (QVR_OUT.KVL_OUT_CADRECBX) {
      for (int q = 0; q < passes; ++q) {
        QVR_RUN.QVR_G_passIndex = q;
        ASInt32 fr;
        if (tile) {
          tileFrame(job, *tile, sides);
          fr = QVR_writeCadrewithinTiles(job.plugin, nullptr, job.spec, sides[0], sides[1], sides[2], sides[3]);
        } else {
          fr = QVR_writeCadre(job.plugin, nullptr, job.spec);
        }
        if (fr != 0) {
          QVR_stopJob();
          return false;
        }
      }
    }
    if (k + 1 == copies) break;
    advanceCopy(tile != nullptr, &column);
    QVR_get_PLU_XY_Cadre(job.plugin, nullptr, job.spec);
  }
  return !QVR_RUN.CANCELED;
}

QVRDoublePoint QVR_panelEndPosition(const QVRjob& job, const QVRtileAt* tile) {
  QVRDoublePoint end = {0, 0};
  if (!g->QVR_G_expertSetupFlag) return end;
  ASInt32 axis = QVR_PLT.KVL_Plotteraxis;
  if (axis < 0 || axis > 3) axis = 3;
  const auto& row = kEndAxis[axis];
  const double res = QVR_PLT.KVL_PlRes;
  if (QVR_PLT.KVL_PlFeeID == kQVR_FeedOneInFromAxis) {
    if (row.feed119X) end = {job.L, res};
    else end = {res, job.H};
  } else if (QVR_PLT.KVL_PlFeeID == kQVR_FeedPastCopies) {
    const bool alongX = tile ? row.tileX : row.singleX;
    const KVLR10_panelRectsStruct& pr = QVR_PANEL;
    auto clamp = [](double v, double max) { return v < 0 ? 0 : v > max ? max : v; };
    if (alongX) {
      const double x = copyStepX() + pr.QVR_G_tileShift.h + pr.QVR_G_offsetShift.h - pr.QVR_G_tileOrigin.h;
      end = {(tile && !tile->lastI) ? job.L : clamp(x, job.L), 0};
    } else {
      const double y = copyStepY() + pr.QVR_G_tileShift.v + pr.QVR_G_offsetShift.v - pr.QVR_G_tileOrigin.v;
      end = {0, (tile && !tile->lastJ) ? job.H : clamp(y, job.H)};
    }
  }
  return end;
}

void QVR_zeroPlacement() {
  QVR_PANEL.QVR_G_tileOrigin = {0, 0};
  QVR_PANEL.QVR_G_tileShift = {0, 0};
}

void QVR_startPanelFrame(QVRjob& job) {
  if (g->QVR_G_toolHeadAction != kQVR_HeadToOffset) QVR_get_PLU_XY_Cadre(job.plugin, nullptr, job.spec);
}
