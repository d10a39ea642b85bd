/*
 * Holds the one shared set of links, created on first use.
 */
#include "game/ui/EffectLinks.h"

EffectLinks& EffectLinks::Get() {
    static EffectLinks links;
    return links;
}
