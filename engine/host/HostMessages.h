#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Dispatcher;

// A component that takes messages the host sends to its scene object by method name. Derive a
// behaviour from it as well as from Behaviour:
//   class Receiver : public eng::Behaviour, public eng::HostMessageReceiver { ... };
class HostMessageReceiver {
  public:
    virtual ~HostMessageReceiver() = default;
    // Main thread. Returns false when this receiver has no method called `method`.
    virtual bool OnHostMessage(std::string_view method, const std::string& argument) = 0;
};

// Messages from the host to a scene object, named by object name and method name.
class HostMessages {
  public:
    // Where messages go: the running World's dispatcher. Messages sent while none is attached,
    // or after that World is gone, are dropped.
    static void Attach(const std::shared_ptr<Dispatcher>& mainThread);
    // Any thread. On the main thread, at the next frame's dispatch point, the first active object
    // named `objectName` (depth first, in sibling order) gets the message on every receiver it
    // carries. A missing object or method is a logged warning.
    static void Send(std::string objectName, std::string method, std::string argument = {});
};

}  // namespace eng
