#include "ui/kit/MacroKnobBinding.h"
#include "core/modulation/MacroManager.h"
#include "core/modulation/MacroRows.h"
#include <algorithm>

BoundRow& bindMacroKnob (juce::Slider& s, int macro, std::function<void()> onChanged, KnobOptions options)
{
    auto& manager = MacroManager::get();
    macro = std::clamp (macro, 0, MacroManager::numMacros - 1);
    auto ref = MacroRows::ref (manager, macro);
    // The row's write takes a float: the macro gets the slider's double instead.
    options.onValue = [&manager, macro] (double v) {
        manager.setValue (macro, v);
        return true;
    };
    return bindSlider (s, std::move (ref), std::move (onChanged), std::move (options));
}
