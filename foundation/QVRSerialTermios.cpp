// The record's line settings as terminal flags: one table from the record's
// values to this system's flags, walked once per setting.
#include "foundation/QVRSerialTermios.h"

namespace {

// Short names for the header's enumerators, so that the table rows below stay readable.
constexpr QVR_LineField kDataBits = kQVR_LineDataBits, kStopBits = kQVR_LineStopBits, kParity = kQVR_LineParity,
                        kHandshake = kQVR_LineHandshake;
// Lies outside the range of int32_t, so no value passed to rowFor can equal it by accident; this
// is why the value column is 64 bits wide.
enum : int64_t { kAnyOtherValue = INT64_MIN };

struct QVR_FlagRow {
  QVR_LineField field;
  int64_t value;  // kAnyOtherValue: the row for every value not listed
  tcflag_t controlFlags;
  tcflag_t inputFlags;
};

// Every field ends with the row that takes any other value.
const QVR_FlagRow kQVR_LineFlags[] = {
    // field       record value     c_cflag            c_iflag
    {kDataBits,   0,               CS5,               0},
    {kDataBits,   256,             CS6,               0},
    {kDataBits,   512,             CS7,               0},
    {kDataBits,   768,             CS8,               0},
    {kDataBits,   kAnyOtherValue,  CS5,               0},
    {kStopBits,   1024,            CSTOPB,            0},
    {kStopBits,   kAnyOtherValue,  0,                 0},
    {kParity,     4096,            PARENB,            0},
    {kParity,     8192,            PARENB | PARODD,   0},
    {kParity,     kAnyOtherValue,  0,                 0},
    {kHandshake,  1,               CRTSCTS,           0},
    {kHandshake,  kAnyOtherValue,  0,                 IXON | IXOFF},
};

struct QVR_SpeedRow {
  int32_t baudRate;
  speed_t speed;
};

// Walked by QVR_SerialspeedOf and QVR_SerialcharSeconds alike, so a rate added here changes both
// the line speed and the computed timing.
const QVR_SpeedRow kQVR_Speeds[] = {
    {50, B50},     {75, B75},     {110, B110},   {134, B134},   {150, B150},
    {200, B200},   {300, B300},   {600, B600},   {1200, B1200}, {1800, B1800},
    {2400, B2400}, {4800, B4800}, {9600, B9600}, {19200, B19200}, {38400, B38400},
};

// An exact match wins; otherwise the field's kAnyOtherValue row is returned, so data bits 300 give
// CS5. That row must exist for each field, because the last line dereferences it unchecked.
const QVR_FlagRow& rowFor(QVR_LineField field, int32_t value) {
  const QVR_FlagRow* other = nullptr;
  for (const QVR_FlagRow& row : kQVR_LineFlags) {
    if (row.field != field) continue;
    if (row.value == value) return row;
    if (row.value == kAnyOtherValue) other = &row;
  }
  return *other;
}

}  // namespace

speed_t QVR_SerialspeedOf(int32_t baudRate) {
  for (const QVR_SpeedRow& row : kQVR_Speeds)
    if (row.baudRate == baudRate) return row.speed;
  return B9600;
}

void QVR_SerialaddField(QVR_LineField field, int32_t value, termios* t) {
  const QVR_FlagRow& row = rowFor(field, value);
  // The character size is a field of several bits: adding CS7 to flags that still hold CS8 would
  // leave CS8.
  if (field == kDataBits) t->c_cflag &= ~(tcflag_t)CSIZE;
  t->c_cflag |= row.controlFlags;
  t->c_iflag |= row.inputFlags;
  if (row.inputFlags & IXON) {
    t->c_cc[VSTART] = 17;
    t->c_cc[VSTOP] = 19;
  }
}

void QVR_SerialapplySettings(const QVR_LineSettings& s, termios* t) {
  // Plain assignment drops old parity, stop bit and CRTSCTS flags, which the add-only steps below
  // could not remove.
  t->c_cflag = CREAD | CLOCAL;
  t->c_iflag &= ~(tcflag_t)(IXON | IXOFF | IXANY);
  QVR_SerialaddField(kDataBits, s.dataBits, t);
  QVR_SerialaddField(kParity, s.parity, t);
  QVR_SerialaddField(kStopBits, s.stopBits, t);
  QVR_SerialaddField(kHandshake, s.handshake, t);
  cfsetspeed(t, QVR_SerialspeedOf(s.baudRate));
}

double QVR_SerialcharSeconds(const QVR_LineSettings& s) {
  // The rate comes from the table's number, since a speed_t may be a code and not bits per second.
  int32_t rate = 9600;
  for (const QVR_SpeedRow& row : kQVR_Speeds)
    if (row.baudRate == s.baudRate) rate = row.baudRate;
  const tcflag_t size = rowFor(kDataBits, s.dataBits).controlFlags;
  // Taken from the flags, so an unlisted size counts as the 5 bits actually set.
  const int dataBits = size == CS8 ? 8 : size == CS7 ? 7 : size == CS6 ? 6 : 5;
  // With 768, parity 4096 and stop 1024 this is 1 + 8 + 1 + 2 = 12 bits, or 1.25 ms at 9600.
  const int bits = 1 + dataBits + (rowFor(kParity, s.parity).controlFlags ? 1 : 0) +
                   (rowFor(kStopBits, s.stopBits).controlFlags ? 2 : 1);
  return (double)bits / rate;
}
