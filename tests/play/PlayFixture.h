/*
 * Builds a small playable scene in code, so that tests of the play logic need neither the shipped
 * scene nor the shipped levels. SetUp prepares the process-wide state (preferences, random seed,
 * configuration) and then BuildField creates the objects and wires them into the controller, the
 * holders and the screen. A test adds models with AddModel, puts the game into its running state
 * with StartPlay, and moves time on with Frames or Seconds. ScreenOf gives the points to press,
 * and KindsUnder reads back which models a holder has. The configuration is static and outlives
 * each test, so TearDown empties it again.
 */
#pragma once

#include "core/GameComponents.h"
#include "core/Qel_GameSound.h"
#include "core/UI_Config.h"
#include "engine/audio/Audio.h"
#include "engine/automation/GameHost.h"
#include "engine/device/Device.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Random.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Model.h"
#include "play/UI_Play_Find_Item.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A small play field built in code: the controller, the holders, `boxes` goal boxes, a camera
// looking straight down on a floor, and the kinds 1..14 with the shipped model templates.
class PlayFixture : public ::testing::Test {
protected:
    // BuildField uses this both for the screen's box limit and for the number of boxes it creates,
    // so the two cannot drift apart.
    static constexpr int kBoxes = 3;

    // The order matters. The resource root and the in-memory store have to be in place before the
    // UI_Config component is added, because adding it loads content. The kinds and the empty level
    // lists come after that load, which would otherwise overwrite them, and the field is built
    // last, over the final configuration.
    void SetUp() override {
        if (const char* root = std::getenv("HEAPHUNT_RESOURCES")) engine::Resources::SetRoot(root);
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        RegisterGameComponents();
        // The root loads the shipped content; the tests put their own in its place below.
        host.scene().CreateObject("UI_Config")->AddComponent<UI_Config>();
        // A fixed seed makes the random draws the same on each run of a test.
        engine::Random::Seed(11);
        // Played sounds and vibrations are collected behind static calls, so leftovers of an
        // earlier test are thrown away here. A test that drains them later then sees just what it
        // caused itself.
        engine::Audio::DrainPlayed();
        engine::Device::DrainVibrations();
        SetKinds();
        UI_Config::levelConfig.levels.clear();
        UI_Config::specialLevelList.clear();
        UserData::SetRecentLevel(1);
        BuildField();
    }

    // The scene goes away with the fixture, but these static lists do not. Left filled, they would
    // carry this test's levels and kinds into the next one.
    void TearDown() override {
        UI_Config::levelConfig.levels.clear();
        UI_Config::specialLevelList.clear();
        UI_Config::modelConfig.model.clear();
    }

