#pragma once
// Inside the tween facility: what the manager keeps of one tween. Only engine/tween's sources and
// its tests include this header (an internal/ header: the test engine_main_headers_match_links
// fails when another file does).
#include "engine/core/ObjectId.h"
#include "engine/tween/Ease.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <variant>

namespace engine::tween_detail {

enum class Kind : uint8_t {
    Scale,         // Transform::localScale from -> to
    AdditiveScale, // adds to * eased to localScale; `from` holds what it has added so far
    Shake,         // localPosition around `from` (the start position) with strength `to`
    Float,         // a property through a getter and setter: from.x -> to.x
    Value1,        // values through a setter: x
    Value2,        //   xy
    Value3,        //   xyz
    Call           // no value: a delayed call
};

enum class Stage : uint8_t {
    Free,    // on the free list
    Waiting, // in its delay
    Running, // started
    Dead     // ended; the slot returns to the free list at the next tween phase
};

// The per-frame part, kept small and free of owning members.
struct Record {
    uint32_t generation = 1; // bumped when the tween ends: handles to it read inactive
    Stage stage = Stage::Free;
    Kind kind = Kind::Call;
    Ease ease = kDefaultEase;
    bool speedBased = false;
    bool ignoreTimeScale = false;
    bool fromSet = false;  // the start value was fixed at creation
    bool snapping = false; // shake
    bool fadeOut = false;  // shake
    float overshoot = kDefaultOvershoot;
    float delay = 0.0f;
    float duration = 0.0f;        // the speed until a speed-based tween starts
    double elapsed = 0.0;         // in the delay while waiting, then in the tween
    double inverseDuration = 0.0; // 1 / duration once started (0 for a zero duration)
    ObjectId target;              // empty: none
    int64_t createdFrame = 0;     // no time passes for a tween in the frame it was made in
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    int shakePoints = 2;
    float randomness = 0.0f;
    uint32_t seed = 0;
};

// The rest: user code, set at creation.
struct Callbacks {
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::function<float()> getter;
    std::variant<std::monostate, std::function<void(float)>, std::function<void(glm::vec2)>,
                 std::function<void(glm::vec3)>>
        setter;
};

} // namespace engine::tween_detail
