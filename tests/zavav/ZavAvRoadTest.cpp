// A sampler layer whose chain holds a Zav AV in a linear-phase mode lines up with a synth layer:
// the road delays the other parts by the chain's latency.
#include "instrument/MixerValues.h"
#include "effects/FxSlotChain.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "engines/fm/FmEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include "effects/types/FxZavAv.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include "effects/FxSlotParams.h"

namespace
{
juce::File ecrireSinus()
{
    auto f = testsupport::testHome().getChildFile ("zavav-sine.wav");
    if (f.existsAsFile())
        return f;
    juce::AudioBuffer<float> b (1, 48000);
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample (0, i, 0.4f * std::sin (juce::MathConstants<float>::twoPi * 440.0f * (float) i / 48000.0f));
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (f), 48000.0, 1, 24, {}, 0));
    if (w != nullptr)
        w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    return f;
}

/** Sampler layer 1 (a sine sample) and synth layer 1 play the same note; the sampler layer's
    first slot is a Zav AV with no band in the given phase mode, or empty. */
juce::AudioBuffer<float> rendre (int phase, int samplerOnly)  // 1 sampler alone, -1 synth alone, 0 both
{
    OwnedProcessor owned;
    juce::AudioProcessor& p = audioProcessor (*owned);
    MixerValues mixer (*owned);
    SoundEngines engines (*owned);
    p.setRateAndBufferSizeDetails (48000.0, 512);
    p.prepareToPlay (48000.0, 512);
    for (size_t i = 0; i < 4; ++i)
    {
        mixer.moogActive[i] = i == 0 && samplerOnly != 1;     // synth layer 1 unless the sampler plays alone
        mixer.layerActive[i] = i == 0 && samplerOnly != -1;   // sampler layer 1 unless the synth plays alone
    }
    engines.fmEngine.params.set (FmIdx::enabled, 0.0f);
    auto& layer = engines.samplerLayers[0];
    SF2Zone zone;
    zone.sampleIndex = layer.importSampleFile (ecrireSinus());
    zone.rootKey = 69;
    layer.addZone (zone);
    if (phase >= 0)
    {
        auto& s = layer.fxChain.slots[0];
        s.type = (int) FxSlotType::ZavAV;
        s.enabled = true;
        s.mix = 1.0f;
        s.proEq.phase = phase;
        layer.fxChain.syncBuiltEffects();   // the hand-over builds the slot's new effect
    }
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (2, 69, (juce::uint8) 100), 0);
    return testsupport::render (p, midi, 48000.0, 512, 0.6);
}

int debut (const juce::AudioBuffer<float>& b, float seuil = 1.0e-4f)
{
    for (int i = 0; i < b.getNumSamples(); ++i)
        if (std::abs (b.getSample (0, i)) > seuil) return i;
    return -1;
}
} // namespace

TEST (ZavAvRoad, SamplerLayerWithALinearPhaseEqLinesUpWithASynthLayer)
{
    const auto synthSeul = rendre (-1, -1);
    const auto echantillonSeul = rendre (-1, 1);
    ASSERT_GE (debut (synthSeul), 0);
    ASSERT_GE (debut (echantillonSeul), 0);
    const int ecart = debut (echantillonSeul) - debut (synthSeul);   // their own onsets, no EQ

    const auto ensemble = rendre (2, 0);
    const auto echantillonEq = rendre (2, 1);
    EXPECT_NEAR (debut (echantillonEq) - debut (echantillonSeul), 2048, 1) << "the EQ's own latency";
    // Together, nothing comes out before the sampler's delayed onset (less their own offset): the
    // synth layer is held back by the same 2048 samples.
    EXPECT_NEAR (debut (ensemble), std::min (debut (echantillonEq), debut (synthSeul) + 2048), 2) << "onset gap " << ecart;
}
