/*
 * Lays out and wires a strip of controls that chooses one key of an instrument, or all of them,
 * and edits that key's settings. Its state lives in the EditionParTouche: a button changes that
 * object, refresh() then reads it back into the controls, and afterChoice or afterEdit tells the
 * owner. A poll feeds the engine's last published note to the same object, so a followed key takes
 * the same path as a clicked one. Both the engine and the EditionParTouche are held by reference
 * and must outlive the strip.
 */
#include "ui/physical/keys/BandeTouches.h"
#include "ui/kit/MenuSeam.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/kit/SliderBinding.h"
#include "ui/bricks/Selecteur.h"
#include "ui/style/Palette.h"

namespace PhysiqueBriques
{
BandeTouches::BandeTouches (PhysiqueEngine& engine, EditionParTouche& e, const juce::String& instrument)
    : moteur (engine), edition (e)
{
    // The cast gives the list a single element type; with a BoutonReset* among TextButton* it
    // could not be deduced.
    for (auto* b : { &tous, &previous, &next, &copier, static_cast<juce::TextButton*> (&reset) })
    {
        b->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        b->setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
        b->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
        b->setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
        addAndMakeVisible (b);
    }
    styleOn (suivre);
    // The button flips before its onClick runs, so the handler reads the new state.
    suivre.setClickingTogglesState (true);
    addAndMakeVisible (suivre);
    tous.setName ("cleTous");
    previous.setName ("clePrecedente");
    next.setName ("cleSuivante");
    suivre.setName ("cleSuivre");
    copier.setName ("cleCopier");
    reset.setName ("cleReset");
    tous.setTooltip ("The knobs set the whole " + instrument);
    previous.setTooltip ("The key below");
    next.setTooltip ("The key above");
    suivre.setTooltip ("Follow: the key you play becomes the key you edit");
    copier.setTooltip ("Copy this key's settings to other keys");
    reset.setTooltip ("This key back to the whole " + instrument + ". Right-click: every key");

    accord.setName ("cleAccord");
    accord.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    accord.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    addAndMakeVisible (accord);

    cle.setName ("cleChoisie");
    cle.setJustificationType (juce::Justification::centred);
    cle.setFont (PhysiqueUI::mono (13.0f));
    addAndMakeVisible (cle);

    // The strip is brought up to date before the owner is told. Each handler below holds its own
    // copy of this lambda.
    auto choisi = [this] {
        refresh();
        if (afterChoice)
            afterChoice();
    };
    tous.onClick = [this, choisi] { edition.tous(); choisi(); };
    previous.onClick = [this, choisi] { edition.previous(); choisi(); };
    next.onClick = [this, choisi] { edition.next(); choisi(); };
    suivre.onClick = [this, choisi] {
        // The last published note goes along with the switch. A relaxed load is enough because
        // only the number itself is used.
        edition.followNotes (suivre.getToggleState(), moteur.derniereNotePubliee.load (std::memory_order_relaxed));
        choisi();
    };
    copier.onClick = [this] { menuCopier(); };
    reset.onClick = [this] {
        edition.resetKeys (reset.clearAll);
        // clearAll is set by the mouse press. Clearing it here keeps a later click that comes
        // without a press, such as one from the keyboard, from resetting every key.
        reset.clearAll = false;
        refresh();
        if (afterEdit)
            afterEdit();
    };
    {
        // The tuning of the key being edited, in cents.
        static constexpr ParamDesc rangeeAccord { "keyTune", "Key Tune", "ct", 0.0, -50.0, 50.0 };
        KnobOptions options;
        options.tooltip = "The tuning of this key alone, -50 to +50 cents (double-click: 0)";
        options.onValue = [this] (double v) { edition.writeChord ((float) v); return true; };
        // The strip is repainted because paint() writes the value in cents next to the knob.
        bindSlider (accord, { rangeeAccord, [this] { return edition.accord(); }, {}, nullptr }, [this] {
            repaint();
            if (afterEdit)
                afterEdit();
        }, std::move (options));
    }
    refresh();
    // Joined last, once the handlers and controls are in place. The second argument is the
    // interval in milliseconds.
    PollTicker::join (*this, 66);
}

// Leaves the ticker before any member is destroyed, so no tick can reach a half-destroyed strip.
BandeTouches::~BandeTouches() { PollTicker::leave (*this); }

bool BandeTouches::frameTick()
{
    // A hidden strip follows nothing; it catches up with the last note on the first tick after it
    // is shown.
    if (isShowing())
        tick();
    return false;
}

void BandeTouches::tick()
{
    // The owner is told only when followTick answers true, so an idle poll costs little more than
    // one load.
    if (edition.followTick (moteur.derniereNotePubliee.load (std::memory_order_relaxed)))
    {
        refresh();
        if (afterChoice)
            afterChoice();
    }
}

void BandeTouches::refresh()
{
    // A negative note means that no key is chosen. ALL then lights up, and the tuning knob and
    // COPY TO are disabled.
    const bool choisie = edition.note() >= 0;
    tous.setToggleState (! choisie, juce::dontSendNotification);
    suivre.setToggleState (edition.suit(), juce::dontSendNotification);
    accord.setEnabled (choisie);
    copier.setEnabled (choisie);
    // Set without notification: otherwise showing a key's tuning would come back through the
    // knob's handler as an edit.
    accord.setValue (edition.accord(), juce::dontSendNotification);
    cle.setText (choisie ? EditionParTouche::nomNote (edition.note()) : juce::String ("ALL"), juce::dontSendNotification);
    cle.setColour (juce::Label::textColourId, choisie ? SynthUI::ACCENT : SynthUI::TEXT_LO);
    repaint();
}

void BandeTouches::menuCopier()
{
    const int k = edition.note();
    if (k < 0)
        return;
    using C = EditionParTouche::Copy;
    juce::PopupMenu menu;
    // The Copy value itself is the item's id, and the answer is accepted only from 1 to 4, so the
    // enum and that range must change together. A choice with no target key is greyed.
    for (auto c : { C::sameName, C::octaves, C::neighbours, C::keyboard })
        menu.addItem ((int) c, EditionParTouche::copyText (k, c), ! EditionParTouche::cibles (k, c).empty());
    // The menu's answer may come after the strip is deleted, in which case moi is null. k is
    // captured too, so the copy starts from the key named in the menu even if another one has been
    // chosen since.
    juce::Component::SafePointer<BandeTouches> moi (this);
    MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (&copier), [moi, k] (int r) {
        if (moi == nullptr)
            return;
        if (r >= 1 && r <= 4)
            moi->edition.copy ((EditionParTouche::Copy) r, k);
        if (moi->afterEdit)
            moi->afterEdit();
    });
}

