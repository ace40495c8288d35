#pragma once
#include "engine/ar/ArProvider.h"

namespace engine {

// A device without AR (the desktop default): every check ends in Unsupported at once.
class UnsupportedArProvider final : public ArProvider {
public:
    std::string_view Name() const override { return "unsupported"; }
    void BeginCheck() override { FinishCheck(ArSessionState::Unsupported); }
};

} // namespace engine
