/*
 * Hands the kinds waiting in targetIDList to the goal boxes and marks the models that the boxes
 * now ask for. OnInit_Box fills the boxes when a level is built, and NewBoxTargetID later gives
 * one box the next kind. targetIDList works as a queue, and entry i of boxIDList belongs to box i
 * on the main screen.
 */
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Model.h"
#include "play/UI_Play_Find_Item.h"
#include "screens/UI_Main.h"

#include <algorithm>

namespace {
constexpr float kBoxHeight = 0.01f;
constexpr float kBoxDepth = -12.0f;
} // namespace

UI_Play_Find_Item* Qel_Game::FindItem(int index) const {
    UI_Main* ui = UI_Main::instance;
    if (!ui || index < 0 || index >= static_cast<int>(ui->m_Find_Tra.size())) return nullptr;
    engine::GameObject* slot = ui->m_Find_Tra[static_cast<size_t>(index)].Get();
    return slot ? slot->GetComponent<UI_Play_Find_Item>() : nullptr;
}

void Qel_Game::OnInit_Box() {
    UI_Main* ui = UI_Main::instance;
    float M = ui ? ui->maxBoxNum : 0;
    float spacing = ui ? ui->boxSpacing : 0;
    auto q = static_cast<float>(targetIDList.size());
    // At least as many kinds as boxes: each box takes one from the front and the rest wait. With 4
    // boxes at spacing 2 they stand at x -3, -1, 1 and 3.
    if (M <= q) {
        for (int i = 0; static_cast<float>(i) < M; ++i) {
            boxIDList.push_back(targetIDList.front());
            targetIDList.erase(targetIDList.begin());
            if (UI_Play_Find_Item* item = FindItem(i))
                item->startPos = {spacing * static_cast<float>(i) - (M - 1) * spacing * 0.5f, kBoxHeight,
                                  kBoxDepth};
        }
    } else {
        // Fewer kinds than boxes: only q boxes are placed, centred among themselves. Three at
        // spacing 2 stand at -2, 0 and 2.
        for (int i = 0; static_cast<float>(i) < q; ++i) {
            boxIDList.push_back(targetIDList[static_cast<size_t>(i)]);
            if (UI_Play_Find_Item* item = FindItem(i))
                item->startPos = {spacing * static_cast<float>(i) + spacing * (1 - q) * 0.5f, kBoxHeight,
                                  kBoxDepth};
        }
        targetIDList.clear();
    }
    MarkShownTargets();
}

void Qel_Game::NewBoxTargetID(int index) {
    // With no kind waiting, the box keeps its old entry, so boxIDList never shrinks here.
    if (targetIDList.empty() || index < 0 || index >= static_cast<int>(boxIDList.size())) return;
    boxIDList[static_cast<size_t>(index)] = targetIDList.front();
    targetIDList.erase(targetIDList.begin());
    MarkShownTargets();
}

// Only ever sets the mark; models of kinds still waiting are left as they are until a box takes
// their kind.
void Qel_Game::MarkShownTargets() {
    Qel_GameTra* tra = Qel_GameTra::instance;
    if (!tra || !tra->m_Target_Tra) return;
    for (const auto& child : tra->m_Target_Tra->children()) {
        Qel_Model* model = child->GetComponent<Qel_Model>();
        if (model && std::find(boxIDList.begin(), boxIDList.end(), model->modelID) != boxIDList.end())
            model->isTarget = true;
    }
}
