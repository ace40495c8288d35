#include "shared_state/SharedState.h"

#include "shared_state/AddEntityToDataSet.h"
#include "shared_state/AssetDataSet.h"
#include "shared_state/AssetVariable.h"
#include "shared_state/BoolVariable.h"
#include "shared_state/EntityDataSet.h"
#include "shared_state/EntityVariable.h"
#include "shared_state/FloatVariable.h"
#include "shared_state/GameEvent.h"
#include "shared_state/GameEventAndResponse.h"
#include "shared_state/GameEventListener.h"
#include "shared_state/StringVariable.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterSharedStateTypes() {
    using engine::TypeRegistry;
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
