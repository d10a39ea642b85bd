#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/host/HostValue.h"

namespace eng {

// The native host application the game runs inside, reached by class and member names that the
// game passes as data. All calls are made on the main thread and return their value directly;
// none is guarded: an unknown class, method or field throws HostError, which the engine's
// exception barrier reports like any other failure of the calling code.

// An instance living on the host's side (an activity, a tools object).
class HostObject {
  public:
    virtual ~HostObject() = default;

    virtual std::string_view className() const = 0;
    // Throws HostError when the object has no method `method`.
    virtual HostValue Invoke(std::string_view method, const HostArgs& args) = 0;

    // Typed form: obj.Call<std::string>("GetName"), obj.Call("SetFlag", true).
    template <class R = void, class... A>
    R Call(std::string_view method, A&&... args) {
        return HostResultAs<R>(Invoke(method, HostArgs{ToHostValue(std::forward<A>(args))...}),
                               std::string(className()) + "." + std::string(method));
    }
};

// A class of the host, with static methods, static fields and constructors.
class HostClass {
  public:
    virtual ~HostClass() = default;

    virtual std::string_view name() const = 0;
    // Each throws HostError when the class has no such member.
    virtual HostValue InvokeStatic(std::string_view method, const HostArgs& args) = 0;
    virtual HostValue ReadStatic(std::string_view field) = 0;
    virtual HostRef Construct(const HostArgs& args) = 0;

    template <class R = void, class... A>
    R CallStatic(std::string_view method, A&&... args) {
        return HostResultAs<R>(
            InvokeStatic(method, HostArgs{ToHostValue(std::forward<A>(args))...}), Where(method));
    }
    template <class R>
    R GetStatic(std::string_view field) {
        return HostResultAs<R>(ReadStatic(field), Where(field));
    }
    // Never null: a host that cannot make the object throws.
    template <class... A>
    HostRef New(A&&... args) {
        HostRef made = Construct(HostArgs{ToHostValue(std::forward<A>(args))...});
        if (!made) throw HostError("host class " + std::string(name()) + " made no object");
        return made;
    }

  private:
    std::string Where(std::string_view member) const {
        return std::string(name()) + "." + std::string(member);
    }
};

class Host {
  public:
    virtual ~Host() = default;

    // Null when the host has no class of that name.
    virtual std::shared_ptr<HostClass> FindClass(std::string_view name) = 0;
    // Opens a web page or the store page with the system ("market://details?id=<app id>" is the
    // store page of an app). True when the url was handed to the system's opener; a url the
    // host will not open, or could not hand over, is logged and dropped: false.
    virtual bool OpenUrl(std::string_view url) = 0;
};

// The process's host, installed once at start (the desktop host in the executable, a recording
// host in tests). Main thread.
class HostBridge {
  public:
    // Replaces the installed host (null uninstalls it).
    static void Install(std::shared_ptr<Host> host);
    // Throws HostError when no host is installed.
    static Host& Current();
    static bool Installed();
    // The class `name`; throws HostError when the host has none.
    static std::shared_ptr<HostClass> Class(std::string_view name);
    // Current().OpenUrl(url).
    static bool OpenUrl(std::string_view url);
};

}  // namespace eng
