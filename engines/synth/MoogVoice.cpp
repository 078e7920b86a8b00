/*
 * Plays one MPE note of a synth layer, from note start to the end of its release. noteStarted
 * resets the per-note state and starts the envelopes; renderNextBlock then reads the note's
 * expression, lets setupBlock turn settings and modulation into values for the block, and runs
 * envelopes, sources, filters and gain in short pieces, adding the result to the buffer. When the
 * amplitude envelope ends, the voice frees itself. A legato change swaps the note without
 * restarting the envelopes. Settings are borrowed through setPointers and read as atomics, and
 * lastNoteHz in them is written back so that a later note can glide from it.
 */
#include "engines/synth/MoogVoice.h"
#include "core/realtime/LiveSources.h"
#include "engines/common/PerVoiceFxParams.h"
#include "engines/synth/MoogParams.h"
#include <cmath>

namespace
{
// Relaxed order is enough for settings: each is an independent number, and no read here relies on
// another having been written first.
constexpr auto rx = std::memory_order_relaxed;
// A NaN fails both comparisons and comes out unchanged, so callers that can meet one test with
// isfinite afterwards.
inline float clampf (float v, float lo, float hi) noexcept { return v < lo ? lo : (v > hi ? hi : v); }
// Equal temperament around note 69 = 440 Hz: note 81 gives 880 and note 60 about 261.6. Fractional
// notes work too, which is how the pitch bend is added.
inline double noteFrequency (double note) noexcept { return 440.0 * std::exp2 ((note - 69.0) / 12.0); }

/** The 26 slewed records in the order of VoiceModBlock::Slewed. */
constexpr ModAmounts MoogParams::* slewedRecords[VoiceModBlock::numSlewed] = {
    &MoogParams::cutoffMod, &MoogParams::resoMod, &MoogParams::envAmtMod, &MoogParams::gainMod,
    &MoogParams::fmMod, &MoogParams::volumeMod, &MoogParams::panMod, &MoogParams::tuneMod,
    &MoogParams::fineMod, &MoogParams::wtPosMod, &MoogParams::wtWarpMod, &MoogParams::wt2PosMod,
    &MoogParams::wt2WarpMod, &MoogParams::osc2FineMod, &MoogParams::osc1LevelMod, &MoogParams::osc2LevelMod,
    &MoogParams::osc1PanMod, &MoogParams::osc2PanMod, &MoogParams::osc2SemisMod, &MoogParams::subLevelMod,
    &MoogParams::subTuneMod, &MoogParams::noiseLevelMod, &MoogParams::noiseTuneMod, &MoogParams::noiseFineMod,
    &MoogParams::noiseFilterCutoffMod, &MoogParams::noiseFilterResoMod };

/** The 14 unslewed records in the order of VoiceModBlock::Unslewed. */
constexpr ModAmounts MoogParams::* unslewedRecords[VoiceModBlock::numUnslewed] = {
    &MoogParams::uniDetuneMod, &MoogParams::uniSpreadMod, &MoogParams::pressThreshMod, &MoogParams::pressCurveMod,
    &MoogParams::pressSmoothMod, &MoogParams::driftMod, &MoogParams::ladderDriveMod, &MoogParams::bassCompMod,
    &MoogParams::suiviBoostDbMod, &MoogParams::suiviLargeurMod, &MoogParams::suiviBoostStMod,
    &MoogParams::suiviResoMod, &MoogParams::suiviResoDriveMod, &MoogParams::suiviResoStMod };
} // namespace

// The 44100 Hz set-up is a usable state until setCurrentSampleRate brings the real rate; 441 steps
// are the same 10 ms gain ramp. Each voice seeds its own random source, so drift and start phases
// differ from voice to voice.
MoogVoice::MoogVoice()
{
    ampEnv.setSampleRate (44100.0);
    filterEnv.setSampleRate (44100.0);
    ampEnv.setParameters ({ 0.1f, 0.1f, 1.0f, 0.1f });
    filterEnv.setParameters ({ 0.1f, 0.1f, 1.0f, 0.1f });
    filters.setSampleRate (44100.0);
    gainSmooth.reset (441);
    voiceRandom.setSeedRandomly();
    setBlockInputs (nullptr);
}

