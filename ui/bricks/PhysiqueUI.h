#pragma once
#include <juce_graphics/juce_graphics.h>

/** The two fonts and the value texts of the physical pages' controls and views. Every function
    returns a new value and keeps nothing. Thread: message. */
namespace PhysiqueUI
{
/** The default proportional face (the embedded DejaVu Sans under the editors' look) at `size` px. */
juce::Font police (float size, bool bold);
/** The default monospaced face (the embedded DejaVu Sans Mono) at `size` px, never bold. */
juce::Font mono (float size);

/** A time: "400 ms" below 1 s, "1.25 s" below 10 s, "12.5 s" from there. */
juce::String fTemps (float seconds);
/** A frequency: "300 Hz" below 1 kHz, "2.6 kHz" below 10 kHz, "12.3457 kHz" from there. */
juce::String fHz (float hertz);
/** The value text of physical parameter `paramIndex` for `value` (in the parameter's own unit).
    Parameters without a rule of their own, and indices outside 0..256, read with two decimals. */
juce::String formater (int paramIndex, float value);

/** The output filter buttons' names (OFF, LP, BP, HP) and tooltips, by `outFilter` value. */
extern const char* const filterNames[4];
extern const char* const filterTips[4];

/** The whole number nearest to x, halves going to the even neighbour. */
int nearest (float x) noexcept;
} // namespace PhysiqueUI
