// The IOKit error texts: one row per code, looked up by a walk of the table.
#include "foundation/QVRIOKitErrors.h"

#include "foundation/QVRFoundationLog.h"
#include "plugin/core/QVR_KorvelixStruct.h"

namespace {

// Turns a USB failure code into one console line and one status line, both taken from the same
// table row. QVR_logIOError walks the table, falls back to a separate row for unknown codes, and
// returns the code of the row it used. The status line lands in the global record being served, so
// a later call replaces the text of an earlier one.
static_assert(kQVR_IOKitExclusiveAccess == kIOReturnExclusiveAccess, "the plug-in names the cause by this code");

// `status` is a printf format that is given exactly one int, so it needs its single %d and no
// other conversion. `console` is printed as it stands.
struct QVR_IOErrorRow {
  IOReturn code;
  const char* console;  // printed with a line end
  const char* status;   // formatted with the code as a signed decimal number
};

// `low` is used both as a number and, through #low, as text, so it must be written as a plain hex
// literal. 0x2c0 gives the code 0xE00002C0, shown in the status line as -536870208, followed by
// "(0x2c0)". `text` must be a string literal, and a percent sign in it would be read as a
// conversion in the status line.
#define QVR_IOKIT_ROW(low, text)                                                        \
  {(IOReturn)(0xE0000000u | (low)), "QVR Korvelix Foundation : iokit_common_err(" #low ") // " text, \
   kQVR_IOKitStatusLead "%d\n (" #low ") // " text}

// Codes are unique, so the order of rows does not matter. 0x2c6, 0x2cb and 0x2dc have no row and
// get the unknown texts. The "sleep 10" of 0x2ed is only text: nothing here pauses.
const QVR_IOErrorRow kQVR_IOErrors[] = {
    QVR_IOKIT_ROW(0x2bc, "general error"),
    QVR_IOKIT_ROW(0x2bd, "can't allocate memory"),
    QVR_IOKIT_ROW(0x2be, "resource shortage"),
    QVR_IOKIT_ROW(0x2bf, "error during IPC"),
    QVR_IOKIT_ROW(0x2c0, "no such device"),
    QVR_IOKIT_ROW(0x2c1, "privilege violation"),
    QVR_IOKIT_ROW(0x2c2, "invalid argument"),
    QVR_IOKIT_ROW(0x2c3, "device read locked"),
    QVR_IOKIT_ROW(0x2c4, "device write locked"),
    QVR_IOKIT_ROW(0x2c5, "exclusive access and device already open"),
    QVR_IOKIT_ROW(0x2c7, "unsupported function"),
    QVR_IOKIT_ROW(0x2c8, "misc. VM failure"),
    QVR_IOKIT_ROW(0x2c9, "internal error"),
    QVR_IOKIT_ROW(0x2ca, "General I/O error"),
    QVR_IOKIT_ROW(0x2cc, "can't acquire lock"),
    QVR_IOKIT_ROW(0x2cd, "device not open"),
    QVR_IOKIT_ROW(0x2ce, "read not supported"),
    QVR_IOKIT_ROW(0x2cf, "write not supported"),
    QVR_IOKIT_ROW(0x2d0, "alignment error"),
    QVR_IOKIT_ROW(0x2d1, "Media Error"),
    QVR_IOKIT_ROW(0x2d2, "device(s) still open"),
    QVR_IOKIT_ROW(0x2d3, "rld failure"),
    QVR_IOKIT_ROW(0x2d4, "DMA failure"),
    QVR_IOKIT_ROW(0x2d5, "Device Busy"),
    QVR_IOKIT_ROW(0x2d6, "I/O Timeout"),
    QVR_IOKIT_ROW(0x2d7, "device offline"),
    QVR_IOKIT_ROW(0x2d8, "not ready"),
    QVR_IOKIT_ROW(0x2d9, "device not attached"),
    QVR_IOKIT_ROW(0x2da, "no DMA channels left"),
    QVR_IOKIT_ROW(0x2db, "no space for data"),
    QVR_IOKIT_ROW(0x2dd, "port already exists"),
    QVR_IOKIT_ROW(0x2de, "can't wire down physical memory"),
    QVR_IOKIT_ROW(0x2df, "no interrupt attached"),
    QVR_IOKIT_ROW(0x2e0, "no DMA frames enqueued"),
    QVR_IOKIT_ROW(0x2e1, "oversized msg received on interrupt port"),
    QVR_IOKIT_ROW(0x2e2, "not permitted"),
    QVR_IOKIT_ROW(0x2e3, "no power to device"),
    QVR_IOKIT_ROW(0x2e4, "media not present"),
    QVR_IOKIT_ROW(0x2e5, "media not formatted"),
    QVR_IOKIT_ROW(0x2e6, "no such mode"),
    QVR_IOKIT_ROW(0x2e7, "data underrun"),
    QVR_IOKIT_ROW(0x2e8, "data overrun"),
    QVR_IOKIT_ROW(0x2e9, "the device is not working properly!"),
    QVR_IOKIT_ROW(0x2ea, "a completion routine is required"),
    QVR_IOKIT_ROW(0x2eb, "operation aborted"),
    QVR_IOKIT_ROW(0x2ec, "bus bandwidth would be exceeded"),
    {kIOReturnNotResponding, "QVR Korvelix Foundation :iokit_common_err(0x2ed) // device not responding=> sleep 10",
     kQVR_IOKitStatusLead "%d\n (0x2ed) // device not responding"},
    QVR_IOKIT_ROW(0x2ee, "isochronous I/O request for distant past!"),
    QVR_IOKIT_ROW(0x2ef, "isochronous I/O request for distant future"),
    {kIOReturnNotFound, "QVR Korvelix Foundation : kIOReturnNotFound        iokit_common_err(0x2f0) // data was not found",
     kQVR_IOKitStatusLead "%d\n (0x2f0) // data was not found"},
    {kIOReturnInvalid, "QVR Korvelix Foundation :iokit_common_err(0x1)   // should never be seen",
     kQVR_IOKitStatusLead "%d\n (0x1)   // should never be seen"},
    {kQVR_Success, "QVR Korvelix Foundation : QVR error 22007", "QVR Korvelix Foundation :QVR error %d"},
};

// Kept outside the table so that the walk never has to match it. Its code replaces the one passed
// in.
const QVR_IOErrorRow kQVR_UnknownIOError = {
    kIOReturnNotResponding, "QVR Korvelix Foundation : default unknownerror, thus device is not responding",
    kQVR_IOKitStatusLead "%d\n : default unknownerror, thus device is not responding"};

}  // namespace

// Callers should go on with the returned code, which may not be the one they gave.
// kIOUSBPipeStalled has no row, so it comes back as kIOReturnNotResponding and the status line
// shows -536870163, not the stall's own number.
IOReturn QVR_logIOError(IOReturn code) {
  const QVR_IOErrorRow* row = &kQVR_UnknownIOError;
  for (const QVR_IOErrorRow& r : kQVR_IOErrors)
    if (r.code == code) row = &r;
  QVR_logLine(row->console);
  QVR_setStatus(row->status, (int)row->code);
  return row->code;
}
