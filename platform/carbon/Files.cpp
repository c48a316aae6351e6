// File Manager stand-in: references as kept open handles (O_PATH), lookups and
// creations relative to a folder's handle, exclusive creation, moves without
// replacement, deletes of files and empty folders, and data-fork I/O.
//
// A reference's 80 bytes hold a magic word, the number of the kept handle,
// the item's device and inode, and the item's node in the registry of the
// module that made it. The handle follows the item through renames of any
// folder above it; the device and inode let a stale or reused handle number
// be told apart from the item it used to name.
//
// A module keeps a bounded number of handles open. Beyond the bound the least
// recently used handle is closed and its item parked: the registry remembers
// it as a name in its folder, whose handle it keeps (or parks in turn). A
// reference to a parked item opens it again through its node, in whichever
// module it is resolved, so a reference keeps its item however many were
// made since, and still follows it when a folder above it moves. A parked
// item that another program renames or moves is lost.
//
// A file made in a folder this module keeps is parked from the start (a job
// makes thousands, each written once): its creation descriptor serves the
// first open of its fork, and its path is its folder's, known from before and
// checked, with its name. Like any parked item, it is lost when another
// program renames or moves it (a folder above it may move).
#include "platform/carbon/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/carbon/CarbonHost.h"
#include "platform/carbon/CarbonInternal.h"

namespace ki = korvcarbon_internal;

