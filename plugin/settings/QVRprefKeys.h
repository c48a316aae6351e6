// The preference keys of the plug-in: one table per customer record, each row
// a key, its stored type, the direction it travels, the member of `g` it
// belongs to and, for a number, the range it must lie in; and the one walker
// that loads or saves a table.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/sdk/SPTypes.h"

enum QVR_PrefType { kQVR_PrefBool, kQVR_PrefInt, kQVR_PrefReal, kQVR_PrefText, kQVR_PrefPoint };

enum QVR_PrefWay {
  kQVR_LoadSave,  // loaded and saved
  kQVR_LoadOnly,  // loaded, never saved
  kQVR_SaveOnly,  // saved, never loaded (the value comes from the model at every setup)
  kQVR_TypedOnly, // typed in a dialog, never loaded or saved: only its range is kept here
  kQVR_JobSaved,  // loaded and saved, written by the job only (the grid a panel range belongs to)
};

// How finely a number is held: as finely as its field shows it, so that
// what a field shows is what is stored, sent and loaded again.
enum QVR_PrefStep {
  kQVR_StepFree,          // as given
  kQVR_StepWhole,         // whole numbers of the unit it is held in
  kQVR_StepAcceleration,  // whole numbers where the model's output dialog has the
                          // acceleration row (steps of 0.7 G, seven tenths, for GCC
                          // and GBC), else free
};

// What a number row's figure counts: a length in points (shown to the user
// in the display unit), a percentage, or anything else, shown as it is.
enum QVR_PrefUnit { kQVR_HeldAsIs, kQVR_HeldInPoints, kQVR_HeldInPercent };

// The values a number may take. A bound is a constant of the table, or a
// double of g (its offset in QVR_Globals): the capability block's, so that
// the current model's minimum or maximum holds, or another setting's (the
// panel the tool head's points lie on). The default range is empty: a
// number row always states its own. A count takes whole numbers only.
// `capValue` names the model's default where the bounds are its triplet.
enum : ptrdiff_t { kQVR_BoundFixed = -1 };
struct QVR_PrefRange {
  double min = 1;
  double max = 0;
  ptrdiff_t capMin = kQVR_BoundFixed;
  ptrdiff_t capMax = kQVR_BoundFixed;
  bool whole = false;
  QVR_PrefStep step = kQVR_StepFree;
  ptrdiff_t capValue = kQVR_BoundFixed;
  QVR_PrefUnit unit = kQVR_HeldAsIs;
};

enum QVR_PrefChoice { kQVR_ChosenAlone, kQVR_ChosenWithModel, kQVR_ChosenWithPort };

struct QVR_PrefKey {
  const char* key;
  QVR_PrefType type;
  QVR_PrefWay way;
  size_t offset;  // of the member in QVR_Globals
  size_t size;    // of the member, in bytes
  // Integers and reals: what a value outside it comes to is QVR_prefKeyTake's.
  QVR_PrefRange range = {};
  // Where the value is chosen, when not by itself: with the plotter model
  // (its identity, and its resolution, which every job takes from the
  // model), or with the port (the port listed, its paths, the USB plotter).
  QVR_PrefChoice chosen = kQVR_ChosenAlone;
};

// Whether plotjob --set may give the row: not one the plug-in writes itself
// (save-only rows, the job's own grid) nor one chosen with the model or the
// port.
bool QVR_prefKeyUserSets(const QVR_PrefKey& key);
// The row a user sets for the member `key` holds: `key` itself where the
// user sets it, else another stored row of that member that the user sets
// (KVL_PlYPAN for KVL_OUT_YPAN); null where there is none.
const QVR_PrefKey* QVR_userPrefKeyOf(const QVR_PrefKey& key);

// The global keys under QVR_G_globalPrefix, in the order they are saved.
extern const QVR_PrefKey kQVR_GlobalKeys[];
extern const size_t kQVR_GlobalKeyCount;
enum { kQVR_KeySubGroup = 0, kQVR_KeyDevice = 1, kQVR_KeyUnit = 2 };  // rows of kQVR_GlobalKeys

// Port availability and method: loaded by the start-up only, saved with the
// serial settings (per-model prefix).
extern const QVR_PrefKey kQVR_PortChoiceKeys[];
extern const size_t kQVR_PortChoiceKeyCount;

// The customer records (per-model prefix).
extern const QVR_PrefKey kQVR_SerialKeys[];
extern const size_t kQVR_SerialKeyCount;
extern const QVR_PrefKey kQVR_OutputKeys[];
extern const size_t kQVR_OutputKeyCount;
extern const QVR_PrefKey kQVR_PlotterKeys[];
extern const size_t kQVR_PlotterKeyCount;

// The chosen USB device's location ID, kept as decimal text per model.
#define kQVR_USBLocationKey "KVL_SOX_USBLocationID"

