#pragma once

#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class FrameLoop;
class GameObject;

// Owns and advances every tween. It hooks itself into a frame loop, which advances it once a
// frame after the sequences resume, on scaled time: at time scale 0 every tween stands still.
// A tween begins in the frame it is made, after that frame's updates, and its time runs from
// the next frame on, the same clock that a wait started beside it uses.
class TweenManager {
public:
    explicit TweenManager(FrameLoop& loop);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the running game: the one made last. Throws when there is none, which is
    // a set-up fault of the program or the test.
    static TweenManager& Current();

    // Tweens of an object's transform: world position, local position, local scale.
    Tweener& Move(GameObject* object, Vec3 end, float duration);
    Tweener& LocalMove(GameObject* object, Vec3 end, float duration);
    Tweener& Scale(GameObject* object, Vec3 end, float duration);
    Tweener& Scale(GameObject* object, float end, float duration);

    // A tween of any value of `target` (a game object or a component), read and written
    // through `get` and `set`. It stops quietly when `target` is destroyed, so the getter and
    // setter may use it freely.
    Tweener& To(Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                float duration);
    Tweener& To(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                float duration);
    Tweener& To(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                float duration);
    Tweener& To(Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                float duration);

    Sequence& CreateSequence();

    // Stops every tween and sequence of `target` (for a game object, also those of its
    // components) without running completion callbacks. Answers how many stopped.
    int Kill(const Object* target);

    // Advances every running tween by dt seconds; the frame loop calls it.
    void Update(float dt);

private:
    friend class Sequence;

    template <class T>
    Tweener& Make(Object* target, std::function<T()> get, std::function<void(T)> set, T end, float duration);
    // Hands a tween over to a sequence.
    std::unique_ptr<Tween> Release(Tween& tween);

    static inline TweenManager* current_ = nullptr;
    std::vector<std::unique_ptr<Tween>> tweens_; // slots of tweens handed over are left empty
    std::shared_ptr<bool> alive_;                // lets the loop's hook outlive this manager
};

} // namespace engine
