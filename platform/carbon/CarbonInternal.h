// Shared internals of the Carbon stand-in's sources: the reference registry
// (kept open handles, one per item), reference resolution, the one mapping of
// system errors onto File Manager results, and name conversions.
#pragma once
#include <string>
#include <sys/stat.h>
#include "platform/carbon/CarbonHost.h"
#include "platform/carbon/Files.h"

namespace korvcarbon_internal {

// File Manager result for a failed system call's errno.
OSErr osErrFromErrno(int err);

// Registers the item open as `fd` (an O_PATH handle; ownership passes to the
// registry, which may close it in favour of a handle it already keeps for
// the same item) and fills *ref with a reference to it.
OSErr refFromHandle(int fd, FSRef* ref);

// Opens `path` (absolute) as a handle and makes a reference of it.
OSErr refFromPath(const std::string& path, FSRef* ref);

// The kept handle of a valid reference and what it names now. nsvErr when the
// bytes are no reference, fnfErr when the item is gone.
OSErr resolve(const FSRef* ref, int* fd, struct stat* st);

// Current absolute path of a resolved handle.
OSErr pathOfHandle(int fd, std::string* path);

// UTF-16 name to UTF-8 folder entry; bdNamErr when it is not usable as one
// (see Files.h).
OSErr entryName(UniCharCount length, const UniChar* name, std::string* out);

// UTF-8 to UTF-16 name (at most 255 units; bdNamErr when longer or invalid).
OSErr uniName(const std::string& utf8, HFSUniStr255* out);

// Forgets every kept handle and open fork and the write check.
void resetFiles();

// What the host set for the put-file dialog (copies, so that a handler may
// set a new one while it runs).
korvcarbon::PutFileHandler putFileHandler();
korvcarbon::NavFailures navFailures();

}  // namespace korvcarbon_internal
