#pragma once

namespace eng {
class World;
}

namespace app {

// The platform services of one run of the executable: the audio output (the sound device in a
// window, opened now; headless, the silent output, opened by the first sound) and the desktop
// host. Create it before the World and let
// it outlive the World: sources and host messages need them to the end.
class Services {
  public:
    explicit Services(bool headless);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Host messages go to this World from now on.
    void Attach(eng::World& world);
};

}  // namespace app
