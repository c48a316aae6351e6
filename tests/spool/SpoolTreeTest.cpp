// The spool folder tree and the file-output folder of a plot job, made in a
// temporary home folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/carbon/Carbon.h"
#include "platform/carbon/CarbonHost.h"
#include "platform/host/uilog.h"
#include "plugin/devicelink/QVRtempplotfile.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

std::string gDocumentName = "drawing.svg";

ASErr documentFile(FSSpec* spec) {
  std::memset(spec, 0, sizeof *spec);
  spec->name[0] = (unsigned char)gDocumentName.size();
  std::memcpy(spec->name + 1, gDocumentName.data(), gDocumentName.size());
  return kNoErr;
}

std::string pathOf(const FSRef& ref) {
  UInt8 buf[4096];
  if (FSRefMakePath(&ref, buf, sizeof buf) != noErr) return "<none>";
  return reinterpret_cast<char*>(buf);
}

std::string nameOf(const QVR_FileContainer& c) {
  std::string s;
  for (int i = 0; i < c.QVR_uniName.length; ++i) s += (char)c.QVR_uniName.unicode[i];
  return s;
}

class SpoolTree : public KorvTest {
 protected:
  KorvTempFolder home{"korv-spool"};
  KorvScopedEnv homeEnv{"HOME", home.string()};
  KorvScopedEnv documentsEnv{"XDG_DOCUMENTS_DIR", nullptr};
  AIDocumentSuite documentSuite{};
  AIDocumentSuite* savedDocument = nullptr;

  void SetUp() override {
    savedDocument = sAIDocument;
    if (savedDocument) documentSuite = *savedDocument;
    documentSuite.GetDocumentFileSpecification = documentFile;
    sAIDocument = &documentSuite;
    gDocumentName = "drawing.svg";
    g->QVR_G_tempFileOutput = 1;
    korvhost::clearUiEvents();
  }
  void TearDown() override {
    QVR_releaseDocumentFolder();
    for (QVR_TicketStruct& t : made) QVR_releaseTicketStrings(&t);
    sAIDocument = savedDocument;
    korvcarbon::reset();
  }

  std::vector<QVR_TicketStruct> made;  // their names are released at the end
  QVR_TicketStruct create() {
    QVR_TicketStruct t{};
    made.push_back(QVR_createTemporaryFileContainers(plugin(), t));
    return made.back();
  }
  fs::path spool() const { return home / "Documents/QVR Korvelix Spooler"; }
  std::string alerts() const {
    std::string all;
    for (const auto& e : korvhost::uiEvents())
      if (e.kind == korvhost::UiEvent::Alert) all += e.text;
    return all;
  }
};

TEST_F(SpoolTree, FirstJobOfADocumentMakesTheWholeTree) {
  QVR_TicketStruct t = create();
  ASSERT_EQ(t.QVR_ticketStatus, 0) << alerts();
  EXPECT_EQ(QVR_RUN.CANCELED, 0);
  const fs::path hot = spool() / "QVR_Processing/QVR_drawing.svg_Hot";
  EXPECT_TRUE(fs::is_directory(spool() / "QVR_Archives/QVR_drawing.svg_Archive"));
  EXPECT_TRUE(fs::is_directory(spool() / "QVR_Pending/QVR_drawing.svg_Pending"));
  EXPECT_EQ(pathOf(t.QVR_entries[kQVR_ENTRY_HOT_PROJECT].QVR_container.QVR_itemRef), hot.string());
  EXPECT_EQ(pathOf(t.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container.QVR_itemRef), (hot / "QVR_drawing.svg").string());
  EXPECT_EQ(pathOf(t.QVR_entries[kQVR_ENTRY_JOB].QVR_container.QVR_itemRef),
            (hot / "QVR_drawing.svg/QVR_drawing.svg_Job").string());
  EXPECT_EQ(nameOf(t.QVR_entries[kQVR_ENTRY_JOB].QVR_container), "QVR_drawing.svg_Job");
  EXPECT_EQ(nameOf(t.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container), "QVR_drawing.svg");
  EXPECT_EQ(pathOf(t.QVR_spoolerFolder.QVR_itemRef), spool().string());
  EXPECT_EQ(alerts(), "");
}

