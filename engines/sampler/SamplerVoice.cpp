/*
 * Plays one note of a sampler layer from a main zone and a limited number of extra zones.
 * noteStarted lets the configure callback load the zones, then sets up envelopes, filters, gains,
 * pitch and glide; renderNextBlock settles the block's modulation and mixes the zones into the
 * output in short chunks, and stopNow frees the voice when the sound ends. The main zone sets the
 * pace: the frames it yields in a chunk bound the extras, and when it runs out the voice stops. A
 * legato retarget changes the note and leaves envelopes and positions running.
 */
#include "engines/sampler/SamplerVoice.h"
#include "effects/FxSlotChain.h"
#include "core/realtime/LiveSources.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerKernels.h"
#include "engines/sampler/ZoneMovement.h"
#include "engines/sampler/ZoneRead.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr auto rl = std::memory_order_relaxed;

// Turns attenuation in dB into a linear factor: 6 gives 0.501 and -6 gives 1.995. From 100 dB the
// zone is silent, and the floor of -96 bounds the boost.
float zoneGainOf (float atten) noexcept
{
    return atten < 100.0f ? std::pow (10.0f, -std::max (atten, -96.0f) / 20.0f) : 0.0f;
}
} // namespace

OndavellVoice::OndavellVoice()
{
    // Reserved here so that addExtraLayer, which stops at the same limit, does not grow the vector
    // when a note starts; clear() keeps the capacity.
    extraLayers.reserve (maxExtraLayers);
}

OndavellVoice::~OndavellVoice() = default;

double OndavellVoice::sr() const noexcept
{
    const double r = getSampleRate();
    return r > 0.0 ? r : 44100.0;
}

// Scales the playing note's 14-bit pressure, timbre and velocity to 0..1. With `withHold`,
// pressure and timbre also pass through the legato hold; renderNextBlock leaves that off because
// it applies the hold itself and then advances it.
OndavellVoice::Sources OndavellVoice::noteSources (bool withHold) const noexcept
{
    const auto& n = currentlyPlayingNote;
    Sources s;
    s.p = (float) n.pressure.as14BitInt() / 16383.0f;
    s.t = (float) n.timbre.as14BitInt() / 16383.0f;
    if (withHold)
        floors.peek (s.p, s.t);
    s.b = ModSources::bendFrom14Bit (n.pitchbend.as14BitInt());
    s.v = (float) n.noteOnVelocity.as14BitInt() / 16383.0f;
    s.w = layer != nullptr ? layer->fxChain.context.modWheel.load (rl) : 0.0f;
    // Note 60 gives 0, 90 gives 0.5, and from 120 up it stays at 1.
    s.k = std::clamp (((float) n.initialNote - 60.0f) / 60.0f, -1.0f, 1.0f);
    return s;
}

ModSources OndavellVoice::modSources (const Sources& s, bool withKey) const noexcept
{
    ModSources m;
    m.timbre = s.t; m.pressure = s.p; m.bend = s.b; m.velocity = s.v; m.wheel = s.w;
    m.keyTrack = withKey ? s.k : 0.0f;
    m.key = (float) std::min<int> (currentlyPlayingNote.initialNote, 127);
    for (size_t i = 0; i < 4; ++i)
    {
        m.lfo[i] = LfoLiveSource::value[i].load (rl);
        m.env[i] = EnvLiveSource::value[i].load (rl);
    }
    return m;
}

float OndavellVoice::sommeNote (const ModAmounts* r) const noexcept
{
    if (r == nullptr) return 0.0f;
    return r->offset (modSources (noteSources (true), true));
}

float OndavellVoice::tuningFactor() const noexcept
{
    // Acquire makes the table's contents visible along with a pointer that was stored with
    // release. An offset of 100 cents gives a factor of 1.0595.
    const MicrotonalTuning* t = layer != nullptr ? layer->tuning.load (std::memory_order_acquire) : ownTuning;
    if (t == nullptr || ! t->enabled)
        return 1.0f;
    return std::exp2 (t->centsFor (std::min<int> (currentlyPlayingNote.initialNote, 127)) / 1200.0f);
}

