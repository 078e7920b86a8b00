#pragma once
#include "engines/physical/Guitare.h"
#include "engines/physical/Piano.h"
#include "engines/physical/Reglages.h"
#include "engines/physical/ReglagesVent.h"
#include "engines/physical/Saxo.h"

struct ContexteVoix;

/** What a physical voice hands its models: the settings of the objects body, the piano, the sax,
    the wind and the guitar, filled from the voice's evaluated parameter values. A plain value
    inside the voice; allocates nothing. Thread: audio (one owner). */
struct VoiceModelSettings
{
    /** Fills the settings of the engine's model from `valeurs` (one per parameter) and the block
        record `contexte`, then the body's, which every model reads; `keyTuning` is the key's own
        tuning of the piano. */
    void fill (const float* valeurs, const ContexteVoix& contexte, float keyTuning) noexcept;

    Physique::Reglages reglages;
    Physique::ReglagesPiano reglagesPiano;
    Physique::ReglagesSaxo reglagesSaxo;
    Physique::ReglagesVent reglagesVent;
    Physique::ReglagesGuitare reglagesGuitare;

private:
    void fillSettings (const float* v, const ContexteVoix& contexte) noexcept;
    void fillPianoSettings (const float* v, const ContexteVoix& contexte, float keyTuning) noexcept;
    void fillWindSettings (const float* v, bool cuivre) noexcept;
    void fillGuitarSettings (const float* v) noexcept;
};
