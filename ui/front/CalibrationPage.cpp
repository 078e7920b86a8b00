/*
 * Builds the calibration view and runs text actions on it. run first makes sure the component is
 * that view, then parses the whole argument before acting: a raw value goes through receive as a
 * small MIDI block, knob settings go to the view. A refused argument moves nothing and leaves its
 * reason in erreur.
 */
#include "ui/front/CalibrationPage.h"
#include "ui/kit/ReglagePressionVue.h"
#include "core/midi/MidiPreparation.h"
#include "ui/style/Palette.h"

namespace CalibrationPage
{
std::unique_ptr<juce::Component> build()
{
    // On the style's own card: the page is light in a light style.
    return std::make_unique<ReglagePressionVue> (SynthUI::ACCENT, SynthUI::CARD);
}

const juce::StringArray& names()
{
    static const juce::StringArray n { "calib-set", "calib-raw" };
    return n;
}

void receive (int pressure, int velocity)
{
    // Through the audio road's own preparation, on member channel 2.
    MidiPreparation road;
    juce::MidiBuffer block;
    // Velocity 0 means pressure alone: a note-on with velocity 0 would count as a note-off.
    if (velocity > 0)
    {
        block.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) velocity), 0);
        block.addEvent (juce::MidiMessage::noteOff (2, 60), 2);
    }
    // The buffer keeps events in sample order, so this one, though added last, falls between the
    // note-on at 0 and the note-off at 2.
    block.addEvent (juce::MidiMessage::channelPressureChange (2, pressure), 1);
    road.prepare (block);
}

namespace
{
// Takes plain digits only, so a sign or decimal point is refused. out is written before the range
// check: "200" against 0-127 returns false but leaves 200 in it.
bool valeur (const juce::String& text, int lo, int hi, int& out)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! t.containsOnly ("0123456789"))
        return false;
    out = t.getIntValue();
    return out >= lo && out <= hi;
}
} // namespace

bool run (juce::Component& content, const juce::String& action, const juce::String& arg, juce::String& erreur)
{
    auto* vue = dynamic_cast<ReglagePressionVue*> (&content);
    if (vue == nullptr)
    {
        erreur = action + " needs the page " + name;
        return false;
    }
    if (action == "calib-raw")
    {
        int pression = 0, velocite = 0;
        const auto velocityText = arg.fromFirstOccurrenceOf (":", false, false);
        // Without a colon the whole text is the pressure and velocite stays 0, so "64" sends no
        // note. "64:100" gives both, while "64:" and "64:0" are refused.
        if (! valeur (arg.upToFirstOccurrenceOf (":", false, false), 0, 127, pression)
            || (arg.contains (":") && ! valeur (velocityText, 1, 127, velocite)))
        {
            erreur = "bad raw value \"" + arg + "\" (P[:V], pressure 0-127, velocity 1-127)";
            return false;
        }
        receive (pression, velocite);
        return true;
    }
    if (action == "calib-set")
    {
        const auto pairs = juce::StringArray::fromTokens (arg, ",", {});
        if (pairs.isEmpty())
        {
            erreur = "calib-set needs NAME=VALUE";
            return false;
        }
        // Every pair is checked before any knob moves.
        for (const auto& pair : pairs)
        {
            // A trailing comma yields an empty last pair, which fails here for want of "=".
            const auto texte = pair.fromFirstOccurrenceOf ("=", false, false).trim();
            if (! pair.contains ("=") || texte.isEmpty() || ! texte.containsOnly ("-+0123456789.")
                || ! ReglagePressionVue::isKnobName (pair.upToFirstOccurrenceOf ("=", false, false).trim()))
            {
                erreur = "bad knob setting \"" + pair + "\" (knobs: start, level, curve, max, velCurve, velMin, velMax)";
                return false;
            }
        }
        for (const auto& pair : pairs)
            vue->setKnob (pair.upToFirstOccurrenceOf ("=", false, false).trim(),
                          pair.fromFirstOccurrenceOf ("=", false, false).trim().getDoubleValue());
        return true;
    }
    erreur = "unknown action \"" + action + "\"";
    return false;
}
} // namespace CalibrationPage