namespace {

constexpr UInt32 kRefMagic = 0x4b524632u;   // "KRF2"
constexpr UInt32 kNodeMagic = 0x4b4e4f44u;  // "KNOD"

// The part of a registry entry that references point at, shared by the
// modules of one build. A node lives as long as the process, since a
// reference may outlive its entry; the node of a forgotten entry names no
// item until it is used again for another, under a new entry number.
struct RefNode {
  UInt32 magic;  // kNodeMagic while it names an item
  UInt32 id;     // the entry's number in the registry of the module that made it
  UInt64 dev;
  UInt64 ino;
  // The making module's own code: the item's kept handle in *fd, opened
  // again when it was parked, while the node is still entry `id`'s. Valid
  // until that module next closes handles.
  OSErr (*reopen)(const RefNode* node, UInt32 id, int* fd);
};

struct RefBytes {
  UInt32 magic;
  SInt32 fd;
  UInt64 dev;
  UInt64 ino;
  const RefNode* node;
  UInt32 id;  // the node's entry number when the reference was made
};
static_assert(sizeof(RefBytes) <= sizeof(FSRef), "reference data fits an FSRef");

// The reference's bytes; false for what is no reference.
bool refBytesOf(const FSRef* ref, RefBytes* b) {
  if (!ref) return false;
  std::memcpy(b, ref->hidden, sizeof *b);
  return b->magic == kRefMagic;
}

// Whether the node of reference `b` still names the item it was made for: a
// reference whose entry was forgotten (its item deleted) names nothing, even
// when a new item has the old one's number and handle number.
bool nodeNamesItem(const RefBytes& b) {
  const RefNode* node = b.node;
  return node && node->magic == kNodeMagic && node->id == b.id && node->dev == b.dev && node->ino == b.ino;
}

// Handles kept open by this module, at most; the process's limit of open
// files is raised once so that they fit beside everything else.
constexpr size_t kMaxKept = 4096;
// Folders above a parked item that may be parked too, at most.
constexpr int kMaxParkedDepth = 4096;
// Items parked, at most (ten jobs of the most plot files a job may have, and
// more): beyond them the least recently parked item that holds no other
// parked item is forgotten, so that a long session's memory stays bounded.
constexpr size_t kMaxParked = size_t(1) << 17;

void raiseOpenFileLimit() {
  struct rlimit lim;
  if (getrlimit(RLIMIT_NOFILE, &lim) != 0) return;
  rlim_t want = kMaxKept + 1024;
  if (lim.rlim_cur != RLIM_INFINITY && lim.rlim_cur < want) {
    lim.rlim_cur = lim.rlim_max == RLIM_INFINITY || lim.rlim_max > want ? want : lim.rlim_max;
    setrlimit(RLIMIT_NOFILE, &lim);
  }
}

// A job registers an entry for each of thousands of files: the members are
// laid out without gaps, and a folder's path is held apart.
struct Entry {
  RefNode* node;
  UInt64 lastUse;    // when it was last used, or parked
  int fd;            // the kept handle; -1 while parked
  UInt32 parentId;   // while parked: the folder that holds the item,
  std::string name;  // and its name there
  UInt32 parkedInside = 0;  // parked items whose folder this is
  // Of a folder: where it was last found, to be checked before use.
  std::unique_ptr<std::string> path;
};

struct Registry {
  std::mutex mu;
  std::unordered_map<UInt32, Entry> byId;
  std::map<std::pair<UInt64, UInt64>, UInt32> byNode;
  std::map<UInt64, UInt32> kept;    // kept entries by last use, the least recent first
  std::map<UInt64, UInt32> parked;  // parked entries by the time they were parked
  std::vector<RefNode*> spareNodes;
  size_t maxKept = kMaxKept;
  size_t maxParked = kMaxParked;
  int holds = 0;  // operations that use handles they resolved: nothing is parked meanwhile
  UInt32 nextId = 1;
  UInt64 clock = 0;
};

Registry& registry() {
  static Registry* r = [] {
    raiseOpenFileLimit();
    return new Registry;  // never destroyed: used until exit
  }();
  return *r;
}

// Open data forks of this module; reference number = index + 1. Writes go
// straight to the file: whoever writes a little at a time buffers it first
// (the plug-in's output sink does).
struct Fork {
  int fd = -1;
  bool canRead = false;
  bool canWrite = false;
  SInt64 mark = 0;
  SInt64 size = 0;  // end of the data
};

struct ForkTable {
  std::mutex mu;
  std::vector<Fork> forks;
  // The read-write descriptor the last file was created with, kept for the
  // first open of that file's fork (takeCreated). One at most: the next
  // creation, a delete of the file and a reset close it.
  int createdFd = -1;
  UInt64 createdDev = 0;
  UInt64 createdIno = 0;
  korvcarbon::WriteCheck writeCheck;
};

ForkTable& forkTable() {
  static ForkTable* t = new ForkTable;
  return *t;
}

// Keeps `fd`, the descriptor the file (dev, ino) was just created with, and
// closes the one kept before.
void keepCreated(int fd, UInt64 dev, UInt64 ino) {
  ForkTable& t = forkTable();
  int before;
  {
    std::lock_guard<std::mutex> lock(t.mu);
    before = t.createdFd;
    t.createdFd = fd;
    t.createdDev = dev;
    t.createdIno = ino;
  }
  if (before >= 0) close(before);
}

// Closes the kept creation descriptor if it is the file (dev, ino)'s.
void dropCreated(UInt64 dev, UInt64 ino) {
  ForkTable& t = forkTable();
  int fd = -1;
  {
    std::lock_guard<std::mutex> lock(t.mu);
    if (t.createdFd >= 0 && t.createdDev == dev && t.createdIno == ino) {
      fd = t.createdFd;
      t.createdFd = -1;
    }
  }
  if (fd >= 0) close(fd);
}

// The kept creation descriptor, handed over with what fstat says of its file,
// when it is the file `ref` was made for, still in a folder, and opening that
// file again for the owner's permission bits `need` would be let through
// too: this user owns it and its mode grants them. A file made with a mode
// that refuses (a umask) is thus opened again as any other and refused the
// same. False otherwise, the descriptor kept.
bool takeCreated(const FSRef* ref, mode_t need, int* fd, struct stat* st) {
  static const uid_t self = geteuid();  // the process never changes its user
  RefBytes b;
  if (!refBytesOf(ref, &b) || !nodeNamesItem(b)) return false;
  ForkTable& t = forkTable();
  std::lock_guard<std::mutex> lock(t.mu);
  if (t.createdFd < 0 || t.createdDev != b.dev || t.createdIno != b.ino) return false;
  // A file deleted or replaced since is no longer what the reference names.
  if (fstat(t.createdFd, st) != 0 || st->st_nlink == 0 || !S_ISREG(st->st_mode)) return false;
  if (st->st_uid != self || (st->st_mode & need) != need) return false;
  *fd = t.createdFd;
  t.createdFd = -1;
  return true;
}

// "/proc/self/fd/N", the name by which a handle's item is opened again.
struct ProcFdPath {
  char text[32];
  explicit ProcFdPath(int fd) {
    static const char kPrefix[] = "/proc/self/fd/";
    std::memcpy(text, kPrefix, sizeof kPrefix - 1);
    char digits[12];
    int n = 0;
    unsigned v = fd < 0 ? 0u - (unsigned)fd : (unsigned)fd;
    do {
      digits[n++] = (char)('0' + v % 10);
      v /= 10;
    } while (v);
    size_t at = sizeof kPrefix - 1;
    if (fd < 0) text[at++] = '-';
    while (n > 0) text[at++] = digits[--n];
    text[at] = 0;
  }
};

bool handleNames(int fd, UInt64 dev, UInt64 ino, struct stat* st) {
  struct stat s;
  if (fstat(fd, &s) != 0) return false;
  if ((UInt64)s.st_dev != dev || (UInt64)s.st_ino != ino) return false;
  if (s.st_nlink == 0) return false;  // deleted while we held it
  if (st) *st = s;
  return true;
}

// The folder that holds the item `fd` names, opened as a handle, and the
// item's entry name in it; checked to lead back to the same item. paramErr
// for the root, which has no folder.
OSErr openParent(int fd, const struct stat& item, int* parentFd, std::string* name) {
  std::string path;
  OSErr err = ki::pathOfHandle(fd, &path);
  if (err != noErr) return err;
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || path.size() == 1) return paramErr;
  std::string dir = slash == 0 ? std::string("/") : path.substr(0, slash);
  *name = path.substr(slash + 1);
  int pfd = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (pfd < 0) return ki::osErrFromErrno(errno);
  struct stat s;
  if (fstatat(pfd, name->c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0 || s.st_dev != item.st_dev ||
      s.st_ino != item.st_ino) {
    close(pfd);
    return fnfErr;
  }
  *parentFd = pfd;
  return noErr;
}

// ---- The registry; every function below holds its lock ----

OSErr reopenNode(const RefNode* node, UInt32 id, int* fd);

void touchLocked(Registry& r, UInt32 id, Entry& e) {
  if (e.fd < 0) return;
  // The entry's place in the order moves to the end, the map's node reused.
  auto place = r.kept.extract(e.lastUse);
  e.lastUse = ++r.clock;
  if (!place) {
    r.kept[e.lastUse] = id;
    return;
  }
  place.key() = e.lastUse;
  r.kept.insert(r.kept.end(), std::move(place));
}

// The entry's item leaves its folder's parked items (it is kept, or
// forgotten).
void unparkLocked(Registry& r, Entry& e) {
  if (e.fd >= 0 || e.parentId == 0) return;
  r.parked.erase(e.lastUse);
  auto parent = r.byId.find(e.parentId);
  if (parent != r.byId.end() && parent->second.parkedInside > 0) --parent->second.parkedInside;
  e.parentId = 0;
  e.name.clear();
}

void keepHandleLocked(Registry& r, UInt32 id, Entry& e, int fd) {
  unparkLocked(r, e);
  e.fd = fd;
  e.lastUse = ++r.clock;
  r.kept[e.lastUse] = id;
}

// Forgets entry `id`: its handle is closed and its node names nothing.
void dropEntryLocked(Registry& r, UInt32 id) {
  auto it = r.byId.find(id);
  if (it == r.byId.end()) return;
  Entry& e = it->second;
  if (e.fd >= 0) {
    close(e.fd);
    r.kept.erase(e.lastUse);
  }
  unparkLocked(r, e);
  r.byNode.erase({e.node->dev, e.node->ino});
  e.node->magic = 0;
  e.node->dev = e.node->ino = 0;
  r.spareNodes.push_back(e.node);
  r.byId.erase(it);
}

// A new entry of `item`, neither kept nor parked yet.
UInt32 newEntryLocked(Registry& r, const std::pair<UInt64, UInt64>& item) {
  const UInt32 id = r.nextId++;
  if (r.nextId == 0) r.nextId = 1;
  RefNode* node;
  if (!r.spareNodes.empty()) {
    node = r.spareNodes.back();
    r.spareNodes.pop_back();
  } else {
    node = new RefNode;  // never freed: references may outlive their entry
  }
  *node = RefNode{kNodeMagic, id, item.first, item.second, reopenNode};
  Entry& e = r.byId[id];
  e.node = node;
  e.fd = -1;
  e.parentId = 0;
  r.byNode[item] = id;
  return id;
}

// Registers `fd`, a handle of the item `s` describes (ownership passes), and
// returns its entry's id. A handle already kept for the item is kept instead;
// a parked entry of the item takes this one. Closes no other handle.
UInt32 registerLocked(Registry& r, int fd, const struct stat& s) {
  const std::pair<UInt64, UInt64> item{(UInt64)s.st_dev, (UInt64)s.st_ino};
  auto found = r.byNode.find(item);
  if (found != r.byNode.end()) {
    const UInt32 id = found->second;
    Entry& e = r.byId[id];
    if (e.fd < 0) {
      keepHandleLocked(r, id, e, fd);
      return id;
    }
    if (handleNames(e.fd, item.first, item.second, nullptr)) {
      close(fd);
      touchLocked(r, id, e);
      return id;
    }
    dropEntryLocked(r, id);
  }
  const UInt32 id = newEntryLocked(r, item);
  keepHandleLocked(r, id, r.byId[id], fd);
  return id;
}

// Registers the file `s` describes, just made as `name` in the folder of
// kept entry `folderId` (whose handle is `folderFd`), as parked there, and
// returns its entry's id; 0 when that folder is no longer kept so.
UInt32 registerParkedLocked(Registry& r, const struct stat& s, UInt32 folderId, int folderFd, const std::string& name) {
  auto folder = r.byId.find(folderId);
  if (folder == r.byId.end() || folder->second.fd != folderFd) return 0;
  const std::pair<UInt64, UInt64> item{(UInt64)s.st_dev, (UInt64)s.st_ino};
  // An entry of the same node names an item deleted since, whose node the
  // new file was given.
  auto stale = r.byNode.find(item);
  if (stale != r.byNode.end()) dropEntryLocked(r, stale->second);
  const UInt32 id = newEntryLocked(r, item);
  Entry& e = r.byId[id];
  e.parentId = folderId;
  e.name = name;
  e.lastUse = ++r.clock;
  r.parked[e.lastUse] = id;
  r.byId[folderId].parkedInside++;
  return id;
}

// Closes the handle of entry `id` and remembers the item by its name in its
// folder, which is registered too (a folder not registered yet is kept, so
// that parking ends however deep the item lies). An item that is gone or
// cannot be reached from its folder is forgotten. False for the root, which
// stays kept.
bool parkLocked(Registry& r, UInt32 id) {
  Entry& e = r.byId[id];
  struct stat st;
  int pfd = -1;
  std::string name;
  const OSErr err =
      handleNames(e.fd, e.node->dev, e.node->ino, &st) ? openParent(e.fd, st, &pfd, &name) : (OSErr)fnfErr;
  if (err == paramErr) return false;
  struct stat ps;
  if (err != noErr || fstat(pfd, &ps) != 0) {
    if (pfd >= 0) close(pfd);
    dropEntryLocked(r, id);
    return true;
  }
  UInt32 parentId;
  auto parent = r.byNode.find({(UInt64)ps.st_dev, (UInt64)ps.st_ino});
  if (parent != r.byNode.end()) {
    parentId = parent->second;
    close(pfd);
  } else {
    parentId = registerLocked(r, pfd, ps);  // entries keep their place in the map
  }
  r.kept.erase(e.lastUse);
  close(e.fd);
  e.fd = -1;
  e.parentId = parentId;
  e.name = name;
  e.lastUse = ++r.clock;
  r.parked[e.lastUse] = id;
  r.byId[parentId].parkedInside++;
  return true;
}

// Parks the least recently used items until no more handles are kept than
// the bound allows, then forgets the items parked longest beyond theirs.
// Entry `pinned` (0: none), whose handle the caller is about to hand out, is
// never parked: a park may keep a folder not kept before, newer than
// everything, so at a small bound the entry kept last can become the oldest.
void evictLocked(Registry& r, UInt32 pinned = 0) {
  while (r.holds == 0 && r.kept.size() > r.maxKept) {
    auto oldestEntry = r.kept.begin();
    if (oldestEntry->second == pinned) ++oldestEntry;  // the bound is at least 2: another is kept
    const UInt32 oldest = oldestEntry->second;
    if (!parkLocked(r, oldest)) touchLocked(r, oldest, r.byId[oldest]);
  }
  for (auto it = r.parked.begin(); r.parked.size() > r.maxParked && it != r.parked.end();) {
    const UInt32 id = it->second;
    ++it;
    if (r.byId[id].parkedInside == 0) dropEntryLocked(r, id);
  }
}

// The kept handle of entry `id`, opening a parked item again from its folder
// (opened again the same way when it is parked too).
OSErr reviveLocked(Registry& r, UInt32 id, int* fd, int depth = 0) {
  auto it = r.byId.find(id);
  if (it == r.byId.end()) return fnfErr;
  Entry& e = it->second;
  if (e.fd >= 0) {
    if (!handleNames(e.fd, e.node->dev, e.node->ino, nullptr)) return fnfErr;
    touchLocked(r, id, e);
    *fd = e.fd;
    return noErr;
  }
  int pfd;
  if (depth >= kMaxParkedDepth || reviveLocked(r, e.parentId, &pfd, depth + 1) != noErr) return fnfErr;
  const int again = openat(pfd, e.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (again < 0) return fnfErr;
  if (!handleNames(again, e.node->dev, e.node->ino, nullptr)) {
    close(again);
    return fnfErr;
  }
  keepHandleLocked(r, id, e, again);
  *fd = again;
  return noErr;
}

// What a reference to a registered item is made of.
struct Kept {
  UInt32 id;
  int fd;
  const RefNode* node;
};

Kept keptOf(Registry& r, UInt32 id) {
  const Entry& e = r.byId[id];
  return Kept{id, e.fd, e.node};
}

OSErr reopenNode(const RefNode* node, UInt32 id, int* fd) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mu);
  if (node->magic != kNodeMagic || node->id != id) return fnfErr;
  const OSErr err = reviveLocked(r, id, fd);
  if (err == noErr) evictLocked(r, id);
  return err;
}

