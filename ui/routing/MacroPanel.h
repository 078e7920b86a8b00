#pragma once
#include "ui/routing/LivingMembrane.h"
#include "ui/routing/MacroKnob.h"
#include "ui/style/SmoothStretch.h"
#include "ui/routing/PillButtons.h"
#include "ui/routing/RoundKeyKeyboard.h"
#include <array>
#include <functional>
#include <memory>

class OndavellProcessor;

/** The simple view of the editor at its design size 1200 x 880: the four macro knobs, the
    current preset's name, artwork and favourite state, buttons to step and browse presets, a
    four-octave keyboard and the living membrane behind everything. The owner fills the
    callbacks and writes the preset texts, artwork and heart after every preset change.
    The membrane runs only while the panel is showing. Thread: message. */
class MacroPanel : public juce::Component
{
public:
    MacroPanel (OndavellProcessor&, juce::MidiKeyboardState&);
    ~MacroPanel() override;

    /** Names and values of the four knobs from MacroManager, without notification. */
    void refreshFromMacroManager();

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    /** One membrane frame and its follow-ups, as the timer runs it. */
    void frame();
    /** Starts the membrane while the panel is showing and stops it otherwise. */
    void updateMembraneTimer();
    /** Opens the "MEMBRANE" call-out. */
    void showPreferences();

    std::function<void()> onExpert, onBrowsePresets, onToggleFavourite;
    std::function<void (int)> onStepPreset;
    /** Set by the owner: BACK leads to the front panel; `canGoBack` says whether there is one
        (BACK shows only then). */
    std::function<void()> onBack;
    std::function<bool()> canGoBack;
    /** Shows BACK while the owner has a front panel to go back to. */
    void updateBackButton();

    LivingMembrane membrane;
    PillHamburgerButton menuButton;
    float membraneOpacity = 0.01f;
    SmoothStretch membraneStretch;
    RoundKeyKeyboard keyboard;
    std::array<std::unique_ptr<MacroKnob>, 4> knobs;
    juce::TextButton expertButton { "EXPERT" }, backButton { "BACK" };
    PillGridButton browseButton;
    juce::Image presetArtwork;
    PillHeartButton favouriteButton;
    PillTriangleButton previousButton { false }, nextButton { true };
    juce::Label presetNameLabel, cardNameLabel, cardTagLabel;
    juce::Rectangle<int> stripBounds, cardBounds;

    static constexpr int designWidth = 1200, designHeight = 880;
    static constexpr int lowestKey = 36, highestKey = 84;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroPanel)
};
