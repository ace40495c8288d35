#pragma once
// clang-format off
// The tween facility of one world: animations of a property from its value to another over a time,
// with an easing curve, advanced by the frame loop in its tween phase.
//
//   auto& tweens = world.GetService<engine::TweenManager>();
//   tweens.Kill(label->GetTransform());                       // what still runs on it stops there
//   tweens.ScaleTo(label->GetTransform(), 1.0f, 0.2f)         // uniform scale 1 in 0.2 s
//       .From(0.0f)                                           // from 0, set at once
//       .SetEase(engine::Ease::OutBack, 1.0f)
//       .SetDelay(index * 0.05f)
//       .OnStart([=] { button->SetInteractable(false); })
//       .OnComplete([=] { button->SetInteractable(true); });
//   tweens.ShakePosition(panel->GetTransform(), 0.5f, {10, 0, 0}, 20, 90.0f, true);
//   tweens.FloatTo(*group, &engine::CanvasGroup::GetAlpha, &engine::CanvasGroup::SetAlpha, 1.0f, 0.25f);
//   tweens.DelayedCall(clipSeconds, [=] { StopNotes(); }, this).SetIgnoreTimeScale();
//
// Timing
// - A tween made during a frame, before the tween phase, has its first update in that frame's
//   tween phase with no time passed (a start callback without delay runs before the frame is
//   drawn); one made later in a frame or between frames first moves with the next frame.
// - It waits out its delay, then starts: it reads its start value (unless From gave one), fixes its
//   duration (speed-based: the length of the change divided by the speed), runs its start callback
//   and moves; time left over from the delay counts towards the tween.
// - It completes in the first update at which its time reaches its duration: the end value is set
//   exactly, then its completion callback runs. A zero duration completes as it starts.
// - Game (scaled) time by default; real (unscaled) time with SetIgnoreTimeScale.
//
// Targets: a tween of a property has a target, the object whose property it changes (a transform's
// entity, a canvas group...); value tweens and delayed calls may name one. A tween whose target is
// destroyed ends silently at its next update (no callback runs, nothing touches the dead object),
// and Kill(target) reaches every tween of a target.
//
// Callbacks, getters and setters run on the main loop, in the tween phase or inside Kill and
// Complete. One that throws is logged; a getter or setter that throws ends its tween. Tweens are
// updated in the order they were made. Records are pooled: the per-frame update allocates nothing.
//
// Easing curves are read from editor data by name through EaseField.h.
//
// Depends on engine/core (objects, handles, the world's phases and services) and engine/reflection
// (easing names in stored fields).
// Not here: loops, sequences, paths, pausing, rotation tweens (a value tween through a setter
// serves).
// clang-format on
#include "engine/core/Object.h"
#include "engine/core/ObjectId.h"
#include "engine/core/WorldService.h"
#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Transform;

namespace tween_detail {
struct Callbacks;
enum class Kind : uint8_t;
} // namespace tween_detail

class TweenManager final : public WorldService {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;

    // Scale of a transform (localScale); the target is its entity.
    Tween ScaleTo(Transform& transform, glm::vec3 scale, float duration);
    Tween ScaleTo(Transform& transform, float uniformScale, float duration) {
        return ScaleTo(transform, glm::vec3(uniformScale), duration);
    }
    // Additive: adds `change` over the duration to whatever the scale is; several of these on one
    // transform add up, and a kill leaves what was added so far.
    Tween ScaleBy(Transform& transform, glm::vec3 change, float duration);

    // Shakes localPosition around where it is at the start and puts it back there at the end.
    // vibrato: swings a second; randomness: degrees of spread in each swing's direction (0 ... 180);
    // snapping: whole units; fadeOut: the swings shrink towards the end. Not speed-based.
    Tween ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                        float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

    // A float property of `target` through a getter (read at the start) and a setter. Both are
    // called only while the target exists, so they may hold a plain reference to it. An empty
    // getter or setter raises ArgumentMissingError (so does an empty setter of a value tween).
    Tween FloatTo(const Object& target, std::function<float()> getter, std::function<void(float)> setter,
                  float end, float duration);
    template <class T>
    Tween FloatTo(T& target, float (T::*getter)() const, void (T::*setter)(float), float end,
                  float duration) {
        static_assert(std::is_base_of_v<Object, T>, "a tween's target is an engine object");
        T* object = &target;
        return FloatTo(
            target, [object, getter] { return (object->*getter)(); },
            [object, setter](float value) { (object->*setter)(value); }, end, duration);
    }

    // Values from one to another through a setter. With a target, the tween ends with it.
    Tween Value(float from, float to, float duration, std::function<void(float)> setter,
                const Object* target = nullptr);
    Tween Value(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter,
                const Object* target = nullptr);
    Tween Value(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter,
                const Object* target = nullptr);

    // Runs `call` after `delay` seconds (its completion; a start callback runs on its first update).
    Tween DelayedCall(float delay, std::function<void()> call, const Object* target = nullptr);

    // Every tween of a target: killed (left where they are), or completed (end values set,
    // completion callbacks run, in the order the tweens were made). Returns how many.
    int Kill(ObjectId target, bool complete = false);
    int Kill(const Object& target, bool complete = false) { return Kill(target.GetId(), complete); }
    int Kill(const Transform& transform, bool complete = false) {
        return Kill(TargetOf(transform), complete);
    }
    void KillAll(bool complete = false);

    int CountTweens(ObjectId target) const; // waiting or running
    bool IsTweening(ObjectId target) const { return CountTweens(target) > 0; }
    bool IsTweening(const Object& target) const { return IsTweening(target.GetId()); }
    bool IsTweening(const Transform& transform) const { return IsTweening(TargetOf(transform)); }
    int ActiveCount() const { return live_; }

    void SetRandomSeed(uint32_t seed) { random_ = seed; } // of the shakes made from now on

    void RunPhase(FramePhase phase) override;

private:
    friend class Tween;
    struct Chunk;
    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;

    static ObjectId TargetOf(const Transform& transform);
    static TweenManager* FromSlot(uint32_t slot, uint32_t generation);

    Tween Create(tween_detail::Kind kind, ObjectId target, float duration);
    tween_detail::Record& RecordAt(uint32_t index) const;
    tween_detail::Callbacks& CallbacksAt(uint32_t index) const;
    tween_detail::Record* Find(uint32_t index, uint32_t generation) const;
    Transform* TransformOf(const tween_detail::Record& r) const; // nullptr for another kind of target
    bool TargetGone(const tween_detail::Record& r) const;

    void Advance(uint32_t index, double dt);
    void Start(uint32_t index);
    void Apply(uint32_t index, float eased);
    void ApplyEnd(uint32_t index, bool started);
    void ApplyFrom(uint32_t index, const glm::vec3* value); // nullptr: From()
    void Finish(uint32_t index, bool complete);
    template <class F> bool Guarded(uint32_t index, const char* what, F&& f); // false when f threw (logged)
    void Recycle();

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_; // record indices in the order the tweens were made
    int live_ = 0;
    int dead_ = 0; // ended, still in active_
    bool walking_ = false;
    uint32_t random_ = 0x2545F491u;
    uint32_t slot_ = 0;
    uint32_t slotGeneration_ = 0;
};

} // namespace engine
