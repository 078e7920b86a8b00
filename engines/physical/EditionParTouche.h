#pragma once
#include "engines/physical/PhysiqueParams.h"
#include <functional>
#include <vector>

/** Key-by-key editing of the two piano models, without any UI: the chosen key (-1 = the whole
    instrument), the previous and next key, FOLLOW, the offsets the knobs write into the engine's
    per-key table (offset = knob value - whole value), COPY TO and RESET. The electric piano and
    the acoustic piano differ only by their column table. Thread: message. */
class EditionParTouche
{
public:
    static constexpr int premiere = 21, derniere = 108;
    /** The column of the key's own tuning (cents), edited by the key TUNE knob. */
    static constexpr int chordColumn = 12;

    /** The four COPY TO choices. */
    enum class Copy { sameName = 1, octaves, neighbours, keyboard };

    EditionParTouche (PhysiqueParams& params, Physique::PianoParNote& table, bool ePiano) noexcept;

    int note() const noexcept { return noteEditee; }
    bool suit() const noexcept { return suivre; }

    /** Chooses a key (outside 21..108: none) and calls onNote once. */
    void choisir (int note);
    /** ALL: FOLLOW off and no key chosen. */
    void tous();
    /** ◀ and ▶: from no key, 59 and 60; otherwise one key down or up, never past the keyboard. */
    void previous();
    void next();
    /** FOLLOW switched on (chooses `jouee` when it is a key, else none) or off (the electric
        piano goes back to none; the acoustic piano keeps the key chosen). */
    void followNotes (bool on, int jouee);
    /** While FOLLOW is on: chooses `jouee` when it is a key other than the chosen one. Returns
        whether the choice changed. */
    bool followTick (int jouee);

    /** The per-key column of parameter `paramIndex`, or -1 (the tuning column is never given). */
    int column (int paramIndex) const noexcept;
    /** What a knob of `paramIndex` shows: the whole value plus the chosen key's offset, clamped
        to the row. */
    float shownValue (int paramIndex) const noexcept;
    /** A knob turned to `valeur`: with a key chosen, stores valeur - whole value as the key's
        offset and returns true (the whole parameter stays); with none, returns false. */
    bool writeKey (int paramIndex, float valeur) noexcept;
    /** True when the chosen key has its own value for `paramIndex`. */
    bool hasOwnValue (int paramIndex) const noexcept;
    /** The chosen key's tuning in cents (0 with none) and its write (ignored with none). */
    float accord() const noexcept;
    void writeChord (float cents) noexcept;

    /** The keys a copy of key k reaches: never k itself, only keys of the keyboard. */
    static std::vector<int> cibles (int k, Copy choix);
    /** The COPY TO menu text of a choice for key k; it names only the keys that receive the copy. */
    static juce::String copyText (int k, Copy choix);
    /** Copies the chosen key (or `source` when given) to the keys of `choix`. */
    void copy (Copy choix, int source = -1) noexcept;
    /** RESET: the whole table when `toutes` (right button or Ctrl on the click), else the chosen
        key's 48 values. */
    void resetKeys (bool toutes) noexcept;

    /** "C4" for 60, sharps, octave -1 for 0..11. */
    static juce::String nomNote (int note);

    std::function<void (int)> onNote;

private:
    PhysiqueParams& params;
    Physique::PianoParNote& table;
    const bool ePiano;
    int noteEditee = -1;
    bool suivre = false;
};
