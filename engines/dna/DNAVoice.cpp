/*
 * Plays one note of the DNA engine by turning the block's instrument into a parameter record and
 * driving a string model with it. noteStarted picks the record, lays the play values and their
 * modulation over it, and only then starts the string. renderNextBlock evaluates the modulation
 * again for each block and passes on what has changed, starting from the unmodulated settings kept
 * at note start. The voice stays taken after a release with tail until the string reports silence,
 * and is then freed at the end of a block.
 */
#include "engines/dna/DNAVoice.h"
#include "engines/dna/DNAInterpolator.h"
#include "core/realtime/LiveSources.h"
#include <algorithm>
#include <cmath>

namespace
{
// Positions of the fine detune and decay scale rows in DNAParamsBuilder::reglages(). They must
// follow that table's order, because renderNextBlock uses them to index the setting arrays filled
// from it.
constexpr int rowFine = 0, rowDecay = 1;
} // namespace

// Only the pointers are kept, so what they point to must outlive the voice. The instrument is
// looked up afresh at each note start and the filter flag at each rendered block.
DNAVoice::DNAVoice (const DNAInstrument* const* source, DNALayerParams* lp, const bool* perVoice)
    : instrumentSource (source), layerParams (lp), perVoiceFilterSource (perVoice)
{
}

void DNAVoice::prepare (double rate, bool residualBuffer)
{
    setCurrentSampleRate (rate);
    if (residualBuffer)
        corde.prepare (rate);
    else
        corde.prepareWithoutResidual (rate);
}

ModSources DNAVoice::sources() const noexcept
{
    const auto& note = getCurrentlyPlayingNote();
    constexpr auto r = std::memory_order_relaxed;
    ModSources s;
    s.timbre = (float) note.timbre.as14BitInt() / 16383.0f;
    s.pressure = (float) note.pressure.as14BitInt() / 16383.0f;
    s.bend = ModSources::bendFrom14Bit (note.pitchbend.as14BitInt());
    s.velocity = (float) note.noteOnVelocity.as14BitInt() / 16383.0f;
    s.wheel = MpeLiveSource::modWheel.load (r);
    s.setKey ((float) note.initialNote);
    for (size_t i = 0; i < 4; ++i)
    {
        s.lfo[i] = LfoLiveSource::value[i].load (r);
        s.env[i] = EnvLiveSource::value[i].load (r);
    }
    return s;
}

// The slew argument holds the smoothed offset of the previous call and is overwritten here, so
// each modulated value needs a state of its own and one call per block.
float DNAVoice::decalage (const ModAmounts& amounts, const ModSources& s, float& slew, int samples, bool reset) const noexcept
{
    slew = amounts.smooth (slew, amounts.offset (s), samples, getSampleRate(), reset);
    return slew;
}

void DNAVoice::moduler (const ModSources& s, int samples, bool reset) noexcept
{
    if (layerParams == nullptr) return;
    for (size_t i = 0; i < (size_t) DNALayerParams::numValues; ++i)
    {
        const auto& d = DNALayerParams::desc[i];
        const float v = layerParams->value[i].load (std::memory_order_relaxed)
                      + decalage (layerParams->mod[i], s, playSlew[i], samples, reset);
        // Written as comparisons so that a NaN fails the first one and becomes the minimum instead
        // of reaching the string.
        joue[i] = v >= d.minimum ? (v <= d.maximum ? v : d.maximum) : d.minimum;
    }
}

float DNAVoice::outputGain() const noexcept
{
    const float db = joue[DNALayerParams::output];
    // An output of -100 dB or less is full silence; above it, -20 dB gives 0.1 times the record's
    // headroom. The record must therefore be chosen before this is called.
    return db > -100.0f ? std::pow (10.0f, db / 20.0f) * params.headroom : 0.0f;
}

void DNAVoice::pushMpe() noexcept
{
    const auto& note = getCurrentlyPlayingNote();
    corde.setMpe ((float) note.pressure.as14BitInt() / 16383.0f, (float) note.timbre.as14BitInt() / 16383.0f,
                  (float) note.totalPitchbendInSemitones);
}

void DNAVoice::endNote() noexcept
{
    corde.reset();
    clearCurrentNote();
}

// Fills params for velocity V, on a scale of 0 to 127, and returns false when the note cannot be
// played. With no layer around V it asks for the note without a layer name, and with a layer on
// one side only it uses that layer unblended.
bool DNAVoice::chooseRecord (const DNAInstrument& ins, float V) noexcept
{
    const int note = getCurrentlyPlayingNote().initialNote;
    int below = -1, above = -1;
    if (! ins.velocityLayers.empty())
        DNAInterpolator::couchesAutour (ins, V, below, above);
    if (below < 0 && above < 0)
        return DNAInterpolator::interpolerNote (ins, nullptr, note, params);
    if (below < 0 || above < 0 || below == above)
        return DNAInterpolator::interpolerNote (ins, &ins.velocityLayers[(size_t) (below >= 0 ? below : above)].name, note, params);
    params = DNAParams();
    other = DNAParams();
    if (! DNAInterpolator::interpolerNote (ins, &ins.velocityLayers[(size_t) below].name, note, params)
        || ! DNAInterpolator::interpolerNote (ins, &ins.velocityLayers[(size_t) above].name, note, other))
        return false;
    const float cb = DNAInterpolator::centre (ins, (size_t) below), ca = DNAInterpolator::centre (ins, (size_t) above);
    // The blend position is V's place between the two layer centres: with centres 40 and 80, V =
    // 50 gives 0.25. The lower limit of 1 on the distance avoids a division by zero when the
    // centres coincide.
    DNAInterpolator::melanger (params, other, (V - cb) / std::max (ca - cb, 1.0f), params);
    return true;
}