void OndavellVoice::updatePitchRatio()
{
    if (sample == nullptr) return;
    const auto& n = currentlyPlayingNote;
    const double rate = sr();
    const double tf = tuningFactor();
    // Source frames to advance per output frame. With root 60, note 72, a scale tuning of 100 and
    // no other offsets, a 44100 Hz sample at 48000 Hz gives 2 * 0.91875 = 1.8375. A fixed-pitch
    // zone takes the root as its key, so note and bend drop out. Glide and transpose are
    // multiplied in when rendering.
    auto ratioFor = [&] (const SF2Zone& z, int root, double smpRate) {
        const double key = z.fixedPitch ? (double) root : (double) n.initialNote + n.totalPitchbendInSemitones;
        const double cents = z.coarse * 100.0 + z.scaleTuning * (key - root) + z.fine + z.pitchCorr;
        // Past 200,000 cents either way (beyond any tuning a zone takes) the ratio stays finite.
        constexpr double mostCents = 200000.0;
        return std::exp2 (std::clamp (cents, -mostCents, mostCents) / 1200.0) * smpRate / rate * tf;
    };
    pitchRatio = ratioFor (zone, rootKey, sampleRate);
    for (auto& e : extraLayers)
        e.pitchRatio = ratioFor (e.zone, e.rootKey, e.sampleRate);
}

// Loads the main zone and empties the extras, so addExtraLayer has to come after it. The gain set
// here is provisional: noteStarted works it out again with the level cap and the filter's gain.
void OndavellVoice::loadSample (Buffer buffer, int root, double rate, int start, int end, bool loop,
                                int ls, int le, const SF2Zone& z)
{
    sample = std::move (buffer);   // the layer still holds the previous buffer: never freed here
    rootKey = root;
    sampleRate = rate;
    rangeStart = start;
    rangeEnd = end;
    hasLoop = loop;
    loopStart = ls;
    loopEnd = le;
    zone = z;
    zoneGain = zoneGainOf (z.atten);
    NoteGainPan::panGains (z.pan, zonePanLeft, zonePanRight);
    extraLayers.clear();
}

void OndavellVoice::addExtraLayer (Buffer buffer, int root, double rate, bool loop, int ls, int le, const SF2Zone& z)
{
    // A zone past the limit is dropped, which keeps the fixed arrays in renderNextBlock large
    // enough.
    if (extraLayers.size() >= maxExtraLayers) return;
    extraLayers.emplace_back();
    extraLayers.back().load (std::move (buffer), root, rate, loop, ls, le, z, zoneGainOf (z.atten));
}

void OndavellVoice::releaseSample()
{
    sample.reset();
    extraLayers.clear();
    sampleIndex = -1;
    layerIndex = -1;
}

// Glides from `sourceHz` to the pitch of `n`. The glide time takes its modulation from
// currentlyPlayingNote, so that has to be the new note already.
void OndavellVoice::startGlide (float sourceHz, const juce::MPENote& n)
{
    const float f = 440.0f * std::exp2 (((float) n.initialNote - 69.0f) / 12.0f);
    const float base = layer != nullptr ? layer->performance.effGlideMs.load (rl) : 0.0f;
    const float ms = std::max (0.0f, base + sommeNote (layer != nullptr ? &layer->glideMod : nullptr));
    glide.start (sourceHz, f, ms, getSampleRate());
}

