#pragma once
#include "core/events/PollTicker.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/sampler/AmpEnvelopeCurve.h"
#include "ui/sampler/AmpEnvelopeHeader.h"
#include "ui/sampler/AmpEnvelopeLayout.h"
#include "ui/sampler/AmpEnvelopePicture.h"
#include "ui/sampler/GestureKnob.h"
#include "ui/modulation/ModulationTarget.h"
#include "ui/kit/CurveEditor.h"
#include <array>
#include <functional>

class SamplerEngine;
struct SF2Zone;

/** The amp envelope editor of one sampler layer and the layer's response to pressure.

    The layer plays either its own envelope ("PLUGIN ENVELOPE": every zone plays it) or each
    zone's envelope from its SoundFont or SFZ ("SF2 ENVELOPE"). In the zones mode the five knobs
    show, dimmed, the envelope of the chosen zone; the user's first edit copies them into the layer
    envelope and switches the layer to it, the zone's envelope then staying as a dashed ghost that
    "Revert to SF2 envelope" brings back. The curve is drawn on a square-root time axis with four
    draggable handles (the curve editor's). Three more knobs set the pressure threshold, curve and smoothing.

    The layer's fields are single 32-bit atomics read by the voices without a lock; `enabled` is
    written after the five envelope values. A 200 ms poll shows changes made elsewhere (preset
    loads, another page, a new zone choice) and rebuilds nothing when nothing changed.
    Thread: message. */
class ADSREditor : public CurveEditor, private PollTicker::Client
{
public:
    explicit ADSREditor (SamplerEngine& layer);
    ~ADSREditor() override;

    /** Binds the editor to another layer and rebuilds the display. */
    void setEngine (SamplerEngine& layer);
    /** Rebuilds the whole display from the bound layer. */
    void rafraichir();
    /** Chooses what the five envelope knobs show: the layer envelope or the chosen zone's. */
    void afficherSource();
    /** Binds the five envelope knobs to the bound layer's envelope rows and records. */
    void bindEnvelope();
    /** Writes the five envelope knobs into the layer envelope and switches the layer to it. */
    void applyAll();

    /** A time: "0 ms" below 0.5 ms, whole milliseconds below 1 s ("250 ms"), then seconds with
        two decimals below 10 s and one from there ("1.00 s", "12.5 s"). Thread: any. */
    static juce::String texteTemps (double seconds);
    /** The threshold text: the percentage truncated toward zero ("28 %" for 0.29). Thread: any. */
    static juce::String thresholdText (double value);
    /** The sustain text: the percentage to the nearest whole ("75 %"). Thread: any. */
    static juce::String percentText (double level);
    /** The curve text: the exponent with one decimal and "x" ("1.5x", "1.0x"). Thread: any. */
    static juce::String curveText (double value);
    /** The level a zone's sustain attenuation (dB) stands for. */
    static float zoneLevel (float attenuationDb) noexcept;
    /** True when a zone carries an envelope of its own (not the neutral one). */
    static bool hasOwnEnvelope (const SF2Zone&) noexcept;
    /** True when at least one zone of the bound layer carries an envelope of its own. */
    bool zonesHaveEnvelopes() const;
    /** The zone whose envelope is shown: 0 unless zoneChooser answers a valid index. */
    int zoneChoisie() const;

    /** One line that says which envelope the zones play. */
    juce::String texteDetail() const;
    /** "PLUGIN ENVELOPE" or "SF2 ENVELOPE". */
    juce::String titleText() const;

    /** Pixels per square root of a second. */
    float echelle() const;
    /** The handle near a point (0 attack, 1 hold, 2 decay-sustain, 3 release) or -1. */
    int pointSous (juce::Point<float> position) const override;
    /** The six corners of the curve for the given times, level and scale. */
    std::array<juce::Point<float>, 6> curvePoints (float a, float h, float d, float s, float r, float k) const;
    void dessinerCourbe (juce::Graphics&);

    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;
    bool frameTick() override;
    /** True when the last paint drew the view again rather than copying its picture (for tests). */
    bool pictureWasRemade() const noexcept { return drawing.wasRemade(); }

    /** Answers the index of the zone selected in the sampler page; may be empty. */
    std::function<int()> zoneChooser;
    SamplerEngine* engine = nullptr;

    GestureKnob attackKnob, holdKnob, decayKnob, sustainKnob, releaseKnob;
    juce::Label attackLabel, holdLabel, decayLabel, sustainLabel, releaseLabel;
    GestureKnob threshKnob, curveKnob, smoothKnob;
    juce::Label threshLabel, curveLabel, smoothLabel;
    juce::TextButton revertButton { "Revert to SF2 envelope" };
    juce::TextButton pressureButton { juce::String (juce::CharPointer_UTF8 ("PRESSURE \xe2\x96\xb8")) };

    /** The header row: where its items went. */
    AmpEnvelopeHeader header;
    /** Where the curve, the knobs, the dividers and the pressure caption went, and the size form. */
    AmpEnvelopeLayout layout;
    bool pressureOpen = false;
    float dragScale = 1.0f;
    int shownZone = -1;
    juce::String zoneRangeText;
    /** The envelope of the zone last shown, drawn dashed as the ghost. */
    AmpEnvelopeCurve::Values ghost;
    bool showGhost = false;
    bool shownPluginMode = true;

    std::array<GestureKnob*, 5> envKnobs() noexcept { return { &attackKnob, &holdKnob, &decayKnob, &sustainKnob, &releaseKnob }; }
    std::array<GestureKnob*, 3> pressureKnobs() noexcept { return { &threshKnob, &curveKnob, &smoothKnob }; }

    /** True when the layer plays its own envelope. */
    bool layerMode() const noexcept;
    /** The five envelope knobs' values. */
    AmpEnvelopeCurve::Values knobValues() const;
    AmpEnvelopeHeader::Content headerContent() const;

private:
    juce::Rectangle<int> hoverArea() const override { return layout.curveArea; }
    int grab (const juce::MouseEvent&) override;
    void dragTo (const juce::MouseEvent&) override;
    void released() override { repaint (layout.curveArea); }
    /** A handle's knobs back to their start values. */
    void resetAt (const juce::MouseEvent&) override;
    AmpEnvelopeCurve courbe() const;
    const AmpEnvelopeCurve::Values* shownGhost() const;
    void envKnobChanged (GestureKnob&);
    /** Binds THRESH, CURVE and SMOOTH to the layer's pressure rows. */
    void bindPressure();
    void colourEnvelopeKnobs (juce::Colour);

    /** The view kept as a picture while what it shows stays the same. */
    AmpEnvelopePicture drawing { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ADSREditor)
};
