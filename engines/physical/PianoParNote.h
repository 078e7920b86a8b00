#pragma once
#include <array>
#include <atomic>

namespace Physique
{
/** The per-key offsets of the two piano models: 48 columns x 88 keys (MIDI 21..108). Written by
    the key-by-key pages on the message thread and read by the voices; entries are relaxed atomic
    floats so a reader never sees a torn value. Thread: any. */
struct PianoParNote
{
    static constexpr int colonnes = 48, touches = 88, premiereTouche = 21;

    PianoParNote() noexcept { toutAZero(); }
    /** Every value to 0. */
    void toutAZero() noexcept;
    /** True when the note is outside 21..108 or all 48 columns of it are zero. */
    bool noteNeutre (int midiNote) const noexcept;
    /** Copies the 48 values of fromNote to toNote (clears toNote when fromNote is outside the keys). */
    void copierNote (int fromNote, int toNote) noexcept;
    /** Value of column c for a MIDI note (0 outside the table; a non-finite value reads 0). */
    float lire (int c, int midiNote) const noexcept;
    /** Stores the value of column c for a MIDI note (ignored outside the table). */
    void ecrire (int c, int midiNote, float v) noexcept;
    /** True when column c holds a non-zero value for any key. */
    bool colonneActive (int c) const noexcept;

    std::array<std::atomic<float>, colonnes * touches> valeurs;
};
} // namespace Physique
