#pragma once
#include "core/events/PollTicker.h"
#include "engines/sampler/LoopEditMath.h"
#include "ui/sampler/LoopFinderAutoFind.h"
#include "ui/sampler/LoopFinderEditorLink.h"
#include "ui/sampler/LoopFinderGestures.h"
#include "ui/sampler/LoopFinderLayout.h"
#include "ui/sampler/LoopFinderPicture.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

class SamplerEngine;
struct LoadedSample;

/** The loop finder of the SAMPLER page: edits the loop, played range, crossfade and audio of one
    sample of a sampler layer, searches seamless loop points on a worker (AUTO FIND), plays the
    loop while it is edited, and shows the waveform with its four markers, the two sides of the
    loop seam and the join's quality. Every change is written to the engine at once, which re-bakes
    and publishes the sample. A 100 ms poll, run while the window is visible or a search runs,
    collects a search result. Thread: message. */
class LoopFinderView : public juce::Component, private PollTicker::Client
{
public:
    explicit LoopFinderView (SamplerEngine& engine);
    ~LoopFinderView() override;

    std::function<void()> onClose;

    /** Points the window at another layer's engine (layer `number`, 1..4, names its exports); the
        shown values stay until the next loadZone. */
    void setEngine (SamplerEngine& e, int number);
    SamplerEngine& getEngine() const noexcept { return *engine; }
    /** The layer (1..4) the window edits, which names its exports. */
    int getLayerNumber() const noexcept { return layerNumber; }

    /** Shows sample `sample` of the engine (stopping a running search). */
    void loadZone (int sample);
    void adjustStart (int delta);
    void adjustEnd (int delta);
    void snapToZero (bool start);
    void snapSampleToZero (bool start);
    void applySampleRangeEdit();
    /** Writes the loop to the engine and recomputes the quality. */
    void commitLoop();
    float computeQuality() const;
    /** AUTO FIND: starts a search on a private copy of the sample; nothing when one runs. */
    void startSearch();
    /** The LOOP VIEW zoom. */
    void frameLoop();
    /** APPLY TO ALL: the crossfade to every looped sample; returns the count and reports it. */
    int applyCrossfadeToAll();
    /** Fades of the played range's ends (the context menu's items 4 and 5). */
    void fade (bool fadeIn);

    bool isSearching() const noexcept { return autoFind.search.isSearching(); }
    /** The frame at pixel x of `rect` under the current view (not limited). */
    int xToFrame (float x, juce::Rectangle<int> rect) const;
    /** The pixel x of frame f in `rect`. */
    float frameToX (double f, juce::Rectangle<int> rect) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void visibilityChanged() override;
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // Shown state.
    int sampleIndex = -1;
    int loopStart = 0, loopEnd = 0;
    int sampleStart = 0, sampleEnd = 0;
    bool loopOn = true;
    bool lockLength = false;
    float quality = 0.0f;
    LoopEditMath::View view;
    /** The areas of the overview, the seam, the quality bar, the info row and the captions. */
    LoopFinderLayout layout;

    // Controls, named after their members.
    juce::TextButton closeButton;
    std::array<juce::TextButton, 8> startSteppers, endSteppers;
    juce::TextButton startSnapButton { "ZX" }, endSnapButton { "ZX" }, sampleStartSnapButton { "ZX" },
        sampleEndSnapButton { "ZX" }, loopButton { "LOOP" }, loopViewButton { "LOOP VIEW" }, lockButton { "LOCK" },
        autoFindButton { "AUTO FIND" }, playLoopButton;
    juce::ComboBox curveBox, cyclesBox;
    juce::TextButton dcFixButton { "DC FIX" }, normalizeButton { "NORMALIZE" }, trimLoopButton { "TRIM LOOP" },
        fitButton { "FIT" }, applyToAllButton { "APPLY TO ALL" };
    juce::TextButton reloadButton, openExternalButton { "OPEN EXTERNAL" }, setEditorButton { "SET EDITOR" };
    juce::Slider crossfadeKnob;

    /** AUTO FIND's search, its cycles and its note. */
    LoopFinderAutoFind autoFind { *this };
    /** SET EDITOR, OPEN EXTERNAL and RELOAD, and the watch of the file handed to the editor. */
    LoopFinderEditorLink editorLink { *this };
    /** The drags of the overview's markers, the wheel's zoom and the overview's menu. */
    LoopFinderGestures gestures { *this };

    /** The shown sample of the engine; null when none is shown or the engine no longer holds it. */
    const LoadedSample* shownSample() const;
    /** The shown sample's first channel and its length; null without audio. */
    const float* shownFrames (int& frames) const;
    /** After an edit of the audio: new peaks and quality, and the audition restarted. */
    void afterAudioEdit();
    /** Stops the audition and tells the owner to close the window. */
    void closeWindow();

private:
    /** Moves a frame position to the nearest zero crossing of the shown sample; false without one. */
    bool snapPoint (int& point) const;
    bool frameTick() override;
    /** Polls while the window is visible or a search runs. */
    void followPoll();
    void buildControls();
    void setAudition (bool on);

    SamplerEngine* engine;
    int layerNumber = 1;
    LoopFinderPicture drawing { *this };

    JUCE_DECLARE_WEAK_REFERENCEABLE (LoopFinderView)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoopFinderView)
};
