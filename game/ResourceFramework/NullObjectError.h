#pragma once

#include <stdexcept>

namespace ResourceFramework {

// Raised when an operation needs an object that is not there (an unopened bundle handle, a
// request never started). A caller's mistake, like the argument errors beside it.
class NullObjectError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace ResourceFramework
