/*
 * Runs a card whose three pages (pressure and slide, voices, filter and output) share one
 * rectangle. build() names and binds the controls, place() sets the bounds for all three pages,
 * and showPage() shows the controls of the page held in cardPage. A tab click changes cardPage, a
 * mode or filter click writes a parameter, and each then calls a callback. syncValues() and
 * syncState() go the other way, from the engine to the controls, without notification. paint()
 * draws the current page's captions and notes, and addTo() puts what they depend on into a scene
 * key.
 */
#include "ui/fm/FmPlayCard.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmLecture.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/fm/FmCardText.h"
#include "ui/fm/FmControlBinder.h"
#include "ui/style/Palette.h"

namespace
{
// Calling an empty std::function throws, so a callback nobody has set is skipped.
void call (const std::function<void()>& f)
{
    if (f)
        f();
}
} // namespace

FmPlayCard::FmPlayCard (FmEngine& e)
    : glidePot (e), bendPot (e), playTransposePot (e), cutoffPot (e), resoPot (e), meter (e.vumetre), engine (e)
{
    slideDestNumber.minimum = 0.0f, slideDestNumber.maximum = 99.0f, slideDestNumber.dragSpeed = 0.5f;
}

// The clamp makes the result a valid index into filterButtons whatever is stored: 2 gives BP, 7
// gives HP.
int FmPlayCard::filtre() const { return juce::jlimit (0, 3, FmUI::arrondiLoin (engine.params.get (FmIdx::filterType))); }

