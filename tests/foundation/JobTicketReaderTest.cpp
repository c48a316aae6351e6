// The job ticket reader: the keys of a ticket into the job values, the
// chunk size by emulation, and the tickets that are refused.
#include <fstream>

#include "foundation/KorvelixCS3Foundation.h"
#include "foundation/QVRJobTicketReader.h"
#include "plugin/core/QVRconstants.h"
#include "tests/foundation/SerialFixture.h"

namespace {

// A null reference gives an empty string, just as an empty value does.
std::string text(CFStringRef s) {
  char buffer[256] = {};
  if (s) CFStringGetCString(s, buffer, sizeof buffer, kCFStringEncodingUTF8);
  return buffer;
}

// Runs the reader directly on the global answer record: read() puts the ticket in place, loads the
// record and calls the reader, and values() looks at what it left there.
class JobTicketReader : public SerialBundleTest {
 protected:
  // Reads `xml` as the ticket; returns the code, the values in values().
  int read(const std::string& xml) {
    spool("IN;", xml);
    // A fresh copy of the request drops the values of the read before, so the reader starts from
    // what the test has set in the request.
    gQVR_FoundationStruct.Answer = request();
    // The return value is 0 for a refused ticket too; the outcome is in QVR_errorID.
    EXPECT_EQ(QVR_readJobFile(), 0);
    return gQVR_FoundationStruct.Answer.QVR_errorID;
  }
  // Refers into the global answer, so the next read() changes what an earlier reference shows.
  const QVR_jobValues& values() const { return gQVR_FoundationStruct.Answer.QVR_Ticket.QVR_jobValues; }

