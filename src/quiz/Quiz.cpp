#include "quiz/Quiz.h"

#include "quiz/InstrumentGroup.h"
#include "quiz/InstrumentInfo.h"
#include "quiz/QuizManager.h"
#include "quiz/layout/CentredGridLayout.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterQuizTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Melodex::InstrumentInfo>("Melodex.InstrumentInfo");
    TypeRegistry::Register<Melodex::InstrumentGroup>("Melodex.InstrumentGroup");
    TypeRegistry::Register<QuizManager>("QuizManager");
    TypeRegistry::Register<Quillon::CentredGridLayout>("Quillon.CentredGridLayout");
}
