/*
 * Turns the command line into settings and then applies them to a prepared processor. parse fills
 * the fields it knows and puts every other option by name into engine, without judging whether the
 * name exists. applyToProcessor then lets the separate option parts apply their own keys in a
 * fixed order and refuses a key that nobody owns. Later steps work over what earlier ones set, so
 * their order is part of the behaviour. Both stop at the first failure with the message in error,
 * and a processor that failed half way keeps the settings made so far.
 */
#include "tools/render/RenderOptions.h"
#include <iostream>
#include "tools/render/RenderReverbOptions.h"
#include "tools/render/RenderPack.h"
#include "tools/render/RenderImportAudio.h"
#include "tools/render/RenderArp.h"
#include "tools/render/RenderDna.h"
#include "tools/render/RenderSong.h"
#include "tools/render/ComparePatches.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/PerformanceSide.h"
#include "instrument/SoundEngines.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include "effects/FxSlotChain.h"
#include "engines/fm/FmEngine.h"
#include "engines/synth/MoogEngine.h"
#include "tools/render/RenderInput.h"
#include "tools/render/RenderZavAv.h"
#include "tools/render/RenderBeatSlots.h"
#include "tools/render/RenderShaperOptions.h"
#include "tools/render/RenderLayerOptions.h"
#include "tools/render/RenderFmPreset.h"
#include "tools/render/RenderFxChainFile.h"
#include "tools/render/RenderSynthPreset.h"
#include "tools/render/RenderPhysiquePreset.h"
#include "tools/render/RenderStatePreset.h"
#include "tools/render/RenderHostState.h"
#include "tools/render/RenderResets.h"
#include "tools/render/RenderFindLoop.h"
#include "tools/render/RenderSwitch.h"
#include "tools/render/RenderOnsets.h"
#include "effects/FxSlotType.h"
#include "effects/FxEffectRegistry.h"
#include "tools/render/RenderMergeSf2.h"
#include "tools/render/RenderFmBank.h"
#include "tools/render/RenderPhysique.h"
#include "tools/render/RenderSamplerSources.h"
#include "tools/render/RenderTuning.h"
#include "effects/FxSlotParams.h"

namespace
{
/** Options that take a value; any other "--name" is a flag. */
const juce::StringArray& valueOptions()
{
    // Being listed only makes a missing value an error in parse. An option that is not listed
    // still takes the next word as its value if that word does not start with "--".
    static const juce::StringArray names { "--midi", "--out", "--rate", "--block", "--seconds", "--master-fx", "--wavetable", "--syx", "--syx-bank", "--voice",
                                           "--sfz", "--akp", "--sample", "--root", "--save-sf2",
                                           "--scl", "--root", "--root-hz", "--host-bpm",
                                           "--input", "--fx-set", "--zav-band", "--ir",
                                           "--physical", "--physical-layers", "--physical-set", "--dna",
                                           "--song", "--song-set", "--save-song", "--export-midi", "--record",
                                           "--play-midi", "--demo", "--midi-log", "--fx-info",
                                           "--arp", "--arp-set", "--save-arp",
                                           "--synth-fx", "--synth-preset", "--save-synth-preset",
                                           "--physical-preset", "--save-physical-preset", "--preset-file", "--save-preset", "--import-pack",
                                           "--sampler-fx", "--import-layer", "--export-layer", "--layer-slot", "--sf2-switch",
                                           "--state-blob", "--save-state-blob", "--switch-to", "--switch-at",
                                           "--master-fxchain", "--save-fm-preset", "--fm-preset", "--seed", "--program", "--bank", "--import-audio",
                                           "--merge-sf2", "--merge-bank", "--merge-program", "--find-loop", "--loop-end",
                                           "--analyse-capture", "--count-onsets", "--capture", "--capture-hard", "--capture-object" };
    return names;
}
} // namespace