TEST_F(SpoolTree, ASecondJobArchivesTheFirstDocumentFolder) {
  QVR_TicketStruct first = create();
  ASSERT_EQ(first.QVR_ticketStatus, 0);
  QVR_TicketStruct second = create();
  ASSERT_EQ(second.QVR_ticketStatus, 0) << alerts();
  const fs::path hot = spool() / "QVR_Processing/QVR_drawing.svg_Hot";
  const fs::path archive = spool() / "QVR_Archives/QVR_drawing.svg_Archive";
  EXPECT_TRUE(fs::is_directory(archive / "QVR_drawing.svg/QVR_drawing.svg_Job"));
  // The next number: the first job's folder took the first.
  EXPECT_EQ(pathOf(second.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container.QVR_itemRef), (hot / "QVR_drawing.svg-2").string());
  EXPECT_EQ(nameOf(second.QVR_entries[kQVR_ENTRY_JOB].QVR_container), "QVR_drawing.svg-2_Job");
  // The first job's references follow its folders into the archive.
  EXPECT_EQ(pathOf(first.QVR_entries[kQVR_ENTRY_JOB].QVR_container.QVR_itemRef),
            (archive / "QVR_drawing.svg/QVR_drawing.svg_Job").string());
  EXPECT_EQ(alerts(), "") << "it left no plot file to keep apart";
}

// A job that did not end (killed, or the computer stopped) leaves its plot
// files in processing. The next job of the drawing moves that document
// folder into the archive as it does every earlier one, but none of its
// plot files counts as sent: they are kept apart in the folder
// QVR_Not_Sent of its job folder, and the user is told, once.
TEST_F(SpoolTree, ANewJobKeepsApartWhatAJobThatDidNotEndLeft) {
  QVR_TicketStruct first = create();
  ASSERT_EQ(first.QVR_ticketStatus, 0);
  const fs::path hot = spool() / "QVR_Processing/QVR_drawing.svg_Hot/QVR_drawing.svg";
  for (const char* name : {"QVR_drawing.svg_X0_Y0.TXT", "QVR_drawing.svg_X1_Y0.TXT"})
    std::ofstream(hot / name) << "IN;PU0,0;";
  std::ofstream(hot / "QVR_drawing.svg_Job/QVR_drawing.svg_Job") << "<plist/>";
  QVR_TicketStruct second = create();
  ASSERT_EQ(second.QVR_ticketStatus, 0) << alerts();
  const fs::path archived = spool() / "QVR_Archives/QVR_drawing.svg_Archive/QVR_drawing.svg";
  EXPECT_FALSE(fs::exists(hot));
  EXPECT_TRUE(fs::exists(archived / "QVR_drawing.svg_Job/QVR_drawing.svg_Job")) << "the ticket stays with its job";
  for (const char* name : {"QVR_drawing.svg_X0_Y0.TXT", "QVR_drawing.svg_X1_Y0.TXT"}) {
    EXPECT_TRUE(fs::exists(archived / "QVR_drawing.svg_Job/QVR_Not_Sent" / name)) << name;
    EXPECT_FALSE(fs::exists(archived / name)) << name;
  }
  EXPECT_EQ(alerts(), "An earlier job of a drawing of this name did not end and left 2 plot files in processing: "
                      "none counts as sent, and they are kept apart in the folder QVR_Not_Sent of its archive.");
}

