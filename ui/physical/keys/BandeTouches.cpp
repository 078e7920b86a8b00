#include "ui/physical/keys/BandeTouches.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/physical/bricks/Selecteur.h"
#include "ui/style/Palette.h"

namespace PhysiqueBriques
{
BandeTouches::BandeTouches (PhysiqueEngine& engine, EditionParTouche& e, const juce::String& instrument)
    : moteur (engine), edition (e)
{
    for (auto* b : { &tous, &precedente, &suivante, &copier, static_cast<juce::TextButton*> (&reset) })
    {
        b->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        b->setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
        b->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
        b->setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
        addAndMakeVisible (b);
    }
    styleOn (suivre);
    suivre.setClickingTogglesState (true);
    addAndMakeVisible (suivre);
    tous.setName ("cleTous");
    precedente.setName ("clePrecedente");
    suivante.setName ("cleSuivante");
    suivre.setName ("cleSuivre");
    copier.setName ("cleCopier");
    reset.setName ("cleReset");
    tous.setTooltip ("The knobs set the whole " + instrument);
    precedente.setTooltip ("The key below");
    suivante.setTooltip ("The key above");
    suivre.setTooltip ("Follow: the key you play becomes the key you edit");
    copier.setTooltip ("Copy this key's settings to other keys");
    reset.setTooltip ("This key back to the whole " + instrument + ". Right-click: every key");

    accord.setName ("cleAccord");
    accord.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    accord.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    accord.setRange (-50.0, 50.0);
    accord.setDoubleClickReturnValue (true, 0.0);
    accord.setTooltip ("The tuning of this key alone, -50 to +50 cents (double-click: 0)");
    addAndMakeVisible (accord);

    cle.setName ("cleChoisie");
    cle.setJustificationType (juce::Justification::centred);
    cle.setColour (juce::Label::textColourId, SynthUI::ACCENT);
    addAndMakeVisible (cle);

    auto choisi = [this] {
        maj();
        if (apresChoix)
            apresChoix();
    };
    tous.onClick = [this, choisi] { edition.tous(); choisi(); };
    precedente.onClick = [this, choisi] { edition.precedente(); choisi(); };
    suivante.onClick = [this, choisi] { edition.suivante(); choisi(); };
    suivre.onClick = [this, choisi] {
        edition.suivreNotes (suivre.getToggleState(), moteur.derniereNotePubliee.load (std::memory_order_relaxed));
        choisi();
    };
    copier.onClick = [this] { menuCopier(); };
    reset.onClick = [this] {
        edition.reinitialiser (reset.toutEffacer);
        reset.toutEffacer = false;
        maj();
        if (apresEdition)
            apresEdition();
    };
    accord.onValueChange = [this] {
        edition.ecrireAccord ((float) accord.getValue());
        repaint();
        if (apresEdition)
            apresEdition();
    };
    maj();
    PollTicker::join (*this, 66);
}

BandeTouches::~BandeTouches() { PollTicker::leave (*this); }

bool BandeTouches::frameTick()
{
    if (isShowing())
        tick();
    return false;
}

void BandeTouches::tick()
{
    if (edition.suivreTick (moteur.derniereNotePubliee.load (std::memory_order_relaxed)))
    {
        maj();
        if (apresChoix)
            apresChoix();
    }
}

void BandeTouches::maj()
{
    const bool choisie = edition.note() >= 0;
    tous.setToggleState (! choisie, juce::dontSendNotification);
    suivre.setToggleState (edition.suit(), juce::dontSendNotification);
    accord.setEnabled (choisie);
    copier.setEnabled (choisie);
    accord.setValue (edition.accord(), juce::dontSendNotification);
    cle.setText (choisie ? EditionParTouche::nomNote (edition.note()) : juce::String ("ALL"), juce::dontSendNotification);
    repaint();
}

void BandeTouches::menuCopier()
{
    const int k = edition.note();
    if (k < 0)
        return;
    using C = EditionParTouche::Copie;
    juce::PopupMenu menu;
    for (auto c : { C::memeNom, C::octaves, C::voisines, C::clavier })
        menu.addItem ((int) c, EditionParTouche::texteCopie (k, c), ! EditionParTouche::cibles (k, c).empty());
    juce::Component::SafePointer<BandeTouches> moi (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&copier), [moi, k] (int r) {
        if (moi == nullptr)
            return;
        if (r >= 1 && r <= 4)
            moi->edition.copier ((EditionParTouche::Copie) r, k);
        if (moi->apresEdition)
            moi->apresEdition();
    });
}

void BandeTouches::paint (juce::Graphics& g)
{
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
    g.setColour (SynthUI::TEXT_MID);
    g.setFont (11.0f);
    const auto r = accord.getBounds();
    g.drawText ("TUNE " + juce::String (juce::roundToInt (edition.accord())) + " ct", r.getRight() + 2, 0, 70, getHeight(),
                juce::Justification::centredLeft);
}

void BandeTouches::resized()
{
    auto r = getLocalBounds().reduced (4, 3);
    tous.setBounds (r.removeFromLeft (44));
    r.removeFromLeft (4);
    precedente.setBounds (r.removeFromLeft (26));
    cle.setBounds (r.removeFromLeft (44));
    suivante.setBounds (r.removeFromLeft (26));
    r.removeFromLeft (6);
    suivre.setBounds (r.removeFromLeft (64));
    r.removeFromLeft (8);
    accord.setBounds (r.removeFromLeft (r.getHeight()));
    r.removeFromLeft (74);
    copier.setBounds (r.removeFromLeft (70));
    r.removeFromLeft (4);
    reset.setBounds (r.removeFromLeft (56));
}
} // namespace PhysiqueBriques
