// File references, creation, moves, deletes, forks and folder lookup of the
// Carbon stand-in, on a temporary folder tree.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/carbon/CarbonHost.h"
#include "platform/carbon/Files.h"
#include "platform/carbon/Folders.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

OSErr makeRef(const FSRef& parent, const std::u16string& name, FSRef* out) {
  return FSMakeFSRefUnicode(&parent, name.size(), reinterpret_cast<const UniChar*>(name.data()),
                            kTextEncodingUnicodeDefault, out);
}
OSErr makeDir(const FSRef& parent, const std::u16string& name, FSRef* out) {
  return FSCreateDirectoryUnicode(&parent, name.size(), reinterpret_cast<const UniChar*>(name.data()),
                                  kFSCatInfoNone, nullptr, out, nullptr, nullptr);
}
OSErr makeFile(const FSRef& parent, const std::u16string& name, FSRef* out, FSSpec* spec = nullptr) {
  return FSCreateFileUnicode(&parent, name.size(), reinterpret_cast<const UniChar*>(name.data()),
                             kFSCatInfoNone, nullptr, out, spec);
}
std::string pathOf(const FSRef& ref) {
  UInt8 buf[4096];
  if (FSRefMakePath(&ref, buf, sizeof buf) != noErr) return "<none>";
  return reinterpret_cast<char*>(buf);
}
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
// Descriptors of this process open for writing on `path` (or on what was
// `path` before it was deleted).
int writersOf(const fs::path& path) {
  int n = 0;
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = fs::read_symlink(fd.path(), ec).string();
    if (ec || (target != path.string() && target != path.string() + " (deleted)")) continue;
    std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
    std::string key;
    std::string flags;
    while (info >> key >> flags && key != "flags:") {}
    if ((std::stoi(flags, nullptr, 8) & O_ACCMODE) != O_RDONLY) ++n;
  }
  return n;
}
OSErr writeAll(const FSRef& file, const std::string& text) {
  FSIORefNum fork;
  OSErr err = FSOpenFork(&file, 0, nullptr, fsRdWrPerm, &fork);
  if (err != noErr) return err;
  err = FSWriteFork(fork, fsAtMark, 0, text.size(), text.data(), nullptr);
  OSErr closeErr = FSCloseFork(fork);
  return err != noErr ? err : closeErr;
}

class CarbonFiles : public ::testing::Test {
 protected:
  KorvTempFolder temp{"korv-carbon"};
  const fs::path root = temp.path();
  FSRef rootRef{};
  void SetUp() override {
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(root.c_str()), &rootRef, nullptr), noErr);
  }
  void TearDown() override { korvcarbon::reset(); }
};

TEST_F(CarbonFiles, ReferencesFollowTheirItemWhenAFolderAboveMoves) {
  FSRef a, b, file, elsewhere;
  ASSERT_EQ(makeDir(rootRef, u"a", &a), noErr);
  ASSERT_EQ(makeDir(a, u"b", &b), noErr);
  ASSERT_EQ(makeFile(b, u"plot.TXT", &file), noErr);
  ASSERT_EQ(makeDir(rootRef, u"archive", &elsewhere), noErr);

  ASSERT_EQ(FSMoveObject(&a, &elsewhere, nullptr), noErr);
  EXPECT_FALSE(fs::exists(root / "a"));
  EXPECT_EQ(pathOf(file), (root / "archive/a/b/plot.TXT").string());
  EXPECT_EQ(pathOf(b), (root / "archive/a/b").string());

  // Work through the old references lands at the new place.
  ASSERT_EQ(writeAll(file, "IN;"), noErr);
  EXPECT_EQ(slurp(root / "archive/a/b/plot.TXT"), "IN;");
  FSRef second;
  ASSERT_EQ(makeFile(b, u"second.TXT", &second), noErr);
  EXPECT_TRUE(fs::exists(root / "archive/a/b/second.TXT"));
  FSRef found;
  ASSERT_EQ(makeRef(b, u"plot.TXT", &found), noErr);
  EXPECT_EQ(FSCompareFSRefs(&found, &file), noErr);
  EXPECT_EQ(FSCompareFSRefs(&found, &second), errFSRefsDifferent);
}

