// A plot job from an SVG drawing to plot files, through the headless
// runner's code: file output into the put-file folder (names and bytes),
// device output into the spool tree with the job ticket and the sends that
// the scriptable device bundle receives, cancel, failing writes that leave
// nothing behind, and a refused command told to the user.
#include <gtest/gtest.h>
#include <iostream>
#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/carbon/CarbonHost.h"
#include "platform/host/dialogs.h"
#include "platform/host/progress.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVR_KorvelixStruct.h"
#include "plugin/core/QVRconstants.h"
#include "plugin/engine/QVRsend.h"
#include "tests/e2e/E2ESupport.h"
#include "tests/support/FakeBundle.h"
#include "tests/support/PlotReader.h"
#include "tools/plotjob/PlotJob.h"

namespace fs = std::filesystem;

namespace {

const char* const kDrawing = kKorvE2EDrawing;

std::string readFile(const fs::path& p) { return korvReadFile(p); }
std::vector<std::string> lines(const std::string& text) { return korvLines(text); }

// A fresh HOME with the scriptable bundle installed as the user's device
// bundle; it finds no serial port.
class PlotJobE2E : public ::testing::Test {
 protected:
  KorvBundleFolders folders;
  const fs::path tmp = folders.root;
  const fs::path home = tmp / "home", out = tmp / "out", drawing = tmp / "drawing.svg";
  KorvScopedEnv homeEnv{"HOME", home.string()};
  KorvScopedEnv documentsEnv{"XDG_DOCUMENTS_DIR", nullptr};

  void SetUp() override {
    fs::create_directories(home);
    folders.installFoundation(folders.userFolder);
    freshBundle();
    std::ofstream(drawing) << kDrawing;
  }
  void TearDown() override {
    korvhost::progressReset();
    korvcarbon::reset();
  }
  // The bundle forgets what it was asked and how to answer; the one serial
  // port it lists is ttyS0, which the device jobs name.
  static void freshBundle() {
    korvfake::reset();
    korvfake::serialPort("ttyS0");
  }

  PlotJobOptions options(std::vector<std::string> settings) {
    PlotJobOptions o;
    o.drawing = drawing.string();
    o.emulationID = kQVR_EmulHPGL;
    o.settings = std::move(settings);
    o.outDir = out.string();
    o.resourceDir = KORV_RESOURCE_DIR;
    return o;
  }

  struct Run {
    int code;
    std::vector<std::string> files;  // as printed
    std::string messages;
  };
  Run run(const PlotJobOptions& o) {
    std::ostringstream so, se;
    const int code = runPlotJob(o, so, se);
    return Run{code, lines(so.str()), se.str()};
  }

};

// Plot files compared whole with the kept golden copies; KORV_UPDATE_GOLDEN=1
// writes them anew (look at them before keeping them).
void expectGolden(const fs::path& file, const std::string& golden) {
  const fs::path g = fs::path(KORV_E2E_FIXTURES) / golden;
  const std::string bytes = readFile(file);
  if (std::getenv("KORV_UPDATE_GOLDEN")) {
    fs::create_directories(g.parent_path());
    std::ofstream(g, std::ios::binary) << bytes;
  }
  EXPECT_EQ(bytes, readFile(g)) << file << " differs from " << g;
}

// A drawing of many paths of every size: small and large, curved and
// straight, stroked and not, some reaching over many tiles and some lying
// on the tile edges.
std::string manyPaths() {
  std::ostringstream s;
  s << "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='400' viewBox='0 0 600 400'>\n";
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (double)((seed >> 8) % 10000) / 10000.0;
  };
  for (int k = 0; k < 400; ++k) {
    const double x = next() * 600, y = next() * 400, w = k % 40 == 0 ? 300 : next() * 30 + 0.5;
    switch (k % 4) {
      case 0:
        s << "<rect x='" << x << "' y='" << y << "' width='" << w << "' height='" << w / 2 << "'/>\n";
        break;
      case 1:
        s << "<circle cx='" << x << "' cy='" << y << "' r='" << w << "' stroke='black' stroke-width='" << (k % 3)
          << "'/>\n";
        break;
      case 2:
        s << "<path d='M" << x << " " << y << " C " << x + w << " " << y - w << " " << x - w << " " << y + 2 * w
          << " " << x + w << " " << y + w << "' fill='none' stroke='black'/>\n";
        break;
      default: {
        // On the edges of 90 x 60 point panels.
        const double ex = 90 * (int)(x / 90), ey = 60 * (int)(y / 60);
        s << "<polyline points='" << ex << "," << y << " " << ex << "," << y + w << " " << x << "," << ey
          << "' fill='none' stroke='black'/>\n";
        break;
      }
    }
  }
  s << "</svg>\n";
  return s.str();
}

// FNV-1a of the files a job wrote: each file's name and bytes, in order.
uint64_t digestOf(const std::vector<std::string>& files) {
  uint64_t h = 1469598103934665603ull;
  for (const std::string& f : files) {
    const std::string named = fs::path(f).filename().string() + "\n" + readFile(f);
    for (unsigned char c : named) {
      h ^= c;
      h *= 1099511628211ull;
    }
  }
  return h;
}

// The tile loop looks only at the paths its index finds near a tile. What
// it writes must be, byte for byte, what a loop writes that visits every
// path for every tile and places each one itself: the digests below are of
// the files such a loop wrote for these settings.
TEST_F(PlotJobE2E, TilesWriteWhatAVisitOfEveryPathWrites) {
  std::ofstream(drawing) << manyPaths();
  const std::vector<std::string> panels = {"KVL_PlXPAN=90", "KVL_PlYPAN=60", "KVL_OUT_TOPAN=999"};
  const struct {
    std::vector<std::string> settings;
    size_t files;
    uint64_t digest;
  } variants[] = {
      {{"KVL_Plotteraxis=0"}, 110, 0x87ac00834e0264ff},
      {{"KVL_Plotteraxis=1", "KVL_OUTPORTR=1"}, 110, 0xccf82cc392f924cf},
      {{"KVL_Plotteraxis=2", "KVL_OUT_OPTICBX=1", "KVL_OUT_STPS=2"}, 119, 0x14118e1ee7892ea7},
      {{"KVL_Plotteraxis=3", "KVL_OUT_COP=3", "KVL_OUT_SCAL=40"}, 21, 0xf88d82310907d300},
      {{"KVL_Plotteraxis=0", "KVL_OUT_CADRECBX=1", "KVL_OUT_MARGECBX=1", "KVL_OUT_OVERLCBX=1", "KVL_OUT_MIRCBX=1",
        "KVL_OUT_REDSELC=1", "KVL_OUT_SCAL=150"},
       272, 0xf6dc26113c31ff26},
  };
  for (const auto& variant : variants) {
    SCOPED_TRACE(testing::Message() << "settings: " << variant.settings[0]
                                    << (variant.settings.size() > 1 ? ", " + variant.settings[1] : ""));
    std::vector<std::string> settings = panels;
    settings.insert(settings.end(), variant.settings.begin(), variant.settings.end());
    fs::remove_all(out);
    const Run r = run(options(settings));
    ASSERT_EQ(r.code, 0) << r.messages;
    EXPECT_EQ(r.files.size(), variant.files);
    EXPECT_EQ(digestOf(r.files), variant.digest);
  }
}

