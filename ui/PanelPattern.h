#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <functional>

// The pieces every dialog panel repeats: its two eased layout objects played forwards on open
// and backwards on close, and its buttons bound to handlers.
void PlayPanelAnimations(const engine::Handle<engine::GameObject>& panel,
                         const engine::Handle<engine::GameObject>& ui, bool reverse);
// Does nothing when the object is missing or carries no button.
void BindClick(const engine::Handle<engine::GameObject>& obj, std::function<void()> handler);
void ShowObject(const engine::Handle<engine::GameObject>& obj, bool shown);
