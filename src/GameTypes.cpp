#include "GameTypes.h"

#include "app_flow/SceneReference.h"
#include "app_flow/SceneReferenceLoader.h"
#include "engine/reflection/TypeRegistry.h"
#include "quiz/InstrumentGroup.h"
#include "quiz/InstrumentInfo.h"
#include "quiz/QuizManager.h"

void RegisterGameTypes() {
    using engine::TypeRegistry;
    // Quiz
    TypeRegistry::Register<Melodex::InstrumentInfo>("Melodex.InstrumentInfo");
    TypeRegistry::Register<Melodex::InstrumentGroup>("Melodex.InstrumentGroup");
    TypeRegistry::Register<QuizManager>("QuizManager");
    // Application flow
    TypeRegistry::Register<SceneReference>("SceneReference");
    TypeRegistry::Register<SceneReferences::SceneReferenceLoader>("SceneReferences.SceneReferenceLoader");
}