void OndavellVoice::noteStarted()
{
    gainPan.start();
    floors.clear();
    currentAmplitude = 0.0f;
    fx.initialised = false;
    oneShot = false;

    const auto& n = currentlyPlayingNote;
    const float v = (float) n.noteOnVelocity.as14BitInt() / 16383.0f;
    // Runs after the resets above, so what it sets on the voice stands, and before the sample is
    // looked at. A 14-bit velocity of 8192 is 0.50003, or 63.504 of 127, and is passed as 64.
    if (configureCallback)
        configureCallback (this, n.initialNote, (int) std::nearbyint (v * 127.0f));

    position = (double) rangeStart;
    for (auto& e : extraLayers)
        e.position = 0.0;

    if (sample == nullptr || sample->getNumSamples() <= 0 || sample->getNumChannels() <= 0)
    {
        active = false;
        clearCurrentNote();
        return;
    }
    active = true;
    aaState[0] = aaState[1] = 0.0f;

    const double rate = sr();
    // The zones' own low-passes, each under the anti-alias cutoff.
    const auto aaHz = (float) std::min (0.499 * rate, 19999.943);
    noteFrames = 0;
    releaseFrame = -1;
    // A zone's level above full (below 0 dB) and the velocity's fall together reach at most
    // mostGainDb over full level.
    const float most = std::pow (10.0f, SF2Zone::mostGainDb / 20.0f) / velocityLevel (v);
    zoneFilter.start (zone, rate, aaHz);
    // Dividing the cap by the velocity level bounds the product: at a level of 0.5 the zone may
    // reach twice the cap, and the two together land on it. This needs velocityLevel to stay above
    // zero.
    zoneGain = std::min (zoneGainOf (zone.atten), most) * zoneFilter.gain();
    for (auto& e : extraLayers)
    {
        e.filter.start (e.zone, rate, aaHz);
        e.gain = std::min (zoneGainOf (e.zone.atten), most) * e.filter.gain();
    }
    envelope.start (zone, rate);
    for (auto& e : extraLayers) e.envelope.start (e.zone, rate);

    updatePitchRatio();
    // Reads lastNoteHz before it is replaced below; the other way round the note would glide from
    // its own pitch.
    startGlide (layer != nullptr ? layer->lastNoteHz.load (rl) : 0.0f, n);
    noteHz = 440.0f * std::exp2 (((float) n.initialNote - 69.0f) / 12.0f);
    if (layer != nullptr) layer->lastNoteHz.exchange (noteHz);

    pressure.start ((float) n.pressure.as14BitInt() / 16383.0f, layer != nullptr ? layer->pressureThreshold.load (rl) : 0.0f,
                    layer != nullptr ? layer->pressureCurve.load (rl) : 1.0f);
}

void OndavellVoice::stopNow()
{
    active = false;
    envelope.stage = 0;
    currentAmplitude = 0.0f;
    // Let go of the buffers: the layer still holds each one, so this never frees audio here.
    sample.reset();
    extraLayers.clear();
    clearCurrentNote();
}

void OndavellVoice::noteStopped (bool allowTailOff)
{
    if (allowTailOff && active && envelope.stage != 0)
    {
        // The release needs just this change of stage; renderNextBlock plays the tail and then
        // frees the voice. Extras that have finished stay at stage 0, so they are not revived.
        envelope.stage = 5;
        for (auto& e : extraLayers)
            if (e.envelope.stage != 0) e.envelope.stage = 5;
        // Keeps the first release time if the note is stopped again during its tail.
        if (releaseFrame < 0)
            releaseFrame = noteFrames;
        return;
    }
    stopNow();
}

void OndavellVoice::retargetLegato (juce::MPENote n)
{
    // Taken before the note is replaced, so the hold starts from the pressure and timbre the old
    // note was playing with.
    const auto s = noteSources (true);
    floors.hold (s.p, s.t, sr());
    const auto start = noteOnTime;
    currentlyPlayingNote = n;
    noteOnTime = start;
    // Starts from this voice's own last target, not the layer's last note, and so must come before
    // noteHz is overwritten.
    startGlide (noteHz, n);
    noteHz = 440.0f * std::exp2 (((float) n.initialNote - 69.0f) / 12.0f);
    if (layer != nullptr) layer->lastNoteHz.exchange (noteHz);
    updatePitchRatio();
}

