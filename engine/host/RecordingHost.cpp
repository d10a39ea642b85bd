/*
 * Sends static calls, field reads, constructions and instance calls through Record, which logs the
 * call and then picks the outcome: a refusal, a scripted value, a new object or nothing. The class
 * and object wrappers keep a name and a weak link to the host, and throw HostError once it is
 * gone. OpenUrl adds to the same log but does not consult the script.
 */
#include "engine/host/RecordingHost.h"

namespace eng {
namespace {

class RecordingObject final : public HostObject {
  public:
    RecordingObject(std::string className, std::weak_ptr<RecordingHost> host)
        : className_(std::move(className)), host_(std::move(host)) {}

    std::string_view className() const override { return className_; }
    HostValue Invoke(std::string_view method, const HostArgs& args) override {
        return Host().Record(RecordingHost::Kind::Method, className_, method, args);
    }

  private:
    // The returned reference does not keep the host alive; its owner must hold it for the length
    // of the call.
    RecordingHost& Host() const {
        auto h = host_.lock();
        if (!h) throw HostError("host object of " + className_ + " outlived its host");
        return *h;
    }
    std::string className_;
    std::weak_ptr<RecordingHost> host_;
};

class RecordingClass final : public HostClass {
  public:
    RecordingClass(std::string name, std::weak_ptr<RecordingHost> host)
        : name_(std::move(name)), host_(std::move(host)) {}

    std::string_view name() const override { return name_; }
    HostValue InvokeStatic(std::string_view method, const HostArgs& args) override {
        return Host().Record(RecordingHost::Kind::Static, name_, method, args);
    }
    HostValue ReadStatic(std::string_view field) override {
        return Host().Record(RecordingHost::Kind::Field, name_, field, {});
    }
    HostRef Construct(const HostArgs& args) override {
        // A construction is recorded with an empty member name, so Answer or Refuse with "" as the
        // member scripts it.
        HostValue made = Host().Record(RecordingHost::Kind::New, name_, "", args);
        if (auto* obj = std::get_if<HostRef>(&made)) return *obj;
        // Reached when the script answers a construction with something other than an object;
        // unscripted ones get an object from Record.
        throw HostError("host class " + name_ + " made no object");
    }

  private:
    RecordingHost& Host() const {
        auto h = host_.lock();
        if (!h) throw HostError("host class " + name_ + " outlived its host");
        return *h;
    }
    std::string name_;
    std::weak_ptr<RecordingHost> host_;
};

}  // namespace

// Replaces an earlier answer for the same pair. Record looks answers up by the last part of the
// class name, so `className` must be given without its package.
void RecordingHost::Answer(std::string className, std::string member, HostValue value) {
    answers_[{std::move(className), std::move(member)}] = std::move(value);
}

// Only the presence of the key counts. A refusal wins over an answer for the same pair, and Clear
// does not lift it.
void RecordingHost::Refuse(std::string className, std::string member) {
    refused_[{std::move(className), std::move(member)}] = true;
}

std::vector<RecordingHost::Call> RecordingHost::CallsOf(std::string_view className,
                                                        std::string_view member) const {
    std::vector<Call> out;
    // Names are compared as they were recorded: a call on "com.example.Tools" is not found under
    // "Tools". Calls on an object that Record made are logged under the short name.
    for (const Call& c : calls_) {
        if (c.className == className && c.member == member) out.push_back(c);
    }
    return out;
}

std::shared_ptr<HostClass> RecordingHost::FindClass(std::string_view name) {
    // Never null, whatever the name. The wrapper holds no state of its own, so a new one for each
    // lookup behaves like the last.
    return std::make_shared<RecordingClass>(std::string(name), weak_from_this());
}

bool RecordingHost::OpenUrl(std::string_view url) {
    calls_.push_back({Kind::OpenUrl, {}, std::string(url), {}});
    return opensUrls;
}

HostValue RecordingHost::Record(Kind kind, std::string_view className, std::string_view member,
                                const HostArgs& args) {
    // Logged before the refusal check, so refused calls show up in the log too.
    calls_.push_back({kind, std::string(className), std::string(member), args});
    // Scripts name classes without their package, as the table hosts find them.
    const auto dot = className.rfind('.');
    // For "com.example.Tools" the last dot is at 11, and the key takes "Tools" from 12 on.
    const Key key{
        std::string(dot == std::string_view::npos ? className : className.substr(dot + 1)),
        std::string(member)};
    if (refused_.count(key)) {
        throw HostError("host class " + key.first + " has no member " + key.second);
    }
    if (auto it = answers_.find(key); it != answers_.end()) return it->second;
    if (kind == Kind::Field || kind == Kind::New) {
        return HostValue(HostRef(std::make_shared<RecordingObject>(key.first, weak_from_this())));
    }
    return {};
}

}  // namespace eng
