#include "GameTypes.h"

#include "app_flow/SceneReference.h"
#include "app_flow/SceneReferenceLoader.h"
#include "engine/reflection/TypeRegistry.h"
#include "quiz/InstrumentGroup.h"
#include "quiz/InstrumentInfo.h"
#include "quiz/QuizManager.h"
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

void RegisterGameTypes() {
    using engine::TypeRegistry;
    // Shared state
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
    // Quiz
    TypeRegistry::Register<Melodex::InstrumentInfo>("Melodex.InstrumentInfo");
    TypeRegistry::Register<Melodex::InstrumentGroup>("Melodex.InstrumentGroup");
    TypeRegistry::Register<QuizManager>("QuizManager");
    // Application flow
    TypeRegistry::Register<SceneReference>("SceneReference");
    TypeRegistry::Register<SceneReferences::SceneReferenceLoader>("SceneReferences.SceneReferenceLoader");
}
