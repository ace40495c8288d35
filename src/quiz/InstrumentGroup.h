#pragma once
// A group of instruments (a level): its title and its instruments in play order. The group refers
// to its instruments and does not own them.
#include "engine/core/DataAsset.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/quiz/InstrumentInfo.h"

#include <string>
#include <vector>

namespace Melodex {

class InstrumentGroup : public engine::DataAsset {
public:
    using Instrument = engine::Handle<InstrumentInfo>;

    InstrumentGroup() = default;
    InstrumentGroup(std::string name, std::vector<Instrument> list) // made in code (tests, tools)
        : groupName(std::move(name)), instruments(std::move(list)) {}

    const std::string& GroupName() const { return groupName; }
    const std::vector<Instrument>& Instruments() const { return instruments; } // the array itself
    int instrumentCount() const { return static_cast<int>(instruments.size()); }
    // Enumeration in array order, each entry once.
    std::vector<Instrument>::const_iterator begin() const { return instruments.begin(); }
    std::vector<Instrument>::const_iterator end() const { return instruments.end(); }

    static void Reflect(engine::TypeBuilder<InstrumentGroup>& t);

private:
    std::string groupName;
    std::vector<Instrument> instruments;
};

} // namespace Melodex
