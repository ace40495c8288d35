/*
 * Builds the name list in set order, one entry per item, so indices match those of the items.
 */
#include "src/shared_state/EntityDataSet.h"

#include <utility>

EntityDataSet::EntityDataSet(std::string name) : TypedDataSet(std::move(name)) {}

std::vector<std::string> EntityDataSet::GetDataSetItemName() const {
    std::vector<std::string> names;
    names.reserve(items.size());
    for (int i = 0; i < DataSetLength(); ++i)
        names.push_back(ItemName(i));
    return names;
}
