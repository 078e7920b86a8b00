/*
 * Turns a parsed sound description into a delivered pack in two steps that run in order:
 * document() lays the description over a silenced instrument's state and passes it through a
 * second processor, then writePack() saves that XML as a preset and builds the take, preview,
 * cover and sidecar around it. A SoundFont program is first cut out into a small bank, through a
 * parser cache that lives as long as the process. engines() and routes() only read a finished
 * document and report what sounds in it. A step that fails returns false or null and leaves the
 * reason in `error`.
 */
#include "tools/sounds/DeliveredSounds.h"
#include "effects/FxSlotChain.h"
#include "core/modulation/MacroManager.h"
#include "instrument/operations/SoundLevels.h"
#include "tools/sounds/DeliveredArtwork.h"
#include "engines/dna/DNAInstrumentIntegre.h"
#include "engines/fm/FmUsine.h"
#include "engines/sampler/SF2BankFile.h"
#include "engines/sampler/SF2Parser.h"
#include "engines/common/ChainModulationXml.h"
#include "instrument/MixerValues.h"
#include "instrument/OwnedProcessor.h"
#include "instrument/SoundEngines.h"
#include "instrument/document/DocumentSide.h"
#include "engines/dna/DNAEngine.h"
#include "engines/fm/FmEngine.h"
#include "engines/sampler/SamplerEngine.h"
#include "instrument/document/PresetFile.h"
#include "instrument/operations/PreviewRender.h"
#include "library/DemoTakes.h"
#include "library/FichiersBibliotheque.h"
#include "library/OvakpackFormat.h"
#include "library/PluginPresetMeta.h"
#include "state/FxChainFiles.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>
#include <algorithm>
#include <map>

