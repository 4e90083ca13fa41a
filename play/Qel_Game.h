#pragma once

#include "core/LevelData.h"
#include "core/ModelData.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "play/GameState.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Template;
struct Sprite;
} // namespace engine

class UI_Play_Find_Item;

// The play-field controller: builds the field of the current level, keeps the goal
// collections the boxes take their kinds from, and moves the camera.
class Qel_Game : public engine::Component {
public:
    static inline Qel_Game* instance = nullptr;

    // Camera.
    engine::Handle<engine::GameObject> m_Camera_Obj;
    std::vector<engine::Vec3> camera_StartPoss;
    engine::Vec3 camera_GamePos;
    // How wide a strip of the table the camera sees across the middle of the screen during play,
    // whatever the screen's shape; 0 keeps the places as they are.
    float camera_ViewWidth = 0;
    std::vector<engine::Vec2> camera_MoveScopes;
    bool isCameraMove = false;

    // Level build.
    engine::Vec3 modelStartPos;
    float modelInterval = 1.5f;
    GameState gameState = GameState::Main;
    int level = 1;
    int curLevel = 1;
    int levelType = 0;
    int levelTime = 600;
    int triesNum = 3;
    std::vector<engine::Vec3> modelPos_List;
    std::vector<int> targetIDList;
    std::vector<int> targetNumList;
    std::vector<engine::Handle<engine::GameObject>> targetObjList;
    std::vector<int> boxIDList;
    std::map<int, int> targetNumDict;
    std::vector<ModelData> modelDataList;
    int curProblemNum = 0;

    // Pictures and effect templates.
    std::vector<std::shared_ptr<const engine::Sprite>> m_Prop_Sprites;
    std::vector<std::shared_ptr<const engine::Template>> m_AwardIcon_Objs;
    // The screen node the award icons fly under: this controller's own node is in the 3D world.
    engine::Handle<engine::GameObject> m_AwardIcon_Tra;
    std::shared_ptr<const engine::Template> m_AddPower_Obj;
    std::shared_ptr<const engine::Template> m_AddCoolTime_Obj;
    std::shared_ptr<const engine::Template> m_Magnet_Obj;
    std::shared_ptr<const engine::Template> m_AddLevelTime_Obj;
    std::shared_ptr<const engine::Template> m_AddStar_Obj;
    std::shared_ptr<const engine::Template> m_FailEffect_Obj;
    int failShakeType = 8;

    static void Reflect(engine::Fields<Qel_Game>& f);
    const char* TypeName() const override { return "Qel_Game"; }
    ~Qel_Game() override;

    // Level build.
    void Init() { OnCreateModel(); }
    void OnCreateModel();
    void OnCreate_Model();
    void OnCreate_RandomModel();
    void GetModelPosList(int row, int col, int sum, engine::Vec3 startPos);
    void OnGame_Start();
    const std::optional<LevelData>& heldLevelData() const { return levelData; }

    // Target models.
    void OnAddTargetObjList(engine::GameObject* obj);
    void OnRemoveTargetObjList(engine::GameObject* obj);

    // Goal boxes.
    void OnInit_Box();
    void NewBoxTargetID(int index);

    // Outcome.
    void OnGame_Pause() { gameState = GameState::Pause; }
    // A panel that paused play gives back the state it found, unless the level ended or was
    // left meanwhile.
    void OnGame_Resume(GameState found);
    // A timed sequence of the level lets play go on: never over a level that ended or was left.
    void OnGame_Continue();
    // A panel over the level holds it paused (pause, prop purchase, guide; open, not closing):
    // the level's timed sequences wait for it to close before play goes on (WaitForResume).
    static bool IsPlayHeld();
    void OnGame_Win();
    void OnGame_Fail();
    void OnGame_Relive();

    // Award flights: the award is stored at once, in the same profile commit as whatever paid
    // for it, and icons fly from `startPos` to the counter that shows it, which shows the new
    // value 0.7 s later. Nothing granted waits for the flight.
    void OnAddAwardAnim(int type, int num, engine::Vec3 startPos);
    engine::Task IOnAddAwardAnim(int type);

    // The magnet: pulls a share of the distractors to its two poles, left first.
    void OnMagnet(engine::Vec3 _leftPos, engine::Vec3 _rightPos);

    // Camera.
    void OnInit_Camera();
    void OnStartGame_Camera();
    void OnCamera_Move(float _val);
    // Where the camera stands for `pos` on this screen: moved along its view so that the play
    // place sees `camera_ViewWidth` across.
    engine::Vec3 FitToScreen(engine::Vec3 pos) const;
    // On a screen taller than the field is laid out for, the height it adds would be empty table
    // above and below the field: the tray grows deeper by it instead, towards the back, with its
    // front wall and the goal boxes where they are. How much deeper, in world units.
    void FitTrayToScreen();
    float trayDeepening() const { return trayDeepening_; }

protected:
    void Awake() override { instance = this; }

private:
    // The counter or button an award of `type` flies to; none when it is not there.
    static engine::GameObject* AwardDestination(int type);
    static void GrantAward(int type, int num);
    static void ShowAward(int type);

    // Picks the record to build from; false when there is none to hold.
    bool ChooseLevelData(int L);
    void HoldSpecialLevel();
    // Takes a free grid position at random; past the end of the grid the heap grows upward.
    engine::Vec3 TakeModelPos();
    engine::Vec3 GridPos(int k) const;
    // Spreads the grid's columns and rows over the floor inside the walls, so every heap covers
    // the tray whatever its record's grid; more columns or rows than toys of this scale fit side
    // by side wrap onto fewer, and the heap grows upward instead.
    void SpreadGridOverFloor(float scale);
    void PlaceModel(const ModelData* data, bool isTarget, engine::GameObject* holder, float scale);
    void MarkShownTargets();
    UI_Play_Find_Item* FindItem(int index) const;

    std::optional<LevelData> levelData;
    bool isCreate = false;
    // Every wall as the scene laid it out, before a tall screen deepened the tray.
    struct WallPose {
        engine::Handle<engine::GameObject> wall;
        engine::Vec3 localPosition, localScale;
        bool alongDepth = false; // runs from the front to the back, so it grows with the tray
    };
    std::vector<WallPose> wallPoses_;
    float trayDeepening_ = 0;
    int gridRow_ = 0, gridCol_ = 0, gridUsed_ = 0;
    engine::Vec3 gridStart_;
    engine::Vec3 gridSpacing_;
};
