#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace eng {

class HostObject;
using HostRef = std::shared_ptr<HostObject>;

// A value crossing the host bridge: an argument or a result of a host call. The monostate is
// "nothing": a void result or a null argument.
using HostValue =
    std::variant<std::monostate, bool, int, std::string, std::vector<std::string>, HostRef>;
using HostArgs = std::vector<HostValue>;

// A host call that cannot be made: no host, an unknown class, method or field, or a result of
// another type than the caller asked for. The host's own failures surface as this too.
class HostError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "nothing", "bool", "int", "string", "string list" or "object".
const char* HostTypeName(const HostValue& value);

// Argument conversions: string literals become strings (never bools); everything else must be
// one of the alternatives of HostValue.
inline HostValue ToHostValue(const char* text) {
    return std::string(text);
}
inline HostValue ToHostValue(std::string_view text) {
    return std::string(text);
}
template <class T>
HostValue ToHostValue(T&& value) {
    return HostValue(std::forward<T>(value));
}

// The result of `call` as a T (void: anything is accepted and dropped). Throws HostError naming
// `call` when the result holds another type.
template <class T>
T HostResultAs(HostValue&& value, std::string_view call) {
    if constexpr (std::is_void_v<T>) {
        (void)value;
        (void)call;
    } else {
        if (T* v = std::get_if<T>(&value)) return std::move(*v);
        throw HostError("host call " + std::string(call) + " returned " + HostTypeName(value) +
                        ", not the " + HostTypeName(HostValue(T{})) + " the caller expects");
    }
}

}  // namespace eng
