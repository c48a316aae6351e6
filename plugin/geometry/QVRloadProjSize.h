// The project layout: frame, margin, the project as selected, scaled and
// turned, the tile grid, the work area, the copies, the used and unused
// areas and the largest scale that fits, in points (QVR_DBL_), host floats
// (QVR_FL_), display units (QVR_KORV_) and plotter units (QVR_PLU_). Every
// function reads its settings and the earlier results from g and writes its
// own results into customerOutputStruct; QVR_computetiles runs the chain.
#pragma once
#include "platform/sdk/SPTypes.h"

struct QVRDoubleRect;

// Panels along one side of a job are capped at this count; a larger count
// comes from a tiny panel or a huge scale and would ask for a flood of files.
enum { kQVR_MaxTilesPerAxis = 500 };
// Alert shown when the cap cuts the tile grid.
enum { kQVR_AlertTooManyTiles = 190 };

// The grid's outermost tiles take what lies on their outer edges and within
// this much beyond them (plotter units), which a plot file writes on the
// edge: the art's extent, from the host's float bounds, can pass a whole
// number of panels by a rounding. The tile count adds no panel for what the
// last tile takes (this much in points at KVL_PlRes).
constexpr double kQVR_TileEdgeSlack = 0.5;

// The plotter axis a job plots on: KVL_Plotteraxis, but 0 in the Wild
// languages, whose plotters take no other (the job settles it so as it
// starts). The layout, the tile count and the copies follow it, so that the
// palette and the output dialog count what the job writes.
int32_t QVR_jobPlotterAxis(void);
// The row of the job's plotter axis in the tables kept by axis: 0, 1 and 2,
// and 3 for 3 or any other value. The palette's pictures and the order of
// its X and Y fields follow it, so that they show the job as it plots.
int QVR_jobAxisRow(void);
// The four joint cases of the job's plotter axis and KVL_OUTPORTR.
enum QVR_OrientationGroup { kQVR_GroupA, kQVR_GroupB, kQVR_GroupC, kQVR_GroupD };
QVR_OrientationGroup QVR_orientationGroup(void);

// How the project lies on the plotter's axes, by orientation group: as drawn
// (groups A and B); turned with the drawing's left side at the top and its
// bottom side along the y axis (C); turned with its left side along the x
// axis and its bottom side at the right (D). The turned project, the frame and
// the margin in plot orientation, and the engine's placement of the paths
// all follow this one choice, so a frame always surrounds its artwork.
enum QVR_ProjectTurn { kQVR_AsDrawn, kQVR_TurnedUp, kQVR_TurnedRight };
QVR_ProjectTurn QVR_projectTurn(void);

// The one entry: with selected paths, the point chain and then the float,
// display-unit and plotter-unit sets; with none, only the copy counts are
// cleared. The double argument is not used.
void QVR_computetiles(SPPluginRef plugin, double unused);

