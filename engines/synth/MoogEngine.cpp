/*
 * Runs one synthesiser layer: a block of MIDI is rendered by the voices into the buffer, which
 * then passes through the effect chain. The message side writes parameters and publishes tables
 * and recordings; each audio block first acquires the newest of them, then settles the effective
 * performance values, then renders in pieces no longer than the prepared size. The voices hold
 * pointers to the layer's parameters, filter settings and block inputs, so these must be filled in
 * before rendering. Replaced tables are released on the loading side, once the audio side has
 * moved on.
 */
#include "engines/synth/MoogEngine.h"
#include "effects/FxSlotChain.h"
#include "core/realtime/LiveSources.h"
#include "engines/synth/NoiseLibrary.h"
#include "engines/synth/SynthLimits.h"

namespace
{
constexpr auto rx = std::memory_order_relaxed;

juce::MPEZoneLayout layerZoneLayout()
{
    // One lower MPE zone: 15 member channels, 48 semitones of bend per note and 2 semitones on the
    // master channel.
    juce::MPEZoneLayout layout;
    layout.setLowerZone (15, 48, 2);
    return layout;
}
} // namespace

MoogEngine::MoogEngine()
    : chainOwner (std::make_unique<FxSlotChain>()), sharedNoise ((uint64_t) juce::Random::getSystemRandom().nextInt64())
{
    synth.maxPolyphony = synthlimits::numVoices;
    noiseBlock.setSize (2, 0);
    synth.setZoneLayout (layerZoneLayout());
    synth.setVoiceStealingEnabled (true);
    synth.setStealFade (true);
    synth.maxPolyphony = synthlimits::defaultPolyphony;
    // The fade voices are built and wired like the playing ones, on top of numVoices. The
    // synthesiser receives each voice; voiceList keeps a plain pointer that this class never
    // deletes.
    constexpr int owned = synthlimits::numVoices + MonoLegatoSynth::fadeVoices;
    voiceList.reserve ((size_t) owned);
    for (int i = 0; i < owned; ++i)
    {
        auto* v = new MoogVoice();
        v->setPointers (&params, &voiceFx, &chain.context.modWheel);
        v->setBlockInputs (&blockInputs);
        voiceList.push_back (v);
        synth.addVoice (v);
    }
}

MoogEngine::~MoogEngine()
{
    voiceList.clear();
    params.wavetable1.clearWhenStopped();
    params.wavetable2.clearWhenStopped();
    params.noiseSample.clearWhenStopped();
}

void MoogEngine::prepare (double sr, int blockSize)
{
    sampleRate = sr > 0.0 ? sr : 44100.0;
    synth.setCurrentPlaybackSampleRate (sampleRate);
    synth.setZoneLayout (layerZoneLayout());
    chain.prepare (sampleRate, blockSize);
    preparedBlock = std::max (1, blockSize);
    noiseBlock.setSize (2, preparedBlock);
    noiseBlock.clear();
}

bool MoogEngine::loadWavetable (const juce::File& file, juce::String& error)
{
    auto table = std::make_unique<Wavetable>();
    if (! table->loadFromFile (file, error))
        return false;
    setWavetable (std::move (table), 1);
    return true;
}

bool MoogEngine::loadWavetable2 (const juce::File& file, juce::String& error)
{
    auto table = std::make_unique<Wavetable>();
    if (! table->loadFromFile (file, error))
        return false;
    setWavetable (std::move (table), 2);
    return true;
}

// Any oscillator number other than 2 means oscillator 1. The unresolved path is dropped because
// the new table, or its deliberate removal, takes its place.
void MoogEngine::setWavetable (std::unique_ptr<Wavetable> table, int oscillator)
{
    params.unresolvedWtPath[oscillator == 2 ? 1 : 0].clear();
    (oscillator == 2 ? params.wavetable2 : params.wavetable1).publish (std::move (table));
    collectGarbage();
}

bool MoogEngine::loadNoise (const juce::String& fileName)
{
    auto noise = NoiseLibrary::load (fileName);
    const bool ok = noise != nullptr;
    // The name stays even when the recording is missing: generated noise plays meanwhile, and the
    // next save keeps the reference instead of losing it.
    params.noiseFile = fileName;
    setNoiseSample (std::move (noise));
    return ok;
}

void MoogEngine::setNoiseSample (std::unique_ptr<NoiseSample> sample)
{
    params.noiseSample.publish (std::move (sample));
    collectGarbage();
}

void MoogEngine::collectGarbage()
{
    params.wavetable1.collectGarbage();
    params.wavetable2.collectGarbage();
    params.noiseSample.collectGarbage();
}

void MoogEngine::setMicrotonalTuning (const MicrotonalTuning* t) noexcept
{
    for (auto* v : voiceList)
        v->setMicrotonalTuning (t);
}

void MoogEngine::seedRandom (juce::int64 seed) noexcept
{
    // Every generator gets its own seed, so the voices do not share one random sequence: with seed
    // 100 the shared noise takes 100, voice 0 takes 101 and voice 1 takes 102.
    sharedNoise = SharedNoise ((uint64_t) seed);
    for (size_t i = 0; i < voiceList.size(); ++i)
        voiceList[i]->seedRandom (seed + 1 + (juce::int64) i);
}

void MoogEngine::acknowledgeWhileIdle() noexcept
{
    if (voiceStop.take())
        synth.turnOffAllVoices (false);
    params.wavetable1.acquire();
    params.wavetable2.acquire();
    params.noiseSample.acquire();
}

float MoogEngine::liveSum (const ModAmounts& a) noexcept
{
    return a.offsetWithoutKeyCurve (liveBlockSources());
}

