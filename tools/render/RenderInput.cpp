/*
 * Sets effect parameters from text and runs an audio file through a single effect chain without
 * the instrument. render reads the whole file into one buffer, fills the chain's slots, lays the
 * option values over them, prepares the chain and waits until its effects are in use. It then
 * processes the buffer in place, block by block, and hands it to RenderOutput. applyFxSets splits
 * each text into slot and assignments, and applyOne finds the field by name through
 * FxSlotParams::visitScalars, which also supplies the range.
 */
#include "tools/render/RenderInput.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/RenderOutput.h"
#include "tools/render/RenderReverbOptions.h"
#include "tools/render/RenderShaperOptions.h"
#include "tools/render/RenderZavAv.h"
#include "effects/FxOfflineSettle.h"
#include "effects/FxSlotChain.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <iostream>
#include <limits>
#include <type_traits>
#include "effects/FxSlotParams.h"

namespace
{
juce::String validNames()
{
    juce::StringArray names;
    // A default slot serves only to walk the field names, so the list in error messages follows
    // visitScalars without a second table to maintain.
    const FxSlotParams probe;
    FxSlotParams::visitScalars (probe, [&names] (const char* name, auto&, auto, auto, auto) {
        names.add (name);
    });
    return names.joinIntoString (", ");
}

/** Parses one value for a field of type T and stores it clamped to [lo, hi]. */
template <typename T>
bool storeValue (std::atomic<T>& field, T lo, T hi, const juce::String& text)
{
    const auto t = text.trim();
    if (t.isEmpty())
        return false;
    if constexpr (std::is_same_v<T, bool>)
    {
        // Switches take 1, true or on and 0, false or off, in either case; another number such as
        // 2 is refused, not clamped.
        if (t == "1" || t.equalsIgnoreCase ("true") || t.equalsIgnoreCase ("on")) field.store (true);
        else if (t == "0" || t.equalsIgnoreCase ("false") || t.equalsIgnoreCase ("off")) field.store (false);
        else return false;
        juce::ignoreUnused (lo, hi);
        return true;
    }
    else
    {
        // getDoubleValue reads just the leading number, so without this test "12abc" would pass as
        // 12.
        if (! t.containsOnly ("0123456789.-+eE"))
            return false;
        const double v = t.getDoubleValue();
        if (! std::isfinite (v))
            return false;
        if constexpr (std::is_same_v<T, int>)
            field.store ((int) std::llround (juce::jlimit ((double) lo, (double) hi, v)));
        else
            field.store ((T) juce::jlimit ((double) lo, (double) hi, v));
        return true;
    }
}

bool applyOne (FxSlotParams& slot, const juce::String& name, const juce::String& value, juce::String& error)
{
    bool found = false, ok = false;
    // The visitor cannot stop early, so found makes the remaining calls return at once. storeValue
    // deduces one type from the field and both limits, so a limit of another type does not
    // compile.
    FxSlotParams::visitScalars (slot, [&] (const char* n, auto& field, auto, auto lo, auto hi) {
        if (found || name != n)
            return;
        found = true;
        ok = storeValue (field, lo, hi, value);
    });
    if (! found)
    {
        // The Zav AV's globals (sortie, echelle, phase, analyseur) live in the slot's equaliser record.
        const auto t = value.trim();
        const bool number = t.isNotEmpty() && t.containsOnly ("0123456789.-+eE") && std::isfinite (t.getDoubleValue());
        // Tried only after no scalar field matched, so a field wins over a global of the same
        // name. The value is passed on without a clamp here.
        if (number && RenderZavAv::fixerGlobal (slot, name, t.getDoubleValue()))
            return true;
    }
    if (! found)
        error = "--fx-set: unknown name " + name + "; valid names: " + validNames();
    else if (! ok)
        error = "--fx-set: " + name + " needs a number (or 0/1 for a switch), not \"" + value + "\"";
    return found && ok;
}

int fail (const juce::String& message)
{
    std::cerr << message << "\n";
    return 1;
}
} // namespace

bool RenderInput::applyFxSets (FxSlotChain& chain, const juce::StringArray& specs, juce::String& error)
{
    // Assignments take effect as they are read: when a later one fails, the earlier ones stay in
    // the chain. The caller must then give the chain up, as render does.
    for (const auto& spec : specs)
    {
        const auto slotText = spec.upToFirstOccurrenceOf (":", false, false).trim();
        const int slot = slotText.getIntValue();
        // The colon is tested apart because upToFirstOccurrenceOf returns the whole text when
        // there is none, and "3" would pass as slot 3. The digit test stops "3x", which
        // getIntValue reads as 3.
        if (! spec.contains (":") || slotText.isEmpty() || ! slotText.containsOnly ("0123456789")
            || slot < 1 || slot > FxSlotChain::numSlots)
        {
            error = "--fx-set takes SLOT:NAME=VALUE[,NAME=VALUE...] with SLOT 1.." + juce::String (FxSlotChain::numSlots)
                  + ", not \"" + spec + "\"";
            return false;
        }
        // Slots count from 1 for the user and from 0 in the array: "3:mix=0.5" sets slots[2].
        auto& params = chain.slots[(size_t) (slot - 1)];
        const auto assignments = juce::StringArray::fromTokens (spec.fromFirstOccurrenceOf (":", false, false), ",", "");
        if (assignments.isEmpty())
        {
            error = "--fx-set " + spec + ": no NAME=VALUE given; valid names: " + validNames();
            return false;
        }
        for (const auto& a : assignments)
        {
            if (! a.contains ("="))
            {
                error = "--fx-set: \"" + a + "\" is not NAME=VALUE; valid names: " + validNames();
                return false;
            }
            if (! applyOne (params, a.upToFirstOccurrenceOf ("=", false, false).trim(),
                            a.fromFirstOccurrenceOf ("=", false, false), error))
                return false;
        }
    }
    return true;
}

