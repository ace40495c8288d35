#pragma once
// Decides whether the AR message is due: ShowARMessage raises OnShowARMessage while AR is
// available, AR mode is on and the message has not been marked as shown. What the message looks
// like (listeners of the event) and when it counts as shown (signals setting isPopupAlreadyShown,
// such as its close control) are editor data.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reflection/TypeBuilder.h"
#include "src/shared_state/BoolVariable.h"
#include "src/shared_state/GameEvent.h"

namespace Melodex::UI {

class ARMessagePopup : public engine::Component {
public:
    engine::Handle<BoolVariable> isARAvailable;
    engine::Handle<BoolVariable> isInARMode;
    engine::Handle<GameEvent> OnShowARMessage;

    bool isPopupAlreadyShown() const { return popupAlreadyShown_; }
    void SetIsPopupAlreadyShown(bool value) { popupAlreadyShown_ = value; }

    void ShowARMessage(); // raises OnShowARMessage when due; does not mark it shown

    static void Reflect(engine::TypeBuilder<ARMessagePopup>& t);

private:
    bool popupAlreadyShown_ = false;
};

} // namespace Melodex::UI
