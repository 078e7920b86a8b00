/*
 * Turns held keys into a timed stream of notes, one audio block at a time. Each block's note
 * events change the held list while the rest is set aside in `passed`; the pattern is then rebuilt
 * from that list, and a loop jumps from one countdown's expiry to the next, writing note-offs and
 * note-ons into `generated`. The two lists are merged and swapped into the caller's buffer.
 * Countdowns, counters and sounding notes live on between blocks, so steps and note lengths can
 * span them. The pattern has to be rebuilt before the loop, because each step reads its lengths
 * and entries.
 */
#include "sequencing/ArpeggiatorEngine.h"
#include "core/midi/MidiAppend.h"
#include "core/modulation/ModEnvEngine.h"
#include "core/modulation/ModLfoData.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

/** Seeds of the engines' own generators: each engine draws its own sequence. */
std::atomic<juce::int64> nextSeed { 1 };

/** v clamped to lo..hi, with a value that is not a number taken as lo. */
double clampOrLow (double v, double lo, double hi) noexcept
{
    // A value that is not a number fails this comparison and so ends up as lo.
    return v >= lo ? std::min (v, hi) : lo;
}
} // namespace

// fetch_add returns the count before the increment, so the first engine multiplies by 1 and the
// second by 2, even when two are constructed at the same time.
ArpeggiatorEngine::ArpeggiatorEngine()
    : random (0x41727067LL * nextSeed.fetch_add (1))
{
}

void ArpeggiatorEngine::prepare (int midiBytes)
{
    const int bytes = std::max (midiBytes, 4096);
    passed.ensureSize ((size_t) bytes);
    generated.ensureSize ((size_t) bytes);
    output.ensureSize ((size_t) bytes);
}

