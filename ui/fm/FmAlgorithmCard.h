#pragma once
#include "ui/fm/FmBoundControls.h"
#include "ui/fm/FmOperatorMap.h"
#include "ui/fm/FmColumns.h"
#include "ui/kit/SceneKey.h"
#include <functional>

class FmControlBinder;
class FmEngine;

/** The FM page's algorithm card: the algorithm's number with its steps and the chooser of all
    32, the operator map, feedback, transpose, oscillator sync and the legend that tells how to
    read the map. Its controls are children of the page. Thread: message. */
class FmAlgorithmCard
{
public:
    explicit FmAlgorithmCard (FmEngine& engine);

    /** Names, binds and adds the controls to `page` (through `binder`), in the page's order. A
        new algorithm or sync calls onStateChanged. */
    void build (juce::Component& page, FmControlBinder& binder);
    void place (const FmColumns&);

    void previousAlgorithm();
    void nextAlgorithm();
    /** The chooser's choice: algorithm c (clamped into 1..32). */
    void chooseAlgorithm (int c);
    /** Opens the chooser of the 32 algorithms under ALL 32. */
    void ouvrirAlgos();
    /** The current algorithm, rounded and clamped into 1..32. */
    int currentAlgorithm() const noexcept;

    /** The sync switch at the engine's value. */
    void syncState();
    /** The card, the number, the count of heard operators and the legend (the still part of the page). */
    void paint (juce::Graphics&);
    void addTo (SceneKey&) const;

    std::function<void()> onStateChanged;

    juce::TextButton prevAlgoButton { juce::String::fromUTF8 ("\xe2\x80\xb9") };
    juce::TextButton nextAlgoButton { juce::String::fromUTF8 ("\xe2\x80\xba") };
    juce::TextButton allAlgosButton { juce::String::fromUTF8 ("ALL 32 \xe2\x96\xbe") };
    FmOperatorMap opMap;
    FmKnob feedbackPot, transposePot;
    juce::TextButton syncButton { "ON" };
    juce::Rectangle<int> algoCardArea, algoNumberArea, readCaptionArea, legendArea;

private:
    void changed();

    FmEngine& engine;

    JUCE_DECLARE_NON_COPYABLE (FmAlgorithmCard)
};
