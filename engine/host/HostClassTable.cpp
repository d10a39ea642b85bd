/*
 * Looks up calls by member name in maps of callbacks and runs the callback it finds. The
 * registering functions fill the maps and return the table, so registrations chain; the calling
 * functions throw HostError for a name that was not registered. An object holds just its class
 * name and a weak link to its table, so a method call on it goes back to the table, which passes
 * the object to the callback as `self`.
 */
#include "engine/host/HostClassTable.h"

#include "engine/core/Log.h"

namespace eng {
namespace {

class TableObject final : public HostObject {
  public:
    TableObject(std::string className, std::weak_ptr<const HostClassTable> cls)
        : className_(std::move(className)), class_(std::move(cls)) {}

    std::string_view className() const override { return className_; }

    HostValue Invoke(std::string_view method, const HostArgs& args) override {
        // The locked pointer keeps the table alive until the callback returns, even if the
        // callback drops the host.
        auto cls = class_.lock();
        if (!cls) {
            throw HostError("host object of " + className_ + " outlived its host (calling " +
                            std::string(method) + ")");
        }
        return cls->InvokeMethod(*this, method, args);
    }

  private:
    std::string className_;
    std::weak_ptr<const HostClassTable> class_;
};

// Lookup shared by the three maps; `kind` only feeds the error text. The result refers into the
// map, so an entry must not be replaced while its callback runs.
template <class Map>
const typename Map::mapped_type& Member(const Map& map, std::string_view cls, std::string_view kind,
                                        std::string_view member) {
    auto it = map.find(member);
    if (it == map.end()) {
        throw HostError("host class " + std::string(cls) + " has no " + std::string(kind) + " " +
                        std::string(member));
    }
    return it->second;
}

}  // namespace

// Registering a name again replaces the earlier callback, here as in Field and Method.
HostClassTable& HostClassTable::Static(std::string method, StaticFn fn) {
    statics_[std::move(method)] = std::move(fn);
    return *this;
}

HostClassTable& HostClassTable::Field(std::string field, FieldFn fn) {
    fields_[std::move(field)] = std::move(fn);
    return *this;
}

HostClassTable& HostClassTable::InstanceField(std::string field) {
    // The raw `this` holds because the callback lives in this table's own map; a shared_ptr here
    // would make the table own itself and never be freed. Each read makes a new object.
    return Field(std::move(field), [this] { return HostValue(MakeObject()); });
}

HostClassTable& HostClassTable::Method(std::string method, MethodFn fn) {
    methods_[std::move(method)] = std::move(fn);
    return *this;
}

HostClassTable& HostClassTable::Constructible() {
    constructible_ = true;
    return *this;
}

HostRef HostClassTable::MakeObject() {
    // The table must already be owned by a shared_ptr, as AddClass arranges; otherwise the link is
    // empty and the object's Invoke throws.
    return std::make_shared<TableObject>(name_, weak_from_this());
}

HostValue HostClassTable::InvokeStatic(std::string_view method, const HostArgs& args) {
    return Member(statics_, name_, "static method", method)(args);
}

HostValue HostClassTable::ReadStatic(std::string_view field) {
    return Member(fields_, name_, "static field", field)();
}

HostRef HostClassTable::Construct(const HostArgs& args) {
    // Only this path checks the flag: MakeObject and instance fields work without Constructible.
    if (!constructible_) throw HostError("host class " + name_ + " cannot be constructed");
    if (!args.empty()) {
        throw HostError("host class " + name_ + " is constructed without arguments");
    }
    return MakeObject();
}

HostValue HostClassTable::InvokeMethod(HostObject& self, std::string_view method,
                                       const HostArgs& args) const {
    return Member(methods_, name_, "method", method)(self, args);
}

HostClassTable& TableHost::AddClass(const std::string& name) {
    // A new name first gets a null pointer, which the next line fills. A known name returns its
    // existing table, so registrations from several calls add up.
    auto& slot = classes_[name];
    if (!slot) slot = std::make_shared<HostClassTable>(name);
    return *slot;
}

std::shared_ptr<HostClass> TableHost::FindClass(std::string_view name) {
    // The full name is tried before its last part, so a table registered under a qualified name
    // wins over one with the short name.
    if (auto it = classes_.find(name); it != classes_.end()) return it->second;
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos) {
        if (auto it = classes_.find(name.substr(dot + 1)); it != classes_.end()) return it->second;
    }
    return nullptr;
}

bool TableHost::OpenUrl(std::string_view) {
    Log::Warning("OpenURL: this host opens no urls");
    return false;
}

}  // namespace eng