// The path of a file made is had from where its folder was found before,
// checked: the folder moved by the job or by another program, the path is
// the new one; another file put in its place is not it.
TEST_F(CarbonFiles, TheFolderOfAFileMadeIsFollowedWhereverItGoes) {
  FSRef jobs, plot, archive;
  ASSERT_EQ(makeDir(rootRef, u"jobs", &jobs), noErr);
  ASSERT_EQ(makeFile(jobs, u"plot.TXT", &plot), noErr);
  EXPECT_EQ(pathOf(plot), (root / "jobs/plot.TXT").string());
  ASSERT_EQ(makeDir(rootRef, u"archive", &archive), noErr);
  ASSERT_EQ(FSMoveObject(&jobs, &archive, nullptr), noErr);
  EXPECT_EQ(pathOf(plot), (root / "archive/jobs/plot.TXT").string());
  fs::rename(root / "archive/jobs", root / "moved");
  EXPECT_EQ(pathOf(plot), (root / "moved/plot.TXT").string());
  ASSERT_EQ(writeAll(plot, "IN;"), noErr);
  EXPECT_EQ(slurp(root / "moved/plot.TXT"), "IN;");

  std::ofstream(root / "moved/other") << "other";
  fs::rename(root / "moved/other", root / "moved/plot.TXT");
  EXPECT_EQ(pathOf(plot), "<none>");
}

// A listing gives the files and folders a folder holds, by name, with
// references that reach them; a symbolic link is passed by, and an item
// gone since the listing was made too.
TEST_F(CarbonFiles, AListingGivesTheFilesAndFoldersAFolderHolds) {
  FSRef folder, file, sub, gone;
  ASSERT_EQ(makeDir(rootRef, u"job", &folder), noErr);
  ASSERT_EQ(makeFile(folder, u"b.TXT", &file), noErr);
  ASSERT_EQ(makeDir(folder, u"a_Job", &sub), noErr);
  ASSERT_EQ(makeFile(folder, u"c.TXT", &gone), noErr);
  fs::create_symlink(root / "job/b.TXT", root / "job/link");
  FSIterator it = nullptr;
  ASSERT_EQ(FSOpenIterator(&folder, kFSIterateFlat, &it), noErr);
  ASSERT_EQ(FSDeleteObject(&gone), noErr);
  std::vector<std::string> seen;
  for (;;) {
    ItemCount n = 0;
    FSCatalogInfo info[2];
    FSRef refs[2];
    HFSUniStr255 names[2];
    const OSErr err = FSGetCatalogInfoBulk(it, 2, &n, nullptr, kFSCatInfoNodeFlags, info, refs, nullptr, names);
    if (err == errFSNoMoreItems) {
      EXPECT_EQ(n, 0u);
      break;
    }
    ASSERT_EQ(err, noErr);
    for (ItemCount k = 0; k < n; ++k) {
      std::string name;
      for (int c = 0; c < names[k].length; ++c) name += (char)names[k].unicode[c];
      seen.push_back(name + ((info[k].nodeFlags & kFSNodeIsDirectoryMask) ? "/" : ""));
      EXPECT_EQ(pathOf(refs[k]), (root / "job" / name).string());
    }
  }
  EXPECT_EQ(FSCloseIterator(it), noErr);
  EXPECT_EQ(seen, (std::vector<std::string>{"a_Job/", "b.TXT"}));
  EXPECT_EQ(FSOpenIterator(&file, kFSIterateFlat, &it), dirNFErr) << "a file lists nothing";
}

TEST_F(CarbonFiles, CreationIsExclusive) {
  FSRef file, again, dir;
  ASSERT_EQ(makeFile(rootRef, u"job", &file), noErr);
  ASSERT_EQ(writeAll(file, "kept"), noErr);
  EXPECT_EQ(makeFile(rootRef, u"job", &again), dupFNErr);
  EXPECT_EQ(makeDir(rootRef, u"job", &dir), dupFNErr);
  EXPECT_EQ(slurp(root / "job"), "kept");

  // A symbolic link of the name is never written through.
  fs::create_symlink(root / "job", root / "link");
  EXPECT_EQ(makeFile(rootRef, u"link", &again), dupFNErr);
  EXPECT_EQ(slurp(root / "job"), "kept");

  ASSERT_EQ(makeDir(rootRef, u"folder", &dir), noErr);
  EXPECT_EQ(makeDir(rootRef, u"folder", &again), dupFNErr);
  EXPECT_EQ(makeFile(rootRef, u"folder", &again), dupFNErr);
}

