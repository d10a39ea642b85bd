/*
 * Shows one counter, diamonds or fans, by filling an icon and a number on the item's node. SetItem
 * reads the current count from PlayerData when called, so a later change shows only after another
 * call.
 */
#include "game/ui/CoinItem.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/tween/ValueTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerData.h"
#include "game/ui/PanelWidgets.h"

namespace {

constexpr const char* kPanel = "CoinItem";

// The whole text must be a number: "1200" gives 1200, while "12a" or an empty text gives 0, and
// the count then starts from zero.
int Shown(const eng::Text& text) {
    int value = 0;
    const auto [end, error] =
        std::from_chars(text.text.data(), text.text.data() + text.text.size(), value);
    return error == std::errc() && end == text.text.data() + text.text.size() ? value : 0;
}

}  // namespace

void CoinItem::Init(eng::Node& obj) {
    UiItemBase::Init(obj);
    icon = PanelWidgets::Get<eng::Image>(obj, "icon", kPanel);
    text_nub = PanelWidgets::Get<eng::Text>(obj, "value", kPanel);
}

void CoinItem::SetItem(int type, bool needani, int defaultnub) {
    cointype = type;
    eng::Image* image = icon.get();
    eng::Text* text = text_nub.get();
    if (type == 1) {
        if (text) {
            // -1 means no override, so -1 itself can't be shown this way; an override also wins
            // over needani.
            if (defaultnub != -1) {
                text->text = std::to_string(defaultnub);
            } else if (needani) {
                // The tween may outlast the text, so each step looks it up again through the
                // handle.
                const eng::Handle<eng::Text> target(text);
                eng::DOValue(static_cast<float>(Shown(*text)), static_cast<float>(PlayerData::Fans),
                             0.5f,
                             [target](float v) {
                                 if (eng::Text* t = target.get())
                                     t->text = std::to_string(static_cast<int>(std::lround(v)));
                             })
                    .SetTarget(*text);
            } else {
                text->text = std::to_string(PlayerData::Fans);
            }
        }
        PanelWidgets::SetSprite(image, "Assets/Vorella/DynamicUI/item/icon_people", kPanel);
        if (image) image->node().rect().localScale = {0.8f, 0.8f, 0};
    } else if (type == 0) {
        if (text) text->text = std::to_string(PlayerData::Diamond);
        PanelWidgets::SetSprite(image, "Assets/Vorella/DynamicUI/item/icon_diamond", kPanel);
    }
    Show();
    // Must follow SetSprite, because the native size comes from the sprite now set.
    if (image) image->SetNativeSize();
    if (text) text->color = {92 / 255.0f, 64 / 255.0f, 23 / 255.0f, 1};
}

void CoinItem::Hide() {
    UiItemBase::Hide();
    cointype = -1;
}