// The entry of this module that reference `b` names, or null. The node is
// compared before it is read: another module's node is that module's to
// change.
Entry* entryOfLocked(Registry& r, const RefBytes& b) {
  auto it = r.byId.find(b.id);
  if (it == r.byId.end() || it->second.node != b.node || !nodeNamesItem(b)) return nullptr;
  return &it->second;
}

// The handle of a reference to an item this module keeps, known without
// asking the system: the registry closes a handle only under its lock, and
// until then the handle names the item (which may have been deleted since).
// False for a reference made by another module, for an item parked or
// forgotten, and for what is no reference; ki::resolve then has the answer.
// `id` (may be null) gets the item's entry.
bool keptHandleOf(const FSRef* ref, int* fd, UInt32* id = nullptr) {
  RefBytes b;
  if (!refBytesOf(ref, &b)) return false;
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mu);
  Entry* e = entryOfLocked(r, b);
  if (!e || e->fd < 0 || e->fd != b.fd) return false;
  touchLocked(r, b.id, *e);
  *fd = b.fd;
  if (id) *id = b.id;
  return true;
}

// The path of the parked item `ref` names when its folder is kept: the
// folder's path, where the folder was last found (asked again once when the
// item is not there), and the item's name, checked to lead to the item.
// False when it does not; ki::resolve then has the answer.
bool parkedPathOf(const FSRef* ref, std::string* path) {
  RefBytes b;
  if (!refBytesOf(ref, &b)) return false;
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mu);
  const Entry* e = entryOfLocked(r, b);
  if (!e || e->fd >= 0 || e->parentId == 0) return false;
  const Entry& item = *e;
  auto folder = r.byId.find(item.parentId);
  if (folder == r.byId.end() || folder->second.fd < 0) return false;
  if (!folder->second.path) folder->second.path = std::make_unique<std::string>();
  std::string& where = *folder->second.path;
  for (bool asked = where.empty();; asked = true) {
    if (asked && ki::pathOfHandle(folder->second.fd, &where) != noErr) {
      where.clear();
      return false;
    }
    *path = where.size() == 1 ? where + item.name : where + '/' + item.name;
    struct stat s;
    if (fstatat(AT_FDCWD, path->c_str(), &s, AT_SYMLINK_NOFOLLOW) == 0 && (UInt64)s.st_dev == b.dev &&
        (UInt64)s.st_ino == b.ino)
      return true;
    if (asked) return false;
  }
}