TEST_F(CarbonFiles, LookupResults) {
  FSRef file, out;
  ASSERT_EQ(makeFile(rootRef, u"f", &file), noErr);
  EXPECT_EQ(makeRef(rootRef, u"missing", &out), fnfErr);
  EXPECT_EQ(makeRef(file, u"x", &out), dirNFErr);  // parent is a file
  FSRef none{};
  EXPECT_EQ(makeRef(none, u"x", &out), nsvErr);
  EXPECT_EQ(makeDir(none, u"x", &out), nsvErr);
  ASSERT_EQ(makeRef(rootRef, u"f", &out), noErr);
  EXPECT_EQ(FSCompareFSRefs(&out, &file), noErr);
}

// What another program changed under a kept handle: a folder reference to a
// file or to a folder deleted is no place to create in, and an item deleted
// has no path, while one whose name merely reads as deleted has its own.
TEST_F(CarbonFiles, ItemsRemovedByAnotherProgram) {
  FSRef file, gone, out;
  ASSERT_EQ(makeFile(rootRef, u"f", &file), noErr);
  ASSERT_EQ(makeDir(rootRef, u"gone", &gone), noErr);
  fs::remove(root / "gone");
  for (const FSRef* folder : {&file, &gone}) {
    EXPECT_EQ(makeFile(*folder, u"x", &out), dirNFErr);
    EXPECT_EQ(makeDir(*folder, u"x", &out), dirNFErr);
  }
  EXPECT_EQ(pathOf(gone), "<none>");
  fs::remove(root / "f");
  EXPECT_EQ(pathOf(file), "<none>");
  FSRef marked;
  ASSERT_EQ(makeFile(rootRef, u"plot (deleted)", &marked), noErr);
  EXPECT_EQ(pathOf(marked), (root / "plot (deleted)").string());
}

TEST_F(CarbonFiles, UnsafeNamesAreRefusedBeforeTheDiskIsTouched) {
  const std::u16string unsafe[] = {
      u"", u"/", u"a/b", u".", u"..", std::u16string(u"a\0b", 3), std::u16string(256, u'x'),
      std::u16string(1, (char16_t)0xD800),  // half a surrogate pair
      std::u16string(100, u'\u00e9'),       // 100 units, 200 bytes: fine...
  };
  for (size_t i = 0; i + 1 < std::size(unsafe); ++i) {
    FSRef out;
    SCOPED_TRACE(i);
    EXPECT_EQ(makeFile(rootRef, unsafe[i], &out), bdNamErr);
    EXPECT_EQ(makeDir(rootRef, unsafe[i], &out), bdNamErr);
    EXPECT_EQ(makeRef(rootRef, unsafe[i], &out), bdNamErr);
  }
  EXPECT_TRUE(fs::is_empty(root));
  FSRef out;
  EXPECT_EQ(makeFile(rootRef, unsafe[std::size(unsafe) - 1], &out), noErr);
  // ...but 200 units of two bytes each exceed a folder entry.
  EXPECT_EQ(makeFile(rootRef, std::u16string(200, u'\u00e9'), &out), bdNamErr);
  EXPECT_EQ(makeFile(rootRef, u"...", &out), noErr);
  ASSERT_EQ(makeFile(rootRef, u"caf\u00e9 \U0001F600", &out), noErr);
  EXPECT_TRUE(fs::exists(root / "caf\xc3\xa9 \xf0\x9f\x98\x80"));
  HFSUniStr255 name;
  ASSERT_EQ(FSGetCatalogInfo(&out, kFSCatInfoNone, nullptr, &name, nullptr, nullptr), noErr);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(name.unicode), name.length), u"caf\u00e9 \U0001F600");
}