// Numbers the user types into the dialogs that are never stored (the origin
// offset of the project, the tool head's parking and position points):
// their ranges only.
extern const QVR_PrefKey kQVR_TypedKeys[];
extern const size_t kQVR_TypedKeyCount;

// The row of `name` in any of the stored tables above; null for a name they
// lack.
const QVR_PrefKey* QVR_findPrefKey(const char* name);

// The range of a number row for the current model (the capability block of
// `g`, narrowed to what the model's family and then its language take of
// it); false for rows that hold no number.
bool QVR_prefKeyRange(const QVR_PrefKey& key, double* min, double* max);
// True when `value` is a finite number inside the row's range (and whole
// where the row counts). The one check of every road a number takes (a
// field, the preference file, plotjob --set, a hard-clip read): the value
// and the range's ends are compared in single precision, so that an end as
// QVR_prefKeyRangeText prints it is inside (3 x 2.541 is held as
// 7.622999999999999 and printed, typed and accepted as 7.623).
bool QVR_prefKeyAccepts(const QVR_PrefKey& key, double value);
// The value a row holds for a `value` it accepts: the model's own default
// as it is; else the value at the row's step (rounded, halves away from
// zero), and where that lies past an end, the end. Rows without a range
// hold what they are given.
double QVR_prefKeyTaken(const QVR_PrefKey& key, double value);
// What a row takes of a number from any road: the one rule. A value in the
// range is taken at the row's step (QVR_prefKeyTaken). A quantity (a real
// row) past an end, infinities included, is held at that end where the road
// clamps (`clamp`: a field that clamps, the preference file), else not
// taken (plotjob --set, a field that refuses). A choice (an integer row)
// outside its range, a fraction where the row counts (a choice counts too)
// and no number at all (NaN) are never taken. *held is what the row then holds where it takes
// the value, else the end the value lies past (or `value`).
enum QVR_TakeVerdict { kQVR_Taken, kQVR_TakenAtEnd, kQVR_NotTaken };
QVR_TakeVerdict QVR_prefKeyTake(const QVR_PrefKey& key, double value, bool clamp, double* held);
// The row's range as the user is told it, "MIN..MAX": each end in the
// fewest digits (no exponent) that the check reads as that end.
void QVR_prefKeyRangeText(const QVR_PrefKey& key, char* out, size_t size);
// The same in the user's words: a length's ends in the display unit as the
// palette shows them ("0..39.37 \""), a percentage's with "%".
void QVR_prefKeyRangeShown(const QVR_PrefKey& key, char* out, size_t size);
// The words a user knows a row by: the label of its field ("Frame (top)"),
// else its key.
const char* QVR_prefKeyName(const QVR_PrefKey& key);
// A switch written as text, as plotjob --set and the preference file read
// it: "1", "true", "on" or "yes" is on, "0", "false", "off" or "no" off;
// false for anything else, *on then unchanged.
bool QVR_readSwitch(const char* text, bool* on);

// Where a number lies against the range of the setting kept in `member` (a
// number member of `g`, found in any table, the typed-only one included):
// the range's ends go to *min and *max. An infinite value lies beyond the
// end of its sign; a fraction where the setting counts, or no number at all
// (NaN), is kQVR_NotWhole. A member no table holds has no range. The check
// is the one of QVR_prefKeyAccepts.
enum QVR_RangeVerdict { kQVR_InRange, kQVR_BelowRange, kQVR_AboveRange, kQVR_NotWhole, kQVR_NoRange };
QVR_RangeVerdict QVR_settingRange(const void* member, double value, double* min, double* max);
// QVR_prefKeyTaken for the setting kept in `member`; `value` itself for a
// member no table holds.
double QVR_settingTaken(const void* member, double value);
// QVR_prefKeyTake for the setting kept in `member`; a member no table holds
// takes `value`.
QVR_TakeVerdict QVR_settingTake(const void* member, double value, bool clamp, double* held);
// The most the setting kept in `member` may hold under `ceiling` (a bound
// of another setting, such as the material depth, which need not lie on
// this setting's step): the ceiling as QVR_settingTaken holds it, or where
// that rounds past the ceiling, the step below it; never below the range.
double QVR_settingTakenUnder(const void* member, double ceiling);

// The value in single precision, as the range check compares it; beyond the
// largest float, an infinity of its sign.
double QVR_singlePrecision(double value);

// Lengths as the palette's length fields show them: in the display unit, to
// QVR_lengthDecimals places (none for the point, two for the other units).
short QVR_lengthDecimals(void);
double QVR_lengthShown(double points);
// The same with the unit's label ("37.5 mm"); always terminated.
void QVR_lengthText(double points, char* text, size_t size);