void ArpeggiatorEngine::processBlock (juce::MidiBuffer& midi, int numSamples, double rate, float bpm,
                                      const ArpData& settings, const float* modSources) noexcept
{
    if (rate > 0.0)
        sampleRate = rate;
    if (! settings.enabled)
    {
        // The block's events are not collected here, so keys pressed while the arpeggiator is off
        // do not enter the held list.
        switchOff (midi, settings);
        return;
    }

    // 1. Latch released: the entries whose keys are up leave the list.
    const bool latch = settings.latch;
    // Has to run before collectInput: these keys went up while latch was on, so no further
    // note-off will come to remove them. Compacting in place is possible because kept never passes
    // i, and it preserves the held order that AS PLAYED depends on.
    if (lastLatch && ! latch)
    {
        int kept = 0;
        for (int i = 0; i < numHeldEntries; ++i)
        {
            const auto k = (size_t) i;
            if (! heldDown[k])
                continue;
            const auto to = (size_t) kept++;
            heldNote[to] = heldNote[k]; heldVelocity[to] = heldVelocity[k];
            heldChannel[to] = heldChannel[k]; heldDown[to] = true;
        }
        numHeldEntries = kept;
    }
    lastLatch = latch;

    // 2. The block's notes change the held list for the whole block; the rest passes.
    passed.clear();
    generated.clear();
    output.clear();
    collectInput (midi, settings);

    // 3. Retrigger: the first key after all keys were up restarts the clock, pattern and sequence.
    if (settings.retrig && numKeysDown > 0 && prevKeysDown == 0)
    {
        seqPos = 0;
        seqDir = 1;
        prevGlide = false;
        swingCounter = 0;
        patternCounter = 0;
        // Just above zero, so the test further down does not replace it with a whole step. The
        // loop then uses it up at once: elapsed becomes 0.0000001, which rounds to position 0, and
        // the first step falls on the block's first sample.
        stepCountdown = 0.0000001;
    }
    // Stored with retrigger off as well, so switching retrigger on while keys are held does not
    // restart anything.
    prevKeysDown = numKeysDown;

    // 4. Pattern.
    rebuildPattern (settings);

    // 5. Step length.
    const ModSources sources = modSources != nullptr ? sourcesFromGlobalBlock (modSources) : ModSources {};
    // Example for the synced case: 120 bpm is 2 beats per second, and a division of 0.25 beats
    // makes that 8 steps per second; at 48000 Hz stepSamples is then 6000.
    double stepsPerSecond;
    if (settings.synced)
        stepsPerSecond = (double) bpm / 60.0 / kSyncDivBeats[(size_t) ArpData::settings[ArpData::syncDivSetting].heldWhole (settings.syncDiv.get())];
    else
        stepsPerSecond = clampOrLow ((double) settings.rateHz + settings.rateMod.offset (sources), ArpData::lowestStoredRateHz,
                                    ArpData::desc[ArpData::rateValue].maximum);
    // Written as a negation so that a result that is not a number is caught together with a tempo
    // of 0 or less; the division below then gives at most 100 seconds per step.
    if (! (stepsPerSecond >= 0.01))
        stepsPerSecond = 0.01;
    stepSamples = sampleRate / stepsPerSecond;
    if (! (stepCountdown > 0.0))
        stepCountdown = stepSamples;

    // 6. The steps and note ends inside the block.
    double elapsed = 0.0, remaining = numSamples;
    while (remaining > 0.0)
    {
        // The distance to whichever comes first, the next step or the pending note end. A negative
        // noteOffCountdown means that no end is scheduled.
        const double d = noteOffCountdown >= 0.0 ? std::min (stepCountdown, noteOffCountdown) : stepCountdown;
        if (d >= remaining)
        {
            stepCountdown -= remaining;
            if (noteOffCountdown >= 0.0)
                noteOffCountdown -= remaining;
            break;
        }
        stepCountdown -= d;
        if (noteOffCountdown >= 0.0)
            noteOffCountdown -= d;
        elapsed += d;
        remaining -= d;
        // Rounding can land one past the end: 511.7 in a block of 512 gives 512, which is pulled
        // back to 511. The inner max keeps the clamp's bounds in order.
        const int position = std::clamp ((int) std::round (elapsed), 0, std::max (0, numSamples - 1));
        // Runs before the step. With a full gate both countdowns expire together, and this order
        // puts the old note-offs ahead of the new note-ons and keeps the countdown set by takeStep
        // from being cleared here. The small tolerance absorbs what repeated subtraction leaves
        // over.
        if (noteOffCountdown >= 0.0 && noteOffCountdown <= 0.000001)
        {
            endSounding (position);
            noteOffCountdown = -1.0;
        }
        if (stepCountdown <= 0.000001)
            takeStep (position, settings, sources);
    }

    mergeInto (output);
    midi.swapWith (output);
    if (publishesLiveState)
        ArpLiveState::numHeld.store (numHeldEntries, relaxed);
}

void ArpeggiatorEngine::switchOff (juce::MidiBuffer& midi, const ArpData& settings) noexcept
{
    // Called for each block while the arpeggiator is off; after the first reset all three counts
    // are 0 and later blocks skip this. Tied notes need no loop of their own, because between
    // steps they are still in the sounding list.
    if (numHeldEntries > 0 || numSounding > 0 || numKeysDown > 0)
    {
        for (int i = 0; i < numSounding; ++i)
        {
            const juce::uint8 off[3] { (juce::uint8) (0x80 | (soundingChannel[(size_t) i] - 1)),
                                       (juce::uint8) soundingNote[(size_t) i], 0 };
            midi.addEvent (off, 3, 0);
        }
        numHeldEntries = numKeysDown = numSounding = numTied = patternLen = chordLen = prevKeysDown = 0;
        // The flags must be cleared along with numKeysDown, which counts them. Note-offs that
        // arrive while the engine is off never reach noteOff, so a flag left set would stay set.
        for (auto& channel : keyDown)
            channel.fill (false);
        noteOffCountdown = -1.0;
        seqPos = 0;
        seqDir = 1;
        swingCounter = patternCounter = 0;
        prevGlide = false;
        if (publishesLiveState)
        {
            ArpLiveState::numHeld.store (0, relaxed);
            ArpLiveState::seqCell.store (0, relaxed);
        }
    }
    // Followed while off too, so a latch released in the meantime is not taken for a fresh release
    // at the next switch-on.
    lastLatch = settings.latch;
}

