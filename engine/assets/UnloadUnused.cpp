/*
 * Drops the bundles' records of dead objects at once, then returns an operation to poll.
 */
#include "engine/assets/UnloadUnused.h"

#include "engine/assets/Bundle.h"

namespace eng {

UnloadOperation UnloadUnusedAssets() {
    Bundle::ForgetDeadObjects();
    return UnloadOperation();
}

}  // namespace eng
