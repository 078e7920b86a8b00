#pragma once
#include <juce_graphics/juce_graphics.h>

/** The front panel's layout table: every box of the panel (768 x 614 design pixels) by key. The
    table is built in; a developer overrides any box without rebuilding by placing the marker file
    "DEVELOPPEUR" and "tactivane.json" (an object of key: [x, y, width, height]) in
    Documents/Tactivane/Layout. The override is read once per process, at the first look-up.
    Thread: message. */
class Disposition
{
public:
    /** The process's table, built on first use. */
    static Disposition& get();

    /** The box of a key: the developer file's entry when it is an array of at least four numbers,
        else the built-in row, else the empty box. Keys are case-sensitive. */
    juce::Rectangle<float> boite (const juce::String& cle) const;

    /** Documents/Tactivane/Layout (not created). */
    static juce::File dossierDeveloppeur();

    /** Forgets the table, so the next get() reads the developer folder again (tests change HOME). */
    static void forget();

private:
    Disposition();
    juce::NamedValueSet valeurs;
};
