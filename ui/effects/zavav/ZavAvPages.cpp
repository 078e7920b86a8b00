/*
 * Builds an editor panel for one of two fixed page names, on the first slot of the chain it is
 * given. build() switches that slot to the effect and resets its settings before it fills in the
 * demo bands, then creates the panel on those same settings. The demo page also selects a band and
 * runs noise through a temporary engine, so that the analyser has something to show.
 */
#include "ui/effects/zavav/ZavAvPages.h"
#include "effects/FxSlotChain.h"
#include "effects/proeq/ProEqMoteur.h"
#include "ui/effects/zavav/ProEqPanneau.h"
#include <vector>
#include "effects/FxSlotParams.h"

namespace
{
const juce::String vide ("fx/zavav"), demo ("fx/zavav-demo");
constexpr int typeZavAv = 37;
} // namespace

namespace ZavAvPages
{
bool handles (const juce::String& page)
{
    return page == vide || page == demo;
}

juce::StringArray names()
{
    return { vide, demo };
}

void setBand (ProEq::Bande& b, int forme, float freq, float gain, float q, int pente)
{
    // The reset has to come first, or it would wipe the fields stored below.
    b.remettre();
    b.forme.store (forme);
    b.freq.store (freq);
    b.gain.store (gain);
    b.q.store (q);
    b.pente.store (pente);
    b.active.store (true);
}

void feedAnalyser (ProEq::Parametres& p)
{
    constexpr double fs = 48000.0;
    constexpr int bloc = 512;
    ProEq::Moteur moteur;
    moteur.prepare (fs, bloc);
    std::vector<float> gauche ((size_t) bloc), droite ((size_t) bloc);
    // Pink noise by Paul Kellet's economy filter over white noise of a fixed seed.
    juce::Random random (1);
    // The filter state lives outside the block loop; restarting it every 512 samples would break
    // the noise at each block edge.
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    // Whole blocks only: 48000 / 512 is 93.75, so 94 blocks or 48128 samples run.
    for (int fait = 0; fait < (int) fs; fait += bloc)
    {
        for (int i = 0; i < bloc; ++i)
        {
            const float blanc = random.nextFloat() * 2.0f - 1.0f;
            b0 = 0.99765f * b0 + blanc * 0.0990460f;
            b1 = 0.96300f * b1 + blanc * 0.2965164f;
            b2 = 0.57000f * b2 + blanc * 1.0526913f;
            gauche[(size_t) i] = droite[(size_t) i] = 0.05f * (b0 + b1 + b2 + blanc * 0.1848f);
        }
        moteur.process (gauche.data(), droite.data(), bloc, p, true, 1.0f, 0.0f, 0.0f, 0.0f, nullptr);
    }
}

std::unique_ptr<juce::Component> build (const juce::String& page, FxSlotChain& masterChain)
{
    // An unknown page returns before the chain is touched.
    if (! handles (page))
        return nullptr;
    auto& slot = masterChain.slots[0];
    slot.type.store (typeZavAv);
    slot.enabled.store (true);
    slot.proEq.remettre();
    masterChain.syncBuiltEffects();
    auto& p = slot.proEq;
    if (page == demo)
    {
        setBand (p.bandes[0], ProEq::coupeBas, 80.0f, 0.0f, 0.7071f, 3);
        setBand (p.bandes[1], ProEq::cloche, 1000.0f, 6.0f, 1.0f, 1);
        setBand (p.bandes[2], ProEq::plateauHaut, 8000.0f, -4.0f, 0.7071f, 1);
    }
    // The panel keeps a reference to the slot's settings, so masterChain must outlive it. The null
    // callback is allowed, as the panel tests it before calling.
    auto panneau = std::make_unique<ProEqUI::Panneau> (p, nullptr);
    if (page == demo)
    {
        // Bands count from 0 here, so 1 is the bell at 1 kHz.
        panneau->selectBand (1);
        feedAnalyser (p);
    }
    return panneau;
}
} // namespace ZavAvPages
