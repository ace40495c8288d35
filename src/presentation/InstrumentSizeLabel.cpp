/*
 * Turns the selected instrument's height into a short rounded text for a label. ShowSize reads the
 * selection anew on each call and keeps no copy, so the selection has to be set before it runs.
 */
#include "src/presentation/InstrumentSizeLabel.h"

#include "src/quiz/InstrumentInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Melodex {

std::string InstrumentSizeLabel::FormatSize(float metres) {
    // Written as a negated comparison so that NaN, which fails every comparison, is turned away
    // with zero and negatives.
    if (!(metres > 0.0f) || !std::isfinite(metres))
        return {};
    char text[32];
    const double tenths = std::round(static_cast<double>(metres) * 10.0);
    // The unit is chosen after rounding: 0.96 m gives 10 tenths and reads "about 1.0 m". The cap
    // of 9999 tenths keeps the text within the buffer.
    if (tenths >= 10.0) {
        std::snprintf(text, sizeof text, "about %.1f m", std::min(tenths, 9999.0) / 10.0);
        return text;
    }
    double cm = static_cast<double>(metres) * 100.0;
    // 0.62 m becomes 62 cm, then 60; 0.004 m would round to 0 and is held at 1.
    cm = cm >= 20.0 ? std::round(cm / 5.0) * 5.0 : std::max(1.0, std::round(cm));
    if (cm >= 100.0) // 97.5 cm and more round up to the metre
        return "about 1.0 m";
    std::snprintf(text, sizeof text, "about %d cm", static_cast<int>(cm));
    return text;
}

void InstrumentSizeLabel::ShowSize() {
    engine::Text* text = label.Get();
    if (!text)
        return;
    const AssetVariable* selected = selectedInstrument.Get();
    const engine::Handle<InstrumentInfo> info =
        selected ? selected->ValueAs<InstrumentInfo>() : engine::Handle<InstrumentInfo>{};
    // An empty text is written too, so the last instrument's size does not linger.
    text->SetText(info ? FormatSize(info->heightMetres) : std::string{});
}

void InstrumentSizeLabel::Reflect(engine::TypeBuilder<InstrumentSizeLabel>& t) {
    t.Field("selectedInstrument", &InstrumentSizeLabel::selectedInstrument);
    t.Field("label", &InstrumentSizeLabel::label);
    t.EntryPoint("ShowSize", &InstrumentSizeLabel::ShowSize);
}

} // namespace Melodex