void FmPlayCard::build (juce::Component& page, FmControlBinder& binder)
{
    mpeTab.setName ("mpeTab");
    playTab.setName ("playTab");
    outputTab.setName ("outputTab");
    for (auto* t : { &mpeTab, &playTab, &outputTab })
    {
        t->setRadioGroupId (4807);
        t->setClickingTogglesState (true);
        page.addAndMakeVisible (*t);
    }
    // JUCE also fires onClick on the radio button that a click turns off, so each handler acts
    // only if its own tab is now on; otherwise the tab being left would set its page too. cardPage
    // is written before the callback, which can then call showPage().
    mpeTab.onClick = [this] { if (mpeTab.getToggleState()) cardPage = 0, call (onPagesChanged); };
    playTab.onClick = [this] { if (playTab.getToggleState()) cardPage = 1, call (onPagesChanged); };
    outputTab.onClick = [this] { if (outputTab.getToggleState()) cardPage = 2, call (onPagesChanged); };

    const auto arrow = juce::String::fromUTF8 (" \xe2\x80\xba ");
    pressBrightSlider.setName ("pressBrightSlider");
    pressVibSlider.setName ("pressVibSlider");
    slideSlider.setName ("slideSlider");
    binder.glissiere (pressBrightSlider, FmIdx::pressBright, "PRESSURE", arrow, "BRIGHT",
                      "press = the grey operators get louder: brighter",
                      "Pressure raises the level of every shaping operator: the note gets brighter under the finger");
    binder.glissiere (pressVibSlider, FmIdx::pressVib, "PRESSURE", arrow, "VIBRATO", "press = vibrato on this note only",
                      "Pressure adds a vibrato to this note only");
    binder.glissiere (slideSlider, FmIdx::slideAmt, "SLIDE", arrow, {}, {}, "How much sliding up (timbre) moves its destination");
    // Computed when asked for, because the text follows the slide's destination and not this
    // slider's own value.
    slideSlider.leftText = [this] { return FmUI::aideSlide (engine.params.get (FmIdx::slideDest)); };

    slideDestNumber.setName ("slideDestNumber");
    for (int i = 0; i < 4; ++i)
        slideDestNumber.choices.add (FmParams::nomSlide (i));
    binder.nombre (slideDestNumber, [] { return (int) FmIdx::slideDest; },
                   "Where the slide goes: FEEDBACK, BRIGHT, VIBRATO or VOLUME");
    // The field goes up to 99 but only 0..3 have names, so the text is clamped: 57 reads as the
    // name of 3.
    slideDestNumber.formatter = [] (float v) { return FmParams::nomSlide (juce::jlimit (0, 3, FmUI::arrondiLoin (v))); };
    slideDestNumber.onChange = [this] (float v)
    {
        // Stored first, since the row's left text and the callback's listener may read the
        // destination back from the engine.
        engine.params.set (FmIdx::slideDest, v);
        // The slider's value has not moved, so nothing else here would refresh its left text.
        slideSlider.repaint();
        call (onSlideChanged);
    };

    polyButton.setName ("polyButton");
    monoButton.setName ("monoButton");
    legatoButton.setName ("legatoButton");
    binder.segment (polyButton, 4808, "Polyphonic: every finger plays its own note");
    binder.segment (monoButton, 4808, "One note at a time; each note starts again");
    binder.segment (legatoButton, 4808, "One note at a time; tied notes glide without a new attack");
    polyButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    monoButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    legatoButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    int mode = 0;
    for (auto* b : { &polyButton, &monoButton, &legatoButton })
    {
        // mode is captured by value, so the three handlers keep 0, 1 and 2 although the counter
        // goes on.
        b->onClick = [this, b, mode]
        {
            if (b->getToggleState())
                engine.params.set (FmIdx::playMode, (float) mode), call (onRepaint);
        };
        ++mode;
    }
    binder.potard (glidePot, "GLIDE", FmIdx::glide, "Mono and legato: how long the pitch takes to glide to the next note");
    binder.potard (bendPot, "BEND", FmIdx::bend, "Pitch bend range per note (MPE)");
    binder.potard (playTransposePot, "TRANSPOSE", FmIdx::transpose, "Transpose the voice (C4 = 0)");
    playTransposePot.knob.paramId = "fm_transposePlay";
    playTransposePot.knob.setName ("fm_transposePlay");

    static const char* const filtres[4][2] = { { "OFF", "No filter" },
                                               { "LP", "Low-pass: cuts the highs, darker" },
                                               { "BP", "Band-pass: keeps a band around the cutoff, thinner" },
                                               { "HP", "High-pass: cuts the lows, lighter" } };
    for (int n = 0; n < 4; ++n)
    {
        auto& b = filterButtons[(size_t) n];
        b.setButtonText (filtres[n][0]);
        b.setName ("filterButton" + juce::String (filtres[n][0]));
        binder.segment (b, 4809, filtres[n][1]);
        // The end buttons join on their inner side only, the two middle ones on both, so the four
        // read as one strip.
        b.setConnectedEdges (n == 0 ? juce::Button::ConnectedOnRight
                                    : n == 3 ? juce::Button::ConnectedOnLeft
                                             : juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        // Capturing b by reference outlives the loop: it names the element of filterButtons, not
        // the loop's local. n must be a copy, as the counter is gone when a click comes.
        b.onClick = [this, n, &b]
        {
            if (b.getToggleState())
                engine.params.set (FmIdx::filterType, (float) n), call (onStateChanged);
        };
    }
    binder.potard (cutoffPot, "CUTOFF", FmIdx::cutoff, "Where the filter cuts");
    binder.potard (resoPot, "RESO", FmIdx::reso, "Resonance: 0 = smooth, 1 = it sings at the cutoff");

    Sortie::lier (levelFader, engine.params.ref (FmIdx::levelDb), "fm_gain",
                  juce::String::fromUTF8 ("Output level of the FM tab \xc2\xb7 double-click: back to 0 dB"), {});
    levelFader.slider.setName ("fm_gain");
    levelFader.setName ("levelFader");
    page.addAndMakeVisible (levelFader);
    meter.setName ("meter");
    meter.setTooltip ("Peak L / R and momentary loudness of the FM tab, after its FX. Click: reset the peak.");
    page.addAndMakeVisible (meter);
    // Lit silently, so build() does not fire onPagesChanged and leaves cardPage alone; showPage()
    // still has to set what is visible.
    mpeTab.setToggleState (true, juce::dontSendNotification);
}

void FmPlayCard::place (const FmColumns& k)
{
    const int Wc = k.Wc, I = k.I;
    // Each x is counted back from Wc, so the card follows the right edge. With Wc = 1200 it spans
    // 912..1192, and its 256 px column spans 924..1180, 12 px in from either side.
    playCardArea = { Wc - 288, I + 64, 280, std::max (I, 0) };
    mpeTab.setBounds (Wc - 264, I + 67, 46, 24);
    playTab.setBounds (Wc - 212, I + 67, 52, 24);
    outputTab.setBounds (Wc - 154, I + 67, 70, 24);
    pressBrightSlider.setBounds (Wc - 256, I + 104, 236, 53);
    pressVibSlider.setBounds (Wc - 256, I + 166, 236, 53);
    slideSlider.setBounds (Wc - 256, I + 228, 236, 53);
    // This field overlaps the top 16 px of the slide row (224..244 over a row starting at 228), so
    // it must stay in front of the row to receive clicks there.
    slideDestNumber.setBounds (Wc - 210, I + 224, 96, 20);
    mpeCaptionArea = { Wc - 276, I + 300, 256, 16 };
    mpeNoteArea = { Wc - 276, I + 320, 256, 120 };
    // The voices and filter pages start at the same height, over the rows of the first page. This
    // works because showPage() and paint() keep to one page at a time.
    voicesCaptionArea = { Wc - 276, I + 102, 256, 16 };
    // The widths 86 + 85 + 85 fill the 256 px column with no gap; change one and the next x must
    // move with it.
    polyButton.setBounds (Wc - 276, I + 120, 86, 24);
    monoButton.setBounds (Wc - 190, I + 120, 85, 24);
    legatoButton.setBounds (Wc - 105, I + 120, 85, 24);
    glidePot.setBounds (Wc - 276, I + 160, 64, 94);
    bendPot.setBounds (Wc - 200, I + 160, 64, 94);
    playTransposePot.setBounds (Wc - 124, I + 160, 64, 94);
    voicesNoteArea = { Wc - 276, I + 270, 256, 40 };
    filterCaptionArea = { Wc - 276, I + 102, 256, 16 };
    for (int n = 0; n < 4; ++n)
        filterButtons[(size_t) n].setBounds (Wc - 276 + 64 * n, I + 120, 64, 24);
    cutoffPot.setBounds (Wc - 276, I + 152, 64, 94);
    resoPot.setBounds (Wc - 212, I + 152, 64, 94);
    filterNoteArea = { Wc - 136, I + 168, 116, 60 };
    outputCaptionArea = { Wc - 276, I + 256, 256, 16 };
    levelFader.setBounds (Wc - 276, I + 276, 52, 168);
    meter.setBounds (Wc - 214, I + 276, 194, 168);
}

void FmPlayCard::showPage()
{
    // The casts give the braced list a single element type, which the loop needs as the controls
    // are of different classes. Each group is hidden as well as shown, so one call is enough after
    // any change of cardPage.
    for (auto* c : { static_cast<juce::Component*> (&pressBrightSlider), static_cast<juce::Component*> (&pressVibSlider),
                     static_cast<juce::Component*> (&slideSlider), static_cast<juce::Component*> (&slideDestNumber) })
        c->setVisible (cardPage == 0);
    for (auto* c : { static_cast<juce::Component*> (&polyButton), static_cast<juce::Component*> (&monoButton),
                     static_cast<juce::Component*> (&legatoButton), static_cast<juce::Component*> (&glidePot),
                     static_cast<juce::Component*> (&bendPot), static_cast<juce::Component*> (&playTransposePot) })
        c->setVisible (cardPage == 1);
    for (auto& b : filterButtons)
        b.setVisible (cardPage == 2);
    for (auto* c : { static_cast<juce::Component*> (&cutoffPot), static_cast<juce::Component*> (&resoPot),
                     static_cast<juce::Component*> (&levelFader), static_cast<juce::Component*> (&meter) })
        c->setVisible (cardPage == 2);
}

void FmPlayCard::syncValues()
{
    for (auto* row : { &pressBrightSlider, &pressVibSlider, &slideSlider })
    {
        // Silent, so a value read from the engine is not sent back to it as a user's edit.
        row->slider.setValue (engine.params.get (row->paramIndex), juce::dontSendNotification);
        // slideSlider's text can change while its value stays the same, and setValue() alone would
        // not redraw it then.
        row->repaint();
    }
    levelFader.slider.setValue (engine.params.get (FmIdx::levelDb), juce::dontSendNotification);
    levelFader.repaint();
}

void FmPlayCard::syncState()
{
    const auto& p = engine.params;
    // 0 lights POLY, 1 MONO, and any other value LEGATO.
    const int mode = FmUI::arrondiLoin (p.get (FmIdx::playMode));
    (mode == 0 ? polyButton : mode == 1 ? monoButton : legatoButton).setToggleState (true, juce::dontSendNotification);
    // Kept unclamped for the dimming test below; a value under 1 clamps to OFF, so button and
    // dimming agree.
    const int type = FmUI::arrondiLoin (p.get (FmIdx::filterType));
    filterButtons[(size_t) juce::jlimit (0, 3, type)].setToggleState (true, juce::dontSendNotification);
    // With the filter off CUTOFF and RESO are drawn faint and stay usable.
    for (auto* pot : { &cutoffPot, &resoPot })
        PhysiqueBriques::opacite (*pot, type < 1 ? 0.4f : 1.0f);
}

void FmPlayCard::addTo (SceneKey& k)
{
    // Bend goes in rounded, as paint() prints it: a move from 2.1 to 2.3 leaves the key as it was.
    // The tooltip stands for the filter type. Anything more that paint() comes to read must be
    // added here, or a picture kept by this key goes stale.
    k.add (cardPage).add (FmUI::arrondiLoin (engine.params.get (FmIdx::bend))).add (filterButtons[(size_t) filtre()].getTooltip());
    // The areas change in place(), so a new layout changes the key too.
    for (auto r : { playCardArea, mpeCaptionArea, mpeNoteArea, voicesCaptionArea, voicesNoteArea, filterCaptionArea,
                    filterNoteArea, outputCaptionArea })
        k.add (r);
}

void FmPlayCard::paint (juce::Graphics& g)
{
    const auto b105 = PhysiqueUI::police (10.5f, true);
    const auto n105 = PhysiqueUI::police (10.5f, false);
    PhysiqueBriques::carte (g, playCardArea, {}, {}, true);
    if (cardPage == 0)
    {
        PhysiqueBriques::groupe (g, mpeCaptionArea, "PITCH", 1.0f);
        // Rounded as in addTo(), so the printed range and the key change together.
        const int B = FmUI::arrondiLoin (engine.params.get (FmIdx::bend));
        FmUI::drawRuns (g, { { "Each note bends on its own", b105, SynthUI::TEXT_MID },
                             { " (MPE pitch bend, range " + juce::String (B) + " st).\n\n", n105, SynthUI::TEXT_LO },
                             { "Keyboard without MPE: pressure and slide stay at rest.\n", n105, SynthUI::TEXT_LO },
                             { "Any knob on this page: ", n105, SynthUI::TEXT_MID },
                             { juce::String::fromUTF8 ("right-click \xe2\x80\xba Play controls, LFO, Envelope, Macro."), n105,
                               SynthUI::TEXT_LO } },
                        mpeNoteArea, 2.0f);
    }
    else if (cardPage == 1)
    {
        PhysiqueBriques::groupe (g, voicesCaptionArea, "VOICES", 1.0f);
        FmUI::drawRuns (g, { { "TRANSPOSE belongs to the voice: it is saved with it and read from the .syx bank.", n105,
                               SynthUI::TEXT_LO } },
                        voicesNoteArea);
    }
    else
    {
        PhysiqueBriques::groupe (g, filterCaptionArea, "FILTER", 1.0f);
        PhysiqueBriques::groupe (g, outputCaptionArea, "OUTPUT", 1.0f);
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (n105);
        // The note is the tooltip of the stored filter type's button, so it follows the engine and
        // not the mouse.
        FmUI::fittedText (g, filterButtons[(size_t) filtre()].getTooltip(), filterNoteArea, 3);
    }
}

void FmPlayCard::paintOverChildren (juce::Graphics& g)
{
    // The discs belong to rows that showPage() hides on the other pages; drawn there, they would
    // mark nothing.
    if (cardPage != 0)
        return;
    // Only the first pair spells out its type: it fixes the list's element type, which bare braces
    // cannot.
    for (auto [row, couleur] : { std::pair<juce::Component*, juce::Colour> { &pressBrightSlider, FmUI::green },
                                 { &pressVibSlider, FmUI::green }, { &slideSlider, FmUI::red } })
    {
        const auto b = row->getBounds();
        // The disc lies outside its row, from 18 to 5 px left of it, where the row's own painting
        // is clipped. Taken from the row's bounds, it follows place().
        const juce::Rectangle<float> disc ((float) b.getX() - 18.0f, (float) b.getY() + 0.5f, 13.0f, 13.0f);
        // The cast picks the 0..255 overload, where 0x40 is about a quarter opaque; the float one
        // expects 0..1.
        g.setColour (couleur.withAlpha ((juce::uint8) 0x40));
        g.fillEllipse (disc);
        g.setColour (couleur);
        g.drawEllipse (disc, 1.5f);
    }
}
