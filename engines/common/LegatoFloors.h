#pragma once
#include <algorithm>

/** The expression floors of a legato move: the pressure and timbre the voice had before the move
    stay as floors that fade out over 150 ms, each dropped as soon as the new note's own value
    reaches it, so a slur does not lose its breath or its colour. A plain value inside the voice.
    Thread: audio (one owner). */
class LegatoFloors
{
public:
    /** No floors (a note start). */
    void clear() noexcept
    {
        plancherReste = 0;
        plancherPression = plancherTimbre = 0.0f;
    }
    /** A legato move from pressure p and timbre t, at rate sr. */
    void hold (float p, float t, double sr) noexcept
    {
        plancherPression = p;
        plancherTimbre = t;
        plancherDuree = plancherReste = std::max (1, (int) (sr * 150.0 / 1000.0));
    }
    /** Raises the note's pressure p and timbre t to the floors still standing, without dropping any. */
    void peek (float& p, float& t) const noexcept
    {
        if (plancherReste <= 0)
            return;
        const float f = (float) plancherReste / (float) plancherDuree;
        p = std::max (p, f * plancherPression);
        t = std::max (t, f * plancherTimbre);
    }
    /** Raises the note's pressure p and timbre t (0..1) to the floors still standing, and drops
        each floor the note's own value has reached. */
    void apply (float& p, float& t) noexcept
    {
        if (plancherReste <= 0)
            return;
        const float f = (float) plancherReste / (float) plancherDuree;
        const float pNote = p, tNote = t;
        peek (p, t);
        if (pNote >= f * plancherPression) plancherPression = 0.0f;
        if (tNote >= f * plancherTimbre) plancherTimbre = 0.0f;
    }
    /** n samples later: the floors fade, and end once both are dropped (apply first). */
    void advance (int n) noexcept
    {
        if (plancherReste > 0)
            plancherReste = (plancherPression > 0.0f || plancherTimbre > 0.0f) ? std::max (plancherReste - n, 0) : 0;
    }

private:
    float plancherPression = 0.0f, plancherTimbre = 0.0f;
    int plancherDuree = 1, plancherReste = 0;
};
