#pragma once
#include "core/realtime/Handover.h"
#include "core/midi/MicrotonalTuning.h"
#include "core/modulation/ModAmounts.h"
#include "core/params/ParamDesc.h"
#include "engines/sampler/LoadedSample.h"
#include "engines/sampler/LoopAudition.h"
#include "engines/sampler/ReleaseTriggers.h"
#include "engines/common/MonoLegatoSynth.h"
#include "engines/common/PerVoiceFxParams.h"
#include "engines/sampler/SF2Merge.h"
#include "engines/sampler/SF2Parser.h"
#include "engines/sampler/SamplerEnv.h"
#include "engines/sampler/SamplerHandover.h"
#include "engines/sampler/SamplerOutputStage.h"
#include "engines/sampler/SamplerPerformance.h"
#include "engines/sampler/SamplerPlaySet.h"
#include "engines/sampler/SamplerVoice.h"
#include "engines/sampler/AkpImporter.h"
#include "engines/sampler/SampleBundleExport.h"
#include "engines/sampler/SampleEdits.h"
#include "engines/sampler/SampleImport.h"
#include "engines/sampler/SfzImporter.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

class FxSlotChain;

/** One sampler layer: a SoundFont bank with its sample pool, the zones that play, the decoded
    samples with their loops baked in, a 64-voice MPE synthesiser, the layer's effect chain, the
    per-voice filter and drive, and the layer settings with their modulation.

    Hand-over: the message thread keeps the editable lists (`layerZones`, `layerSamples`) and, after
    every change, publishes an immutable SamplerPlaySet that the audio thread takes at the top of
    its block (SamplerHandover). Voices hold counted references to the buffers they play; the layer
    keeps every replaced buffer until no voice holds it and frees it on the message thread
    (collectGarbage). Voice resets asked for by the message thread are AudioRequests carried out by
    the audio thread at the top of its next block.

    Thread: settings, loading, preset choice and edits on the message thread; processBlock and the
    voices on the audio thread; prepare while audio is stopped. */
class SamplerEngine
{
public:
    static constexpr int numVoices = 64;   ///< voices sounding at once (fade voices come on top)

    struct ModMatrix
    {
        float min[4][4] {};
        float max[4][4] {};
        float slewRise[4] {};
        float slewFall[4] {};
    };

    /** An empty layer with 64 voices. Thread: message. Allocates. */
    SamplerEngine();
    /** Thread: message, with the audio thread stopped. */
    ~SamplerEngine();

    /** The layer's own amp envelope (times in seconds, the sustain a level) and its pressure
        shaping, under the names they are stored with. Bound at start; the constructor reads the
        same table through a function-local static. */
    enum Value { envAttack, envHold, envDecay, envSustain, envRelease, pressThreshold, pressCurve, pressSmooth, numValues };
    static const std::array<ParamDesc, numValues>& desc;
    /** Value `i` and its modulation record. Thread: any (atomics). */
    ParamRef ref (int i);
    /** The envelope's switch and the envelope and pressure values at these rows' defaults, and
        the layer's own knob values (pan, glide, tune, fine, gain, output) at SamplerPageRows'
        defaults. Thread: any (stores atomics, allocates nothing). */
    void resetValuesToDefaults() noexcept;

