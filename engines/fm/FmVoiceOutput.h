#pragma once
#include "engines/common/FiltreStereo.h"

/** An FM voice's own output filter and level, when the engine asks for them: a piece of at most
    512 samples, rendered alone into the stage's buffer, is filtered and levelled once (both
    channels of a voice carry the same signal), the level ramped from the last piece's. A plain
    value inside the voice; allocates nothing. Thread: audio (one owner). */
class FmVoiceOutput
{
public:
    static constexpr int taille = 512;

    /** A note start: a still filter and no level ramp. */
    void clear() noexcept
    {
        filtre.effacer();
        gainPrecedent = -1.0f;
    }
    /** The piece's samples (taille of them). */
    float* piece() noexcept { return tamponMorceau; }
    /** Runs the filter (when `filtreParVoix`) and the level (when `niveauParVoix`) over the piece's
        first m samples, with the voice's evaluated values v (FmIdx) at rate sr. */
    void run (int m, const float* v, bool filtreParVoix, bool niveauParVoix, float sr) noexcept;

private:
    float tamponMorceau[taille] {};
    Sortie::FiltreStereo filtre;
    float gainPrecedent = -1.0f;
};
