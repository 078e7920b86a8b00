/*
 * Keeps a bank of recorded noises in step with a folder, from directory listing to the pointer the
 * audio thread reads. relire compares the folder's signature with the last one and leaves a
 * request under verrou; the worker decodes it into pret and triggers an async update. publierPret
 * then numbers the bank, keeps ownership in banques and publishes only its raw address through the
 * slot. The audio thread reports back the oldest number it still reads, and liberer frees the
 * banks below it.
 */
#include "engines/physical/Frettes.h"
#include "core/realtime/ConstructionPrivee.h"
#include "core/settings/Produits.h"
#include "engines/common/AudioFileBounds.h"
#include <algorithm>
#include <cmath>

namespace
{
/** Rates and channel counts beyond these come only from a broken header. */
constexpr double tauxMax = 768000.0;
constexpr int canauxMax = 64;
} // namespace

/** The loader's worker: waits for a request, decodes it, hands the bank back. */
class ChargeurFrettes::Decodeur : public juce::Thread
{
public:
    explicit Decodeur (ChargeurFrettes& c) : juce::Thread ("FretNoises"), chargeur (c) {}
    ~Decodeur() override
    {
        // arret makes construire leave its file loop, the exit signal ends run, and notify wakes a
        // worker asleep in wait. A file being read is finished first, hence the long time limit.
        arret.store (true);
        signalThreadShouldExit();
        notify();
        stopThread (10000);
    }

    void run() override
    {
        while (! threadShouldExit())
        {
            juce::Array<juce::File> fichiers;
            {
                // Taking the request and raising occupe under one lock leaves no moment at which
                // attendre could see neither while work remains. occupe falls only on the next
                // pass, after the bank has been stored.
                std::lock_guard<std::mutex> l (chargeur.verrou);
                if (chargeur.demandeEnAttente)
                {
                    fichiers = chargeur.demande;
                    chargeur.demandeEnAttente = false;
                    chargeur.occupe = true;
                }
                else
                    chargeur.occupe = false;
            }
            // Only the worker writes occupe, so it reads it here without the lock.
            if (! chargeur.occupe)
            {
                // A notify sent between the unlock and this wait is not lost: the thread's event
                // stays signalled until a wait consumes it.
                wait (-1);
                continue;
            }
            auto banque = construire (fichiers, chargeur.formats, &arret);
            // Leaving here drops the bank, which arret may have cut short.
            if (threadShouldExit())
                return;
            {
                std::lock_guard<std::mutex> l (chargeur.verrou);
                // If the message thread has not yet collected the previous bank, that one is freed
                // here, unpublished.
                chargeur.pret = std::move (banque);
            }
            chargeur.triggerAsyncUpdate();
        }
    }

    std::atomic<bool> arret { false };

private:
    ChargeurFrettes& chargeur;
};

//==============================================================================
ChargeurFrettes::ChargeurFrettes()
{
    formats.registerBasicFormats();
    if (ConstructionPrivee::active())
    {
        // A private processor's loader reads the folder once, here, and never watches it.
        premierScan = false;
        // No worker exists yet, so formats and pret are used without the lock, and the bank is
        // published before the constructor returns.
        pret = construire (lister (Produits::sousDossier ("FretNoises")), formats);
        publierPret();
        return;
    }
    PollTicker::join (*this, periodeMs);
    triggerAsyncUpdate();   // the first scan, once the message loop runs
}

// The order matters. Leaving the ticker stops new requests, and the worker is joined before the
// pending update is cancelled because it could trigger another. The slot holds raw addresses into
// banques, so it is cleared first. Banks are freed here whatever lectureMin says: the audio thread
// must have stopped calling prendre.
ChargeurFrettes::~ChargeurFrettes()
{
    PollTicker::leave (*this);
    decodeur.reset();
    cancelPendingUpdate();
    slot.clearWhenStopped();
    banques.clear();
}

bool ChargeurFrettes::frameTick()
{
    // liberer runs on each tick, changed folder or not, because the audio thread's report may come
    // long after the publication.
    relire();
    liberer();
    return false;
}

void ChargeurFrettes::handleAsyncUpdate()
{
    // The same callback serves the first scan and the worker's finished banks. If a tick has
    // already scanned, premierScan is false and the folder is not read twice.
    if (premierScan)
        relire();
    publierPret();
}

juce::Array<juce::File> ChargeurFrettes::lister (const juce::File& dossier)
{
    juce::Array<juce::File> fichiers;
    if (! dossier.isDirectory())
        return fichiers;
    for (const auto& f : dossier.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
    {
        const auto ext = f.getFileExtension().toLowerCase();
        if (ext == ".wav" || ext == ".aif" || ext == ".aiff" || ext == ".flac")
            fichiers.add (f);
    }
    // Directory order is not guaranteed. Without the sort the signature could change while no file
    // did, and the choice of sounds under the 64 limit would vary.
    std::sort (fichiers.begin(), fichiers.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });
    return fichiers;
}

juce::String ChargeurFrettes::signatureDe (const juce::Array<juce::File>& fichiers)
{
    juce::String s;
    for (const auto& f : fichiers)
    {
        const juce::int64 taille = std::max<juce::int64> (0, f.getSize());
        const juce::int64 temps = f.getLastModificationTime().toMilliseconds();
        s << f.getFileName() << juce::String (taille) << juce::String (std::max<juce::int64> (0, temps)) << ";";
    }
    return s;
}

