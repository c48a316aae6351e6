// The serial line settings of the request record in this system's terminal
// flags. The record carries them as the classic flag values the plug-in
// sends (character size 0/256/512/768, two stop bits 1024, parity
// 4096/8192, handshake 1 for hardware flow control) and a speed in bits per
// second.
#pragma once
#include <termios.h>

#include <cstdint>

// The five line settings of a request.
struct QVR_LineSettings {
  int32_t baudRate;
  int32_t dataBits;
  int32_t stopBits;
  int32_t parity;
  int32_t handshake;
  bool operator==(const QVR_LineSettings&) const = default;
};

// The speed for `baudRate`: the listed rates (50 to 38400) as they are; any
// other value, 0 included, gives 9600 (a speed of 0 would hang the line up).
speed_t QVR_SerialspeedOf(int32_t baudRate);

// One of the line settings, for the single steps of the line set-up.
enum QVR_LineField { kQVR_LineDataBits, kQVR_LineStopBits, kQVR_LineParity, kQVR_LineHandshake };

// Adds the terminal flags of `value` for `field` to `t` (the record's value
// as in QVR_LineSettings; a value not listed takes the field's default).
// The character size is cleared first; the other fields' flags are only
// added. XON/XOFF also sets the start and stop characters 17 and 19.
void QVR_SerialaddField(QVR_LineField field, int32_t value, termios* t);

// Writes the line settings into `t`, which the caller has made raw: the
// control flags become receiver on and modem lines ignored plus character
// size, parity and stop bits; flow control is hardware (CRTSCTS) or XON/XOFF
// in the input flags with start 17 and stop 19; the speed is set last, after
// the control flags that hold it on this system.
void QVR_SerialapplySettings(const QVR_LineSettings& settings, termios* t);

// The seconds one character takes on a line of `settings`: start bit, data
// bits, parity and stop bits at the speed QVR_SerialspeedOf gives.
double QVR_SerialcharSeconds(const QVR_LineSettings& settings);