TEST_F(CarbonFiles, MovesNeverReplace) {
  FSRef from, to, a, b;
  ASSERT_EQ(makeDir(rootRef, u"from", &from), noErr);
  ASSERT_EQ(makeDir(rootRef, u"to", &to), noErr);
  ASSERT_EQ(makeFile(from, u"same", &a), noErr);
  ASSERT_EQ(makeFile(to, u"same", &b), noErr);
  ASSERT_EQ(writeAll(a, "moving"), noErr);
  ASSERT_EQ(writeAll(b, "staying"), noErr);
  EXPECT_EQ(FSMoveObject(&a, &to, nullptr), dupFNErr);
  EXPECT_EQ(slurp(root / "from/same"), "moving");
  EXPECT_EQ(slurp(root / "to/same"), "staying");
  EXPECT_EQ(FSMoveObject(&from, &from, nullptr), paramErr);  // into itself
  EXPECT_EQ(FSMoveObject(&a, &b, nullptr), dirNFErr);        // a file is no destination

  // Moved under another name in one step, never over an item of that name.
  CFStringRef taken = CFStringCreateWithCString(nullptr, "same", kCFStringEncodingUTF8);
  CFStringRef other = CFStringCreateWithCString(nullptr, "same-2", kCFStringEncodingUTF8);
  CFStringRef unusable = CFStringCreateWithCString(nullptr, "a/b", kCFStringEncodingUTF8);
  EXPECT_EQ(FSMoveObjectSync(&a, &to, taken, nullptr, kFSFileOperationDefaultOptions), dupFNErr);
  EXPECT_EQ(FSMoveObjectSync(&a, &to, unusable, nullptr, kFSFileOperationDefaultOptions), bdNamErr);
  EXPECT_EQ(FSMoveObjectSync(&a, &to, other, nullptr, 1), paramErr);
  EXPECT_EQ(slurp(root / "from/same"), "moving");
  FSRef moved;
  ASSERT_EQ(FSMoveObjectSync(&a, &to, other, &moved, kFSFileOperationDefaultOptions), noErr);
  EXPECT_FALSE(fs::exists(root / "from/same"));
  EXPECT_FALSE(fs::exists(root / "from/same-2"));
  EXPECT_EQ(slurp(root / "to/same"), "staying");
  EXPECT_EQ(slurp(root / "to/same-2"), "moving");
  EXPECT_EQ(FSCompareFSRefs(&a, &moved), noErr);
  HFSUniStr255 name;
  ASSERT_EQ(FSGetCatalogInfo(&a, kFSCatInfoNone, nullptr, &name, nullptr, nullptr), noErr);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(name.unicode), name.length), u"same-2") << "the reference follows";
  for (CFStringRef s : {taken, other, unusable}) CFRelease(s);
}

// A folder on another disk (an archive linked elsewhere) takes no move:
// the move says so, and the item stays where it was.
TEST_F(CarbonFiles, AMoveToAnotherDiskSaysSo) {
  struct stat here{};
  ASSERT_EQ(stat(root.c_str(), &here), 0);
  fs::path elsewhere;
  for (const char* candidate : {"/dev/shm", "/tmp", "/var/tmp"}) {
    struct stat there{};
    if (stat(candidate, &there) == 0 && there.st_dev != here.st_dev && access(candidate, W_OK) == 0) {
      elsewhere = candidate;
      break;
    }
  }
  if (elsewhere.empty()) GTEST_SKIP() << "no writable folder on another disk";
  std::string pattern = (elsewhere / "korv-carbon-XXXXXX").string();
  ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
  const fs::path other = pattern;
  fs::create_directory_symlink(other, root / "archive");
  FSRef archive, item;
  ASSERT_EQ(makeRef(rootRef, u"archive", &archive), noErr);
  ASSERT_EQ(makeDir(rootRef, u"job", &item), noErr);
  const OSErr err = FSMoveObject(&item, &archive, nullptr);
  fs::remove_all(other);
  EXPECT_EQ(err, diffVolErr);
  EXPECT_TRUE(fs::is_directory(root / "job"));
}

TEST_F(CarbonFiles, DeletesFilesAndEmptyFoldersOnly) {
  FSRef full, empty, file, inner, after;
  ASSERT_EQ(makeDir(rootRef, u"full", &full), noErr);
  ASSERT_EQ(makeDir(rootRef, u"empty", &empty), noErr);
  ASSERT_EQ(makeFile(full, u"inner", &inner), noErr);
  ASSERT_EQ(makeFile(rootRef, u"file", &file), noErr);
  EXPECT_EQ(FSDeleteObject(&full), fBsyErr);
  EXPECT_TRUE(fs::exists(root / "full/inner"));
  EXPECT_EQ(FSDeleteObject(&empty), noErr);
  EXPECT_EQ(FSDeleteObject(&file), noErr);
  EXPECT_FALSE(fs::exists(root / "empty"));
  EXPECT_FALSE(fs::exists(root / "file"));
  // A deleted item's reference is gone, also when the name comes back.
  ASSERT_EQ(makeFile(rootRef, u"file", &after), noErr);
  EXPECT_EQ(FSDeleteObject(&file), fnfErr);
  FSIORefNum fork;
  EXPECT_EQ(FSOpenFork(&file, 0, nullptr, fsRdPerm, &fork), fnfErr);
  EXPECT_TRUE(fs::exists(root / "file"));
}

