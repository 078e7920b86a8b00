/*
 * Binds, lays out and draws a card that is not itself a component: its controls become children of
 * the page, and paint adds the ground, captions and notes around them. A tab click stores the
 * choice in showPitchEnv and calls onPagesChanged; showPage then turns that flag into visibility
 * and paint picks its captions by it. The controls write engine parameters directly, and syncState
 * brings the switches back to the engine's values. place must run before paint, because several
 * labels take their position from the controls' bounds.
 */
#include "ui/fm/FmLfoCard.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmLecture.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/bricks/Selecteur.h"
#include "ui/fm/FmCardText.h"
#include "ui/fm/FmControlBinder.h"
#include "ui/style/Palette.h"

// The knobs are built from the argument e, not from the member engine, which is declared after
// them and so is not yet bound at that point. The two views keep pointers into e.params, so the
// engine must outlive the card.
FmLfoCard::FmLfoCard (FmEngine& e)
    : speedPot (e), delayPot (e), vibratoPot (e), tremoloPot (e), vibRangePot (e), engine (e)
{
    pitchEnvView.params = &e.params;
    lfoView.params = &e.params;
    pitchEnvView.pitchMode = true;
    pitchEnvView.carrier = true;
    // Relies on the four rate indices being consecutive, and the four level indices too: point 3
    // (i = 2) uses pegR1 + 2 and pegL1 + 2.
    for (int i = 0; i < 4; ++i)
    {
        pitchEnvView.rateIds[(size_t) i] = FmIdx::pegR1 + i;
        pitchEnvView.levelIds[(size_t) i] = FmIdx::pegL1 + i;
    }
}

// Meant to run once per page. Some callbacks keep a reference to binder, so it must live as long
// as these controls can call back.
void FmLfoCard::build (juce::Component& page, FmControlBinder& binder)
{
    // onPagesChanged is looked up at each click, so the owner may set it after build or leave it
    // empty.
    const auto pages = [this] { if (onPagesChanged) onPagesChanged(); };
    lfoTab.setName ("lfoTab");
    pitchTab.setName ("pitchTab");
    for (auto* t : { &lfoTab, &pitchTab })
    {
        t->setRadioGroupId (4805);
        t->setClickingTogglesState (true);
        page.addAndMakeVisible (*t);
    }
    // JUCE also sends a click to the radio button that is being switched off, so each handler acts
    // only when its own tab is lit. The flag is set before pages() runs, so the owner already sees
    // the new choice.
    lfoTab.onClick = [this, pages] { if (lfoTab.getToggleState()) showPitchEnv = false, pages(); };
    pitchTab.onClick = [this, pages] { if (pitchTab.getToggleState()) showPitchEnv = true, pages(); };

    static const char* const waves[6] = { "Triangle", "Saw down", "Saw up", "Square", "Sine", "Sample & hold" };
    for (int n = 0; n < 6; ++n)
    {
        auto& b = waveButtons[(size_t) n];
        b.wave = n;
        b.setName ("waveButton" + juce::String (n));
        b.setRadioGroupId (4806);
        b.setClickingTogglesState (true);
        b.setTooltip (waves[n]);
        // b refers to an element of the member array, so the reference stays valid after the loop.
        // The comma puts both the parameter write and the repaint under the test, and the button
        // that goes out writes nothing.
        b.onClick = [this, n, &b]
        {
            if (b.getToggleState())
                engine.params.set (FmIdx::lfoWave, (float) n), lfoView.repaint();
        };
        page.addAndMakeVisible (b);
    }
    lfoView.setName ("lfoView");
    lfoView.setTooltip ("The LFO, as it moves after a key press (with its delay)");
    page.addAndMakeVisible (lfoView);
    binder.potard (speedPot, "SPEED", FmIdx::lfoSpeed, "How fast the LFO moves (0-99)");
    binder.potard (delayPot, "DELAY", FmIdx::lfoDelay, "How long before the LFO fades in after a key press");
    binder.potard (vibratoPot, "VIBRATO", FmIdx::lfoPmd, "LFO > pitch depth (PMD)");
    binder.potard (tremoloPot, "TREMOLO", FmIdx::lfoAmd,
                   "LFO > level depth (AMD). Each operator chooses how much it follows (its TREMOLO 0-3)");
    binder.potard (vibRangePot, "VIB RANGE", FmIdx::lfoPms, "How far VIBRATO can go (pitch mod sensitivity 0-7)");
    // The picture is drawn from speed and delay, so these two knobs refresh it; the three depth
    // and range knobs have no such hook.
    speedPot.afterChange = [this] { lfoView.repaint(); };
    delayPot.afterChange = [this] { lfoView.repaint(); };
    lfoSyncButton.setName ("lfoSyncButton");
    PhysiqueBriques::styleOn (lfoSyncButton);
    lfoSyncButton.setTooltip ("The LFO restarts at each key press");
    lfoSyncButton.onClick = [this]
    {
        // The switch is stored as 1 or 0 and read back in syncState as on above 0.5.
        engine.params.set (FmIdx::lfoSync, lfoSyncButton.getToggleState() ? 1.0f : 0.0f);
        if (onStateChanged)
            onStateChanged();
    };
    page.addAndMakeVisible (lfoSyncButton);

    pitchEnvView.setName ("pitchEnvView");
    // Dragging a point changes rates and levels without going through the number fields, so they
    // are repainted to show the new values.
    pitchEnvView.onChange = [&binder] { binder.repaintNumbers(); };
    pitchEnvView.setTooltip ("Drag the points. 50 = no bend; the note starts and ends at level 4");
    page.addAndMakeVisible (pitchEnvView);
    for (int i = 0; i < 4; ++i)
    {
        pitchRateNumbers[(size_t) i].setName ("pitchRateNumber" + juce::String (i + 1));
        pitchLevelNumbers[(size_t) i].setName ("pitchLevelNumber" + juce::String (i + 1));
        binder.nombre (pitchRateNumbers[(size_t) i], [i] { return FmIdx::pegR1 + i; },
                       "Pitch rate " + juce::String (i + 1) + ": 99 = instant, 0 = very slow");
        binder.nombre (pitchLevelNumbers[(size_t) i], [i] { return FmIdx::pegL1 + i; },
                       "Pitch level " + juce::String (i + 1) + ": 50 = no bend");
    }
    // Matches the initial showPitchEnv = false. Without a notification the tab's onClick does not
    // run, so onPagesChanged is not called while the page is still being built.
    lfoTab.setToggleState (true, juce::dontSendNotification);
}

