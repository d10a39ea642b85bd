#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/ui/UiBase.h"
#include "game/ui/UiManager.h"

// The panel singleton every panel class follows, once: `class UiTip : public UiPanel<UiTip>`
// with `static inline const std::string LoadPath = PanelUrl("UiTip");`.
//
// `Ins()` returns the live panel, or loads the template `T::LoadPath` through the manager, takes
// the T on its root (adding one when the template lacks it), and runs `Init` on it: once per
// instantiation, before the first Show. A destroyed panel reads as absent, so the `Ins()` after
// a teardown builds a fresh one. Null when no manager exists or the template is missing.
template <class T>
class UiPanel : public UiBase {
  public:
    static inline eng::Handle<T> _ins;

    static T* Ins() {
        if (T* live = _ins.get()) return live;
        UiManager* manager = UiManager::_instance.get();
        if (!manager) {
            eng::Log::Error("UiManager: no manager for " + T::LoadPath);
            return nullptr;
        }
        eng::Node* root = manager->LoadUi(T::LoadPath, false);
        if (!root) return nullptr;
        T* panel = root->GetComponent<T>();
        if (!panel) panel = &root->AddComponent<T>();
        _ins = panel;
        panel->Init(*root);
        return panel;
    }

  protected:
    // The teardown of a panel that does not survive its Hide: deactivate, forget, unload.
    void HideAndUnload() {
        UiBase::Hide();
        _ins.reset();
        if (UiManager* manager = UiManager::_instance.get()) manager->UnLoadPanel(T::LoadPath);
    }
};

// The template url of a panel in the game's templates folder.
inline std::string PanelUrl(const std::string& name) {
    return "Assets/Vorella/Templates/" + name + ".json";
}