// Held by an operation that resolves a reference and uses the handle after
// resolving another or registering a new item: no handle is closed under it,
// and the bound is kept again when it ends.
struct HoldHandles {
  HoldHandles() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    ++r.holds;
  }
  ~HoldHandles() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    --r.holds;
    evictLocked(r);
  }
  HoldHandles(const HoldHandles&) = delete;
  HoldHandles& operator=(const HoldHandles&) = delete;
};

// Registers `fd` (taking ownership).
OSErr keep(int fd, Kept* out) {
  struct stat s;
  if (fstat(fd, &s) != 0) {
    int err = errno;
    close(fd);
    return ki::osErrFromErrno(err);
  }
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mu);
  const UInt32 id = registerLocked(r, fd, s);
  evictLocked(r, id);
  *out = keptOf(r, id);
  return noErr;
}

void fillRef(const Kept& k, FSRef* ref) {
  RefBytes b{kRefMagic, k.fd, k.node->dev, k.node->ino, k.node, k.id};
  std::memset(ref, 0, sizeof(FSRef));
  std::memcpy(ref->hidden, &b, sizeof b);
}

// Registry id of a resolved reference's item (its handle `fd` and what fstat
// said of it), registering a handle of our own when the reference was made by
// another module.
OSErr idOfResolved(int fd, const struct stat& st, UInt32* id) {
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    auto found = r.byNode.find({(UInt64)st.st_dev, (UInt64)st.st_ino});
    if (found != r.byNode.end() && r.byId[found->second].fd == fd) {
      touchLocked(r, found->second, r.byId[found->second]);
      *id = found->second;
      return noErr;
    }
  }
  int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return ki::osErrFromErrno(errno);
  Kept k;
  const OSErr err = keep(copy, &k);
  *id = err == noErr ? k.id : 0;
  return err;
}

OSErr resolveFolder(const FSRef* ref, int* fd) {
  struct stat st;
  OSErr err = ki::resolve(ref, fd, &st);
  if (err == fnfErr) return dirNFErr;
  if (err != noErr) return err;
  if (!S_ISDIR(st.st_mode)) return dirNFErr;
  return noErr;
}

// The handle of the folder that a creation works in. A handle this module
// keeps is used as it is: the creation itself fails with ENOTDIR when it is
// no folder and with ENOENT when the folder was deleted, both dirNFErr, so
// asking the system first would only repeat the question for every file
// made in the folder. `id` (may be null) gets the folder's entry when this
// module keeps its handle, 0 otherwise.
OSErr folderToCreateIn(const FSRef* ref, int* fd, UInt32* id = nullptr) {
  if (id) *id = 0;
  return keptHandleOf(ref, fd, id) ? (OSErr)noErr : resolveFolder(ref, fd);
}

std::string baseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void fillSpec(UInt32 id, const std::string& name, FSSpec* spec) {
  std::memset(spec, 0, sizeof *spec);
  spec->vRefNum = kKorvSpecVolume;
  spec->parID = (SInt32)id;
  size_t n = name.size() < 63 ? name.size() : 63;
  while (n > 0 && n < name.size() && ((unsigned char)name[n] & 0xC0) == 0x80) --n;  // whole characters
  spec->name[0] = (unsigned char)n;
  std::memcpy(spec->name + 1, name.data(), n);
}

// Registers the handle `fd` of the item just made as `name` and fills what
// the caller asked for (newRef, newSpec may be null).
OSErr outputsForNewItem(int fd, const std::string& name, FSRef* newRef, FSSpec* newSpec, Kept* k) {
  OSErr err = keep(fd, k);
  if (err != noErr) return err;
  if (newRef) fillRef(*k, newRef);
  if (newSpec) fillSpec(k->id, name, newSpec);
  return noErr;
}

Fork* forkLocked(ForkTable& t, FSIORefNum refNum) {
  if (refNum < 1 || (size_t)refNum > t.forks.size()) return nullptr;
  Fork* f = &t.forks[(size_t)refNum - 1];
  return f->fd < 0 ? nullptr : f;
}

}  // namespace

