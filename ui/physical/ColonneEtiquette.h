#pragma once
#include <juce_graphics/juce_graphics.h>

/** The painters of the model pages' row cards and texts: the label column at a row's left that
    says in words what the row does now, the row card, grey hints, the MPE face's note and the
    TONE caption. Thread: message. */
namespace PhysiqueBriques
{
/** The label column in r: the caption in the accent colour, the value in bold 15 (13 from 15
    characters on), a swatch of `material` when it is 0 or more, the description, and a separator
    at its right; nothing when r is narrower than 100. Texts take `alpha` on their colour. */
void colonneEtiquette (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& caption, const juce::String& value, int material,
                       const juce::String& description, float alpha);
/** `caption` when it fits in `width` in `font`; else its part before " · " (the row's name
    without the words that follow it), or the caption itself when it has no such part. */
juce::String shortCaption (const juce::String& caption, const juce::Font& font, float width);
/** The point size of a label column's value: 13 from 15 characters on, else 15. */
float tailleValeur (const juce::String& value) noexcept;
/** A row card: rounded (corner 8), filled in the card colour and outlined; nothing when empty. */
void carteRangee (juce::Graphics& g, juce::Rectangle<int> r);
/** An empty note of the MPE face: word-wrapped, top-left, line spacing 3. */
juce::AttributedString texteNote();
/** Ends an MPE face's note with "Any knob on this page: right-click › Play controls, LFO, Envelope, Macro." */
void ajouterClicDroit (juce::AttributedString& note, float alpha);
/** The TONE caption beside its more button: "TONE" over "warm · nasal · air". */
void legendeTon (juce::Graphics& g, juce::Rectangle<int> zone, float alpha);
/** A grey hint fitted top-left in r on at most `lignes` lines, never squeezed. */
void texteGris (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> r, float alpha, int lignes = 4);
} // namespace PhysiqueBriques
