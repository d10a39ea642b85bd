#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/host/Host.h"

namespace eng {

// A host class made of tables of named members. Objects it makes (by construction or through a
// field) answer the class's instance methods; they keep only a weak link to the class, so a
// cached object outliving its host throws HostError instead of dangling.
class HostClassTable final : public HostClass, public std::enable_shared_from_this<HostClassTable> {
  public:
    using StaticFn = std::function<HostValue(const HostArgs&)>;
    using FieldFn = std::function<HostValue()>;
    using MethodFn = std::function<HostValue(HostObject& self, const HostArgs&)>;

    explicit HostClassTable(std::string name) : name_(std::move(name)) {}

    HostClassTable& Static(std::string method, StaticFn fn);
    HostClassTable& Field(std::string field, FieldFn fn);
    // A static field holding an instance of this class (an activity's "current" instance).
    HostClassTable& InstanceField(std::string field);
    HostClassTable& Method(std::string method, MethodFn fn);
    // Allows construction; the new object takes no arguments.
    HostClassTable& Constructible();

    // A new instance answering this class's instance methods.
    HostRef MakeObject();

    std::string_view name() const override { return name_; }
    HostValue InvokeStatic(std::string_view method, const HostArgs& args) override;
    HostValue ReadStatic(std::string_view field) override;
    HostRef Construct(const HostArgs& args) override;

    // For objects: runs the instance method `method` on `self`.
    HostValue InvokeMethod(HostObject& self, std::string_view method, const HostArgs& args) const;

  private:
    std::string name_;
    std::map<std::string, StaticFn, std::less<>> statics_;
    std::map<std::string, FieldFn, std::less<>> fields_;
    std::map<std::string, MethodFn, std::less<>> methods_;
    bool constructible_ = false;
};

// A host made of HostClassTables. A class is found by its name, also when the caller qualifies
// it with a package ("com.example.Tools" finds "Tools"): the tables stand for a host whose
// packages the desktop does not have.
class TableHost : public Host {
  public:
    // The class `name`, created empty on first use.
    HostClassTable& AddClass(const std::string& name);

    std::shared_ptr<HostClass> FindClass(std::string_view name) override;
    // A plain table host opens nothing: the url is dropped with a warning (false).
    bool OpenUrl(std::string_view url) override;

  private:
    std::map<std::string, std::shared_ptr<HostClassTable>, std::less<>> classes_;
};

// Argument checks for table entries: the argument at `index` as a T, else HostError naming the
// call.
template <class T>
const T& HostArg(const HostArgs& args, std::size_t index, std::string_view call) {
    if (index < args.size()) {
        if (const T* v = std::get_if<T>(&args[index])) return *v;
    }
    throw HostError("host call " + std::string(call) + ": argument " + std::to_string(index + 1) +
                    " must be a " + HostTypeName(HostValue(T{})));
}

}  // namespace eng
