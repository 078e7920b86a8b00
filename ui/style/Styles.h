#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>
#include <vector>

/** The three colour styles and the switching between them. A style is a full set of values for
    the 28 palette globals (Palette.h); exactly one is current. Thread: message. */
class Styles
{
public:
    Styles() = delete;

    /** One full set of the 28 colours, in the order of the palette globals (SynthUI 0-10,
        DS 11-22, PotardMorlix::Couleur 23-27). */
    struct Palette
    {
        std::array<juce::Colour, 28> colours;
        bool operator== (const Palette& o) const { return colours == o.colours; }
    };

    struct Entree
    {
        const char* nom;
        Palette palette;
    };

    /** "Morlix", "Army" and "DAW", in this order. */
    static const std::array<Entree, 3>& tous();

    /** The style a text names: its index ("0", "1", "2") or its name (case ignored); -1 for
        anything else. */
    static int indexOf (const juce::String& text);

    /** The index (0-2) of the current style. */
    static int& indexCourant();

    /** Makes style `index` current (clamped to 0..2) by copying its colours into the globals.
        Nothing is repainted or notified. */
    static void appliquer (int index);

    /** Applies the style saved in the settings file (savedIndex), once per process. */
    static void auDemarrage();

    /** The index of the style named by the settings attribute "style" (case ignored); 0 when
        the file, the attribute or the name is missing or unknown. Nothing is written. */
    static int savedIndex();

    /** One item per style, the current one ticked; each item carries its own action (choisir). */
    static juce::PopupMenu menu();

    /** What the menu item of style k does: apply it, save its name in the settings, call the
        subscribers, then re-colour, notify and repaint every desktop window and every registered
        root that is not inside one. */
    static void choisir (int k);

    /** Carries colour overrides ("jcclr_" properties) of root and its descendants from the old
        palette to the new one: the first slot of the old palette with the same RGB decides; the
        override's own alpha is kept; a colour in no slot is left alone. */
    static void recolorer (juce::Component& root, const Palette& oldPalette, const Palette& newPalette);

    /** Roots that can be off screen at a style change (a page without a parent, an editor not yet
        in a window) register here, so that a style change re-colours them too. A root inside a
        desktop window is reached through its window instead. */
    static void registerRoot (juce::Component& root);
    static void unregisterRoot (juce::Component& root);
};

/** The ordered list of callbacks run after every style change (look-and-feels that copy palette
    colours into their colour table). Thread: message. */
class StyleRegistre
{
public:
    StyleRegistre() = delete;

    struct Abonne
    {
        const void* owner;
        std::function<void()> callback;
    };

    static std::vector<Abonne>& abonnes();
    static void abonner (const void* owner, std::function<void()> callback);
    static void desabonner (const void* owner);
};