// Paths of many sides, each across many tiles of 45 x 40 or 90 x 60 points:
// zigzags and waves of curves over the whole width, large polygons, open
// paths that start at their highest anchor (with optimisation) and runs of
// short sides along the tile edges.
std::string longPaths() {
  std::ostringstream s;
  s << "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='400' viewBox='0 0 600 400'>\n";
  for (int k = 0; k < 10; ++k) {
    s << "<polyline fill='none' stroke='black' points='";
    for (int i = 0; i <= 150; ++i) s << 2 + i * 3.97 << "," << 15 + k * 38 + ((i * 7 + k) % 5) * (k % 3 + 1) * 4 << " ";
    s << "'/>\n";
  }
  for (int k = 0; k < 5; ++k) {
    s << "<path fill='none' stroke='black' d='M 5 " << 30 + k * 75;
    for (int i = 0; i < 40; ++i) {
      const double x = 5 + i * 14.6, y = 30 + k * 75;
      s << " C " << x + 5 << " " << y - 35 - k * 3 << " " << x + 10 << " " << y + 35 << " " << x + 14.6 << " " << y;
    }
    s << "'/>\n";
  }
  for (int k = 0; k < 3; ++k) {
    s << "<polygon fill='none' stroke='black' points='";
    for (int i = 0; i < 90; ++i) {
      const double a = i * 2 * M_PI / 90, r = 60 + k * 45 + (i % 2) * 6;
      s << 300 + r * std::cos(a) << "," << 200 + r * std::sin(a) << " ";
    }
    s << "'/>\n";
  }
  // A path whose highest anchor lies in its middle.
  s << "<polyline fill='none' stroke='black' points='";
  for (int i = 0; i <= 120; ++i) s << 10 + i * 4.8 << "," << 390 - std::fabs(i - 70) * 5 << " ";
  s << "'/>\n";
  for (int k = 1; k < 6; ++k) {
    s << "<polyline fill='none' stroke='black' points='";
    for (int i = 0; i <= 60; ++i) s << 90 * k + (i % 3 == 0 ? 0 : 0.5) << "," << 5 + i * 6.5 << " ";
    s << "'/>\n";
  }
  s << "</svg>\n";
  return s.str();
}

// A tile writes of a path only the runs of sides that may meet it; what it
// writes must be, byte for byte, what a walk of every side of every path
// writes for each tile: the digests below are of the files such a walk wrote
// for these settings (in a relative language too, whose moves depend on
// where the last one ended).
TEST_F(PlotJobE2E, TilesWriteWhatAWalkOfEverySideWrites) {
  std::ofstream(drawing) << longPaths();
  const struct {
    int emulation;
    std::vector<std::string> settings;
    size_t files;
    uint64_t digest;
  } variants[] = {
      {kQVR_EmulHPGL, {"KVL_Plotteraxis=0"}, 64, 0xe2ecc7b13bda3022},
      {kQVR_EmulHPGL, {"KVL_Plotteraxis=2", "KVL_OUT_OPTICBX=1", "KVL_OUT_STPS=2"}, 60, 0xbba9e3d7c53d00a2},
      {kQVR_EmulHPGL, {"KVL_Plotteraxis=3", "KVL_OUT_COP=3", "KVL_OUT_SCAL=40"}, 10, 0x9b223c26512c3bfa},
      {kQVR_EmulHPGL,
       {"KVL_Plotteraxis=0", "KVL_OUT_CADRECBX=1", "KVL_OUT_MARGECBX=1", "KVL_OUT_OVERLCBX=1", "KVL_OUT_MIRCBX=1",
        "KVL_OUT_REDSELC=1", "KVL_OUT_SCAL=150", "KVL_OUT_OPTICBX=1"},
       132, 0x06f6c9c2ec90baea},
      {kQVR_EmulDMPL, {"KVL_Plotteraxis=1", "KVL_PlRelMode=1", "KVL_PlXPAN=45", "KVL_PlYPAN=40"}, 221, 0x83428168880add43},
  };
  // One path of the most sides a path may have, in 2,048 parts.
  std::string longest = "<svg xmlns='http://www.w3.org/2000/svg' width='600' height='400' viewBox='0 0 600 400'>\n"
                        "<path fill='none' stroke='black' d='M";
  for (int i = 0; i < 32767; ++i) {
    char point[64];
    std::snprintf(point, sizeof point, "%s%.3f %.3f", i ? " L" : "", 10 + i * (580.0 / 32766),
                  200 + 150 * std::sin(i / 300.0));
    longest += point;
  }
  std::ofstream(tmp / "longest.svg") << longest << "'/>\n</svg>\n";
  {
    PlotJobOptions o = options({"KVL_PlXPAN=90", "KVL_PlYPAN=60", "KVL_OUT_TOPAN=999"});
    o.drawing = (tmp / "longest.svg").string();
    fs::remove_all(out);
    const Run r = run(o);
    ASSERT_EQ(r.code, 0) << r.messages;
    EXPECT_EQ(r.files.size(), 48u);
    EXPECT_EQ(digestOf(r.files), 0xbb54e2768f97ad71u) << std::hex << digestOf(r.files);
  }
  for (const auto& variant : variants) {
    SCOPED_TRACE(testing::Message() << variant.emulation << ", " << variant.settings[0]
                                    << (variant.settings.size() > 1 ? ", " + variant.settings[1] : ""));
    std::vector<std::string> settings = {"KVL_PlXPAN=90", "KVL_PlYPAN=60", "KVL_OUT_TOPAN=999"};
    settings.insert(settings.end(), variant.settings.begin(), variant.settings.end());
    fs::remove_all(out);
    PlotJobOptions o = options(settings);
    o.emulationID = variant.emulation;
    const Run r = run(o);
    ASSERT_EQ(r.code, 0) << r.messages;
    EXPECT_EQ(r.files.size(), variant.files);
    EXPECT_EQ(digestOf(r.files), variant.digest) << std::hex << digestOf(r.files);
  }
}

