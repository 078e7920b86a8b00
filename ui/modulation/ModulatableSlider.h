#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/modulation/MacroTargets.h"
#include "ui/modulation/DepthRings.h"
#include "ui/modulation/KnobMenus.h"
#include "ui/modulation/ModulationTarget.h"
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

/** The knob of every modulatable parameter: an ordinary slider that draws, over the look-and-feel's
    body, one ring per modulation source with a depth (and where the live modulated value is), lets
    a ring be dragged to change that depth, and opens the modulation or macro menu on a right-click.
    Linear styles show the depths as thin bars under the track. The display step runs on the shared
    KnobTicker. Every depth edit is an atomic store into the target's ModAmounts. Thread: message. */
class ModulatableSlider : public juce::Slider
{
public:
    class LfoDepthBox;
    class MacroRangeBox;

    ModulatableSlider();
    ~ModulatableSlider() override;

    ModulationTarget* target = nullptr;
    /** The target bindKnob fills and points `target` at. */
    ModulationTarget boundTarget;
    /** A right-click on a knob without modulation record opens the macro menu. */
    bool offerMacroMenu = false;
    /** Leaves the macro items out of both menus. */
    bool hideMacroItems = false;
    /** Appends the owner's items (ids 900 and above) to the modulation menu. */
    std::function<void (juce::PopupMenu&)> addExtraMenuItems;
    std::function<void (int)> onExtraMenuItem;
    /** The parameter's identifier: macro-target id and, without an `aide` property, help key. */
    juce::String paramId;
    /** An optional live offset published elsewhere, shown as the injection ring. */
    const std::atomic<float>* liveValue = nullptr;
    /** Depth units to value units (100 on knobs in percent whose depths are fractions). */
    float depthScale = 1.0f;

    std::array<float, 6> smoothedSources {};
    float lastLiveValue = 0.0f;
    /** What the rings showed at the last repaint the ticker asked for: the smoothed sources, the
        LFO and envelope values, the key-follow value and the depths. */
    std::array<float, 30> shownRingInputs {};
    float dragStartAmount = 0.0f;

    /** The handle the macro manager drives this knob through; alive as long as the knob. */
    const MacroKnobHandle& macroHandle() const noexcept { return macro; }

    /** True when any depth (not the key curve, not the slews) is present. */
    static bool hasAnyAmount (const ModAmounts&) noexcept;
    /** The key-follow curve read at the smoothed key position, -1..1. */
    float keyFollowLive() const noexcept;
    /** Whether the display step has anything to show (ticker filter). */
    bool hasSomethingToShow() const noexcept;
    /** The display step of the shared ticker: the live value watch and the source smoothing;
        repaints and returns true only when what the rings show has changed. */
    bool tickStep();

    /** The knob's right-click menus and the call-out boxes opened from them. */
    KnobMenus menus { *this };
    /** The rings drawn over the body, and which one is hovered or dragged. */
    DepthRings depthRings { *this };

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;

    /** Source colours of LFO 1-4 and ENV 1-4, wherever a source is drawn. */
    static const std::array<juce::Colour, 4>& lfoColours();
    static const std::array<juce::Colour, 4>& envColours();

private:
    MacroKnobHandle macro;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulatableSlider)
};