// The point chain, in its order (each step reads the steps before it).
void QVR_DBL_Manager(SPPluginRef plugin);
void QVR_compute_DBL_CADRE(SPPluginRef plugin);
void QVR_compute_DBL_CADRE_ROTATED(SPPluginRef plugin);
void QVR_compute_DBL_MARGE(SPPluginRef plugin);
void QVR_compute_DBL_MARGE_ROTATED(SPPluginRef plugin);
void QVR_compute_DBL_PROJET(SPPluginRef plugin);
void QVR_compute_DBL_PROJET_SCALED(SPPluginRef plugin);
void QVR_compute_DBL_PROJET_ROTATED(SPPluginRef plugin);
void QVR_compute_DBL_PROJET_ROT_CADRE(SPPluginRef plugin);
void QVR_compute_DBL_PROJET_ROT_CAD_MARGE(SPPluginRef plugin);
// The tile grid: tile counts, KVL_OUT_MAXTOP and the one-tile area. Also run
// alone after the hard clip changed the panel size. Does nothing while a
// typed panel length or height (palette items 84, 87) is being applied. A
// panel step of 0 or less counts one tile; a count above
// kQVR_MaxTilesPerAxis is cut to it and the user is told once. A panel
// range (KVL_OUT_FRPAN to KVL_OUT_TOPAN) belongs to the grid it was chosen
// on (KVL_OUT_MAXTOP panels in QVR_G_tileCountX columns by QVR_G_tileCountY
// rows): when the panel count or the grid's shape changes, the range
// becomes all panels (KVL_OUT_PANAL set).
void QVR_compute_DBL_1TILEAREA_AND_TILING(SPPluginRef plugin);
// Where the tile count takes the step the job writes in (plotter units per
// point), which the engine settles as a job starts; null, as before start-up
// wires it: KVL_PlRes.
void QVR_setJobStepSource(double (*unitsPerPoint)(void));
// Makes the panel range the one of the grid the next tiling computes, as
// when it is chosen for a job whose settings are still being given.
void QVR_panelRangeForNextGrid(void);
// Forgets that the user was told of the cap, so that the next session tells
// again; shutdown calls it.
void QVR_forgetTileCapNotice(void);
// True when the last tile grid was cut to kQVR_MaxTilesPerAxis: the art
// beyond the last panel of that side is not plotted.
bool QVR_tileGridCapped(void);
void QVR_compute_DBL_WORKAREA(SPPluginRef plugin);
// How the copies of a panel are laid out, by plotter axis and orientation:
// a row of copies runs along y or x, the next row begins one copy step
// across, and on some orientations the copies of a row are a margin step
// apart as well (with KVL_USE_HL4MARCBX). The tile path lays copies out as
// axis 0 does on axes 0 and 3, and as axis 2 does on axes 1 and 2.
struct QVR_CopyRow {
  bool rowAlongY;     // copies of a row step along y (rows then step along x)
  bool rowOfCopiesY;  // row length QVR_G_copiesY, else QVR_G_copiesX (the engine
                      // holds a row to what fits along the axis it runs on)
  bool addMargin;     // the margin step is added inside a row
};
QVR_CopyRow QVR_copyRow(bool tilePath);
// The margin step between the copies of `row`, from the margin as set (not
// turned; in points or in plotter units, as the caller keeps it): its top
// where the row runs along x, its right where it runs along y; 0 where the
// row adds none or the margin is not in its highlight style.
double QVR_copyRowGap(const QVR_CopyRow& row, const QVRDoubleRect& margin);
// Copies that fit. An axis along which the project has no extent takes one
// copy; with paths selected the grid in effect is at least 1 by 1. Along the
// axis a row of copies runs on, the count takes the step the row takes: the
// copy with its frame and margin, and the margin step where the row adds it.
void QVR_compute_MAX_COPY_PAN(SPPluginRef plugin);
// The copies wanted (KVL_OUT_COP): at least 1, and lowered to the most
// that fit (QVR_G_maxCopies); their rows and columns.
void QVR_compute_DBL_COPIES(SPPluginRef plugin);
// True when the copies were lowered to the most that fit and KVL_OUT_COP
// still holds that count; *asked, when given, receives the count asked for.
bool QVR_copiesLowered(double* asked);
// Forgets the count asked for; shutdown calls it.
void QVR_forgetCopiesLowered(void);
// The room the grid of copies that fit takes on the work area (width as
// right, height as top), with the steps the copy count and the engine take.
void QVR_compute_DBL_PROJET_ROT_CAD_MARGE_OUTCOPIESAREA(SPPluginRef plugin);
void QVR_compute_DBL_USEDAREA(SPPluginRef plugin);
void QVR_compute_DBL_UNUSEDAREAONLEFT(SPPluginRef plugin);
void QVR_compute_DBL_UNUSEDAREAONRIGHT(SPPluginRef plugin);
void QVR_compute_DBL_UNUSEDAREAONBOTTOM(SPPluginRef plugin);
void QVR_compute_DBL_UNUSEDAREAONTOP(SPPluginRef plugin);
// Largest scale in percent at which the project fits one panel. An axis
// along which the project has no extent sets no limit.
void QVR_compute_MAXECHELLE(SPPluginRef plugin);