// The voice keeps the pointers without owning them. Null is allowed: without params no note starts
// or renders, without fx the per-voice effects and key gain are skipped, and without a wheel its
// value is 0.
void MoogVoice::setPointers (MoogParams* p, const PerVoiceFxParams* fx, const std::atomic<float>* wheel) noexcept
{
    params = p;
    fxParams = fx;
    modWheel = wheel;
}

// Null selects a shared empty object, so blockInputs can be dereferenced without a test. The
// constructor's call also builds that static before any rendering. The inputs are not copied and
// must outlive the blocks rendered with them.
void MoogVoice::setBlockInputs (const MoogBlockInputs* inputs) noexcept
{
    static const MoogBlockInputs none;
    blockInputs = inputs != nullptr ? inputs : &none;
}

float MoogVoice::ModSlew::next (float v, float rise, float fall, int n, double sr) noexcept
{
    // The exponentials are recomputed only when a time, the block size or the rate changes. One
    // call covers a whole block, hence n in the formula: 100 ms with 480 samples at 48000 Hz gives
    // 1 - exp(-0.1), about 0.095 of the remaining distance per block. Times up to 0.5 ms give 1,
    // an immediate jump.
    if (rise != riseMs || fall != fallMs || n != blockSize || sr != sampleRate)
    {
        riseMs = rise; fallMs = fall; blockSize = n; sampleRate = sr;
        riseCoef = rise > 0.5f && sr > 0.0 ? (float) (1.0 - std::exp (-1000.0 * n / ((double) rise * sr))) : 1.0f;
        fallCoef = fall > 0.5f && sr > 0.0 ? (float) (1.0 - std::exp (-1000.0 * n / ((double) fall * sr))) : 1.0f;
    }
    const float c = v - value > 0.0f ? riseCoef : fallCoef;
    value = c < 1.0f ? value + (v - value) * c : v;
    // The value feeds the next call, so a NaN left in it would stay for good; resetting to 0 lets
    // the slew recover.
    if (! std::isfinite (value))
        value = 0.0f;
    return value;
}

MoogVoice::NoteSources MoogVoice::readNoteSources() const noexcept
{
    NoteSources s;
    const auto& n = currentlyPlayingNote;
    s.timbre = (float) n.timbre.as14BitInt() / 16383.0f;
    s.pressure = (float) n.pressure.as14BitInt() / 16383.0f;
    s.bend = ModSources::bendFrom14Bit (n.pitchbend.as14BitInt());
    // With velocity switched off the source reads as full, not as zero, so amounts that depend on
    // it act at their maximum.
    s.velocity = params->velEnabled.load (rx) ? (float) n.noteOnVelocity.as14BitInt() / 16383.0f : 1.0f;
    s.wheel = modWheel != nullptr ? modWheel->load (rx) : 0.0f;
    s.note = n.initialNote;
    // Middle C is 0 and 60 semitones either way reach the ends: note 90 gives 0.5, note 0 gives
    // -1, and notes from 120 up give 1.
    s.keyTrack = clampf (((float) s.note - 60.0f) / 60.0f, -1.0f, 1.0f);
    return s;
}

// Leaves the lfo and env entries as ModSources constructs them; setupBlock fills those in, whereas
// the envelope settings at note start go without the live values.
static ModSources toModSources (float timbre, float pressure, float bend, float velocity, float wheel, int note)
{
    ModSources m;
    m.timbre = timbre; m.pressure = pressure; m.bend = bend; m.velocity = velocity; m.wheel = wheel;
    m.setKey ((float) std::min (note, 127));
    return m;
}

