#pragma once

#include <string>

namespace eng {

// A shared library opened at run time (for a dependency that many runs never use, so that they
// do not pay for loading it at start) and never closed: what it hands out may be used until the
// process ends.
class SharedLibrary {
  public:
    // Opens `soname` (e.g. "libcurl.so.4") with all its symbols bound now.
    explicit SharedLibrary(const char* soname);

    // Opened, and every Bind so far found its symbol.
    bool ok() const { return handle_ != nullptr && error_.empty(); }
    // Why not ok, as a sentence naming the library.
    const std::string& error() const { return error_; }

    // Points `slot` at the function `name`; leaves it null and sets the error when the library
    // is not open or lacks it.
    template <class F>
    void Bind(F& slot, const char* name) {
        slot = reinterpret_cast<F>(Symbol(name));
    }

  private:
    void* Symbol(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace eng