std::unique_ptr<Physique::BanqueFrettes> ChargeurFrettes::construire (const juce::Array<juce::File>& fichiers,
                                                                      juce::AudioFormatManager& formats,
                                                                      const std::atomic<bool>* arret)
{
    auto banque = std::make_unique<Physique::BanqueFrettes>();
    for (const auto& f : fichiers)
    {
        // The limit counts decoded sounds, not files, so a skipped file takes no place.
        if ((int) banque->sons.size() >= Physique::BanqueFrettes::maxSons || (arret != nullptr && arret->load()))
            break;
        std::unique_ptr<juce::AudioFormatReader> lecteur (formats.createReaderFor (f));
        if (lecteur == nullptr)
            continue;
        const double taux = lecteur->sampleRate;
        // Written as a negated range so that a rate that is not a number is rejected too.
        if (! (taux > 0.0 && taux <= tauxMax) || lecteur->lengthInSamples <= 0 || (int) lecteur->numChannels > canauxMax)
            continue;
        // A header that claims more frames than the file's bytes can hold is not a file to trust.
        const juce::int64 possible = audiofilebounds::boundedLength (*lecteur, f);
        if (possible < lecteur->lengthInSamples)
            continue;
        // At 44100 Hz the limit is 132300 frames; tauxMax keeps the product at 2304000 at most,
        // well inside an int. A rate of 0.2 Hz would give 0 frames and is skipped below.
        const int n = (int) std::min<juce::int64> (possible, (juce::int64) (taux * Physique::BanqueFrettes::maxSecondes));
        if (n <= 0)
            continue;
        const int c = lecteur->numChannels > 0 ? (int) lecteur->numChannels : 1;
        juce::AudioBuffer<float> tampon (c, n);
        tampon.clear();
        if (! lecteur->read (&tampon, 0, n, 0, true, c > 1))
            continue;
        Physique::BanqueFrettes::Son son;
        son.tauxEch = (float) taux;
        son.echantillons.assign ((size_t) n, 0.0f);
        // The mix is the mean of the channels: two channels at 0.8 give 0.4 + 0.4 = 0.8, so it
        // cannot exceed the loudest channel.
        const float k = 1.0f / (float) c;
        for (int ch = 0; ch < c; ++ch)
        {
            const float* x = tampon.getReadPointer (ch);
            for (int j = 0; j < n; ++j)
                son.echantillons[(size_t) j] += x[j] * k;
        }
        banque->sons.push_back (std::move (son));
    }
    // Ordered by seconds, not frames: 48000 frames at 96 kHz (0.5 s) come before 33075 at 44.1 kHz
    // (0.75 s). Equal lengths keep their path order.
    std::stable_sort (banque->sons.begin(), banque->sons.end(),
                      [] (const auto& a, const auto& b) { return a.duree() < b.duree(); });
    return banque;
}

void ChargeurFrettes::relire()
{
    premierScan = false;
    const auto fichiers = lister (Produits::sousDossier ("FretNoises"));
    auto nouvelle = signatureDe (fichiers);
    if (nouvelle == signature)
        return;
    // Stored before decoding, so files that fail to decode are not tried again until the folder
    // changes.
    signature = std::move (nouvelle);
    {
        // A newer listing overwrites one the worker has not taken yet; only the latest is decoded.
        std::lock_guard<std::mutex> l (verrou);
        demande = fichiers;
        demandeEnAttente = true;
    }
    if (decodeur == nullptr)
    {
        decodeur = std::make_unique<Decodeur> (*this);
        decodeur->startThread();
    }
    decodeur->notify();
}

void ChargeurFrettes::publierPret()
{
    std::unique_ptr<Physique::BanqueFrettes> banque;
    {
        std::lock_guard<std::mutex> l (verrou);
        banque = std::move (pret);
    }
    if (banque != nullptr)
    {
        // The number is set and ownership stored before the address is published, since the bank
        // must not change afterwards. Growth of banques moves the owning pointers, not the banks,
        // so p stays valid.
        banque->numero = ++compteur;
        const Physique::BanqueFrettes* p = banque.get();
        banques.push_back (std::move (banque));
        slot.publish (std::make_unique<const Physique::BanqueFrettes*> (p));
    }
    liberer();
}

void ChargeurFrettes::liberer()
{
    slot.collectGarbage();
    // A bank is freed once a block reported that every voice reads a newer one; the newest is kept.
    const uint64_t lu = lectureMin.load (std::memory_order_acquire);
    // This also protects end() - 1 below, which needs at least one element.
    if (banques.size() <= 1)
        return;
    // With banks 1, 2 and 3 held and lu = 2, only bank 1 goes. Before the first report lu is 0 and
    // nothing is freed.
    banques.erase (std::remove_if (banques.begin(), banques.end() - 1,
                                   [lu] (const std::unique_ptr<Physique::BanqueFrettes>& b) { return b->numero < lu; }),
                   banques.end() - 1);
}

const Physique::BanqueFrettes* ChargeurFrettes::prendre() noexcept
{
    const Physique::BanqueFrettes* const* p = slot.acquire();
    return p != nullptr ? *p : nullptr;
}

const Physique::BanqueFrettes* ChargeurFrettes::banquePubliee() const noexcept
{
    const Physique::BanqueFrettes* const* p = slot.latestPublished();
    return p != nullptr ? *p : nullptr;
}

bool ChargeurFrettes::retient (const Physique::BanqueFrettes* b) const noexcept
{
    for (const auto& x : banques)
        if (x.get() == b)
            return true;
    return false;
}

// True means that the worker has stored its result in pret, not that it is published; publierPret
// must still run. False means the time ran out.
bool ChargeurFrettes::attendre (int ms)
{
    const auto fin = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (juce::Time::getMillisecondCounter() < fin)
    {
        {
            std::lock_guard<std::mutex> l (verrou);
            if (! demandeEnAttente && ! occupe)
                return true;
        }
        juce::Thread::sleep (2);
    }
    return false;
}
