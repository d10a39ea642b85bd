#include "engine/assets/UnloadUnused.h"

#include "engine/assets/Bundle.h"

namespace eng {

AsyncOperation UnloadUnusedAssets() {
    Bundle::ForgetDeadObjects();
    return AsyncOperation();
}

}  // namespace eng
