/*
 * Connects the folder watcher, the instrument slot, the voices and the output stage. On the
 * message thread a folder is resolved and loaded by the watcher, which publishes into the slot;
 * its change message then lets zones be queued for analysis. On the audio thread,
 * prendreInstrument has to run before processBlock so that blockInstrument is current. The voices
 * hold the addresses of blockInstrument, params and perVoiceFilter, so a value set there before
 * rendering is the one they read.
 */
#include "engines/dna/DNAEngine.h"
#include "engines/dna/DNAInstrumentLoader.h"
#include "core/realtime/LiveSources.h"
#include "core/settings/PluginSettings.h"
#include "core/settings/Produits.h"
#include <algorithm>
#include <cmath>

DNAEngine::DNAEngine (bool readSettings)
{
    juce::MPEZoneLayout zones;
    // Channel 1 is the master and channels 2 to 16 are the 15 member channels; a note bends by up
    // to 48 semitones, the master by up to 2.
    zones.setLowerZone (15, 48, 2);
    synth.setZoneLayout (zones);
    synth.setVoiceStealingEnabled (true);
    synth.setStealFade (true);
    synth.maxPolyphony = numVoices;
    for (int i = 0; i < numVoices + MonoLegatoSynth::fadeVoices; ++i)
    {
        auto* v = new DNAVoice (&blockInstrument, &params, &perVoiceFilter);
        voices.push_back (v);
        synth.addVoice (v);
    }
    if (readSettings)
        dnaOn.store (PluginSettings::getDnaOn());
    watcher.addChangeListener (this);
}

DNAEngine::~DNAEngine()
{
    watcher.removeChangeListener (this);
    watcher.stopPolling();
}

void DNAEngine::prepare (double rate, int, bool residualBuffers)
{
    sampleRate = rate;
    synth.setCurrentPlaybackSampleRate (rate);
    for (auto* v : voices)
        v->prepare (rate, residualBuffers);
    ab.prepare (rate);
    meter.prepare (rate);
    outputFilter.effacer();
}

bool DNAEngine::hasResidualBuffers() const noexcept
{
    return std::all_of (voices.begin(), voices.end(), [] (const DNAVoice* v) { return v->string().hasResidualBuffer(); });
}

bool DNAEngine::ouvrir (const juce::File& chosen)
{
    const auto folder = DNAInstrumentLoader::trouverDossier (chosen);
    if (folder == juce::File())
        return false;
    PluginSettings::setDnaInstrumentFolder (folder);
    // The signatures are taken before the load reads the file, so a change made during the load
    // differs at the next poll and is loaded too. The result stays true even if the load fails;
    // the watcher's lastLoadOk tells that.
    watcher.surveiller (folder);
    watcher.charger();
    watcher.startPolling();
    return true;
}

juce::File DNAEngine::dossierDemarrage (const juce::File& builtIn, bool storeResolved)
{
    const auto text = PluginSettings::getDnaInstrumentFolderText();
    // A relative path in the settings counts as none, since juce::File needs an absolute one.
    const auto candidate = text.isNotEmpty() && juce::File::isAbsolutePath (text) ? juce::File (text) : builtIn;
    const auto found = DNAInstrumentLoader::trouverDossier (candidate);
    if (storeResolved && found != juce::File() && ! Produits::memeChemin (found, candidate))
        PluginSettings::setDnaInstrumentFolder (found);
    // With nothing resolved the candidate itself is returned, so the load error can name a path.
    return found != juce::File() ? found : candidate;
}

void DNAEngine::demarrer (const juce::File& builtIn)
{
    watcher.surveiller (dossierDemarrage (builtIn, true));
    watcher.charger();
    watcher.startPolling();
}

void DNAEngine::chargerUneFois (const juce::File& builtIn)
{
    // charger ends by sending a change message; with the listener gone, it cannot start an
    // analysis here.
    watcher.removeChangeListener (this);
    watcher.surveiller (dossierDemarrage (builtIn, false));
    watcher.charger();
}

