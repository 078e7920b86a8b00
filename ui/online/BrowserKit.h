#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The sound browser's drawing kit: its own fixed dark palette (independent of the program's
    styles), its two fonts, the flat button, the filter chip, the dotted caption, the play glyph,
    the state word and the heart. Draws only; holds nothing but the palette.
    Thread: message (painting). */
struct BrowserKit
{
    /** The palette. */
    struct C
    {
        static juce::Colour fond() { return juce::Colour (0xFF0B1117); }
        static juce::Colour surface() { return juce::Colour (0xFF111A21); }
        static juce::Colour choisi() { return juce::Colour (0xFF182630); }
        static juce::Colour trait() { return juce::Colour (0xFF1E2A33); }
        static juce::Colour traitFort() { return juce::Colour (0xFF2C3B46); }
        static juce::Colour piste() { return juce::Colour (0xFF1A252E); }
        static juce::Colour vif() { return juce::Colour (0xFFE6EEF2); }
        static juce::Colour doux() { return juce::Colour (0xFF8B9AA5); }
        static juce::Colour eteint() { return juce::Colour (0xFF76858F); }
        static juce::Colour zero() { return juce::Colour (0xFF151F27); }
    };

    /** One chip, described for one drawing. */
    struct Puce
    {
        juce::String texte;
        int compte = -1;   ///< shown after the label when not negative
        bool choisie = false, vide = false, fermable = false;
        float hauteur = 22.0f, taillePolice = 11.0f;
    };

    static juce::Font police (float taille, bool gras = false);
    static juce::Font mono (float taille, bool gras = false);
    static float largeur (const juce::Font&, const juce::String&);

    static void dessinerBouton (juce::Graphics&, juce::Rectangle<float> r, const juce::String& texte, bool actif);
    static float largeurPuce (const Puce&);
    static juce::Rectangle<float> dessinerPuce (juce::Graphics&, const Puce&, float x, float y);
    static void oeil (juce::Graphics&, const juce::String& texte, float x, float y, juce::Colour couleurPoint, bool avecPoint);
    static void dessinerPlay (juce::Graphics&, juce::Rectangle<float> r, bool enLecture, bool inactif);
    static void dessinerEtat (juce::Graphics&, const juce::String& texte, juce::Rectangle<float> r, bool aDroite);
    /** The heart in the box: filled, or outlined 1.2 px. */
    static void drawHeart (juce::Graphics&, juce::Rectangle<float> boite, bool filled, juce::Colour);
};