    // ---- Settings (editors write, the audio thread reads once per block or note) ----
    std::vector<int> exportClearedIndices;
    std::atomic<float> pressureSmooth;
    std::atomic<float> pressureThreshold;
    std::atomic<float> pressureCurve;
    std::atomic<float> gain;
    ModAmounts gainMod;
    std::atomic<bool> gainPerNote { false };
    std::atomic<bool> panPerNote { false };
    std::atomic<float> outputGain;
    ModAmounts adsrAtkMod, adsrDecMod, adsrSusMod, adsrRelMod, adsrHoldMod, tuneMod, fineMod, panMod, glideMod,
               outputGainMod, pressThreshMod, pressCurveMod, pressSmoothMod, zoneVolumeMod, zoneCoarseMod,
               zoneFineMod, zonePanMod;
    /** The layer's switches, under their stored names: velocity on, every matching layer of a
        bank sounding at once, mono, legato. */
    enum Switch { velSwitch, layersSwitch, monoSwitch, legatoSwitch, numSwitches };
    static constexpr std::array<ParamDesc, numSwitches> switches {
        ParamDesc::setting ("velEnabled", 1.0), ParamDesc::setting ("layersSimultaneous", 1.0),
        ParamDesc::setting ("mono", 0.0), ParamDesc::setting ("legato", 0.0),
    };
    std::atomic<bool> velEnabled;
    std::atomic<bool> layersSimultaneous;
    std::atomic<float> pan;
    std::atomic<float> glideMs;
    std::atomic<bool> mono;
    std::atomic<bool> legato;
    const GlobalPerformanceParams* globalPerf = nullptr;
    std::atomic<float> tuneSemis;
    std::atomic<float> fineCents;
    /** The block's glide, transpose and fine tuning (`effGlideMs`, `effTuneSemis`, `effFineCents`). */
    SamplerPerformance performance;
    std::atomic<float> lastNoteHz { 0.0f };
    std::atomic<int> lastNote { -1 };
    std::atomic<int> lastCoarse { 0 };
    std::atomic<int> lastFine { 0 };
    std::atomic<int> soloSample { -1 };
    std::atomic<int> soloLayer { -1 };
    PerVoiceFxParams voiceFx;
    MonoLegatoSynth synth;
    SF2Parser parser;
    ModMatrix modMatrix;
    SamplerEnv env;
    int preset = 0;
    juce::String sf2;                          ///< the bank's path; kept when the bank could not be loaded
    /** Imported zones of a loaded layer whose file was missing or undecodable, kept as read so
        that the next save writes them back (SamplerLayerXml); emptied by createNewPreset. */
    juce::OwnedArray<juce::XmlElement> unloadedImportedZones;
    std::vector<LoadedSample> layerSamples;
    std::vector<SF2Zone> layerZones;
    juce::CriticalSection sampleLock;          ///< serialises message-side writers; never taken by the audio thread
    std::atomic<bool> zonesReady { false };
    std::array<uint8_t, 128> releasePending {};
    std::array<uint8_t, 128> roundRobin {};
    juce::AudioFormatManager formats;
    /** Owns the chain below, allocated once with the engine, so that this header needs only the
        chain's name. Thread: message (construction and destruction). */
    const std::unique_ptr<FxSlotChain> fxChainOwner;
    FxSlotChain& fxChain = *fxChainOwner;
    double sampleRate = 44100.0;
    /** Level, gain, pan and DC blocker before the chain; output gain and the audition after it. */
    SamplerOutputStage outputStage;
    /** The sample whose loop the loop finder plays (-1: none), and its playing. */
    std::atomic<int> auditionRequest { -1 };
    LoopAudition audition;
    /** The Scala tuning handed over by setMicrotonalTuning; null = equal temperament. */
    std::atomic<const MicrotonalTuning*> tuning { nullptr };

    // ---- Message thread ----
    /** Loads a bank and selects its first preset (in the file's order). On failure returns false with `error` set; the
        layer keeps the bank, path, zones and samples that still play. Thread: message. Allocates. */
    bool loadSF2 (const juce::File& file, juce::String& error);
    /** Makes preset `index` of the bank the layer's sound (out-of-range ignored). Thread: message. */
    void selectPreset (int index);
    /** Empties the layer (bank, samples, zones). Thread: message. */
    void createNewPreset (const juce::String& name);
    /** Appends an empty preset (name, bank and program limited to 0..127) and makes it the
        current one: the voices stop and the zone list empties; the bank's samples and other
        presets stay. Returns its index. Thread: message. */
    int addEmptyPreset (const juce::String& name, int bank, int program);
    /** Appends every sample and preset of `source` to the layer's bank, the presets renumbered
        into `bank` and programs from `program` (limited to 0..127). The current preset, zones and
        samples stay. Returns the index of the last merged preset, or -1 with `error` set ("SF2
        contains no presets"). Thread: message. Allocates. */
    int mergeBank (const SF2Parser& source, int bank, int program, juce::String* error = nullptr);
    /** The message-thread part of mergeBank, with a plan made by SF2Merge::prepare (which may run
        on a worker): pool, preset list and publication under the layer's lock, published once. */
    int installMerge (SF2Merge::Plan&& plan, int bank, int program);
    /** Hands the tuning (null = equal temperament) to the layer and its voices, which read it at
        their next pitch update. Thread: message. */
    void setMicrotonalTuning (const MicrotonalTuning* t) noexcept { tuning.store (t, std::memory_order_release); }
    /** Rebuilds a sample's playback buffer from its audio and publishes it (inside a PublishBatch:
        when the batch ends). Thread: message. */
    void rebakeLoop (LoadedSample& s);
    /** Zone list edits; each publishes the new list. Thread: message. */
    void addZone (const SF2Zone& z);
    /** Inserts `z` before position `index` (limited to 0..size). */
    void insertZone (int index, const SF2Zone& z);
    void removeZone (int index);
    void updateZone (int index, const SF2Zone& z);
    void restoreZoneSnapshot (const std::vector<SF2Zone>& zones);
    /** Decides whether the layer envelope stands in for the zones' own envelopes. Thread: message. */
    void adopterEnveloppeDesZones() { env.adoptZones (layerZones); }
    /** Asks the audio thread to stop every voice at once and empty the held-note stack at the top
        of its next block. Thread: any. */
    void requestAllNotesOff() noexcept { allNotesOffRequest.request(); }
    /** Publishes the current zone and sample lists to the audio thread (inside a PublishBatch:
        only notes that a publication is due). Thread: message. */
    void publish();

