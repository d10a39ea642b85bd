/*
 * Builds a pool by passing its name to the base Init.
 */
#include "game/foundation/BaseNodePool.h"

BaseNodePool::BaseNodePool(std::string poolName) {
    BaseNodePool::Init(std::move(poolName));
}
