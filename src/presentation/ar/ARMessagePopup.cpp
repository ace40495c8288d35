/*
 * Puts one event behind two shared variables and a local flag, all read at the moment of the call,
 * so a later change to any of them raises nothing until ShowARMessage is called again.
 */
#include "src/presentation/ar/ARMessagePopup.h"

namespace Melodex::UI {

void ARMessagePopup::ShowARMessage() {
    if (popupAlreadyShown_)
        return;
    // An unassigned variable counts as false.
    const BoolVariable* available = isARAvailable.Get();
    const BoolVariable* mode = isInARMode.Get();
    if (!available || !available->Value() || !mode || !mode->Value())
        return;
    if (GameEvent* message = OnShowARMessage.Get())
        message->Raise();
}

void ARMessagePopup::Reflect(engine::TypeBuilder<ARMessagePopup>& t) {
    t.Field("isARAvailable", &ARMessagePopup::isARAvailable);
    t.Field("isInARMode", &ARMessagePopup::isInARMode);
    t.Field("OnShowARMessage", &ARMessagePopup::OnShowARMessage);
    t.EntryPoint("ShowARMessage", &ARMessagePopup::ShowARMessage);
    // Named like the getter but bound to the setter: calling it by this name writes the flag.
    t.EntryPoint("isPopupAlreadyShown", &ARMessagePopup::SetIsPopupAlreadyShown);
}

} // namespace Melodex::UI
