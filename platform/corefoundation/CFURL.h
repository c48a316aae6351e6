// Core Foundation stand-in: file URLs. A URL holds an absolute file-system
// path and whether it names a folder.
#pragma once
#include "platform/corefoundation/CFBase.h"

// Creators return a new URL the caller releases, or null. A relative path is
// refused (null): URLs here are always absolute.
CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef alloc, const UInt8* buffer, CFIndex bufLen,
                                                 Boolean isDirectory);
// `url` followed by one more component. Null when `url` or `component` is
// null, or the component is empty, ".", ".." or holds a '/' or NUL.
CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef alloc, CFURLRef url, CFStringRef component,
                                               Boolean isDirectory);
// The folder that holds the item of `url` (a folder URL); null for "/".
CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFAllocatorRef alloc, CFURLRef url);
// The path, UTF-8 and zero-terminated, into `buffer` of `maxBufLen` bytes;
// false when it does not fit.
Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer,
                                         CFIndex maxBufLen);

// Writes `dataToWrite` as the whole content of the file at `url`, made when
// missing; a symbolic link is not followed. properties are not used. On
// failure *errorCode (when not null) gets the system's error number.
Boolean CFURLWriteDataAndPropertiesToResource(CFURLRef url, CFDataRef dataToWrite, CFDictionaryRef propertiesToWrite,
                                              SInt32* errorCode);
