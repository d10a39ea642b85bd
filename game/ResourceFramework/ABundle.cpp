#include "game/ResourceFramework/ABundle.h"

#include <stdexcept>
#include <typeinfo>

#include "game/ResourceFramework/ErrorText.h"

namespace ResourceFramework {

void ABundle::ReduceReference() {
    // A release without a matching load is refused before it can drive the count negative: a
    // negative count would let the bundle be closed under a later holder.
    if (reference_ <= 0) throw std::runtime_error(LessThanZeroText(typeid(*this), url_));
    --reference_;
}

}  // namespace ResourceFramework