// A job moves its bar while it writes, tiled or of one panel: through the
// copies of the panels (and the tiles of each) and the paths of each, pass
// after pass, from the first to the last, never back. A device job of one
// panel sent several times writes each copy between two sends: its bar
// says so while it writes, and the sends' bar counts panels alone.
TEST_F(PlotJobE2E, AJobMovesItsBarWhileItWrites) {
  std::ofstream(drawing) << longPaths();
  const struct {
    const char* name;
    std::vector<std::string> settings;
    size_t files;
    bool device;
  } jobs[] = {
      {"tiles", {"KVL_PlXPAN=90", "KVL_PlYPAN=60", "KVL_OUT_TOPAN=999", "KVL_OUT_STPS=2", "KVL_OUT_PANCOP=2"}, 100,
       false},
      {"one panel", {"KVL_OUT_STPS=3", "KVL_OUT_PANCOP=2"}, 2, false},
      {"one panel, optimised", {"KVL_OUT_STPS=3", "KVL_OUT_OPTICBX=1"}, 1, false},
      {"one panel sent three times",
       {"KVL_SOX_Method=2", "KVL_SOX_bsdName=ttyS0", "KVL_OUT_STPS=3", "KVL_OUT_PANCOP=3"}, 3, true},
  };
  for (const auto& job : jobs) {
    SCOPED_TRACE(job.name);
    fs::remove_all(out);
    // The bar as it stood at each cancel test while the plot files were
    // written, and while the panels were sent.
    std::vector<std::pair<long, long>> shown, sending;
    korvhost::setCancelHook([&shown, &sending](long) {
      const korvhost::ProgressState& p = korvhost::progress();
      if (p.text == "Writing the plot files") shown.emplace_back(p.current, p.maximum);
      if (p.text == "Sending the panels to the plotter") sending.emplace_back(p.current, p.maximum);
      return false;
    });
    PlotJobOptions o = options(job.settings);
    o.deviceOutput = job.device;
    const Run r = run(o);
    korvhost::setCancelHook(nullptr);
    ASSERT_EQ(r.code, 0) << r.messages;
    EXPECT_EQ(sending.empty(), !job.device);
    for (size_t k = 0; k < sending.size(); ++k) {
      EXPECT_EQ(sending[k].second, (long)job.files) << k;
      if (k > 0) {
        EXPECT_GE(sending[k].first, sending[k - 1].first) << k;
      }
    }
    ASSERT_GE(r.files.size(), job.files);
    ASSERT_FALSE(shown.empty());
    const long maximum = shown.front().second;
    ASSERT_GT(maximum, 0);
    for (size_t k = 0; k < shown.size(); ++k) {
      EXPECT_EQ(shown[k].second, maximum) << k;
      if (k > 0) {
        EXPECT_GE(shown[k].first, shown[k - 1].first) << k;
      }
    }
    EXPECT_LE(shown.front().first, maximum / 100);
    EXPECT_GT(shown.back().first, maximum * 99 / 100);
    // Positions a user could not tell apart may be left out, the end not:
    // the last panel written, or sent.
    EXPECT_EQ(korvhost::progress().current, job.device ? (long)job.files : maximum);
  }
}

struct FileCase {
  const char* name;
  std::vector<std::string> settings;
  int emulation;
  std::vector<std::string> names;  // plot files, in the order written
  bool ticket;                     // a job folder with its ticket
};

class FileOutput : public PlotJobE2E, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileOutput, WritesTheNamedFilesWithTheirBytes) {
  const FileCase& c = GetParam();
  PlotJobOptions o = options(c.settings);
  o.emulationID = c.emulation;
  const Run r = run(o);
  ASSERT_EQ(r.code, 0) << r.messages;
  ASSERT_EQ(r.files.size(), c.names.size()) << r.messages;
  const fs::path folder = out / "QVR_drawing.svg";
  for (size_t k = 0; k < c.names.size(); ++k) {
    EXPECT_EQ(fs::path(r.files[k]), folder / c.names[k]);
    expectGolden(r.files[k], std::string(c.name) + "/" + c.names[k]);
  }
  EXPECT_EQ(fs::exists(folder / "QVR_drawing.svg_Job" / "QVR_drawing.svg_Job"), c.ticket);
  if (c.names.size() == 2 && c.names[1].find("-C2") != std::string::npos) {
    EXPECT_EQ(readFile(r.files[0]), readFile(r.files[1])) << "panel copies are the same panel";
  }
  EXPECT_TRUE(korvfake::sends().empty()) << "file output sends nothing";
  EXPECT_FALSE(fs::exists(home / "Documents" / "QVR Korvelix Spooler")) << "file output leaves the spool tree alone";
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, FileOutput,
    ::testing::Values(
        FileCase{"one_panel", {}, kQVR_EmulHPGL, {"QVR_drawing.svg.TXT"}, true},
        FileCase{"copies", {"KVL_OUT_COP=2"}, kQVR_EmulHPGL, {"QVR_drawing.svg.TXT"}, true},
        // The optimiser's order: the inner square before the outer one.
        FileCase{"optimised", {"KVL_OUT_OPTICBX=1", "KVL_OUT_STPS=2"}, kQVR_EmulHPGL, {"QVR_drawing.svg.TXT"}, true},
        FileCase{"panel_copies", {"KVL_OUT_PANCOP=2"}, kQVR_EmulHPGL, {"QVR_drawing.svg.TXT", "QVR_drawing.svg-C2.TXT"}, true},
        FileCase{"tiles",
                 {"KVL_PlXPAN=200", "KVL_PlYPAN=100", "KVL_Plotteraxis=0", "KVL_OUT_FRPAN=2", "KVL_OUT_TOPAN=3"},
                 kQVR_EmulHPGL,
                 {"QVR_drawing.svg_X1_Y0.TXT", "QVR_drawing.svg_X0_Y1.TXT"},
                 true},
        // Every panel copy starts its copies and frames from its own place.
        FileCase{"panel_copies_framed",
                 {"KVL_OUT_PANCOP=2", "KVL_OUT_COP=2", "KVL_OUT_CADRECBX=1"},
                 kQVR_EmulHPGL,
                 {"QVR_drawing.svg.TXT", "QVR_drawing.svg-C2.TXT"},
                 true}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// The ticket as the bundle reads it: every key with its type and value.
std::map<std::string, std::string> readTicket(const fs::path& file) {
  const std::string xml = readFile(file);
  plist_t root = nullptr;
  plist_from_xml(xml.data(), (uint32_t)xml.size(), &root);
  std::map<std::string, std::string> keys;
  if (!root || plist_get_node_type(root) != PLIST_DICT) return keys;
  plist_dict_iter it = nullptr;
  plist_dict_new_iter(root, &it);
  for (;;) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(root, it, &key, &value);
    if (!key) break;
    std::string text;
    switch (plist_get_node_type(value)) {
      case PLIST_STRING: {
        char* s = nullptr;
        plist_get_string_val(value, &s);
        text = std::string("string:") + (s ? s : "");
        std::free(s);
        break;
      }
      case PLIST_UINT: {
        uint64_t v = 0;  // negative integers come back two's complement
        plist_get_uint_val(value, &v);
        text = "integer:" + std::to_string((int64_t)v);
        break;
      }
      case PLIST_REAL: {
        double v = 0;
        plist_get_real_val(value, &v);
        std::ostringstream s;
        s << "real:" << v;
        text = s.str();
        break;
      }
      default:
        text = "other";
    }
    keys[key] = text;
    std::free(key);
  }
  std::free(it);
  plist_free(root);
  return keys;
}

TEST_F(PlotJobE2E, DeviceOutputSpoolsTicketAndPanelsAndSendsEachPanelAfterArchiving) {
  PlotJobOptions o = options({"KVL_SOX_Method=2", "KVL_SOX_bsdName=ttyS0", "KVL_OUT_PANCOP=2"});
  o.deviceOutput = true;
  const Run r = run(o);
  ASSERT_EQ(r.code, 0) << r.messages;

  // Both panels were sent, in order, each with the job ticket; the document
  // folder went into the archive after the first send, and the second panel
  // and the ticket were read from there.
  const std::vector<korvfake::Send> s = korvfake::sends();
  ASSERT_EQ(s.size(), 2u);
  const fs::path spool = home / "Documents" / "QVR Korvelix Spooler";
  const fs::path hot = spool / "QVR_Processing" / "QVR_drawing.svg_Hot" / "QVR_drawing.svg";
  const fs::path archived = spool / "QVR_Archives" / "QVR_drawing.svg_Archive" / "QVR_drawing.svg";
  const std::string &plot1 = s[0].plot, &ticket1 = s[0].ticket, &plot2 = s[1].plot, &ticket2 = s[1].ticket;
  const long size1 = s[0].plotSize, size2 = s[1].plotSize, tsize2 = s[1].ticketSize;
  EXPECT_EQ(fs::path(plot1), hot / "QVR_drawing.svg.TXT");
  EXPECT_EQ(fs::path(ticket1), hot / "QVR_drawing.svg_Job" / "QVR_drawing.svg_Job");
  EXPECT_EQ(fs::path(plot2), archived / "QVR_drawing.svg-C2.TXT");
  EXPECT_EQ(fs::path(ticket2), archived / "QVR_drawing.svg_Job" / "QVR_drawing.svg_Job");
  EXPECT_GT(size1, 0);
  EXPECT_EQ(size1, size2);
  EXPECT_GT(tsize2, 0) << "the ticket stays readable after the move";

  const auto ticket = readTicket(archived / "QVR_drawing.svg_Job" / "QVR_drawing.svg_Job");
  EXPECT_EQ(ticket.at("Project name :"), "string:QVR_drawing.svg");
  EXPECT_EQ(ticket.at("Plotter emulation ID :"), "integer:17001");
  EXPECT_EQ(ticket.at("Copy of the tiles :"), "real:2");
  EXPECT_EQ(ticket.at("From Tile :"), "real:1");
  EXPECT_EQ(ticket.at("Axis of the tiles :").rfind("integer:", 0), 0u);
  EXPECT_EQ(ticket.at("QVR_USB_PIPEOUT :").rfind("integer:", 0), 0u);
  EXPECT_EQ(ticket.at("Plotfile terminator :").rfind("string:", 0), 0u);
  EXPECT_EQ(ticket.count("QVR_UseTools :"), 0u);
  EXPECT_EQ(ticket.at("X Tile :"), "real:1");
  EXPECT_EQ(ticket.at("Y Tile :"), "real:1");
  // Every key of the ticket with the type the bundle reads it as.
  const std::map<std::string, std::string> types = {
      {"Project name :", "string"},        {"Plotfile terminator :", "string"}, {"Plotter name :", "string"},
      {"Plotter group ID :", "integer"},   {"Plotter Subgroup ID :", "integer"}, {"Plotter ID :", "integer"},
      {"Plotter emulation ID :", "integer"}, {"Copy of the tiles :", "real"},   {"QVR_USB_PIPEOUT :", "integer"},
      {"QVR_USB_PIPEIN :", "integer"},     {"Axis of the tiles :", "integer"},  {"X Tile :", "real"},
      {"Y Tile :", "real"},                {"From Tile :", "real"},             {"To Tile :", "real"},
  };
  EXPECT_EQ(ticket.size(), types.size());
  for (const auto& [key, type] : types) {
    ASSERT_EQ(ticket.count(key), 1u) << key;
    EXPECT_EQ(ticket.at(key).substr(0, type.size() + 1), type + ":") << key;
  }

  ASSERT_EQ(r.files.size(), 2u);
  EXPECT_EQ(readFile(r.files[0]), readFile(r.files[1])) << "two copies of one panel";
}

// plotjob knows the files of its own job: a spooler folder reached through
// a symbolic link changes nothing, and another run's files in the same
// home are not its own.
TEST_F(PlotJobE2E, ADeviceJobListsItsOwnFilesWhereverTheSpoolerFolderIs) {
  const fs::path elsewhere = tmp / "spool-elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(home / "Documents");
  fs::create_symlink(elsewhere, home / "Documents" / "QVR Korvelix Spooler");
  PlotJobOptions o = options({"KVL_SOX_Method=2", "KVL_SOX_bsdName=ttyS0"});
  o.deviceOutput = true;
  const Run first = run(o);
  ASSERT_EQ(first.code, 0) << first.messages;
  ASSERT_EQ(first.files.size(), 1u);
  EXPECT_TRUE(fs::exists(first.files[0]));
  EXPECT_EQ(korvfake::sends().size(), 1u);

  const Run second = run(o);
  ASSERT_EQ(second.code, 0) << second.messages;
  ASSERT_EQ(second.files.size(), 1u) << "the first run's file is not the second's";
  EXPECT_NE(second.files[0], first.files[0]);
  EXPECT_EQ(readFile(second.files[0]), readFile(first.files[0]));
}

TEST_F(PlotJobE2E, TileSendsAreTheFilesWrittenInOrderAndStopAtTheFirstFailure) {
  PlotJobOptions o =
      options({"KVL_SOX_Method=2", "KVL_SOX_bsdName=ttyS0", "KVL_PlXPAN=200", "KVL_PlYPAN=100", "KVL_Plotteraxis=0"});
  o.deviceOutput = true;
  const Run all = run(o);
  ASSERT_EQ(all.code, 0) << all.messages;
  const std::vector<korvfake::Send> s = korvfake::sends();
  ASSERT_EQ(s.size(), 4u);
  const char* order[] = {"_X0_Y0.TXT", "_X1_Y0.TXT", "_X0_Y1.TXT", "_X1_Y1.TXT"};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_NE(s[k].plot.find(std::string("QVR_drawing.svg") + order[k]), std::string::npos) << s[k].plot;
  }

