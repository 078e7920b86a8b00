#pragma once
#include "core/events/PollTicker.h"
#include "core/realtime/Handover.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Physique
{
/** Recorded fret noises: at most 64 mono sounds of at most 3 s, sorted by ascending length in
    seconds. Never changed once published. */
struct BanqueFrettes
{
    struct Son
    {
        std::vector<float> echantillons;   ///< the recording mixed down to mono
        float tauxEch = 44100.0f;          ///< the file's sample rate
        double duree() const noexcept { return (double) echantillons.size() / (double) tauxEch; }
    };
    std::vector<Son> sons;
    uint64_t numero = 0;   ///< publication order of the bank (1 for the first)

    static constexpr int maxSons = 64;
    static constexpr double maxSecondes = 3.0;
};
} // namespace Physique

/** Keeps the objects engine's fret-noise bank in step with the "FretNoises" folder of the
    product's documents. Every 3 s the timer reads only the folder's signature (names, sizes and
    modification times); when it changed, a worker thread decodes the files (bounded reads, at
    most 3 s each) into a new bank, which the message thread hands to the audio thread through a
    PublishedSlot. A replaced bank is freed on the message thread once the audio thread has
    reported a block in which no voice plays from it.
    Thread: construction, relire, publierPret, liberer and destruction on the message thread;
    prendre and signalerLecture on the audio thread; the decoding on its own worker. */
class ChargeurFrettes : private PollTicker::Client, private juce::AsyncUpdater
{
public:
    /** Queues the first scan (nothing is read here) and polls the folder every 3 s on the poll ticker. Built for a private
        processor (ConstructionPrivee), it reads the folder once here instead, with no timer. */
    ChargeurFrettes();
    ~ChargeurFrettes() override;

    /** Reads the folder's signature; when it changed, asks the worker for a new bank. */
    void relire();
    /** Publishes a bank the worker finished, then frees what no voice reads any more. */
    void publierPret();
    /** Frees the replaced banks that the audio thread no longer reads. */
    void liberer();

    /** Audio thread, top of block: the newest bank (null before the first publication). */
    const Physique::BanqueFrettes* prendre() noexcept;
    /** Audio thread, end of block: the oldest bank number read by a voice in this block (the
        taken bank's number when no voice reads an older one). */
    void signalerLecture (uint64_t plusAncien) noexcept { lectureMin.store (plusAncien, std::memory_order_release); }

    /** Message thread: the newest published bank, or null. */
    const Physique::BanqueFrettes* banquePubliee() const noexcept;
    /** Banks still held (the published one and those waiting to be freed). */
    size_t banquesRetenues() const noexcept { return banques.size(); }
    /** Whether `b` is still held by this loader. */
    bool retient (const Physique::BanqueFrettes* b) const noexcept;
    /** Waits until the worker has nothing left to decode (tests, at most `ms`). */
    bool attendre (int ms);

    /** The folder's listed files: audio extensions, files only, sorted by path ignoring case. */
    static juce::Array<juce::File> lister (const juce::File& dossier);
    /** The folder's signature: each file's name, size and modification time (ms), then ";". */
    static juce::String signatureDe (const juce::Array<juce::File>& fichiers);
    /** Decodes up to 64 readable files into a bank sorted by length; `arret` stops it early. */
    static std::unique_ptr<Physique::BanqueFrettes> construire (const juce::Array<juce::File>& fichiers,
                                                                juce::AudioFormatManager& formats,
                                                                const std::atomic<bool>* arret = nullptr);

    static constexpr int periodeMs = 3000;

private:
    bool frameTick() override;
    void handleAsyncUpdate() override;
    class Decodeur;

    juce::AudioFormatManager formats;   ///< used by the worker only
    PublishedSlot<const Physique::BanqueFrettes*> slot;
    std::vector<std::unique_ptr<Physique::BanqueFrettes>> banques;   ///< the published bank and those waiting to be freed
    juce::String signature;
    uint64_t compteur = 0;
    std::atomic<uint64_t> lectureMin { 0 };
    bool premierScan = true;

    std::mutex verrou;   ///< between the message thread and the worker only
    juce::Array<juce::File> demande;
    bool demandeEnAttente = false, occupe = false;
    std::unique_ptr<Physique::BanqueFrettes> pret;
    std::unique_ptr<Decodeur> decodeur;

    JUCE_DECLARE_NON_COPYABLE (ChargeurFrettes)
};
