#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** The front panel's header band: the logo (with a chevron while it leads to the full editor),
    the settings gear, the version, the capsule ("PRESET", previous, the sound's name, next, the
    favourite heart) and the EXPERT button; what each painted part is under the pointer and what
    its tooltip says. Thread: message. */
class FrontHeaderBand
{
public:
    enum class Part { none, logo, settings, previous, next, heart, name };

    /** Sets up the EXPERT button in the panel's own look and adds it to `panel`; its click calls
        `expert`. */
    void addTo (juce::Component& panel, juce::LookAndFeel& look, std::function<void()> expert);
    /** The button goes before the look it is drawn by. */
    void forgetLook() { expertButton.setLookAndFeel (nullptr); }
    juce::TextButton& getExpertButton() noexcept { return expertButton; }
    /** The button in the band, between the capsule and the gear. */
    void place();
    /** The button shows while the logo leads somewhere. */
    void suivre (bool logoLeads);

    /** The part clicked at `p`: the logo (only while it leads), the gear, a part of the capsule. */
    static Part partAt (juce::Point<float> p, bool logoLeads);
    /** True over what the pointing hand shows on: the capsule, the gear, the leading logo. */
    static bool showsHand (juce::Point<float> p, bool logoLeads);
    static juce::String tooltip (juce::Point<float> p, bool logoLeads);

    /** The logo, the gear, the version and the capsule with the sound's name `nom`. */
    void dessiner (juce::Graphics&, bool logoLeads, const juce::String& nom, bool aime) const;

private:
    static void drawGear (juce::Graphics&);
    static void drawCapsule (juce::Graphics&, const juce::String& nom, bool aime);

    juce::TextButton expertButton { "EXPERT" };
};