// This text is not read by parse. A new option also needs an entry in valueOptions if it must have
// a value, and a place in applyToProcessor's loop, or it is refused there as unknown.
juce::String RenderOptions::engineUsage()
{
    // The effect id range and the limit of 8 under --master-fx are typed by hand here, while
    // parseFxTypes takes its range from kFxSlotTypeCount; change them together.
    return "  (a sampler instrument plays alone on sampler layer 1 unless --synth or --fm is given)\n"
           "  (--root NOTE sets the sample's root with --sample, and the scale's root with --scl)\n"
           "  --sfz FILE             import the SFZ instrument FILE into sampler layer 1\n"
           "  --akp FILE             import the AKP program FILE into sampler layer 1\n"
           "  --sample FILE [--root NOTE]  import one audio file into sampler layer 1, over all keys\n"
           "  --save-sf2 FILE        after loading, write sampler layer 1 as a SoundFont to FILE\n"
           "  --sf2 FILE [--preset N] load the SoundFont FILE into sampler layer 1 and select preset N (default 0)\n"
           "  --sf2 FILE --program P [--bank B]  ... and select the preset of MIDI program P (0..127) in bank B\n"
           "                          (default 0), as a player knows it\n"
           "  --synth                play synth layer 1 alone (the other synth layers and the sampler layers off)\n"
           "  --two-saws             with --synth: oscillators 1 and 2 both saws into the resonant ladder low-pass\n"
           "  --wavetable FILE       load FILE as oscillator 1's wavetable of synth layer 1 and play it\n"
           "  --to-wavetable IN OUT   convert the recording IN to the wavetable OUT, print its frame count, exit\n"
           "  --fm                   play the FM engine alone (synth and sampler layers off), factory voice 1\n"
           "  --syx FILE             with --fm: load FILE (6-operator bank, single voice or bare bank)\n"
           "  --syx-bank N           with --syx: load bank N (1..) of a file of several joined banks (default 1)\n"
           "  --voice N              with --fm: play voice N (1..32) of the bank\n"
           "  --master-fx ID[,ID...]  fill the master chain's slots in order with these effect types (0..43,\n"
           "                          at most 8), each on at its default settings\n"
           "  --scl FILE [--root NOTE] [--root-hz HZ]   play in the Scala tuning FILE (root 60 at 261.6255 Hz)\n"
           + RenderReverbOptions::usage() + RenderFxChainFile::usage() + RenderFmPreset::usage()
           + RenderDna::usage() + RenderArp::usage() + RenderMergeSf2::usage() +
           "  --host-bpm BPM         act as a host whose transport plays from beat 0 at BPM (default: no play head,\n"
           "                          tempo 120 as in the standalone)\n"
         + RenderInput::usage()
         + RenderZavAv::usage()
         + RenderBeatSlots::usage() + RenderShaperOptions::usage() + RenderSynthPreset::usage() + RenderLayerOptions::usage()
         + RenderStatePreset::usage() + RenderHostState::usage() + RenderResets::usage() + RenderFindLoop::usage() + RenderSwitch::usage()
         + RenderPhysique::usage() + RenderPack::usage() + RenderImportAudio::usage() + RenderOnsets::usage();
}

// Clearing first makes a repeated --master-fx replace the earlier list instead of adding to it.
bool RenderOptions::parseMasterFx (const juce::String& value, juce::String& error)
{
    masterFx.clear();
    return parseFxTypes (value, "--master-fx", masterFx, error);
}

// Appends to types without clearing it, so ids already there count towards the 8. On failure the
// ids accepted before the bad one stay in the list.
bool RenderOptions::parseFxTypes (const juce::String& value, const juce::String& option, juce::Array<int>& types,
                                  juce::String& error)
{
    for (auto item : juce::StringArray::fromTokens (value, ",", ""))
    {
        item = item.trim();
        // The size is tested before adding, so the ninth id is the one refused. "3, 12" gives 3
        // and 12 because items are trimmed; "3,,5" fails on its empty item, and "-1" on its sign.
        if (item.isEmpty() || ! item.containsOnly ("0123456789") || item.length() > 2
            || item.getIntValue() >= kFxSlotTypeCount || types.size() == 8)
        {
            error = option + " takes up to 8 effect type ids 0.." + juce::String (kFxSlotTypeCount - 1)
                  + " separated by commas";
            return false;
        }
        types.add (item.getIntValue());
    }
    return true;
}

// An absolute path is kept as given. Ask whether engine holds the key first, since an absent key
// gives no file name to resolve.
juce::File RenderOptions::fileOption (const char* key) const
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (engine[key]);
}

// rate and block must already have passed parse's range checks. The processor lives only for this
// call, so work must not keep a reference to it.
int RenderOptions::runFileWork (const std::function<bool (OndavellProcessor&, juce::String&)>& work) const
{
    OwnedProcessor processor;
    audioProcessor (*processor).setRateAndBufferSizeDetails (rate, block);
    audioProcessor (*processor).prepareToPlay (rate, block);
    juce::String error;
    if (! work (*processor, error))
    {
        std::cerr << error << "\n";
        return 1;
    }
    return 0;
}

void RenderOptions::fillSlots (FxSlotChain& chain, const juce::Array<int>& types)
{
    // Types beyond the chain's slots are dropped, and slots beyond the list keep what they had:
    // with two types only the first two slots change.
    for (int j = 0; j < types.size() && j < (int) chain.slots.size(); ++j)
    {
        auto& slot = chain.slots[(size_t) j];
        // The reset comes first because it would undo the type and the on switch; the starting
        // values come last, when the slot already has its type.
        slot.resetToDefaults();
        slot.type = types[j];
        slot.enabled = true;
        FxEffectRegistry::applyStartingValues (slot);
    }
}