namespace korvcarbon_internal {

OSErr osErrFromErrno(int err) {
  switch (err) {
    case 0: return noErr;
    case ENOENT: return fnfErr;
    case ENOTDIR: return dirNFErr;
    case EEXIST: return dupFNErr;
    case ENOTEMPTY: return fBsyErr;
    case EBUSY: return fBsyErr;
    case EACCES:
    case EPERM: return permErr;
    case ENOSPC:
    case EDQUOT: return dskFulErr;
    case EROFS: return wPrErr;
    case ENAMETOOLONG: return bdNamErr;
    case EMFILE:
    case ENFILE: return tmfoErr;
    case EISDIR: return notAFileErr;
    case ENOMEM: return memFullErr;
    case EBADF: return rfNumErr;
    case EINVAL: return paramErr;
    case EXDEV: return diffVolErr;
    case EFBIG: return fileBoundsErr;
    default: return ioErr;
  }
}

OSErr resolve(const FSRef* ref, int* fd, struct stat* st) {
  if (!ref) return paramErr;
  RefBytes b;
  if (!refBytesOf(ref, &b)) return nsvErr;
  if (!nodeNamesItem(b)) return fnfErr;
  const RefNode* node = b.node;
  // A file made parked has no handle of its own.
  if (b.fd >= 0 && handleNames(b.fd, b.dev, b.ino, st)) {
    *fd = b.fd;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    auto found = r.byId.find(b.id);
    if (found != r.byId.end() && found->second.node == node && found->second.fd == b.fd)
      touchLocked(r, b.id, found->second);
    return noErr;
  }
  // The handle was closed (the item was parked): the module that made the
  // reference opens the item again.
  int again = -1;
  if (node->reopen(node, b.id, &again) != noErr) return fnfErr;
  if (!handleNames(again, b.dev, b.ino, st)) return fnfErr;
  *fd = again;
  return noErr;
}

OSErr refFromHandle(int fd, FSRef* ref) {
  Kept k;
  OSErr err = keep(fd, &k);
  if (err == noErr) fillRef(k, ref);
  return err;
}

OSErr refFromPath(const std::string& path, FSRef* ref) {
  if (path.empty() || path[0] != '/') return paramErr;
  int fd = open(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return osErrFromErrno(errno);
  return refFromHandle(fd, ref);
}

OSErr pathOfHandle(int fd, std::string* path) {
  const ProcFdPath link(fd);
  // Most paths fit the first buffer, which is left uninitialised.
  char first[4096];
  std::vector<char> more;
  char* buf = first;
  size_t size = sizeof first;
  for (;;) {
    ssize_t n = readlink(link.text, buf, size);
    if (n < 0) return osErrFromErrno(errno);
    if ((size_t)n < size) {
      path->assign(buf, (size_t)n);
      if (path->empty() || (*path)[0] != '/') return fnfErr;  // not a file-system item
      return noErr;
    }
    if (size >= (1u << 20)) return kKorvPathTooLongErr;
    size *= 2;
    more.resize(size);
    buf = more.data();
  }
}

OSErr entryName(UniCharCount length, const UniChar* name, std::string* out) {
  if (length == 0 || length > 255 || !name) return bdNamErr;
  // Gathered here and made in one piece: a unit takes at most 3 bytes, a
  // pair of them 4.
  char s[255 * 3];
  size_t n = 0;
  for (UniCharCount i = 0; i < length; ++i) {
    UInt32 c = name[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= length || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF) return bdNamErr;
      c = 0x10000 + ((c - 0xD800) << 10) + (name[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return bdNamErr;
    }
    if (c == 0 || c == '/') return bdNamErr;
    if (c < 0x80) {
      s[n++] = (char)c;
    } else if (c < 0x800) {
      s[n++] = (char)(0xC0 | (c >> 6));
      s[n++] = (char)(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s[n++] = (char)(0xE0 | (c >> 12));
      s[n++] = (char)(0x80 | ((c >> 6) & 0x3F));
      s[n++] = (char)(0x80 | (c & 0x3F));
    } else {
      s[n++] = (char)(0xF0 | (c >> 18));
      s[n++] = (char)(0x80 | ((c >> 12) & 0x3F));
      s[n++] = (char)(0x80 | ((c >> 6) & 0x3F));
      s[n++] = (char)(0x80 | (c & 0x3F));
    }
  }
  const std::string_view entry(s, n);
  if (entry == "." || entry == ".." || n > 255) return bdNamErr;
  out->assign(entry);
  return noErr;
}

OSErr uniName(const std::string& utf8, HFSUniStr255* out) {
  std::memset(out, 0, sizeof *out);
  size_t i = 0;
  UInt16 n = 0;
  while (i < utf8.size()) {
    unsigned char b = (unsigned char)utf8[i];
    UInt32 c;
    size_t len;
    if (b < 0x80) { c = b; len = 1; }
    else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; len = 2; }
    else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; len = 3; }
    else if ((b & 0xF8) == 0xF0) { c = b & 0x07; len = 4; }
    else return bdNamErr;
    if (i + len > utf8.size()) return bdNamErr;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cb = (unsigned char)utf8[i + k];
      if ((cb & 0xC0) != 0x80) return bdNamErr;
      c = (c << 6) | (cb & 0x3F);
    }
    i += len;
    if (c >= 0x10000) {
      if (n + 2 > 255) return bdNamErr;
      c -= 0x10000;
      out->unicode[n++] = (UniChar)(0xD800 + (c >> 10));
      out->unicode[n++] = (UniChar)(0xDC00 + (c & 0x3FF));
    } else {
      if (n + 1 > 255) return bdNamErr;
      out->unicode[n++] = (UniChar)c;
    }
  }
  out->length = n;
  return noErr;
}

void resetFiles() {
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    while (!r.byId.empty()) dropEntryLocked(r, r.byId.begin()->first);
    r.maxKept = kMaxKept;
    r.maxParked = kMaxParked;
  }
  ForkTable& t = forkTable();
  std::lock_guard<std::mutex> lock(t.mu);
  for (Fork& f : t.forks)
    if (f.fd >= 0) close(f.fd);
  t.forks.clear();
  if (t.createdFd >= 0) close(t.createdFd);
  t.createdFd = -1;
  t.writeCheck = nullptr;
}

}  // namespace korvcarbon_internal

namespace korvcarbon {

void setWriteCheck(WriteCheck check) {
  ForkTable& t = forkTable();
  std::lock_guard<std::mutex> lock(t.mu);
  t.writeCheck = std::move(check);
}

void failNthWrite(int n, OSErr error) {
  auto count = std::make_shared<int>(0);
  setWriteCheck([count, n, error](FSIORefNum, ByteCount* bytes) -> OSErr {
    if (++*count != n) return noErr;
    *bytes = 0;
    return error;
  });
}

void cutWritesTo(ByteCount most) {
  setWriteCheck([most](FSIORefNum, ByteCount* bytes) -> OSErr {
    if (*bytes > most) *bytes = most;
    return noErr;
  });
}

void setKeptHandleLimit(size_t most, size_t parked) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mu);
  r.maxKept = most == 0 ? kMaxKept : most < 2 ? 2 : most;
  r.maxParked = parked == 0 ? kMaxParked : parked;
  evictLocked(r);
}

size_t keptHandleCount() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mu);
  return r.kept.size();
}

int openForkCount() {
  ForkTable& t = forkTable();
  std::lock_guard<std::mutex> lock(t.mu);
  int n = 0;
  for (const Fork& f : t.forks)
    if (f.fd >= 0) ++n;
  return n;
}

}  // namespace korvcarbon

OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                         TextEncoding, FSRef* newRef) {
  if (!newRef) return paramErr;
  int dirFd;
  OSErr err = resolveFolder(parentRef, &dirFd);
  if (err != noErr) return err;
  std::string entry;
  if ((err = ki::entryName(nameLength, name, &entry)) != noErr) return err;
  int fd = openat(dirFd, entry.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return ki::osErrFromErrno(errno);
  return ki::refFromHandle(fd, newRef);
}

OSErr FSCreateDirectoryUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                               FSCatalogInfoBitmap, const FSCatalogInfo*, FSRef* newRef,
                               FSSpec* newSpec, UInt32* newDirID) {
  int dirFd;
  OSErr err = folderToCreateIn(parentRef, &dirFd);
  if (err != noErr) return err;
  std::string entry;
  if ((err = ki::entryName(nameLength, name, &entry)) != noErr) return err;
  if (mkdirat(dirFd, entry.c_str(), 0777) != 0) {
    int e = errno;
    return e == ENOENT ? (OSErr)dirNFErr : ki::osErrFromErrno(e);
  }
  int fd = openat(dirFd, entry.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return ki::osErrFromErrno(errno);
  Kept k;
  if ((err = outputsForNewItem(fd, entry, newRef, newSpec, &k)) != noErr) return err;
  if (newDirID) *newDirID = k.id;
  return noErr;
}

OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          FSCatalogInfoBitmap, const FSCatalogInfo*, FSRef* newRef, FSSpec* newSpec) {
  int dirFd;
  UInt32 dirId;
  OSErr err = folderToCreateIn(parentRef, &dirFd, &dirId);
  if (err != noErr) return err;
  std::string entry;
  if ((err = ki::entryName(nameLength, name, &entry)) != noErr) return err;
  // Read-write, so that the first open of the fork can take this descriptor.
  int wfd = openat(dirFd, entry.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (wfd < 0) {
    int e = errno;
    return e == ENOENT ? (OSErr)dirNFErr : ki::osErrFromErrno(e);
  }
  struct stat st;
  if (fstat(wfd, &st) != 0) {
    err = ki::osErrFromErrno(errno);
    close(wfd);
    return err;
  }
  Kept k = {};
  if (dirId != 0) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mu);
    const UInt32 id = registerParkedLocked(r, st, dirId, dirFd, entry);
    if (id != 0) evictLocked(r);
    if (id != 0 && r.byId.count(id)) k = keptOf(r, id);  // not the parked item forgotten first
  }
  if (k.id != 0) {
    if (newRef) fillRef(k, newRef);
    if (newSpec) fillSpec(k.id, entry, newSpec);
  } else {
    // The handle is made from the created file itself, so a name swapped in
    // meanwhile cannot be what the reference names.
    int fd = open(ProcFdPath(wfd).text, O_PATH | O_CLOEXEC);
    err = fd < 0 ? ki::osErrFromErrno(errno) : outputsForNewItem(fd, entry, newRef, newSpec, &k);
    if (err != noErr) {
      close(wfd);
      return err;
    }
  }
  keepCreated(wfd, (UInt64)st.st_dev, (UInt64)st.st_ino);
  return noErr;
}

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef) {
  HoldHandles hold;
  int fd;
  struct stat st;
  OSErr err = ki::resolve(ref, &fd, &st);
  if (err != noErr) return err;
  if (catalogInfo) {
    std::memset(catalogInfo, 0, sizeof *catalogInfo);
    if (whichInfo & kFSCatInfoNodeFlags)
      catalogInfo->nodeFlags = S_ISDIR(st.st_mode) ? kFSNodeIsDirectoryMask : 0;
    if ((whichInfo & kFSCatInfoDataSizes) && S_ISREG(st.st_mode))
      catalogInfo->dataLogicalSize = (UInt64)st.st_size;
  }
  std::string name;
  if (outName || fsSpec) {
    std::string path;
    if ((err = ki::pathOfHandle(fd, &path)) != noErr) return err;
    name = baseName(path);
  }
  if (outName && (err = ki::uniName(name, outName)) != noErr) return err;
  if (fsSpec) {
    UInt32 id = 0;
    if ((err = idOfResolved(fd, st, &id)) != noErr) return err;
    fillSpec(id, name, fsSpec);
  }
  if (parentRef) {
    int pfd;
    std::string entry;
    if ((err = openParent(fd, st, &pfd, &entry)) != noErr) return err;
    if ((err = ki::refFromHandle(pfd, parentRef)) != noErr) return err;
  }
  return noErr;
}

namespace {

// Moves the item `ref` into `destDirectory` as `destName` (empty: its own
// name), never over an existing item.
OSErr moveItem(const FSRef* ref, const FSRef* destDirectory, const std::string& destName, FSRef* newRef) {
  HoldHandles hold;
  int fd, destFd;
  struct stat st;
  OSErr err = ki::resolve(ref, &fd, &st);
  if (err != noErr) return err;
  if ((err = resolveFolder(destDirectory, &destFd)) != noErr) return err;
  int pfd;
  std::string entry;
  if ((err = openParent(fd, st, &pfd, &entry)) != noErr) return err;
  const std::string& to = destName.empty() ? entry : destName;
  int rc = renameat2(pfd, entry.c_str(), destFd, to.c_str(), RENAME_NOREPLACE);
  int e = errno;
  close(pfd);
  if (rc != 0) return ki::osErrFromErrno(e);
  if (newRef) *newRef = *ref;
  return noErr;
}

}  // namespace

OSErr FSMoveObject(const FSRef* ref, const FSRef* destDirectory, FSRef* newRef) {
  return moveItem(ref, destDirectory, std::string(), newRef);
}

OSStatus FSMoveObjectSync(const FSRef* source, const FSRef* destDir, CFStringRef destName, FSRef* target,
                          OptionBits options) {
  if (options != kFSFileOperationDefaultOptions) return paramErr;
  std::string name;
  if (destName) {
    const CFIndex length = CFStringGetLength(destName);
    if (length <= 0 || length > 255) return bdNamErr;
    UniChar units[255];
    CFStringGetCharacters(destName, CFRange{0, length}, units);
    const OSErr err = ki::entryName((UniCharCount)length, units, &name);
    if (err != noErr) return err;
  }
  return moveItem(source, destDir, name, target);
}

OSErr FSDeleteObject(const FSRef* ref) {
  int fd;
  struct stat st;
  OSErr err = ki::resolve(ref, &fd, &st);
  if (err != noErr) return err;
  int pfd;
  std::string entry;
  if ((err = openParent(fd, st, &pfd, &entry)) != noErr) return err;
  int rc = unlinkat(pfd, entry.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0);
  int e = errno;
  close(pfd);
  if (rc != 0) return e == EEXIST ? (OSErr)fBsyErr : ki::osErrFromErrno(e);
  dropCreated((UInt64)st.st_dev, (UInt64)st.st_ino);
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mu);
  auto found = r.byNode.find({(UInt64)st.st_dev, (UInt64)st.st_ino});
  if (found != r.byNode.end()) dropEntryLocked(r, found->second);
  return noErr;
}

