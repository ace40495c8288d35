/*
 * Runs the tweens of one world from pooled records that are addressed by index and generation.
 * Create takes a record from free_ and appends it to active_; RunPhase walks active_ in the tween
 * phase and takes a record through Start and Apply to Finish. Finish only marks the record dead
 * and raises its generation, and Recycle returns it to free_ after the walk, so indices and
 * references held across callbacks stay good. Kill and the handles' calls end tweens through the
 * same Finish.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/internal/TweenRecord.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace engine {

using tween_detail::Callbacks;
using tween_detail::Kind;
using tween_detail::Record;
using tween_detail::Stage;

// Records and callbacks are parallel arrays under one index, so an index that is good for RecordAt
// is good for CallbacksAt too.
struct TweenManager::Chunk {
    std::array<Record, kChunkSize> records;
    std::array<Callbacks, kChunkSize> callbacks;
};

namespace {

// Live managers by slot, so that a Tween handle finds its manager only while it exists (a handle
// may outlive its world). Slot 0 is never used.
struct ManagerSlot {
    TweenManager* manager = nullptr;
    // Raised when a manager goes, so handles of the old manager do not match a new one in the same
    // slot.
    uint32_t generation = 1;
};
std::vector<ManagerSlot>& ManagerSlots() {
    // One entry from the outset keeps slot 0 taken; a default Tween carries slot 0 and therefore
    // resolves to no manager.
    static std::vector<ManagerSlot> slots(1);
    return slots;
}

uint32_t NextRandom(uint32_t& state) { // xorshift32
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

} // namespace

TweenManager::TweenManager(World& world) : WorldService(world) {
    auto& slots = ManagerSlots();
    for (uint32_t i = 1; i < slots.size(); ++i)
        if (!slots[i].manager) {
            slot_ = i;
            break;
        }
    if (slot_ == 0) {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[slot_].manager = this;
    slotGeneration_ = slots[slot_].generation;
    world.Subscribe(FramePhase::Tweens, this);
}

TweenManager::~TweenManager() {
    GetWorld().Unsubscribe(this);
    ManagerSlot& slot = ManagerSlots()[slot_];
    slot.manager = nullptr;
    ++slot.generation;
}

TweenManager* TweenManager::FromSlot(uint32_t slot, uint32_t generation) {
    const auto& slots = ManagerSlots();
    if (slot == 0 || slot >= slots.size() || slots[slot].generation != generation)
        return nullptr;
    return slots[slot].manager;
}

ObjectId TweenManager::TargetOf(const Transform& transform) {
    return transform.GetEntity().GetId();
}

// ---------------------------------------------------------------------------------------------
// Records

Record& TweenManager::RecordAt(uint32_t index) const {
    // The high bits choose the chunk and the low eight the record in it: index 300 is chunk 1,
    // record 44.
    return chunks_[index >> kChunkBits]->records[index & (kChunkSize - 1)];
}

Callbacks& TweenManager::CallbacksAt(uint32_t index) const {
    return chunks_[index >> kChunkBits]->callbacks[index & (kChunkSize - 1)];
}

Record* TweenManager::Find(uint32_t index, uint32_t generation) const {
    if ((index >> kChunkBits) >= chunks_.size())
        return nullptr;
    Record& r = RecordAt(index);
    return r.generation == generation && (r.stage == Stage::Waiting || r.stage == Stage::Running) ? &r
                                                                                                  : nullptr;
}

Tween TweenManager::Create(Kind kind, ObjectId target, float duration) {
    if (free_.empty()) {
        // Chunks never move, so records stay put while callbacks make more tweens.
        const auto base = static_cast<uint32_t>(chunks_.size() * kChunkSize);
        chunks_.push_back(std::make_unique<Chunk>());
        // Both lists get room for every record that exists. Neither holds an index twice, so the
        // later push_back calls in Create and Recycle do not allocate until another chunk is
        // needed.
        free_.reserve(chunks_.size() * kChunkSize);
        active_.reserve(chunks_.size() * kChunkSize);
        for (uint32_t i = kChunkSize; i-- > 0;)
            free_.push_back(base + i);
    }
    const uint32_t index = free_.back();
    free_.pop_back();
    Record& r = RecordAt(index);
    // The generation outlives the reset; starting it over could make an old handle match the new
    // tween.
    const uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.stage = Stage::Waiting;
    r.kind = kind;
    r.duration = std::max(0.0f, duration);
    r.target = target;
    r.createdFrame = GetWorld().GetTime().frameCount;
    active_.push_back(index);
    ++live_;
    return Tween(slot_, slotGeneration_, index, generation);
}

void TweenManager::Recycle() {
    std::size_t out = 0;
    // Compacts in place and keeps the order of the survivors, which is the update order: 5, 6, 7
    // with 6 dead becomes 5, 7. It must not run during a walk, whose positions in active_ would
    // shift.
    for (uint32_t index : active_) {
        Record& r = RecordAt(index);
        if (r.stage == Stage::Dead) {
            // The callbacks go only now, never while one of them may be running.
            CallbacksAt(index) = Callbacks{};
            r.stage = Stage::Free;
            free_.push_back(index);
        } else {
            active_[out++] = index;
        }
    }
    active_.resize(out);
    dead_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Targets

bool TweenManager::TargetGone(const Record& r) const {
    return !r.target.IsEmpty() && ObjectRegistry::Find(r.target) == nullptr;
}

Transform* TweenManager::TransformOf(const Record& r) const {
    switch (r.kind) {
    case Kind::Scale:
    case Kind::AdditiveScale:
    case Kind::Shake:
        // Transform tweens are made from a transform, so their target is its entity.
        if (Object* o = ObjectRegistry::Find(r.target))
            return &static_cast<Entity*>(o)->GetTransform();
        return nullptr;
    default:
        return nullptr;
    }
}

// Runs f and turns an exception into a log entry and false. If one escaped from a callback in the
// walk, walking_ would stay set and every later RunPhase would return at once.
template <class F> bool TweenManager::Guarded(uint32_t index, const char* what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        const Record& r = RecordAt(index);
        Log::Error(std::string("a tween's ") + what + " failed: " + e.what(), ObjectRegistry::Find(r.target));
    } catch (...) {
        Log::Error(std::string("a tween's ") + what + " failed",
                   ObjectRegistry::Find(RecordAt(index).target));
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Making tweens

Tween TweenManager::ScaleTo(Transform& transform, glm::vec3 scale, float duration) {
    Tween t = Create(Kind::Scale, TargetOf(transform), duration);
    RecordAt(t.index_).to = scale;
    return t;
}

Tween TweenManager::ScaleBy(Transform& transform, glm::vec3 change, float duration) {
    Tween t = Create(Kind::AdditiveScale, TargetOf(transform), duration);
    RecordAt(t.index_).to = change;
    return t;
}

Tween TweenManager::ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut) {
    Tween t = Create(Kind::Shake, TargetOf(transform), duration);
    Record& r = RecordAt(t.index_);
    r.to = strength;
    r.shakePoints = ShakePath::PointCount(r.duration, vibrato);
    r.randomness = randomness;
    r.snapping = snapping;
    r.fadeOut = fadeOut;
    // Drawn once and stored, because Apply builds the path anew at each update and needs the same
    // seed each time.
    r.seed = NextRandom(random_);
    return t;
}

Tween TweenManager::FloatTo(const Object& target, std::function<float()> getter,
                            std::function<void(float)> setter, float end, float duration) {
    // Checked before Create, so a throw leaves no half-made tween in active_. With both empty, the
    // getter is the one named.
    if (!getter || !setter)
        throw ArgumentMissingError(getter ? "setter" : "getter");
    Tween t = Create(Kind::Float, target.GetId(), duration);
    RecordAt(t.index_).to = glm::vec3(end);
    Callbacks& c = CallbacksAt(t.index_);
    c.getter = std::move(getter);
    c.setter = std::move(setter);
    return t;
}

Tween TweenManager::Value(float from, float to, float duration, std::function<void(float)> setter,
                          const Object* target) {
    if (!setter)
        throw ArgumentMissingError("setter");
    Tween t = Create(Kind::Value1, target ? target->GetId() : ObjectId{}, duration);
    RecordAt(t.index_).from = glm::vec3(from, 0.0f, 0.0f);
    RecordAt(t.index_).to = glm::vec3(to, 0.0f, 0.0f);
    CallbacksAt(t.index_).setter = std::move(setter);
    return t;
}

Tween TweenManager::Value(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter,
                          const Object* target) {
    if (!setter)
        throw ArgumentMissingError("setter");
    Tween t = Create(Kind::Value2, target ? target->GetId() : ObjectId{}, duration);
    // z is zero at both ends, so Start's three-component length equals the two-component one.
    RecordAt(t.index_).from = glm::vec3(from, 0.0f);
    RecordAt(t.index_).to = glm::vec3(to, 0.0f);
    CallbacksAt(t.index_).setter = std::move(setter);
    return t;
}

Tween TweenManager::Value(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter,
                          const Object* target) {
    if (!setter)
        throw ArgumentMissingError("setter");
    Tween t = Create(Kind::Value3, target ? target->GetId() : ObjectId{}, duration);
    RecordAt(t.index_).from = from;
    RecordAt(t.index_).to = to;
    CallbacksAt(t.index_).setter = std::move(setter);
    return t;
}

Tween TweenManager::DelayedCall(float delay, std::function<void()> call, const Object* target) {
    // The wait is the tween's duration rather than its delay, so a SetDelay on the handle adds to
    // it: a call after 2 s with a delay of 1 s runs at 3 s.
    Tween t = Create(Kind::Call, target ? target->GetId() : ObjectId{}, delay);
    CallbacksAt(t.index_).onComplete = std::move(call);
    return t;
}

// ---------------------------------------------------------------------------------------------
// Values

void TweenManager::Apply(uint32_t index, float e) {
    Record& r = RecordAt(index);
    switch (r.kind) {
    case Kind::Scale:
        if (Transform* t = TransformOf(r))
            t->localScale = r.from + (r.to - r.from) * e;
        break;
    case Kind::AdditiveScale:
        if (Transform* t = TransformOf(r)) {
            // For this kind, from holds the part added so far, and only the difference goes onto
            // the scale. With a change of 1, e = 0.25 adds 0.25 and e = 0.75 then adds 0.5, so
            // what others do to the scale in between is kept.
            const glm::vec3 added = r.to * e;
            t->localScale += added - r.from;
            r.from = added;
        }
        break;
    case Kind::Shake:
        if (Transform* t = TransformOf(r))
            t->localPosition =
                r.from +
                ShakePath(r.to, r.shakePoints, r.randomness, r.fadeOut, r.seed, r.snapping).OffsetAt(e);
        break;
    case Kind::Float:
    case Kind::Value1: {
        const float v = r.from.x + (r.to.x - r.from.x) * e;
        // The alternative of setter must match the kind: 1, 2 and 3 take float, vec2 and vec3. If
        // the setter throws on the end value, the tween is already over and this Finish returns at
        // once.
        if (!Guarded(index, "setter", [&] { std::get<1>(CallbacksAt(index).setter)(v); }))
            Finish(index, false);
        break;
    }
    case Kind::Value2: {
        const glm::vec2 v = glm::vec2(r.from) + (glm::vec2(r.to) - glm::vec2(r.from)) * e;
        if (!Guarded(index, "setter", [&] { std::get<2>(CallbacksAt(index).setter)(v); }))
            Finish(index, false);
        break;
    }
    case Kind::Value3: {
        const glm::vec3 v = r.from + (r.to - r.from) * e;
        if (!Guarded(index, "setter", [&] { std::get<3>(CallbacksAt(index).setter)(v); }))
            Finish(index, false);
        break;
    }
    case Kind::Call:
        break;
    }
}

void TweenManager::ApplyEnd(uint32_t index, bool started) {
    Record& r = RecordAt(index);
    switch (r.kind) {
    case Kind::AdditiveScale:
        Apply(index, 1.0f);
        break;
    case Kind::Shake:
        // Back to where it was at the start; a shake that never started never moved it.
        if (Transform* t = TransformOf(r); t && started)
            t->localPosition = r.from;
        break;
    case Kind::Call:
        break;
    default:
        // The end value itself, whatever the start: Apply(1) lands on it exactly.
        r.from = r.to;
        Apply(index, 1.0f);
        break;
    }
}

void TweenManager::ApplyFrom(uint32_t index, const glm::vec3* value) {
    Record& r = RecordAt(index);
    if (r.stage != Stage::Waiting || TargetGone(r))
        return;
    Callbacks& c = CallbacksAt(index);
    switch (r.kind) {
    case Kind::Scale:
        if (Transform* t = TransformOf(r)) {
            if (value) {
                r.from = *value;
            } else {
                // The ends are exchanged: with a current scale of 2 and an end value of 1, from
                // becomes 1 and to becomes 2, so the object jumps to 1 and returns to 2.
                r.from = r.to;
                r.to = t->localScale;
            }
        }
        break;
    case Kind::Float:
        if (value) {
            r.from = *value;
        } else {
            float current = 0.0f;
            if (!Guarded(index, "getter", [&] { current = c.getter(); })) {
                Finish(index, false);
                return;
            }
            r.from = r.to;
            r.to = glm::vec3(current);
        }
        break;
    case Kind::Value1:
    case Kind::Value2:
    case Kind::Value3:
        if (value)
            r.from = *value;
        else
            std::swap(r.from, r.to);
        break;
    default:
        return; // no start value to give
    }
    // From(float) fills all three components, so the unused ones are cleared. A Value2 tween to
    // (4, 5) with From(1) would otherwise give a speed-based length of sqrt(26) instead of 5,
    // since Start measures z as well.
    if (r.kind == Kind::Value1)
        r.from = glm::vec3(r.from.x, 0.0f, 0.0f);
    else if (r.kind == Kind::Value2)
        r.from.z = 0.0f;
    // Tells Start to keep this from instead of reading the scale or the getter. Applying at 0
    // shows the start value now, even while the delay still runs.
    r.fromSet = true;
    Apply(index, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Time

void TweenManager::Start(uint32_t index) {
    Record& r = RecordAt(index);
    Callbacks& c = CallbacksAt(index);
    // Set before the callbacks run, so the handle already reads as started inside the start
    // callback.
    r.stage = Stage::Running;
    r.elapsed = 0.0;
    switch (r.kind) {
    case Kind::Scale:
        if (!r.fromSet)
            if (Transform* t = TransformOf(r))
                r.from = t->localScale;
        break;
    case Kind::AdditiveScale:
        r.from = glm::vec3(0.0f);
        break;
    case Kind::Shake:
        if (Transform* t = TransformOf(r))
            r.from = t->localPosition;
        break;
    case Kind::Float:
        if (!r.fromSet) {
            float current = 0.0f;
            if (!Guarded(index, "getter", [&] { current = c.getter(); })) {
                Finish(index, false);
                return;
            }
            r.from = glm::vec3(current);
        }
        break;
    default:
        break;
    }
    // Until now duration holds a speed: 10 units at a speed of 5 become 2 s, and a speed of 0
    // gives a duration of 0, which completes at once. A shake is left out because its point count
    // was fixed from the duration at creation, a call because it has no length to measure.
    if (r.speedBased && r.kind != Kind::Shake && r.kind != Kind::Call) {
        const float speed = r.duration;
        float length;
        switch (r.kind) {
        case Kind::AdditiveScale:
            length = glm::length(r.to);
            break;
        case Kind::Float:
        case Kind::Value1:
            length = std::abs(r.to.x - r.from.x);
            break;
        default:
            length = glm::length(r.to - r.from);
            break;
        }
        r.duration = speed > 0.0f ? length / speed : 0.0f;
    }
    r.inverseDuration = r.duration > 0.0f ? 1.0 / static_cast<double>(r.duration) : 0.0;
    if (c.onStart) {
        // Moved out first: it runs once, and it may set another start callback on its own tween.
        std::function<void()> onStart = std::move(c.onStart);
        // A moved-from std::function may still hold something, so it is cleared by hand before the
        // call, in which a new one can be set.
        c.onStart = nullptr;
        Guarded(index, "start callback", onStart);
    }
}

void TweenManager::Advance(uint32_t index, double dt) {
    Record& r = RecordAt(index);
    // Finish raises the generation, so comparing it after Start shows whether the tween ended
    // inside. The record itself cannot be reused meanwhile, as Recycle waits for the end of the
    // walk.
    const uint32_t generation = r.generation;
    if (TargetGone(r)) {
        Finish(index, false);
        return;
    }
    double t = r.elapsed + dt;
    // While waiting, elapsed counts the delay. With a delay of 0.05, elapsed 0.04 and dt 0.02, t
    // is 0.06 and the 0.01 left over is the tween's own time; it is kept in t because Start resets
    // elapsed to 0.
    if (r.stage == Stage::Waiting) {
        if (t < static_cast<double>(r.delay)) {
            r.elapsed = t;
            return;
        }
        t -= static_cast<double>(r.delay);
        Start(index);
        // The start callback may have ended this tween, or destroyed its target.
        if (r.generation != generation)
            return;
        if (TargetGone(r)) {
            Finish(index, false);
            return;
        }
    }
    r.elapsed = t;
    if (t >= static_cast<double>(r.duration)) {
        Finish(index, true);
        return;
    }
    Apply(index, EaseValue(r.ease, static_cast<float>(t * r.inverseDuration), r.overshoot));
}

void TweenManager::Finish(uint32_t index, bool complete) {
    Record& r = RecordAt(index);
    // A second call on an ended record stops here, so it is neither counted twice nor has its
    // completion callback run again.
    if (r.stage != Stage::Waiting && r.stage != Stage::Running)
        return;
    // Kept because stage is overwritten below, and ApplyEnd must know whether a shake has read its
    // start position.
    const bool started = r.stage == Stage::Running;
    if (complete && TargetGone(r))
        complete = false; // nothing is done to, or on behalf of, a dead object
    // Over before the end value is set: a setter or callback that kills or completes this tween
    // again finds it inactive.
    r.stage = Stage::Dead;
    ++r.generation;
    // Keeps live_ plus dead_ equal to the length of active_, which the index leaves only in
    // Recycle.
    --live_;
    ++dead_;
    if (!complete)
        return;
    ApplyEnd(index, started);
    Callbacks& c = CallbacksAt(index);
    if (c.onComplete) {
        std::function<void()> onComplete = std::move(c.onComplete);
        c.onComplete = nullptr;
        Guarded(index, "completion callback", onComplete);
    }
}

void TweenManager::RunPhase(FramePhase phase) {
    // A nested run, say from a callback, would end in Recycle and shift active_ under the outer
    // loop, so it is refused.
    if (phase != FramePhase::Tweens || walking_)
        return;
    const Time& time = GetWorld().GetTime();
    const int64_t frame = time.frameCount;
    const double scaled = time.deltaTime, unscaled = time.unscaledDeltaTime;
    walking_ = true;
    // Tweens made by callbacks during the walk wait for the next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t index = active_[i];
        Record& r = RecordAt(index);
        if (r.stage != Stage::Waiting && r.stage != Stage::Running)
            continue;
        // A tween made earlier in this same frame gets no time yet, so with no delay it starts now
        // and moves from the next frame.
        const double dt = r.createdFrame == frame ? 0.0 : r.ignoreTimeScale ? unscaled : scaled;
        if (r.stage == Stage::Running) {
            // The common case, kept short: a started tween that moves on and does not end yet.
            const double t = r.elapsed + dt;
            Object* target = r.target.IsEmpty() ? nullptr : ObjectRegistry::Find(r.target);
            // A tween that ends now or has lost its target falls through to Advance. elapsed is
            // written only inside this branch, so dt is not added twice.
            if (t < static_cast<double>(r.duration) && (target || r.target.IsEmpty())) {
                r.elapsed = t;
                const float e = EaseValue(r.ease, static_cast<float>(t * r.inverseDuration), r.overshoot);
                if (r.kind == Kind::Scale)
                    static_cast<Entity*>(target)->GetTransform().localScale = r.from + (r.to - r.from) * e;
                else
                    Apply(index, e);
                continue;
            }
        }
        Advance(index, dt);
    }
    walking_ = false;
    if (dead_ > 0)
        Recycle();
}

// ---------------------------------------------------------------------------------------------
// Per target

int TweenManager::Kill(ObjectId target, bool complete) {
    int n = 0;
    // Only the tweens that exist now: those that completion callbacks make are left running.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t index = active_[i];
        const Record& r = RecordAt(index);
        // An empty id would match every tween without a target, so it is excluded.
        if (r.target == target && !target.IsEmpty() &&
            (r.stage == Stage::Waiting || r.stage == Stage::Running)) {
            Finish(index, complete);
            // Counts what this loop ended itself; a tween that a completion callback ended first
            // is skipped by the stage test.
            ++n;
        }
    }
    return n;
}

void TweenManager::KillAll(bool complete) {
    // Finish ignores records already dead, so no stage test is needed. The count is fixed up
    // front, or callbacks that make tweens would lengthen the loop.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i)
        Finish(active_[i], complete);
}

int TweenManager::CountTweens(ObjectId target) const {
    if (target.IsEmpty())
        return 0;
    int n = 0;
    for (uint32_t index : active_) {
        const Record& r = RecordAt(index);
        if (r.target == target && (r.stage == Stage::Waiting || r.stage == Stage::Running))
            ++n;
    }
    return n;
}

} // namespace engine