// Draws the background and the texts around the child controls. The x positions match those in
// resized(): TUNE ends at 376, where the knob begins, and the cents start at 410, just after it.
void BandeTouches::paint (juce::Graphics& g)
{
    const auto bande = getLocalBounds().toFloat();
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (bande, 6.0f);
    g.setColour (SynthUI::BORDER);
    g.drawRoundedRectangle (bande.reduced (0.5f), 6.0f, 1.0f);
    const bool choisie = edition.note() >= 0;
    const int h = getHeight();
    g.setFont (PhysiqueUI::police (11.0f, true));
    g.setColour (SynthUI::TEXT_MID);
    g.drawText ("EDIT", 14, 0, 50, h, juce::Justification::centredLeft);
    g.setColour (choisie ? SynthUI::TEXT_MID : SynthUI::TEXT_LO);
    g.drawText ("TUNE", 332, 0, 44, h, juce::Justification::centredRight);
    const float v = edition.accord();
    g.setFont (PhysiqueUI::mono (11.0f));
    g.setColour (choisie && v != 0.0f ? SynthUI::ACCENT : SynthUI::TEXT_LO);
    g.drawText ((v > 0.0f ? "+" : "") + juce::String (v, 1) + " ct", 410, 0, 64, h, juce::Justification::centredLeft);

    juce::String conseil = choisie ? "The knobs set " + EditionParTouche::nomNote (edition.note()) + " alone (amber = its own value)."
                                   : allHelp;
    int propres = 0;
    // Counted afresh at each paint, so whoever changes the per-key table has to repaint the strip
    // to keep the number right.
    for (int k = EditionParTouche::premiere; k <= EditionParTouche::derniere; ++k)
        propres += moteur.parNote.noteNeutre (k) ? 0 : 1;
    if (propres > 0)
        conseil += "  " + juce::String (propres) + (propres == 1 ? " key has" : " keys have") + " their own settings.";
    g.setFont (PhysiqueUI::police (10.5f, false));
    g.setColour (SynthUI::TEXT_LO);
    // The hint takes what is left after the buttons, less 16 px on the right: 344 px in a strip
    // 1000 wide. Below 656 the width is held at 0.
    g.drawText (conseil, 640, 0, juce::jmax (0, getWidth() - 656), h, juce::Justification::centredLeft, true);
}

void BandeTouches::resized()
{
    // Fixed positions, meant for a strip 30 px high: buttons of 24 with 3 px above and below, a
    // knob of 28 with 1. Only the key's name uses the real height.
    tous.setBounds (70, 3, 46, 24);
    previous.setBounds (124, 3, 26, 24);
    cle.setBounds (150, 0, 64, getHeight());
    next.setBounds (214, 3, 26, 24);
    suivre.setBounds (248, 3, 70, 24);
    accord.setBounds (376, 1, 28, 28);
    copier.setBounds (482, 3, 78, 24);
    reset.setBounds (566, 3, 56, 24);
}
} // namespace PhysiqueBriques
