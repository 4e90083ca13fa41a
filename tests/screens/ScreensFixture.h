#pragma once

#include "GameFixture.h"
#include "core/UI_Config.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "ui/UIID.h"
#include "ui/UIManager.h"
#include "ui/UIParent.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// The application root over a fresh in-memory profile at a fixed local time, and a screen
// manager whose slots the test fills with the panels it needs. Panels are built inactive, so
// their fields are set before they wake, as a scene file would set them.
class ScreensTest : public GameFixture {
protected:
    void SetUp() override {
        ResetServices(5);
        config = scene.CreateObject("UI_Config")->AddComponent<UI_Config>();
        manager = scene.CreateObject("UIManager")->AddComponent<UIManager>();
        manager->Uis.resize(static_cast<size_t>(UIID::UI_None));
    }
    template <class P> P* AddPanel(UIID id) {
        engine::GameObject* g = scene.CreateObject(UIIDName(id));
        g->SetActive(false);
        manager->Uis[static_cast<size_t>(id)] = g;
        return g->AddComponent<P>();
    }
    // A panel that only shows whether it was opened.
    engine::GameObject* AddPlainPanel(UIID id) { return AddPanel<UIParent>(id)->gameObject(); }
    bool IsOpen(UIID id) const {
        engine::GameObject* g = UIManager::GetUi(id);
        return g && g->activeSelf();
    }

    engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        return scene.CreateObject(name, parent);
    }
    engine::Text* Label(engine::GameObject* parent, const std::string& name) {
        return Child(parent, name)->AddComponent<engine::Text>();
    }
    engine::GameObject* ButtonObj(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* g = Child(parent, name);
        g->AddComponent<engine::Button>();
        return g;
    }
    static void Click(engine::GameObject* button) {
        button->GetComponent<engine::Button>()->onClick.Invoke();
    }

    UI_Config* config = nullptr;
    UIManager* manager = nullptr;
};
