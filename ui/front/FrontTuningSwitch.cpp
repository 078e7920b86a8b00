#include "ui/front/FrontTuningSwitch.h"
#include "ui/front/FrontCanvas.h"
#include "ui/style/TactivaneCouleurs.h"
#include "instrument/FrontPanelSide.h"
#include "core/midi/MicrotonalTuning.h"
#include <cmath>

using C = TactivaneCouleurs;

namespace
{
const juce::String middot (juce::CharPointer_UTF8 (" \xc2\xb7 "));
} // namespace

FrontTuningSwitch::FrontTuningSwitch (const FrontPanelSide& p, std::function<juce::String()> courant, std::function<void()> change)
    : processeur (p), sonCourant (std::move (courant)), changement (std::move (change))
{
}

void FrontTuningSwitch::relire()
{
    auto& t = processeur.tuning;
    const auto courant = sonCourant();
    const bool allume = t.enabled.load();
    if (! courant.equalsIgnoreCase (luPour) || t.sclText != fichierLu)
    {
        luPour = courant;
        fichierLu = t.sclText;
        audible = false;
        nomEchelle = {};
        if (allume && t.sclText.isNotEmpty())
        {
            float m = 0.0f;
            for (int n = 36; n <= 96; ++n)
                m = juce::jmax (m, std::abs (t.centsFor (n)));
            audible = m >= 1.0f;
            if (audible)
                nomEchelle = t.nomAffiche().toUpperCase();
        }
        actif = allume;
        changement();
    }
    else if (allume != actif)
    {
        actif = allume;
        changement();
    }
}

void FrontTuningSwitch::basculer (bool tempere)
{
    auto& t = processeur.tuning;
    const bool voulu = ! tempere;
    if (t.enabled.load() == voulu)
        return;
    t.enabled.store (voulu);
    processeur.propagateTuning();
    actif = voulu;
    changement();
}

juce::Font FrontTuningSwitch::police()
{
    return FrontCanvas::police (9.5f, false, 0.06f);
}

float FrontTuningSwitch::largeur (const juce::String& texte)
{
    return police().getStringWidthFloat (texte);
}

juce::String FrontTuningSwitch::motEchelle() const
{
    return nomEchelle.isNotEmpty() ? nomEchelle : juce::String ("SCALE");
}

juce::Rectangle<float> FrontTuningSwitch::zoneMot (bool standard) const
{
    float x = FrontCanvas::boite ("pr.repond").getX() + largeur ("TUNING" + middot);
    float w = largeur (motEchelle());
    if (standard)
    {
        x += w + largeur (middot);
        w = largeur ("STANDARD");
    }
    return { x - 3.0f, 294.0f, w + 6.0f, 20.0f };
}

void FrontTuningSwitch::dessiner (juce::Graphics& g, juce::Rectangle<float> repond) const
{
    if (! audible)
        return;
    g.setFont (police());
    float x = repond.getX();
    const auto morceau = [&] (const juce::String& texte, juce::Colour couleur)
    {
        g.setColour (couleur);
        FrontCanvas::texteSurBase (g, texte, x + 300.0f, 308.0f, juce::Justification::centredLeft);
        x += largeur (texte);
    };
    morceau ("TUNING", C::texteDoux);
    morceau (middot, C::texteEteint);
    morceau (motEchelle(), actif ? C::texteDoux : C::texteEteint);
    morceau (middot, C::texteEteint);
    morceau ("STANDARD", actif ? C::texteEteint : C::texteDoux);
}