    /** Holds back the publications of a run of edits (a layer being read from a file): while one
        lives, `rebakeLoop` only marks its sample and `publish` only notes that it is due; when
        the outermost batch ends, each marked sample is baked once and the lists are published
        once. Thread: message. */
    class PublishBatch
    {
    public:
        explicit PublishBatch (SamplerEngine& l) : layer (l) { layer.openPublishBatch(); }
        ~PublishBatch() { layer.closePublishBatch(); }

    private:
        SamplerEngine& layer;
        JUCE_DECLARE_NON_COPYABLE (PublishBatch)
    };
    /** The batch of a run of edits that spans several calls, such as a drag on the zone map
        (opened at the press, closed at the release, so the gesture publishes once); each open
        takes one close. PublishBatch is the scoped form. Thread: message. */
    void openPublishBatch();
    void closePublishBatch();
    /** How many play sets this layer has published so far. Thread: message. */
    uint64_t numPublished() const noexcept { return handover.numPublished(); }
    /** Frees play sets and buffers that the audio thread and the voices have let go of.
        Thread: message (call from a timer; publish calls it too). */
    void collectGarbage() { handover.collectGarbage(); }
    /** True when the bank holds a preset or the zone list is not empty. Thread: message. */
    bool hasSoundSource() const noexcept { return ! parser.presets.empty() || ! layerZones.empty(); }
    /** Buffers retired but still held by a voice or a play set (for tests). Thread: message. */
    size_t numRetainedBuffers() const noexcept { return handover.numRetainedBuffers(); }
    /** Keeps a buffer that left the layer's lists until no play set or voice holds it. Thread: message. */
    void keepUntilReleased (const std::shared_ptr<const PlaybackBuffer>& b) { handover.retire (b); }

    // ---- Sample edits, audio files and instrument imports (see SampleEdits, SampleImport,
    //      SampleBundleExport, AkpImporter, SfzImporter). Thread: message. Allocate. ----
    void setLoopEdit (int sample, int start, int end, int crossfade, bool loopOn) { SampleEdits::setLoopEdit (*this, sample, start, end, crossfade, loopOn); }
    void setLoopXfadeCurve (int sample, int curve) { SampleEdits::setLoopXfadeCurve (*this, sample, curve); }
    void setSampleRange (int sample, int start, int end) { SampleEdits::setSampleRange (*this, sample, start, end); }
    void processDCOffset (int sample, int start, int end) { SampleEdits::processDCOffset (*this, sample, start, end); }
    void processNormalize (int sample, int start, int end) { SampleEdits::processNormalize (*this, sample, start, end); }
    void processTrim (int sample, int start, int end) { SampleEdits::processTrim (*this, sample, start, end); }
    int importSampleFile (const juce::File& file, juce::String* error = nullptr) { return SampleImport::importSampleFile (*this, file, error); }
    bool reloadSampleFromFile (int sample, const juce::File& file) { return SampleImport::reloadSampleFromFile (*this, sample, file); }
    bool replaceSample (int sample, const juce::File& file) { return SampleImport::replaceSample (*this, sample, file); }
    void restoreSample (int sample, const LoadedSample& saved) { SampleImport::restoreSample (*this, sample, saved); }
    SampleBundleExport::Result exportSamplesForBundle (const juce::File& folder, const juce::String& prefix)
    {
        return SampleBundleExport::exportSamplesForBundle (*this, folder, prefix);
    }
    bool importAKP (const juce::File& file, juce::String* error = nullptr) { return AkpImporter::importAKP (*this, file, error); }
    bool importSFZ (const juce::File& sfz, juce::String* error = nullptr) { return SfzImporter::importSFZ (*this, sfz, error); }

    /** Rate and largest block: the synthesiser's rate, the effect chain, the modulation states,
        the working MIDI buffer. Thread: message, audio stopped. Allocates. */
    void prepare (double sampleRate, int maxBlockSize);

    // ---- Audio thread ----
    /** True when the last published lists give the layer something to play (a preset in its bank
        or a zone). Thread: any (atomic, set by publish). */
    bool isInUse() const noexcept { return handover.isInUse(); }
    /** Renders one block of the zone-filtered MIDI into `buffer` (cleared by the caller), runs the
        layer gain, pan, effect chain, output gain and the loop audition. A block longer than the
        prepared size is rendered in pieces. Thread: audio. */
    void processBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi);
    /** The configure callback of the voices: chooses and loads zones for a starting note. Thread: audio. */
    void configureVoice (OndavellVoice* voice, int key, int velocity);
    /** The play set the audio thread took for the current block. Thread: audio. */
    const SamplerPlaySet* currentPlaySet() const noexcept { return handover.current(); }

private:
    void rebuildVoices();
    /** Empties layerSamples; their decoded audio goes to DeferredRelease. */
    void releaseSamples();
    void stopVoicesForRebuild();

    SamplerHandover handover;
    AudioRequest allNotesOffRequest;
    ReleaseTriggers releaseTriggers;
    int maxBlock = 0;

    JUCE_DECLARE_NON_COPYABLE (SamplerEngine)
};
