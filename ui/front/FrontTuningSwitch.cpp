/*
 * Shows and switches between a sound's own scale and standard tuning. relire() compares the
 * processor's tuning with what was last read and calls onChange when something moved; basculer()
 * changes the tuning itself. dessiner() and wordZone() must lay out the same words with the same
 * font, or clicks would miss the painted text.
 */
#include "ui/front/FrontTuningSwitch.h"
#include "ui/front/FrontCanvas.h"
#include "ui/style/TactivaneCouleurs.h"
#include "instrument/FrontPanelSide.h"
#include "core/midi/MicrotonalTuning.h"
#include <cmath>

using C = TactivaneCouleurs;

namespace
{
// The dot is two bytes in UTF-8, so the literal goes through CharPointer_UTF8 to be read as one
// character.
const juce::String middot (juce::CharPointer_UTF8 (" \xc2\xb7 "));
} // namespace

FrontTuningSwitch::FrontTuningSwitch (const FrontPanelSide& p, std::function<juce::String()> courant, std::function<void()> change)
    : processeur (p), currentSound (std::move (courant)), onChange (std::move (change))
{
}

void FrontTuningSwitch::relire()
{
    auto& t = processeur.tuning;
    const auto courant = currentSound();
    const bool lit = t.enabled.load();
    // A new sound or scale text starts the judgement afresh. A mere on/off change goes to the
    // other branch, which keeps audible and scaleName, so the words stay visible for switching
    // back.
    if (! courant.equalsIgnoreCase (readFor) || t.sclText != fileRead)
    {
        readFor = courant;
        fileRead = t.sclText;
        audible = false;
        scaleName = {};
        if (lit && t.sclText.isNotEmpty())
        {
            float m = 0.0f;
            // Takes the largest deviation over notes 36 to 96, sign ignored: a scale reaching -14
            // cents counts, one that stays within 0.4 does not.
            for (int n = 36; n <= 96; ++n)
                m = juce::jmax (m, std::abs (t.centsFor (n)));
            audible = m >= 1.0f;
            if (audible)
                scaleName = t.nomAffiche().toUpperCase();
        }
        actif = lit;
        onChange();
    }
    else if (lit != actif)
    {
        actif = lit;
        onChange();
    }
}

void FrontTuningSwitch::basculer (bool tempere)
{
    auto& t = processeur.tuning;
    const bool wanted = ! tempere;
    if (t.enabled.load() == wanted)
        return;
    // Stored before propagateTuning(), so that the call runs with the new state in place.
    t.enabled.store (wanted);
    processeur.propagateTuning();
    // Updated here so the next relire() sees no difference and does not call onChange again for
    // this switch.
    actif = wanted;
    onChange();
}

juce::Font FrontTuningSwitch::police()
{
    return FrontCanvas::police (9.5f, false, 0.06f);
}

float FrontTuningSwitch::largeur (const juce::String& texte)
{
    return police().getStringWidthFloat (texte);
}

juce::String FrontTuningSwitch::scaleWord() const
{
    return scaleName.isNotEmpty() ? scaleName : juce::String ("SCALE");
}

// Repeats the advance of dessiner(): past "TUNING" and a dot for the scale word, then past that
// word and another dot for "STANDARD". Each zone gains 3 units on both sides and spans 294 to 314,
// around the baseline at 308.
juce::Rectangle<float> FrontTuningSwitch::wordZone (bool standard) const
{
    float x = FrontCanvas::boite ("pr.repond").getX() + largeur ("TUNING" + middot);
    float w = largeur (scaleWord());
    if (standard)
    {
        x += w + largeur (middot);
        w = largeur ("STANDARD");
    }
    return { x - 3.0f, 294.0f, w + 6.0f, 20.0f };
}

void FrontTuningSwitch::dessiner (juce::Graphics& g, juce::Rectangle<float> respondsBox) const
{
    if (! audible)
        return;
    g.setFont (police());
    float x = respondsBox.getX();
    // Draws one word and moves x by its measured width, so the calls below must stay in reading
    // order.
    const auto piece = [&] (const juce::String& texte, juce::Colour couleur)
    {
        g.setColour (couleur);
        FrontCanvas::texteSurBase (g, texte, x + 300.0f, 308.0f, juce::Justification::centredLeft);
        x += largeur (texte);
    };
    piece ("TUNING", C::texteDoux);
    piece (middot, C::texteEteint);
    piece (scaleWord(), actif ? C::texteDoux : C::texteEteint);
    piece (middot, C::texteEteint);
    piece ("STANDARD", actif ? C::texteEteint : C::texteDoux);
}