// Reads the words from left to right, then checks ranges and combinations once all are known, so
// options may come in any order. A repeated option replaces its earlier value, except --fx-set and
// --zav-band, which collect theirs.
bool RenderOptions::parse (const juce::StringArray& args, juce::String& error)
{
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];
        if (! a.startsWith ("--"))
        {
            error = "unexpected argument " + a;
            return false;
        }
        // Only a leading "--" marks an option, so a negative number such as -12 can be a value,
        // while a file name starting with "--" cannot.
        const bool hasValue = i + 1 < args.size() && ! args[i + 1].startsWith ("--");
        // Stepping i here keeps the value from being read as the next option.
        const juce::String value = hasValue ? args[++i] : juce::String();
        // A value given as an empty word is refused like a missing one.
        if (valueOptions().contains (a) && value.isEmpty())
        {
            error = a + " needs a value";
            return false;
        }
        if (a == "--midi") midiFile = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (a == "--out") outFile = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (a == "--rate") { rate = value.getDoubleValue(); rateGiven = true; }
        else if (a == "--input") inputFile = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (a == "--fx-set") fxSets.add (value);
        else if (a == "--block") block = value.getIntValue();
        else if (a == "--seconds") seconds = value.getDoubleValue();
        else if (a == "--host-bpm") hostBpm = value.getDoubleValue();
        else if (a == "--to-wavetable" || a == "--export-pack")
        {
            // Take two words: the source, then the file to write (unless --out names it).
            engine.set (a.substring (2), value);
            // With "--to-wavetable in.wav out.wav" engine keeps in.wav and outFile becomes
            // out.wav. If --out is given as well, whichever comes later wins.
            if (i + 1 < args.size() && ! args[i + 1].startsWith ("--"))
                outFile = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        }
        else if (a == "--master-fx") { if (! parseMasterFx (value, error)) return false; }
        else if (a == "--zav-band") zavBands.add (value);
        else engine.set (a.substring (2), value);
    }
    // Text that is not a number reads as 0 and fails this check, as it does the one for --block.
    if (rate < 8000.0 || rate > 384000.0) { error = "--rate must be 8000..384000"; return false; }
    if (block < 1 || block > 16384) { error = "--block must be 1..16384"; return false; }
    if (seconds < 0.0 || seconds > 3600.0) { error = "--seconds must be 0..3600"; return false; }
    // 0 is the field's default and means no play head, so it passes although it lies outside the
    // range.
    if (hostBpm != 0.0 && ! (hostBpm >= 1.0 && hostBpm <= 999.0)) { error = "--host-bpm must be 1..999"; return false; }
    if (inputFile != juce::File() && rateGiven) { error = "--rate cannot go with --input: the file's own rate is used"; return false; }
    // --master-fx, --fx-set and --zav-band have fields of their own and never reach engine, so
    // only the impulse response and shaper keys need allowing here.
    bool onlyChainOptions = true;
    for (const auto& key : engine.getAllKeys())
        onlyChainOptions = onlyChainOptions && (key == "ir" || RenderShaperOptions::isOwnOption (key));
    // For example, --input with --ir passes, while --input with --synth or --midi is refused.
    if (inputFile != juce::File() && (midiFile != juce::File() || ! onlyChainOptions))
    {
        error = "--input takes no instrument options (only --master-fx, --fx-set, --zav-band, --ir, --shaper-state, "
                "--save-shaper-state, --block, --seconds, --host-bpm, --out)";
        return false;
    }
    return true;
}

