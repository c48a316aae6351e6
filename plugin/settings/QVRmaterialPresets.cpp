// Material presets: the cutting settings that a material of the plotter
// setup's material list loads, for the Anagraph and Graphtec families, each
// held as its row holds a value: a preset beyond a model's range loads the
// range's end.
#include "plugin/settings/QVRmaterialPresets.h"

#include "plugin/catalogue/QVRsettingMenus.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/settings/QVRprefKeys.h"

namespace {

// Graphtec: tool, down velocity and pressure of materials 1 to 5.
struct GraphtecPreset {
  int32_t tool;
  double downVel, pres;
};
const GraphtecPreset kGraphtec[] = {
    {kQVR_ToolKnife, 28, 18}, {kQVR_ToolKnife, 28, 16}, {kQVR_ToolKnife, 28, 25},
    {kQVR_ToolKnife, 28, 21}, {kQVR_ToolPen, 30, 12},
};

// Anagraph: materials 2 to 11 (material 1 is the model's own values); the
// offset in millimetres, the up velocity equal to the down velocity.
struct AnagraphPreset {
  int32_t tool;
  double vel, pres, offsMm;
};
const AnagraphPreset kAnagraph[] = {
    {kQVR_ToolKnife, 101, 100, 28}, {kQVR_ToolKnife, 91, 120, 28}, {kQVR_ToolKnife, 50, 250, 39},
    {kQVR_ToolKnife, 50, 250, 39},  {kQVR_ToolKnife, 101, 50, 28}, {kQVR_ToolKnife, 101, 50, 28},
    {kQVR_ToolKnife, 101, 50, 28},  {kQVR_ToolKnife, 91, 100, 28}, {kQVR_ToolKnife, 91, 100, 39},
    {kQVR_ToolPen, 101, 80, 0},
};

}  // namespace

namespace {

// A preset value as the row that shows it holds it: within its range, on
// the steps the language sends.
void hold(double& setting, double value) { setting = QVR_settingTaken(&setting, value); }

}  // namespace

void QVR_MatiereSetup(void) {
  if (!g) return;
  customerPlotterStruct& p = QVR_PLT;
  const QVR_DefaultSetup& d = g->QVR_G_defaultSetup;
  const uint32_t mat = (uint32_t)p.KVL_PlMat;
  if (mat < 1 || mat > 11) return;
  if (QVR_modelFamilyIn({kQVR_FamilyGraphtec, kQVR_FamilyCraftRobo})) {
    if (mat > 5) return;
    const GraphtecPreset& m = kGraphtec[mat - 1];
    p.KVL_PlTool = m.tool;
    hold(p.KVL_PlDownVel, m.downVel);
    hold(p.KVL_PlPres, m.pres);
  } else if (QVR_modelFamily() == kQVR_FamilyAnagraph) {
    p.KVL_PlTool = mat == 1 ? kQVR_ToolKnife : kAnagraph[mat - 2].tool;
    if (mat == 1) {
      hold(p.KVL_PlDownVel, d.QVR_DEF_PlDownVel.value);
      hold(p.KVL_PlUpVel, d.QVR_DEF_PlUpVel.value);
      hold(p.KVL_PlPres, d.QVR_DEF_PlPres.value);
      hold(p.KVL_PlOffs, d.QVR_DEF_PlOffs.value);
    } else {
      const AnagraphPreset& m = kAnagraph[mat - 2];
      hold(p.KVL_PlDownVel, m.vel);
      hold(p.KVL_PlUpVel, m.vel);
      hold(p.KVL_PlPres, m.pres);
      hold(p.KVL_PlOffs, m.offsMm * kQVR_PointsPerMillimetre);
    }
    hold(p.KVL_PlOffsAng, d.QVR_DEF_PlOffsAng.value);
  }
}

void QVR_loadSourcePreset(void) {
  if (g && QVR_PLT.KVL_PlDrMode == kQVR_DrModePredefined) QVR_MatiereSetup();
}
