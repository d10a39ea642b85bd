#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/foundation/SingleTon.h"

namespace eng {
class Node;
class Template;
}  // namespace eng

class ToastTip;

enum class ToastType { Text = 0, LangID = 1 };

// The wardrobe's shared effects: the main character's zooms, its random body action and the
// queue of rising toast tips. Main thread.
class DressTools : public SingleTon<DressTools> {
  public:
    DressTools();
    ~DressTools();

    eng::Handle<eng::Node> tipTransform;
    std::shared_ptr<const eng::Template> tipPreGo;
    std::vector<std::unique_ptr<ToastTip>> toastTipList;
    std::deque<std::string> toastTipStringList;
    bool canShowNewTip = true;
    int maxTipCount = 6;
    eng::Tween tipRepectTween;

    // Zooms the main character's parent node (0.5 s, in-out-quart): 0 the menu view (y 0,
    // scale 1), 1 full body (y a + 200, scale 0.85), any other close-up (y a - 200, scale 1.7),
    // with a = max(0, (canvas height - 1920) / 2); `call` runs once it is done. -1 puts it back
    // at once without calling `call`. When there is no character to zoom, `call` runs at once.
    // A zoom started while another runs ends the first: its `call` runs then.
    void PlayMainBodyScale(int type, std::function<void()> call);
    // The photo studio's view (type 0: y 100, scale 1, 0.2 s); other types do nothing.
    void PlayCutBodyScale(int type, std::function<void()> call);
    // With `num` percent chance, one of the random body actions as a one-shot.
    void PlayBodyAction(int num);
    // Queues a rising tip: `para` itself, or the term `para` for LangID. Tips start at least
    // 0.4 s apart, in order; at most seven exist. Dropped (logged) with no tip layer.
    void ShowToastTip(ToastType toastType, const std::string& para);
    // A timer calling `action` every `intervalTime` scaled seconds, `repeat` times (below 0:
    // forever), then `endAction` once.
    static eng::Tween RepeatInterval(int repeat, float intervalTime, std::function<void()> action,
                                     std::function<void()> endAction = nullptr);

  private:
    // Ends the zoom running on `node` (its callback runs) before another starts.
    void Supersede(eng::Node& node);
    std::function<void()> Track(std::function<void()> call);
    void Tick();
    ToastTip* IdleTip();

    std::shared_ptr<std::function<void()>> zoomCall_;
};