  // The second send fails as a broken serial line does.
  const fs::path spool = home / "Documents" / "QVR Korvelix Spooler";
  fs::remove_all(spool);
  freshBundle();
  korvfake::answer(kQVR_ServiceSendJob, kQVR_Success);
  korvfake::answer(kQVR_ServiceSendJob, 25001);
  const Run failed = run(o);
  EXPECT_EQ(failed.code, 1);
  EXPECT_EQ(korvfake::sends().size(), 2u) << "nothing is sent after the failed send";
  EXPECT_NE(failed.messages, "") << "the user is told";
  // What the plotter got stays on record with its ticket; the rest is kept
  // apart, never mixed with it.
  std::vector<std::string> kept, apart;
  for (const fs::path& p : korvFilesBelow(spool))
    (p.parent_path().filename() == "QVR_Not_Sent" ? apart : kept).push_back(p.filename().string());
  std::sort(kept.begin(), kept.end());
  std::sort(apart.begin(), apart.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"QVR_drawing.svg_Job", "QVR_drawing.svg_X0_Y0.TXT"}));
  EXPECT_EQ(apart, (std::vector<std::string>{"QVR_drawing.svg_X0_Y1.TXT", "QVR_drawing.svg_X1_Y0.TXT",
                                             "QVR_drawing.svg_X1_Y1.TXT"}));
  EXPECT_EQ(failed.files.size(), 1u) << "the panel that reached the plotter is listed";
  EXPECT_NE(failed.messages.find("1 of the job's 4 panels reached the plotter"), std::string::npos)
      << failed.messages;
}