    static void SetKinds() {
        static const char* names[] = {"Duck",  "Rocket",   "Teddy", "Robot", "Car",   "Ball",  "Drum",
                                      "Train", "Airplane", "Boat",  "Dice",  "Donut", "Apple", "Cupcake"};
        UI_Config::modelConfig.model.clear();
        // Ids count from 1 and the names from 0, hence the id - 1. Id 1 gets "Sprites/Models/Duck"
        // and id 14 gets "Prefabs/Models/Cupcake" from names[13]. A longer loop needs a longer
        // name table, or it reads past the end.
        for (int id = 1; id <= 14; ++id) {
            ModelData d;
            d.id = id;
            d.sprite = std::string("Sprites/Models/") + names[id - 1];
            d.prefab = std::string("Prefabs/Models/") + names[id - 1];
            UI_Config::modelConfig.model.push_back(d);
        }
    }

    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        return host.scene().CreateObject(name, parent);
    }

    void BuildField() {
        engine::GameObject* field = Make("Field");
        game = field->AddComponent<Qel_Game>();
        tra = field->AddComponent<Qel_GameTra>();
        tra->m_Model_Tra = Make("Models", field);
        tra->m_Target_Tra = Make("Targets", field);
        tra->m_DestroyModel_Tra = Make("Leaving", field);
        tra->m_Effect_Tra = Make("Effects", field);
        engine::GameObject* walls = Make("Walls", field);
        Make("Normal", walls);
        Make("Wide", walls);
        tra->m_Wall_Tra = walls;
        engine::GameObject* capsule = Make("Capsule", field);
        capsule->SetActive(false);
        tra->m_MouseCapsule_Obj = capsule;

        engine::GameObject* plane = Make("Plane", field);
        plane->SetLayer(engine::Layers::NameToLayer("Plane"));
        auto* floor = plane->AddComponent<engine::BoxCollider>();
        // The box is 1 high and its center is 0.5 below the object, so the top face lies at y = 0.
        // With a size of 60 it reaches from -30 to 30 in x and z.
        floor->center = {0, -0.5f, 0};
        floor->size = {60, 1, 60};
        tra->m_Plane_Obj = plane;

        camera = Make("Camera", field);
        camera->AddComponent<engine::Camera>();
        camera->SetPosition({0, 20, 0});
        camera->SetEulerAngles({90, 0, 0});
        game->m_Camera_Obj = camera;
        game->camera_StartPoss = {{0, 20, 0}, {0, 24, 0}};
        game->camera_GamePos = {0, 18, 0};
        game->camera_MoveScopes = {{0, 0}, {-6, 6}};
        game->modelStartPos = {0, 0.8f, 0};

        engine::GameObject* screen = Make("UI_Main");
        ui = screen->AddComponent<UI_Main>();
        ui->boxSpacing = 2;
        ui->maxBoxNum = kBoxes;
        ui->boxCapacity = 3;
        marker = Make("Marker", screen);
        for (const char* c : {"Ring", "Cross", "Tick"})
            Make(c, marker);
        marker->SetActive(false);
        ui->m_SelectModel_Obj = marker;
        engine::GameObject* row = Make("Boxes", field);
        row->SetPosition({0, 1, 0});
        // Each pass builds Box > Stand > Slot, with Picture and Tick below the slot. The two lists
        // filled here run in parallel: entry i of m_Find_Tra, entry i of m_BoxModel_Tra and the
        // item with index i belong to the same box, so they must be appended in the same pass.
        for (int i = 0; i < kBoxes; ++i) {
            engine::GameObject* body = Make("Box" + std::to_string(i), row);
            engine::GameObject* stand = Make("Stand", body);
            engine::GameObject* slot = Make("Slot", stand);
            auto* item = slot->AddComponent<UI_Play_Find_Item>();
            item->index = i;
            engine::GameObject* picture = Make("Picture", slot);
            picture->AddComponent<engine::SpriteRenderer>();
            item->m_Model_Img = picture;
            item->m_TickImg_Obj = Make("Tick", slot);
            // The slot starts hidden together with its picture and tick. "Collected" hangs from
            // the box body and not from the slot, so it stays active.
            slot->SetActive(false);
            ui->m_Find_Tra.emplace_back(slot);
            tra->m_BoxModel_Tra.emplace_back(Make("Collected", body));
        }

        engine::GameObject* sound = Make("Sound");
        auto* player = sound->AddComponent<Qel_GameSound>();
        player->m_PlaySound_Obj = sound;
        player->selectModel_Clip_Tick =
            std::make_shared<engine::AudioClip>(engine::AudioClip{"Sounds/Tick", 0.2f});
        player->selectModel_Clip_Fail =
            std::make_shared<engine::AudioClip>(engine::AudioClip{"Sounds/Fail", 0.3f});
    }

    // A still sphere model of `kind` under a holder, pickable by the casts.
    Qel_Model* AddModel(int kind, bool target, engine::Vec3 pos) {
        // The target flag picks the holder, and the same flag goes to Init below, so the model's
        // place in the scene and its own state agree. The holders come from BuildField, which has
        // to run first.
        engine::GameObject* g =
            Make("Model" + std::to_string(kind), target ? tra->m_Target_Tra.Get() : tra->m_Model_Tra.Get());
        g->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        // A kinematic body is not moved by gravity or contacts, so the model stays at the given
        // position while frames run.
        g->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* m = g->AddComponent<Qel_Model>();
        m->colliderType = ColliderType::Sphere;
        m->Init(kind, target, pos, g->parent(), 1);
        return m;
    }

    // The play state of a running level with these kinds in the boxes and the queue.
    void StartPlay(std::vector<int> boxes, std::vector<int> queue = {}) {
        // The parameters are moved from here, which is why the loops below go over the game's own
        // lists.
        game->boxIDList = std::move(boxes);
        game->targetIDList = std::move(queue);
        // The count is set to 1, not raised, so a kind listed more than once still counts 1.
        // StartPlay({3, 3}, {3}) leaves targetNumDict[3] at 1.
        for (int k : game->boxIDList)
            game->targetNumDict[k] = 1;
        for (int k : game->targetIDList)
            game->targetNumDict[k] = 1;
        game->gameState = GameState::Playing;
        ui->curLevelTime = static_cast<float>(game->levelTime); // the clock runs while picking does
        ui->isStart = true;
    }

    engine::Vec2 ScreenOf(engine::Vec3 world) const {
        // The projected point also has a depth, which is dropped because a screen position needs
        // just x and y.
        engine::Vec3 p = camera->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    void Frames(int n) { host.RunFrames(n); }
    // Time runs at 60 frames a second, and the added 0.5 rounds to the nearest frame where the
    // cast alone would cut off. 0.33 seconds is 19.8 frames and runs 20.
    void Seconds(float s) { host.RunFrames(static_cast<long long>(s * 60 + 0.5f)); }

    static LevelData Record(int level, int type, std::string ids, std::string nums, std::string targets,
                            std::string targetNums, int row = 5, int col = 5) {
        LevelData d;
        d.mode = 1;
        d.level = level;
        d.type = type;
        // The time follows from the level number, so level 7 gets 107 and a test can tell from the
        // time which record was used.
        d.levelTime = 100 + level;
        d.triesNum = 3;
        d.modelScale = 1;
        d.modelRow = row;
        d.modelCol = col;
        d.modelIDs = std::move(ids);
        d.modelNums = std::move(nums);
        d.targetIDs = std::move(targets);
        d.targetNums = std::move(targetNums);
        return d;
    }

    static std::vector<int> KindsUnder(const engine::GameObject* holder) {
        std::vector<int> kinds;
        // Children already marked for destruction can still be in the list, so they are skipped,
        // as are children without a model component. The result keeps the order of the children
        // and repeats a kind for each model of it.
        for (const auto& c : holder->children())
            if (!c->IsDestroying())
                if (auto* m = c->GetComponent<Qel_Model>()) kinds.push_back(m->modelID);
        return kinds;
    }

    engine::GameHost host;
    // These point into the host's scene and own nothing. BuildField fills them, so they are null
    // until SetUp has run.
    Qel_Game* game = nullptr;
    Qel_GameTra* tra = nullptr;
    UI_Main* ui = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* marker = nullptr;
};