// Where the archive cannot take a left folder, the files are kept apart all
// the same, and the user is told where they stay, not that the archive
// holds them. The archive is a link in each row (into that folder itself,
// as a folder cannot be moved into; to a folder on another disk that takes
// nothing) and is named by its place in the spool, as the user made it and
// as the job's own alerts name it, not by where it leads.
TEST_F(SpoolTree, ALeftFolderTheArchiveCannotTakeIsNamedWhereItStays) {
  const fs::path hot = spool() / "QVR_Processing/QVR_drawing.svg_Hot/QVR_drawing.svg";
  const fs::path archive = spool() / "QVR_Archives/QVR_drawing.svg_Archive";
  for (const fs::path& target : {hot / "QVR_drawing.svg_Job", fs::path("/proc")}) {
    SCOPED_TRACE(target);
    fs::remove_all(spool());
    korvhost::clearUiEvents();
    ASSERT_EQ(create().QVR_ticketStatus, 0);
    std::ofstream(hot / "QVR_drawing.svg.TXT") << "IN;PU0,0;";
    fs::remove_all(archive);
    fs::create_directory_symlink(target, archive);
    QVR_TicketStruct second = create();
    ASSERT_EQ(second.QVR_ticketStatus, 0) << alerts();
    EXPECT_TRUE(fs::exists(hot / "QVR_drawing.svg_Job/QVR_Not_Sent/QVR_drawing.svg.TXT"));
    const std::string told = alerts();
    EXPECT_EQ(told.rfind("An earlier job of a drawing of this name did not end and left 1 plot file in processing: "
                         "none counts as sent, and it is kept apart in the folder QVR_Not_Sent of its folder, which "
                         "stays in processing, at " + hot.string() + ": its archive, " + archive.string() +
                             ", could not take it (",
                         0),
              0u)
        << told;
    QVR_releaseDocumentFolder();
  }
}

// A folder the archive holds the name of already (put there meanwhile)
// goes there under the next free number, so that it does not stay in
// processing to be taken again by every later job.
TEST_F(SpoolTree, ALeftFolderWhoseNameTheArchiveHoldsIsArchivedUnderTheNextFreeNumber) {
  const fs::path hot = spool() / "QVR_Processing/QVR_drawing.svg_Hot";
  const fs::path archive = spool() / "QVR_Archives/QVR_drawing.svg_Archive";
  for (const char* name : {"QVR_drawing.svg", "QVR_drawing.svg-2"}) fs::create_directories(archive / name);
  fs::create_directories(hot / "QVR_drawing.svg/QVR_drawing.svg_Job");
  std::ofstream(hot / "QVR_drawing.svg/plot.TXT") << "IN;";
  QVR_TicketStruct t = create();
  ASSERT_EQ(t.QVR_ticketStatus, 0) << alerts();
  EXPECT_TRUE(fs::exists(archive / "QVR_drawing.svg-3/QVR_drawing.svg_Job/QVR_Not_Sent/plot.TXT"));
  EXPECT_TRUE(fs::is_empty(archive / "QVR_drawing.svg")) << "nothing is moved into a folder of the same name";
  EXPECT_EQ(pathOf(t.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container.QVR_itemRef),
            (hot / "QVR_drawing.svg-4").string());
  std::vector<std::string> inHot;
  for (const auto& e : fs::directory_iterator(hot)) inHot.push_back(e.path().filename().string());
  EXPECT_EQ(inHot, std::vector<std::string>{"QVR_drawing.svg-4"});
}