// A job in relative coordinates moves the head on from where it stands.
// When part of it reached the plotter and the rest did not, the user reads
// that the head now stands where the send stopped; a job in absolute
// coordinates, and one of which nothing reached the plotter, say nothing of
// the head. A panel the plotter held with XOFF for good was on its way (the
// plotter holds the line once data came), as one it went away under: its
// file is kept, whichever panel it was.
TEST_F(PlotJobE2E, ARelativeSendStoppedPartWaySaysWhereTheHeadStands) {
  struct Case {
    const char* name;
    const char* mode;
    const char* copies;
    std::vector<int> answers;  // the bundle's answers to the sends, in order
    const char* told;
    bool head;
    size_t kept;  // plot files left in the spool (the others taken back)
  };
  const Case cases[] = {
      {"relative, the second panel held by XOFF", "KVL_PlRelMode=1", "KVL_OUT_PANCOP=3",
       {kQVR_Success, kQVR_ErrLineStuck},
       "1 of the job's 3 panels reached the plotter, and the next was stopped on its way", true, 2},
      {"absolute, the second panel held by XOFF", "KVL_PlRelMode=0", "KVL_OUT_PANCOP=3",
       {kQVR_Success, kQVR_ErrLineStuck},
       "1 of the job's 3 panels reached the plotter, and the next was stopped on its way", false, 2},
      {"relative, the one panel stopped on its way", "KVL_PlRelMode=1", "KVL_OUT_PANCOP=1", {kQVR_ErrStopped},
       "The job's panel was stopped on its way to the plotter", true, 1},
      {"relative, the first panel's ticket not read", "KVL_PlRelMode=1", "KVL_OUT_PANCOP=3", {kQVR_ErrTicket},
       "None of the job's 3 panels reached the plotter.", false, 0},
      {"relative, the one panel held by XOFF", "KVL_PlRelMode=1", "KVL_OUT_PANCOP=1", {kQVR_ErrLineStuck},
       "The job's panel was stopped on its way to the plotter", true, 1},
      {"relative, the first panel held by XOFF", "KVL_PlRelMode=1", "KVL_OUT_PANCOP=3", {kQVR_ErrLineStuck},
       "None of the job's 3 panels reached the plotter whole: the first was stopped on its way", true, 1},
      {"absolute, the first panel held by XOFF", "KVL_PlRelMode=0", "KVL_OUT_PANCOP=3", {kQVR_ErrLineStuck},
       "None of the job's 3 panels reached the plotter whole: the first was stopped on its way", false, 1},
      {"relative, the plotter went away under the one panel", "KVL_PlRelMode=1", "KVL_OUT_PANCOP=1",
       {kQVR_ErrPlotterGone}, "The job's panel was stopped on its way to the plotter", true, 1},
      {"relative, the plotter went away under the first panel", "KVL_PlRelMode=1", "KVL_OUT_PANCOP=3",
       {kQVR_ErrPlotterGone}, "None of the job's 3 panels reached the plotter whole: the first was stopped on its way",
       true, 1},
      {"relative, the USB plotter stopped taking the one panel", "KVL_PlRelMode=1", "KVL_OUT_PANCOP=1",
       {kQVR_ErrUSBWrite}, "The job's panel was stopped on its way to the plotter", true, 1},
      {"absolute, the USB plotter stopped taking the second panel", "KVL_PlRelMode=0", "KVL_OUT_PANCOP=3",
       {kQVR_Success, kQVR_ErrUSBWrite},
       "1 of the job's 3 panels reached the plotter, and the next was stopped on its way", false, 2},
  };
  const char* const head = "The job's moves are relative, and the head now stands where the send stopped.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home / "Documents");
    freshBundle();
    for (int answer : c.answers) korvfake::answer(kQVR_ServiceSendJob, answer);
    PlotJobOptions o = options({"KVL_SOX_Method=2", "KVL_SOX_bsdName=ttyS0", "KVL_OUT_PAUSECBX=0", c.mode, c.copies});
    o.deviceOutput = true;
    const Run r = run(o);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.messages.find(c.told), std::string::npos) << r.messages;
    EXPECT_EQ(r.messages.find(head) != std::string::npos, c.head) << r.messages;
    size_t kept = 0;
    for (const fs::path& p : korvFilesBelow(home / "Documents")) kept += p.extension() == ".TXT" ? 1 : 0;
    EXPECT_EQ(kept, c.kept) << r.messages;
  }
}

// The user cancels at the question before a panel ("The next panel is
// ready"): on the tile path that tile is skipped and the others are sent,
// on the single-panel path the job ends there. Either way the job is not
// done, the plot files of the panels not sent are kept apart from those
// sent, and the user is told, in the counts of the job asked for.
TEST_F(PlotJobE2E, PanelsCancelledAtTheirQuestionAreKeptApartAndTold) {
  struct Case {
    const char* name;
    std::vector<std::string> settings;
    int cancelAt;     // the question answered Cancel
    size_t sent;      // panels the plotter got
    size_t apart;     // plot files kept apart
    const char* told;
  };
  const std::vector<std::string> tiles = {"KVL_PlXPAN=200", "KVL_PlYPAN=100", "KVL_Plotteraxis=0"};
  const std::vector<std::string> copies = {"KVL_OUT_PANCOP=3"};
  const char* const threeOfFour =
      "3 of the job's 4 panels reached the plotter; the 1 not sent is kept apart in the folder QVR_Not_Sent of the "
      "job's archive.";
  const Case cases[] = {
      {"four tiles", tiles, 1, 3, 1, threeOfFour},
      {"four tiles", tiles, 2, 3, 1, threeOfFour},
      {"four tiles", tiles, 3, 3, 1, threeOfFour},
      {"four tiles", tiles, 4, 3, 1, threeOfFour},
      {"one panel three times", copies, 1, 0, 0, "None of the job's 3 panels reached the plotter."},
      {"one panel three times", copies, 2, 1, 1,
       "1 of the job's 3 panels reached the plotter; of the 2 not sent, the 1 written is kept apart in the folder "
       "QVR_Not_Sent of the job's archive."},
      {"one panel three times", copies, 3, 2, 1,
       "2 of the job's 3 panels reached the plotter; the 1 not sent is kept apart in the folder QVR_Not_Sent of the "
       "job's archive."},
  };
  const fs::path spool = home / "Documents" / "QVR Korvelix Spooler";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", cancelled at question " + std::to_string(c.cancelAt));
    fs::remove_all(spool);
    freshBundle();
    int question = 0;
    korvhost::setModalWatcher([&](ADMDialogRef d) {
      if (korvhost::dialogSummary(d).find("The next panel is ready.") == std::string::npos) return;
      if (++question == c.cancelAt) korvhost::clickItem(d, kQVR_SendAnswerCancel);
    });
    PlotJobOptions o = options(c.settings);
    o.settings.insert(o.settings.end(), {"KVL_SOX_Method=2", "KVL_SOX_bsdName=ttyS0", "KVL_OUT_PAUSECBX=1"});
    o.deviceOutput = true;
    const Run r = run(o);
    korvhost::setModalWatcher(nullptr);
    EXPECT_EQ(r.code, 1) << "not done: " << r.messages;
    EXPECT_NE(r.messages.find(c.told), std::string::npos) << r.messages;

    // Listed: the panels sent, which stay with the ticket; apart: the others.
    std::set<std::string> sent, listed, kept, apart;
    for (const korvfake::Send& send : korvfake::sends()) sent.insert(fs::path(send.plot).filename().string());
    for (const std::string& f : r.files) listed.insert(fs::path(f).filename().string());
    for (const fs::path& p : korvFilesBelow(spool)) {
      if (p.extension() != ".TXT") continue;
      (p.parent_path().filename() == "QVR_Not_Sent" ? apart : kept).insert(p.filename().string());
    }
    EXPECT_EQ(sent.size(), c.sent);
    EXPECT_EQ(listed, sent);
    EXPECT_EQ(kept, sent);
    EXPECT_EQ(apart.size(), c.apart);
  }
}

