#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurPresets;

/** The full explorer's band of the current sound, along its bottom 150 units: the artwork (read
    once per image file and kept until the file or the style changes, else the name's initial),
    the name, type, pack, designer and rating, the favourite mark, the details (comment and tags),
    the menu button and the names under the macro knobs. It paints from the explorer it belongs
    to; its two components are the explorer's children ("fiche", "menuButton"); the explorer places
    the knobs and acts on the favourite mark. Thread: message. */
class CurrentSoundPanel
{
public:
    explicit CurrentSoundPanel (NavigateurPresets& explorer) : menuButton (explorer), owner (explorer) {}

    /** Sets the details up and makes them a (hidden) child of `parent`. */
    void addDetails (juce::Component& parent);
    /** Makes the menu button a (hidden) child of `parent`. */
    void addMenuButton (juce::Component& parent);
    /** The details' colours from the explorer's palette. */
    void recolour();

    void layOut (float width, float height);
    /** Places the details and the menu button and shows them for the current sound (`current`,
        an index into the library's `sons`, or -1) in the full form; hidden otherwise. */
    void placeParts (int current, bool compact);
    /** Hides the details and the menu button (the compact form has neither). */
    void hideParts();
    /** Paints the band; reads the current sound's artwork when its file changed. */
    void paint (juce::Graphics&) const;
    /** Drops the kept artwork (it is read again at the next paint). */
    void forgetArtwork();

    juce::Rectangle<float> getArtworkZone() const noexcept { return artworkZone; }
    /** The favourite mark (empty until laid out). */
    juce::Rectangle<float> getHeartZone() const noexcept { return heartZone; }

    /** The current sound's menu button (three dots). */
    struct MenuButton : juce::Component
    {
        explicit MenuButton (NavigateurPresets& n) : owner (n) {}
        void paint (juce::Graphics&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override { repaint(); }
        void mouseExit (const juce::MouseEvent&) override { repaint(); }
        NavigateurPresets& owner;
    };

    /** The current sound's comment and tags, read-only. */
    juce::TextEditor fiche;
    MenuButton menuButton;

private:
    const NavigateurPresets& owner;
    juce::String detailsText;
    juce::Rectangle<float> artworkZone, heartZone;
    // The artwork cache; painting fills it.
    mutable juce::Image imageCourante;
    mutable juce::String imageFichier;

    JUCE_DECLARE_NON_COPYABLE (CurrentSoundPanel)
};
