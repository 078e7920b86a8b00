#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

/** The window scale of each face of the instrument: "facade" (the front panel, 768 x 614) and
    "moteur" (the full editor, 1200 x 880). The scale is picked from a fixed list, stored per face
    in the settings file (`echelle_` + face), lowered until the window fits its display, and told
    to the subscribers, which resize their windows. The base size is passed by the caller each time.
    Thread: message. */
class TailleFenetre
{
public:
    /** The listed scales in percent: 75, 90, 100, 120, 130, 150, 175, 200. */
    static const juce::Array<int>& pourcentages();

    /** One subscriber: its owner (used only to find its entries again) and what it does when the
        user picks a scale. */
    struct Abonne
    {
        const void* proprietaire = nullptr;
        std::function<void()> action;
    };
    /** The subscriber list, in subscription order. */
    static std::vector<Abonne>& abonnes();
    /** Removes every entry of this owner; the others keep their order. */
    static void desabonner (const void* proprietaire);

    /** The scale menu of a face: one item per listed scale, the scale in force ticked, a scale the
        display cannot hold disabled with "  (larger than this screen)" (75 % always enabled).
        Each item carries its own action (choisir). `component` may be null. */
    static juce::PopupMenu menu (const juce::String& contexte, int largeur, int hauteur, const juce::Component* component);

    /** The same items numbered 1 .. 8 without actions, for menus shown through the menu seam,
        where chooseNumbered carries out the chosen id. */
    static juce::PopupMenu numberedMenu (const juce::String& contexte, int largeur, int hauteur, const juce::Component* component);
    /** Chooses the scale of item `id` of numberedMenu; other ids do nothing. */
    static void chooseNumbered (const juce::String& contexte, int id);

    /** What a menu item does: stores the scale for the face, then tells every subscriber (over a
        copy of the list, so an action may subscribe or unsubscribe). */
    static void choisir (const juce::String& contexte, int percent);

    /** The scale to use now, one of the listed percentages: the stored one (or the older
        `fenetre_` width, or the face's default), snapped to the list, then lowered until the window
        fits the display of `component` (the primary display when null or not showing). */
    static int pourcentEffectif (const juce::String& contexte, int largeur, int hauteur, const juce::Component* component);

    /** The stored scale snapped to the list: `echelle` when above 0, else `oldWidth` /
        `baseWidth` when that width is at least 1, else the face's default (1.3 for "facade",
        1.0 otherwise). */
    static int storedPercent (const juce::String& contexte, float echelle, int oldWidth, int baseWidth);
    /** The listed scale nearest to a factor (the first met of equals, in the order 0.75, 1.0, 0.9,
        1.2, 1.3, 1.5, 1.75, 2.0). */
    static int nearestListed (float factor);
    /** A scale fits a user area of w x h when base width x s <= w and base height x s + 30 <= h. */
    static bool fits (int percent, int largeur, int hauteur, juce::Rectangle<int> zone);
    /** The largest listed scale not above `percent` that fits, 75 when none of 90 .. that does;
        `percent` itself when the area is empty (no display known). */
    static int largestThatFits (int percent, int largeur, int hauteur, juce::Rectangle<int> zone);

    /** The user area of the display that holds most of the component (the later of equals), or
        of the primary display when it is null or not showing; empty with no display. */
    static juce::Rectangle<int> zoneUtile (const juce::Component* component);

    /** Pulls the component's window onto its display: checked at once and again 800 ms later,
        only when the program runs as its own application. The window keeps its size. */
    static void ramenerDansEcran (juce::Component* component);
    /** Where a window of bounds r goes to lie inside the user area u (unchanged when inside). */
    static juce::Rectangle<int> pulledInto (juce::Rectangle<int> r, juce::Rectangle<int> u);

    /** Test seam: when set, the user area every display choice returns (given the window's screen
        bounds, empty when the primary display is asked for). */
    static std::function<juce::Rectangle<int> (juce::Rectangle<int>)>& fakeScreen();
};
