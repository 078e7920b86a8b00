#pragma once
#include "engines/physical/PhysiqueParams.h"
#include <juce_core/juce_core.h>

/** The XML form of a captured object (the capture element of engine states and object presets)
    and the number forms of the physical engine's files: "%.9g" numbers in lists joined by single
    spaces, tables' hit samples as little-endian float32 bytes in the framework's base-64 memory
    text. Readers never let a NaN or an infinity through. Thread: any (no shared state). */
namespace CaptureXml
{
/** "%.9g" of the float widened to double. */
juce::String nombre9g (float v);

/** Reads up to `max` numbers from a list separated by white space into `out`, stopping before the
    first number that is not finite; a token without a number reads 0. Returns how many were
    stored. Bounded by the text present. */
int lireListe (const juce::String& texte, float* out, int max) noexcept;

/** Calls `f (index, token)` for each of the first `max` tokens of a list separated by white space
    (the token as a pointer to its first character; it ends at white space or the end). */
template <typename F>
int pourChaqueJeton (const juce::String& texte, int max, F&& f)
{
    auto p = texte.getCharPointer();
    int n = 0;
    while (n < max)
    {
        p = p.findEndOfWhitespace();
        if (p.isEmpty())
            break;
        f (n++, p);
        while (! p.isEmpty() && ! p.isWhitespace())
            ++p;
    }
    return n;
}

/** The first `maxBytes` bytes of `texte` in UTF-8 or fewer, never ending inside a character. */
size_t coupureUtf8 (const char* texte, size_t longueur, size_t maxBytes) noexcept;

/** Writes a table's attributes (name, root, ring, ratios, rings, levels, hit). */
void ecrireTable (juce::XmlElement& e, const Physique::TableCapturee& table);
/** Reads a table's attributes; false for a null element (table untouched) or no complete partial. */
bool lireTable (const juce::XmlElement* e, Physique::TableCapturee& table);

/** Adds the capture element `nom` to `parent` for a soft table (must hold a partial), an optional
    hard table and the object's edits (written for the soft table's partials only, and only when
    any of the 128 edit values is not zero). */
void ecrireCapture (juce::XmlElement& parent, const juce::String& nom, const Physique::TableCapturee& doux,
                    const Physique::TableCapturee* hardTable, const Physique::RetouchesCapture& retouches);

/** Reads the edit lists of the capture element `e` into `retouches` (partials beyond a list keep
    their values), then raises its version. Levels are held in -60..24 dB, rings in -4..4, tunes in
    -1200..1200 cents; a list stops before its first number that is not finite. */
void lireRetouches (const juce::XmlElement& e, Physique::RetouchesCapture& retouches);
} // namespace CaptureXml