void OndavellVoice::renderNextBlock (juce::AudioBuffer<float>& out, int startSample, int n)
{
    if (! active || sample == nullptr || sample->getNumSamples() <= 0 || sample->getNumChannels() <= 0)
        return;
    if (layer != nullptr)
    {
        // A negative index means no solo. With both set, the voice has to match both to sound.
        const int soloS = layer->soloSample.load (rl), soloL = layer->soloLayer.load (rl);
        if ((soloS >= 0 && soloS != sampleIndex) || (soloL >= 0 && soloL != layerIndex))
            return;
    }
    const double rate = sr();

    // Sources with the legato hold, then the hold advances.
    auto src = noteSources (false);
    floors.apply (src.p, src.t);
    floors.advance (n);
    const auto ms = modSources (src, true);
    auto sum = [&] (const ModAmounts* r) { return r != nullptr ? r->offset (ms) : 0.0f; };

    // Pressure smoothing coefficient.
    const float smoothBase = layer != nullptr ? layer->pressureSmooth.load (rl) : 25.0f;
    pressure.smoothOver (std::max (1.0f, smoothBase + sum (layer != nullptr ? &layer->pressSmoothMod : nullptr)), rate);
    const float velLevel = velocityLevel (src.v);

    glide.advance (n);   // by whole blocks

    // Transpose from the layer's block values and the note's sums (no key terms).
    float T = 1.0f;
    if (layer != nullptr)
    {
        const auto noKey = modSources (src, false);
        auto sumNoKey = [&] (const ModAmounts& r) { return r.offsetWithoutKeyCurve (noKey); };
        // The layer's modulation is added here even when the base comes from the global block. A
        // sum of 12 semitones and 50 cents gives T = 2.0586.
        const float tune = layer->performance.effTuneSemis.load (rl) + sumNoKey (layer->tuneMod);
        const float fine = layer->performance.effFineCents.load (rl) + sumNoKey (layer->fineMod);
        T = std::exp2 ((tune + fine * 0.01f) / 12.0f);
    }

    const int frames = sample->getNumSamples();
    // A range end of 0, or one past the data, means the whole sample. Without a usable loop end
    // the loop runs to the last frame of the range: a range end of 800 gives L = 799.
    const int E = (rangeEnd > 0 && rangeEnd < frames) ? rangeEnd : frames;
    const bool loopOn = hasLoop && ! oneShot;
    const int L = loopEnd > loopStart ? loopEnd : E - 1;
    const bool canLoop = loopOn && L > loopStart;

    // Anti-alias coefficients.
    const float aaFc = (float) std::min (0.499 * rate, 19999.943);
    // Worked out again when the rate changes, since the cutoff follows from it; at 48000 Hz g is
    // about 3.732.
    if (aaCutoff != 19999.943f || aaReso != 0.0f || aaRate != (float) rate)
    {
        const float g = std::tan (juce::MathConstants<float>::pi * aaFc / (float) rate);
        aaA1 = 1.0f / (1.0f + g * (g + 2.0f));
        aaA2 = aaA1 * g;
        aaA3 = aaA2 * g;
        aaCutoff = 19999.943f; aaReso = 0.0f; aaRate = (float) rate;
        aaBlock.set (aaA1, aaA2, aaA3);
    }

    // Pressure target and peak.
    float q = 0.0f;
    {
        const float thrBase = layer != nullptr ? layer->pressureThreshold.load (rl) : 0.0f;
        const float curveBase = layer != nullptr ? layer->pressureCurve.load (rl) : 1.0f;
        const float thr = std::clamp (thrBase + sum (layer != nullptr ? &layer->pressThreshMod : nullptr), 0.0f, 0.5f);
        const float curve = std::clamp (curveBase + sum (layer != nullptr ? &layer->pressCurveMod : nullptr), 0.5f, 4.0f);
        q = NotePressure::shaped (src.p, thr, curve);
    }
    if (envelope.stage != 0 && envelope.stage != 5)
        pressure.fall (q, n, rate);

    const bool fxLinked = layer != nullptr;
    if (fxLinked)
        fx.updateBlock (layer->voiceFx, (float) rate, currentlyPlayingNote.initialNote, src.p, src.t, src.b, src.v, src.w, n);
    const float volGain = fxLinked ? fx.volumeGain : 1.0f;

    // Per-note gain and pan ramps.
    NoteGainPan::Ramps ramps;
    // The layer gain acts in one place: here as a ramp per note, or in SamplerOutputStage, which
    // skips it when told that it is per note. Pan works the same way.
    if (layer != nullptr && layer->gainPerNote.load (rl))
        gainPan.gain (layer->gainMod, layer->gain.load (rl), sum (&layer->gainMod), n, rate, ramps);
    else
        gainPan.gainOff();
    if (layer != nullptr && layer->panPerNote.load (rl))
        gainPan.pan (layer->panMod, layer->pan.load (rl), sum (&layer->panMod), n, rate, ramps);
    else
        gainPan.panOff();
    const float gStep = ramps.gStep, plStep = ramps.plStep, prStep = ramps.prStep;

    if (n <= 0) return;

    const bool stereo = out.getNumChannels() >= 2;
    float* outL = out.getWritePointer (0, startSample);
    float* outR = stereo ? out.getWritePointer (1, startSample) : nullptr;
    const double step = pitchRatio * glide.current * T;
    const bool releasing = envelope.stage == 5;   // a release starts between render calls only
    const bool loopsExtra = ! oneShot;
    const bool shaping = fxLinked && (fx.driveOn || fx.filterOn);
    float g = ramps.g0, pl = ramps.pl0, pr = ramps.pr0;
    // SamplerOutputStage skips its gains on a buffer still marked as cleared, so the mark has to
    // go once voices write to it.
    out.setNotClear();

    // Chunks of the block: envelope, each zone's frames, its anti-alias filter, the per-voice
    // shaping, the levels and the mix each run as a loop of their own.
    constexpr int chunk = 64;
    float env[chunk], level[chunk], gains[chunk], pans[2][chunk], raw[chunk], y[chunk];
    float extra[maxExtraLayers][chunk], extraEnv[maxExtraLayers][chunk], base[chunk], extraLevels[chunk];
    int extraCount[maxExtraLayers];
    // Without gain or pan ramps and pressure the level is the envelope times one factor, and each
    // zone's gain and pan one factor of its own.
    const bool constantLevel = ! pressure.seen && ramps.still();
    const float levelScale = velLevel * volGain;

    for (int done = 0; done < n;)
    {
        // A block of 100 frames runs as 64 and then 36, and zone movement is worked out anew for
        // each.
        const int want = std::min (chunk, n - done);
        // Each zone's own envelope; the chunk runs while any of them does.
        const size_t numExtra = extraLayers.size();
        // The primary envelope's state before this chunk, for the extra zones that move as it does.
        ZoneEnvelope before;
        if (numExtra > 0)
            before = envelope;
        const int primaryLive = envelope.run (env, want);
        // Zeros fill the rest, because an extra zone may outlast the main envelope and keep the
        // chunk running.
        if (primaryLive < want)
            SamplerKernels::fill (env + primaryLive, 0.0f, want - primaryLive);
        int live = primaryLive;
        // A zone whose envelope stands where the primary one stood (the other half of a stereo
        // pair) takes the primary's levels and its state after them.
        const float* envOf[maxExtraLayers];
        for (size_t k = 0; k < numExtra; ++k)
        {
            auto& e = extraLayers[k].envelope;
            int m = primaryLive;
            if (e.movesAs (before))
            {
                e = envelope;
                envOf[k] = env;
            }
            else
            {
                m = e.run (extraEnv[k], want);
                SamplerKernels::fill (extraEnv[k] + m, 0.0f, want - m);
                envOf[k] = extraEnv[k];
            }
            live = std::max (live, m);
        }
        bool ended = false;

        const double seconds = (double) noteFrames / rate;
        const double released = releaseFrame < 0 ? -1.0 : (double) releaseFrame / rate;
        // The zone's LFOs and modulation envelope move its pitch, cutoff and level chunk by chunk.
        const auto moved = ZoneMovement::at (zone, seconds, released);
        if (zoneFilter.isOn())
            zoneFilter.prepare (zone, seconds, released, moved.cutoffCents);
        // The count returned here is also the limit for the extras below. They reuse raw as
        // scratch, so the main zone must be filtered into y first.
        const int count = ZoneRead::run (*sample, { canLoop, loopStart, L, E }, position, step * moved.pitchFactor, raw, live, ended);
        if (zoneFilter.isOn())
            zoneFilter.filter (raw, y, count, aaState);
        else
            SamplerKernels::antiAlias (aaBlock, raw, y, count, aaState);
        float extraLevel[maxExtraLayers];

        // Extra zones move with the primary one.
        for (size_t k = 0; k < numExtra; ++k)
        {
            auto& e = extraLayers[k];
            const auto movedE = ZoneMovement::at (e.zone, seconds, released);
            extraLevel[k] = movedE.levelFactor;
            if (e.filter.isOn())
                e.filter.prepare (e.zone, seconds, released, movedE.cutoffCents);
            extraCount[k] = (e.buffer == nullptr || e.buffer->getNumChannels() <= 0) ? 0
                : e.read (e.pitchRatio * glide.current * T * movedE.pitchFactor, e.hasLoop && loopsExtra, raw, count);
            if (e.filter.isOn())
                e.filter.filter (raw, extra[k], extraCount[k], e.aaState);
            else
                SamplerKernels::antiAlias (aaBlock, raw, extra[k], extraCount[k], e.aaState);
        }
        noteFrames += count;

        // The per-voice drive and filter: one glide for all the voice's zones.
        if (shaping)
        {
            // Goes frame by frame across the zones, so they are shaped at the same point of that
            // glide.
            for (int i = 0; i < count; ++i)
            {
                y[i] = fx.processSample (y[i], fx.filterState);
                for (size_t k = 0; k < numExtra; ++k)
                    if (i < extraCount[k])
                        extra[k][i] = fx.shapeSample (extra[k][i], extraLayers[k].fxState);
            }
        }

        // Voice level (envelope, smoothed pressure, velocity, volume tracking) and the gain and pan ramps.
        if (! constantLevel)
        {
            for (int i = 0; i < count; ++i)
            {
                float pLevel = 1.0f;
                // In the release the target is no longer the live pressure but the peak or the
                // present level, so pressure that drops as the key is let go does not pull the
                // tail down.
                if (pressure.seen)
                    pLevel = pressure.next (releasing ? std::max (pressure.peak, pressure.level) : q);
                const float S = pLevel * velLevel * volGain;
                // A level that is not finite becomes silence instead of reaching the mix. It is
                // kept apart from the envelope, since the extras multiply it by their own.
                base[i] = std::isfinite (S) ? S : 0.0f;
                level[i] = env[i] * base[i];
                gains[i] = g;
                pans[0][i] = pl;
                pans[1][i] = pr;
                g += gStep;
                pl += plStep;
                pr += prStep;
            }
        }
        if (count > 0)
        {
            const float last = constantLevel ? env[count - 1] * levelScale : level[count - 1];
            currentAmplitude = zoneGain * (std::isfinite (last) ? last : 0.0f);
        }

        // With a constant level, zLevel is the zone's envelope, scaled as it is mixed.
        auto mixZone = [&] (const float* zy, const float* zLevel, int zn, float zGain, float zPanL, float zPanR) {
            // The ramps stand still in this branch, so g, pl and pr hold their first values for
            // the block. Mono output leaves the pans out.
            if (constantLevel)
                SamplerKernels::mixScaled (outL + done, stereo ? outR + done : nullptr, zy, zLevel, levelScale,
                                           stereo ? zGain * g * zPanL * pl : zGain * g, zGain * g * zPanR * pr, zn);
            else
                SamplerKernels::mixRamped (outL + done, stereo ? outR + done : nullptr, zy, zn, zGain, zPanL, zPanR,
                                           zLevel, gains, pans[0], pans[1]);
        };
        mixZone (y, constantLevel ? env : level, count, zoneGain * moved.levelFactor, zonePanLeft, zonePanRight);
        for (size_t k = 0; k < numExtra; ++k)
        {
            const int m = extraCount[k];
            if (! constantLevel)
                for (int i = 0; i < m; ++i) extraLevels[i] = envOf[k][i] * base[i];
            mixZone (extra[k], constantLevel ? envOf[k] : extraLevels, m, extraLayers[k].gain * extraLevel[k],
                     extraLayers[k].panLeft, extraLayers[k].panRight);
        }

        done += count;
        // The frames read so far are mixed before the voice stops: with 64 wanted and envelopes
        // that end after 40, those 40 still sound and the voice adds nothing to the rest of the
        // block.
        if (ended || count < want)
        {
            stopNow();
            return;
        }
    }
}

// Gives 1 when the layer switches velocity off; a voice without a layer follows velocity.
// noteStarted divides its cap by the result and rendering multiplies by it, so both must use the
// same rule.
float OndavellVoice::velocityLevel (float v) const noexcept
{
    // The velocity, down to a floor.
    return (layer == nullptr || layer->velEnabled.load (rl)) ? velocityFall (v) : 1.0f;
}
