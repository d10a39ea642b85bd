#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

// The rating prompt: one to five stars; four or five go to the store review, fewer to the
// feedback form. A new instance of its template per opening, destroyed when answered or
// dismissed; opening it records that the player was asked ("IsPraised"). No flow opens it.
class IosPraisePanel : public eng::Behaviour {
  public:
    static inline const std::string LoadPath = "Assets/Vorella/Templates/IosPraisePanel.json";

    eng::Handle<eng::Node> starNode;
    std::vector<eng::Handle<eng::Node>> stars;

    // A new prompt under the panel framework; null (logged) when the template is missing.
    static IosPraisePanel* Open();

    // Lights stars 0..index, then the review (index above 2) or the feedback form, and closes.
    void OnStarBtnClick(int index);
    void Close();

  private:
    void Setup();
};