void MoogVoice::setCurrentSampleRate (double sr)
{
    juce::MPESynthesiserVoice::setCurrentSampleRate (sr);
    // The base class is told the rate even when it is not positive, but the stages keep their last
    // valid one, as their coefficients divide by it.
    if (sr <= 0.0)
        return;
    ampEnv.setSampleRate (sr);
    filterEnv.setSampleRate (sr);
    filters.setSampleRate (sr);
    gainSmooth.reset ((int) std::floor (0.010 * sr));
    // Drops a ramp in progress: its step was computed for the old rate, so the gain settles on its
    // target at once.
    gainSmooth.setCurrentAndTargetValue (gainSmooth.getTargetValue());
}

// Envelope times and sustain are fixed here for the note, from the expression at its start; later
// modulation does not move them. It also triggers both envelopes, so noteStarted must test
// ampEnv.isActive() before calling it.
void MoogVoice::applyEnvelopeSettings() noexcept
{
    const auto src = readNoteSources();
    const auto s = toModSources (src.timbre, src.pressure, src.bend, src.velocity, src.wheel, src.note);
    const auto& p = *params;
    auto set = [&] (juce::ADSR& env, const std::atomic<float>& a, const ModAmounts& am, const std::atomic<float>& d,
                    const ModAmounts& dm, const std::atomic<float>& su, const ModAmounts& sm,
                    const std::atomic<float>& r, const ModAmounts& rm)
    {
        juce::ADSR::Parameters e;
        e.attack = std::max (0.001f, a.load (rx) + am.offset (s));
        e.decay = std::max (0.001f, d.load (rx) + dm.offset (s));
        e.sustain = clampf (su.load (rx) + sm.offset (s), 0.0f, 1.0f);
        e.release = std::max (0.001f, r.load (rx) + rm.offset (s));
        // One test covers all four values, because an infinity or NaN in any of them makes the sum
        // non-finite. The whole set is then replaced, not just the bad member.
        if (! std::isfinite (e.attack + e.decay + e.sustain + e.release))
            e = { 0.01f, 0.1f, 0.8f, 0.3f };
        env.setParameters (e);
        env.noteOn();
    };
    set (ampEnv, p.ampAttack, p.ampAtkMod, p.ampDecay, p.ampDecMod, p.ampSustain, p.ampSusMod, p.ampRelease, p.ampRelMod);
    set (filterEnv, p.fltAttack, p.fltAtkMod, p.fltDecay, p.fltDecMod, p.fltSustain, p.fltSusMod, p.fltRelease, p.fltRelMod);
}