TEST_F(CarbonFiles, ForkReadsWritesAndPositions) {
  FSRef file;
  FSSpec spec;
  ASSERT_EQ(makeFile(rootRef, u"data", &file, &spec), noErr);
  FSIORefNum fork;
  ASSERT_EQ(FSpOpenDF(&spec, fsRdWrPerm, &fork), noErr);
  ByteCount count = 0;
  ASSERT_EQ(FSWriteFork(fork, fsAtMark, 0, 6, "abcdef", &count), noErr);
  EXPECT_EQ(count, 6u);
  ASSERT_EQ(FSWriteFork(fork, fsFromStart, 1, 2, "XY", nullptr), noErr);
  ASSERT_EQ(FSWriteFork(fork, fsFromLEOF, 0, 1, "!", nullptr), noErr);
  SInt64 size = 0;
  ASSERT_EQ(FSGetForkSize(fork, &size), noErr);
  EXPECT_EQ(size, 7);
  char buf[16] = {};
  ByteCount got = 0;
  EXPECT_EQ(FSReadFork(fork, fsFromStart, 0, 10, buf, &got), eofErr);
  EXPECT_EQ(got, 7u);
  EXPECT_EQ(std::string(buf, got), "aXYdef!");
  EXPECT_EQ(korvcarbon::openForkCount(), 1);
  ASSERT_EQ(FSClose(fork), noErr);
  EXPECT_EQ(korvcarbon::openForkCount(), 0);
  EXPECT_EQ(FSCloseFork(fork), rfNumErr);

  ASSERT_EQ(FSOpenFork(&file, 0, nullptr, fsRdPerm, &fork), noErr);
  EXPECT_EQ(FSWriteFork(fork, fsAtMark, 0, 1, "z", nullptr), wrPermErr);
  FSCloseFork(fork);
  FSRef dir;
  ASSERT_EQ(makeDir(rootRef, u"dir", &dir), noErr);
  EXPECT_EQ(FSOpenFork(&dir, 0, nullptr, fsRdPerm, &fork), notAFileErr);
}

