// The preference keys of the plug-in: one table per customer record, each row
// a key, its stored type, the direction it travels and the member of `g` it
// belongs to; and the one walker that loads or saves a table.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/sdk/SPTypes.h"

enum QVR_PrefType { kQVR_PrefBool, kQVR_PrefInt, kQVR_PrefReal, kQVR_PrefText, kQVR_PrefPoint };

enum QVR_PrefWay {
  kQVR_LoadSave,  // loaded and saved
  kQVR_LoadOnly,  // loaded, never saved
  kQVR_SaveOnly,  // saved, never loaded (the value comes from the model at every setup)
};

struct QVR_PrefKey {
  const char* key;
  QVR_PrefType type;
  QVR_PrefWay way;
  size_t offset;  // of the member in QVR_Globals
  size_t size;    // of the member, in bytes
  // Integers used as an index or an ID: a stored value outside min..max is
  // ignored, so the member keeps the default it held before the load.
  int32_t min = INT32_MIN;
  int32_t max = INT32_MAX;
};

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

// Loads one row from the store into its member of `g`. A missing key, a value
// of another type or an index outside the row's range leaves the member as it
// was. Returns true when the member was set. Save-only rows load nothing.
bool QVR_loadPrefKey(const char* prefix, const QVR_PrefKey& key);
// Loads / saves every row of a table in order; results of the store are
// ignored (a key that cannot be stored keeps its old stored value).
void QVR_loadPrefKeys(const char* prefix, const QVR_PrefKey* keys, size_t count);
void QVR_savePrefKeys(const char* prefix, const QVR_PrefKey* keys, size_t count);