namespace DeliveredSounds
{
namespace
{
/** Every engine off: the processor's defaults play synth layer 1. */
void silence (OndavellProcessor& p)
{
    const MixerValues mixer (p);
    for (size_t i = 0; i < 4; ++i)
    {
        mixer.moogActive[i] = false;
        mixer.layerActive[i] = false;
    }
    const SoundEngines engines (p);
    engines.fmEngine.params.set (FmIdx::enabled, 0.0f);
    engines.dnaEngine.dnaOn = false;
}

// Descriptions count voices from 1 and the bank from 0: voice 1 reads index 0, and a number past
// the end is held at the last voice. `enabled` is set after versParams, which fills the same
// params, so the voice's own values cannot leave the engine off.
void loadFactoryVoice (OndavellProcessor& p, int voice)
{
    auto& e = SoundEngines (p).fmEngine;
    const int v = juce::jlimit (0, FmUsine::banque().nombre - 1, voice - 1);
    e.voixChoisie = v;
    FmBanque::versParams (e.banque.voix[(size_t) v], e.params);
    e.nomVoixChoisie = e.banque.nomVoix (v);
    e.params.set (FmIdx::enabled, 1.0f);
}

/** One program of a bank written as a bank of its own: the program and the samples it plays. */
bool extractProgram (const SoundBook::Sound& s, const juce::File& out, juce::String& error)
{
    // The bank is read once for all its programs.
    static std::map<juce::String, std::unique_ptr<SF2Parser>> banks;
    // A path not met before gets a null entry here; std::map keeps references to its entries
    // valid, so the parser can be stored through `read`.
    auto& read = banks[s.soundFont.getFullPathName()];
    if (read == nullptr)
    {
        read = std::make_unique<SF2Parser>();
        if (! read->load (s.soundFont))
        {
            error = s.soundFont.getFullPathName() + ": " + read->error;
            // Back to null, so the next sound that uses this bank tries the load again instead of
            // meeting a half-read parser.
            read.reset();
            return false;
        }
    }
    const auto& bank = *read;
    const SF2Preset* found = nullptr;
    // The loop has no break: if two presets share the bank and program numbers, the last one is
    // taken.
    for (const auto& p : bank.presets)
        if (p.bank == s.bank && p.program == s.program)
            found = &p;
    if (found == nullptr)
        return error = s.soundFont.getFullPathName() + ": no program " + juce::String (s.program) + " in bank "
                       + juce::String (s.bank), false;
    // Whatever its numbers in the source bank, the program is written with 0 and 0. It is the only
    // preset of the new file, which is why document() can select preset 0.
    SF2WritePreset preset { found->name, 0, 0, {} };
    std::vector<SF2WriteSample> samples;
    std::vector<juce::AudioBuffer<float>> audio;
    std::map<int, int> placed;
    // At most one buffer is added per zone, so with this reserve the vector never reallocates and
    // the buffers that `w.data` points into stay where they are.
    audio.reserve (found->zones.size());
    // Each zone is a copy: the edits below must not reach the cached bank, which other sounds read
    // again.
    for (auto zone : found->zones)
    {
        if (zone.sampleIndex < 0 || zone.sampleIndex >= (int) bank.samples.size())
            continue;
        // A zone must lie wholly inside a shape to take it: keys 48..60 are not covered by a shape
        // of 50..72.
        const SoundBook::ZoneShape* shape = nullptr;
        for (const auto& t : s.zoneShapes)
            if (t.covers (zone.keyLo, zone.keyHi))
                shape = &t;
        // `placed` maps a sample's index in the source bank to its index in the new one. A sample
        // is copied at the first zone that plays it, and later zones reuse that copy.
        auto [it, added] = placed.emplace (zone.sampleIndex, (int) samples.size());
        if (added)
        {
            const auto& h = bank.samples[(size_t) zone.sampleIndex];
            audio.push_back (bank.getSampleAudio (zone.sampleIndex));
            SF2WriteSample w;
            w.name = h.name;
            w.sampleRate = (int) h.sampleRate;
            w.rootKey = h.originalPitch;
            w.hasLoop = h.loopEnd > h.loopStart;
            // The header's positions count from the start of the whole bank's sample data, the new
            // ones from the sample's own first frame: start 1000 and loopStart 5000 give 4000.
            w.loopStart = (int) (h.loopStart - h.start);
            w.loopEnd = (int) (h.loopEnd - h.start);
            w.frames = audio.back().getNumSamples();
            // A later start skips the recording's first frames, never past the loop's start or
            // the last tenth of an unlooped sample.
            int skip = shape != nullptr && shape->start > 0.0 ? (int) std::lround (shape->start * h.sampleRate) : 0;
            // At 44100 Hz a start of 0.5 s asks for 22050 frames; a loop starting at 10000 limits
            // that to 9999, and an unlooped sample of 20000 frames to 18000. The pointer, length
            // and both loop points then move by the same skip, or the loop would sound in the
            // wrong place.
            skip = std::clamp (skip, 0, w.hasLoop ? std::max (0, w.loopStart - 1) : (int) (0.9 * w.frames));
            w.data = audio.back().getReadPointer (0) + skip;
            w.frames -= skip;
            w.loopStart -= skip;
            w.loopEnd -= skip;
            samples.push_back (w);
        }
        zone.sampleIndex = it->second;
        // Negative means the description gave no time, so the bank's stays; 0 is a real value and
        // is applied.
        if (shape != nullptr && shape->attack >= 0.0)
            zone.attack = (float) shape->attack;
        if (shape != nullptr && shape->release >= 0.0)
            zone.release = (float) shape->release;
        // Attenuation counts downwards, hence the subtraction: 6 dB with a level of +4 becomes 2.
        if (shape != nullptr)
            zone.atten -= (float) shape->level;   // a zone's level below 0 dB is louder
        preset.zones.push_back (zone);
    }
    return SF2BankFile::write (out, s.name, { preset }, samples, error);
}

// SoundBook::read() refuses names this would change, so for sounds and chains from a book the file
// name equals the name.
juce::String plain (const juce::String& name) { return juce::File::createLegalFileName (name); }

/** The output stage every delivered sound ends on, in the master chain's last slot (a description
    may set it otherwise): a 20 Hz high-pass that keeps the output free of offset. The sound's level
    is its gain, after the chain; nothing after it bends a peak (the instrument's own output safety
    acts only above -1 dBFS, which the level checks keep every sound under). */
void outputStage (juce::XmlElement& doc)
{
    auto* chain = doc.getChildByName ("GlobalMasterFxChain");
    if (chain == nullptr)
        return;
    // `Stage` is only a carrier: layOver() merges its children, so this Slot lands on the chain's
    // existing Slot with the same `i`, or is added if there is none.
    juce::XmlElement stage ("Stage");
    auto* highPass = stage.createNewChildElement ("Slot");
    highPass->setAttribute ("i", 7);
    highPass->setAttribute ("type", 11);
    highPass->setAttribute ("enabled", 1);
    highPass->setAttribute ("mix", 1.0);
    highPass->setAttribute ("filtMode", 1);
    highPass->setAttribute ("filtCutoff", 20.0);
    highPass->setAttribute ("filtReso", 0.0);
    SoundBook::layOver (*chain, stage);
}

// Lets writePack() join its steps with ||, stopping at the first failure with that step's message.
// `error` is left alone on success.
bool ok (bool done, juce::String& error, const juce::String& what)
{
    if (! done)
        error = what;
    return done;
}
} // namespace

std::unique_ptr<juce::XmlElement> document (const SoundBook::Sound& s, const juce::File& work, juce::String& error)
{
    OwnedProcessor p (ProcessorMode::privateRender);
    silence (*p);
    if (s.fmVoice > 0)
        loadFactoryVoice (*p, s.fmVoice);
    // The order of the layers decides who wins: the silent state, then the output stage, then the
    // description, which can therefore override both.
    auto doc = DocumentSide (*p).createStateXml (s.name);
    outputStage (*doc);
    SoundBook::layOver (*doc, *s.overlay);
    // Set after the overlay, so the description's `gain` wins over a `niveauDb` in its own Mixer
    // element.
    if (auto* mixer = doc->getChildByName ("Mixer"))
        mixer->setAttribute ("niveauDb", s.gain);

    // A fresh processor reads the merged XML, so the result holds what an instrument makes of the
    // document and nothing left over from the first one. The SoundFont needs this live processor
    // too, since layOver() leaves that element out.
    p = OwnedProcessor (ProcessorMode::privateRender);
    const DocumentSide document (*p);
    document.applyStateXml (*doc);
    if (s.soundFont != juce::File())
    {
        const auto bank = work.getChildFile (plain (s.name) + ".sf2");
        if (! extractProgram (s, bank, error))
            return nullptr;
        auto& layer = SoundEngines (*p).samplerLayers[(size_t) s.layer];
        if (! layer.loadSF2 (bank, error))
            return error = bank.getFullPathName() + ": " + error, nullptr;
        layer.selectPreset (0);
        // The program plays its zones' own envelopes, as the bank voices them: the layer's own
        // envelope, on in a fresh layer, would hold every note at its sustain like an organ.
        layer.env.enabled.store (false);
        // silence() turned the sampler layers off, so the one that received the bank is switched
        // on here.
        MixerValues (*p).layerActive[(size_t) s.layer] = true;
    }
    // Anything the processor reported while loading fails the sound, so a description it could not
    // fully take in is not delivered in part.
    if (! document.loadReport.isEmpty())
        return error = s.source.getFileName() + ", " + s.name + ": " + document.loadReport.joinIntoString ("; "), nullptr;
    return document.createStateXml (s.name);
}

bool writePack (const SoundBook::Sound& s, const juce::XmlElement& doc, const juce::File& work, const juce::File& sons,
                juce::String& error)
{
    const auto name = plain (s.name);
    const auto folder = work.getChildFile (name);
    // Starts from an empty folder, which also matters for the cover: juce::FileOutputStream
    // appends to a file that already exists. The bank that document() wrote lies beside this
    // folder, not in it, and is untouched.
    folder.deleteRecursively();
    if (! folder.createDirectory())
        return error = "cannot create " + folder.getFullPathName(), false;
    const auto preset = folder.getChildFile (name + ".xml");
    const auto take = folder.getChildFile (name + "_take1.mid");
    const auto preview = sons.getChildFile (name + "_take1_preview.wav");

    {
        // The block ends the processor's life before the preview is rendered from the saved file.
        const OwnedProcessor p (ProcessorMode::privateRender);
        DocumentSide (*p).applyStateXml (doc);
        // The preset file carries the sound's four macros (names, values and the knobs they map)
        // beside its state.
        const SoundLevels::StandInMacroKnobs knobs;
        // The macros must be loaded before the save below, and `knobs` stays alive across both.
        MacroManager::get().loadFromXml (*s.overlay);
        if (const auto written = PresetFile::ecrire (*p, preset, s.name); written.failed())
            return error = written.getErrorMessage(), false;
    }
    // The order matters: the take has to exist before the preset points at it, and the render
    // reads both. The render settings equal those of previewAt() in the main program; if they
    // differ, a fitted takeTouch no longer matches the delivered preview.
    if (! ok (DeliveredArtwork::writeTake (s.take, take, s.takeTouch), error, "cannot write " + take.getFullPathName())
        || ! ok (PresetPreviewRenderer::setDemoMidiPathInPreset (preset, 0, take), error, "cannot set the take of " + name)
        || ! ok (PresetPreviewRenderer::setDefaultTakeSlot (preset, 0), error, "cannot set the default take of " + name)
        || ! ok (PresetPreviewRenderer::renderPreview (preset, take, preview, 44100.0, 512, 2.0, 12.0),
                 error, "the preview of " + name + " is silent or could not be written"))
        return false;

    juce::AudioBuffer<float> audio;
    {
        juce::WavAudioFormat wav;
        // release() hands the stream over; the `true` makes JUCE delete it if no reader can be
        // made.
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (preview.createInputStream().release(), true));
        if (reader == nullptr)
            return error = "cannot read " + preview.getFullPathName(), false;
        audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    }
    const auto images = folder.getChildFile ("Images");
    const auto cover = images.getChildFile (name + ".png");
    {
        // Leaving this block closes the stream, so the PNG is complete on disk before the pack is
        // exported.
        images.createDirectory();
        juce::FileOutputStream out (cover);
        juce::PNGImageFormat png;
        if (! out.openedOk() || ! png.writeImageToStream (DeliveredArtwork::cover (s.name, s.category, audio), out))
            return error = "cannot write " + cover.getFullPathName(), false;
    }

