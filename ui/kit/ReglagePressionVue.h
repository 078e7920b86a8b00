#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/events/PollTicker.h"
#include "core/midi/CalibrationSaver.h"
#include <array>

/** The controller calibration view: four pressure knobs, SET FROM RAW, three velocity knobs and
    two live response plots with their read-outs. Every change is stored in the process-wide
    calibration at once (the audio road plays it from the next message); the settings file is
    written once per gesture (see CalibrationSaver), and a failed write is shown in `saveStatus`
    until a later write succeeds. The plots and OUT show what the road plays.
    Thread: message. */
class ReglagePressionVue : public juce::Component, private PollTicker::Client
{
public:
    static constexpr int largeur = 320, hauteur = 610;
    /** The room the device settings button adds below. */
    static constexpr int devicesRowHeight = 34;

    ReglagePressionVue (juce::Colour accent, juce::Colour background);
    ~ReglagePressionVue() override;

    /** Opens a new view in a call-out box pointing at `anchor`; the box owns it. */
    static void ouvrir (juce::Component& anchor);
    /** Opens a new view with these colours in a call-out box pointing at a screen area. */
    static void ouvrir (juce::Rectangle<int> screenArea, juce::Colour accent, juce::Colour fond);

    /** Moves a knob ("start", "level", "curve", "max", "velCurve", "velMin", "velMax") as a
        finished drag would: stores at once, then writes the file. False for an unknown name. */
    bool setKnob (const juce::String& name, double value);
    /** True for a knob name that setKnob takes. */
    static bool isKnobName (const juce::String& name);
    /** Writes any change not yet written (the end of a gesture). */
    void flushSettings();

    /** The pressure and velocity plot areas as laid out. */
    juce::Rectangle<int> pressureArea() const noexcept { return pressureZone; }
    juce::Rectangle<int> velocityArea() const noexcept { return velocityZone; }

    const CalibrationSaver& saver() const noexcept { return ecriture; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    enum Knob { start, level, curve, maxi, velCurve, velMin, velMax, knobCount };

    bool frameTick() override;
    void knobSetup (Knob, const char* caption, double lo, double hi, double value, const juce::String& suffix,
                    double byDefault, const juce::String& tip);
    void knobChanged (Knob);
    void setFromRaw();
    void updateReadouts();
    void showSaveResult();

    juce::Colour accent, background;
    /** The text and line colour: white on a dark ground, near black on a light one. */
    juce::Colour ink;
    std::array<juce::Slider, knobCount> knobs;
    std::array<juce::Label, knobCount> captions;
    juce::TextButton setFromRawButton { "SET FROM RAW" };
    /** Opens the application's device settings; there (and the view taller) only where the
        application has devices. */
    juce::TextButton devicesButton { "AUDIO/MIDI SETTINGS" };
    juce::Label rawReadout, outReadout, peakReadout, velocityReadout, saveStatus;
    juce::Rectangle<int> pressureZone, velocityZone;
    int lastVelocityKey = -2;
    float lastLive = 0.0f;
    int lastRaw = -2;
    int lastPeak = -2;
    bool dragging = false;
    CalibrationSaver ecriture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReglagePressionVue)
};
