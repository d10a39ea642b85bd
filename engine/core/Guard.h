#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

// The exception barrier around every callback the engine makes: an exception that escapes `f`
// is logged as an error (its message first, then where it happened) and stops there.
// `where` is a string or a callable returning one; a callable is only called on failure, so hot
// paths build no text. Returns false when `f` threw.
template <class F, class W>
bool Guarded(W&& where, F&& f) noexcept {
    auto describe = [&]() -> std::string {
        if constexpr (std::is_invocable_v<W&>)
            return std::string(where());
        else
            return std::string(std::string_view(where));
    };
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + "\n  in " + describe());
    } catch (...) {
        Log::Error("unknown exception\n  in " + describe());
    }
    return false;
}

}  // namespace eng