    juce::XmlElement fiche ("PluginPresetMeta");
    fiche.setAttribute ("name", s.name);
    fiche.setAttribute ("category", s.category);
    fiche.setAttribute ("tags", s.tags);
    fiche.setAttribute ("comment", s.description);
    fiche.setAttribute ("designer", "Tactivane");
    // The sidecar is written twice, beside the preset and beside the pack. The export comes last,
    // once the preset's folder holds everything.
    if (! ok (FichiersBibliotheque::ecrire (fiche, PluginPresetMeta::sidecarFor (preset)), error, "cannot write the sidecar of " + name)
        || ! ok (FichiersBibliotheque::ecrire (fiche, sons.getChildFile (name + ".pmeta")), error, "cannot write " + name + ".pmeta")
        || ! ok (OvakpackFormat::exportPresetFile (preset, sons.getChildFile (name + ".ovakpack")), error,
                 "cannot write the pack of " + name))
        return false;
    // Reached on success only; after a failure the folder stays until the next call for the same
    // name clears it.
    folder.deleteRecursively();
    return true;
}

bool writeChain (const SoundBook::Chain& c, const juce::File& folder, juce::String& error)
{
    FxSlotChain chain;
    juce::XmlElement holder ("FxChainPreset");
    // readFxChain is given a parent element holding the chain. The parent owns and deletes its
    // children, so it gets a copy and the book's shared element stays whole.
    holder.addChildElement (new juce::XmlElement (*c.chain));
    ChainModulationXml::readFxChain (holder, chain, 44100.0, 512);
    const auto saved = FxChainFiles::save (chain, folder.getChildFile (plain (c.name) + ".fxchain"));
    return ok (saved.wasOk(), error, saved.getErrorMessage());
}

