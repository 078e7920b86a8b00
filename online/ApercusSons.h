#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>
#include "core/events/JobRunner.h"
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

/** The sound browser's worker for what is slow to make: the preview of a demo take (read from
    the disk or fetched from the catalogue site, decoded, reduced to 96 peaks and, when asked,
    handed over for playing), the 96 x 96 thumbnail of a cover and the card's strip cut from it.

    Every request is one job on a single worker thread, run in the order asked; with nothing asked
    the worker sleeps (it never wakes to look for work), and no job touches the instrument's state.
    A job touches only the copies it was queued with; its result comes back to the message thread
    through an asynchronous call that does nothing once the service is gone.

    Downloaded previews are kept in the cache folder (~/.cache/Tactivane/Previews, private to the
    user): a download goes to a fresh name of its own and is moved in only when the site answered
    200 with the whole announced body under tailleMaxApercu; a cached file that does not decode
    is deleted. The folder is trimmed to tailleMaxCache, oldest first, when the service is built.
    A take that failed is not asked for again for its waveform until oublierEchecs().

    Thread: every public operation and every callback on the message thread. */
class ApercusSons
{
public:
    /** One take of a sound: a preview file on the disk, or its address on the site. */
    struct Prise
    {
        int numero = 1;
        juce::String fichier;   ///< full path; empty for a catalogue take
        juce::String url;       ///< used only when fichier is empty
    };

    /** One delivered preview. */
    struct Apercu
    {
        juce::String cle;
        std::vector<float> pics;          ///< 96 peaks, the largest 1; empty when not decoded
        double duree = 0.0;               ///< decoded seconds, at most dureeMaximale
        juce::AudioBuffer<float> audio;   ///< the samples, only when asked for playing
        double frequence = 0.0;
        bool ok = false;
    };

    static constexpr int nombrePics = 96;
    static constexpr double dureeMaximale = 120.0;
    static constexpr juce::int64 tailleMaxApercu = (juce::int64) 64 * 1024 * 1024;
    static constexpr juce::int64 tailleMaxCache = (juce::int64) 500 * 1024 * 1024;

    /** The service on the user's cache folder. */
    ApercusSons();
    /** The service on another cache folder (tests). */
    explicit ApercusSons (const juce::File& dossierCache);
    ~ApercusSons();

    std::function<void (const Apercu&)> surApercu;
    std::function<void (const juce::String&, const juce::Image&)> surVignette;
    std::function<void (const juce::String&, const juce::Image&)> surBandeau;

    /** The key of a take: the sound's name, "#", the take's number. */
    static juce::String cle (const juce::String& nom, int numero);

    /** Asks for one take's preview. For the waveform only (pourJouer false) nothing is queued when
        the key is cached, pending or failed; to play it, a job is always queued. */
    void demander (const juce::String& nom, const Prise& prise, bool pourJouer);
    /** Asks for a cover's thumbnail, once per name, path and modification time. */
    void demanderVignette (const juce::String& nom, const juce::File& image);
    /** Asks for a largeur x hauteur strip of the picture: `coin` is the crop's top-left corner and
        `zoom` its width, as fractions of the picture. */
    void demanderBandeau (const juce::String& cle, const juce::File& image, juce::Point<float> coin, float zoom,
                          int largeur, int hauteur);

    /** The cached waveform of a key (no audio); nullptr when none. */
    const Apercu* apercu (const juce::String& cle) const;
    bool enAttente (const juce::String& cle) const { return enCours.contains (cle); }
    bool aEchoue (const juce::String& cle) const { return echecs.contains (cle); }
    /** Forgets the failed keys, so their waveforms are asked for again. */
    void oublierEchecs() { echecs.clear(); }

    /** The user's preview cache folder. */
    static juce::File dossierUtilisateur();
    /** The cached file of a key in a folder. */
    static juce::File fichierCache (const juce::File& dossier, const juce::String& cle);
    /** Deletes the oldest files of the folder until it holds at most `maximum` bytes. */
    static void tailler (const juce::File& dossier, juce::int64 maximum);

    /** The peaks of the first n samples: nombrePics bins, each at least one sample, divided by the
        largest peak (at least 1e-6). */
    static std::vector<float> pics (const juce::AudioBuffer<float>& audio, int n);
    /** Decodes a file's first dureeMaximale seconds; ok false when it does not decode. */
    static Apercu decoder (const juce::File& fichier, bool garderAudio);
    /** The centred square of a w x h picture. */
    static juce::Rectangle<int> carre (int w, int h);
    /** The source rectangle of a strip, before rounding. */
    static juce::Rectangle<float> recadrage (float w, float h, juce::Point<float> coin, float zoom, int largeur, int hauteur);

private:
    /** Runs the delivery on the message thread while the service lives. */
    static void poster (std::shared_ptr<std::atomic<bool>> vivant, std::function<void()> livraison);

    juce::File cache;
    std::shared_ptr<std::atomic<bool>> vivant;
    std::map<juce::String, Apercu> apercus;
    juce::StringArray enCours, vignettesDemandees, echecs;
    /** Declared last: joined before anything a job reaches goes. */
    JobRunner travailleur { "ApercusSons" };

    JUCE_DECLARE_NON_COPYABLE (ApercusSons)
};
