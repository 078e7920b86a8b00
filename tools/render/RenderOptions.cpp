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
#include "core/midi/MicrotonalTuning.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include "effects/FxSlotChain.h"
#include "engines/fm/FmEngine.h"
#include "engines/sampler/SamplerEngine.h"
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
#include "engines/fm/FmSysex.h"
#include "engines/sampler/SF2BankFile.h"
#include "tools/render/RenderMergeSf2.h"

namespace
{
/** Options that take a value; any other "--name" is a flag. */
const juce::StringArray& valueOptions()
{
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

juce::String RenderOptions::engineUsage()
{
    return "  (a sampler instrument plays alone on sampler layer 1 unless --synth or --fm is given)\n"
           "  (--root NOTE sets the sample's root with --sample, and the scale's root with --scl)\n"
           "  --sfz FILE             import the SFZ instrument FILE into sampler layer 1\n"
           "  --akp FILE             import the AKP program FILE into sampler layer 1\n"
           "  --sample FILE [--root NOTE]  import one audio file into sampler layer 1, over all keys\n"
           "  --save-sf2 FILE        after loading, write sampler layer 1 as a SoundFont to FILE\n"
           "  --sf2 FILE [--preset N] load the SoundFont FILE into sampler layer 1 and select preset N (default: bank 0\n"
           "                         program 0, else the lowest bank:program, as the editor opens a bank)\n"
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
         + physicalUsage() + RenderPack::usage() + RenderImportAudio::usage() + RenderOnsets::usage();
}

bool RenderOptions::parseMasterFx (const juce::String& value, juce::String& error)
{
    masterFx.clear();
    return parseFxTypes (value, "--master-fx", masterFx, error);
}

bool RenderOptions::parseFxTypes (const juce::String& value, const juce::String& option, juce::Array<int>& types,
                                  juce::String& error)
{
    for (auto item : juce::StringArray::fromTokens (value, ",", ""))
    {
        item = item.trim();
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

juce::File RenderOptions::fileOption (const char* key) const
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (engine[key]);
}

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
    for (int j = 0; j < types.size() && j < (int) chain.slots.size(); ++j)
    {
        auto& slot = chain.slots[(size_t) j];
        slot.resetToDefaults();
        slot.type = types[j];
        slot.enabled = true;
        FxEffectRegistry::applyStartingValues (slot);
    }
}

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
        const bool hasValue = i + 1 < args.size() && ! args[i + 1].startsWith ("--");
        const juce::String value = hasValue ? args[++i] : juce::String();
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
            if (i + 1 < args.size() && ! args[i + 1].startsWith ("--"))
                outFile = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
        }
        else if (a == "--master-fx") { if (! parseMasterFx (value, error)) return false; }
        else if (a == "--zav-band") zavBands.add (value);
        else engine.set (a.substring (2), value);
    }
    if (rate < 8000.0 || rate > 384000.0) { error = "--rate must be 8000..384000"; return false; }
    if (block < 1 || block > 16384) { error = "--block must be 1..16384"; return false; }
    if (seconds < 0.0 || seconds > 3600.0) { error = "--seconds must be 0..3600"; return false; }
    if (hostBpm != 0.0 && ! (hostBpm >= 1.0 && hostBpm <= 999.0)) { error = "--host-bpm must be 1..999"; return false; }
    if (inputFile != juce::File() && rateGiven) { error = "--rate cannot go with --input: the file's own rate is used"; return false; }
    bool onlyChainOptions = true;
    for (const auto& key : engine.getAllKeys())
        onlyChainOptions = onlyChainOptions && (key == "ir" || RenderShaperOptions::isOwnOption (key));
    if (inputFile != juce::File() && (midiFile != juce::File() || ! onlyChainOptions))
    {
        error = "--input takes no instrument options (only --master-fx, --fx-set, --zav-band, --ir, --shaper-state, "
                "--save-shaper-state, --block, --seconds, --host-bpm, --out)";
        return false;
    }
    return true;
}

bool RenderOptions::applyFm (OndavellProcessor& processor, juce::String& error) const
{
    const bool fm = engine.containsKey ("fm");
    if (! fm && (engine.containsKey ("syx") || engine.containsKey ("voice")))
    {
        error = "--syx and --voice need --fm";
        return false;
    }
    if (engine.containsKey ("syx-bank") && ! engine.containsKey ("syx"))
    {
        error = "--syx-bank needs --syx";
        return false;
    }
    if (! fm)
        return true;

    const MixerValues mixer (processor);
    for (size_t i = 0; i < 4; ++i)
    {
        mixer.moogActive[i] = false;
        mixer.layerActive[i] = false;
    }
    auto& e = SoundEngines (processor).fmEngine;
    if (engine.containsKey ("syx"))
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (engine["syx"]);
        const auto bankText = engine.getValue ("syx-bank", "1").trim();
        const int bank = bankText.containsOnly ("0123456789") && bankText.length() < 6 ? bankText.getIntValue() : 0;
        FmBanque first;   // the first bank tells how many the file holds
        auto r = FmSysex::lireFichier (file, first);
        if (r.wasOk() && (bank < 1 || bank > first.banksInFile))
        {
            error = "--syx-bank must be 1.." + juce::String (first.banksInFile) + " for " + file.getFileName();
            return false;
        }
        if (r.wasOk())
            r = FmSysex::chargerBanque (e, file, bank - 1);
        if (r.failed())
        {
            error = r.getErrorMessage();
            return false;
        }
    }
    if (engine.containsKey ("voice"))
    {
        const auto text = engine["voice"].trim();
        const int n = text.getIntValue();
        if (! text.containsOnly ("0123456789") || n < 1 || n > e.banque.nombre)
        {
            error = "--voice must be 1.." + juce::String (e.banque.nombre);
            return false;
        }
        e.voixChoisie = n - 1;
        FmBanque::versParams (e.banque.voix[(size_t) (n - 1)], e.params);
        e.nomVoixChoisie = e.banque.nomVoix (n - 1);
    }
    e.params.set (FmIdx::enabled, 1.0f);
    std::cout << "FM voice " << (e.voixChoisie + 1) << " \"" << e.banque.nomVoix (e.voixChoisie).trimEnd() << "\"\n";
    return true;
}

