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

// The entry points of a library as `Api`, made once by `Open` (which fills its `error` argument
// when the library is unusable) on the first call, from whichever thread makes it, and kept for
// the life of the process: never destroyed, so they may be used during exit. Null, with `why`
// set to that error, when unusable.
template <class Api, Api (*Open)(std::string& error)>
const Api* OpenOnce(std::string& why) {
    struct Opened {
        Api api;
        std::string error;
    };
    static const Opened* const opened = [] {
        auto* made = new Opened;
        made->api = Open(made->error);
        return made;
    }();
    if (!opened->error.empty()) {
        why = opened->error;
        return nullptr;
    }
    return &opened->api;
}

}  // namespace eng
