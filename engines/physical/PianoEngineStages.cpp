/*
 * Turns a block's MIDI into pedal depths and held-key counts, then runs the soundboard over the
 * voice sum with one opening per string. build has to come before prepare and sound, which both
 * use the table. Within a block, readMidi and openSends fill the record that sound reads, so they
 * go first. Key counts and raw pedal values persist between blocks.
 */
#include "engines/physical/PianoEngineStages.h"
#include "engines/physical/ContexteVoix.h"
#include "engines/physical/EngineLevelValues.h"
#include "engines/physical/PhysiqueVoice.h"
#include "core/midi/MidiAppend.h"
#include "core/modulation/ModAmountsXml.h"
#include <algorithm>
#include <cmath>

namespace
{
// Expects y in 0 to 1 and is flat at both ends: 0.25 gives about 0.16.
float smoothStep (float y) noexcept { return y * y * (3.0f - 2.0f * y); }
} // namespace

void PianoEngineStages::build()
{
    table = std::make_unique<Physique::TablePiano>();
    table->allouer();
}

void PianoEngineStages::prepare (float sampleRate, int blockSize)
{
    table->preparer (sampleRate);
    // Reserves bytes ahead of time, so that copying a block's events in readMidi need not allocate
    // up to that size.
    midiPiano.ensureSize (8192);
    const int longueur = std::max (8192, blockSize);
    if (tamponResonance.getNumChannels() != 2 || tamponResonance.getNumSamples() != longueur)
    {
        tamponResonance.setSize (2, longueur);
        tamponResonance.clear();
        resonanceClean = true;
    }
}

// The raw pedal values stay, so a pedal still down counts again at the next readMidi.
void PianoEngineStages::rest() noexcept
{
    std::fill (notesTenues, notesTenues + 128, 0);
}

void PianoEngineStages::openSends (ContexteVoix& c, int n) noexcept
{
    using namespace PhysIdx;
    if (tamponResonance.getNumSamples() < n)
        return;
    const bool sendInUse = c.base[pianoReso] != 1.0f || ! isNeutral (c.params->mods[pianoReso])
                       || (c.parNote != nullptr && c.parNote->colonneActive (10));
    if (! sendInUse)
        return;
    // After one use the buffer holds an earlier block's sends, so the n samples about to be used
    // are zeroed; a newly sized buffer is zero already.
    if (! resonanceClean)
        tamponResonance.clear (0, n);
    resonanceClean = false;
    c.envoiG = tamponResonance.getWritePointer (0);
    c.envoiD = tamponResonance.getWritePointer (1);
}

const juce::MidiBuffer& PianoEngineStages::readMidi (const juce::MidiBuffer& midi, ContexteVoix& c, int& derniereNote) noexcept
{
    midiPiano.clear();
    for (const auto meta : midi)
    {
        const auto m = meta.getMessage();
        if (m.isController())
        {
            const int cc = m.getControllerNumber();
            if (cc == 64)
            {
                sustainValeur = (float) m.getControllerValue() / 127.0f;
                continue;
            }
            if (cc == 67)
                sourdineValeur = (float) m.getControllerValue() / 127.0f;
            if (cc == 120 || cc == 123)
                std::fill (notesTenues, notesTenues + 128, 0);
        }
        else if (m.isNoteOn (false))
        {
            // Counted, not flagged: a key struck twice needs two releases. A note-on of velocity 0
            // is taken as a release below, where the count stops at 0.
            notesTenues[m.getNoteNumber()] += 1;
            derniereNote = m.getNoteNumber();
        }
        else if (m.isNoteOff (true))
            notesTenues[m.getNoteNumber()] = std::max (notesTenues[m.getNoteNumber()] - 1, 0);
        MidiAppend::add (midiPiano, meta);
    }
    // Worked out after the loop, so the block's last pedal value holds for all of it. The sustain
    // does nothing up to 0.25 and is full from 0.67: a controller value of 64 gives about 0.65.
    c.pedaleForte = smoothStep (std::clamp ((sustainValeur - 0.25f) / 0.42f, 0.0f, 1.0f));
    c.pedaleDouce = smoothStep (std::clamp ((sourdineValeur - 0.1f) / 0.75f, 0.0f, 1.0f));
    return midiPiano;
}

void PianoEngineStages::sound (float* g, float* d, int n, const ContexteVoix& c, const std::vector<PhysiqueVoice*>& voices) noexcept
{
    using namespace PhysIdx;
    const float* b = c.base;
    const auto val = [&] (int i) { return EngineLevelValues::value (c, i, 0.0f, 1.0f); };
    Physique::ReglagesTable r;
    r.planche = (int) std::nearbyint (b[pianoBoard]) >= 1 ? 1 : 0;
    r.taille = val (pianoSize);
    r.couvercle = val (pianoLid);
    r.micro = val (pianoMic);
    r.pedale = val (pianoPedal);
    r.modele = (int) std::nearbyint (b[pianoModel]);
    r.pedaleForte = c.pedaleForte;
    r.bruitPedale = b[pianoPedalNoise];

    // Damper map: keys from 92 have no dampers; a held key is free; otherwise the sustain pedal.
    // A sounding voice's own string is its key's string, unless the key is held and the voice has
    // died away.
    float ouverture[Physique::TablePiano::nbCordes];
    for (int k = 0; k < Physique::TablePiano::nbCordes; ++k)
    {
        const int key = k + 21;
        ouverture[k] = key >= 92 || notesTenues[key] > 0 ? 1.0f : c.pedaleForte;
    }
    for (auto* v : voices)
    {
        if (! v->isActive())
            continue;
        // Keys outside 21 to 108 are skipped before the key is used as an index.
        const int key = v->getCurrentlyPlayingNote().initialNote;
        if (key < 21 || key > 108)
            continue;
        if (notesTenues[key] > 0 && v->getCurrentAmplitude() < 0.001f)
            continue;
        // Written after the map above, so a sounding voice overrides both the held key and the
        // pedal.
        ouverture[key - 21] = 0.0f;
    }
    table->traiterBloc (g, d, n, r, ouverture, c.envoiG, c.envoiD);
}