void ArpeggiatorEngine::collectInput (const juce::MidiBuffer& midi, const ArpData& settings) noexcept
{
    for (const auto meta : midi)
    {
        const auto* d = meta.data;
        // Messages shorter than 3 bytes get type 0, match neither note branch and pass through.
        const int type = meta.numBytes >= 3 ? (d[0] & 0xf0) : 0;
        if (type == 0x90 && d[2] > 0)
        {
            noteOn (d[1] & 0x7f, d[2], (d[0] & 0x0f) + 1, settings.latch);
            continue;
        }
        // A note-on that gets this far has velocity 0, which MIDI defines as a note-off.
        if (type == 0x80 || type == 0x90)
        {
            const int key = d[1] & 0x7f, channel = (d[0] & 0x0f) + 1;
            noteOff (key, channel, settings.latch);
            // No step has run in this block yet, so the sounding list is the one the last block
            // left. Other note-offs pass, so a note struck before the arpeggiator was switched on
            // still gets its end.
            if (isSounding (key, channel))
                continue;   // the engine ends its own note
        }
        MidiAppend::add (passed, meta);
    }
}

void ArpeggiatorEngine::noteOn (int key, int velocity, int channel, bool latch) noexcept
{
    // Must be tested before the count goes up below, or the first key of a new chord would not be
    // recognised.
    if (latch && numKeysDown == 0)
        numHeldEntries = 0;   // a new chord replaces the latched one
    auto& down = keyDown[(size_t) channel - 1][(size_t) key];
    // A repeated note-on for a key already down is not counted twice, so a single note-off brings
    // the count back.
    if (! down)
    {
        down = true;
        ++numKeysDown;
    }
    // A key already listed keeps its place in the held order and takes the new velocity. Under
    // latch this also marks a released key as down again.
    for (int i = 0; i < numHeldEntries; ++i)
    {
        const auto k = (size_t) i;
        if (heldNote[k] == key && heldChannel[k] == channel)
        {
            heldVelocity[k] = velocity;
            heldDown[k] = true;
            return;
        }
    }
    if (numHeldEntries == maxHeld)
        return;   // counted as down, not played
    const auto k = (size_t) numHeldEntries++;
    heldNote[k] = key;
    heldVelocity[k] = velocity;
    heldChannel[k] = channel;
    heldDown[k] = true;
}

void ArpeggiatorEngine::noteOff (int key, int channel, bool latch) noexcept
{
    auto& down = keyDown[(size_t) channel - 1][(size_t) key];
    // A note-off without a matching note-on leaves the count alone, so it cannot fall below 0.
    if (down)
    {
        down = false;
        --numKeysDown;
    }
    for (int i = 0; i < numHeldEntries; ++i)
    {
        if (heldNote[(size_t) i] != key || heldChannel[(size_t) i] != channel)
            continue;
        // The entry stays and keeps playing; the cleared flag tells processBlock to drop it once
        // latch is released.
        if (latch)
        {
            heldDown[(size_t) i] = false;
            return;
        }
        // Closes the gap without changing the held order. One match is enough, since noteOn keeps
        // a single entry per key and channel.
        for (int j = i + 1; j < numHeldEntries; ++j)
        {
            const auto from = (size_t) j, to = (size_t) j - 1;
            heldNote[to] = heldNote[from]; heldVelocity[to] = heldVelocity[from];
            heldChannel[to] = heldChannel[from]; heldDown[to] = heldDown[from];
        }
        --numHeldEntries;
        return;
    }
}

