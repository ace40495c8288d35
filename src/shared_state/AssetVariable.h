#pragma once
// An observable reference to a data asset (the selected instrument, the selected group). It does
// not own the asset, and reads as empty once the asset is gone.
//
//   engine::Handle<InstrumentInfo> info = selectedInstrument->ValueAs<InstrumentInfo>();
#include "src/shared_state/Variable.h"

#include "engine/reflection/TypeBuilder.h"

#include "engine/core/DataAsset.h"
#include "engine/core/Errors.h"
#include "engine/core/Handle.h"

#include <string>

extern template class Variable<engine::Handle<engine::DataAsset>>;

class AssetVariable : public Variable<engine::Handle<engine::DataAsset>> {
public:
    explicit AssetVariable(std::string name = {});

    static void Reflect(engine::TypeBuilder<AssetVariable>& t);

    // The value viewed as an A (or a type derived from it): empty when the value is empty, an
    // InvalidCastError when it holds an asset of another kind.
    template <class A> engine::Handle<A> ValueAs() const {
        engine::DataAsset* asset = runtimeValue.Get();
        if (!asset)
            return {};
        if (auto* viewed = dynamic_cast<A*>(asset))
            return engine::Handle<A>(viewed);
        throw engine::InvalidCastError("Variable '" + GetName() + "' holds '" + asset->GetName() +
                                       "', which is not an asset of the kind asked for.");
    }
};