// The job of another process that runs now in a document folder of the
// drawing holds it: a new job passes it by, as a name that is taken, and
// moves nothing of it. Once that process is gone, however it ended, the
// next job takes the folder for one left behind; the lock file it left is
// no plot file and goes.
TEST_F(SpoolTree, AFolderInUseIsPassedByAndTakenOnceItsJobIsGone) {
  const fs::path hot = spool() / "QVR_Processing/QVR_drawing.svg_Hot";
  const fs::path archive = spool() / "QVR_Archives/QVR_drawing.svg_Archive";
  int ready[2], end[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(end), 0);
  const pid_t running = fork();
  ASSERT_GE(running, 0);
  if (running == 0) {
    const QVR_TicketStruct t = QVR_createTemporaryFileContainers(plugin(), QVR_TicketStruct{});
    std::ofstream(hot / "QVR_drawing.svg/QVR_drawing.svg_X0_Y0.TXT") << "IN;PU0,0;";
    char c = t.QVR_ticketStatus == 0 ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1 || read(end[0], &c, 1) != 1) _exit(1);
    _exit(0);  // as if killed: the hold is let go of by the system alone
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');

  QVR_TicketStruct second = create();
  EXPECT_EQ(second.QVR_ticketStatus, 0) << alerts();
  EXPECT_EQ(nameOf(second.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container), "QVR_drawing.svg-2");
  EXPECT_TRUE(fs::exists(hot / "QVR_drawing.svg/QVR_drawing.svg_X0_Y0.TXT")) << "the running job's own";
  EXPECT_FALSE(fs::exists(archive / "QVR_drawing.svg"));
  EXPECT_EQ(alerts(), "");

  ASSERT_EQ(write(end[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(running, &status, 0), running);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {ready[0], ready[1], end[0], end[1]}) close(fd);
  ASSERT_TRUE(fs::exists(hot / "QVR_drawing.svg/.QVR_In_Use"));

  QVR_TicketStruct third = create();
  EXPECT_EQ(third.QVR_ticketStatus, 0) << alerts();
  EXPECT_FALSE(fs::exists(hot / "QVR_drawing.svg"));
  EXPECT_TRUE(fs::exists(archive / "QVR_drawing.svg/QVR_drawing.svg_Job/QVR_Not_Sent/QVR_drawing.svg_X0_Y0.TXT"));
  EXPECT_EQ(alerts(), "An earlier job of a drawing of this name did not end and left 1 plot file in processing: "
                      "none counts as sent, and it is kept apart in the folder QVR_Not_Sent of its archive.");
  for (const auto& f : fs::recursive_directory_iterator(archive)) EXPECT_NE(f.path().filename(), ".QVR_In_Use");
}

// The walk comes across the numbers up to the new folder's only: a folder
// that a job left with a higher number is taken too, while one in use stays,
// and so does what is no document folder of the drawing.
TEST_F(SpoolTree, EveryFolderOfTheDrawingThatAJobLeftIsTaken) {
  const fs::path hot = spool() / "QVR_Processing/QVR_drawing.svg_Hot";
  const fs::path archive = spool() / "QVR_Archives/QVR_drawing.svg_Archive";
  for (const char* name : {"QVR_drawing.svg-7", "QVR_drawing.svg-8", "QVR_drawing.svg-07", "QVR_other.svg-9"}) {
    fs::create_directories(hot / name / (std::string(name) + "_Job"));
    std::ofstream(hot / name / "plot.TXT") << "IN;";
    std::ofstream(hot / name / ".QVR_In_Use");
  }
  // Held by a job that runs now, as another process holds it.
  FSRef lock;
  FSIORefNum held = 0;
  const std::string inUse = (hot / "QVR_drawing.svg-8/.QVR_In_Use").string();
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(inUse.c_str()), &lock, nullptr), noErr);
  ASSERT_EQ(FSOpenFork(&lock, 0, nullptr, fsRdPerm | fsWrDenyPerm, &held), noErr);

  QVR_TicketStruct t = create();
  ASSERT_EQ(t.QVR_ticketStatus, 0) << alerts();
  EXPECT_EQ(nameOf(t.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container), "QVR_drawing.svg");
  EXPECT_TRUE(fs::exists(archive / "QVR_drawing.svg-7/QVR_drawing.svg-7_Job/QVR_Not_Sent/plot.TXT"));
  EXPECT_FALSE(fs::exists(archive / "QVR_drawing.svg-7/.QVR_In_Use"));
  for (const char* name : {"QVR_drawing.svg-8", "QVR_drawing.svg-07", "QVR_other.svg-9"})
    EXPECT_TRUE(fs::exists(hot / name / "plot.TXT")) << name;
  EXPECT_EQ(alerts(), "An earlier job of a drawing of this name did not end and left 1 plot file in processing: "
                      "none counts as sent, and it is kept apart in the folder QVR_Not_Sent of its archive.");
  FSCloseFork(held);
}

TEST_F(SpoolTree, ANameTakenInTheArchiveIsSkippedWithoutAMove) {
  fs::create_directories(spool() / "QVR_Archives/QVR_drawing.svg_Archive/QVR_drawing.svg");
  QVR_TicketStruct t = create();
  ASSERT_EQ(t.QVR_ticketStatus, 0);
  EXPECT_EQ(nameOf(t.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container), "QVR_drawing.svg-2");
}