bool RenderOptions::applySamplerFiles (OndavellProcessor& processor, juce::String& error) const
{
    const auto keys = engine.getAllKeys();
    auto& layer = SoundEngines (processor).samplerLayers[0];
    juce::String why;
    if (keys.contains ("sfz") && ! layer.importSFZ (fileOption ("sfz"), &why))
    {
        error = "--sfz " + fileOption ("sfz").getFullPathName() + ": could not import the instrument: " + why;
        return false;
    }
    if (keys.contains ("akp") && ! layer.importAKP (fileOption ("akp"), &why))
    {
        error = "--akp " + fileOption ("akp").getFullPathName() + ": could not import the program: " + why;
        return false;
    }
    if (keys.contains ("sample"))
    {
        const int index = layer.importSampleFile (fileOption ("sample"), &why);
        if (index < 0)
        {
            error = "--sample " + fileOption ("sample").getFullPathName() + ": could not read the audio file: " + why;
            return false;
        }
        SF2Zone zone;
        zone.sampleIndex = index;
        if (keys.contains ("root"))
        {
            const auto text = engine["root"].trim();
            if (text.isEmpty() || ! text.containsOnly ("0123456789") || text.getIntValue() > 127)
            {
                error = "--root must be a MIDI note 0..127";
                return false;
            }
            zone.rootKey = text.getIntValue();
        }
        layer.addZone (zone);
    }
    if (keys.contains ("save-sf2") && ! SF2BankFile::saveLayer (layer, fileOption ("save-sf2"), error))
    {
        error = "--save-sf2 " + fileOption ("save-sf2").getFullPathName() + ": " + error;
        return false;
    }
    return true;
}

