/*
 * Holds the one shared set of hooks, created empty on first use.
 */
#include "game/map/CareerLinks.h"

CareerLinks& CareerLinks::Get() {
    static CareerLinks links;
    return links;
}