// Compares with the keys sent out, after octave, transposition and scale snap. With key 60 held
// but 67 sounding, asking for 60 gives false.
bool ArpeggiatorEngine::isSounding (int key, int channel) const noexcept
{
    for (int i = 0; i < numSounding; ++i)
        if (soundingNote[(size_t) i] == key && soundingChannel[(size_t) i] == channel)
            return true;
    return false;
}

void ArpeggiatorEngine::rebuildPattern (const ArpData& settings) noexcept
{
    // With nothing held both lengths stay 0: takeStep then starts no notes, while its clock and
    // sequence position go on.
    patternLen = 0;
    chordLen = 0;
    const int n = numHeldEntries;
    if (n == 0)
        return;

    const int pattern = ArpData::settings[ArpData::patternSetting].heldWhole (settings.pattern.get());
    const int octaves = ArpData::settings[ArpData::octavesSetting].heldWhole (settings.octaves.get());

    // The base list: the held order for AS PLAYED, else sorted by key (a stable insertion sort).
    std::array<int, maxHeld> order {};
    // Sorts indices rather than keys, so velocity and channel stay with their note. Held keys 64,
    // 60, 67 give the order 1, 0, 2; the strict comparison leaves equal keys on different channels
    // in held order.
    for (int i = 0; i < n; ++i)
    {
        int j = i;
        if (pattern != arpAsPlayed)
            while (j > 0 && heldNote[(size_t) order[(size_t) j - 1]] > heldNote[(size_t) i])
            {
                order[(size_t) j] = order[(size_t) j - 1];
                --j;
            }
        order[(size_t) j] = i;
    }

    // L: the base list, then each octave copy sorted on its own.
    const int m = n * octaves;
    // Splits l into a place in the base list and an octave: with n = 3, l = 4 is the second key
    // raised by 12. Sums above 127 are possible here and are clamped in emit.
    auto entry = [&] (int l) { return std::pair<int, int> (order[(size_t) (l % n)], 12 * (l / n)); };
    auto put = [this] (int at, std::pair<int, int> e)
    {
        const auto k = (size_t) at, h = (size_t) e.first;
        patNote[k] = heldNote[h] + e.second;
        patVelocity[k] = heldVelocity[h];
        patChannel[k] = heldChannel[h];
    };

    int len = 0;
    const bool reversed = pattern == arpDown || pattern == arpDownUp;
    for (int l = 0; l < m; ++l)
        put (len++, entry (reversed ? m - 1 - l : l));
    // Adds the way back without either end note, so neither is doubled: four entries run 0 1 2 3 2
    // 1, or 3 2 1 0 1 2 for arpDownUp. One or two entries need no way back.
    if ((pattern == arpUpDown || pattern == arpDownUp) && m >= 3)
        for (int l = 1; l <= m - 2; ++l)
            put (len++, entry (pattern == arpUpDown ? m - 1 - l : l));

    // The length of 1 tells takeStep there is something to play; chordLen tells it to strike all
    // the entries in one step.
    if (pattern == arpChord)
    {
        patternLen = 1;
        chordLen = len;
    }
    else
        patternLen = len;
}

void ArpeggiatorEngine::endSounding (int position) noexcept
{
    for (int i = 0; i < numSounding; ++i)
        MidiAppend::add3 (generated, position, 0x80 | (soundingChannel[(size_t) i] - 1), soundingNote[(size_t) i], 0);
    numSounding = 0;
}