void DNAEngine::changeListenerCallback (juce::ChangeBroadcaster*)
{
    const auto ins = slot.courant();
    // Returning before any key is recorded keeps the zones eligible at the next change message.
    if (ins == nullptr || analysis.etat().running)
        return;
    std::vector<int32_t> list;
    for (size_t i = 0; i < ins->zones.size(); ++i)
    {
        const auto& zone = ins->zones[i];
        const auto file = ins->folder.getChildFile (zone.sample);
        const bool stale = ! zone.dna.has_value() || zone.dna->analyzerVersion <= 6;
        if (! stale || ! file.existsAsFile())
            continue;
        // The modification time makes a replaced recording count as new, while a zone still
        // without DNA after its analysis is not queued again at each reload.
        const auto key = file.getFullPathName() + "|" + juce::String (zone.note) + "|" + zone.layer + "|"
                         + juce::String (file.getLastModificationTime().toMilliseconds());
        if (! autoAnalysed.contains (key))
        {
            autoAnalysed.add (key);
            list.push_back ((int32_t) i);
        }
    }
    if (! list.empty())
        analysis.lancer (ins, std::move (list));
}

void DNAEngine::processBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int n) noexcept
{
    buffer.clear (0, n);
    // Notes are noted before the on/off test, so lastNote also moves while the engine is off. A
    // note-on with velocity 0 is a note-off in MIDI and is passed over.
    for (const auto meta : midi)
    {
        const auto* d = meta.data;
        if (meta.numBytes >= 3 && (d[0] & 0xf0) == 0x90 && d[2] != 0)
        {
            // Runs 1 to 65535 and wraps to 1, so a repeated note still changes lastNote and 0
            // keeps meaning no note yet. A first note 60 at velocity 100 gives 65536 + 25600 + 60
            // = 91196.
            noteCounter = noteCounter % 65535u + 1u;
            lastNote.store (noteCounter << 16 | (uint32_t) (d[2] & 0x7f) << 8 | (uint32_t) (d[1] & 0x7f), std::memory_order_relaxed);
        }
    }

    if (! dnaOn.load (std::memory_order_relaxed))
    {
        // Done once, in the first block after the switch-off; later blocks return with the cleared
        // buffer.
        if (wasOn)
        {
            synth.turnOffAllVoices (false);
            meter.setSilence();
        }
        wasOn = false;
        return;
    }
    wasOn = true;

    constexpr auto r = std::memory_order_relaxed;
    const auto perNoteDepth = [] (const ModAmounts& m)
    {
        for (auto* a : { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity, &m.keyTrack, &m.keyFollow })
            if (std::abs (a->load (std::memory_order_relaxed)) > 0.001f) return true;
        return false;
    };
    const int mode = (int) std::lround (params.value[DNALayerParams::outFilter].load (r));
    // Filtering inside the voices is needed when a source that differs from note to note moves
    // cutoff or resonance by more than 0.001; otherwise one filter on the mix is enough.
    const bool perVoice = mode != 0 && (perNoteDepth (params.mod[DNALayerParams::outCutoff]) || perNoteDepth (params.mod[DNALayerParams::outReso]));
    if (perVoice != perVoiceFilter)
        outputFilter.effacer();
    // Has to be set before renderNextBlock, because the voices read it through their pointer.
    perVoiceFilter = perVoice;

    synth.renderNextBlock (buffer, midi, 0, n);

    if (! perVoiceFilter && buffer.getNumChannels() > 0)
    {
        const auto live = liveBlockSources();
        const float cutoff = params.value[DNALayerParams::outCutoff].load (r) + params.mod[DNALayerParams::outCutoff].offsetWithoutKeyCurve (live);
        const float reso = params.value[DNALayerParams::outReso].load (r) + params.mod[DNALayerParams::outReso].offsetWithoutKeyCurve (live);
        outputFilter.traiter (buffer.getWritePointer (0), buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr, n,
                              mode, cutoff, reso, (float) sampleRate);
    }
    if (buffer.getNumChannels() > 0)
        meter.processBlock (buffer.getReadPointer (0), buffer.getNumChannels() > 1 ? buffer.getReadPointer (1) : nullptr, n, 1.0f);
}