// A job's document folder goes into the archive when the job is over; when
// the archive took its name meanwhile, it goes there under the next free
// number. Left in processing, the next job would take its sent panel for
// one a job that did not end left, and keep it apart as not sent: where the
// archive cannot take the folder (gone, or not writable), the job is done
// all the same and says where its folder stays and what the next job would
// take it for.
TEST_F(PlotJobE2E, AFinishedJobsFolderIsArchivedOrWhereItStaysIsTold) {
  const fs::path spool = home / "Documents" / "QVR Korvelix Spooler";
  const fs::path archive = spool / "QVR_Archives" / "QVR_drawing.svg_Archive";
  const fs::path hot = spool / "QVR_Processing" / "QVR_drawing.svg_Hot";
  const struct {
    const char* name;
    std::function<void()> meanwhile;  // at the question before the panel
    fs::path folder;                  // where the sent panel is
    bool told;
  } cases[] = {
      {"name taken", [&] { fs::create_directories(archive / "QVR_drawing.svg"); }, archive / "QVR_drawing.svg-2",
       false},
      {"archive gone", [&] { fs::remove_all(archive); }, hot / "QVR_drawing.svg", true},
      {"archives folder gone", [&] { fs::remove_all(archive.parent_path()); }, hot / "QVR_drawing.svg", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(spool);
    korvhost::setModalWatcher([&](ADMDialogRef d) {
      if (korvhost::dialogSummary(d).find("The next panel is ready.") != std::string::npos) c.meanwhile();
    });
    PlotJobOptions o = options({"KVL_SOX_Method=2", "KVL_SOX_bsdName=ttyS0", "KVL_OUT_PAUSECBX=1"});
    o.deviceOutput = true;
    const Run first = run(o);
    korvhost::setModalWatcher(nullptr);
    ASSERT_EQ(first.code, 0) << first.messages;
    ASSERT_EQ(first.files.size(), 1u);
    EXPECT_EQ(fs::path(first.files[0]).parent_path(), c.folder);
    const std::string told = "The job's folder could not be moved into its archive (";
    EXPECT_EQ(first.messages.find(told) != std::string::npos, c.told) << first.messages;
    if (c.told) {
      EXPECT_NE(first.messages.find("stays in processing, at " + c.folder.string() + ": move it into " +
                                    archive.string() + ", or the next job"),
                std::string::npos)
          << first.messages;
    }

    o.settings.pop_back();
    const Run second = run(o);
    ASSERT_EQ(second.code, 0) << second.messages;
    EXPECT_EQ(second.messages.find("could not be moved"), std::string::npos) << second.messages;
    if (c.told) continue;  // the next job takes the folder left, as told
    EXPECT_EQ(second.messages.find("did not end"), std::string::npos) << second.messages;
    EXPECT_TRUE(fs::exists(first.files[0])) << "the first job's panel stays with its ticket, sent";
    EXPECT_TRUE(fs::is_empty(hot));
  }
}

// The job's folder, moved into the archive after its first panel, goes
// with the archive while the job waits before its second: the second
// panel's plot file went with it, so it is not sent, whether the user
// answers OK or Cancel. The panel sent is told, and that the other was not
// sent and no file is kept, in one line; no file is said to be kept apart
// where none is kept, and the bundle is not asked for a send it cannot do.
// (A job whose panels all went out before its folder was removed is done:
// the serial tests hold its panel with the plotter's XOFF.)
TEST_F(PlotJobE2E, AJobWhoseFolderWentWithTheArchiveSaysNoneOfItsFilesIsKept) {
  const fs::path spool = home / "Documents" / "QVR Korvelix Spooler";
  const fs::path archive = spool / "QVR_Archives" / "QVR_drawing.svg_Archive";
  const std::string told = "plotjob: alert: 1 of the job's 2 panels reached the plotter, and the other was not sent; "
                           "the job's folder was removed while the job ran (it was in its archive, " +
                           archive.string() +
                           "), with its plot files and ticket, so none of its files is kept. The job's moves are "
                           "relative, and the head now stands where the send stopped.\n";
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled at the second question" : "OK at the second question");
    fs::remove_all(spool);
    freshBundle();
    int question = 0;
    korvhost::setModalWatcher([&](ADMDialogRef d) {
      if (korvhost::dialogSummary(d).find("The next panel is ready.") == std::string::npos || ++question != 2) return;
      fs::remove_all(archive);
      if (cancel) korvhost::clickItem(d, kQVR_SendAnswerCancel);
    });
    PlotJobOptions o =
        options({"KVL_SOX_Method=2", "KVL_SOX_bsdName=ttyS0", "KVL_OUT_PAUSECBX=1", "KVL_OUT_PANCOP=2"});
    o.deviceOutput = true;
    const Run r = run(o);
    korvhost::setModalWatcher(nullptr);
    ASSERT_EQ(question, 2);
    EXPECT_EQ(korvfake::sends().size(), 1u);
    EXPECT_EQ(r.code, 1) << r.messages;
    EXPECT_TRUE(r.files.empty());
    EXPECT_EQ(r.messages, told);
  }
}

// Length of the cuts of a plot file, in its units.
double cutLength(const std::string& bytes, int emulation) {
  const korvtest::PlotReading r = korvtest::readPlotFile(bytes, korvtest::dialectOfEmulation(emulation));
  EXPECT_EQ(r.error, "");
  double length = 0;
  for (const korvtest::PlotMove& m : r.cuts) length += std::hypot(m.x1 - m.x0, m.y1 - m.y0);
  return length;
}

// A drawing larger than the panel: without a panel range every panel is
// written, and together they cut the whole drawing, no more and no less.
TEST_F(PlotJobE2E, ATiledDrawingWritesEveryPanelAndCutsItWhole) {
  const Run r = run(options({"KVL_PlXPAN=200", "KVL_PlYPAN=100", "KVL_Plotteraxis=0", "KVL_OUT_CADRECBX=0",
                             "KVL_OUT_MARGECBX=0", "KVL_OUT_OVERLCBX=0"}));
  ASSERT_EQ(r.code, 0) << r.messages;
  ASSERT_EQ(r.files.size(), 4u) << r.messages;
  double length = 0;
  for (const std::string& f : r.files) length += cutLength(readFile(f), kQVR_EmulHPGL);
  // Two squares of 100 and 40 points and a triangle of 100, 130 and 130.
  const double drawing = (400 + 160 + 360) * 40 / kQVR_PointsPerMillimetre;
  EXPECT_NEAR(length, drawing, drawing * 1e-3);
}

// The step size chosen for the model is the job's, whether or not the
// expert section was open: at 0.025 mm and at 0.1 mm the cut is as large.
TEST_F(PlotJobE2E, BothStepSizesCutTheSameSize) {
  double millimetres[2] = {};
  const char* ids[] = {"KVL_PlResID=87", "KVL_PlResID=88"};
  for (int k = 0; k < 2; ++k) {
    fs::remove_all(out);
    PlotJobOptions o = options({"KVL_PlResUnit=1", ids[k], "KVL_PlHideExpt=0", "KVL_OUT_CADRECBX=0",
                                "KVL_OUT_MARGECBX=0"});
    o.deviceID = 20411;  // DM/PL
    o.emulationID.reset();
    const Run r = run(o);
    ASSERT_EQ(r.code, 0) << r.messages;
    ASSERT_EQ(r.files.size(), 1u);
    const korvtest::PlotReading p = korvtest::readPlotFile(readFile(r.files[0]), korvtest::PlotDialect::DMPL);
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.unitMillimetres, k == 0 ? 0.025 : 0.1);
    millimetres[k] = korvtest::boundsOf(p.cuts).width() * p.unitMillimetres;
  }
  EXPECT_NEAR(millimetres[0], 240 / kQVR_PointsPerMillimetre, 0.2);
  EXPECT_NEAR(millimetres[1], millimetres[0], 0.2);
}

