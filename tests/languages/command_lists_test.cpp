// The 38 command lists of the resource file against the way the engine uses
// them: entries written alone carry their own terminator, entries written
// with a value do not, the tool-down command and the terminator are what the
// bundle cuts plot files at, and no empty entry ever lets its value out.

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/host/resources.h"
#include "plugin/engine/QVRclosepanel.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/engine/QVRtoolUpDown.h"
#include "plugin/engine/QVRwriteCommand.h"
#include "plugin/core/QVRconstants.h"
#include "tests/engine/EngineTest.h"

namespace {

// How each language's entries are written: alone (form 0.0: the text must
// end with the list's terminator) or followed by a value or the terminator
// (the text must not). Tool down (18) and tool up (20) are always followed
// by coordinates, the pause (35) is always alone.
struct ListUse {
  std::vector<int32_t> emulations;
  std::set<int> alone;
  std::set<int> valued;
};

const ListUse kListUses[] = {
    {{kQVR_EmulHPGL, kQVR_EmulPenPlotter}, {10, 32}, {22}},
    {{kQVR_EmulRolandHPGL}, {10, 17, 32, 34}, {22, 27, 28, 33, 41}},
    {{kQVR_EmulZund}, {4, 10, 17, 32}, {2, 3, 7, 8, 9, 19, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 41}},
    {{kQVR_EmulZundVariant}, {4, 10, 17, 32, 34}, {2, 3, 7, 8, 9, 19, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 33, 41}},
    {{kQVR_EmulAnagraph}, {10, 32}, {22, 27, 28, 34, 41, 42, 43, 45}},
    {{kQVR_EmulMutoh}, {7, 17, 32}, {2, 10, 27, 28, 33, 41, 42, 43}},
    {{kQVR_EmulWildHPGL}, {7, 8, 10, 17, 32, 49}, {2, 3, 4, 9, 21, 22, 24, 27, 28, 46, 47, 48, 50}},
    {{kQVR_EmulAristoHPGL}, {10, 17, 32, 34}, {2, 9, 22, 27, 28, 33, 41, 42, 43}},
    {{kQVR_EmulDMPL}, {17, 32}, {8, 22, 27, 28, 41, 42, 43}},
    {{kQVR_EmulGPGL}, {10, 32}, {2, 4, 22, 27, 28, 42, 43}},
    {{kQVR_EmulGraphtecHPGL}, {10, 32, 34}, {2, 27, 28, 33, 41}},
    {{kQVR_EmulWildNative}, {32}, {2, 3, 10, 21, 22, 24, 27, 34}},
    {{kQVR_EmulWild}, {10, 17, 32, 34, 49}, {2, 3, 21, 22, 24, 27, 28, 33, 48, 50}},
    {{kQVR_EmulAristomatDIN}, {10}, {}},
    {{kQVR_EmulLibertyHPGL}, {10, 17, 32}, {22, 24, 26, 27, 28, 41, 42, 43}},
    {{kQVR_EmulMimaki, kQVR_EmulMimaki2, kQVR_EmulMimaki3}, {10, 17, 34}, {2, 27, 28, 33, 41, 42, 43}},
    {{kQVR_EmulThreeAxis}, {}, {8}},
    {{kQVR_EmulUnnamed19}, {32}, {}},
    {{kQVR_EmulUnnamed20, kQVR_EmulUnnamed21, kQVR_EmulUnnamed25, kQVR_EmulUnnamed26, kQVR_EmulUnnamed27}, {10, 32, 34}, {27, 28, 33}},
    {{kQVR_EmulGCCHPGL, kQVR_EmulGBCHPGL}, {10, 17, 32, 34}, {2, 22, 27, 28, 33, 41, 42}},
    {{kQVR_EmulAllenHPGL}, {10, 17, 32, 34}, {27, 28, 31, 33, 41, 42, 43}},
    {{kQVR_EmulIolineHPGL}, {10, 17, 34}, {22, 27, 28, 33}},
    {{kQVR_EmulIolineDMPL}, {17, 32}, {8, 27, 28, 42, 43}},
    {{kQVR_EmulDIN}, {32}, {27, 28}},
    {{kQVR_EmulSummaHPGL}, {7, 10, 17, 32, 34}, {27, 28, 33, 41}},
    {{kQVR_EmulDilliHPGL, kQVR_EmulDilliHPGLAbsolute}, {10, 17, 32, 34}, {22, 27, 28, 33}},
    {{kQVR_EmulOdyssey}, {17, 32, 34}, {10, 27, 28, 33, 41}},
    {{kQVR_EmulAllenDMPL}, {17, 32}, {8, 22, 27, 28, 41, 42, 43}},
    {{kQVR_EmulGencia}, {10}, {22, 27, 28, 43}},
};

// Entry `n` of the command list of `emulation`.
std::string entry(int32_t emulation, int n) {
  std::string text;
  korvhost::indexString(QVR_commandList(emulation), n, &text);
  return text;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return !tail.empty() && s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(CommandLists, EveryEmulationHasItsList) {
  KorvTestEnv env;
  for (int32_t emulation = kQVR_FirstEmulation; emulation <= kQVR_LastEmulation; ++emulation)
    EXPECT_NE(korvhost::stringList(QVR_commandList(emulation)), nullptr) << emulation;
}

TEST(CommandLists, EntriesAreTerminatedWhereTheyAreWrittenAlone) {
  KorvTestEnv env;
  for (const ListUse& use : kListUses) {
    for (int32_t emulation : use.emulations) {
      const std::string term = entry(emulation, 40);
      std::set<int> alone = use.alone;
      alone.insert(35);
      for (int n : alone) {
        const std::string text = entry(emulation, n);
        if (text.empty()) continue;
        EXPECT_TRUE(endsWith(text, term))
            << emulation << " entry " << n << " \"" << text << "\" is written alone";
      }
      std::set<int> valued = use.valued;
      valued.insert({18, 20});
      for (int n : valued) {
        const std::string text = entry(emulation, n);
        if (text.empty()) continue;
        EXPECT_FALSE(endsWith(text, term))
            << emulation << " entry " << n << " \"" << text << "\" takes a value";
      }
    }
  }
}

TEST(CommandLists, ListsThatSayAnythingTerminateTheirLines) {
  KorvTestEnv env;
  for (int32_t emulation = kQVR_FirstEmulation; emulation <= kQVR_LastEmulation; ++emulation) {
    const std::vector<std::string>* texts = korvhost::stringList(QVR_commandList(emulation));
    ASSERT_NE(texts, nullptr);
    bool any = false;
    for (const std::string& t : *texts) any = any || !t.empty();
    if (any) {
      EXPECT_FALSE(entry(emulation, 40).empty()) << emulation;
    }
  }
}

// The bundle cuts plot files into pieces at tool-down commands.
TEST(CommandLists, ToolDownAndTerminatorKeepTheStreamCuttable) {
  KorvTestEnv env;
  const int32_t hpgl[] = {
      kQVR_EmulHPGL,        kQVR_EmulRolandHPGL, kQVR_EmulZund,       kQVR_EmulAnagraph,
      kQVR_EmulMutoh,       kQVR_EmulWildHPGL,   kQVR_EmulAristoHPGL, kQVR_EmulGraphtecHPGL,
      kQVR_EmulLibertyHPGL, kQVR_EmulMimaki,     kQVR_EmulMimaki2,    kQVR_EmulMimaki3,
      kQVR_EmulGCCHPGL,     kQVR_EmulAllenHPGL,  kQVR_EmulPenPlotter, kQVR_EmulZundVariant,
      kQVR_EmulIolineHPGL,  kQVR_EmulSummaHPGL,  kQVR_EmulDilliHPGL,  kQVR_EmulDilliHPGLAbsolute,
      kQVR_EmulOdyssey,     kQVR_EmulGBCHPGL};
  for (int32_t emulation : hpgl) {
    EXPECT_EQ(entry(emulation, 40), ";") << emulation;
    EXPECT_EQ(entry(emulation, 18), "PD") << emulation;
    EXPECT_EQ(entry(emulation, 20), "PU") << emulation;
    EXPECT_EQ(entry(emulation, 39), ",") << emulation;
  }
  for (int32_t emulation : {kQVR_EmulDMPL, kQVR_EmulIolineDMPL, kQVR_EmulAllenDMPL}) {
    EXPECT_EQ(entry(emulation, 40), ",") << emulation;
    EXPECT_EQ(entry(emulation, 18), "D") << emulation;
    EXPECT_EQ(entry(emulation, 39), ",") << emulation;
  }
  EXPECT_EQ(entry(kQVR_EmulGPGL, 18), "D");
  EXPECT_EQ(entry(kQVR_EmulGPGL, 40), "\x03");
  for (int32_t emulation : {kQVR_EmulWildNative, kQVR_EmulWild}) {
    const std::string down = entry(emulation, 18);
    EXPECT_TRUE(down.empty() || down[0] == 'D') << emulation << ": \"" << down << "\"";
  }
  EXPECT_EQ(entry(kQVR_EmulAristomatDIN, 40), "\b");
  EXPECT_EQ(entry(kQVR_EmulDIN, 40), "\n");
}

TEST(CommandLists, AllenUpVelocityCommandsAgree) {
  KorvTestEnv env;
  EXPECT_EQ(entry(kQVR_EmulAllenHPGL, 28), entry(kQVR_EmulAllenHPGL, 31));
}

// The languages whose commands nobody here knows hold no text at all: a text
// borrowed from another language would reach a plotter that reads it as
// something else.
TEST(CommandLists, ListsOfUnknownLanguagesHoldNothing) {
  KorvTestEnv env;
  for (int32_t emulation : {kQVR_EmulWildNative, kQVR_EmulWild, kQVR_EmulThreeAxis, kQVR_EmulUnnamed19,
                            kQVR_EmulUnnamed20, kQVR_EmulUnnamed21, kQVR_EmulUnnamed25, kQVR_EmulUnnamed26,
                            kQVR_EmulUnnamed27, kQVR_EmulGencia}) {
    const std::vector<std::string>* texts = korvhost::stringList(QVR_commandList(emulation));
    ASSERT_NE(texts, nullptr) << emulation;
    for (size_t n = 0; n < texts->size(); ++n) EXPECT_EQ((*texts)[n], "") << emulation << " entry " << n + 1;
  }
}

// The real lists with every known entry N replaced by "<N>" and every empty
// entry left empty: whatever the engine writes for a language can then be
// read token by token, and a number standing after a terminator (or at the
// start) is a value whose command is missing.
class RealListShapes : public EngineTest {
 public:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(korvhost::loadResources(KorvTestEnv::resourceDir(), &error)) << error;
    KorvStringLists shapes;
    for (int emulation = kQVR_FirstEmulation; emulation <= kQVR_LastEmulation; ++emulation) {
      const int list = QVR_commandList(emulation);
      std::vector<std::string>& shape = shapes[list];
      if (const std::vector<std::string>* texts = korvhost::stringList(list)) {
        for (size_t i = 0; i < texts->size(); ++i) shape.push_back((*texts)[i].empty() ? "" : korvSyntheticEntry((int)i + 1));
      }
    }
    EngineTest::SetUp();
    ASSERT_TRUE(korvLoadStringLists(shapes));
  }

  // Every piece between terminators must begin with a command, a literal or
  // nothing. ESC device-control instructions carry ';' inside and their own
  // number after the ':', so they are skipped whole.
  static std::string strayValue(const std::string& stream) {
    std::string s;
    for (size_t i = 0; i < stream.size(); ++i) {
      if (stream[i] == '\x1b') {
        size_t end = stream.find(':', i);
        if (end == std::string::npos) break;
        while (end + 1 < stream.size() && std::isdigit((unsigned char)stream[end + 1])) ++end;
        i = end;
        continue;
      }
      s += stream[i];
    }
    size_t start = 0;
    while (start <= s.size()) {
      size_t end = s.find(';', start);
      if (end == std::string::npos) end = s.size();
      const std::string piece = s.substr(start, end - start);
      if (!piece.empty() && std::string("0123456789-.,+").find(piece[0]) != std::string::npos) return piece;
      start = end + 1;
    }
    return "";
  }
};

void allSendFlags(int32_t mode) {
  customerPlotterStruct& p = QVR_PLT;
  p.KVL_PlDrMode = mode;
  p.KVL_PlChSpeedUp = p.KVL_PlChSpeedDown = p.KVL_PlChPressure = p.KVL_PlChToolOffs = 1;
  p.KVL_PlChOffsAngle = p.KVL_PlChAccel = p.KVL_PlChRes = p.KVL_PlChPenWait = p.KVL_PlChPenPulse = 1;
  p.KVL_PlChFeedMode = p.QVR_G_chSpeedDown2 = p.KVL_PlChportSel = p.KVL_PlVacDelay = p.KVL_PlChangLTyp = 1;
  p.KVL_PlEngrave = p.KVL_PlChZParms = p.KVL_PlFeeder = p.KVL_PlDoFoilcut = p.KVL_PlFoilCut = 1;
  p.KVL_PlUpVel = 40;
  p.KVL_PlDownVel = 20;
  p.KVL_PlPres = 90;
  p.KVL_PlOffs = 25;
  p.KVL_PlOffsAng = 10;
  p.KVL_PlDownAcc = p.KVL_PlUpAcc = 2;
  p.KVL_PlTool = kQVR_ToolKnife;
  p.KVL_PlToolID = 1;
  p.KVL_PlHeadID = 5;
  p.KVL_PlFeeID = 117;
  p.KVL_PlXPAN = p.KVL_PlYPAN = 500;
  p.KVL_PlRes = 14;
  g->QVR_G_defaultSetup.QVR_DEF_PlUpVel.max = g->QVR_G_defaultSetup.QVR_DEF_PlDownVel.max = 100;
  g->QVR_G_defaultSetup.QVR_DEF_PlPres.max = 200;
  g->QVR_G_defaultSetup.QVR_DEF_PlOffs.max = 100;
  g->QVR_G_defaultSetup.QVR_DEF_PlResX = 40;
}

// Runs `write` for every language under the settings that reach the most
// branches: every settings source, several models and series, relative and
// absolute, home and feed. `what` names the writer in failure messages.
template <typename Write>
void walkEveryLanguage(const char* what, Write write) {
  const int32_t devices[] = {20005, 20009, 20020, 20065, 20104, 20117, 20155, 20234, 20265, 20333, 20612};
  const int32_t series[][2] = {{30, kQVR_FamilyWildTA400Tools},
                               {97, kQVR_FamilyZundP},
                               {107, kQVR_FamilyZund},
                               {161, kQVR_FamilyWildTA30}};
  for (int32_t emulation = kQVR_FirstEmulation; emulation <= kQVR_LastEmulation; ++emulation) {
    for (int32_t mode : {61, 62, 64, 66}) {
      for (int32_t device : devices) {
        for (const auto& s : series) {
          for (QVRFlag relative : {0, 1}) {
            for (QVRFlag home : {0, 1}) {
              allSendFlags(mode);
              QVR_PLT.KVL_PlEmul = emulation;
              QVR_PLT.KVL_PlRelMode = relative;
              QVR_PLT.KVL_PlHome = home;
              QVR_OUT.KVL_OUT_PAUSECBX = 1;
              g->KVL_DeviceID = device;
              g->KVL_DeviceSubGroupID = s[0];
              g->QVR_G_defaultSetup.QVR_DEF_FamilyID = s[1];
              QVR_RUN.QVR_G_upVelocityActive = QVR_RUN.QVR_G_downVelocityActive = 0;
              const std::string written = write();
              EXPECT_EQ(RealListShapes::strayValue(written), "")
                  << emulation << " " << what << ", mode " << mode << ", device " << device << ", series " << s[0]
                  << ", home " << (int)home << ": " << written;
            }
          }
        }
      }
    }
  }
}

TEST_F(RealListShapes, SetupWritesNoValueWithoutItsCommand) {
  walkEveryLanguage("set-up", [this] {
    EXPECT_EQ(QVR_resumePlotterSetup(plugin(), nullptr, spec), 0);
    return take();
  });
}

// The tool moves and the end of panel of the engine, walked the same way.
TEST_F(RealListShapes, MovesAndEndOfPanelWriteNoValueWithoutItsCommand) {
  walkEveryLanguage("moves and end of panel", [this] {
    QVR_resumePlotterSetup(plugin(), nullptr, spec);
    take();
    QVRapplyFullToolUp(plugin(), nullptr, spec, kQVR_FormCoord, 100, 200, 0, kQVR_TermLine, 0, 0, 0,
                       kQVR_MethodCommon);
    QVRapplyFullToolDown(plugin(), nullptr, spec, kQVR_FormCoord, 300, 400, 0, kQVR_TermLine, 0, 0, 0,
                         kQVR_MethodCommon);
    QVR_closePanel(plugin(), nullptr, spec, 1000, 700);
    return take();
  });
}

}  // namespace
