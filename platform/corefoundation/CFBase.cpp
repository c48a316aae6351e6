// Core Foundation stand-in: reference counting and the generic calls.
#include "platform/corefoundation/CFBase.h"

#include <cstdio>

#include "platform/corefoundation/CFInternal.h"

namespace {
// Counts the references to CF objects and compares them by value. Handles are cast to the common
// base, whose type tag selects the comparison and whose lastReleased() decides whether the final
// release deletes the object.
struct __CFAllocatorStandIn {};
const __CFAllocatorStandIn gAllocator{};
}  // namespace

const CFAllocatorRef kCFAllocatorDefault = nullptr;
const CFAllocatorRef kCFAllocatorSystemDefault = reinterpret_cast<CFAllocatorRef>(&gAllocator);

static __CFObject* object(CFTypeRef cf) { return static_cast<__CFObject*>(const_cast<void*>(cf)); }

CFTypeRef CFRetain(CFTypeRef cf) {
  __CFObject* o = object(cf);
  if (o && !o->immortal) ++o->retainCount;
  return cf;
}

void CFRelease(CFTypeRef cf) {
  __CFObject* o = object(cf);
  if (!o || o->immortal) return;
  if (--o->retainCount > 0) return;
  // Pinned at zero because an object may refuse deletion: a loaded bundle stays, and
  // CFBundleCreate tests for exactly 0 before reviving it with 1.
  o->retainCount = 0;
  if (o->lastReleased()) delete o;
}

CFIndex CFGetRetainCount(CFTypeRef cf) {
  __CFObject* o = object(cf);
  return o ? o->retainCount : 0;
}

CFTypeID CFGetTypeID(CFTypeRef cf) {
  __CFObject* o = object(cf);
  return o ? o->typeID : 0;
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b) {
  if (a == b) return true;
  if (!a || !b || CFGetTypeID(a) != CFGetTypeID(b)) return false;
  if (auto* sa = korvcf_cast<__CFString>(a, kKorvCFStringTypeID))
    return sa->units == korvcf_cast<__CFString>(b, kKorvCFStringTypeID)->units;
  if (auto* ua = korvcf_cast<__CFURL>(a, kKorvCFURLTypeID)) {
    auto* ub = korvcf_cast<__CFURL>(b, kKorvCFURLTypeID);
    return ua->path == ub->path && ua->isDirectory == ub->isDirectory;
  }
  if (auto* na = korvcf_cast<__CFNumber>(a, kKorvCFNumberTypeID)) {
    auto* nb = korvcf_cast<__CFNumber>(b, kKorvCFNumberTypeID);
    double x = na->isFloat ? na->real : (double)na->integer;
    double y = nb->isFloat ? nb->real : (double)nb->integer;
    // Two integers are compared as integers, since a double cannot tell 2^53 from 2^53 + 1; with a
    // float on either side, 3 equals 3.0.
    return (!na->isFloat && !nb->isFloat) ? na->integer == nb->integer : x == y;
  }
  return false;
}
