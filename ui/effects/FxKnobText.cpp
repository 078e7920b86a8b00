/*
 * Converts effect knob values to display text and typed text back to values, chosen by the knob's
 * text kind. valueText() covers the kinds in one switch, rounding choice values to an index
 * through nearest() and pick(). Only percent and balance have a reverse conversion here:
 * hasOwnTextToValue() names them and valueFromText() undoes their scaling, so these three
 * functions have to change together.
 */
#include "ui/effects/FxKnobText.h"
#include "core/modulation/ModLfoData.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "effects/cloudseed/ReverbModes.h"
#include "ui/style/SynthUI.h"

namespace FxKnobText
{
namespace
{
using FxKnobRows::Text;

int nearest (double v) { return juce::roundToInt ((float) v); }

const char* pick (std::initializer_list<const char*> names, double v)
{
    // The index is held inside the list: with four names, 7 gives the last and -2 the first. The
    // list must not be empty. The returned pointer stays valid after the list is gone because the
    // callers pass string literals.
    const int n = (int) names.size();
    return names.begin()[juce::jlimit (0, n - 1, nearest (v))];
}
} // namespace

juce::String smartText (double value)
{
    return DS::smartText (value);
}

juce::String valueText (FxKnobRows::Text kind, double v, int beatKind, int beatParam)
{
    switch (kind)
    {
        case Text::smart: return smartText (v);
        case Text::percent: return juce::String (juce::roundToInt (v * 100.0)) + " %";
        case Text::balance:
        {
            // Full scale is 50 to each side: 0.5 shows "25R" and -1 shows "50L". The centre is
            // tested after rounding, so 0.009 (0.45) already shows "C".
            const int n = juce::roundToInt (v * 50.0);
            if (n == 0) return "C";
            return n > 0 ? juce::String (n) + "R" : juce::String (-n) + "L";
        }
        case Text::bassMono: return v < 45.0 ? juce::String ("OFF") : juce::String (juce::roundToInt (v)) + " Hz";
        case Text::whole: return juce::String (juce::roundToInt (v));
        // Held to 0..8 so that an out-of-range value cannot index past those names.
        case Text::syncDivs: return kSyncDivNames[(size_t) juce::jlimit (0, 8, nearest (v))];
        // Values are not clamped here: whatever rounds to neither 0 nor 1 shows the last name.
        case Text::filterModes: return nearest (v) == 0 ? "LP" : nearest (v) == 1 ? "HP" : "BP";
        case Text::junoModes: return nearest (v) == 0 ? "I" : nearest (v) == 1 ? "II" : "I+II";
        case Text::quickDelayModes: return nearest (v) == 0 ? "NORMAL" : "PING-PONG";
        case Text::skFilterModes: return pick ({ "LP", "BP", "HP", "BR" }, v);
        case Text::quickDistModes:
            return pick ({ "Tube", "Hardclip", "Softclip", "Cubic", "Ribbon", "Ribbon2", "Sine2", "Sine6", "Crush",
                           "SinCrush", "SinCrush2", "Teeth" }, v);
        case Text::autoPanWaves: return pick ({ "Sine", "Tri", "Saw", "Rand" }, v);
        case Text::utilityChannels: return pick ({ "STEREO", "LEFT", "RIGHT", "SWAP" }, v);
        case Text::cloudSeedModes: return ReverbModes::kModes[ReverbModes::clampMode (nearest (v))].name;
        case Text::ampVoices: return pick ({ "Normal", "Bright", "Hot" }, v);
        case Text::ampCabs: return pick ({ "Off", "Open", "Closed" }, v);
        case Text::beatSlot: return BeatSlotsFx::display (beatKind, beatParam, (float) v);
    }
    // Reached by a kind that has no case above, which then shows as a plain number.
    return smartText (v);
}

bool hasOwnTextToValue (FxKnobRows::Text kind) noexcept
{
    return kind == Text::percent || kind == Text::balance;
}

double valueFromText (FxKnobRows::Text kind, const juce::String& text)
{
    const auto t = text.trim();
    // Reads the leading number and ignores what follows, so "25 %" gives 25 and then 0.25. Text
    // without a number, such as "C", gives 0, which is the balance's centre.
    const double number = t.getDoubleValue();
    if (kind == Text::percent)
        return number / 100.0;
    // The letter carries the side: "30L" becomes -0.6 and "30R" becomes 0.6.
    if (kind == Text::balance)
        return t.containsIgnoreCase ("L") ? -number / 50.0 : number / 50.0;
    return number;
}
} // namespace FxKnobText