OSErr FSCompareFSRefs(const FSRef* ref1, const FSRef* ref2) {
  int fd1, fd2;
  struct stat s1, s2;
  OSErr err = ki::resolve(ref1, &fd1, &s1);
  if (err != noErr) return err;
  if ((err = ki::resolve(ref2, &fd2, &s2)) != noErr) return err;
  return s1.st_dev == s2.st_dev && s1.st_ino == s2.st_ino ? (OSErr)noErr : (OSErr)errFSRefsDifferent;
}

OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize) {
  int fd;
  std::string p;
  // The path the system gives a kept handle ends in this mark once the item
  // is in no folder any more; without it, the item is there and the path is
  // had in one call. With it, the item may still be there under a name that
  // ends so: the full resolution tells.
  static const char kUnlinked[] = " (deleted)";
  const size_t markLength = sizeof kUnlinked - 1;
  const bool found = parkedPathOf(ref, &p) ||
                     (keptHandleOf(ref, &fd) && ki::pathOfHandle(fd, &p) == noErr &&
                      !(p.size() >= markLength && p.compare(p.size() - markLength, markLength, kUnlinked) == 0));
  if (!found) {
    struct stat st;
    OSErr err = ki::resolve(ref, &fd, &st);
    if (err != noErr) return err;
    if ((err = ki::pathOfHandle(fd, &p)) != noErr) return err;
  }
  if (!path || p.size() + 1 > maxPathSize) return kKorvPathTooLongErr;
  std::memcpy(path, p.c_str(), p.size() + 1);
  return noErr;
}

OSStatus FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory) {
  if (!path || !ref) return paramErr;
  OSErr err = ki::refFromPath(reinterpret_cast<const char*>(path), ref);
  if (err != noErr) return err;
  if (isDirectory) {
    int fd;
    struct stat st;
    if ((err = ki::resolve(ref, &fd, &st)) != noErr) return err;
    *isDirectory = S_ISDIR(st.st_mode) ? 1 : 0;
  }
  return noErr;
}

OSErr FSpMakeFSRef(const FSSpec* source, FSRef* newRef) {
  if (!source || !newRef) return paramErr;
  if (source->vRefNum != kKorvSpecVolume) return nsvErr;
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mu);
  const UInt32 id = (UInt32)source->parID;
  int fd;
  if (reviveLocked(r, id, &fd) != noErr) return fnfErr;
  evictLocked(r, id);
  fillRef(keptOf(r, id), newRef);
  return noErr;
}

// A listing: the names its folder held when it was opened, and a handle of
// the folder of its own, which the registry never closes.
struct OpaqueFSIterator {
  int folder = -1;
  std::vector<std::string> names;
  size_t next = 0;
};

OSErr FSOpenIterator(const FSRef* container, FSIteratorFlags iteratorFlags, FSIterator* iterator) {
  if (!iterator) return paramErr;
  *iterator = nullptr;
  if (iteratorFlags != kFSIterateFlat) return paramErr;
  HoldHandles hold;
  int dirFd;
  OSErr err = resolveFolder(container, &dirFd);
  if (err != noErr) return err;
  const int readable = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readable < 0) return ki::osErrFromErrno(errno);
  DIR* dir = fdopendir(readable);
  if (!dir) {
    const int e = errno;
    close(readable);
    return ki::osErrFromErrno(e);
  }
  std::unique_ptr<OpaqueFSIterator> it(new OpaqueFSIterator);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") it->names.push_back(name);
  }
  closedir(dir);
  std::sort(it->names.begin(), it->names.end());
  it->folder = fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
  if (it->folder < 0) return ki::osErrFromErrno(errno);
  *iterator = it.release();
  return noErr;
}

OSErr FSGetCatalogInfoBulk(FSIterator iterator, ItemCount maximumObjects, ItemCount* actualObjects,
                           Boolean* containerChanged, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfos,
                           FSRef* refs, FSSpec* specs, HFSUniStr255* names) {
  if (!iterator || !actualObjects || specs) return paramErr;
  *actualObjects = 0;
  if (containerChanged) *containerChanged = 0;
  while (*actualObjects < maximumObjects && iterator->next < iterator->names.size()) {
    const std::string& name = iterator->names[iterator->next++];
    const int fd = openat(iterator->folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    HFSUniStr255 uni;
    if (fd < 0) continue;
    if (fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) || ki::uniName(name, &uni) != noErr) {
      close(fd);
      continue;
    }
    const ItemCount k = *actualObjects;
    if (catalogInfos) {
      std::memset(&catalogInfos[k], 0, sizeof catalogInfos[k]);
      if (whichInfo & kFSCatInfoNodeFlags) catalogInfos[k].nodeFlags = S_ISDIR(st.st_mode) ? kFSNodeIsDirectoryMask : 0;
      if ((whichInfo & kFSCatInfoDataSizes) && S_ISREG(st.st_mode))
        catalogInfos[k].dataLogicalSize = (UInt64)st.st_size;
    }
    if (names) names[k] = uni;
    if (refs) {
      const OSErr err = ki::refFromHandle(fd, &refs[k]);
      if (err != noErr) return err;
    } else {
      close(fd);
    }
    ++*actualObjects;
  }
  return *actualObjects == 0 ? (OSErr)errFSNoMoreItems : (OSErr)noErr;
}

OSErr FSCloseIterator(FSIterator iterator) {
  if (!iterator) return paramErr;
  if (iterator->folder >= 0) close(iterator->folder);
  delete iterator;
  return noErr;
}

OSErr FSGetDataForkName(HFSUniStr255* dataForkName) {
  if (!dataForkName) return paramErr;
  std::memset(dataForkName, 0, sizeof *dataForkName);
  return noErr;
}

