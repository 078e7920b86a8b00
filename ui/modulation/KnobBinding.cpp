/*
 * Binds a knob to a parameter through bindSlider, then adds what modulation and macros need: an
 * id, a target stored in the knob itself and, when given, a live value source.
 */
#include "ui/modulation/KnobBinding.h"
#include "ui/modulation/KnobTicker.h"
#include "ui/modulation/ModulatableSlider.h"

const char* const rightClickEnd = "right-click: LFO, Envelope, Play controls, Macro";

void bindKnob (ModulatableSlider& knob, ParamRef ref, const juce::String& macroId, std::function<void()> onChanged,
               KnobOptions options)
{
    // Copied out first, because ref and options are moved into bindSlider below and must not be
    // read afterwards.
    const ParamDesc d = ref.desc;
    auto* const amounts = ref.amounts;
    const auto live = options.live;
    const bool ghost = options.ghost;
    auto& bound = bindSlider (knob, std::move (ref), onChanged, std::move (options),
                              amounts != nullptr ? juce::String (rightClickEnd) : juce::String());

    if (macroId.isNotEmpty())
        knob.paramId = macroId;
    bound.macroId = knob.paramId;
    bound.modulated = amounts != nullptr;
    knob.offerMacroMenu = true;
    if (amounts != nullptr)
    {
        knob.boundTarget = { d.label, d.depthUnit(), (float) -d.depthRange(), (float) d.depthRange(), amounts, std::move (onChanged) };
        knob.target = &knob.boundTarget;
    }
    else
    {
        knob.target = nullptr;
    }
    // Rebinding without a live source keeps the previous one.
    if (live != nullptr)
        knob.liveValue = live;
    if (ghost)
        KnobTicker::retirer (knob);
}
