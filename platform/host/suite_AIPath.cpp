// AI Path: segments, closed flag and guide flag of a path art.
#include "platform/host/document.h"
#include "platform/host/suites_impl.h"

namespace korvhost {
namespace {

// The path behind a handle, or null with the reason in *err.
Art* pathOf(AIArtHandle handle, ASErr* err) {
  Art* art = artFromHandle(handle);
  *err = !art ? kBadArtHandleErr : art->type != kPathArt ? kBadParameterErr : kNoErr;
  return *err ? nullptr : art;
}

ASErr getPathSegmentCount(AIArtHandle handle, short* count) {
  ASErr err;
  Art* path = pathOf(handle, &err);
  if (!count) return kBadParameterErr;
  if (!path) return err;
  *count = (short)path->segments.size();  // the loader keeps paths within 16 bits
  return kNoErr;
}

ASErr getPathSegments(AIArtHandle handle, short first, short count, AIPathSegment* segments) {
  ASErr err;
  Art* path = pathOf(handle, &err);
  if (!segments) return kBadParameterErr;
  if (!path) return err;
  if (first < 0 || count < 0 || (size_t)first + (size_t)count > path->segments.size()) return kBadParameterErr;
  path->segments.copyOut((size_t)first, (size_t)count, segments);
  return kNoErr;
}

// The closed and guide flags.
bool closedFlag(const Art& path) { return path.closed; }
bool guideFlag(const Art& path) { return path.guide; }

template <bool (*Flag)(const Art&)>
ASErr getPathFlag(AIArtHandle handle, ASBoolean* value) {
  ASErr err;
  Art* path = pathOf(handle, &err);
  if (!value) return kBadParameterErr;
  if (!path) return err;
  *value = Flag(*path) ? 1 : 0;
  return kNoErr;
}

}  // namespace

AIPathSuite gAIPath = {getPathSegmentCount, getPathSegments, getPathFlag<closedFlag>, getPathFlag<guideFlag>};

}  // namespace korvhost
