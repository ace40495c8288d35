#pragma once
#include "engine/async/Routine.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldService.h"

#include <vector>

namespace engine {

// Runs the routines of one world: resumes them in the routine phase of each frame (and the
// end-of-frame waits in the end-of-frame phase), in the order they were started.
class RoutineScheduler final : public WorldService {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler() override;

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    int RunningCount() const;

    void RunPhase(FramePhase phase) override;
    void BeginWait(Routine::promise_type& promise, RoutineWait wait); // called by the waits

private:
    struct Entry {
        Routine::Handle handle;
        Handle<Component> owner;
        uint32_t epoch = 0;
        uint32_t id = 0;
        bool stopRequested = false; // stopped while it was running: ended once it yields
    };
    void ResumeAt(std::size_t index); // ends the routine when it finishes or was stopped meanwhile
    bool OwnerGone(const Entry& entry) const;
    bool Due(const Routine::promise_type& p, FramePhase phase) const;
    void Finish(Entry& entry);
    void Compact();

    std::vector<Entry> entries_;
    uint32_t nextId_ = 1;
    int walking_ = 0;        // resumes in progress; entries are compacted only at 0
    std::vector<uint32_t> running_; // ids of the routines whose frames are on the stack
};

} // namespace engine