bool RenderOptions::applyToProcessor (OndavellProcessor& processor, juce::String& error) const
{
    if (! RenderHostState::restore (*this, processor, error))   // a saved host state before anything
        return false;
    if (! RenderStatePreset::apply (*this, processor, error)   // a whole preset first, the options over it
        || ! RenderResets::apply (*this, processor, error))
        return false;
    if (engine.containsKey ("scl"))
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (engine["scl"]);
        const PerformanceSide performance (processor);
        auto& t = performance.tuning;
        juce::String why;
        if (! t.loadSclFile (file, &why))
        {
            error = "Could not read the Scala file " + file.getFullPathName() + ": " + why;
            return false;
        }
        const int root = engine.containsKey ("root") ? engine["root"].getIntValue() : t.rootNote;
        const double hz = engine.containsKey ("root-hz") ? engine["root-hz"].getDoubleValue() : (double) t.rootHz;
        if (root < 0 || root > 127 || ! (hz >= 1.0 && hz <= 20000.0))
        {
            error = "--root must be 0..127 and --root-hz 1..20000";
            return false;
        }
        t.setRoot (root, (float) hz);
        t.enabled = true;
        performance.propagateTuning();
    }
    else if ((engine.containsKey ("root") && ! engine.containsKey ("sample")) || engine.containsKey ("root-hz"))
    {
        error = "--root goes with --scl or --sample, --root-hz with --scl";
        return false;
    }

    const MixerValues mixer (processor);
    const SoundEngines engines (processor);
    for (const auto& key : engine.getAllKeys())
    {
        const auto value = engine[key];
        if (key == "scl" || key == "root" || key == "root-hz" || RenderDna::owns (key) || RenderSynthPreset::isOwnOption (key)
            || RenderLayerOptions::isOwnOption (key) || RenderStatePreset::isOwnOption (key)
            || RenderHostState::isOwnOption (key) || RenderResets::isOwnOption (key) || RenderSwitch::isOwnOption (key)
            || RenderFxChainFile::isOwnOption (key) || RenderShaperOptions::isOwnOption (key)
            || RenderFmPreset::isOwnOption (key) || RenderFindLoop::isOwnOption (key)
            || RenderImportAudio::isOwnOption (key))
            continue;
        if (key == "synth")
        {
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
            layer.params.waveform = 5;
        }
        else if (key == "physical" || key == "physical-layers" || key == "physical-set"
                 || RenderPhysiquePreset::isOwnOption (key) || key == "capture" || key == "capture-hard" || key == "capture-object")
        {
            // Applied below, after the other engines.
        }
        else if (key == "fm" || key == "syx" || key == "syx-bank" || key == "voice" || key == "sf2" || key == "preset" || key == "program" || key == "bank"
                 || key == "sfz" || key == "akp" || key == "sample" || key == "root" || key == "save-sf2"
                 || key == "ir" || RenderMergeSf2::handles (key))
        {
            // Applied below, in a fixed order: the bank before the voice.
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
    if (! applyFm (processor, error) || ! RenderDna::apply (processor, engine, error)
        || ! RenderArp::applyTo (PerformanceSide (processor).arpData, engine, error))
        return false;
    const bool samplerSource = engine.containsKey ("sf2") || engine.containsKey ("sfz") || engine.containsKey ("akp")
                            || engine.containsKey ("sample") || engine.containsKey ("import-audio");
    if (samplerSource && ! engine.containsKey ("fm") && ! engine.containsKey ("synth"))
    {
        // A sampler instrument plays alone on layer 1, so a render compares like with like.
        for (size_t i = 0; i < 4; ++i)
        {
            mixer.moogActive[i] = false;
            mixer.layerActive[i] = i == 0;
        }
        engines.fmEngine.params.set (FmIdx::enabled, 0.0f);
    }
    const auto keys = engine.getAllKeys();
    if ((keys.contains ("preset") || keys.contains ("program") || keys.contains ("bank")) && ! keys.contains ("sf2"))
    {
        error = "--preset, --program and --bank need --sf2";
        return false;
    }
    if (keys.contains ("preset") && keys.contains ("program"))
    {
        error = "--preset and --program choose the same thing: give one";
        return false;
    }
    if (keys.contains ("bank") && ! keys.contains ("program"))
    {
        error = "--bank goes with --program";
        return false;
    }
    if (keys.contains ("sf2"))
    {
        auto& layer = engines.samplerLayers[0];
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (engine["sf2"]);
        juce::String loadError;
        if (engine["sf2"].isEmpty() || ! layer.loadSF2 (file, loadError))
        {
            error = "--sf2 " + file.getFullPathName() + ": " + (loadError.isNotEmpty() ? loadError : juce::String ("needs a file"));
            return false;
        }
        if (! RenderMergeSf2::apply (layer, engine, error))
            return false;
        if (keys.contains ("preset"))
        {
            const auto text = engine["preset"].trim();
            const int index = text.getIntValue();
            if (text.isEmpty() || ! text.containsOnly ("0123456789") || index >= (int) layer.parser.presets.size())
            {
                error = "--preset must be 0.." + juce::String ((int) layer.parser.presets.size() - 1);
                return false;
            }
            layer.selectPreset (index);
        }
        if (keys.contains ("program"))
        {
            const auto programText = engine["program"].trim(), bankText = engine["bank"].trim();
            const bool programOk = programText.containsOnly ("0123456789") && programText.getIntValue() <= 127;
            const bool bankOk = ! keys.contains ("bank") || (bankText.containsOnly ("0123456789") && bankText.getIntValue() <= 16383);
            if (programText.isEmpty() || ! programOk || ! bankOk)
            {
                error = "--program must be 0..127 and --bank 0..16383";
                return false;
            }
            const int program = programText.getIntValue(), bank = keys.contains ("bank") ? bankText.getIntValue() : 0;
            int index = -1;
            for (size_t i = 0; i < layer.parser.presets.size() && index < 0; ++i)
                if (layer.parser.presets[i].program == program && layer.parser.presets[i].bank == bank)
                    index = (int) i;
            if (index < 0)
            {
                error = "--sf2 " + file.getFileName() + " has no preset at bank " + juce::String (bank) + ", program "
                        + juce::String (program);
                return false;
            }
            layer.selectPreset (index);
        }
        // As the application loads a bank: the layer takes the zones' envelope when they share
        // one, and otherwise lets each zone play its own.
        layer.adopterEnveloppeDesZones();
    }
    if (! keys.contains ("sf2") && ! RenderMergeSf2::apply (engines.samplerLayers[0], engine, error))
        return false;
    if (! applySamplerFiles (processor, error) || ! RenderImportAudio::apply (*this, processor, error))
        return false;
    if (! applyPhysical (processor, error))
        return false;
    auto& chain = engines.masterFxChain;
    fillSlots (chain, masterFx);
    if (! RenderFxChainFile::apply (*this, chain, error))
        return false;
    if (! RenderZavAv::ajouterBandes (chain, zavBands, error))
        return false;
    if (! RenderInput::applyFxSets (chain, fxSets, error) || ! RenderShaperOptions::apply (*this, chain, error))
        return false;
    chain.syncBuiltEffects();
    RenderZavAv::attendre (chain);
    return RenderSynthPreset::apply (*this, processor, error) && RenderLayerOptions::apply (*this, processor, error)
        && RenderFmPreset::applySeed (*this, processor, error) && RenderFmPreset::applyPreset (*this, processor, error);
}
