#pragma once
#include "core/metering/LUFSMeter.h"
#include "engines/dna/DNAABPlayer.h"
#include "engines/dna/DNAAnalysisJob.h"
#include "engines/dna/DNACalibrator.h"
#include "engines/dna/DNAFolderWatcher.h"
#include "engines/dna/DNAImports.h"
#include "engines/dna/DNAVoice.h"
#include "engines/common/FiltreStereo.h"
#include "engines/common/MonoLegatoSynth.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>
#include <vector>

/** The fifth sound engine: one instrument folder at a time, played by 16 MPE voices of the string
    model (and the synthesiser's fade voices, on which taken voices fade out), with its play parameters, an output filter, a loudness meter and the A/B player.
    The folder watcher is the only path from the folder to the audio thread.
    Thread: construction, prepare, ouvrir and the listener on the message thread; prendreInstrument,
    processBlock and the A/B player's ajouter on the audio thread (no allocation, no lock). */
class DNAEngine : public juce::ChangeListener
{
public:
    static constexpr int numVoices = 16;   ///< voices sounding at once

    /** Reads dnaOn from the settings when `readSettings` (the processor's engine), else starts off. */
    explicit DNAEngine (bool readSettings = true);
    ~DNAEngine() override;

    /** Rate of the synthesiser and voices, residual buffers (unless `residualBuffers` is false:
        the voices keep what they have, none before, and play no attack residual), A/B rate, meter
        and filter reset. Thread: message, audio stopped (allocates). */
    void prepare (double sampleRate, int blockSize, bool residualBuffers = true);
    /** True when every voice has its residual buffer. Thread: message. */
    bool hasResidualBuffers() const noexcept;

    /** Opens another instrument folder (itself or the parent holding instrument.json); false and
        nothing changed when there is none. Stores the folder in the settings. Thread: message. */
    bool ouvrir (const juce::File& chosen);

    /** The start-up load: the settings' folder (or `builtIn` when none), resolved, stored when it
        differs, watched, loaded once, and the 500 ms poll started. Thread: message. */
    void demarrer (const juce::File& builtIn);

    /** A private processor's load: the same folder, loaded once on the calling thread; nothing
        stored in the settings, no poll, no change message. Thread: the processor's building thread. */
    void chargerUneFois (const juce::File& builtIn);

    /** After every load attempt of the watcher: queues for analysis each zone of the loaded
        instrument without DNA or with DNA of analyzer version 6 or lower whose sample exists, once
        per sample version (keys in autoAnalysed), unless an analysis is running. Thread: message. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** Audio thread, top of every block, engine on or off: takes the published instrument. */
    void prendreInstrument() noexcept { blockInstrument = slot.prendre(); }

    /** Renders one block into `buffer` (cleared first) with the block's MIDI. Thread: audio. */
    void processBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int numSamples) noexcept;

    /** The decoded last note-on: sequence (bits 16-31), velocity (8-15), note (0-7). */
    uint32_t getLastNote() const noexcept { return lastNote.load (std::memory_order_relaxed); }

    DNALayerParams params;
    juce::StringArray autoAnalysed;
    DNASlot<DNAInstrument> slot;
    DNAFolderWatcher watcher { &slot };
    DNAABPlayer ab;
    const DNAInstrument* blockInstrument = nullptr;
    MonoLegatoSynth synth;   ///< its fixed note table and voice steal allocate nothing on a note start
    std::vector<DNAVoice*> voices;
    std::atomic<bool> dnaOn { false };
    bool wasOn = false;
    std::atomic<uint32_t> lastNote { 0 };
    uint32_t noteCounter = 0;
    Sortie::FiltreStereo outputFilter;
    bool perVoiceFilter = false;
    LUFSMeter meter;
    /** The "DNA analysis" thread; destroyed first, so it stops before the rest goes. */
    DNAAnalysisJob analysis;
    /** The "DNA calibration" thread; destroyed before the analysis and the rest. */
    DNACalibrator calibration;
    /** The dropped recordings' import queue; joined first, when the processor ends (never by the tab). */
    DNAImports imports;

private:
    /** The start-up folder: the settings' folder or builtIn, resolved to the one holding
        instrument.json; stored in the settings when it differs and `storeResolved`. */
    juce::File dossierDemarrage (const juce::File& builtIn, bool storeResolved);

    double sampleRate = 44100.0;
    JUCE_DECLARE_NON_COPYABLE (DNAEngine)
};
