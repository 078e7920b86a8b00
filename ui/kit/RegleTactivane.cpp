/*
 * Draws a pitch ruler with no state of its own. dessiner lays out the rule, ticks, labels and
 * sounding markers in that order, and takes every horizontal place from position(), so markers and
 * ticks share one scale.
 */
#include "ui/kit/RegleTactivane.h"
#include "ui/style/TactivaneCouleurs.h"
#include <cmath>


juce::Font RegleTactivane::chiffres (float, bool gras)
{
    return juce::Font (juce::Font::getDefaultMonospacedFontName(), 9.0f, gras ? juce::Font::bold : juce::Font::plain);
}

float RegleTactivane::position (juce::Rectangle<float> r, int firstNote, float note)
{
    // With a first note of 36, note 66 is 30 / 60 of the way, the middle; 100 is pinned to the
    // right end.
    return r.getX() + r.getWidth() * juce::jlimit (0.0f, 1.0f, (note - (float) firstNote) / 60.0f);
}

juce::String RegleTactivane::etiquette (int note)
{
    // MIDI 60 is C4; notes below 12 give a negative octave.
    const int octave = (int) std::floor ((double) note / 12.0) - 1;
    // Note 60 gives 5 - 1, so "C4". Rounding down, not towards zero, puts note -1 in octave -2.
    return "C" + juce::String (octave);
}

juce::String RegleTactivane::aide()
{
    return "The notes that sound, bend included: a marker glides along this ruler as you play your controller";
}

void RegleTactivane::dessiner (juce::Graphics& g, juce::Rectangle<float> r, int f, const juce::Array<float>& pitches)
{
    // The last tick never passes MIDI 127: a first note of 36 ends at 96, but 70 ends at 127,
    // leaving the last 3 of the 60 semitones without ticks.
    const int derniere = juce::jmin (f, 67) + 60;
    const float y = r.getY();
    // Ticks: `trait` brightened by 0.5, hung from one rule along the span, so that the strip reads
    // as a scale of pitches and not as keys to press.
    g.setColour (TactivaneCouleurs::trait.brighter (0.5f));
    const float gauche = (float) juce::roundToInt (position (r, f, (float) f)) - 0.5f;
    const float droite = (float) juce::roundToInt (position (r, f, (float) derniere)) + 0.5f;
    // Runs from the outer edge of the first tick to that of the last.
    g.fillRect (gauche, y, juce::jmax (droite - gauche, 1.0f), 1.0f);
    for (int n = f; n <= derniere; ++n)
    {
        const float x = (float) juce::roundToInt (position (r, f, (float) n)) - 0.5f;
        g.fillRect (x, y, 1.0f, n % 12 == 0 ? 6.0f : 3.0f);
    }

    // Labels under every twelfth tick, centred by their baseline y + 16.
    const auto police = chiffres (9.0f, false);
    g.setFont (police);
    g.setColour (TactivaneCouleurs::texteDoux);
    const float base = y + 16.0f;
    for (int n = f; n <= derniere; n += 12)
    {
        const float cx = (float) juce::roundToInt (position (r, f, (float) n));
        // The box is far wider than a label, so the text is centred on its tick without being
        // squeezed.
        g.drawText (etiquette (n), juce::Rectangle<float> (cx - 300.0f, (float) juce::roundToInt (base - police.getAscent()),
                                                           600.0f, (float) juce::roundToInt (police.getHeight())),
                    juce::Justification::centred, false);
    }

    // The sounding pitches.
    g.setColour (TactivaneCouleurs::toucher);
    for (const float v : pitches)
    {
        const float x = position (r, f, v);
        g.fillRect (x - 1.0f, y, 2.0f, 8.0f);
        // position() has already pinned x to the end, so the arrow tells an outside pitch from one
        // exactly there. From 36, a pitch of 97.5 gets a tip 8 to the right of x, outside r.
        if (v < (float) f || v > (float) derniere)
        {
            const float d = v < (float) f ? -4.0f : 4.0f;
            juce::Path arrow;
            arrow.addTriangle (x + d, y + 1.0f, x + d, y + 7.0f, x + 2.0f * d, y + 4.0f);
            g.fillPath (arrow);
        }
    }
}