TEST_F(PlotJobE2E, CancelDuringTheJobSendsNothingAndSaysNoFileDone) {
  for (long test : {1L, 2L, 3L}) {
    freshBundle();
    korvhost::cancelAtTest(test);
    PlotJobOptions o = options({"KVL_SOX_Method=2", "KVL_SOX_bsdName=ttyS0", "KVL_OUT_PANCOP=2"});
    o.deviceOutput = true;
    const Run r = run(o);
    EXPECT_EQ(r.code, 1) << "cancel at test " << test;
    EXPECT_TRUE(korvfake::sends().empty()) << "cancel at test " << test;
    if (test == 1) {
      EXPECT_TRUE(r.files.empty()) << "a cancel while the paths are read writes nothing";
    }

    korvhost::cancelAtTest(test);
    const Run f = run(options({}));
    EXPECT_EQ(f.code, 1);
    EXPECT_EQ(f.messages.find("File done"), std::string::npos) << f.messages;
  }
}

// A tiled job measures its art over the tiles before it writes: that shows
// on the bar, and a cancel there ends the job with nothing written.
TEST_F(PlotJobE2E, CancelWhileTheTilesAreMeasuredWritesNothing) {
  const std::string measuring = "Measuring the art over the panels";
  long shown = 0;
  korvhost::setCancelHook([&](long) {
    shown += korvhost::progress().text == measuring;
    return korvhost::progress().text == measuring;
  });
  const Run r = run(options({"KVL_PlXPAN=200", "KVL_PlYPAN=100", "KVL_Plotteraxis=0"}));
  EXPECT_EQ(r.code, 1) << r.messages;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(r.files.empty());
  EXPECT_TRUE(korvFilesBelow(out).empty()) << "nothing written";
}

// A full disk: the job stops with the reason, lists nothing and takes back
// what it wrote (the ticket, the plot files made so far and its folders).
TEST_F(PlotJobE2E, AFailingWriteAbortsWithAMessageAndLeavesNothing) {
  const std::vector<std::string> tiles = {"KVL_PlXPAN=200", "KVL_PlYPAN=100", "KVL_Plotteraxis=0"};
  // Write 1 is the job ticket, write 2 the (first) plot file; on the tile
  // path write 3 is the second tile's. A disk that stops taking bytes
  // without an error (every write from the n-th on moves none) counts too.
  const struct {
    int write;
    bool stalls;
    std::vector<std::string> settings;
    const char* told;
    const char* drawing = "drawing.svg";
  } cases[] = {
      {1, false, {}, "can't write the job file"},
      {2, false, {}, "can't write the plot file \"QVR_drawing.svg.TXT\" (the disk is full, error -34)"},
      {2, true, {}, "can't write the plot file \"QVR_drawing.svg.TXT\" (input/output error, error -36)"},
      {2, false, tiles, "can't write the plot file \"QVR_drawing.svg_X0_Y0.TXT\" (the disk is full, error -34)"},
      {3, false, tiles, "can't write the plot file \"QVR_drawing.svg_X1_Y0.TXT\" (the disk is full, error -34)"},
      // The file's name as it is written, not its UTF-8 read as the
      // message's Mac Roman ("f\xE2\x88\x9A\xC2\xBAr").
      {2, false, {}, "can't write the plot file \"QVR_f\xC3\xBCr.svg.TXT\" (the disk is full", "f\xC3\xBCr.svg"},
      // A name longer than the 63 bytes of the file's spec, whole as the
      // file is named: its end tells the panel.
      {3, false, tiles,
       "can't write the plot file \"QVR_the spring collection's patterns, every size and every colour.s_X1_Y0.TXT\" "
       "(the disk is full",
       "the spring collection's patterns, every size and every colour.svg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "write " << c.write << (c.stalls ? " stalls" : " fails") << ", "
                                    << c.settings.size() << " settings");
    fs::remove_all(out);
    PlotJobOptions o = options(c.settings);
    o.drawing = (tmp / c.drawing).string();
    if (!fs::exists(o.drawing)) fs::copy_file(drawing, o.drawing);
    // The tile after the one whose write-out failed is never begun.
    bool laterTileMade = false;
    const fs::path later = out / "QVR_drawing.svg" / (c.write == 2 ? "QVR_drawing.svg_X1_Y0.TXT" : "QVR_drawing.svg_X0_Y1.TXT");
    korvhost::setCancelHook([&](long) {
      laterTileMade = laterTileMade || fs::exists(later);
      return false;
    });
    int writes = 0;
    if (c.stalls) {
      korvcarbon::setWriteCheck([&writes, from = c.write](FSIORefNum, ByteCount* count) -> OSErr {
        if (++writes >= from) *count = 0;
        return 0;
      });
    } else {
      korvcarbon::failNthWrite(c.write, -34);
    }
    const Run r = run(o);
    korvcarbon::setWriteCheck(nullptr);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.messages.find(c.told), std::string::npos) << r.messages;
    EXPECT_EQ(r.messages.find("File done"), std::string::npos) << r.messages;
    EXPECT_TRUE(r.files.empty()) << "a failed job lists nothing";
    EXPECT_FALSE(laterTileMade);
    EXPECT_TRUE(korvFilesBelow(out).empty()) << korvFilesBelow(out).front();
    EXPECT_FALSE(fs::exists(out / (std::string("QVR_") + c.drawing))) << "its folders go too";
  }
}

// Jobs of more plot files than the file handles a module keeps open (4,096):
// a job done lists exactly the plot files it left, each once; the same job
// on a disk that fills up late in it lists none and leaves none.
TEST_F(PlotJobE2E, AJobListsEveryFileItWroteAndAFailedOneLeavesNone) {
  // At 20,000 % the square spans 24 panels; a range of them, each in panel
  // copies, makes the count.
  std::ofstream(drawing) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"200\">"
                            "<path d=\"M10 10 L110 10 L110 110 L10 110 Z\" fill=\"none\" stroke=\"black\"/></svg>";
  const struct {
    size_t files;
    int panels, copies;
  } jobs[] = {{1, 1, 1}, {4095, 5, 819}, {4097, 17, 241}, {9960, 24, 415}};
  for (const auto& job : jobs) {
    SCOPED_TRACE(testing::Message() << job.files << " plot files");
    const std::vector<std::string> settings = {"KVL_OUT_SCAL=20000", "KVL_OUT_FRPAN=1",
                                               "KVL_OUT_TOPAN=" + std::to_string(job.panels),
                                               "KVL_OUT_PANCOP=" + std::to_string(job.copies)};
    fs::remove_all(out);
    const Run done = run(options(settings));
    ASSERT_EQ(done.code, 0) << done.messages;
    std::vector<std::string> listed = done.files, plotFiles;
    uintmax_t bytes = 0;
    for (const fs::path& f : korvFilesBelow(out)) {
      bytes += fs::file_size(f);
      if (f.extension() == ".TXT") plotFiles.push_back(f.string());
    }
    std::sort(listed.begin(), listed.end());
    std::sort(plotFiles.begin(), plotFiles.end());
    EXPECT_EQ(listed.size(), job.files);
    EXPECT_TRUE(listed == plotFiles) << "listed " << listed.size() << ", on disk " << plotFiles.size();

    // The disk takes nine tenths of the job's bytes.
    fs::remove_all(out);
    auto room = std::make_shared<uintmax_t>(bytes * 9 / 10);
    korvcarbon::setWriteCheck([room](FSIORefNum, ByteCount* count) -> OSErr {
      if (*count <= *room) return *room -= *count, noErr;
      *count = (ByteCount)*room;
      *room = 0;
      return dskFulErr;
    });
    const Run failed = run(options(settings));
    korvcarbon::setWriteCheck(nullptr);
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.messages.find("the disk is full"), std::string::npos) << failed.messages;
    EXPECT_TRUE(failed.files.empty()) << "a failed job lists nothing";
    const std::vector<fs::path> left = korvFilesBelow(out);
    EXPECT_TRUE(left.empty()) << left.size() << " files left, " << left.front();
  }
}