bool writeDna (const juce::File& folder, juce::String& error)
{
    const auto target = folder.getChildFile ("AcousticGuitar");
    // An instrument.json already there counts as done and nothing is rewritten; remove the folder
    // to have it unpacked again.
    return ok (target.getChildFile ("instrument.json").existsAsFile() || (target.createDirectory() && DNAInstrumentIntegre::installer (target)),
               error, "cannot unpack the built-in DNA instrument into " + target.getFullPathName());
}

juce::String engines (const juce::XmlElement& doc)
{
    // The order of the tests is the order in the result: layers 0 and 2 active with FM on give
    // "sampler+FM", and nothing on gives an empty string.
    juce::StringArray found;
    const auto* mixer = doc.getChildByName ("Mixer");
    // Without a Mixer element, no sampler or synth layer counts as on.
    const auto on = [&] (const char* attribute, int i) { return mixer != nullptr && mixer->getIntAttribute (attribute + juce::String (i)) != 0; };
    for (int i = 0; i < 4; ++i)
        if (on ("layerActive", i))
            found.addIfNotAlreadyThere ("sampler");
    // A synth layer needs both switches, the mixer's `moogActive` for its `i` and its own
    // `enabled`.
    if (const auto* moog = doc.getChildByName ("MoogLayers"))
        for (auto* m : moog->getChildIterator())
            if (on ("moogActive", m->getIntAttribute ("i")) && m->getIntAttribute ("enabled") != 0)
                found.addIfNotAlreadyThere ("synth");
    for (auto* e : doc.getChildIterator())
        if (e->getTagName().startsWith ("Physique") && e->hasAttribute ("model") && e->getDoubleAttribute ("enabled") > 0.5)
            found.addIfNotAlreadyThere (e->getStringAttribute ("model"));
    if (const auto* fm = doc.getChildByName ("FM"); fm != nullptr && fm->getDoubleAttribute ("enabled") > 0.5)
        found.add ("FM");
    if (const auto* dna = doc.getChildByName ("DNA"); dna != nullptr && dna->getIntAttribute ("dnaOn") != 0)
        found.add ("DNA");
    return found.joinIntoString ("+");
}

