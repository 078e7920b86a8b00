#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurPresets;

/** The full explorer's band of the current sound, along its bottom 150 units: the artwork (read
    once per image file and kept until the file or the style changes, else the name's initial),
    the name, type, pack, designer and rating, the favourite mark and the names under the macro
    knobs. It paints from the explorer it belongs to; the explorer places its components (details,
    menu button, knobs) and acts on the favourite mark. Thread: message. */
class CurrentSoundPanel
{
public:
    explicit CurrentSoundPanel (const NavigateurPresets& owner) : owner (owner) {}

    void layOut (float width, float height);
    /** Paints the band; reads the current sound's artwork when its file changed. */
    void paint (juce::Graphics&) const;
    /** Drops the kept artwork (it is read again at the next paint). */
    void forgetArtwork();

    juce::Rectangle<float> getArtworkZone() const noexcept { return zoneImage; }
    /** The favourite mark (empty until laid out). */
    juce::Rectangle<float> getHeartZone() const noexcept { return zoneCoeur; }

private:
    const NavigateurPresets& owner;
    juce::Rectangle<float> zoneImage, zoneCoeur;
    // The artwork cache; painting fills it.
    mutable juce::Image imageCourante;
    mutable juce::String imageFichier;

    JUCE_DECLARE_NON_COPYABLE (CurrentSoundPanel)
};