TEST_F(SpoolTree, ProjectFolderNumbersEndAt998) {
  // Items of the project folder's names that are not folders cannot be used.
  const fs::path archives = spool() / "QVR_Archives";
  fs::create_directories(archives);
  std::ofstream(archives / "QVR_drawing.svg_Archive");
  for (int n = 2; n <= 997; ++n) std::ofstream(archives / ("QVR_drawing.svg_Archive-" + std::to_string(n)));
  QVR_TicketStruct t = create();
  ASSERT_EQ(t.QVR_ticketStatus, 0) << alerts();
  EXPECT_EQ(nameOf(t.QVR_entries[kQVR_ENTRY_ARCHIVE_PROJECT].QVR_container), "QVR_drawing.svg_Archive-998");
  // The pending and hot steps go on from the counter the archive step ended with.
  EXPECT_EQ(nameOf(t.QVR_entries[kQVR_ENTRY_HOT_PROJECT].QVR_container), "QVR_drawing.svg_Hot-998");

  QVR_releaseDocumentFolder();
  korvcarbon::reset();
  fs::remove_all(spool() / "QVR_Processing");
  fs::remove_all(archives / "QVR_drawing.svg_Archive-998");
  std::ofstream(archives / "QVR_drawing.svg_Archive-998");
  t = create();
  EXPECT_EQ(t.QVR_ticketStatus, kCanceledErr);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  EXPECT_NE(alerts().find("Archives folder in your document user space is full"), std::string::npos);
}

TEST_F(SpoolTree, FailedStepsStopTheJobAndSaySo) {
  unsetenv("HOME");
  QVR_TicketStruct t = create();
  EXPECT_EQ(t.QVR_ticketStatus, kCanceledErr);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  EXPECT_EQ(alerts(), "This user has no valide kDocumentsFolderType\n");

  // A fixed folder's name taken by a file.
  setenv("HOME", home.string().c_str(), 1);
  QVR_RUN.CANCELED = 0;
  korvhost::clearUiEvents();
  fs::create_directories(spool());
  std::ofstream(spool() / "QVR_Processing");
  t = create();
  EXPECT_EQ(t.QVR_ticketStatus, kCanceledErr);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  EXPECT_EQ(alerts(), "QVR Korvelix can't use this folder and must thus return before to plot this project !\n");
}

TEST_F(SpoolTree, DocumentNamesAreMadeSafe) {
  gDocumentName = "../a/b\x01" "c";
  QVR_TicketStruct t = create();
  ASSERT_EQ(t.QVR_ticketStatus, 0) << alerts();
  EXPECT_TRUE(fs::is_directory(spool() / "QVR_Processing/QVR_.._a_b_c_Hot/QVR_.._a_b_c/QVR_.._a_b_c_Job"));
}

TEST_F(SpoolTree, TheLocateWalkMakesADocumentFolderOnly) {
  QVR_TicketStruct t{};
  t = QVR_justlocateTemporaryFileContainers(plugin(), t);
  made.push_back(t);
  ASSERT_EQ(t.QVR_ticketStatus, 0) << alerts();
  const fs::path doc = spool() / "QVR_Processing/QVR_drawing.svg_Hot/QVR_drawing.svg";
  EXPECT_EQ(pathOf(t.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container.QVR_itemRef), doc.string());
  std::vector<std::string> held;
  for (const auto& f : fs::directory_iterator(doc)) held.push_back(f.path().filename());
  EXPECT_EQ(held, std::vector<std::string>{".QVR_In_Use"}) << "no job folder";
}