// The float set: the point results in single precision.
void QVR_FL_Manager(SPPluginRef plugin);
void QVR_compute_FL_CADRE(SPPluginRef plugin);
void QVR_compute_FL_CADRE_ROTATED(SPPluginRef plugin);
void QVR_compute_FL_MARGE(SPPluginRef plugin);
void QVR_compute_FL_MARGE_ROTATED(SPPluginRef plugin);
void QVR_compute_FL_PROJET(SPPluginRef plugin);
void QVR_compute_FL_PROJET_SCALED(SPPluginRef plugin);
void QVR_compute_FL_PROJET_ROTATED(SPPluginRef plugin);
void QVR_compute_FL_PROJET_CADRE(SPPluginRef plugin);
void QVR_compute_FL_PROJET_MARGE(SPPluginRef plugin);
void QVR_compute_FL_1TILEAREA(SPPluginRef plugin);
void QVR_compute_FL_WORKAREA(SPPluginRef plugin);
void QVR_compute_FL_PROJET_MARGE_OUTCOPIESAREA(SPPluginRef plugin);
void QVR_compute_FL_USEDAREA(SPPluginRef plugin);
void QVR_compute_FL_UNUSEDAREAONLEFT(SPPluginRef plugin);
void QVR_compute_FL_UNUSEDAREAONRIGHT(SPPluginRef plugin);
void QVR_compute_FL_UNUSEDAREAONBOTTOM(SPPluginRef plugin);
void QVR_compute_FL_UNUSEDAREAONTOP(SPPluginRef plugin);

// The display-unit set: point rectangles times `factor` (points per unit).
void QVR_KORV_Manager(SPPluginRef plugin, double factor);
void QVR_compute_KORV_CADRE_ROTATED(SPPluginRef plugin, double factor);
void QVR_compute_KORV_MARGE_ROTATED(SPPluginRef plugin, double factor);
void QVR_compute_KORV_PROJET(SPPluginRef plugin, double factor);
void QVR_compute_KORV_PROJET_SCALED(SPPluginRef plugin, double factor);
void QVR_compute_KORV_PROJET_ROTATED(SPPluginRef plugin, double factor);
void QVR_compute_KORV_PROJET_CADRE(SPPluginRef plugin, double factor);
void QVR_compute_KORV_PROJET_MARGE(SPPluginRef plugin, double factor);
void QVR_compute_KORV_1TILEAREA(SPPluginRef plugin, double factor);
void QVR_compute_KORV_WORKAREA(SPPluginRef plugin, double factor);
void QVR_compute_KORV_USEDAREA(SPPluginRef plugin, double factor);

// The plotter-unit set: point rectangles times `factor` (plotter units per
// point); the engine reads its frame, margin, project and copy steps here.
void QVR_PLU_Manager(SPPluginRef plugin, double factor);
void QVR_compute_PLU_CADRE(SPPluginRef plugin, double factor);
void QVR_compute_PLU_MARGE(SPPluginRef plugin, double factor);
void QVR_compute_PLU_CADRE_ROTATED(SPPluginRef plugin, double factor);
void QVR_compute_PLU_MARGE_ROTATED(SPPluginRef plugin, double factor);
void QVR_compute_PLU_PROJET(SPPluginRef plugin, double factor);
void QVR_compute_PLU_PROJET_SCALED(SPPluginRef plugin, double factor);
void QVR_compute_PLU_PROJET_ROTATED(SPPluginRef plugin, double factor);
void QVR_compute_PLU_PROJET_ROT_CADRE(SPPluginRef plugin, double factor);
void QVR_compute_PLU_PROJET_ROT_CAD_MARGE(SPPluginRef plugin, double factor);
void QVR_compute_PLU_1TILEAREA(SPPluginRef plugin, double factor);
void QVR_compute_PLU_WORKAREA(SPPluginRef plugin, double factor);
void QVR_compute_PLU_USEDAREA(SPPluginRef plugin, double factor);