// A value that is not a finite number never reaches the plot file: the job
// stops, and the user reads which command was refused.
TEST_F(PlotJobE2E, ARefusedCommandIsTheJobsMessage) {
  // Once the ticket is written, the plotter units per point become NaN, as
  // no setting or drawing can make them.
  korvcarbon::setWriteCheck([](FSIORefNum, ByteCount*) -> OSErr {
    QVR_PLT.KVL_PlRes = std::nan("");
    return 0;
  });
  const Run r = run(options({}));
  korvcarbon::setWriteCheck(nullptr);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.messages.find("plotjob: alert: QVR Korvelix: command "), std::string::npos) << r.messages;
  EXPECT_NE(r.messages.find(" refused: a value is not a finite number; the plot is stopped !"), std::string::npos)
      << r.messages;
  EXPECT_TRUE(r.files.empty());
  EXPECT_TRUE(korvFilesBelow(out).empty());
}

// A name that is taken when the plot file is made (here by a file that
// appears while the job ticket is written) is never overwritten: the next
// number is used, and on the tile path it holds for the following tiles.
TEST_F(PlotJobE2E, ATakenPlotFileNameMovesToTheNextNumber) {
  const struct {
    std::vector<std::string> settings;
    const char* taken;
    std::vector<std::string> written;
  } cases[] = {
      {{}, "QVR_drawing.svg.TXT", {"QVR_drawing.svg-C2.TXT"}},
      {{"KVL_PlXPAN=200", "KVL_PlYPAN=100", "KVL_Plotteraxis=0", "KVL_OUT_FRPAN=2", "KVL_OUT_TOPAN=3"},
       "QVR_drawing.svg_X1_Y0.TXT",
       {"QVR_drawing.svg_X0_Y1-C2.TXT", "QVR_drawing.svg_X1_Y0-C2.TXT"}},
  };
  for (const auto& c : cases) {
    fs::remove_all(out);
    const fs::path folder = out / "QVR_drawing.svg";
    const std::string taken = c.taken;
    korvcarbon::setWriteCheck([folder, taken](FSIORefNum, ByteCount*) -> OSErr {
      if (!fs::exists(folder / taken)) std::ofstream(folder / taken) << "kept";
      return 0;
    });
    const Run r = run(options(c.settings));
    korvcarbon::setWriteCheck(nullptr);
    ASSERT_EQ(r.code, 0) << r.messages;
    EXPECT_EQ(readFile(folder / taken), "kept");
    for (const std::string& name : c.written) EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_EQ(r.files.size(), c.written.size()) << "the job's own files, not the one that was there";
  }
}

// Every cause that blocks a job is told on the job's error output (the
// alert the user saw) and ends with exit status 1, with no plot file and
// nothing sent.
TEST_F(PlotJobE2E, ABlockedJobSaysWhyAndExitsWithOne) {
  std::ofstream(tmp / "labelled.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">"
         "<rect x=\"20\" y=\"20\" width=\"100\" height=\"50\" fill=\"none\" stroke=\"black\"/>"
         "<text x=\"10\" y=\"10\">A</text><text x=\"30\" y=\"10\">B</text><text x=\"50\" y=\"10\">C</text>"
         "<image x=\"0\" y=\"0\" width=\"10\" height=\"10\"/></svg>\n";
  const struct {
    const char* cause;
    int emulation;
    bool labelled;
    const char* port;  // the serial port given with --set; none: file output
    std::string told;
  } cases[] = {
      {"a language whose tool commands are not known", kQVR_EmulWildNative, false, nullptr,
       "uses the plotter language 17011, Wild native, whose commands"},
      {"the same, to a device", kQVR_EmulDIN, false, "ttyS0", "uses the plotter language 17031, DIN 66025,"},
      {"selected text", kQVR_EmulHPGL, true, nullptr,
       "the selection holds 3 text objects: convert text to outlines or leave them out of the selection"},
      {"a selected image", kQVR_EmulHPGL, true, nullptr, "the selection holds 1 image: leave images out of the selection"},
      {"a serial port given that is not listed", kQVR_EmulHPGL, false, "ttyS9",
       "The serial port chosen for this plotter, ttyS9, is not connected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cause);
    fs::remove_all(out);
    freshBundle();
    PlotJobOptions o = options(c.port ? std::vector<std::string>{"KVL_SOX_Method=2", std::string("KVL_SOX_bsdName=") + c.port}
                                      : std::vector<std::string>{});
    o.emulationID = c.emulation;
    o.deviceOutput = c.port != nullptr;
    if (c.labelled) o.drawing = (tmp / "labelled.svg").string();
    const Run r = run(o);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.files.empty());
    EXPECT_NE(r.messages.find(c.told), std::string::npos) << r.messages;
    EXPECT_EQ(r.messages.find("File done"), std::string::npos) << r.messages;
    EXPECT_TRUE(korvfake::sends().empty());
    // A job sent makes no output folder; a file job's stays empty.
    if (c.port) {
      EXPECT_FALSE(fs::exists(out)) << "no output folder";
    } else {
      EXPECT_TRUE(fs::is_empty(out)) << "no job folder";
    }
    EXPECT_FALSE(fs::exists(home / "Documents" / "QVR Korvelix Spooler")) << "no spool tree";
  }

  // The paths of the same drawing alone can be plotted.
  PlotJobOptions o = options({});
  o.drawing = (tmp / "labelled.svg").string();
  o.selectPathsOnly = true;
  const Run r = run(o);
  EXPECT_EQ(r.code, 0) << r.messages;
  EXPECT_EQ(r.files.size(), 1u);
}

TEST_F(PlotJobE2E, BadArgumentsExitWithTwo) {
  PlotJobOptions o = options({"KVL_NoSuchKey=1"});
  EXPECT_EQ(run(o).code, 2);
  o = options({"KVL_OUT_COP=many"});
  EXPECT_EQ(run(o).code, 2);
  o = options({});
  o.emulationID = 16000;
  EXPECT_EQ(run(o).code, 2);
  o = options({});
  o.drawing = (tmp / "missing.svg").string();
  EXPECT_EQ(run(o).code, 2);
  o = options({});
  o.deviceID = 19999;
  EXPECT_EQ(run(o).code, 2);
}

}  // namespace
