/*
 * Keeps started routines in entries_ and resumes those whose wait is over when the world runs a
 * subscribed phase. Start and RunPhase both resume through ResumeAt; the routine's next wait calls
 * BeginWait, which records what Due tests later. Routine code may start or stop routines while it
 * runs, so Finish sometimes only marks an entry, and Compact does nothing until walking_ is back
 * at 0. A null handle marks an ended entry.
 */
#include "engine/async/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

RoutineScheduler::RoutineScheduler(World& world) : WorldService(world) {
    world.Subscribe(FramePhase::Routines, this);
    world.Subscribe(FramePhase::EndOfFrame, this);
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle)
            e.handle.destroy();
}

// Takes the coroutine frame over from the Routine, so from here it is either destroyed or owned by
// entries_. The returned id is empty when the routine was refused, or ended during its first run.
RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    if (!owner.GetEntity().IsActiveInHierarchy() || owner.IsDestroyed()) {
        Log::Warning("Routine couldn't be started because " + owner.GetEntity().GetName() + " is inactive", &owner);
        h.destroy();
        return {};
    }
    h.promise().scheduler = this;
    // The activation epoch is kept so that OwnerGone can tell when it has changed, even though the
    // component still exists.
    entries_.push_back(Entry{h, Handle<Component>(&owner), owner.ActivationEpoch(), nextId_++});
    const uint32_t id = entries_.back().id;
    ResumeAt(entries_.size() - 1);
    const bool running = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id && e.handle; });
    Compact();
    return running ? RoutineId{id} : RoutineId{};
}

void RoutineScheduler::BeginWait(Routine::promise_type& promise, RoutineWait wait) {
    promise.wait = wait;
    promise.sinceFrame = GetWorld().GetTime().frameCount;
}

void RoutineScheduler::ResumeAt(std::size_t index) {
    // Entries are only appended while a routine runs (compaction waits), so the index holds.
    Routine::Handle h = entries_[index].handle;
    Routine::promise_type& p = h.promise();
    p.wait = RoutineWait::None;
    p.condition = nullptr;
    running_.push_back(entries_[index].id);
    ++walking_;
    h.resume();
    --walking_;
    running_.pop_back();
    // Looked up again after the resume, because a routine started meanwhile may have made entries_
    // reallocate.
    Entry& entry = entries_[index];
    if (!h.done()) {
        // The id has left running_ by now, so Finish destroys the frame instead of marking it
        // again.
        if (entry.stopRequested)
            Finish(entry);
        return;
    }
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            Log::Error(std::string("a routine failed: ") + e.what(), entry.owner.Get());
        } catch (...) {
            Log::Error("a routine failed", entry.owner.Get());
        }
    }
    // A finished routine stays suspended at its final suspend point, which is why p.error was
    // still readable above and the frame has to be destroyed here.
    h.destroy();
    entry.handle = nullptr;
}

bool RoutineScheduler::OwnerGone(const Entry& entry) const {
    const Component* owner = entry.owner.Get();
    return !owner || owner->ActivationEpoch() != entry.epoch;
}

bool RoutineScheduler::Due(const Routine::promise_type& p, FramePhase phase) const {
    const Time& t = GetWorld().GetTime();
    // No frame check here: a wait begun in the routine phase of frame 7 can end in the
    // end-of-frame phase of frame 7.
    if (phase == FramePhase::EndOfFrame)
        return p.wait == RoutineWait::EndOfFrame;
    if (p.sinceFrame >= t.frameCount)
        return false; // a wait begun in this frame's routine phase is over next frame at the earliest
    switch (p.wait) {
    case RoutineWait::NextFrame: return true;
    case RoutineWait::GameTime: return t.time >= p.until;
    case RoutineWait::RealTime: return t.realtimeSinceStartup >= p.until;
    case RoutineWait::Condition: return !p.condition || p.condition();
    // End-of-frame waits land here during the routine phase and go on waiting.
    default: return false;
    }
}

void RoutineScheduler::RunPhase(FramePhase phase) {
    // Holds off compaction for the whole walk, so a routine that stops others can't shift the
    // entries under i.
    ++walking_;
    const std::size_t count = entries_.size(); // routines started during the walk wait for next frame
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].handle)
            continue;
        if (OwnerGone(entries_[i])) {
            Finish(entries_[i]);
            continue;
        }
        if (Due(entries_[i].handle.promise(), phase))
            ResumeAt(i);
    }
    --walking_;
    Compact();
}

// A coroutine may be destroyed only while it is suspended, hence the check for a running one.
void RoutineScheduler::Finish(Entry& entry) {
    if (std::find(running_.begin(), running_.end(), entry.id) != running_.end()) {
        entry.stopRequested = true; // its frame is on the stack; end it once it yields
        return;
    }
    if (entry.handle)
        entry.handle.destroy();
    entry.handle = nullptr;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& e : entries_)
        if (e.id == id.value && e.handle) {
            Finish(e);
            break;
        }
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.handle && e.owner.Get() == &owner)
            Finish(e);
    Compact();
}

// Includes a routine that was asked to stop but hasn't yielded yet, since its handle is still set.
int RoutineScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle != nullptr; }));
}

// Erasing moves later entries down, which would invalidate the indexes held by RunPhase and
// ResumeAt further up the stack.
void RoutineScheduler::Compact() {
    if (walking_ > 0)
        return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                   entries_.end());
}

} // namespace engine