  // Works on its own copy, so the caller's list stays whole. erase() hands back the next position,
  // so repeated entries of the key go as well.
  static std::vector<KorvTicketKey> without(std::vector<KorvTicketKey> keys, const std::string& key) {
    for (auto it = keys.begin(); it != keys.end();)
      it = it->first == key ? keys.erase(it) : it + 1;
    return keys;
  }
};

TEST_F(JobTicketReader, TheKeysOfATicketBecomeTheJobValues) {
  std::vector<KorvTicketKey> keys = korvTicketKeys(kQVR_EmulGPGL, "\x03");
  keys.push_back({"QVR_UseTools :", "<integer>0</integer>"});
  ASSERT_EQ(read(korvTicketXML(keys)), kQVR_Success);
  const QVR_jobValues& v = values();
  EXPECT_EQ(text(v.QVR_projectName), "QVR_drawing.svg");
  EXPECT_EQ(text(v.QVR_plotterName), "Test plotter");
  EXPECT_EQ(text(v.QVR_plotFileTerminator), "\x03");
  EXPECT_EQ(v.QVR_emulationID, kQVR_EmulGPGL);
  EXPECT_EQ(v.QVR_subGroupID, 52);
  EXPECT_EQ(v.QVR_plotterID, 20411);
  EXPECT_EQ(v.QVR_plotterGroupID & 0xff, 3);
  EXPECT_EQ((uint64_t)v.QVR_readSize, 64u);
  EXPECT_EQ((double)v.QVR_tileAxis, 2.0) << "an integer read as a real";
  EXPECT_EQ(v.QVR_usbPipeOut, 1);
  EXPECT_EQ(v.QVR_usbPipeIn, 2);
  // The plot file's reference comes from the request's own ticket entry, not from a key, and must
  // match it byte for byte.
  EXPECT_EQ(std::memcmp(&v.QVR_plotFileRef,
                        &request().QVR_Ticket.QVR_entries[kQVR_ENTRY_PLOT_FILE].QVR_container.QVR_itemRef, sizeof(FSRef)),
            0);
}

TEST_F(JobTicketReader, ChunkSizeAndPresetsFollowTheTicket) {
  const struct {
    int emulation;  // 0: no emulation key
    uint64_t readSize;
  } cases[] = {{kQVR_EmulHPGL, 64},
               {kQVR_EmulDMPL, 255},
               {kQVR_EmulSummaHPGL, 255},
               {kQVR_EmulGCCHPGL, 16},
               {kQVR_EmulGBCHPGL, 16},
               {kQVR_EmulGencia, 64},
               {0, 64}};
  for (const auto& c : cases) {
    std::vector<KorvTicketKey> keys = korvTicketKeys(c.emulation, ";");
    // An emulation of 0 stands for a ticket without the key, so the entry has to be taken out of
    // the list.
    if (c.emulation == 0) keys = without(keys, "Plotter emulation ID :");
    for (const char* tile : {"Copy of the tiles :", "X Tile :", "Y Tile :", "From Tile :", "To Tile :"})
      keys = without(keys, tile);
    ASSERT_EQ(read(korvTicketXML(keys)), kQVR_Success) << c.emulation;
    EXPECT_EQ((uint64_t)values().QVR_readSize, c.readSize) << c.emulation;
    EXPECT_EQ(values().QVR_emulationID, c.emulation);
    // With the tile keys gone these are the presets: no copies, one tile across, and the first
    // tile as the last.
    EXPECT_EQ((double)values().QVR_tileCopies, 0.0);
    EXPECT_EQ((double)values().QVR_xTiles, 1.0);
    EXPECT_EQ((double)values().QVR_lastTile, 1.0);
  }
}

TEST_F(JobTicketReader, ToolStringsAreReadOnlyForTheirCutterWithToolsOn) {
  std::vector<KorvTicketKey> keys = korvTicketKeys(kQVR_EmulDMPL, ",");
  // Keys count from 1 and the slots from 0, so "tool 1" lands in slot 0 and "tool 8" in slot 7.
  for (int n = 1; n <= 8; ++n)
    keys.push_back({"QVR_CFSTR_Tool" + std::to_string(n) + " :", korvXMLString("tool " + std::to_string(n))});
  std::vector<KorvTicketKey> off = keys, on = keys;
  off.push_back({"QVR_UseTools :", "<integer>0</integer>"});
  on.push_back({"QVR_UseTools :", "<integer>1</integer>"});
  // Set in the request because read() copies it into the answer: "kept" survives only if the
  // reader leaves the slot alone.
  request().QVR_Ticket.QVR_jobValues.QVR_toolStrings[0] = CFSTR("kept");
  ASSERT_EQ(read(korvTicketXML(off)), kQVR_Success);
  EXPECT_EQ(text(values().QVR_toolStrings[0]), "kept");
  ASSERT_EQ(read(korvTicketXML(on)), kQVR_Success);
  EXPECT_EQ(text(values().QVR_toolStrings[0]), "tool 1");
  EXPECT_EQ(text(values().QVR_toolStrings[7]), "tool 8");
  // With tools on all eight strings are needed; one gap in the middle refuses the ticket.
  EXPECT_EQ(read(korvTicketXML(without(on, "QVR_CFSTR_Tool5 :"))), kQVR_ErrTicketNoTool);
}

TEST_F(JobTicketReader, TicketsThatAreRefused) {
  // The indexes below rely on the order of korvTicketKeys: 0 is the project name, 2 the terminator
  // and 6 the emulation.
  std::vector<KorvTicketKey> wrongType = korvTicketKeys(kQVR_EmulHPGL, ";");
  wrongType[6].second = korvXMLString("17001");  // the emulation as a string
  std::vector<KorvTicketKey> numberTerminator = korvTicketKeys(kQVR_EmulHPGL, ";");
  numberTerminator[2].second = "<integer>59</integer>";
  std::vector<KorvTicketKey> emptyTerminator = korvTicketKeys(kQVR_EmulHPGL, "");
  std::vector<KorvTicketKey> nulInName = korvTicketKeys(kQVR_EmulHPGL, ";");
  // The explicit length of 24 carries the text past the NUL; without it the string would stop
  // after 13 characters and lose its closing tag.
  nulInName[0].second = std::string("<string>QVR_a\0b</string>", 24);
  // A valid ticket padded with spaces, so its size is the only reason to refuse it.
  const std::string big =
      korvTicketXML(korvTicketKeys(kQVR_EmulHPGL, ";")) + std::string(kQVR_MaxTicketBytes, ' ');
  const struct {
    const char* name;
    std::string xml;
    int code;
  } cases[] = {
      {"a value of the wrong type", korvTicketXML(wrongType), kQVR_ErrTicket},
      {"a terminator that is a number", korvTicketXML(numberTerminator), kQVR_ErrTicket},
      {"no terminator", korvTicketXML(without(korvTicketKeys(kQVR_EmulHPGL, ";"), "Plotfile terminator :")),
       kQVR_ErrTicketNoTerminator},
      {"an empty terminator", korvTicketXML(emptyTerminator), kQVR_ErrTicketNoTerminator},
      {"a string holding a NUL byte", korvTicketXML(nulInName), kQVR_ErrTicket},
      {"a root that is an array", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>", kQVR_ErrTicket},
      {"no XML", "this is no property list", kQVR_ErrTicket},
      {"an empty file", "", kQVR_ErrTicket},
      {"more than 1 MiB", big, kQVR_ErrTicket},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.xml), c.code) << c.name;
}

}  // namespace
