#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

struct FrontPanelSide;
struct FicheSon;

/** The front panel's demo takes: up to three take buttons under "LISTEN" (the takes the shown
    sound offers, in its order), the one playing with its progress and time, and the menu of each
    place that chooses which of the sound's five takes it plays. Thread: message. */
class FrontDemoTakes
{
public:
    /** `fiche` is what the poster shows; `presetLu` the sound last asked for (empty for none) and
        `upToDate` true once the poster shows it; `repaintTakes` draws the takes again; `orderWritten`
        follows a new order written to the preset. */
    FrontDemoTakes (const FrontPanelSide&, FicheSon& fiche, std::function<juce::String()> presetLu,
                    std::function<bool()> upToDate, std::function<void()> repaintTakes, std::function<void()> orderWritten);

    /** The take the demo player plays (its index in the offered takes), -1 for none. */
    int playingTake() const;
    /** Starts take j, or stops it when it is the one playing. */
    void playTake (int j);
    /** The take menu of place j (0..2): "Player j+1" and the five takes (ids 1..5). */
    juce::PopupMenu menuPrise (int j);
    /** What the take menu of place j does with the chosen id (for the preset shown now); nothing
        once `panel` is gone. */
    std::function<void (int)> takeMenuAction (juce::Component& panel, int j);
    /** What choosing slot `slot` for place `place` does: the new order is written to the preset
        ("demoListen"); the takes are read again only when it was written. */
    bool choisirPrise (const juce::File& preset, int place, int slot);

    /** True when the playing take changed, or one plays (its progress moves). */
    bool suivre();
    /** The click zone of place j. */
    static juce::Rectangle<float> takeZone (int j);
    /** The button of place j (drawn, and where its menu opens). */
    static juce::Rectangle<float> takeButton (int j);
    /** The area the takes are drawn in. */
    static juce::Rectangle<float> zone();
    /** The offered take under `p`, -1 for none. */
    int takeAt (juce::Point<float> p) const;
    /** "LISTEN", the take buttons and the time of the one playing; nothing without takes. */
    void dessiner (juce::Graphics&) const;

private:
    const FrontPanelSide& processeur;
    FicheSon& fiche;
    std::function<juce::String()> presetLu;
    std::function<bool()> upToDate;
    std::function<void()> repaintTakes, orderWritten;
    int priseJouee = -1;
};
