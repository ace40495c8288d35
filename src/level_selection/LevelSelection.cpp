/*
 * Ties each screen type of the folder to the dotted name it is looked up by in the engine's type
 * registry.
 */
#include "src/level_selection/LevelSelection.h"

#include "src/level_selection/CollectionCell.h"
#include "src/level_selection/CollectionScreen.h"
#include "src/level_selection/InstrumentGroupButton.h"
#include "src/level_selection/InstrumentInfoButton.h"
#include "src/level_selection/LevelSelectionMenu.h"
#include "src/level_selection/ProgressTotalLabel.h"
#include "src/level_selection/ResetQuestion.h"
#include "engine/reflection/TypeRegistry.h"

void RegisterLevelSelectionTypes() {
    using engine::TypeRegistry;
    // The string is a stored name and stands apart from the C++ class name: a class can be renamed
    // freely, but changing the string cuts off data saved under the old one.
    TypeRegistry::Register<Melodex::UI::InstrumentGroupButton>("Melodex.UI.InstrumentGroupButton");
    TypeRegistry::Register<Melodex::UI::InstrumentInfoButton>("Melodex.UI.InstrumentInfoButton");
    TypeRegistry::Register<Melodex::UI::LevelSelectionMenu>("Melodex.UI.LevelSelectionMenu");
    TypeRegistry::Register<Melodex::UI::ProgressTotalLabel>("Melodex.UI.ProgressTotalLabel");
    TypeRegistry::Register<Melodex::UI::CollectionCell>("Melodex.UI.CollectionCell");
    TypeRegistry::Register<Melodex::UI::CollectionScreen>("Melodex.UI.CollectionScreen");
    TypeRegistry::Register<Melodex::UI::ResetQuestion>("Melodex.UI.ResetQuestion");
}
