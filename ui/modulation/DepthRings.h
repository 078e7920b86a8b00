#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/KeptLayer.h"
#include "ui/kit/SceneKey.h"
#include <atomic>
#include <vector>

class ModulatableSlider;

/** What a modulatable knob draws over its body: one ring per modulation source with a depth (and
    where the live modulated value is), the live injection ring, the macro and depth dots and the
    caption of the hovered or dragged ring; linear styles get thin bars under the track. Holds the
    rings the last paint drew, which one is hovered or dragged, and the pixels kept from the last
    paint. Owned by the knob. Thread: message. */
class DepthRings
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

    explicit DepthRings (ModulatableSlider& knob) noexcept : knob (knob) {}

    /** The paint over the knob's children: copies the kept pixels back while nothing the rings
        are drawn from changed. */
    void paint (juce::Graphics&);
    /** Draws one ring (rotary) or bar set (linear); returns the ring radius or -1. */
    float drawLiveInjectionRing (juce::Graphics&, float depth, float live, juce::Colour, float offset, float alpha,
                                 bool twoSided, bool withDepth);
    /** The source-ring pass of the paint (rebuilds `rings`). */
    void dessinerAnneaux (juce::Graphics&, float offset);
    /** Index into `rings` of the ring under a point, or -1. */
    int ringAt (juce::Point<float>) const;
    /** The knob's rotary area: centre and R0, from the look-and-feel's slider layout. */
    juce::Point<float> ringsCentre() const;
    float bodyRadius() const;
    /** The largest ring radius whose stroke and handle stay inside the slider's bounds. */
    float maxRadius() const;
    /** How many source rings the next paint draws (depths present). */
    int sourceRingCount() const;
    /** The hover or drag caption of a ring ("PRESSURE +0.25") and where it is drawn. */
    static juce::String ringText (const RingHit&);
    juce::Rectangle<int> labelArea();

    std::vector<RingHit> rings;
    RingHit draggedRing;
    /** What the rings left over the body at the last paint: copied back while nothing they are
        drawn from and nothing under them changed. */
    KeptOverdraw keptRings;
    float hoveredRadius = -1.0f;

private:
    /** Reads everything the paint over the children draws from (the slider's layout, value, range
        and style, the macro, the live value, the hover and drag, the depths and the live sources);
        true when it changed since the rings were kept. */
    bool drawnInputsChanged();
    /** The macro dot, the depth dot, the rings and the caption of the hovered or dragged ring. */
    void drawOverlay (juce::Graphics&);

    bool isTurning() const noexcept;
    float angleOf (double value) const;

    ModulatableSlider& knob;
    SceneKey keptInputs;

    JUCE_DECLARE_NON_COPYABLE (DepthRings)
};
