#pragma once
// A data set of data assets.
//
//   std::vector<engine::Handle<InstrumentInfo>> infos = set->GetAssets<InstrumentInfo>();
#include "src/shared_state/TypedDataSet.h"

#include "engine/reflection/TypeBuilder.h"

#include "engine/core/DataAsset.h"
#include "engine/core/Errors.h"

#include <string>
#include <vector>

extern template class TypedDataSet<engine::DataAsset>;

class AssetDataSet : public TypedDataSet<engine::DataAsset> {
public:
    explicit AssetDataSet(std::string name = {});

    static void Reflect(engine::TypeBuilder<AssetDataSet>& t) {
        t.EntryPoint("ClearDataSet", &TypedDataSet<engine::DataAsset>::ClearDataSet);
        t.EntryPoint("Initialize", &TypedDataSet<engine::DataAsset>::Initialize);
    }

    std::vector<std::string> GetDataSetItemName() const override;

    // In set order, each item viewed as an A (or a type derived from it); an empty item stays
    // empty, and an item of another kind is an InvalidCastError.
    template <class A> std::vector<engine::Handle<A>> GetAssets() const {
        std::vector<engine::Handle<A>> viewed;
        viewed.reserve(items.size());
        for (const Item& item : items) {
            engine::DataAsset* asset = item.Get();
            A* as = dynamic_cast<A*>(asset);
            if (asset && !as)
                ThrowNotOfKind(*asset);
            viewed.emplace_back(as);
        }
        return viewed;
    }

private:
    [[noreturn]] void ThrowNotOfKind(const engine::DataAsset& asset) const;
};
