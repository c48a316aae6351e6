// The shared frame of the set-up preambles: the writers of values taken from
// the settings (made safe first), the relative/absolute closing, velocity
// state, built lines, and the resolution and axis codes of the DM/PL-style
// set-up lines. Every command goes out through the emitter (QVRemit.h).
// Internal to the preamble units.
#pragma once
#include "plugin/engine/QVRemit.h"
#include "plugin/engine/QVRresume.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRconstants.h"

// Ends the calling preamble with the first non-zero write result.
#define QVRR_TRY(expr)             \
  do {                             \
    ASInt32 qvrrErr_ = (expr);     \
    if (qvrrErr_) return qvrrErr_; \
  } while (0)

// A value from the settings made safe to write with `decimals` places: a
// non-finite value is 0, and the magnitude is clamped to what the number
// text can carry (32-bit whole units at that many decimals).
double QVRR_value(double v, short decimals);

// Entry N, the setting `value` made safe (QVRR_value) as plot-file number
// text, the terminator. Nothing is written when entry N is empty (a lone
// number is garbage to a plotter).
ASInt32 QVRR_cmdValue(const QVRemitOut& o, ASInt32 command, double value, short decimals = 0);
// As QVRR_cmdValue with terminator code `terminator` (0: none unless the
// model wants every line terminated).
ASInt32 QVRR_cmdValueTerm(const QVRemitOut& o, ASInt32 command, double value, double terminator);
// Entry N, (a, b) as one coordinate pair with no decimals, the terminator.
// `common`: the emulation's own coordinate form (negative values become 0),
// else the plain pair. Nothing is written when entry N is empty.
ASInt32 QVRR_cmdPair(const QVRemitOut& o, ASInt32 command, double a, double b, bool common);
// A literal, the setting `value` made safe as plot-file number text, the
// terminator.
ASInt32 QVRR_literalValue(const QVRemitOut& o, const char* text, double value);

// The closing mode: `relative` when the coordinate writer of this emulation
// writes relative coordinates (QVR_coordinatesAreRelative), else command 17
// (or `absolute` when it is not null).
ASInt32 QVRR_closeMode(const QVRemitOut& o, const char* relative, const char* absolute = nullptr);

// The end of a set-up that raises the tool and sends the head home: command
// 17, command 20 with the terminator, command 32, then "PR;" where the
// coordinates are relative. The home is a point of the plotter's absolute
// coordinates, so a job in relative ones goes there before it switches, and
// starts there as a job in absolute ones does.
ASInt32 QVRR_homeThenMode(const QVRemitOut& o);

// "PR;" when the coordinate writer of this emulation writes relative
// coordinates, else nothing: for HP-GL languages whose set-up leaves the
// plotter in its absolute reset state and sends no mode of its own.
ASInt32 QVRR_announceRelative(const QVRemitOut& o);

// Velocity state left for the tool-up and tool-down writers.
void QVRR_upVelocityActive();
void QVRR_downVelocityActive();

// One velocity of the two: the up velocity `up` with `upCommand` when
// KVL_PlChSpeedUp is set, otherwise the down velocity `down` with
// `downCommand` when KVL_PlChSpeedDown is set; the velocity state follows.
ASInt32 QVRR_oneVelocity(const QVRemitOut& o, ASInt32 upCommand, double up, ASInt32 downCommand,
                         double down, short decimals = 0);
// Blade offset (42) and offset angle (43), each under its send flag.
ASInt32 QVRR_offsets(const QVRemitOut& o);
// The velocity piece of a DM/PL-style set-up line: "EC1,", the velocity
// command with the velocity in whole inches per second (2.541 cm, the
// makers' divisor; QVRlanguageValues.h), entry 40; the up velocity with `upCommand` when KVL_PlChSpeedUp is set,
// else the down velocity with `downCommand` when KVL_PlChSpeedDown is set.
// Left out when the entry is empty; the velocity state follows what is sent.
void QVRRline_dmplVelocity(struct QVRsetupLine& line, SPPluginRef plugin, ASInt32 upCommand,
                           ASInt32 downCommand);
// Axis code of the Ioline and Summa set-up lines: "EH," for axis 1 or 2.
const char* QVRR_dmplAxisCode();

// A line assembled in a 255-character buffer and written with one sink call.
// A piece whose command entry is empty is left out together with its value;
// a line that would not fit is not written at all (never cut short).
struct QVRsetupLine {
  char text[kQVR_CommandLineMax + 1];
  int length;
  bool overflow;
};
void QVRRline_begin(QVRsetupLine& line);
void QVRRline_text(QVRsetupLine& line, const char* text);
// Entry N of the list (nothing when empty).
void QVRRline_entry(QVRsetupLine& line, SPPluginRef plugin, ASInt32 command);
// Dialog number text (QVRconvertDouble).
void QVRRline_number(QVRsetupLine& line, double value, short decimals);
// Plot-file number text (QVRconvertDouble4Write).
void QVRRline_number4Write(QVRsetupLine& line, SPPluginRef plugin, double value, short decimals);
// Entry N followed by the plot-file number text of `value`; both left out
// when entry N is empty.
void QVRRline_entryValue(QVRsetupLine& line, SPPluginRef plugin, ASInt32 command, double value);
// Entry 40, and the line counts as terminated.
void QVRRline_terminate(QVRsetupLine& line, SPPluginRef plugin);
// Writes the line. Returns the sink's result, or kBadParameterErr for a
// line that did not fit (nothing written).
ASInt32 QVRRline_write(const QVRemitOut& o, const QVRsetupLine& line);

// Timing line: entry N, the values as dialog number text with no decimals
// separated by entry 39, then entry 40; nothing when entry N is empty.
ASInt32 QVRR_timingLine(const QVRemitOut& o, ASInt32 command, const double* values, int count);

// Resolution code of the DM/PL-style set-up lines ("ECN," "EC1," "ECM,"
// "EC5,") from KVL_PlResID and KVL_PlResUnit; the job's plotter units come
// from the same choice (QVR_jobUnitsPerMm).
const char* QVRR_dmplResolutionCode();

// Plotter units per millimetre that the Anagraph set-up chooses for the
// current device and resolution choice.
double QVRR_anagraphResolution(void);
