/*
 * Resolves a handle's four numbers to a live record at each call, so no pointer is kept that could
 * dangle. A call first finds the manager by slot and generation, then the record by index and
 * generation; if either lookup fails, settings return the handle unchanged and queries say false.
 * Simple settings write the record directly, while start values, callbacks and endings go through
 * the manager.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/internal/TweenRecord.h"

#include <algorithm>
#include <utility>

namespace engine {

using tween_detail::Stage;

TweenManager* Tween::Manager() const {
    return TweenManager::FromSlot(managerSlot_, managerGeneration_);
}

tween_detail::Record* Tween::Find() const {
    TweenManager* m = Manager();
    return m ? m->Find(index_, generation_) : nullptr;
}

bool Tween::IsActive() const {
    return Find() != nullptr;
}

bool Tween::IsStarted() const {
    const tween_detail::Record* r = Find();
    return r && r->stage == Stage::Running;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (tween_detail::Record* r = Find()) {
        r->ease = ease;
        r->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Only a waiting record takes a delay: once Start has run, elapsed counts the tween's own
    // time.
    if (tween_detail::Record* r = Find(); r && r->stage == Stage::Waiting)
        r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (tween_detail::Record* r = Find(); r && r->stage == Stage::Waiting)
        r->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (tween_detail::Record* r = Find())
        r->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::From() {
    // A record found here proves that the manager exists, so the second lookup needs no null
    // check.
    if (Find())
        Manager()->ApplyFrom(index_, nullptr);
    return *this;
}

Tween& Tween::From(float value) {
    return From(glm::vec3(value));
}

Tween& Tween::From(glm::vec2 value) {
    return From(glm::vec3(value, 0.0f));
}

Tween& Tween::From(glm::vec3 value) {
    if (Find())
        Manager()->ApplyFrom(index_, &value);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (Find())
        Manager()->CallbacksAt(index_).onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Find())
        Manager()->CallbacksAt(index_).onComplete = std::move(callback);
    return *this;
}

void Tween::Kill() {
    if (Find())
        Manager()->Finish(index_, false);
}

void Tween::Complete() {
    if (Find())
        Manager()->Finish(index_, true);
}

} // namespace engine
