#pragma once
// Shuffling lists in place, with one pseudo-random generator per thread.
//
//   std::vector<int> slots{0, 1, 2, 3, 4};
//   RandomizerExtensions::Shuffle(slots);           // the calling thread's generator
//   RandomizerExtensions::Shuffle(slots, myRandom); // a generator of the caller's choosing
//
// Shuffle is the Fisher-Yates shuffle from the end: for n = size down to 2 it draws k in [0, n)
// and swaps the elements at k and n - 1, so a list of n >= 2 elements takes exactly n - 1 draws
// and a list of 0 or 1 elements draws nothing. It works on anything with std::size and [] that
// can be read and written (vectors, arrays, deques, spans). A list must not be shuffled by two
// threads at once; two threads shuffling different lists do not interfere.
#include "src/shared_state/SeededRandom.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

class RandomizerExtensions {
public:
    class ThreadSafeRandom {
    public:
        // The calling thread's generator, made on the first read on that thread and kept until the
        // thread ends; its seed comes from the local date and time (SeedFromTicks(LocalNowTicks())).
        static SeededRandom& ThisThreadsRandom();
        // Starts the calling thread's generator again from a chosen seed, so that a run that
        // must repeat itself exactly (a fuzz target's input, a replayed session) shuffles the same.
        static void Reseed(int32_t seed);

        // The local date and time as a tick count: 100-nanosecond intervals since midnight at the
        // start of 1 January of year 1.
        static int64_t LocalNowTicks();
        // The low 32 bits of the tick count XOR the next 32, as a signed 32-bit int.
        static int32_t SeedFromTicks(int64_t ticks);

    private:
        static thread_local std::unique_ptr<SeededRandom> Local;
    };

    template <class List> static void Shuffle(List& list) {
        Shuffle(list, ThreadSafeRandom::ThisThreadsRandom());
    }

    template <class List> static void Shuffle(List& list, SeededRandom& random) {
        auto n = static_cast<int>(std::size(list));
        while (n > 1) {
            const int k = random.Next(n);
            --n;
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
};
