#pragma once
// The whole catalogue: every group in the order the game shows them. It refers to its groups and
// does not own them. Screens that show the progress over everything (the main menu's total, the
// collection) read it; the level selection names its groups one by one.
#include "engine/core/DataAsset.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/quiz/InstrumentGroup.h"

#include <vector>

namespace Melodex {

class InstrumentCatalogue : public engine::DataAsset {
public:
    using Group = engine::Handle<InstrumentGroup>;

    InstrumentCatalogue() = default;
    explicit InstrumentCatalogue(std::vector<Group> list) : groups(std::move(list)) {} // made in code (tests)

    const std::vector<Group>& Groups() const { return groups; }
    int InstrumentCount() const; // every instrument of every group (an empty slot counts none)

    static void Reflect(engine::TypeBuilder<InstrumentCatalogue>& t);

private:
    std::vector<Group> groups;
};

} // namespace Melodex
