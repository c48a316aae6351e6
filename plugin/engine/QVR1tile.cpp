// The single-panel path loop: hands every selected path to the path writer,
// pass after pass, with the host's progress and cancel.
#include "plugin/engine/QVR1tile.h"

#include <cstdio>

#include "platform/corefoundation/CFConsole.h"
#include "plugin/engine/QVRoutput.h"
#include "plugin/engine/QVRoutputDeps.h"
#include "plugin/engine/QVRwritepath.h"
#include "plugin/geometry/QVRselect.h"
#include "plugin/core/QVRprogress.h"
#include "plugin/core/QVRGlobals.h"
#include "plugin/core/QVRsuites.h"

namespace {

void reportPathError(ASInt32 err, long n, long position, long index) {
  KorvConsolePrintf("[QVR Korvelix : QVR1tile] QVR_writePath error %d during g->QVR_G_currentpath %ld/%ld (AI path #%ld)\n",
              (int)err, n, position, index);
}

}  // namespace

bool QVR_selectedPathArray(SPPluginRef plugin, AIArtHandle*** matches, AIArtHandle** arts, long* count) {
  *matches = nullptr;
  *count = 0;
  // Within a job the reading is held: the loop counts without an array of
  // its own and walks the held one.
  if (QVR_countVectorArtSelected(plugin, nullptr, count, nullptr, 1, 0) != 0) return false;
  long held = 0;
  *arts = QVR_heldSelection(&held);
  if (*arts && held == *count) return true;
  *count = 0;
  if (QVR_countVectorArtSelected(plugin, matches, count, nullptr, 1, 0) != 0) return false;
  *arts = *matches ? **matches : nullptr;
  if (!*arts) *count = 0;
  return true;
}

ASInt32 QVR_processSingleTileProject(SPPluginRef plugin, FILE* file, FSSpec fileSpec, KorvelixOptiNode* first) {
  AIArtHandle** matches = nullptr;
  AIArtHandle* arts = nullptr;
  long count = 0;
  if (!QVR_selectedPathArray(plugin, &matches, &arts, &count)) return kCanceledErr;

  // The bar runs once through the job: every copy on every panel, pass
  // after pass, path after path.
  const long selected = QVR_RUN.QVR_G_selectedPathCount;
  const int passes = (int)QVR_OUT.KVL_OUT_STPS;
  const long total = (long)((int)QVR_OUT.KVL_OUT_PANCOP * QVR_OUT.KVL_OUT_COP) * passes * selected;
  const long copyStart = (long)QVR_RUN.QVR_G_copyIndex * passes * selected;
  const bool useList = QVR_OUT.KVL_OUT_OPTICBX && first;
  ASInt32 result = 0;
  QVRProgressGate bar(total);

  QVR_beginPathLoop();
  for (int pass = 0; pass < passes && result == 0; ++pass) {
    QVR_RUN.QVR_G_passIndex = pass;
    const long base = copyStart + pass * selected;
    if (useList) {
      long n = 1;
      for (KorvelixOptiNode* node = first; node; node = node->follow(node->next), ++n) {
        if (bar.due(base + n - 1)) sAIUser->UpdateProgress(base + n - 1, total);
        if (sAIUser->Cancel()) {
          sADMBasic->Beep();
          QVR_showProgressEntry(plugin, kQVR_ProgressCancelled);
          QVR_RUN.CANCELED = 1;
        }
        if (node->artIndex < 0 || node->artIndex >= count) continue;
        g->QVR_G_currentpath = arts[node->artIndex];
        if (QVR_RUN.CANCELED) continue;
        const ASInt32 err = QVR_writePath(plugin, file, fileSpec);
        if (err != 0) {
          reportPathError(err, n, base + n - 1, node->artIndex);
          result = kCanceledErr;
          break;
        }
      }
    } else {
      for (long j = 0; j < count; ++j) {
        if (bar.due(base + j)) sAIUser->UpdateProgress(base + j, total);
        if (sAIUser->Cancel()) {
          sAIUser->CloseProgress();
          QVR_RUN.CANCELED = 1;
          break;
        }
        g->QVR_G_currentpath = arts[j];
        const ASInt32 err = QVR_writePath(plugin, file, fileSpec);
        if (err != 0) {
          reportPathError(err, 0, base + j, j);
          result = kCanceledErr;
          break;
        }
      }
    }
  }
  // The copy's end is shown, whatever the gate held back.
  if (result == 0 && !QVR_RUN.CANCELED) sAIUser->UpdateProgress(copyStart + passes * selected, total);
  QVR_endPathLoop();
  sAIMDMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(matches));
  return result;
}
