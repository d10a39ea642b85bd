/*
 * Fills SDKID index by index, since Fields orders every set alike.
 */
#include "game/platform/SDKID.h"

void SDKID::InitIDs() {
    const auto from = SDKID_Android_Overseas::Fields();
    const auto to = Fields();
    for (std::size_t i = 0; i < to.size(); ++i) *to[i].value = *from[i].value;
}
