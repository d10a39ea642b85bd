#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class InputField;
class Text;
class Toggle;
}  // namespace eng

// The feedback form: a feedback type, a message of at most 240 UTF-16 units, optional contacts,
// sent to the event service. A new instance of the built-in resources template "FeedBackPanel"
// per opening, destroyed on close or when the post has been answered, whatever the answer. The
// answer of a form closed before it came is dropped. Main thread.
class FeedBackPanel : public eng::Behaviour {
  public:
    static constexpr const char* kTemplate = "FeedBackPanel";
    static constexpr std::size_t kMessageUnits = 240;
    static constexpr eng::Color checkColor{1, 1, 1, 1};
    static constexpr eng::Color normalColor{84 / 255.0f, 142 / 255.0f, 1, 1};

    eng::Handle<eng::Node> root;
    eng::Handle<eng::Node> returnBtn, submitBtn;
    // Improve, Complain, Other, Bug: types 1..4.
    std::array<eng::Handle<eng::Toggle>, 4> toggles;
    std::array<eng::Handle<eng::Text>, 4> toggleTexts;
    eng::Handle<eng::InputField> adviceInput, facebookInput, emailInput, phoneInput;
    eng::Handle<eng::Text> countText;
    int toggleType = 1;

    // A new form under the panel framework; null (logged) when the template is missing.
    static FeedBackPanel* Open();

    // The layout for a screen of `width` x `height` pixels: the horizontal root in landscape,
    // the vertical one otherwise, scaled down on screens squarer than 16:9.
    static bool UseHorizontal(int width, int height) { return height < width; }
    static float LayoutScale(int width, int height);
    // The contact line: each given contact followed by its kind, no separators.
    static std::string ContactText(const std::string& facebook, const std::string& email,
                                   const std::string& phone);

    void SubmitCallBack();
    void ChooseType(int type);
    void Close();

  private:
    void Setup();
    void OnMessageChanged(const std::string& text);
    void OnReply(bool success, const std::string& text);
};
