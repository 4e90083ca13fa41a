#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Object.h"

#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Scene;
} // namespace engine

// One model of the heap as a player sees it: which kind it looks like, how much of it shows and
// where on the screen its visible part is.
struct SeenModel {
    engine::Handle<engine::GameObject> model;
    int kind = 0;
    float share = 0;  // visible sample points over all of its sample points
    engine::Vec2 aim; // the middle of its visible points on the screen, in canvas units
};

// What is on the screen this moment, read the way a player reads it: the kinds the goal boxes
// show, and the heap's models that enough of shows from the camera (sample points tested by rays
// against the other models of the heap, off-screen and covered-by-a-panel points not counting).
// The game's lists of wanted models are never read.
struct PlayerView {
    std::vector<int> wantedKinds;
    std::vector<SeenModel> models; // seen ones only, most visible first

    bool IsWanted(int kind) const;
    int WantedSeen() const;
    int DistractorsSeen() const { return static_cast<int>(models.size()) - WantedSeen(); }
    // How much of `model` shows, 0 when it is not seen.
    float ShareOf(const engine::GameObject* model) const;
};

// A player's eyes on the screen, and what the player keeps in mind: the kind a goal box showed
// stays wanted while the view has scrolled away from the box, until the box is seen again. The
// eyes also remember what each ray met: while nothing in the world moved and the camera stayed,
// a look again sees what the last one saw without asking again.
class PlayerEyes {
public:
    // A model counts as seen when at least `minShare` of its sample points show.
    PlayerView Look(engine::Scene& scene, float minShare);

private:
    void ReadBoxes(const engine::Camera& camera, PlayerView& view);

    // One model's sample points and, for each, whether its ray reached it (-1: not asked yet).
    struct Memo {
        std::vector<engine::Vec3> points;
        std::vector<signed char> reached;
    };
    struct Sight;
    void LookAt(const Sight& sight, engine::GameObject& model, float minShare, PlayerView& view);

    // The kind each goal box last showed, by box (a level's eyes are new: nothing in mind yet).
    std::unordered_map<const engine::GameObject*, int> boxKinds_;
    unsigned long long revision_ = 0; // of the physics world the memos hold
    engine::Vec3 eye_{};
    std::unordered_map<const engine::GameObject*, Memo> memos_;
};
