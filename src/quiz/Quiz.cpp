/*
 * Ties the quiz's data assets and components to the string names the type registry knows them by.
 */
#include "src/quiz/Quiz.h"

#include "src/quiz/InstrumentCatalogue.h"
#include "src/quiz/InstrumentGroup.h"
#include "src/quiz/InstrumentInfo.h"
#include "src/quiz/QuizManager.h"
#include "src/quiz/SolveRewards.h"
#include "src/quiz/layout/CentredGridLayout.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterQuizTypes() {
    using engine::TypeRegistry;
    // The strings are separate from the C++ names, so renaming a class does not change its
    // registered name. QuizManager stands outside any namespace and is registered without a
    // prefix.
    TypeRegistry::Register<Melodex::InstrumentInfo>("Melodex.InstrumentInfo");
    TypeRegistry::Register<Melodex::InstrumentGroup>("Melodex.InstrumentGroup");
    TypeRegistry::Register<Melodex::InstrumentCatalogue>("Melodex.InstrumentCatalogue");
    TypeRegistry::Register<QuizManager>("QuizManager");
    TypeRegistry::Register<Melodex::SolveRewards>("Melodex.SolveRewards");
    TypeRegistry::Register<Quillon::CentredGridLayout>("Quillon.CentredGridLayout");
}
