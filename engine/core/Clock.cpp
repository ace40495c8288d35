/*
 * Converts the steady clock's tick count to double seconds, keeping the fraction.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

double SteadyClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace engine