void MoogVoice::noteStarted()
{
    if (params == nullptr)
        return;
    const double sr = getSampleRate();
    const auto& p = *params;

    // 1. Retrigger crossfade from the last output of a voice that still sounds.
    if (ampEnv.isActive() && sr > 0.0)
    {
        // The fade starts from the last sample sent out, held as a constant, not from the old note
        // still running. It lasts 4 ms, 192 samples at 48000 Hz, and hides the jump caused by
        // clearing the filters and phases below.
        declickFromL = lastOutL;
        declickFromR = lastOutR;
        declickLength = std::max (1, (int) std::floor (0.004 * sr));
        declickLeft = declickLength;
    }
    else
        declickLeft = 0;

    // 2. Flags.
    fxStages[0].initialised = fxStages[1].initialised = false;
    amplitude = 0.0f;
    pressureFloor = timbreFloor = 0.0f;
    floorLeft = 0;

    // 3-4. Envelopes.
    applyEnvelopeSettings();

    // 5-6. Filter states, drift offset, phases.
    filters.clearStates();
    drift.startNote (voiceRandom);
    sources.startNote (voiceRandom);

    // 7. Glide.
    const int note = currentlyPlayingNote.initialNote;
    // lastNoteHz must be read before it is overwritten two lines down. It sits in the params, so
    // the glide can come from a note played by another voice that uses the same ones.
    glide.start (p.lastNoteHz.load (rx), note, p.effGlideMs.load (rx), sr);
    noteHz = (float) noteFrequency (note);
    params->lastNoteHz.store (noteHz);

    // 8. Pressure response from the unmodulated settings.
    const float pressure = (float) currentlyPlayingNote.pressure.as14BitInt() / 16383.0f;
    const float th = p.pressureThreshold.load (rx);
    // Pressure above the threshold is rescaled to 0..1 and then bent by the curve: pressure 0.6,
    // threshold 0.2 and curve 2 give 0.5 squared, 0.25. Starting at this value keeps the smoothing
    // from sliding in from the previous note.
    shapedPressure = pressure <= th ? 0.0f
                   : std::pow (clampf ((pressure - th) / std::max (1.0f - th, 0.001f), 0.0f, 1.0f), p.pressureCurve.load (rx));
    if (! std::isfinite (shapedPressure)) shapedPressure = 0.0f;

    // 9. First note of the voice: the cutoff and resonance start from the settings.
    if (! firstNoteDone)
    {
        firstNoteDone = true;
        filters.initialiseFromSettings (p);
    }

    // 10. Output gain.
    gainTarget = std::max (p.layerGain.load (rx), 0.0f) * std::max (p.gainVca.load (rx), 0.0f);
    gainSmooth.setCurrentAndTargetValue (gainTarget);
}

void MoogVoice::noteStopped (bool allowTailOff)
{
    // With a tail the note stays current until renderNextBlock sees the amplitude envelope end. A
    // hard stop frees the voice at once but does not reset ampEnv, so a note started next on this
    // voice still finds it active and crossfades from the last output.
    if (allowTailOff)
    {
        ampEnv.noteOff();
        filterEnv.noteOff();
    }
    else
    {
        clearCurrentNote();
    }
}

// Moves a sounding voice to another note, leaving envelopes, filters and phases running. The old
// pressure and timbre are read before the note is replaced and become floors that fade over 150
// ms, so a new note that begins with little pressure does not make the sound dip.
void MoogVoice::retargetLegato (juce::MPENote newNote)
{
    const double sr = getSampleRate();
    float p = (float) currentlyPlayingNote.pressure.as14BitInt() / 16383.0f;
    float t = (float) currentlyPlayingNote.timbre.as14BitInt() / 16383.0f;
    // A floor still fading counts at its present height, so quick legato notes in a row carry the
    // level on instead of losing it.
    if (floorLeft > 0)
    {
        const float f = (float) floorLeft / (float) floorTotal;
        p = std::max (p, pressureFloor * f);
        t = std::max (t, timbreFloor * f);
    }
    pressureFloor = p;
    timbreFloor = t;
    floorTotal = floorLeft = std::max (1, (int) std::floor (sr * 150.0 / 1000.0));

    currentlyPlayingNote = newNote;

    if (params != nullptr)
    {
        // The glide starts from this voice's own previous note rather than from lastNoteHz, which
        // another voice may have changed meanwhile.
        glide.start (noteHz, newNote.initialNote, params->effGlideMs.load (rx), sr);
        noteHz = (float) noteFrequency (newNote.initialNote);
        params->lastNoteHz.store (noteHz);
    }
}

