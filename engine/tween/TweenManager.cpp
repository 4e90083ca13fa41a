/*
 * Creates tweens, keeps them in tweens_ and advances them from a frame hook. The factory methods
 * end in Make or CreateSequence, which append to the list and return a reference for chaining
 * settings. Kill only marks tweens and Release only empties a slot; Update alone shortens the
 * list, after its pass. That lets a completion callback create, kill or hand over tweens while
 * Update is still walking the list.
 */
#include "engine/tween/TweenManager.h"

#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/ValueTween.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

TweenManager::TweenManager(FrameLoop& loop) : alive_(std::make_shared<bool>(true)) {
    // The loop may call the hook after this manager is destroyed. alive_ is gone by then, so the
    // weak pointer has expired and the hook returns without touching the dangling this.
    loop.AddFrameHook([this, alive = std::weak_ptr<bool>(alive_)](float dt) {
        if (!alive.expired()) Update(dt);
    });
    current_ = this;
}

TweenManager::~TweenManager() {
    // A manager made later may have taken over current_, and its entry must stay.
    if (current_ == this) current_ = nullptr;
}

TweenManager& TweenManager::Current() {
    if (!current_) throw std::logic_error("no tween manager has been set up");
    return *current_;
}

template <class T>
Tweener& TweenManager::Make(Object* target, std::function<T()> get, std::function<void(T)> set, T end,
                            float duration) {
    auto tween =
        std::make_unique<ValueTween<T>>(*this, target, std::move(get), std::move(set), end, duration);
    // Stays valid after the move and when the vector grows, because the tween itself keeps its
    // heap address.
    Tweener& ref = *tween;
    tweens_.push_back(std::move(tween));
    return ref;
}

// The lambdas hold a bare pointer; ValueTween checks TargetGone before it calls them, so they do
// not run on a destroyed object.
Tweener& TweenManager::Move(GameObject* object, Vec3 end, float duration) {
    return Make<Vec3>(
        object, [object] { return object->position(); }, [object](Vec3 p) { object->SetPosition(p); }, end,
        duration);
}

Tweener& TweenManager::LocalMove(GameObject* object, Vec3 end, float duration) {
    return Make<Vec3>(
        object, [object] { return object->localPosition(); },
        [object](Vec3 p) { object->SetLocalPosition(p); }, end, duration);
}

Tweener& TweenManager::Scale(GameObject* object, Vec3 end, float duration) {
    return Make<Vec3>(
        object, [object] { return object->localScale(); }, [object](Vec3 s) { object->SetLocalScale(s); },
        end, duration);
}

Tweener& TweenManager::Scale(GameObject* object, float end, float duration) {
    return Scale(object, Vec3{end, end, end}, duration);
}

Tweener& TweenManager::To(Object* target, std::function<float()> get, std::function<void(float)> set,
                          float end, float duration) {
    return Make(target, std::move(get), std::move(set), end, duration);
}

Tweener& TweenManager::To(Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                          float duration) {
    return Make(target, std::move(get), std::move(set), end, duration);
}

Tweener& TweenManager::To(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                          float duration) {
    return Make(target, std::move(get), std::move(set), end, duration);
}

Tweener& TweenManager::To(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                          Color end, float duration) {
    return Make(target, std::move(get), std::move(set), end, duration);
}

Sequence& TweenManager::CreateSequence() {
    auto sequence = std::make_unique<Sequence>(*this);
    Sequence& ref = *sequence;
    tweens_.push_back(std::move(sequence));
    return ref;
}

// A sequence counts as one however many steps it holds, and one matching step is enough to stop
// all of it.
int TweenManager::Kill(const Object* target) {
    int killed = 0;
    for (auto& t : tweens_) {
        if (!t || !t->IsActive() || !t->Targets(target)) continue;
        t->Kill();
        ++killed;
    }
    return killed;
}

void TweenManager::Update(float dt) {
    long long frame = Time::frameCount();
    // Only the tweens present now: those made by a callback during this pass begin next frame.
    size_t count = tweens_.size();
    // Walks by index because a callback may append to tweens_ and reallocate it, which would
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (!t) continue;
        // A tween made earlier in this frame gets a zero step, so it begins and shows its start
        // now; with dt = 0.016 next frame it then stands at 0.016.
        double step = t->bornFrame_ == frame ? 0.0 : dt;
        t->AdvanceTo(t->elapsed_ + step);
    }
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t || !t->IsActive(); });
}

std::unique_ptr<Tween> TweenManager::Release(Tween& tween) {
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [&tween](auto& t) { return t.get() == &tween; });
    if (it == tweens_.end()) return nullptr;
    // Leaves a null slot instead of erasing, so the positions Update is counting through do not
    // shift.
    return std::move(*it);
}

} // namespace engine
