#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/modulation/MacroTargets.h"
#include "ui/modulation/KnobMenus.h"
#include "ui/modulation/ModulationTarget.h"
#include "ui/kit/KeptLayer.h"
#include "ui/kit/SceneKey.h"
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
    /** One drawn ring: its radius, the depth field it shows, its caption and colour. */
    struct RingHit
    {
        float radius = -1.0f;
        std::atomic<float>* amount = nullptr;
        const char* label = "";
        juce::Colour colour;
    };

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
    std::vector<RingHit> rings;
    RingHit draggedRing;
    float dragStartAmount = 0.0f;
    /** What the rings left over the body at the last paint: copied back while nothing they are
        drawn from and nothing under them changed. */
    KeptOverdraw keptRings;
    float hoveredRadius = -1.0f;

    /** The handle the macro manager drives this knob through; alive as long as the knob. */
    const MacroKnobHandle& macroHandle() const noexcept { return macro; }

    /** True when any depth (not the key curve, not the slews) is present. */
    static bool hasAnyAmount (const ModAmounts&) noexcept;
    /** Draws one ring (rotary) or bar set (linear); returns the ring radius or -1. */
    float drawLiveInjectionRing (juce::Graphics&, float depth, float live, juce::Colour, float offset, float alpha,
                                 bool twoSided, bool withDepth);
    /** The source-ring pass of paintOverChildren (rebuilds `rings`). */
    void dessinerAnneaux (juce::Graphics&, float offset);
    /** Index into `rings` of the ring under a point, or -1. */
    int ringAt (juce::Point<float>) const;
    /** The knob's rotary area: centre and R0, from the look-and-feel's slider layout. */
    juce::Point<float> centreAnneaux() const;
    float rayonCorps() const;
    /** The largest ring radius whose stroke and handle stay inside the slider's bounds. */
    float rayonMax() const;
    /** How many source rings the next paint draws (depths present). */
    int nombreAnneauxSources() const;
    /** The hover or drag caption of a ring ("PRESSURE +0.25") and where it is drawn. */
    static juce::String texteAnneau (const RingHit&);
    juce::Rectangle<int> zoneEtiquette();
    /** Whether the display step has anything to show (ticker filter). */
    bool aQuelqueChoseAMontrer() const noexcept;
    /** The display step of the shared ticker: the live value watch and the source smoothing;
        repaints and returns true only when what the rings show has changed. */
    bool pasDuTicker();

    /** The knob's right-click menus and the call-out boxes opened from them. */
    KnobMenus menus { *this };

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
    /** Reads everything the paint over the children draws from (the slider's layout, value, range
        and style, the macro, the live value, the hover and drag, the depths and the live sources);
        true when it changed since the rings were kept. */
    bool drawnInputsChanged();
    /** The macro dot, the depth dot, the rings and the caption of the hovered or dragged ring. */
    void dessinerDessus (juce::Graphics&);

    bool enRotation() const noexcept;
    float angleDe (double value) const;
    float keyFollowLive() const noexcept;

    MacroKnobHandle macro;
    SceneKey keptInputs;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulatableSlider)
};