void MoogEngine::settleEffectiveValues() noexcept
{
    // Only gives the reference below a target when the global block is absent or off; every read
    // of g depends on globalOn.
    static const GlobalPerformanceParams off;
    const bool globalOn = globalPerf != nullptr && globalPerf->enabled.load (rx);
    const auto& g = globalOn ? *globalPerf : off;
    // The global glide is floored at 0 before the layer's own modulation is added. A global 100 ms
    // with -150 of modulation counts as 0, so +20 from the layer gives 20 ms rather than 0.
    const float glideBase = globalOn ? std::max (0.0f, g.glideMs.load (rx) + liveSum (g.glideMod)) : params.glideMs.load (rx);
    params.effGlideMs.store (std::max (0.0f, glideBase + liveSum (params.glideMod)), rx);

    const bool mono = globalOn ? g.mono.load (rx) : params.mono.load (rx);
    const bool legato = globalOn ? g.legato.load (rx) : params.legato.load (rx);
    synth.setModes (mono, legato);

    // The limit applies to the global value after modulation: 20 semitones plus 10 gives 24. The
    // layer's own value is passed on as it stands.
    params.effTuneSemis.store (globalOn ? juce::jlimit (-24.0f, 24.0f, g.tuneSemis.load (rx) + liveSum (g.tuneMod))
                                        : params.tuneSemis.load (rx), rx);
    params.effFineCents.store (globalOn ? juce::jlimit (-100.0f, 100.0f, g.fineCents.load (rx) + liveSum (g.fineMod))
                                        : params.fineCents.load (rx), rx);
}

void MoogEngine::setVoiceInputs (const float* fm, int fmLen, const float* nl, const float* nr, int nLen, int nOffset) noexcept
{
    blockInputs = { fm, fmLen, nl, nr, nLen, nOffset };
}

bool MoogEngine::anyVoiceActive() const noexcept
{
    for (const auto* v : voiceList)
        if (v->isActive())
            return true;
    return false;
}

void MoogEngine::processBlock (juce::MidiBuffer& midi, juce::AudioBuffer<float>& out, int n,
                               const float* fmSource, int fmSourceLength) noexcept
{
    // Carried out before rendering, so a stop request silences what was sounding but not the notes
    // that arrive in this block.
    if (voiceStop.take())
        synth.turnOffAllVoices (false);
    // Take the newest tables and recording; older ones become free to collect.
    params.wavetable1.acquire();
    params.wavetable2.acquire();
    params.noiseSample.acquire();

    n = std::min (n, out.getNumSamples());
    const float* fm = fmSource != nullptr && fmSourceLength > 0 ? fmSource : nullptr;
    const int fmLength = fm != nullptr ? fmSourceLength : 0;

    // 4-5. Effective glide, mono, legato, tune and fine.
    settleEffectiveValues();

    // 6. Render or stop.
    const bool enabled = params.enabled.load (rx);
    if (! enabled)
    {
        // A disabled layer outputs silence and skips both its MIDI and its chain. The voices are
        // stopped only in the first disabled block, which wasEnabled detects.
        out.clear (0, n);
        if (wasEnabled)
            synth.turnOffAllVoices (false);
        wasEnabled = false;
        return;
    }
    wasEnabled = true;

    // A block longer than the prepared size is rendered in prepared-size pieces so that the
    // shared noise block and the chain never need more room than prepare gave them.
    const int chunk = std::max (1, preparedBlock);
    const int numChannels = std::min (out.getNumChannels(), 2);
    // With 1200 samples and a prepared size of 512, the pieces are 512, 512 and 176 samples long,
    // at offsets 0, 512 and 1024.
    for (int offset = 0; offset < n; offset += chunk)
    {
        const int len = std::min (chunk, n - offset);

        // 1-3. FM source (the whole block; voices read it at their own position) and shared noise.
        const float* noiseL = nullptr;
        const float* noiseR = nullptr;
        int noiseLength = 0;
        // One noise signal can serve all voices only when it is mono and does not follow the key.
        // Otherwise the pointers stay null and the length 0. The size test also covers a layer
        // that was never prepared, whose noise block is empty.
        if (params.noiseEnabled.load (rx) && params.noiseMono.load (rx) && ! params.noiseKeytrack.load (rx)
            && noiseBlock.getNumSamples() >= len)
        {
            noiseLength = len;
            sharedNoise.fill (noiseBlock.getWritePointer (0), noiseBlock.getWritePointer (1), len,
                              params.noiseSample.get(), sampleRate, params.noiseTuneSemis.load (rx),
                              params.noiseFineCents.load (rx), params.noiseColor.load (rx));
            noiseL = noiseBlock.getReadPointer (0);
            noiseR = noiseBlock.getReadPointer (1);
        }
        // The noise covers just this piece while the FM source covers the whole block, so the
        // voices are also given the piece's offset.
        setVoiceInputs (fm, fmLength, noiseL, noiseR, noiseLength, offset);

        // With no note sounding and none arriving, the synthesiser would only visit idle voices.
        if (! midi.isEmpty() || anyVoiceActive())
            synth.renderNextBlock (out, midi, offset, len);
        // The chain runs even when no voice sounds, so that delays and reverbs can ring out. The
        // piece refers to the output's own channels and copies nothing.
        if (numChannels > 0)
        {
            juce::AudioBuffer<float> piece (out.getArrayOfWritePointers(), numChannels, offset, len);
            chain.processBlock (piece);
        }
    }

    // 7. The per-block inputs end with the block.
    setVoiceInputs (nullptr, 0, nullptr, nullptr, 0, 0);
}
