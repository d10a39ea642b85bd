/*
 * Holds the one shared table of links, built on the first Get.
 */
#include "game/ui/MenuLinks.h"

MenuLinks& MenuLinks::Get() {
    static MenuLinks links;
    return links;
}
