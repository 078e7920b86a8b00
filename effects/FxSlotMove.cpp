#include "effects/FxSlotMove.h"
#include "effects/FxSlotChain.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include <utility>
#include <vector>
#include "effects/FxSlotParams.h"

namespace
{
/** The atomic scalar fields of one slot in declaration order, by kind. */
struct ScalarFields
{
    std::vector<std::atomic<int>*> ints;
    std::vector<std::atomic<bool>*> bools;
    std::vector<std::atomic<float>*> floats;

    explicit ScalarFields (FxSlotParams& p)
    {
        FxSlotParams::visitScalars (p, [this] (const char* name, auto& field, auto, auto, auto)
        {
            // The state generation belongs to the position: it is raised, never exchanged.
            if (juce::String (name) != "bsStateGeneration")
                add (field);
        });
    }

    void add (std::atomic<int>& f) { ints.push_back (&f); }
    void add (std::atomic<bool>& f) { bools.push_back (&f); }
    void add (std::atomic<float>& f) { floats.push_back (&f); }
};

template <typename T>
void exchangeValues (std::atomic<T>& a, std::atomic<T>& b) noexcept
{
    a.store (b.exchange (a.load()));
}

template <typename T>
void exchangeAll (const std::vector<std::atomic<T>*>& a, const std::vector<std::atomic<T>*>& b) noexcept
{
    for (size_t k = 0; k < a.size() && k < b.size(); ++k)
        exchangeValues (*a[k], *b[k]);
}

void exchangeRecord (ModAmounts& a, ModAmounts& b) noexcept
{
    for (auto m : { &ModAmounts::cc74, &ModAmounts::pressure, &ModAmounts::pitchbend, &ModAmounts::velocity,
                    &ModAmounts::modWheel, &ModAmounts::keyTrack, &ModAmounts::keyFollow })
        exchangeValues (a.*m, b.*m);
    for (size_t k = 0; k < a.keyCurve.size(); ++k)
        exchangeValues (a.keyCurve[k], b.keyCurve[k]);
    exchangeValues (a.slewRise, b.slewRise);
    exchangeValues (a.slewFall, b.slewFall);
    for (size_t k = 0; k < 4; ++k)
    {
        exchangeValues (a.lfo[k], b.lfo[k]);
        exchangeValues (a.env[k], b.env[k]);
    }
}

std::vector<ModAmounts*> records (FxSlotParams& p)
{
    std::vector<ModAmounts*> out;
    FxSlotParams::visitModRecords (p, [&out] (const char*, ModAmounts& m) { out.push_back (&m); });
    return out;
}

/** The state a position's live beat-slot effect holds now, when it is the slot's own kind and
    keeps one; otherwise what the slot stored. */
juce::MemoryBlock currentState (const FxSlotParams& p)
{
    const int kind = BeatSlotsFx::kindOfType (p.type.load());
    if (auto* live = p.bsEffect.load(); live != nullptr && live->kind() == kind && live->hasState())
        return live->getState();
    return p.bsState;
}
} // namespace

namespace FxSlotMove
{
bool exchange (FxSlotChain& chain, int a, int b)
{
    constexpr int n = FxSlotChain::numSlots;
    if (a < 0 || b < 0 || a >= n || b >= n || a == b)
        return false;
    auto& p = chain.slots[(size_t) a];
    auto& q = chain.slots[(size_t) b];

    // Each position's beat-slot state as it stands, read while the types still name the live effects.
    auto stateP = currentState (p), stateQ = currentState (q);

    // 1. Type, on/off, every per-type value and the sixteen beat-slot values.
    ScalarFields fp (p), fq (q);
    exchangeAll (fp.ints, fq.ints);
    exchangeAll (fp.bools, fq.bools);
    exchangeAll (fp.floats, fq.floats);

    // 2. The impulse files: each reverb's hand-over reloads the file its position now names.
    std::swap (p.irFile, q.irFile);

    // 3. The Zav AV settings, through a temporary.
    {
        auto temp = std::make_unique<ProEq::Parametres>();
        temp->copierDe (p.proEq);
        p.proEq.copierDe (q.proEq);
        q.proEq.copierDe (*temp);
    }

    // 4. Every modulation record, member by member.
    const auto rp = records (p), rq = records (q);
    for (size_t k = 0; k < rp.size() && k < rq.size(); ++k)
        exchangeRecord (*rp[k], *rq[k]);

    // 5. The beat-slot state travels with its slot; the new generations make the hand-over build
    //    each position's effect afresh from it, and the links to the old live effects are dropped
    //    so that nothing takes a state from the stateful effect that played at that position before.
    p.bsState = std::move (stateQ);
    q.bsState = std::move (stateP);
    for (auto* s : { &p, &q })
    {
        s->bsStateGeneration.fetch_add (1);
        if (auto* live = s->bsEffect.load(); live != nullptr && live->hasState())
            s->bsEffect.store (nullptr);
    }

    // 6. No tail crosses over: the audio thread clears both positions at the top of its next block.
    chain.dsp[(size_t) a].reset();
    chain.dsp[(size_t) b].reset();
    return true;
}

bool moveSlot (FxSlotChain& chain, int from, int to)
{
    constexpr int n = FxSlotChain::numSlots;
    if (from < 0 || to < 0 || from >= n || to >= n || from == to)
        return false;
    const int d = to > from ? 1 : -1;
    for (int c = from; c != to; c += d)
        exchange (chain, c, c + d);
    chain.syncBuiltEffects();
    return true;
}
} // namespace FxSlotMove