// A fork opened denying writes is the file's one such open until it is
// closed, whoever asks (this process, through another open, or another
// process, whose flock is the same lock) and whoever made the file; it
// keeps the access asked for, and an open that denies nothing still passes.
TEST_F(CarbonFiles, AnOpenThatDeniesWritingIsTheOnlyOneUntilClosed) {
  FSRef made, found;
  ASSERT_EQ(makeFile(rootRef, u"lock", &made), noErr);
  ASSERT_EQ(makeRef(rootRef, u"lock", &found), noErr);
  FSIORefNum held = 0, other = 0;
  ASSERT_EQ(FSOpenFork(&made, 0, nullptr, fsRdPerm | fsWrDenyPerm, &held), noErr);
  EXPECT_EQ(FSWriteFork(held, fsAtMark, 0, 1, "z", nullptr), wrPermErr) << "read only, as asked";
  EXPECT_EQ(FSOpenFork(&found, 0, nullptr, fsRdWrPerm | fsWrDenyPerm, &other), afpDenyConflict);
  EXPECT_EQ(FSOpenFork(&made, 0, nullptr, fsRdPerm | fsWrDenyPerm, &other), afpDenyConflict);
  EXPECT_EQ(korvcarbon::openForkCount(), 1) << "a refused open holds nothing";
  const int outside = open((root / "lock").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(outside, 0);
  EXPECT_NE(flock(outside, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(writeAll(found, "IN;"), noErr) << "a plain open is not denied";
  ASSERT_EQ(FSCloseFork(held), noErr);

  EXPECT_EQ(flock(outside, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(FSOpenFork(&found, 0, nullptr, fsRdPerm | fsWrDenyPerm, &other), afpDenyConflict);
  close(outside);
  ASSERT_EQ(FSOpenFork(&found, 0, nullptr, fsRdWrPerm | fsWrDenyPerm, &other), noErr);
  EXPECT_EQ(FSWriteFork(other, fsAtMark, 0, 1, "P", nullptr), noErr);
  EXPECT_EQ(FSCloseFork(other), noErr);
  EXPECT_EQ(slurp(root / "lock"), "PN;");
}

// The first open of a file just made still finds it through its reference,
// and no file is left open for writing when nobody has its fork open.
TEST_F(CarbonFiles, OpeningANewFileChecksItAndLeavesNoWriterBehind) {
  FSRef plot, next, gone, last;
  ASSERT_EQ(makeFile(rootRef, u"plot", &plot), noErr);
  std::ofstream(root / "other") << "other";
  fs::rename(root / "other", root / "plot");
  FSIORefNum fork;
  EXPECT_EQ(FSOpenFork(&plot, 0, nullptr, fsRdWrPerm, &fork), fnfErr);
  EXPECT_EQ(slurp(root / "plot"), "other");
  ASSERT_EQ(makeFile(rootRef, u"next", &next), noErr);
  EXPECT_EQ(writersOf(root / "plot"), 0);

  ASSERT_EQ(writeAll(next, "IN;"), noErr);
  EXPECT_EQ(writersOf(root / "next"), 0);
  EXPECT_EQ(slurp(root / "next"), "IN;");

  ASSERT_EQ(makeFile(rootRef, u"gone", &gone), noErr);
  ASSERT_EQ(FSDeleteObject(&gone), noErr);
  EXPECT_EQ(writersOf(root / "gone"), 0);

  ASSERT_EQ(makeFile(rootRef, u"last", &last), noErr);
  korvcarbon::reset();
  EXPECT_EQ(writersOf(root / "last"), 0);
}

// A file made with a mode that keeps its owner from writing (a umask) cannot
// be opened for writing; run as another user than root, who may open anything.
TEST_F(CarbonFiles, ANewFileWhoseModeRefusesWritingIsNotOpenedForIt) {
  fs::permissions(root, fs::perms::all);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    umask(0277);
    FSRef file;
    FSIORefNum fork;
    if (makeFile(rootRef, u"locked", &file) != noErr) _exit(3);
    if (FSOpenFork(&file, 0, nullptr, fsRdWrPerm, &fork) != permErr) _exit(4);
    if (FSOpenFork(&file, 0, nullptr, fsRdPerm, &fork) != noErr) _exit(5);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(CarbonFiles, TheNthWriteCanBeMadeToFail) {
  FSRef file;
  ASSERT_EQ(makeFile(rootRef, u"data", &file), noErr);
  FSIORefNum fork;
  ASSERT_EQ(FSOpenFork(&file, 0, nullptr, fsWrPerm, &fork), noErr);
  korvcarbon::failNthWrite(2, dskFulErr);
  ByteCount n = 99;
  EXPECT_EQ(FSWriteFork(fork, fsAtMark, 0, 2, "PU", &n), noErr);
  EXPECT_EQ(FSWriteFork(fork, fsAtMark, 0, 2, "PD", &n), dskFulErr);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(FSWriteFork(fork, fsAtMark, 0, 1, ";", &n), noErr);
  FSCloseFork(fork);
  EXPECT_EQ(slurp(root / "data"), "PU;");
}

// A write can be cut short (it reports the bytes it moved) or fail after
// part of it; the mark and the file follow what was moved.
TEST_F(CarbonFiles, AWriteCanBeCutShortOrFailHalfWay) {
  FSRef file;
  ASSERT_EQ(makeFile(rootRef, u"data", &file), noErr);
  FSIORefNum fork;
  ASSERT_EQ(FSOpenFork(&file, 0, nullptr, fsWrPerm, &fork), noErr);
  korvcarbon::cutWritesTo(2);
  ByteCount n = 99;
  EXPECT_EQ(FSWriteFork(fork, fsAtMark, 0, 4, "PU1;", &n), noErr);
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(FSWriteFork(fork, fsAtMark, 0, 1, ";", &n), noErr);
  EXPECT_EQ(n, 1u);
  korvcarbon::setWriteCheck([](FSIORefNum, ByteCount* count) -> OSErr {
    *count = 1;
    return dskFulErr;
  });
  EXPECT_EQ(FSWriteFork(fork, fsAtMark, 0, 3, "PD;", &n), dskFulErr);
  EXPECT_EQ(n, 1u);
  korvcarbon::setWriteCheck(nullptr);
  FSCloseFork(fork);
  EXPECT_EQ(slurp(root / "data"), "PU;P");
}

TEST_F(CarbonFiles, SpecsNameTheirItem) {
  FSRef dir, file;
  ASSERT_EQ(makeDir(rootRef, u"QVR_drawing", &dir), noErr);
  ASSERT_EQ(makeFile(dir, u"QVR_drawing.TXT", &file), noErr);
  FSSpec spec;
  FSRef parent;
  FSCatalogInfo info;
  ASSERT_EQ(FSGetCatalogInfo(&file, kFSCatInfoNodeFlags | kFSCatInfoDataSizes, &info, nullptr, &spec, &parent), noErr);
  EXPECT_EQ(info.nodeFlags & kFSNodeIsDirectoryMask, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(spec.name + 1), spec.name[0]), "QVR_drawing.TXT");
  EXPECT_EQ(FSCompareFSRefs(&parent, &dir), noErr);
  FSRef back;
  ASSERT_EQ(FSpMakeFSRef(&spec, &back), noErr);
  EXPECT_EQ(FSCompareFSRefs(&back, &file), noErr);
  FSSpec bogus = spec;
  bogus.parID = 999999;
  EXPECT_EQ(FSpMakeFSRef(&bogus, &back), fnfErr);
  bogus.vRefNum = 0;
  EXPECT_EQ(FSpMakeFSRef(&bogus, &back), nsvErr);
}

// Far more references than handles kept: each still names its item, follows
// it when folders above it move (parked folders among them), and deletes it.
TEST_F(CarbonFiles, ReferencesKeepTheirItemBeyondTheHandlesKept) {
  korvcarbon::setKeptHandleLimit(8);
  // A chain of folders deeper than the bound, then a folder of many files.
  FSRef top, folder;
  ASSERT_EQ(makeDir(rootRef, u"top", &top), noErr);
  folder = top;
  fs::path deep = root / "top";
  for (int k = 0; k < 12; ++k) {
    const std::u16string name = u"d" + std::u16string(1, char16_t(u'a' + k));
    FSRef next;
    ASSERT_EQ(makeDir(folder, name, &next), noErr);
    folder = next;
    deep /= std::string("d") + char('a' + k);
  }
  std::vector<FSRef> files(40);
  std::vector<FSSpec> specs(files.size());
  for (size_t k = 0; k < files.size(); ++k)
    ASSERT_EQ(makeFile(folder, u"f" + std::u16string(1, char16_t(u'0' + k)), &files[k], &specs[k]), noErr);
  EXPECT_LE(korvcarbon::keptHandleCount(), 8u);

  FSRef archive;
  ASSERT_EQ(makeDir(rootRef, u"archive", &archive), noErr);
  ASSERT_EQ(FSMoveObject(&top, &archive, nullptr), noErr);
  const fs::path moved = root / "archive" / fs::relative(deep, root);
  for (size_t k = 0; k < files.size(); ++k)
    EXPECT_EQ(pathOf(files[k]), (moved / (std::string("f") + char('0' + k))).string());
  FSRef back;
  ASSERT_EQ(FSpMakeFSRef(&specs[0], &back), noErr);
  EXPECT_EQ(FSCompareFSRefs(&back, &files[0]), noErr);
  ASSERT_EQ(writeAll(files[1], "IN;"), noErr);
  EXPECT_EQ(slurp(moved / "f1"), "IN;");

  for (const FSRef& f : files) EXPECT_EQ(FSDeleteObject(&f), noErr);
  EXPECT_TRUE(fs::is_empty(moved));
  EXPECT_EQ(pathOf(files[0]), "<none>") << "a deleted item has no path";
  EXPECT_LE(korvcarbon::keptHandleCount(), 8u);
}

// At the smallest bound, opening a parked item again parks the items kept
// before it, and parking one whose folder is not registered yet keeps that
// folder, newer than the item just opened: the item is never the one parked
// for it, so its reference still names it.
TEST_F(CarbonFiles, AnItemOpenedAgainIsNotParkedForTheFoldersItBringsIn) {
  // Every folder above the test's own is registered first, so that what is
  // kept and parked below does not hang on where the test's folder lies.
  for (fs::path p = root.parent_path();; p = p.parent_path()) {
    FSRef above;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(p.c_str()), &above, nullptr), noErr);
    if (p == p.root_path()) break;
  }
  korvcarbon::setKeptHandleLimit(2);
  std::vector<fs::path> paths;
  std::vector<FSRef> refs;
  // Each item in a folder of its own, none of them registered.
  for (const char* folder : {"x", "y1/y2", "z1/z2/z3"}) {
    fs::create_directories(root / folder);
    paths.push_back(root / folder / "item");
    std::ofstream(paths.back()) << folder;
    FSRef ref;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(paths.back().c_str()), &ref, nullptr), noErr);
    refs.push_back(ref);
  }
  for (size_t k = 0; k < refs.size(); ++k) EXPECT_EQ(pathOf(refs[k]), paths[k].string());
  EXPECT_LE(korvcarbon::keptHandleCount(), 2u);
}

// The items parked are bounded too: the one parked longest is forgotten,
// but never a folder that holds parked items, so the newest references
// still reach their items through it.
TEST_F(CarbonFiles, AFolderHoldingParkedItemsIsNeverForgotten) {
  korvcarbon::setKeptHandleLimit(4, 16);
  FSRef folder;
  ASSERT_EQ(makeDir(rootRef, u"panels", &folder), noErr);
  std::vector<FSRef> files(60);
  for (size_t k = 0; k < files.size(); ++k)
    ASSERT_EQ(makeFile(folder, u"p" + std::u16string(1, char16_t(u'0' + k)), &files[k]), noErr);
  size_t reached = 0;
  for (size_t k = files.size() - 16; k < files.size(); ++k)
    reached += pathOf(files[k]) == (root / "panels" / (std::string("p") + char('0' + k))).string();
  EXPECT_EQ(reached, 16u);
  EXPECT_EQ(pathOf(files[0]), "<none>") << "the reference parked longest is forgotten";
  EXPECT_TRUE(fs::exists(root / "panels" / "p0")) << "not its file";
}

class CarbonFolders : public CarbonFiles {
 protected:
  KorvScopedEnv homeEnv{"HOME", root.string()};
  KorvScopedEnv documentsEnv{"XDG_DOCUMENTS_DIR", nullptr};
};

TEST_F(CarbonFolders, DocumentsAndTheUsersFolder) {
  FSRef ref;
  EXPECT_EQ(FSFindFolder(kUserDomain, kDocumentsFolderType, kDontCreateFolder, &ref), fnfErr);
  ASSERT_EQ(FSFindFolder(kUserDomain, kDocumentsFolderType, kCreateFolder, &ref), noErr);
  EXPECT_EQ(pathOf(ref), (root / "Documents").string());
  ASSERT_EQ(FSFindFolder(kUserDomain, kCurrentUserFolderType, kCreateFolder, &ref), noErr);
  EXPECT_EQ(pathOf(ref), root.string());

  setenv("XDG_DOCUMENTS_DIR", (root / "docs/deep").c_str(), 1);
  ASSERT_EQ(FSFindFolder(kUserDomain, kDocumentsFolderType, kCreateFolder, &ref), noErr);
  EXPECT_EQ(pathOf(ref), (root / "docs/deep").string());
  setenv("XDG_DOCUMENTS_DIR", "relative/docs", 1);  // not a valid setting: ignored
  ASSERT_EQ(FSFindFolder(kUserDomain, kDocumentsFolderType, kCreateFolder, &ref), noErr);
  EXPECT_EQ(pathOf(ref), (root / "Documents").string());

  unsetenv("XDG_DOCUMENTS_DIR");
  unsetenv("HOME");
  EXPECT_EQ(FSFindFolder(kUserDomain, kDocumentsFolderType, kCreateFolder, &ref), fnfErr);
  EXPECT_EQ(FSFindFolder(kUserDomain, kCurrentUserFolderType, kCreateFolder, &ref), fnfErr);
  EXPECT_EQ(FSFindFolder(kUserDomain, 0x3f3f3f3f, kCreateFolder, &ref), paramErr);
}

}  // namespace