// Expects a processor that is already prepared. The order runs from whole states and presets,
// through tuning, engines and sampler sources, to the master chain and the single-part presets;
// moving a step changes which setting wins when two touch the same value.
bool RenderOptions::applyToProcessor (OndavellProcessor& processor, juce::String& error) const
{
    if (! RenderHostState::restore (*this, processor, error))   // a saved host state before anything
        return false;
    if (! RenderStatePreset::apply (*this, processor, error)   // a whole preset first, the options over it
        || ! RenderResets::apply (*this, processor, error))
        return false;
    if (! RenderTuning::apply (*this, processor, error))
        return false;

    // Both give access to the processor's own settings: what is assigned through them below takes
    // effect there, with nothing to write back.
    const MixerValues mixer (processor);
    const SoundEngines engines (processor);
    // Handles the few options that have no part of their own and catches misspelt names. A new
    // part must be added to the list below even if it is applied elsewhere, or its keys end in the
    // unknown option error.
    for (const auto& key : engine.getAllKeys())
    {
        const auto value = engine[key];
        // Options another part reads (before this loop, or after it) are passed over here.
        if (RenderTuning::isOwnOption (key) || RenderFmBank::isOwnOption (key) || RenderSamplerSources::isOwnOption (key)
            || RenderPhysique::isOwnOption (key) || key == "ir" || RenderMergeSf2::handles (key)
            || RenderDna::owns (key) || RenderSynthPreset::isOwnOption (key)
            || RenderLayerOptions::isOwnOption (key) || RenderStatePreset::isOwnOption (key)
            || RenderHostState::isOwnOption (key) || RenderResets::isOwnOption (key) || RenderSwitch::isOwnOption (key)
            || RenderFxChainFile::isOwnOption (key) || RenderShaperOptions::isOwnOption (key)
            || RenderFmPreset::isOwnOption (key) || RenderFindLoop::isOwnOption (key)
            || RenderImportAudio::isOwnOption (key))
            continue;
        if (key == "synth")
        {
            // Synth layer 1 on, synth layers 2 to 4 and all four sampler layers off.
            for (size_t i = 0; i < 4; ++i)
            {
                mixer.moogActive[i] = i == 0;
                mixer.layerActive[i] = false;
            }
        }
        else if (key == "two-saws")
        {
            ComparePatches::twoSaws (processor);
        }
        else if (key == "wavetable")
        {
            auto& layer = engines.synthLayers[0];
            if (! layer.loadWavetable (juce::File::getCurrentWorkingDirectory().getChildFile (value), error))
                return false;
            // Set only after the load succeeded, so a file that cannot be read leaves the waveform
            // as it was.
            layer.params.waveform = 5;
        }
        else if (RenderSong::handles (key) || RenderArp::handles (key))
        {
            // The sequencing options: applied by RenderSong after preparation.
        }
        else
        {
            error = "unknown option --" + key;
            return false;
        }
    }
    // Comes after the loop, so an unknown option is reported before any of these parts does its
    // work.
    if (! RenderFmBank::apply (*this, processor, error) || ! RenderDna::apply (processor, engine, error)
        || ! RenderArp::applyTo (PerformanceSide (processor).arpData, engine, error))
        return false;
    // Every option that brings its own sampler instrument belongs here; one left out would not
    // switch the other engines off.
    const bool samplerSource = engine.containsKey ("sf2") || engine.containsKey ("sfz") || engine.containsKey ("akp")
                            || engine.containsKey ("sample") || engine.containsKey ("import-audio");
    // With --synth or --fm the layer switches are left alone: --sf2 with --synth keeps synth layer
    // 1 as the loop set it, while --sf2 by itself turns on sampler layer 1 only.
    if (samplerSource && ! engine.containsKey ("fm") && ! engine.containsKey ("synth"))
    {
        // A sampler instrument plays alone on layer 1, so a render compares like with like.
        for (size_t i = 0; i < 4; ++i)
        {
            mixer.moogActive[i] = false;
            mixer.layerActive[i] = i == 0;
        }
        // The FM engine has its own enable parameter and is not covered by the layer switches
        // above.
        engines.fmEngine.params.set (FmIdx::enabled, 0.0f);
    }
    if (! RenderSamplerSources::applyBank (*this, processor, error))
        return false;
    if (! RenderSamplerSources::applyFiles (*this, processor, error) || ! RenderImportAudio::apply (*this, processor, error))
        return false;
    if (! RenderPhysique::apply (*this, processor, error))
        return false;
    auto& chain = engines.masterFxChain;
    // Filled before the chain file, bands and single settings, because fillSlots resets each slot
    // it takes and would wipe values set earlier. Without --master-fx the list is empty and the
    // chain stays as a restored state or preset left it.
    fillSlots (chain, masterFx);
    if (! RenderFxChainFile::apply (*this, chain, error))
        return false;
    if (! RenderZavAv::addBands (chain, zavBands, error))
        return false;
    if (! RenderInput::applyFxSets (chain, fxSets, error) || ! RenderShaperOptions::apply (*this, chain, error))
        return false;
    // Done once, after the last change to the slots, since fillSlots leaves this call to its
    // caller.
    chain.syncBuiltEffects();
    RenderZavAv::waitForChain (chain);
    // The && chain stops at the first part that fails, so error holds that part's message. The
    // seed is applied before the FM preset.
    return RenderSynthPreset::apply (*this, processor, error) && RenderLayerOptions::apply (*this, processor, error)
        && RenderFmPreset::applySeed (*this, processor, error) && RenderFmPreset::applyPreset (*this, processor, error);
}
