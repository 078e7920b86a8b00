/*
 * Builds the two sides of an A/B comparison for one zone. construire checks the zone, renders the
 * model with the settings that note derives from it, and gives the result to assembler. There the
 * reference and the rendering become two stereo buffers of equal length, level-matched first and
 * faded last.
 */
#include "engines/dna/edit/DNAPaireAB.h"
#include "engines/dna/DNAAnalyzer.h"
#include <cmath>

namespace DNAPaireAB
{
int longueurFondu (double sampleRate, int n)
{
    // At 48000 Hz a long note fades over 2400 samples, while a note of 4000 samples fades over
    // 1000. Under 4 samples the result is 0 and nothing is faded.
    return std::min ((int) (sampleRate * 0.05), n / 4);
}

bool jouable (const DNAInstrument& instrument, int zone) noexcept
{
    // The sign is tested first, because a negative index cast to size_t would become a huge one.
    return zone >= 0 && (size_t) zone < instrument.zoneParams.size() && (size_t) zone < instrument.zones.size()
           && instrument.zoneParams[(size_t) zone].valid;
}

DNAOfflineRenderer::Note note (const DNAInstrument& instrument, int zone, int n, double sampleRate)
{
    const auto& z = instrument.zones[(size_t) zone];
    DNAOfflineRenderer::Note out;
    // Equal temperament around note 69 at 440 Hz: note 60 gives 440 * 2^(-9/12), about 261.63 Hz.
    out.frequencyHz = (float) (440.0 * std::pow (2.0, (z.note - 69) / 12.0));
    out.velocity = instrument.zoneParams[(size_t) zone].referenceVelocity;
    out.pressure = 0.0f;
    out.slide = 0.5f;
    out.bendSemitones = 0.0f;
    // Starting at the measured onset lines B's attack up with A's, which the level match in
    // assembler relies on.
    out.startSeconds = z.dna.has_value() ? z.dna->onsetMs / 1000.0 : 0.0;
    out.lengthSeconds = n / sampleRate;
    out.noteOffSeconds = 0.0;
    return out;
}

namespace
{
double rms (const float* v, int from, int to)
{
    if (to <= from)
        return 0.0;
    double sum = 0.0;
    for (int i = from; i < to; ++i)
        sum += (double) v[i] * v[i];
    return std::sqrt (sum / (to - from));
}
} // namespace

std::shared_ptr<DNAABPlayer::Paire> assembler (const juce::AudioBuffer<float>& reference, double sampleRate,
                                               const std::vector<float>& rendering)
{
    const int n = reference.getNumSamples();
    const int channels = reference.getNumChannels();
    if (n <= 0 || channels <= 0)
        return nullptr;
    auto paire = std::make_shared<DNAABPlayer::Paire>();
    paire->sampleRate = sampleRate;
    paire->reference.setSize (2, n);
    paire->reference.copyFrom (0, 0, reference, 0, 0, n);
    paire->reference.copyFrom (1, 0, reference, channels > 1 ? 1 : 0, 0, n);

    // A longer rendering is cut at n; a shorter one leaves the cleared samples after it silent.
    const int rendered = std::min (n, (int) rendering.size());
    paire->model.setSize (2, n);
    paire->model.clear();
    for (int ch = 0; ch < 2; ++ch)
        if (rendered > 0)
            paire->model.copyFrom (ch, 0, rendering.data(), rendered);

    // Level match from the onset of the reference mixed to mono.
    std::vector<float> mono ((size_t) n, 0.0f);
    // All the channels count in this mix, even though the pair itself keeps at most two of them.
    for (int ch = 0; ch < channels; ++ch)
    {
        const auto* r = reference.getReadPointer (ch);
        for (int i = 0; i < n; ++i)
            mono[(size_t) i] += r[i] / (float) channels;
    }
    const int onset = DNAAnalyzer::debut (mono, sampleRate);
    const double rmsA = rms (mono.data(), onset, n);
    const double rmsB = rms (rendering.data(), onset, (int) rendering.size());
    // With rms 0.1 for A and 0.2 for B the gain is 0.5, shown as about -6 dB. The floor in the
    // next step keeps the logarithm finite when A is silent.
    const double gain = rmsB > 1e-9 ? rmsA / rmsB : 1.0;
    paire->model.applyGain ((float) gain);
    paire->gainDb = (float) (20.0 * std::log10 (std::max (gain, 1e-12)));

    const int m = longueurFondu (sampleRate, n);
    for (auto* buffer : { &paire->reference, &paire->model })
        for (int ch = 0; ch < 2; ++ch)
        {
            auto* w = buffer->getWritePointer (ch);
            // Runs after the level match so the fade does not weigh on the measured levels. For m
            // = 4 the factors are 1, 0.75, 0.5 and 0.25; m = 0 skips the loop and its division.
            for (int k = 0; k < m; ++k)
                w[n - m + k] *= 1.0f - (float) k / (float) m;
        }
    return paire;
}

std::shared_ptr<DNAABPlayer::Paire> construire (const DNAInstrument& instrument, int zone,
                                                const juce::AudioBuffer<float>& reference, double sampleRate)
{
    const int n = reference.getNumSamples();
    // note and the renderer's argument index the vectors without a test, so jouable has to pass
    // first.
    if (! jouable (instrument, zone) || n <= 0 || sampleRate <= 0.0)
        return nullptr;
    const auto rendering = DNAOfflineRenderer::rendre (instrument.zoneParams[(size_t) zone],
                                                       note (instrument, zone, n, sampleRate), sampleRate);
    return assembler (reference, sampleRate, rendering);
}
} // namespace DNAPaireAB
