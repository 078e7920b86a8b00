// The right-hand cards of the FM page: LFO / pitch envelope above, MPE / PLAY / OUTPUT below.
#include "ui/fm/FmEditor.h"
#include "engines/fm/FmAlgorithmes.h"
#include "engines/fm/FmEngine.h"
#include "engines/fm/FmLecture.h"
#include "ui/modulation/KnobTicker.h"
#include "ui/bricks/Selecteur.h"
#include "ui/style/Palette.h"
#include <cmath>

// Creates the controls of both right-hand cards once: each is named, tied to its parameter or
// action and added to the page. The click handlers keep to one pattern: they write a parameter or
// a page number, then ask for the smallest refresh that shows it.
void FmEditor::construireCartes()
{
    lfoTab.setName ("lfoTab");
    pitchTab.setName ("pitchTab");
    for (auto* t : { &lfoTab, &pitchTab })
    {
        // The rows of buttons share one parent, so each has its own radio group, 4805 to 4809 in
        // this method; with a shared id, a click in one row would put out the lit button of
        // another.
        t->setRadioGroupId (4805);
        t->setClickingTogglesState (true);
        addAndMakeVisible (*t);
    }
    // The comma keeps both steps under the if. The button being switched off can fire onClick too
    // and must not set the page.
    lfoTab.onClick = [this] { if (lfoTab.getToggleState()) showPitchEnv = false, majPages(); };
    pitchTab.onClick = [this] { if (pitchTab.getToggleState()) showPitchEnv = true, majPages(); };

    // The order is the parameter's own numbering: button n writes n to lfoWave, so "Square" writes
    // 3. Reordering the names alone would mislabel the waves.
    static const char* const ondes[6] = { "Triangle", "Saw down", "Saw up", "Square", "Sine", "Sample & hold" };
    for (int n = 0; n < 6; ++n)
    {
        auto& b = waveButtons[(size_t) n];
        b.wave = n;
        b.setName ("waveButton" + juce::String (n));
        b.setRadioGroupId (4806);
        b.setClickingTogglesState (true);
        b.setTooltip (ondes[n]);
        // n is copied because the loop variable is gone by the time of a click; b refers to an
        // element of a member array, which lives as long as the page.
        b.onClick = [this, n, &b]
        {
            if (b.getToggleState())
                engine.params.set (FmIdx::lfoWave, (float) n), lfoView.repaint();
        };
        addAndMakeVisible (b);
    }
    lfoView.setName ("lfoView");
    lfoView.setTooltip ("The LFO, as it moves after a key press (with its delay)");
    addAndMakeVisible (lfoView);
    potard (speedPot, "SPEED", FmIdx::lfoSpeed, "How fast the LFO moves (0-99)");
    potard (delayPot, "DELAY", FmIdx::lfoDelay, "How long before the LFO fades in after a key press");
    potard (vibratoPot, "VIBRATO", FmIdx::lfoPmd, "LFO > pitch depth (PMD)");
    potard (tremoloPot, "TREMOLO", FmIdx::lfoAmd,
            "LFO > level depth (AMD). Each operator chooses how much it follows (its TREMOLO 0-3)");
    potard (vibRangePot, "VIB RANGE", FmIdx::lfoPms, "How far VIBRATO can go (pitch mod sensitivity 0-7)");
    // The view pictures the LFO with its speed and delay, so these two knobs have to redraw it
    // besides themselves.
    speedPot.afterChange = [this] { lfoView.repaint(); };
    delayPot.afterChange = [this] { lfoView.repaint(); };
    lfoSyncButton.setName ("lfoSyncButton");
    PhysiqueBriques::styleOn (lfoSyncButton);
    lfoSyncButton.setTooltip ("The LFO restarts at each key press");
    lfoSyncButton.onClick = [this]
    {
        engine.params.set (FmIdx::lfoSync, lfoSyncButton.getToggleState() ? 1.0f : 0.0f);
        majEtat();
    };
    addAndMakeVisible (lfoSyncButton);

    pitchEnvView.setName ("pitchEnvView");
    // Dragging a point changes rates and levels that the number boxes also show, so they are
    // redrawn along with it.
    pitchEnvView.onChange = [this] { repeindreNombres(); };
    pitchEnvView.setTooltip ("Drag the points. 50 = no bend; the note starts and ends at level 4");
    addAndMakeVisible (pitchEnvView);
    for (int i = 0; i < 4; ++i)
    {
        pitchRateNumbers[(size_t) i].setName ("pitchRateNumber" + juce::String (i + 1));
        pitchLevelNumbers[(size_t) i].setName ("pitchLevelNumber" + juce::String (i + 1));
        // Relies on the four rate ids following one another from pegR1, and the level ids from
        // pegL1. With i = 2 the box is named pitchRateNumber3 and edits pegR1 + 2.
        nombre (pitchRateNumbers[(size_t) i], [i] { return FmIdx::pegR1 + i; },
                "Pitch rate " + juce::String (i + 1) + ": 99 = instant, 0 = very slow");
        nombre (pitchLevelNumbers[(size_t) i], [i] { return FmIdx::pegL1 + i; },
                "Pitch level " + juce::String (i + 1) + ": 50 = no bend");
    }

    mpeTab.setName ("mpeTab");
    playTab.setName ("playTab");
    outputTab.setName ("outputTab");
    for (auto* t : { &mpeTab, &playTab, &outputTab })
    {
        t->setRadioGroupId (4807);
        t->setClickingTogglesState (true);
        addAndMakeVisible (*t);
    }
    // cardPage is 0 for MPE, 1 for PLAY and 2 for OUTPUT; it is set before majPages, which brings
    // up the controls of that page.
    mpeTab.onClick = [this] { if (mpeTab.getToggleState()) cardPage = 0, majPages(); };
    playTab.onClick = [this] { if (playTab.getToggleState()) cardPage = 1, majPages(); };
    outputTab.onClick = [this] { if (outputTab.getToggleState()) cardPage = 2, majPages(); };

    // The text holds bytes beyond ASCII, which juce::String accepts only through fromUTF8.
    const auto fleche = juce::String::fromUTF8 (" \xe2\x80\xba ");
    pressBrightSlider.setName ("pressBrightSlider");
    pressVibSlider.setName ("pressVibSlider");
    slideSlider.setName ("slideSlider");
    glissiere (pressBrightSlider, FmIdx::pressBright, "PRESSURE", fleche, "BRIGHT", "press = the grey operators get louder: brighter",
               "Pressure raises the level of every shaping operator: the note gets brighter under the finger");
    glissiere (pressVibSlider, FmIdx::pressVib, "PRESSURE", fleche, "VIBRATO", "press = vibrato on this note only",
               "Pressure adds a vibrato to this note only");
    glissiere (slideSlider, FmIdx::slideAmt, "SLIDE", fleche, {}, {}, "How much sliding up (timbre) moves its destination");
    // The slide has no fixed destination, unlike the two pressure sliders, so its text is worked
    // out from slideDest each time it is asked for.
    slideSlider.leftText = [this] { return FmUI::aideSlide (engine.params.get (FmIdx::slideDest)); };

    slideDestNumber.setName ("slideDestNumber");
    // The position in the list is the value stored in slideDest, so the choices have to be added
    // in the order of nomSlide, 0 to 3.
    for (int i = 0; i < 4; ++i)
        slideDestNumber.choices.add (FmParams::nomSlide (i));
    nombre (slideDestNumber, [] { return (int) FmIdx::slideDest; }, "Where the slide goes: FEEDBACK, BRIGHT, VIBRATO or VOLUME");
    // The value arrives as a float and is rounded and clamped before it picks a name: 7 shows the
    // name of 3.
    slideDestNumber.formatter = [] (float v) { return FmParams::nomSlide (juce::jlimit (0, 3, FmUI::arrondiLoin (v))); };
    // Assigned after nombre(), so this is the handler that stays, and it writes the parameter
    // itself. The slider's text and the operator map both depend on the destination and are
    // redrawn with it.
    slideDestNumber.onChange = [this] (float v)
    {
        engine.params.set (FmIdx::slideDest, v);
        slideSlider.repaint();
        opMap.repaint();
    };

    polyButton.setName ("polyButton");
    monoButton.setName ("monoButton");
    legatoButton.setName ("legatoButton");
    segment (polyButton, 4808, "Polyphonic: every finger plays its own note");
    segment (monoButton, 4808, "One note at a time; each note starts again");
    segment (legatoButton, 4808, "One note at a time; tied notes glide without a new attack");
    polyButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    monoButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    legatoButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    int mode = 0;
    for (auto* b : { &polyButton, &monoButton, &legatoButton })
    {
        // mode is captured by value, so each button keeps its own number, 0 for poly, 1 for mono
        // and 2 for legato, though the counter moves on.
        b->onClick = [this, b, mode]
        {
            if (b->getToggleState())
                engine.params.set (FmIdx::playMode, (float) mode), repaint();
        };
        ++mode;
    }
    potard (glidePot, "GLIDE", FmIdx::glide, "Mono and legato: how long the pitch takes to glide to the next note");
    potard (bendPot, "BEND", FmIdx::bend, "Pitch bend range per note (MPE)");
    potard (playTransposePot, "TRANSPOSE", FmIdx::transpose, "Transpose the voice (C4 = 0)");
    // Set after potard(), so that this knob ends up with an id and a name of its own instead of
    // those derived from FmIdx::transpose.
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
        segment (b, 4809, filtres[n][1]);
        // Joins the four buttons into one strip: the first is open on its left, the last on its
        // right, and the two between are joined on both sides.
        b.setConnectedEdges (n == 0 ? juce::Button::ConnectedOnRight
                                    : n == 3 ? juce::Button::ConnectedOnLeft
                                             : juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        b.onClick = [this, n, &b]
        {
            // n is the filter type as stored, so the order of filtres has to match it: OFF 0, LP
            // 1, BP 2, HP 3. majEtat follows because a new type changes more on the page than this
            // button.
            if (b.getToggleState())
                engine.params.set (FmIdx::filterType, (float) n), majEtat();
        };
    }
    potard (cutoffPot, "CUTOFF", FmIdx::cutoff, "Where the filter cuts");
    potard (resoPot, "RESO", FmIdx::reso, "Resonance: 0 = smooth, 1 = it sings at the cutoff");

    {
        // The fader is given a reference into the engine's parameters instead of an id, one more
        // reason why the engine has to outlive the page.
        Sortie::lier (levelFader, engine.params.ref (FmIdx::levelDb), "fm_gain", "Output level of the FM tab", {});
        levelFader.slider.setName ("fm_gain");
        levelFader.setName ("levelFader");
        addAndMakeVisible (levelFader);
    }
    meter.setName ("meter");
    meter.setTooltip ("Peak L / R and momentary loudness of the FM tab, after its FX. Click: reset the peak.");
    addAndMakeVisible (meter);
}