void DNAVoice::noteStarted()
{
    filter = {};
    const DNAInstrument* ins = instrumentSource != nullptr ? *instrumentSource : nullptr;
    const auto& note = getCurrentlyPlayingNote();
    const float v = (float) note.noteOnVelocity.as14BitInt() / 16383.0f;
    // Without an instrument or a usable record the voice is given back at once, so it does not
    // stay taken by a note that makes no sound.
    if (ins == nullptr || ! chooseRecord (*ins, 127.0f * v))
    {
        endNote();
        return;
    }

    if (layerParams != nullptr)
    {
        const auto s = sources();
        // The reset makes the modulation start at its value for this note instead of gliding from
        // the previous note's. It must run before the lines below, which read joue.
        moduler (s, 0, true);
        params.velocityRangeDb = joue[DNALayerParams::velVolume];
        params.velocityCurve = joue[DNALayerParams::velCurve];
        params.velocityHardness = joue[DNALayerParams::velBright];
        params.pressureRangeDb = joue[DNALayerParams::pressVolume];
        params.slideHardness = joue[DNALayerParams::slideBright];
        params.releaseMs = joue[DNALayerParams::release];
        corde.setTargetGain (outputGain());
        const auto& rows = DNAParamsBuilder::reglages();
        for (size_t i = 0; i < rows.size(); ++i)
        {
            // The base keeps the value before modulation, so later blocks add their offset to it
            // and offsets do not pile up.
            settingBase[i] = params.*(rows[i].field);
            params.*(rows[i].field) = DNAParamsBuilder::borner ((int) i, settingBase[i] + decalage (layerParams->modelMod[i], s, settingSlew[i], 0, true));
        }
    }
    else
        corde.setTargetGain (params.headroom);

    corde.setParameters (params);
    pushMpe();
    // The pitch comes from the key alone, 440 Hz for note 69 and 220 Hz for note 57; the bend
    // reaches the string through pushMpe.
    corde.noteOn (440.0f * std::pow (2.0f, (float) (note.initialNote - 69) / 12.0f), v);
}

void DNAVoice::noteStopped (bool allowTailOff)
{
    if (! allowTailOff)
    {
        endNote();
        return;
    }
    corde.noteOff();
}

void DNAVoice::renderNextBlock (juce::AudioBuffer<float>& buffer, int start, int count)
{
    if (! isActive())
        return;
    pushMpe();
    const bool withParams = layerParams != nullptr;
    if (withParams)
    {
        const auto s = sources();
        moduler (s, count, false);
        corde.setTargetGain (outputGain());
        auto& rec = corde.record();
        const float release = joue[DNALayerParams::release];
        // Changes under 0.01 ms are ignored. The string is asked to retune only if it is already
        // released; for a held note the new time is just stored.
        if (std::abs (release - rec.releaseMs) >= 0.01f)
        {
            rec.releaseMs = release;
            if (corde.isReleased()) corde.demanderAccord();
        }
        // Of the model settings, only fine detune and decay scale follow their modulation during
        // the note; the others keep their value from note start.
        const float fine = DNAParamsBuilder::borner (rowFine, settingBase[rowFine] + decalage (layerParams->modelMod[rowFine], s, settingSlew[rowFine], count, false));
        const float decay = DNAParamsBuilder::borner (rowDecay, settingBase[rowDecay] + decalage (layerParams->modelMod[rowDecay], s, settingSlew[rowDecay], count, false));
        if (std::abs (fine - rec.fineCents) >= 1e-4f || std::abs (decay - rec.decayScale) >= 1e-5f)
        {
            rec.fineCents = fine;
            rec.decayScale = decay;
            corde.demanderAccord();
        }
    }

    if (withParams && perVoiceFilterSource != nullptr && *perVoiceFilterSource)
    {
        const int channels = buffer.getNumChannels();
        // The filter must act on this voice alone, so the string is rendered into scratch buffers
        // and then added to the output. Pieces hold at most 512 samples: a block of 1200 is done
        // as 512, 512 and 176.
        for (int offset = 0; offset < count; offset += scratchSize)
        {
            const int piece = std::min (scratchSize, count - offset);
            std::fill_n (scratchL.data(), piece, 0.0f);
            std::fill_n (scratchR.data(), piece, 0.0f);
            float* chans[2] = { scratchL.data(), scratchR.data() };
            corde.renderInto (chans, channels > 1 ? 2 : 1, 0, piece);
            filter.traiter (scratchL.data(), channels > 1 ? scratchR.data() : nullptr, piece,
                            (int) std::lround (joue[DNALayerParams::outFilter]), joue[DNALayerParams::outCutoff],
                            joue[DNALayerParams::outReso], (float) getSampleRate());
            if (channels > 0) buffer.addFrom (0, start + offset, scratchL.data(), piece);
            if (channels > 1) buffer.addFrom (1, start + offset, scratchR.data(), piece);
        }
    }
    else
        corde.render (buffer, start, count);

    // Checked after rendering, so the block in which the string dies away is still heard.
    if (corde.isSilent())
        clearCurrentNote();
}
