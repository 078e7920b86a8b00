#pragma once
#include "engines/physical/PhysiqueEngine.h"

/** The seven physical engines of the processor, one per model in model order, held by value.
    Thread: built and destroyed on the message thread; see PhysiqueEngine for the rest. */
struct MoteursPhysiques
{
    static constexpr int nombre = 7;

    PhysiqueEngine& operator[] (size_t m) noexcept { return *tous()[m]; }
    const PhysiqueEngine& operator[] (size_t m) const noexcept { return *const_cast<MoteursPhysiques*> (this)->tous()[m]; }
    size_t size() const noexcept { return (size_t) nombre; }

    PhysiqueEngine objets { ModelePhysique::objects }, ePiano { ModelePhysique::epiano }, saxo { ModelePhysique::sax },
                   piano { ModelePhysique::piano }, flute { ModelePhysique::flute }, cuivre { ModelePhysique::brass },
                   guitare { ModelePhysique::guitar };

private:
    std::array<PhysiqueEngine*, nombre> tous() noexcept { return { &objets, &ePiano, &saxo, &piano, &flute, &cuivre, &guitare }; }
};
