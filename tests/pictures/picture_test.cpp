// The pictures of the dialogs as a user looks at them, for an Anagraph, a
// SummaCut R 60, a Wild TA10 and a Roland CM (and the generic HP-GL plotter,
// whose panel is the longest), and with every number at its widest for a
// model of every group the catalogue builds alike: in every section, every
// item that shows is drawn, lies inside the window and shows its text whole,
// each figure a few pixels from its unit.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/dialogfont.h"
#include "platform/host/document.h"
#include "platform/host/notifiers.h"
#include "platform/host/picture.h"
#include "platform/host/resources.h"
#include "plugin/core/QVRALRT_ADMItem.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/catalogue/QVRcatalogueTables.h"
#include "plugin/core/QVRsuites.h"
#include "plugin/core/QVRwelcome.h"
#include "plugin/outputdialog/QVRGO_Items.h"
#include "plugin/palette/QVRPaletteItems.h"
#include "plugin/palette/QVRPlotterADMHandler.h"
#include "plugin/palette/QVRupdatePaletteADM.h"
#include "plugin/settings/QVRprefKeys.h"
#include "plugin/shell/reportError.h"
#include "plugin/toolhead/QVRToolheadItems.h"
#include "tests/setupsections/SetupFixture.h"

using namespace korvhost;

namespace {

struct Model {
  const char* name;
  int32_t device;
};
// The Anagraph's 100 m roll is the longest panel of the catalogue.
const Model kModels[] = {
    {"Anagraph Express 68", 20105}, {"SummaCut R 60", 20411}, {"Wild TA10 100x121", 20242},
    {"Roland CM-xxx 120", 20604},   {"HPGL Generic", 20300},
};

// What a user reads off an item's picture: the box round its ink of one
// kind, in dialog pixels from the item's top-left corner.
struct Ink {
  double left = 1e9, top = 1e9, right = -1, bottom = -1;
  double x = 0, y = 0;  // the ink's centre of mass
  int count = 0;
  bool lying() const { return right - left > bottom - top; }
};
bool dark(double r, double g, double b) { return r + g + b < 0.9; }
bool blue(double r, double g, double b) { return b > 0.7 && r < 0.4 && g < 0.6; }

class Picture {
 public:
  Picture(ADMDialogRef dialog, const std::string& path) : dialog_(dialog) {
    std::string error;
    EXPECT_TRUE(writeDialogPicture(dialog, path, &error)) << error;
    surface_ = cairo_image_surface_create_from_png(path.c_str());
    scale_ = (double)cairo_image_surface_get_width(surface_) / dialog->width;
    titleBar_ = cairo_image_surface_get_height(surface_) / scale_ - dialog->height;
  }
  ~Picture() { cairo_surface_destroy(surface_); }
  Ink ink(int32_t id, bool (*kind)(double, double, double)) const {
    Ink ink;
    const ADMItemRef item = findItem(dialog_, id);
    if (!item) return ink;
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const ASRect& b = item->bounds;
    for (int y = (int)((b.top + titleBar_) * scale_); y < (int)((b.bottom + titleBar_) * scale_); ++y)
      for (int x = (int)(b.left * scale_); x < (int)(b.right * scale_); ++x) {
        const unsigned char* px = data + (size_t)y * stride + 4 * x;
        if (!kind(px[2] / 255.0, px[1] / 255.0, px[0] / 255.0)) continue;
        const double ix = x / scale_ - b.left, iy = y / scale_ - titleBar_ - b.top;
        ink.left = std::min(ink.left, ix);
        ink.right = std::max(ink.right, ix);
        ink.top = std::min(ink.top, iy);
        ink.bottom = std::max(ink.bottom, iy);
        ink.x += ix;
        ink.y += iy;
        ++ink.count;
      }
    if (ink.count) ink.x /= ink.count, ink.y /= ink.count;
    return ink;
  }