// Everything is measured back from the right edge Wc. With Wc = 1000 the card spans 712 to 992 and
// its contents start at 724. Both tabs' controls are placed in one go and overlap, for example
// lfoView and pitchEnvView, so only showPage keeps them apart.
void FmLfoCard::place (const FmColumns& k)
{
    const int Wc = k.Wc;
    lfoCardArea = { Wc - 288, 56, 280, std::max (k.I, 0) };
    lfoTab.setBounds (Wc - 264, 59, 46, 24);
    pitchTab.setBounds (Wc - 212, 59, 90, 24);
    waveCaptionArea = { Wc - 276, 94, 256, 16 };
    // Six buttons of 38 px spread over the caption's 256 px: the steps alternate between 44 and 43
    // so that the last one ends at Wc - 20, exactly where the caption ends.
    const int xs[6] { Wc - 276, Wc - 232, Wc - 189, Wc - 145, Wc - 102, Wc - 58 };
    for (int n = 0; n < 6; ++n)
        waveButtons[(size_t) n].setBounds (xs[n], 112, 38, 24);
    lfoView.setBounds (Wc - 276, 146, 256, 70);
    speedPot.setBounds (Wc - 276, 224, 64, 94);
    delayPot.setBounds (Wc - 212, 224, 64, 94);
    vibratoPot.setBounds (Wc - 148, 224, 64, 94);
    tremoloPot.setBounds (Wc - 84, 224, 64, 94);
    vibRangePot.setBounds (Wc - 276, 324, 64, 94);
    lfoSyncButton.setBounds (Wc - 184, 358, 48, 24);
    lfoNoteArea = { Wc - 112, 334, 96, 66 };   // 8 px in from the card's right border
    pitchEnvCaptionArea = { Wc - 276, 94, 256, 16 };
    pitchEnvView.setBounds (Wc - 276, 112, 256, 170);
    for (int n = 0; n < 4; ++n)
    {
        // The first 44 px of the row, from Wc - 276, are left for the RATE and LEVEL labels that
        // paint draws. Steps of 53 with fields 49 wide leave 4 px between them.
        pitchRateNumbers[(size_t) n].setBounds (Wc - 232 + 53 * n, 306, 49, 24);
        pitchLevelNumbers[(size_t) n].setBounds (Wc - 232 + 53 * n, 336, 49, 24);
    }
    pitchEnvNoteArea = { Wc - 276, 370, 256, 50 };
}