OSErr FSOpenFork(const FSRef* ref, UniCharCount, const UniChar*, SInt8 permissions,
                 FSIORefNum* forkRefNum) {
  if (!forkRefNum) return paramErr;
  if (!ref) return paramErr;
  const bool denyWrite = (permissions & fsWrDenyPerm) != 0;
  permissions &= (SInt8)~fsWrDenyPerm;
  bool canRead = permissions != fsWrPerm;
  bool canWrite = permissions != fsRdPerm;
  // The fork's flags, not the descriptor's, limit what it may do.
  struct stat st;
  int ofd;
  if (!takeCreated(ref, (canRead ? S_IRUSR : 0) | (canWrite ? S_IWUSR : 0), &ofd, &st)) {
    int fd;
    OSErr err = ki::resolve(ref, &fd, &st);
    if (err != noErr) return err;
    if (S_ISDIR(st.st_mode)) return notAFileErr;
    if (!S_ISREG(st.st_mode)) return permErr;
    int flags = canRead && canWrite ? O_RDWR : canWrite ? O_WRONLY : O_RDONLY;
    ofd = open(ProcFdPath(fd).text, flags | O_CLOEXEC);
    if (ofd < 0) return ki::osErrFromErrno(errno);
  }
  // The lock belongs to this open alone (its own open file description), so
  // a second deny-write open conflicts in this process too; the kernel lets
  // go of it with the last close, or when the process dies.
  if (denyWrite && flock(ofd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    close(ofd);
    return e == EWOULDBLOCK ? (OSErr)afpDenyConflict : ki::osErrFromErrno(e);
  }
  ForkTable& t = forkTable();
  std::lock_guard<std::mutex> lock(t.mu);
  size_t slot = 0;
  while (slot < t.forks.size() && t.forks[slot].fd >= 0) ++slot;
  if (slot >= 32767) {
    close(ofd);
    return tmfoErr;
  }
  if (slot == t.forks.size()) t.forks.emplace_back();
  t.forks[slot] = Fork{};
  t.forks[slot].fd = ofd;
  t.forks[slot].canRead = canRead;
  t.forks[slot].canWrite = canWrite;
  t.forks[slot].size = (SInt64)st.st_size;
  *forkRefNum = (FSIORefNum)(slot + 1);
  return noErr;
}

namespace {

// Writes or reads `count` bytes at `pos` straight to or from the file.
OSErr rawTransfer(bool writing, int fd, SInt64 pos, char* data, ByteCount count, ByteCount* done) {
  *done = 0;
  while (*done < count) {
    ssize_t n = writing ? pwrite(fd, data + *done, count - *done, pos + (SInt64)*done)
                        : pread(fd, data + *done, count - *done, pos + (SInt64)*done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return ki::osErrFromErrno(errno);
    }
    if (n == 0) return writing ? (OSErr)dskFulErr : (OSErr)eofErr;
    *done += (ByteCount)n;
  }
  return noErr;
}

// Start of an I/O request by positioning mode, or -1 when invalid.
SInt64 startOf(const Fork& f, UInt16 positionMode, SInt64 offset) {
  SInt64 base;
  switch (positionMode & 3) {
    case fsAtMark: return f.mark;
    case fsFromStart: base = 0; break;
    case fsFromMark: base = f.mark; break;
    default: base = f.size;
  }
  SInt64 pos = base + offset;
  return pos < 0 ? -1 : pos;
}

}  // namespace

OSErr FSWriteFork(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset,
                  ByteCount requestCount, const void* buffer, ByteCount* actualCount) {
  if (actualCount) *actualCount = 0;
  ForkTable& t = forkTable();
  korvcarbon::WriteCheck check;
  {
    std::lock_guard<std::mutex> lock(t.mu);
    Fork* f = forkLocked(t, forkRefNum);
    if (!f) return rfNumErr;
    if (!f->canWrite) return wrPermErr;
    check = t.writeCheck;
  }
  // The check may cut the write short and may fail it after what it lets
  // through.
  ByteCount allowed = requestCount;
  OSErr checked = check ? check(forkRefNum, &allowed) : (OSErr)noErr;
  if (allowed > requestCount) allowed = requestCount;
  if (checked != noErr && allowed == 0) return checked;
  if (requestCount > 0 && !buffer) return paramErr;
  std::lock_guard<std::mutex> lock(t.mu);
  Fork* f = forkLocked(t, forkRefNum);
  if (!f) return rfNumErr;
  SInt64 pos = startOf(*f, positionMode, positionOffset);
  if (pos < 0) return posErr;
  ByteCount done = 0;
  OSErr err = rawTransfer(true, f->fd, pos, const_cast<char*>(static_cast<const char*>(buffer)), allowed,
                          &done);
  if (err == noErr) err = checked;
  f->mark = pos + (SInt64)done;
  if (f->mark > f->size) f->size = f->mark;
  if (actualCount) *actualCount = done;
  return err;
}

OSErr FSReadFork(FSIORefNum forkRefNum, UInt16 positionMode, SInt64 positionOffset,
                 ByteCount requestCount, void* buffer, ByteCount* actualCount) {
  if (actualCount) *actualCount = 0;
  ForkTable& t = forkTable();
  std::lock_guard<std::mutex> lock(t.mu);
  Fork* f = forkLocked(t, forkRefNum);
  if (!f) return rfNumErr;
  if (!f->canRead) return permErr;
  SInt64 pos = startOf(*f, positionMode, positionOffset);
  if (pos < 0) return posErr;
  if (requestCount > 0 && !buffer) return paramErr;
  ByteCount done;
  OSErr err = rawTransfer(false, f->fd, pos, static_cast<char*>(buffer), requestCount, &done);
  f->mark = pos + (SInt64)done;
  if (actualCount) *actualCount = done;
  return err;
}

OSErr FSGetForkSize(FSIORefNum forkRefNum, SInt64* forkSize) {
  if (!forkSize) return paramErr;
  ForkTable& t = forkTable();
  std::lock_guard<std::mutex> lock(t.mu);
  Fork* f = forkLocked(t, forkRefNum);
  if (!f) return rfNumErr;
  struct stat st;
  if (fstat(f->fd, &st) != 0) return ki::osErrFromErrno(errno);
  *forkSize = f->size = (SInt64)st.st_size;
  return noErr;
}

OSErr FSCloseFork(FSIORefNum forkRefNum) {
  int fd;
  {
    ForkTable& t = forkTable();
    std::lock_guard<std::mutex> lock(t.mu);
    Fork* f = forkLocked(t, forkRefNum);
    if (!f) return rfNumErr;
    fd = f->fd;
    *f = Fork{};
  }
  return close(fd) == 0 ? (OSErr)noErr : (OSErr)ioErr;
}

OSErr FSpOpenDF(const FSSpec* spec, SInt8 permission, FSIORefNum* refNum) {
  FSRef ref;
  OSErr err = FSpMakeFSRef(spec, &ref);
  if (err != noErr) return err;
  return FSOpenFork(&ref, 0, nullptr, permission, refNum);
}

OSErr FSClose(FSIORefNum refNum) { return FSCloseFork(refNum); }
