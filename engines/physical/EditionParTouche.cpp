/*
 * Holds one chosen key and turns knob moves into offsets in the engine's per-key table. Each
 * change of key goes through choisir, whether it comes from the arrows, ALL or FOLLOW, so onNote
 * hears of it. The knob methods first map a parameter to its table column, then read or write that
 * column at the chosen key. With no key chosen, a knob shows the whole value.
 */
#include "engines/physical/EditionParTouche.h"
#include <algorithm>

namespace
{
bool estTouche (int n) noexcept { return n >= EditionParTouche::premiere && n <= EditionParTouche::derniere; }
} // namespace

EditionParTouche::EditionParTouche (PhysiqueParams& p, Physique::PianoParNote& t, bool ep) noexcept
    : params (p), table (t), ePiano (ep)
{
}

void EditionParTouche::choisir (int note)
{
    // onNote is called even when the key stays the same, as at either end of the keyboard;
    // followTick tests for that first.
    noteEditee = estTouche (note) ? note : -1;
    if (onNote)
        onNote (noteEditee);
}

void EditionParTouche::tous()
{
    suivre = false;
    choisir (-1);
}

// Raising the key to at least 22 before the step keeps 21 at 21; next mirrors this, so 108 stays
// 108.
void EditionParTouche::previous() { choisir (noteEditee < 0 ? 59 : std::max (noteEditee, premiere + 1) - 1); }

void EditionParTouche::next() { choisir (noteEditee < 0 ? 60 : std::min (noteEditee, derniere - 1) + 1); }

void EditionParTouche::followNotes (bool on, int jouee)
{
    suivre = on;
    if (on || ePiano)
        choisir (on ? jouee : -1);
}

bool EditionParTouche::followTick (int jouee)
{
    if (! suivre || ! estTouche (jouee) || jouee == noteEditee)
        return false;
    choisir (jouee);
    return true;
}

int EditionParTouche::column (int paramIndex) const noexcept
{
    if (paramIndex < 0)
        return -1;
    for (int c = 0; c < Physique::PianoParNote::colonnes; ++c)
        if (c != chordColumn && PhysiqueParams::idParNote (c, ePiano) == paramIndex)
            return c;
    return -1;
}

float EditionParTouche::shownValue (int paramIndex) const noexcept
{
    const float tout = params.get (paramIndex);
    const int c = column (paramIndex);
    if (noteEditee < 0 || c < 0)
        return tout;
    const auto& d = PhysiqueParams::desc (paramIndex);
    // Only the shown value is clamped: with a maximum of 1, a whole value of 0.8 and an offset of
    // 0.3 show 1, while the table keeps 0.3.
    return (float) juce::jlimit (d.minimum, d.maximum, (double) tout + table.lire (c, noteEditee));
}

bool EditionParTouche::writeKey (int paramIndex, float valeur) noexcept
{
    const int c = column (paramIndex);
    if (noteEditee < 0 || c < 0)
        return false;
    // Turning the knob back to the whole value stores exactly 0, which hasOwnValue takes as no
    // value of the key's own.
    table.ecrire (c, noteEditee, valeur - params.get (paramIndex));
    return true;
}

bool EditionParTouche::hasOwnValue (int paramIndex) const noexcept
{
    const int c = column (paramIndex);
    return noteEditee >= 0 && c >= 0 && table.lire (c, noteEditee) != 0.0f;
}

float EditionParTouche::accord() const noexcept { return noteEditee < 0 ? 0.0f : table.lire (chordColumn, noteEditee); }

void EditionParTouche::writeChord (float cents) noexcept
{
    if (noteEditee >= 0)
        table.ecrire (chordColumn, noteEditee, juce::jlimit (-50.0f, 50.0f, cents));
}

std::vector<int> EditionParTouche::cibles (int k, Copy choix)
{
    std::vector<int> r;
    if (! estTouche (k))
        return r;
    auto ajouter = [&] (int j) {
        // Near the ends of the keyboard the list shrinks: the octaves of 21 give 33 alone, since 9
        // is no key.
        if (estTouche (j) && j != k)
            r.push_back (j);
    };
    switch (choix)
    {
        case Copy::sameName:
            for (int j = premiere; j <= derniere; ++j)
                if (j % 12 == k % 12)
                    ajouter (j);
            break;
        case Copy::octaves: ajouter (k - 12); ajouter (k + 12); break;
        case Copy::neighbours: ajouter (k - 1); ajouter (k + 1); break;
        case Copy::keyboard:
            for (int j = premiere; j <= derniere; ++j)
                ajouter (j);
            break;
    }
    return r;
}

juce::String EditionParTouche::copyText (int k, Copy choix)
{
    auto noms = [k, choix] {
        juce::StringArray s;
        for (int j : cibles (k, choix))
            s.add (nomNote (j));
        return s.joinIntoString (", ");
    };
    switch (choix)
    {
        case Copy::sameName: return "Every " + nomNote (k).trimCharactersAtEnd ("-0123456789") + " on the keyboard";
        case Copy::octaves: return "One octave down and up (" + noms() + ")";
        case Copy::neighbours: return "The keys next to it (" + noms() + ")";
        case Copy::keyboard: break;
    }
    return "The whole keyboard";
}

void EditionParTouche::copy (Copy choix, int source) noexcept
{
    const int k = source >= 0 ? source : noteEditee;
    // With neither a source nor a chosen key, k is -1 and cibles returns an empty list.
    for (int j : cibles (k, choix))
        table.copierNote (k, j);
}

void EditionParTouche::resetKeys (bool toutes) noexcept
{
    // The single-key branch runs over each column, so the key's tuning goes back to 0 too.
    if (toutes)
        table.toutAZero();
    else if (noteEditee >= 0)
        for (int c = 0; c < Physique::PianoParNote::colonnes; ++c)
            table.ecrire (c, noteEditee, 0.0f);
}

juce::String EditionParTouche::nomNote (int note)
{
    static const char* const noms[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    return juce::String (noms[((note % 12) + 12) % 12]) + juce::String (note / 12 - 1);
}