void ArpeggiatorEngine::takeStep (int position, const ArpData& s, const ModSources& sources) noexcept
{
    // 1. Swing: even steps lengthened, odd steps shortened.
    const double a = clampOrLow ((double) s.swing + s.swingMod.offset (sources), 0.0, 1.0) * 0.6;
    // With swing 0.5, a is 0.3, so 6000 samples become 7800 and then 4200, and each pair still
    // adds up to two plain steps. The minimum of 1 sample keeps the loop in processBlock moving
    // forward.
    const double interval = std::max (1.0, stepSamples * ((swingCounter % 2 == 0) ? 1.0 + a : 1.0 - a));
    ++swingCounter;
    stepCountdown = interval;

    // 2. The sequence step.
    const int n = ArpData::settings[ArpData::modSeqStepsSetting].heldWhole (s.modSeqSteps.get());
    const int direction = ArpData::settings[ArpData::directionSetting].heldWhole (s.direction.get());
    int i;
    if (direction == 3)
        i = random.nextInt (n);
    else
    {
        // i is the step played now and seqPos the one after it. A position left outside the range
        // when the step count was lowered starts again at 0.
        i = seqPos < n && seqPos >= 0 ? seqPos : 0;
        if (direction == 0)
            seqPos = (i + 1) % n;
        else if (direction == 1)
            seqPos = (i + n - 1) % n;
        else if (n >= 2)
        {
            // Turns round without repeating the end steps: n = 4 runs 0 1 2 3 2 1 0 1. A single
            // step is excluded because n - 2 would be negative.
            seqPos = i + seqDir;
            if (seqPos >= n) { seqPos = n - 2; seqDir = -1; }
            else if (seqPos < 0) { seqPos = 1; seqDir = 1; }
        }
    }

    // 3. What the step does.
    const bool sequence = s.notesSeqOn;
    const auto k = (size_t) i;
    // With the sequence off every step plays plain, yet seqPos has already moved on above.
    const bool on = ! sequence || s.stepOn[k];
    const int offset = sequence ? ArpData::stepPitchRow.heldWhole (s.stepPitch[k].get()) : 0;
    const bool accent = sequence && s.stepAccent[k];
    const bool tie = sequence && s.stepGlide[k];

    // 4. The previous step's notes: tied into this step, or ended here.
    numTied = 0;
    // Tied notes change lists without a note-off. emit takes out those that are struck again, and
    // the rest end at the bottom of this method, also when this step is a rest.
    if (prevGlide)
    {
        for (int j = 0; j < numSounding; ++j)
        {
            tiedNote[(size_t) j] = soundingNote[(size_t) j];
            tiedChannel[(size_t) j] = soundingChannel[(size_t) j];
        }
        numTied = numSounding;
        numSounding = 0;
    }
    else
        endSounding (position);
    prevGlide = false;

    if (patternLen > 0)
    {
        if (on)
        {
            // 6. The notes of the step.
            const int mask = kArpScaleMasks[(size_t) ArpData::settings[ArpData::scaleIndexSetting].heldWhole (s.scaleIndex.get())];
            // The scale is rooted on the lowest held key, not on a fixed note: holding 62 and 65
            // gives root 2.
            int lowest = 127;
            for (int h = 0; h < numHeldEntries; ++h)
                lowest = std::min (lowest, heldNote[(size_t) h]);
            const int root = ((lowest % 12) + 12) % 12;
            const float share = (float) clampOrLow ((double) s.accentAmt + s.accentMod.offset (sources), 0.0, 1.0);

            if (chordLen > 0)
            {
                for (int e = 0; e < chordLen && numSounding < maxSounding; ++e)
                    emit (position, patNote[(size_t) e], patVelocity[(size_t) e], patChannel[(size_t) e],
                          offset, accent, share, mask, root);
            }
            else
            {
                const int e = s.pattern.get() == arpRandom ? random.nextInt (patternLen)
                                                           : (int) (patternCounter % patternLen);
                emit (position, patNote[(size_t) e], patVelocity[(size_t) e], patChannel[(size_t) e],
                      offset, accent, share, mask, root);
            }
            // Counts only steps that play, so a rest postpones the next pattern note instead of
            // skipping it.
            ++patternCounter;

            // 7. How the new notes end.
            if (tie)
            {
                // With no end scheduled, the notes sound on until the next step takes them over.
                prevGlide = true;
                noteOffCountdown = -1.0;
            }
            else
            {
                // The gate is a share of the swung interval: 0.5 of 7800 samples is 3900. Being at
                // most 1, it never places the end after the next step.
                const double g = clampOrLow ((double) s.gate + 0.01 * s.gateMod.offset (sources), 0.01, 1.0);
                noteOffCountdown = std::clamp (g * interval, 0.0, interval);
            }
        }
        if (publishesLiveState)
            ArpLiveState::seqCell.store (i, relaxed);
    }

    // 8. Tied notes not struck again end here, after the new note-ons.
    for (int j = 0; j < numTied; ++j)
        MidiAppend::add3 (generated, position, 0x80 | (tiedChannel[(size_t) j] - 1), tiedNote[(size_t) j], 0);
    numTied = 0;
}

