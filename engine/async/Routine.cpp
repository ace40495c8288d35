/*
 * Connects the co_await waits to the scheduler: each await_suspend stores what its wait needs in
 * the routine's promise, then has the scheduler record the kind of wait and the frame it began in.
 * The free functions forward to the RoutineScheduler service of the owner's world.
 */
#include "engine/async/Routine.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// RoutineScheduler::Start sets the promise's scheduler before the first resume, so these waits
// need a routine started that way.
void Begin(Routine::Handle h, RoutineWait wait) { h.promise().scheduler->BeginWait(h.promise(), wait); }
double Now(Routine::Handle h, bool real) {
    const Time& t = h.promise().scheduler->GetWorld().GetTime();
    return real ? t.realtimeSinceStartup : t.time;
}
} // namespace

void NextFrame::await_suspend(Routine::Handle h) const { Begin(h, RoutineWait::NextFrame); }
void EndOfFrame::await_suspend(Routine::Handle h) const { Begin(h, RoutineWait::EndOfFrame); }

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // Stored as a deadline: at game time 10.0, a wait of 0.5 gives 10.5.
    h.promise().until = Now(h, false) + seconds;
    Begin(h, RoutineWait::GameTime);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().until = Now(h, true) + seconds;
    Begin(h, RoutineWait::RealTime);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().condition = condition;
    Begin(h, RoutineWait::Condition);
}

RoutineId StartRoutine(Component& owner, Routine routine) {
    return owner.GetWorld().GetService<RoutineScheduler>().Start(owner, std::move(routine));
}

void StopRoutine(Component& owner, RoutineId id) { owner.GetWorld().GetService<RoutineScheduler>().Stop(id); }

void StopAllRoutines(Component& owner) { owner.GetWorld().GetService<RoutineScheduler>().StopAll(owner); }

} // namespace engine
