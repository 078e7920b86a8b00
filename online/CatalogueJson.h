#pragma once
#include "online/CloudPreset.h"

/** Reading the catalogue list from the text of its JSON answer.
    The list is an array found as the object's "presets", else "data", else "items", or the value
    itself; items without a name are skipped. The text comes from outside: nesting deeper than
    profondeurMaximale is refused before the framework's (recursive) parser sees it.
    Thread: any (no shared state; allocates). */
namespace CatalogueJson
{
/** Deepest nesting of arrays and objects accepted. */
constexpr int profondeurMaximale = 64;

struct Resultat
{
    bool reussi = false;              ///< false: not JSON, empty, or nested too deeply
    juce::Array<CloudPreset> liste;   ///< the items, in the catalogue's order
    juce::String raison;              ///< why the text was refused (empty when reussi)
};

Resultat lire (const juce::String& texte);

/** The deepest nesting of '[' and '{' outside strings, counting stops past `plafond`. */
int profondeur (const juce::String& texte, int plafond = profondeurMaximale + 1);

/** One item of the list; an item whose name is empty (or that is not an object) gives a
    CloudPreset with an empty name. */
CloudPreset item (const juce::var& v);
} // namespace CatalogueJson