int RenderInput::render (const RenderOptions& opts)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (opts.inputFile));
    if (reader == nullptr)
        return fail ("Could not read the audio file " + opts.inputFile.getFullPathName());
    const int channels = (int) reader->numChannels;
    const double rate = reader->sampleRate;
    if (channels < 1 || channels > 2)
        return fail ("--input takes a mono or stereo file; " + opts.inputFile.getFileName() + " has "
                     + juce::String (channels) + " channels");
    // Written as a negated range so that a NaN rate is refused too.
    if (! (rate >= 8000.0 && rate <= 384000.0))
        return fail ("--input: unsupported sample rate " + juce::String (rate));
    const juce::int64 fileLength = reader->lengthInSamples;
    // --seconds may cut the file or run past its end to catch an effect's tail: 2 s at 44100 Hz is
    // 88200 frames, whatever the file's length.
    const juce::int64 total = opts.seconds > 0.0 ? (juce::int64) std::llround (opts.seconds * rate) : fileLength;
    // An AudioBuffer counts its samples in int, hence the upper limit.
    if (total <= 0 || total > (juce::int64) std::numeric_limits<int>::max())
        return fail ("--input: nothing to render");

    juce::AudioBuffer<float> audio (channels, (int) total);
    // A new AudioBuffer is not zeroed. Frames past the end of the file must be silence, since the
    // read below fills no more than the file's length.
    audio.clear();
    reader->read (&audio, 0, (int) std::min (total, fileLength), 0, true, channels > 1);

    FxSlotChain chain;
    // Slot types go in first, then bands, --fx-set, reverb and shaper options in that order, all
    // before prepare. The first failure skips the rest.
    RenderOptions::fillSlots (chain, opts.masterFx);
    juce::String error;
    if (! RenderZavAv::addBands (chain, opts.zavBands, error) || ! applyFxSets (chain, opts.fxSets, error)
        || ! RenderReverbOptions::applyToChain (opts, chain, error) || ! RenderShaperOptions::apply (opts, chain, error))
        return fail (error);
    chain.prepare (rate, opts.block);
    chain.reloadConvIRs (rate, opts.block);
    // Rendering must not start while an effect is still being made ready, or the first blocks
    // would lack it; running into the limit fails the run.
    if (! FxOfflineSettle::waitUntilInUse (chain, 10000, error))
        return fail ("master chain, " + error);
    RenderZavAv::waitForChain (chain);

    const double bpm = opts.hostBpm > 0.0 ? opts.hostBpm : 120.0;
    const double start = juce::Time::getMillisecondCounterHiRes();
    for (juce::int64 pos = 0; pos < total; pos += opts.block)
    {
        // The last block may be short: 1000 frames in blocks of 512 give 512 and 488.
        const int n = (int) std::min ((juce::int64) opts.block, total - pos);
        chain.context.bpm = bpm;
        chain.context.isPlaying = opts.hostBpm > 0.0;
        // Quarter notes since the start: frame 44100 at 44100 Hz and 120 bpm is 2.0. Without a
        // host tempo the chain gets 120 bpm, a stopped transport and position -1.
        chain.context.ppqPosition = opts.hostBpm > 0.0 ? (double) pos / rate * bpm / 60.0 : -1.0;
        // The view shares the memory of audio, so each block's result replaces its input there.
        juce::AudioBuffer<float> view (audio.getArrayOfWritePointers(), channels, (int) pos, n);
        chain.processBlock (view);
    }
    // Taken right after the loop, so reading, preparing and writing the file are not counted.
    const double elapsedMs = juce::Time::getMillisecondCounterHiRes() - start;
    const double seconds = (double) total / rate;
    if (! RenderShaperOptions::save (opts, chain, error))
        return fail (error);

    return RenderOutput::write (opts.outFile, audio, rate, seconds, elapsedMs);
}

juce::String RenderInput::usage()
{
    return "  --input FILE           no instrument: run the audio FILE (mono or stereo) through one chain set up\n"
           "                          by --master-fx and --fx-set, at the file's rate (--rate is refused); the\n"
           "                          output has the file's length unless --seconds says otherwise\n"
           "  --fx-set SLOT:NAME=VALUE[,NAME=VALUE...]   (repeatable) set fields of master-chain slot SLOT (1..8)\n"
           "                          by their attribute names (mix, eqMidFreq, filtMode, ...), clamped to range\n";
}
