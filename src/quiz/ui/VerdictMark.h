#pragma once
// The verdict as a mark beside the answer boxes, so that it does not rest on colour alone: a
// tick (rightText, in rightColor) for a right answer, a cross (wrongText, in wrongColor) for a
// wrong one, shown from the verdict until the answer is no longer full (a letter taken back, the
// next instrument).
//
//   verdict fields: isAnswerCorrect (set by the quiz logic at every full answer), answerPanel
//   shown:          mark (the entity shown or hidden), label (its Text)
//
// Stored fields (scene files): isAnswerCorrect (bool variable), answerPanel, mark, label,
// rightText, wrongText, rightColor, wrongColor.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "src/quiz/ui/AnswerPanel.h"
#include "src/shared_state/BoolVariable.h"

#include <glm/vec4.hpp>

#include <string>

namespace Melodex::UI {

class VerdictMark : public engine::Component {
public:
    engine::Handle<BoolVariable> isAnswerCorrect;
    engine::Handle<AnswerPanel> answerPanel;
    engine::Handle<engine::Entity> mark;
    engine::Handle<engine::Text> label;
    std::string rightText = "\u2713";
    std::string wrongText = "\u2717";
    glm::vec4 rightColor{0.1f, 0.45f, 0.25f, 1.0f};
    glm::vec4 wrongColor{0.7f, 0.1f, 0.1f, 1.0f};

    bool IsShown() const;

    static void Reflect(engine::TypeBuilder<VerdictMark>& t);

protected:
    void OnStart() override;   // starts following the verdict; the mark starts hidden
    void OnDestroy() override; // stops
    void OnUpdate() override;  // hides the mark once the answer is open again

private:
    void OnVerdict(bool isCorrect);
};

} // namespace Melodex::UI
