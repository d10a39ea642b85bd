/*
 * Builds the one shared set of links on first use.
 */
#include "game/dress/DressLinks.h"

DressLinks& DressLinks::Get() {
    static DressLinks links;
    return links;
}