// Computes what stays constant over the block. src is changed in place by the legato floors, so
// this has to come first: the modulation sums, the pressure target and the effect stages all use
// the raised values.
void MoogVoice::setupBlock (int startSample, int n, NoteSources& src) noexcept
{
    using M = VoiceModBlock;
    const auto& p = *params;
    const double sr = getSampleRate();

    // Legato floors decay over their countdown.
    if (floorLeft > 0)
    {
        const float f = (float) floorLeft / (float) floorTotal;
        const float pf = pressureFloor * f, tf = timbreFloor * f;
        // A floor is dropped once the real value reaches it. With floor 0.8 and half the countdown
        // left it stands at 0.4, so a pressure of 0.5 ends it; the countdown stops early when both
        // floors are gone.
        if (src.pressure >= pf) pressureFloor = 0.0f;
        if (src.timbre >= tf) timbreFloor = 0.0f;
        src.pressure = std::max (src.pressure, pf);
        src.timbre = std::max (src.timbre, tf);
        floorLeft = pressureFloor == 0.0f && timbreFloor == 0.0f ? 0 : std::max (0, floorLeft - n);
    }

    // Modulation sums of the block.
    auto s = toModSources (src.timbre, src.pressure, src.bend, src.velocity, src.wheel, src.note);
    for (size_t i = 0; i < 4; ++i)
    {
        s.lfo[i] = LfoLiveSource::value[i].load (rx);
        s.env[i] = EnvLiveSource::value[i].load (rx);
    }
    for (int i = 0; i < M::numSlewed; ++i)
    {
        // The record table, the slews and mod.m share one index, so the table has to follow the
        // enum order exactly. The slew is also what keeps non-finite sums out of mod.m; the
        // unslewed loop needs its own test.
        const ModAmounts& rec = p.*slewedRecords[i];
        mod.m[i] = slews[i].next (rec.offset (s), rec.slewRise.load (rx), rec.slewFall.load (rx), n, sr);
    }
    for (int i = 0; i < M::numUnslewed; ++i)
    {
        const float v = (p.*unslewedRecords[i]).offset (s);
        mod.u[i] = std::isfinite (v) ? v : 0.0f;
    }

    // Output gain and pan.
    float keyGain = 1.0f;
    if (fxParams != nullptr)
    {
        // Held to the field's range (dB per semitone, -1..1): a stored value far outside it
        // would otherwise ask for hundreds of dB of gain on the outer keys.
        const float k = clampf (fxParams->volKeytrack.load (rx), -1.0f, 1.0f) * (float) (src.note - 60);
        keyGain = k <= -100.0f ? 0.0f : std::pow (10.0f, k / 20.0f);
    }
    const float target = std::max (p.layerGain.load (rx) + mod.m[M::volume], 0.0f)
                       * std::max (p.gainVca.load (rx) + p.routeVca.load (rx) + mod.m[M::gain], 0.0f) * keyGain;
    // A new target restarts the 10 ms ramp, so differences of rounding size are ignored to let a
    // ramp finish. A non-finite target is skipped and the previous gain stays.
    if (std::isfinite (target) && std::abs (target - gainTarget) > std::numeric_limits<float>::epsilon() * std::max (1.0f, target))
    {
        gainTarget = target;
        gainSmooth.setTargetValue (target);
    }
    // Pan only lowers the opposite side: 0.5 gives left 0.5 and right 1, and the centre leaves
    // both at 1.
    const float pan = clampf (p.pan.load (rx) + mod.m[M::pan], -1.0f, 1.0f);
    panL = pan <= 0.0f ? 1.0f : 1.0f - pan;
    panR = pan >= 0.0f ? 1.0f : 1.0f + pan;

    // Pressure response settings, drift, main filter.
    const float threshold = clampf (p.pressureThreshold.load (rx) + mod.u[M::pressThresh], 0.0f, 1.0f);
    float curve = std::min (p.pressureCurve.load (rx) + mod.u[M::pressCurve], 4.0f);
    // Written as a negated comparison so that a NaN, which std::min lets through, also ends at
    // 0.1.
    if (! (curve >= 0.1f)) curve = 0.1f;
    const float smoothMs = std::max (1.0f, p.pressureSmoothMs.load (rx) + mod.u[M::pressSmooth]);
    if (smoothMs != pressMs || sr != pressRate)
    {
        pressMs = smoothMs;
        pressRate = sr;
        // A per-sample coefficient, unlike the per-block ones in ModSlew, since the shaped
        // pressure moves inside the sample loop. 10 ms at 48000 Hz gives about 0.0021.
        pressCoef = sr > 0.0 ? (float) (1.0 - std::exp (-1000.0 / ((double) smoothMs * sr))) : 1.0f;
    }
    drift.update (n, clampf (p.analogDrift.load (rx) + mod.u[M::drift], 0.0f, 1.0f), sr, voiceRandom);
    filters.setupBlock (p, mod, n, sr);

    // Glide and pitch.
    glide.advance (n);
    const auto& note = currentlyPlayingNote;
    double freq = noteFrequency ((double) note.totalPitchbendInSemitones + note.initialNote);
    // Acquire makes the table's contents visible together with its pointer; null means no
    // retuning. The cents come from the played key, so a bend does not switch to another key's
    // tuning.
    if (const auto* t = tuning.load (std::memory_order_acquire))
        freq *= std::exp2 (t->centsFor (note.initialNote) / 1200.0);
    freq *= glide.ratio;
    // T is in semitones, with the fine values and drift divided by 100: 7 semitones and 50 cents
    // make 7.5, a factor of about 1.54.
    const double T = (double) p.effTuneSemis.load (rx) + p.routeTune.load (rx) + mod.m[M::tune]
                   + ((double) p.effFineCents.load (rx) + p.routeFine.load (rx) + mod.m[M::fine] + drift.cents) / 100.0;
    freq *= std::exp2 (T / 12.0);
    if (! std::isfinite (freq) || freq < 0.0) freq = 0.0;
    blockNoteHz = freq;
    // Cycles per sample, 440 Hz at 48000 Hz being about 0.0092, held at or below half the sample
    // rate.
    baseStep = sr > 0.0 ? std::min (freq / sr, 0.5) : 0.0;

    // FM.
    fmDepth = std::max (0.0f, p.fmDepth.load (rx) + mod.m[M::fm]);
    const int source = p.fmSource.load (rx);
    // -1 means no frequency modulation. It also stands when the depth is negligible or when source
    // 0 has no samples to read this block.
    fmMode = -1;
    if (fmDepth > 0.001f)
    {
        if (source == 0 && blockInputs->fmSamples != nullptr && blockInputs->fmLength > 0) fmMode = 0;
        else if (source == 1) fmMode = 1;   // settled after the sources' set-up (oscillator 2 must sound)
        else if (source == 2) fmMode = 2;
    }

    // Pressure response target.
    pressureTarget = src.pressure <= threshold ? 0.0f
                   : std::pow (clampf ((src.pressure - threshold) / std::max (1.0f - threshold, 0.001f), 0.0f, 1.0f), curve);
    if (! std::isfinite (pressureTarget)) pressureTarget = 0.0f;

    // Per-voice filter and drive.
    if (fxParams != nullptr)
        for (auto& st : fxStages)
            st.updateBlock (*fxParams, (float) sr, src.note, src.pressure, src.timbre, src.bend, src.velocity, src.wheel, n);

    // Sound sources.
    VoiceSources::BlockInputs in;
    in.params = params;
    in.mod = &mod;
    in.baseStep = baseStep;
    in.sampleRate = sr;
    in.numSamples = n;
    in.note = src.note;
    in.sharedLeft = blockInputs->noiseLeft;
    in.sharedRight = blockInputs->noiseRight;
    // The shared noise counts only when both channels are there; otherwise its length is 0.
    in.sharedLength = blockInputs->noiseLeft != nullptr && blockInputs->noiseRight != nullptr ? blockInputs->noiseLength : 0;
    in.sharedOffset = blockInputs->noiseOffset;
    sources.setupBlock (in, voiceRandom);
    if (fmMode == 1 && ! sources.osc2Active)
        fmMode = -1;
    juce::ignoreUnused (startSample);
}