void ArpeggiatorEngine::emit (int position, int key, int velocity, int channel, int offset, bool accent,
                              float accentShare, int scaleMask, int root) noexcept
{
    if (numSounding >= maxSounding)
        return;
    int u = std::clamp (key + offset, 0, 127);

    // Scale snap: the nearest degree of the scale, the lower one first at equal distance.
    auto inScale = [scaleMask, root] (int note) { return ((scaleMask >> (((note - root) % 12 + 12) % 12)) & 1) != 0; };
    // Bit 0 of the mask is the root, and 4095 has all twelve bits set, so there is nothing to
    // snap.
    if (scaleMask != 4095 && ! inScale (u))
    {
        // With root 0 and degrees 0, 4 and 7, key 62 finds nothing at distance 1 and 60 at
        // distance 2, ahead of 64. Six steps either way reach all twelve degrees.
        for (int d = 1; d <= 6; ++d)
        {
            if (u - d >= 0 && inScale (u - d)) { u -= d; break; }
            if (u + d <= 127 && inScale (u + d)) { u += d; break; }
        }
    }

    // Moves the velocity part of the way to 127: 100 with a share of 0.5 gains 13 and becomes 113.
    if (accent)
        velocity = std::min (127, velocity + (int) ((float) (127 - velocity) * accentShare));
    if (channel < 1 || channel > 16)
        channel = 2;

    bool continues = false;
    for (int j = 0; j < numTied; ++j)
        if (tiedNote[(size_t) j] == u && tiedChannel[(size_t) j] == channel)
        {
            // A tied note struck again simply continues.
            tiedNote[(size_t) j] = tiedNote[(size_t) numTied - 1];
            tiedChannel[(size_t) j] = tiedChannel[(size_t) numTied - 1];
            --numTied;
            continues = true;
            break;
        }
    // A continuing note gets no second note-on but is still listed below, so it ends later. The
    // lower bound of 1 matters because a note-on with velocity 0 would mean a note-off.
    if (! continues)
        MidiAppend::add3 (generated, position, 0x90 | (channel - 1), u, std::clamp (velocity, 1, 127));

    // Stores the key as sent, so the note-off matches even if the held keys, octaves or scale have
    // changed by then.
    soundingNote[(size_t) numSounding] = u;
    soundingChannel[(size_t) numSounding] = channel;
    ++numSounding;
}

void ArpeggiatorEngine::mergeInto (juce::MidiBuffer& out) noexcept
{
    // Both lists are in time order; at equal positions the passed events come first.
    auto a = passed.cbegin(), aEnd = passed.cend();
    auto b = generated.cbegin(), bEnd = generated.cend();
    // Putting passed events first lets a bend or pressure at the same position reach the channel
    // before the note-on.
    while (a != aEnd || b != bEnd)
    {
        if (b == bEnd || (a != aEnd && (*a).samplePosition <= (*b).samplePosition))
            MidiAppend::add (out, *a++);
        else
            MidiAppend::add (out, *b++);
    }
}
