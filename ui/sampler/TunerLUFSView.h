#pragma once
#include "core/events/PollTicker.h"
#include "instrument/SamplerSide.h"
#include "ui/kit/KeptLayer.h"
#include "ui/kit/PollWhileShowing.h"
#include "ui/kit/SceneKey.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

/** The SAMPLER page's floating tuner and loudness panel: how far the sound played lies from the
    note played on the edited layer, in cents, and the master output's momentary loudness. While
    it is showing it asks the pitch analyser for a fresh reading about every 33 ms; hidden, or
    behind another tab, it does no work. It can be dragged inside its parent and closed with its
    close box. Thread: message. */
class TunerLUFSView : public juce::Component, private PollTicker::Client
{
public:
    explicit TunerLUFSView (SamplerSide processor);
    ~TunerLUFSView() override;

    /** The note row's text: the note name, or "--" before a note. */
    static juce::String noteText (int note);
    /** The cents row's text: "+3 c", "-0 c" style, or "play a note..." without a reading. */
    static juce::String centsText (bool valid, float cents);
    /** The colour of the cents text and bar: green within 5 cents, else amber. */
    static juce::Colour centsColour (float cents);
    /** The loudness bar's colour for L LUFS. */
    static juce::Colour loudnessColour (float lufs);
    /** Analyses run so far (for tests). */
    int analysisCount() const noexcept { return analyses; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    /** True when the last paint copied the panel's kept pixels back (for tests). */
    bool panelWasCopied() const noexcept { return panel.wasCopied(); }

private:
    /** The translucent panel with the note, the cents, their bar and the loudness. */
    void paintPanel (juce::Graphics&, int note, bool valid, float cents, float lufs);
    bool frameTick() override;
    void updateProps();

    SamplerSide processor;
    juce::Point<int> dragStartPosition, dragStartMouse;
    int analyses = 0;
    /** The panel as blended over the page at the last paint, kept while the readings, the size,
        the page under it and the device transform stay the same. */
    SceneKey shown;
    KeptOverdraw panel;
    /** In the ticker while the panel shows, so a tab switch above it stops the work. */
    PollWhileShowing showingPoll { *this, *this, 33 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TunerLUFSView)
};