// The one pair of settings checked together: the tile overlap and the panel
// it overlaps. Tiles that overlap by a whole panel side or more never move
// on along it. An overlap in use (tiling with overlap on) fits a panel of
// `x` by `y` points when it is smaller than both sides as the fields show
// them (QVR_lengthShown: an overlap shown equal to the panel is equal,
// whatever digits lie beyond the last one shown); one not in use always
// fits.
bool QVR_overlapFitsPanel(bool inUse, double overlap, double x, double y);
// The same verdict, in use, for a pair saved together, whatever the display
// unit of the session that loads it: the pair is compared as the finest of
// the length fields shows it (millimetres, two decimals), so that a pair
// that fitted in the unit it was typed in is not refused for a change of
// unit alone, and one shown equal in millimetres is still refused.
bool QVR_savedOverlapFitsPanel(double overlap, double x, double y);
// The pair's limits in points: an overlap fits a panel side `side` when it
// is less than QVR_overlapLimit(side) (the side as shown); a panel side
// fits `overlap` from QVR_leastPanelSide(overlap) (one step of the last
// decimal shown above the overlap as shown).
double QVR_overlapLimit(double side);
double QVR_leastPanelSide(double overlap);
// The same for the settings in g (KVL_OUT_OVERLCBX, KVL_PLT_OVERL,
// KVL_PlXPAN, KVL_PlYPAN).
bool QVR_tileOverlapFits(void);
// Says, for the user, why an overlap does not fit a panel of `x` by `y`
// points: the overlap, the panel and the overlap's range, in the display
// unit ("the overlap of 40 mm is not smaller than the panel of 50 x 37.5 mm
// (...); the overlap takes 0 to less than 37.5 mm"), a clause without a
// capital or a full stop. Always terminated; kQVR_OverlapTextSize holds it.
enum { kQVR_OverlapTextSize = 256 };
void QVR_describeOverlapMisfit(double overlap, double x, double y, char* text, size_t size);

// Loads one row from the store into its member of `g`. A missing key or a
// value of another type leaves the member as it was; a number, saved as an
// integer or a real alike, takes what QVR_prefKeyTake gives it as the
// file's road (clamped at the model's limits, else not taken), and one not
// taken as it was saved (a text that is no number among them) is noted, to
// be told (QVR_tellUntakenPrefs). Returns true when the member was set.
// Save-only rows load nothing.
bool QVR_loadPrefKey(const char* prefix, const QVR_PrefKey& key);
// Tells the user, in one alert, of the saved numbers noted since the last
// call that the loads did not take as saved, each by the name of its row
// (QVR_prefKeyName), its saved value and its range in the user's words, and
// what the setting holds now, when the load of the model's settings is
// over; each is told once a session. What the call found for the current
// model (its prefix and the globals'), told before or not, is kept for
// QVR_untakenPrefs. A model's load of its settings calls it.
void QVR_tellUntakenPrefs(void);
// Notes, to be told as above, that the device ID saved under `prefix`,
// which lies in its range, names no model of the catalogue, so that the
// model used is another one.
void QVR_noteSavedModelNotKnown(const char* prefix, int32_t device);
// Notes, to be told as above, that the number saved under `prefix` for
// `key`, which lies in its range, names no choice the model offers (`why`
// says which, as "names no ..."), so that the setting holds another.
void QVR_noteSavedChoiceNotOffered(const char* prefix, const char* key, int32_t saved, const char* why);
// Notes, to be told as above, that the text `text` saved under `prefix` for
// `key`, a key no table holds, names nothing the plug-in can take: `why`
// says so and what is used instead ("names no ..., so ...").
void QVR_noteSavedTextNotRead(const char* prefix, const char* key, const char* text, const char* why);
// Where the load held the saved value of `key` (under `prefix`) at an end of
// its range: the value saved, and the note of it is dropped, for a message
// that tells of it instead; else `held`, the value the setting holds.
double QVR_savedPastItsRange(const char* prefix, const char* key, double held);
// What the last QVR_tellUntakenPrefs found, in the words of its alert
// (lengths in the display unit of now, which a job may have set since),
// leaving out the keys `given` names (taken from elsewhere, as plotjob
// --set gives them): false, with an empty text, where nothing is left.
// Always terminated.
bool QVR_untakenPrefs(const char* const* given, size_t count, char* text, size_t size);
// Forgets what was noted and told; shutdown calls it.
void QVR_forgetUntakenPrefs(void);
// Loads / saves every row of a table in order; results of the store are
// ignored (a key that cannot be stored keeps its old stored value).
void QVR_loadPrefKeys(const char* prefix, const QVR_PrefKey* keys, size_t count);
void QVR_savePrefKeys(const char* prefix, const QVR_PrefKey* keys, size_t count);
