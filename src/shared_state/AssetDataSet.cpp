/*
 * Lists item names so that position i names item i, and holds the throw that GetAssets uses,
 * outside the template so that one function serves every asset type.
 */
#include "src/shared_state/AssetDataSet.h"

#include <utility>

AssetDataSet::AssetDataSet(std::string name) : TypedDataSet(std::move(name)) {}

std::vector<std::string> AssetDataSet::GetDataSetItemName() const {
    std::vector<std::string> names;
    names.reserve(items.size());
    for (int i = 0; i < DataSetLength(); ++i)
        names.push_back(ItemName(i));
    return names;
}

void AssetDataSet::ThrowNotOfKind(const engine::DataAsset& asset) const {
    throw engine::InvalidCastError("Data set '" + GetName() + "' holds '" + asset.GetName() +
                                   "', which is not an asset of the kind asked for.");
}
