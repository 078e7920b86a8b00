#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurTactivane;

/** The sound browser's upper bands: the header (back link, search capsule, source tabs), the
    Cloud tab's message, the group chips, the information line and the title row with its sort
    menu and "Tags" button. Painted onto the browser, adding its click targets.
    Thread: message (painting). */
struct BrowserHeader
{
    static void dessinerTete (NavigateurTactivane&, juce::Graphics&);
    static void dessinerCloudInjoignable (NavigateurTactivane&, juce::Graphics&);
    static void dessinerOnglets (NavigateurTactivane&, juce::Graphics&);
    static void dessinerEtatCloud (NavigateurTactivane&, juce::Graphics&);
    /** The information line's text, right-aligned in `zone`: on one line where it fits, else
        wrapped onto two. */
    static void drawStatusLine (juce::Graphics&, const juce::String& texte, juce::Rectangle<float> zone);
    static void dessinerTitre (NavigateurTactivane&, juce::Graphics&);
    /** The sort menu, attached to the label's rectangle. */
    static void menuTri (NavigateurTactivane&, juce::Rectangle<float>);
    /** The "Tags" button: opens the tag sheet on its veil, or closes it. */
    static void openTagSheet (NavigateurTactivane&);
    /** Asks the catalogue to read again, then rebuilds. */
    static void reessayer (NavigateurTactivane&);
};