// Sets every control of both tabs on each call, so it can be repeated and does not depend on what
// was shown before. The tabs themselves are left alone.
void FmLfoCard::showPage()
{
    for (auto& b : waveButtons)
        b.setVisible (! showPitchEnv);
    for (auto* c : { static_cast<juce::Component*> (&lfoView), static_cast<juce::Component*> (&speedPot),
                     static_cast<juce::Component*> (&delayPot), static_cast<juce::Component*> (&vibratoPot),
                     static_cast<juce::Component*> (&tremoloPot), static_cast<juce::Component*> (&vibRangePot),
                     static_cast<juce::Component*> (&lfoSyncButton) })
        c->setVisible (! showPitchEnv);
    pitchEnvView.setVisible (showPitchEnv);
    for (int i = 0; i < 4; ++i)
    {
        pitchRateNumbers[(size_t) i].setVisible (showPitchEnv);
        pitchLevelNumbers[(size_t) i].setVisible (showPitchEnv);
    }
}

void FmLfoCard::syncState()
{
    const auto& p = engine.params;
    lfoSyncButton.setToggleState (p.get (FmIdx::lfoSync) > 0.5f, juce::dontSendNotification);
    // The value is rounded and clamped to the six buttons, so 7 lights the last one. Lighting one
    // puts the others out through radio group 4806, and no click is sent, so the parameter is not
    // written again.
    waveButtons[(size_t) juce::jlimit (0, 5, FmUI::arrondiLoin (p.get (FmIdx::lfoWave)))].setToggleState (true, juce::dontSendNotification);
}

// Must cover everything paint reads, or a kept picture would outlive a change. The control bounds
// are here because paint hangs text on them: the key sync legend, the LEVEL label, and the RATE
// label and column figures.
void FmLfoCard::addTo (SceneKey& k) const
{
    k.add ((int) showPitchEnv);
    for (auto r : { lfoCardArea, waveCaptionArea, lfoNoteArea, pitchEnvCaptionArea, pitchEnvNoteArea })
        k.add (r);
    k.add (lfoSyncButton.getBounds()).add (pitchLevelNumbers[0].getBounds());
    for (const auto& n : pitchRateNumbers)
        k.add (n.getBounds());
}

void FmLfoCard::paint (juce::Graphics& g)
{
    const auto b105 = PhysiqueUI::police (10.5f, true);
    const auto n105 = PhysiqueUI::police (10.5f, false);
    PhysiqueBriques::carte (g, lfoCardArea, {}, {}, true);
    if (showPitchEnv)
    {
        PhysiqueBriques::groupe (g, pitchEnvCaptionArea, juce::String::fromUTF8 ("PITCH ENVELOPE \xc2\xb7 drag the points"), 1.0f);
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (PhysiqueUI::police (9.5f, true));
        for (int n = 0; n < 4; ++n)
        {
            // The column figures follow the fields' own bounds: with a rate field at y = 306 the
            // figure occupies 291 to 304, between the envelope picture and the field.
            const auto r = pitchRateNumbers[(size_t) n].getBounds();
            g.drawText (juce::String (n + 1), r.getX(), r.getY() - 15, r.getWidth(), 13, juce::Justification::centred, false);
        }
        g.drawText ("RATE", pitchEnvCaptionArea.getX(), pitchRateNumbers[0].getY(), 44, pitchRateNumbers[0].getHeight(),
                    juce::Justification::centredLeft, false);
        g.drawText ("LEVEL", pitchEnvCaptionArea.getX(), pitchLevelNumbers[0].getY(), 44, pitchLevelNumbers[0].getHeight(),
                    juce::Justification::centredLeft, false);
        FmUI::drawRuns (g, { { "50 = no bend. ", b105, SynthUI::TEXT_MID },
                             { "The note starts and ends at level 4.\nRates: 99 = instant, 0 = very slow.", n105, SynthUI::TEXT_LO } },
                        pitchEnvNoteArea, 2.0f);
    }
    else
    {
        PhysiqueBriques::groupe (g, waveCaptionArea, "WAVE", 1.0f);
        FmUI::legende (g, lfoSyncButton, "KEY SYNC", "restart per note");
        FmUI::drawRuns (g, { { "VIBRATO", b105, SynthUI::TEXT_MID }, { " moves the pitch.\n", n105, SynthUI::TEXT_LO },
                             { "TREMOLO", b105, SynthUI::TEXT_MID }, { " moves the level.", n105, SynthUI::TEXT_LO } },
                        lfoNoteArea, 2.0f);
    }
}
