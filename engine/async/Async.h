#pragma once
// clang-format off
// engine/async: coroutines on the main loop, in two flavours, both resumed in the routine phase
// of a frame (FramePhase::Routines; end-of-frame waits in FramePhase::EndOfFrame):
//
//   Routine, RoutineScheduler   frame-stepped routines owned by a component; they stop when its
//                               entity is deactivated or it is destroyed
//   Task<T>, TaskScheduler      awaitable results that start at once; continuations run on the
//                               main loop (at once when there is no world: tools, plain tests)
//   TaskCompletionSource<T>     a task finished by code (engine operations, headless readers)
//   Yield, DelayFrames, WhenAll what a task can wait for besides another task
//   CancellationToken(Source)   cooperative cancellation; a cancelled wait throws
//                               OperationCanceledError
//
//   engine::Routine Blink(engine::Entity& e) {
//       for (;;) { e.SetActive(!e.IsActiveSelf()); co_await engine::WaitForSeconds{0.5}; }
//   }
//   engine::RoutineId blink = engine::StartRoutine(*this, Blink(lamp));  // runs to its first wait
//   engine::StopRoutine(*this, blink);
//
//   engine::Task<int> CountAsync(engine::CancellationToken token) {
//       co_await engine::DelayFrames(3, token);                  // 3 frames; then throws if cancelled
//       co_return 3;
//   }
//   engine::Task<> UseAsync(engine::CancellationToken token) { int n = co_await CountAsync(token); ... }
//   engine::CancellationTokenSource cts;
//   UseAsync(cts.Token()).Forget();                              // nobody awaits: errors are logged
//   cts.Cancel();                                  // both end in OperationCanceledError after the wait
//
// Errors: a task's error goes to whoever awaits it or reads Result(); one nobody observed is
// logged as an unobserved task error (a cancellation is not). A routine that throws is logged and
// ends. A task whose finisher goes away unfinished (its world ends) destroys the coroutines
// waiting for it.
//
// Depends on engine/core (components, the world's phases and services, the log, the errors) and
// on the compiler's coroutine support (Coroutine.h picks <coroutine> or <experimental/coroutine>).
// Does not: run anything on another thread or a thread pool, wait on game time in a task (use a
// routine), time out, or cancel a routine by token (StopRoutine).
// clang-format on
#include "engine/async/CancellationToken.h"
#include "engine/async/Coroutine.h"
#include "engine/async/Routine.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/TaskState.h"
#include "engine/async/TaskWaits.h"