juce::String routes (const juce::XmlElement& doc)
{
    juce::StringArray found;
    const auto* mixer = doc.getChildByName ("Mixer");
    // Only the parts that sound: an active synth or sampler layer, an engine switched on.
    const auto sounds = [&] (const juce::XmlElement& e, const juce::XmlElement* parent)
    {
        const auto tag = e.getTagName();
        if (parent != nullptr && parent->hasTagName ("MoogLayers"))
            return mixer != nullptr && mixer->getIntAttribute ("moogActive" + e.getStringAttribute ("i")) != 0 && e.getIntAttribute ("enabled") != 0;
        if (parent != nullptr && parent->hasTagName ("Layers"))
            return mixer != nullptr && mixer->getIntAttribute ("layerActive" + e.getStringAttribute ("i")) != 0;
        if ((tag.startsWith ("Physique") && e.hasAttribute ("model")) || tag == "FM")
            return e.getDoubleAttribute ("enabled") > 0.5;
        if (tag == "DNA")
            return e.getIntAttribute ("dnaOn") != 0;
        if (tag == "SynthMasterFxChains")
            return false;   // read with their layers only; not listed
        // Containers, the mixer and effect chains pass, so the walk can go through them and list
        // their routes.
        return true;
    };
    // A part that does not sound is dropped with its whole subtree. The parent is handed down
    // because a JUCE element does not know its own, and a layer is recognised by its parent's tag.
    // std::function lets the lambda call itself.
    std::function<void (const juce::XmlElement&, const juce::XmlElement*)> visit = [&] (const juce::XmlElement& e, const juce::XmlElement* parent)
    {
        if (! sounds (e, parent))
            return;
        for (int a = 0; a < e.getNumAttributes(); ++a)
        {
            const auto name = e.getAttributeName (a);
            // Text that is not a number reads as 0 and is skipped here as well.
            if (std::abs (e.getAttributeValue (a).getDoubleValue()) < 1.0e-6)
                continue;
            // The suffix gives the tag and the rest the target: `cutoffModPressure` at 0.4 becomes
            // "Pr:cutoff", listed once even if several layers have it.
            for (const auto& [suffix, tag] : { std::pair<const char*, const char*> { "ModPressure", "Pr" }, { "ModCc74", "Tm" },
                                               { "ModPitchbend", "Pb" } })
                if (name.endsWith (suffix))
                    found.addIfNotAlreadyThere (juce::String (tag) + ":" + name.dropLastCharacters ((int) strlen (suffix)));
            // The engines' own expression depths, each read by the engine it belongs to.
            struct Own { const char* name; const char* tag; const char* owner; };
            // `owner` is a list split at spaces, and the match is exact and case-sensitive.
            // `pressBright` counts on a model "objects" or on the FM element, but is ignored on a
            // "piano" that stores the same attribute.
            static const Own own[] = {
                { "pressBright", "Pr", "objects FM" }, { "pressNoise", "Pr", "objects" }, { "bowPress", "Pr", "objects" },
                { "timbreHit", "Tm", "objects" }, { "pressVib", "Pr", "FM" }, { "slideAmt", "Tm", "FM" },
                { "pianoPressSwell", "Pr", "piano" }, { "pianoPressBright", "Pr", "piano" }, { "pianoSlideStrike", "Tm", "piano" },
                { "saxPress", "Pr", "sax" }, { "saxPressGrowl", "Pr", "sax" }, { "saxSlideBite", "Tm", "sax" },
                { "windPress", "Pr", "flute brass" }, { "windSlideJet", "Tm", "flute brass" },
                { "gtrPressMute", "Pr", "guitar" }, { "gtrSlidePos", "Tm", "guitar" },
                { "dnaPressVolume", "Pr", "DNA" }, { "dnaSlideBright", "Tm", "DNA" } };
            const auto owner = e.hasAttribute ("model") ? e.getStringAttribute ("model") : e.getTagName();
            for (const auto& o : own)
                if (name == o.name && juce::StringArray::fromTokens (o.owner, " ", {}).contains (owner))
                    found.addIfNotAlreadyThere (juce::String (o.tag) + ":" + name);
        }
        for (auto* c : e.getChildIterator())
            visit (*c, &e);
    };
    visit (doc, nullptr);
    return found.joinIntoString (" ");
}
} // namespace DeliveredSounds
