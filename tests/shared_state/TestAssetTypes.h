#pragma once
// Two unrelated kinds of data asset, for the tests of what a variable or a set accepts.
#include "engine/core/DataAsset.h"

namespace shared_state_test {

struct Harp : engine::DataAsset {
    using DataAsset::DataAsset;
};
struct Group : engine::DataAsset {
    using DataAsset::DataAsset;
};

} // namespace shared_state_test
