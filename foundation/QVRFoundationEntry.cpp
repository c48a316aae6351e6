// The loadable module's one export: the bundle's entry.
#include "foundation/KorvelixCS3Foundation.h"

QVR_FOUNDATION_EXPORT QVR_KorvelixStruct QVR_getKorvelixCS2(QVR_KorvelixStruct record) {
  return QVR_serveKorvelixRequest(record);
}