class FileOutputFolder : public SpoolTree {
 protected:
  fs::path place;
  void SetUp() override {
    SpoolTree::SetUp();
    g->QVR_G_tempFileOutput = 0;
    g->QVR_G_fileOutput = 1;
    place = home / "chosen";
    fs::create_directories(place);
  }
  void answer(const std::string& name, bool replacing = false) {
    std::string folder = place.string();
    korvcarbon::setPutFileHandler([=](const korvcarbon::PutFileRequest& r) {
      EXPECT_EQ(r.proposedName, "QVR_drawing.svg");
      korvcarbon::PutFileAnswer a;
      a.error = noErr;
      a.folder = folder;
      a.name = name;
      a.replacing = replacing;
      return a;
    });
  }
};

TEST_F(FileOutputFolder, TheChosenFolderHoldsTheJobFolder) {
  answer("my job");
  QVR_TicketStruct t = create();
  ASSERT_EQ(t.QVR_ticketStatus, 0) << alerts();
  EXPECT_EQ(pathOf(t.QVR_entries[kQVR_ENTRY_DOCUMENT].QVR_container.QVR_itemRef), (place / "my job").string());
  EXPECT_EQ(pathOf(t.QVR_entries[kQVR_ENTRY_JOB].QVR_container.QVR_itemRef), (place / "my job/my job_Job").string());
  EXPECT_EQ(nameOf(t.QVR_entries[kQVR_ENTRY_ARCHIVE_PROJECT].QVR_container), "my job");
  EXPECT_FALSE(fs::exists(home / "Documents"));  // file output never touches Documents
}

TEST_F(FileOutputFolder, ChosenNamesAreMadeSafe) {
  answer("..");
  QVR_TicketStruct t = create();
  ASSERT_EQ(t.QVR_ticketStatus, 0) << alerts();
  EXPECT_TRUE(fs::is_directory(place / "_/__Job"));
  answer("../../escape");
  korvcarbon::reset();
  answer("../../escape");
  t = create();
  ASSERT_EQ(t.QVR_ticketStatus, 0) << alerts();
  EXPECT_TRUE(fs::is_directory(place / ".._.._escape"));
}

TEST_F(FileOutputFolder, CancelEndsTheJobWithoutAMessage) {
  QVR_TicketStruct t = create();  // nobody answers: the user cancelled
  EXPECT_EQ(t.QVR_ticketStatus, kCanceledErr);
  EXPECT_EQ(QVR_RUN.CANCELED, 1);
  EXPECT_EQ(alerts(), "");
  EXPECT_TRUE(fs::is_empty(place));
}

TEST_F(FileOutputFolder, AFailingDialogIsShownInTheMessageDialog) {
  // The dialog's options cannot be had, or the dialog answers with an error:
  // the message dialog names the failing call; the job stops.
  const struct {
    korvcarbon::NavFailures failures;
    OSStatus answer;
  } cases[] = {{{-1, 0, 0}, noErr}, {{0, 0, 0}, -5000}};
  for (const auto& c : cases) {
    korvcarbon::setNavFailures(c.failures);
    korvcarbon::setPutFileHandler([&](const korvcarbon::PutFileRequest&) {
      korvcarbon::PutFileAnswer a;
      a.error = c.answer;
      a.folder = place.string();
      a.name = "job";
      return a;
    });
    korvhost::clearUiEvents();
    QVR_RUN.CANCELED = 0;
    EXPECT_EQ(create().QVR_ticketStatus, kCanceledErr);
    EXPECT_EQ(QVR_RUN.CANCELED, 1);
    bool dialogShown = false;
    for (const auto& e : korvhost::uiEvents()) dialogShown |= e.kind == korvhost::UiEvent::Dialog;
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(fs::is_empty(place));
  }
}

TEST_F(FileOutputFolder, ReplacingDeletesOnlyAnEmptyFolder) {
  fs::create_directories(place / "old");
  answer("old", true);
  ASSERT_EQ(create().QVR_ticketStatus, 0) << alerts();
  EXPECT_TRUE(fs::is_directory(place / "old/old_Job"));

  korvcarbon::reset();
  answer("old", true);  // now holds its job folder: refused, nothing lost
  QVR_TicketStruct t = create();
  EXPECT_EQ(t.QVR_ticketStatus, kCanceledErr);
  EXPECT_TRUE(fs::is_directory(place / "old/old_Job"));
}

}  // namespace
