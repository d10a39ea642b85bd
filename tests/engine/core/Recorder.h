/*
 * Turns each engine callback into a line of text, so a test can compare the order of hooks across
 * several components with one list. Recorders given the same journal write into it in the order
 * the engine calls them, and the tag tells them apart.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"

namespace test {

// A behaviour that writes "<tag>:<Hook>" into a shared journal for every lifecycle hook.
class Recorder : public eng::Behaviour {
  public:
    Recorder(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }

  private:
    void Note(const char* hook) { journal_.push_back(tag_ + ":" + hook); }
    // Held by reference, so the vector must outlive the recorder, up to and including its
    // OnDestroy.
    std::vector<std::string>& journal_;
    std::string tag_;
};

}  // namespace test
