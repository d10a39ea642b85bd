#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/host/Host.h"

namespace eng {

// A host for tests: it has every class and member, records each call in order and answers from
// a script (nothing by default; a static field or a construction answers a recording object of
// the class, whose instance calls are recorded the same way). Make it with std::make_shared.
class RecordingHost final : public Host, public std::enable_shared_from_this<RecordingHost> {
  public:
    enum class Kind { Static, Field, New, Method, OpenUrl };

    struct Call {
        Kind kind;
        std::string className;  // empty for OpenUrl
        std::string member;     // the method or field; the url for OpenUrl
        HostArgs args;
    };

    // The answer to every later call of `member` on `className` (any kind but OpenUrl); a call
    // on a package-qualified name ("com.example.Tools") takes the answers of its last part.
    void Answer(std::string className, std::string member, HostValue value);
    // Calls of `member` on `className` throw HostError, as a host without it would.
    void Refuse(std::string className, std::string member);

    const std::vector<Call>& calls() const { return calls_; }
    // The recorded calls of one member, in order.
    std::vector<Call> CallsOf(std::string_view className, std::string_view member) const;
    void Clear() { calls_.clear(); }

    // What OpenUrl answers after recording the url (true: as if the system had opened it).
    bool opensUrls = true;

    std::shared_ptr<HostClass> FindClass(std::string_view name) override;
    bool OpenUrl(std::string_view url) override;

    // Used by the recording classes and objects.
    HostValue Record(Kind kind, std::string_view className, std::string_view member,
                     const HostArgs& args);

  private:
    using Key = std::pair<std::string, std::string>;
    std::vector<Call> calls_;
    std::map<Key, HostValue> answers_;
    std::map<Key, bool> refused_;
};

}  // namespace eng
