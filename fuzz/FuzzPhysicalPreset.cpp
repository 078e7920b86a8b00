// Any bytes as a physical engine state (a preset root or the engine's element of an instrument
// state): text -> guarded parse -> read into an electric-piano engine and an objects engine. The
// reader ends, every value stays in its row's range, every capture number, hit sample, edit and
// per-key value is finite, and the archive does not grow once the audio side has let go.
#include "fuzz/FuzzXml.h"
#include "engines/physical/PhysiqueEngine.h"
#include <cmath>
#include <cstdlib>

namespace
{
void verifier (PhysiqueEngine& e)
{
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
    {
        const auto& d = PhysiqueParams::desc (i);
        const float v = e.params.get (i);
        if (! (v >= d.minimum && v <= d.maximum) || ! std::isfinite (e.params.mods[(size_t) i].pressure.load()))
            std::abort();
    }
    for (const auto& c : e.params.captures)
        if (const auto* t = c.load())
        {
            if (t->count < 1 || t->count > 32 || t->hitCount < 0 || t->hitCount > 3072 || ! std::isfinite (t->root)
                || ! (t->ring > 0.0f) || ! std::isfinite (t->ring))
                std::abort();
            for (int k = 0; k < t->count; ++k)
                if (! std::isfinite (t->ratios[k]) || ! std::isfinite (t->rings[k]) || ! std::isfinite (t->levels[k]))
                    std::abort();
            for (int k = 0; k < t->hitCount; ++k)
                if (! std::isfinite (t->hit[k]))
                    std::abort();
        }
    for (const auto& r : e.params.retouches)
        for (size_t k = 0; k < 32; ++k)
            if (! std::isfinite (r.editLevel[k].load()) || ! std::isfinite (r.editRing[k].load()) || ! std::isfinite (r.editTune[k].load()))
                std::abort();
    for (const auto& v : e.parNote.valeurs)
        if (! std::isfinite (v.load()))
            std::abort();
    // What the audio thread reports when no voice plays: every unpublished table can go.
    e.params.signalerLectureCaptures (e.params.generationCaptures());
    e.params.libererCaptures();
    e.params.signalerLectureCaptures (e.params.generationCaptures());
    e.params.libererCaptures();
    if (e.params.tailleArchive() > 4)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto doc = fuzzXml (data, size);
    if (doc == nullptr)
        return 0;
    static PhysiqueEngine ePiano (ModelePhysique::epiano), objets (ModelePhysique::objects);
    if (PhysiqueEngine::modeleDuPreset (*doc) < 0 || PhysiqueEngine::modeleDuPreset (*doc) > 6)
        std::abort();
    for (auto* e : { &ePiano, &objets })
    {
        e->lireTout (*doc);
        verifier (*e);
    }
    return 0;
}
