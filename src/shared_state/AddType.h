#pragma once
#include <cstdint>

// When an AddEntityToDataSet puts its scene object into its set.
enum class AddType : int32_t {
    AddOnCreate = 0,     // joins on creation, leaves when destroyed
    AddWhileEnabled = 1, // joins when enabled, leaves when disabled
};