// Adds to the buffer rather than replacing it, so voices can be summed. Pieces of 64 keep the work
// arrays on the stack whatever the block size.
void MoogVoice::renderNextBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    if (! isActive() || params == nullptr || numSamples <= 0)
        return;
    const double sr = getSampleRate() > 0.0 ? getSampleRate() : 44100.0;
    NoteSources src = readNoteSources();
    setupBlock (startSample, numSamples, src);

    float* outL = buffer.getWritePointer (0);
    float* outR = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr;
    VoiceSources::FmInput fm;
    fm.mode = fmMode;
    fm.samples = blockInputs->fmSamples;
    fm.length = blockInputs->fmLength;
    // The depth is in semitones and the sources take octaves, so 12 becomes 1.
    fm.depthOct = fmDepth / 12.0f;

    // The block goes in pieces through each stage in turn: envelopes, sources, then filters with
    // gain and output. Each stage keeps its own per-sample order, so the sound is the same as
    // taking every sample through all of them.
    constexpr int piece = 64;
    float fenv[piece], env[piece], mixL[piece], mixR[piece], directL[piece], directR[piece];
    bool ended = false;
    for (int done = 0; done < numSamples && ! ended;)
    {
        const int len = std::min (piece, numSamples - done);
        int m = 0;
        for (; m < len; ++m)
        {
            fenv[m] = filterEnv.getNextSample();
            env[m] = ampEnv.getNextSample();
            // The sample on which the envelope goes idle is not counted in m, so the later stages
            // handle just the m samples before it. The filter envelope has no say in ending the
            // note.
            if (! ampEnv.isActive())
            {
                ended = true;
                break;
            }
        }
        const int index = startSample + done;   // the voice's real position in the layer's block
        sources.renderBlock (index, m, baseStep, fm, voiceRandom, mixL, mixR, directL, directR);
        for (int i = 0; i < m; ++i)
        {
            filters.processSample (mixL[i], mixR[i], fenv[i], drift.cutoff, blockNoteHz, sr);
            shapedPressure += (pressureTarget - shapedPressure) * pressCoef;
            // Pressure scales the level between half and full: without any, the factor is 0.5.
            // Envelope 0.8 and shaped pressure 0.25 on a gain of 1 give 0.8 * 0.625 = 0.5.
            const float gain = gainSmooth.getNextValue() * env[i] * (0.5f + 0.5f * shapedPressure);
            float L = mixL[i] * gain;
            float R = mixR[i] * gain;
            if (fxParams != nullptr)
            {
                L = fxStages[0].processSample (L, fxStages[0].filterState);
                R = fxStages[1].processSample (R, fxStages[1].filterState);
            }
            // The direct signal joins after the main filter and the per-voice effects, so it
            // bypasses both but follows the same envelope and gain.
            L += directL[i] * gain;
            R += directR[i] * gain;

            if (declickLeft > 0)
            {
                // t is 0 on the first sample, which repeats the old output exactly, and rises by 1
                // / declickLength per sample towards the new signal.
                const float t = 1.0f - (float) declickLeft / (float) declickLength;
                L = declickFromL + (L - declickFromL) * t;
                R = declickFromR + (R - declickFromR) * t;
                --declickLeft;
            }
            if (! std::isfinite (L) || ! std::isfinite (R))
            {
                // Never hand a non-finite value to the mix; the per-voice stages start clean.
                L = R = 0.0f;
                for (auto& st : fxStages) st.filterState[0] = st.filterState[1] = 0.0f;
            }
            amplitude = gain;
            // Stored after the finite test and before pan, the same point at which the crossfade
            // is applied, so a retrigger starts from a finite value and is panned once.
            lastOutL = L;
            lastOutR = R;
            outL[index + i] += L * panL;
            if (outR != nullptr) outR[index + i] += R * panR;
        }
        done += m;
    }
    if (ended)
    {
        amplitude = 0.0f;
        // Frees the voice only after the remaining samples are in the buffer.
        clearCurrentNote();
    }
    // Receives the full block length even when the note ended partway through.
    sources.endBlock (numSamples, sr);
}