 private:
  ADMDialogRef dialog_;
  cairo_surface_t* surface_ = nullptr;
  double scale_ = 1, titleBar_ = 0;
};

// The side of its item a mark stands at: "left", "right", "top" or "bottom".
std::string sideOf(const Ink& ink, const ASRect& item) {
  const double dx = ink.x - (item.right - item.left) / 2.0, dy = ink.y - (item.bottom - item.top) / 2.0;
  if (std::abs(dx) > std::abs(dy)) return dx < 0 ? "left" : "right";
  return dy < 0 ? "top" : "bottom";
}

std::string lines(const std::vector<std::string>& faults) {
  std::string s;
  for (const std::string& f : faults) s += "  " + f + "\n";
  return s;
}

class Pictures : public SetupDialog {
 protected:
  void expectWhole(ADMDialogRef d, const std::string& where) {
    const std::vector<std::string> faults = pictureFaults(d);
    EXPECT_TRUE(faults.empty()) << where << ":\n" << lines(faults);
  }
  // Clicks every check box that shows unchecked, as long as new ones show:
  // every switch opens its rows.
  static void checkEveryBox(ADMDialogRef d, const std::vector<int32_t>& except = {}) {
    for (int pass = 0; pass < 4; ++pass) {
      bool clicked = false;
      for (ADMItemRef item : itemsInOrder(d)) {
        if (item->type != kADMTextCheckBoxType || !item->visible || !item->enabled || item->checked) continue;
        if (std::find(except.begin(), except.end(), item->id) != except.end()) continue;
        clickItem(d, item->id);
        clicked = true;
        break;
      }
      if (!clicked) return;
    }
  }
  // Runs `open` with a handler that checks the first modal dialog it opens
  // and closes it with its cancel item (or OK when it has none).
  void checkModal(const std::string& where, const std::function<void()>& open) {
    bool seen = false;
    setModalHandler([&](ADMDialogRef d) {
      if (seen) return;
      seen = true;
      expectWhole(d, where);
      clickItem(d, findItem(d, d->cancelItem) ? d->cancelItem : 1);
    });
    open();
    setModalHandler(nullptr);
    EXPECT_TRUE(seen) << where << ": no dialog opened";
  }
  // The palette built again, as start-up builds it, for a model whose
  // settings offer the tool-head and registration sections.
  void rebuildPaletteWithEverySection() {
    // As the host's start-up message holds the suites around the call.
    acquireSuites(basicSuite());
    sADMDialog->Destroy(g->QVR_G_paletteDialog);
    QVR_PLT.QVR_G_hasToolHeadOrigin = 1;
    QVR_PLT.QVR_G_hasRegistration = 1;
    SPInterfaceMessage message = {};
    message.d.self = pluginRef();
    QVR_create_KorvelixDlog(&message);
    releaseSuites(basicSuite());
  }
  ADMDialogRef palette() const { return g->QVR_G_paletteDialog; }
  bool paletteShows(int32_t id) const {
    ADMItemRef i = findItem(palette(), id);
    return i && i->visible;
  }
};

TEST_F(Pictures, ThePaletteIsWholeInEverySection) {
  for (const Model& m : kModels) {
    SCOPED_TRACE(m.name);
    useModel(m.device);
    ADMDialogRef p = palette();
    if (paletteShows(kQVR_PLT_ProjectTitle) && findItem(p, kQVR_PLT_OriginTitle) && findItem(p, kQVR_PLT_OriginTitle)->visible)
      clickItem(p, kQVR_PLT_ProjectTriangle);
    if (findItem(p, kQVR_PLT_PanelTitle) && findItem(p, kQVR_PLT_PanelTitle)->visible)
      clickItem(p, kQVR_PLT_TileTriangle);
    expectWhole(p, std::string(m.name) + ", sections closed");
    clickItem(p, kQVR_PLT_ProjectTriangle);
    clickItem(p, kQVR_PLT_TileTriangle);
    expectWhole(p, std::string(m.name) + ", sections open");
    clickItem(p, kQVR_PLT_FrameFourSides);
    clickItem(p, kQVR_PLT_MarginFourSides);
    expectWhole(p, std::string(m.name) + ", frame and margin on four sides");
    ADMItemRef units = findItem(p, kQVR_PLT_UnitPopup);
    ASSERT_NE(units, nullptr);
    int millimetres = 0;
    for (int k = 0; k < (int)units->list.entries.size(); ++k) {
      const std::string unit = units->list.entries[k]->text;
      if (unit == "mm") millimetres = k;
      chooseEntry(p, kQVR_PLT_UnitPopup, k);
      expectWhole(p, std::string(m.name) + ", unit " + unit);
    }
    chooseEntry(p, kQVR_PLT_UnitPopup, millimetres);
  }
}

// Every number setting at the end of its range that prints widest (the one
// further from zero), as the preference file or plotjob --set may give it;
// the typed-only rows first, so that a setting stored in a table of its own
// holds that table's end.
void setEveryNumberAtItsWidest() {
  const std::pair<const QVR_PrefKey*, size_t> tables[] = {{kQVR_TypedKeys, kQVR_TypedKeyCount},
                                                          {kQVR_OutputKeys, kQVR_OutputKeyCount},
                                                          {kQVR_PlotterKeys, kQVR_PlotterKeyCount}};
  for (const auto& [table, count] : tables)
    for (size_t k = 0; k < count; ++k) {
      const QVR_PrefKey& key = table[k];
      double min = 0, max = 0;
      if (key.type != kQVR_PrefReal || !QVR_prefKeyRange(key, &min, &max)) continue;
      double& member = *reinterpret_cast<double*>(reinterpret_cast<char*>(g) + key.offset);
      member = QVR_prefKeyTaken(key, std::abs(min) > std::abs(max) ? min : max);
    }
}

// Every dialog with every number at its widest, in every display unit, for
// one model of each group of a maker's models that build the same rows (and
// in each language its radios offer): no text is cut by its item, and every
// figure stands a few pixels from its unit.
class WidestFields : public Pictures, public ::testing::WithParamInterface<int> {};

TEST_P(WidestFields, ShowWholeBesideTheirUnits) {
  const QVR_MakerGroup& maker = kQVR_MakerGroups[GetParam()];
  std::map<std::string, int32_t> groups;
  for (int r = 0; r < kQVR_SeriesRowCount; ++r) {
    const QVR_SeriesRow& row = kQVR_SeriesRows[r];
    if (row.row < maker.firstRow || row.row > maker.lastRow) continue;
    for (int32_t device = row.firstDevice; row.firstDevice && device <= row.lastDevice; ++device) {
      useModel(device);
      groups.emplace(modelGroupKey(device), device);
    }
  }
  std::vector<std::string> faults;
  auto check = [&](ADMDialogRef d, const std::string& where) {
    for (const std::string& f : pictureFaults(d)) faults.push_back(where + ": " + f);
  };
  for (const auto& [key, device] : groups) {
    useModel(device);
    const std::string model = g->QVR_G_plotterName;
    setEveryNumberAtItsWidest();
    QVR_PLT.KVL_PlDrMode = kQVR_DrModeCustom;
    QVR_PLT.KVL_GOHideJob = QVR_PLT.KVL_GOHideMore = QVR_PLT.KVL_PlHideSet = QVR_PLT.KVL_PlHideExpt = 1;
    QVR_PLT.KVL_PlProjSet = QVR_tilesOpen(QVR_PLT) = QVR_toolHeadOriginOpen(QVR_PLT) = QVR_registrationOpen(QVR_PLT) = 1;
    QVR_OUT.KVL_OUT_CADRECBX = QVR_OUT.KVL_OUT_MARGECBX = QVR_OUT.KVL_OUT_OVERLCBX = 1;
    QVR_OUT.KVL_USE_RECT4CADCBX = QVR_OUT.KVL_USE_RECT4MARCBX = 1;
    rebuildPaletteWithEverySection();
    ADMDialogRef p = palette();
    ADMItemRef units = findItem(p, kQVR_PLT_UnitPopup);
    ASSERT_NE(units, nullptr);
    for (int k = 0; k < (int)units->list.entries.size(); ++k) {
      const std::string where = model + " (" + std::to_string(device) + "), unit " + units->list.entries[k]->text;
      chooseEntry(p, kQVR_PLT_UnitPopup, k);
      check(p, where + ", palette");
      inDialog([&](ADMDialogRef d) {
        checkEveryBox(d, {kQVR_GO_Pause});
        check(d, where + ", output dialog");
        ADMItemRef second = findItem(d, kQVR_GO_Language2);
        if (second && second->visible && second->enabled) {
          clickItem(d, kQVR_GO_Language2);
          checkEveryBox(d, {kQVR_GO_Pause});
          check(d, where + ", output dialog in its second language");
        }
      });
    }
    ADMItemRef port = findItem(p, kQVR_PLT_Port);
    if (port && port->visible && port->enabled)
      checkModal(model + ", the port dialog", [&] { clickItem(p, kQVR_PLT_Port); });
  }
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(EveryMaker, WidestFields, ::testing::ValuesIn(everyMakerGroup()), makerGroupTestName);

TEST_F(Pictures, TheOutputDialogIsWholeInEverySection) {
  for (const Model& m : kModels) {
    SCOPED_TRACE(m.name);
    useModel(m.device);
    inDialog([&](ADMDialogRef d) {
      expectWhole(d, std::string(m.name) + ", as it opens");
      for (int32_t triangle : {kQVR_GO_PlotterSetupTriangle, kQVR_GO_ExpertTriangle}) {
        ADMItemRef t = findItem(d, triangle);
        if (t && t->visible) clickItem(d, triangle);
      }
      expectWhole(d, std::string(m.name) + ", setup sections open");
      for (int32_t source : {kQVR_GO_SourcePlotter, kQVR_GO_SourceStoredJob, kQVR_GO_SourcePredefined,
                             kQVR_GO_SourceCustom}) {
        ADMItemRef r = findItem(d, source);
        if (!r || !r->visible || !r->enabled) continue;
        clickItem(d, source);
        checkEveryBox(d, {kQVR_GO_Pause});
        expectWhole(d, std::string(m.name) + ", settings source " + std::to_string(source));
      }
    });
  }
}

TEST_F(Pictures, TheToolHeadAndRegistrationSectionsAreWholeOpenAndClosed) {
  rebuildPaletteWithEverySection();
  ADMDialogRef p = palette();
  ASSERT_NE(p, nullptr);
  for (int32_t triangle : {kQVR_PLT_ProjectTriangle, kQVR_PLT_TileTriangle, kQVR_PLT_ToolHeadTriangle,
                           kQVR_PLT_RegistrationTriangle}) {
    clickItem(p, triangle);
    expectWhole(p, "after triangle " + std::to_string(triangle));
  }
  // The tool-head section opened again, with each sub-manager's pad once a
  // step is chosen (before that its arrows have no picture yet).
  clickItem(p, kQVR_PLT_ToolHeadTriangle);
  const std::pair<int32_t, int32_t> pads[] = {{kQVR_TH_OffsetActivator, kQVR_TH_OffsetFirstStep},
                                              {kQVR_TH_ParkingActivator, kQVR_TH_ParkingFirstStep},
                                              {kQVR_TH_PositionActivator, kQVR_TH_PositionFirstStep}};
  for (const auto& [activator, step] : pads) {
    clickItem(p, activator);
    clickItem(p, step);
    expectWhole(p, "pad of activator " + std::to_string(activator));
  }
  for (int32_t id : {kQVR_PLT_RegistrationLine, kQVR_PLT_RegistrationTriangle, kQVR_PLT_RegistrationTitle,
                     kQVR_PLT_ToolTestTitle, kQVR_PLT_ToolTestIcon})
    EXPECT_TRUE(paletteShows(id)) << "item " << id << " of the open registration section";
  clickItem(p, kQVR_PLT_RegistrationTriangle);
  EXPECT_TRUE(paletteShows(kQVR_PLT_RegistrationTitle));
  EXPECT_FALSE(paletteShows(kQVR_PLT_ToolTestTitle));
  EXPECT_FALSE(paletteShows(kQVR_PLT_ToolTestIcon));
  expectWhole(p, "registration closed again");
}

// A greyed Send's note of several lines, with every section opened and
// closed below it: the palette stays whole, and nothing below the title row
// comes up into the note.
TEST_F(Pictures, EverySectionIsWholeBelowTheNoteOfAGreyedSend) {
  rebuildPaletteWithEverySection();
  ADMDialogRef p = palette();
  ASSERT_NE(p, nullptr);
  // Refused art of two kinds: two lines of the reader's, each wrapped.
  findArt("dot")->type = kTextFrameArt;
  findArt("tri")->type = kSymbolArt;
  noteDocumentChanged();
  fireNotification("AI Art Selection Changed Notifier");
  ASSERT_TRUE(paletteShows(kQVR_PLT_SendNote));
  const ASRect note = findItem(p, kQVR_PLT_SendNote)->bounds;
  EXPECT_GE(note.bottom - note.top, 4 * kDialogLineHeight);
  const auto expectBelowTheNote = [&](const std::string& where) {
    expectWhole(p, where);
    for (ADMItemRef item : itemsInOrder(p)) {
      if (!item->visible || item->id == kADMMenuItemID || item->id == kQVR_PLT_PlotterTitle ||
          item->id == kQVR_PLT_Send || item->id == kQVR_PLT_ModelPopup || item->id == kQVR_PLT_SendNote)
        continue;
      EXPECT_GE(item->bounds.top, note.bottom) << where << ": item " << item->id;
    }
  };
  expectBelowTheNote("sections as built");
  for (bool open : {true, false})
    for (int32_t triangle : {kQVR_PLT_ProjectTriangle, kQVR_PLT_TileTriangle, kQVR_PLT_ToolHeadTriangle,
                             kQVR_PLT_RegistrationTriangle}) {
      customerPlotterStruct& plt = QVR_PLT;
      const bool isOpen = triangle == kQVR_PLT_ProjectTriangle    ? plt.KVL_PlProjSet != 0
                          : triangle == kQVR_PLT_TileTriangle     ? QVR_tilesOpen(plt) != 0
                          : triangle == kQVR_PLT_ToolHeadTriangle ? QVR_toolHeadOriginOpen(plt) != 0
                                                                  : QVR_registrationOpen(plt) != 0;
      if (isOpen != open) clickItem(p, triangle);
      expectBelowTheNote(std::string(open ? "opened" : "closed") + " by triangle " + std::to_string(triangle));
    }
}

// The job's sides and the plotter's: the icon beside a size field and the
// icon beside the panel field that cuts that side lie the same way, and so
// do the tile and copy counts counted along it; in four-sides mode a margin field's
// icon marks the side its frame twin's icon marks.
TEST_F(Pictures, IconsShowWhatTheirFieldsActOn) {
  ADMDialogRef p = palette();
  clickItem(p, kQVR_PLT_ProjectTriangle);
  clickItem(p, kQVR_PLT_TileTriangle);
  clickItem(p, kQVR_PLT_FrameFourSides);
  clickItem(p, kQVR_PLT_MarginFourSides);
  const std::string file = (temp / "palette.png").string();
  for (int32_t axis = 0; axis <= 3; ++axis)
    for (uint8_t rotated : {0, 1}) {
      SCOPED_TRACE("axis " + std::to_string(axis) + (rotated ? ", rotated" : ""));
      QVR_PLT.KVL_Plotteraxis = axis;
      QVR_OUT.KVL_OUTPORTR = rotated;
      QVR_update_KorvelixPalette(p, 1);
      const Picture picture(p, file);
      // The first panel field cuts the side of the first size field on axes
      // 0 and 1, of the second on axes 2 and 3.
      const bool straight = axis <= 1;
      const bool size1 = picture.ink(kQVR_PLT_SizeIcon1, dark).lying();
      const bool size2 = picture.ink(kQVR_PLT_SizeIcon2, dark).lying();
      EXPECT_NE(size1, size2);
      EXPECT_EQ(picture.ink(kQVR_PLT_PanelIcon1, dark).lying(), straight ? size1 : size2);
      EXPECT_EQ(picture.ink(kQVR_PLT_PanelIcon2, dark).lying(), straight ? size2 : size1);
      EXPECT_EQ(picture.ink(kQVR_PLT_TilesIcon1, dark).lying(), picture.ink(kQVR_PLT_PanelIcon1, dark).lying());
      EXPECT_EQ(picture.ink(kQVR_PLT_TilesIcon2, dark).lying(), picture.ink(kQVR_PLT_PanelIcon2, dark).lying());
      EXPECT_EQ(picture.ink(kQVR_PLT_CopyGridIcon1, dark).lying(), picture.ink(kQVR_PLT_PanelIcon1, dark).lying());
      EXPECT_EQ(picture.ink(kQVR_PLT_CopyGridIcon2, dark).lying(), picture.ink(kQVR_PLT_PanelIcon2, dark).lying());
      for (int32_t frame : {kQVR_PLT_FrameLeftIcon, kQVR_PLT_FrameRightIcon, kQVR_PLT_FrameTopIcon,
                            kQVR_PLT_FrameBottomIcon}) {
        const int32_t margin = frame + kQVR_PLT_MarginShift;
        const ASRect& b = findItem(p, frame)->bounds;
        EXPECT_EQ(sideOf(picture.ink(margin, blue), b), sideOf(picture.ink(frame, blue), b))
            << "icons " << frame << " and " << margin;
      }
    }
}

TEST_F(Pictures, EveryMessageAQuestionAndThePortAboutAndErrorDialogsAreWhole) {
  // Every message of the alert list that has a text, and the questions.
  const std::vector<std::string>* alerts = stringList(kQVR_AlertStrings);
  ASSERT_NE(alerts, nullptr);
  // The messages the plug-in's own dialogs show (the red-line refusals, the
  // questions, the missing device services, the cap on the tiles) have texts.
  for (int n : {1, 4, 152, 153, 158, 190}) EXPECT_FALSE((*alerts)[n - 1].empty()) << "message " << n;
  for (int n = 1; n <= (int)alerts->size(); ++n) {
    if ((*alerts)[n - 1].empty() && n != kQVR_AskBeforeHardClip) continue;
    g->QVR_G_alertID = n;
    checkModal("message " + std::to_string(n), [] { QVR_ErrorAlert(pluginRef()); });
  }
  checkModal("the port dialog", [this] { clickItem(palette(), kQVR_PLT_Port); });
  checkModal("the About box", [] { about(); });
  checkModal("the host's question", [] {
    sADMBasic->YesNoAlert("Turn the job by 90 degrees to lie along the plotter's length? Panel size and offsets "
                          "are swapped.");
  });
  SPMessageData message{0, pluginRef(), nullptr, basicSuite()};
  checkModal("the error dialog", [&] { report_error(&message, -108); });
}

}  // namespace
