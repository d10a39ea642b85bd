#include "game/ui/UiCommBg.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"

void UiCommBg::Init(eng::Node& obj) {
    UiBase::Init(obj);
    for (int i = 0; i < static_cast<int>(bgsp.size()); ++i) {
        const std::string path = "bg" + std::to_string(i);
        eng::Node* child = obj.Find(path);
        eng::Image* image = child ? child->GetComponent<eng::Image>() : nullptr;
        if (!image) eng::Log::Error("UiCommBg: no image at " + path + " in " + LoadPath);
        bgsp[i] = image;
    }
}

void UiCommBg::SetItem(int type) {
    for (int i = 0; i < static_cast<int>(bgsp.size()); ++i) {
        if (eng::Image* image = bgsp[i].get()) image->node().SetActive(i == type);
    }
}
