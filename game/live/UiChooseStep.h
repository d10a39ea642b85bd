#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "game/ui/UiPanel.h"

// The theme panel of the city map: three buttons, each buying one special case (1001, 1002,
// 1003) for 600 diamonds. Once a purchase has gone through, every button (Close included) is
// ignored until the panel is gone, so a case is bought and opened once. Torn down when hidden.
class UiChooseStep : public UiPanel<UiChooseStep> {
  public:
    static inline const std::string LoadPath = PanelUrl("UiChooseStep");
    static constexpr int kPrice = 600;

    eng::Handle<eng::Node> border;

    void Init(eng::Node& obj) override;
    void SetShow();
    void UiAni(bool opening, std::function<void()> action);
    void CheckCoinToNext(std::function<void()> callback);
    void BuyCase(int liveCase);
    void ClickClose();
    void Hide() override;
    bool Busy() const { return busy_; }

  protected:
    void OnDestroy() override;

  private:
    void RefreshDiamonds();
    bool busy_ = false;
};
