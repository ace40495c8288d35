/*
 * Ties each concrete variable, event, data set and listener type to a text name in the engine's
 * type registry. It is one flat run of calls that keeps no state of its own.
 */
#include "src/shared_state/SharedState.h"

#include "src/shared_state/AddEntityToDataSet.h"
#include "src/shared_state/AssetDataSet.h"
#include "src/shared_state/AssetVariable.h"
#include "src/shared_state/BoolVariable.h"
#include "src/shared_state/EntityDataSet.h"
#include "src/shared_state/EntityVariable.h"
#include "src/shared_state/FloatVariable.h"
#include "src/shared_state/GameEvent.h"
#include "src/shared_state/GameEventAndResponse.h"
#include "src/shared_state/GameEventListener.h"
#include "src/shared_state/StringVariable.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterSharedStateTypes() {
    using engine::TypeRegistry;
    // Each name is a string literal separate from the class, so renaming a class in code leaves
    // its registered name as it was. A new concrete type of this folder needs its own line here.
    TypeRegistry::Register<BoolVariable>("BoolVariable");
    TypeRegistry::Register<FloatVariable>("FloatVariable");
    TypeRegistry::Register<StringVariable>("StringVariable");
    TypeRegistry::Register<AssetVariable>("AssetVariable");
    TypeRegistry::Register<EntityVariable>("EntityVariable");
    TypeRegistry::Register<GameEvent>("GameEvent");
    TypeRegistry::Register<GameEventAndResponse>("GameEventAndResponse");
    TypeRegistry::Register<GameEventListener>("GameEventListener");
    TypeRegistry::Register<EntityDataSet>("EntityDataSet");
    TypeRegistry::Register<AssetDataSet>("AssetDataSet");
    TypeRegistry::Register<AddEntityToDataSet>("AddEntityToDataSet");
}
