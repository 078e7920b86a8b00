/*
 * Loads previews and cover pictures on a worker and hands the results back to the message thread.
 * A request copies its inputs into a job; the job reads or downloads the file, decodes it, then
 * posts a delivery that updates the key lists and calls the owner's callback. The maps and lists
 * are touched on the message thread alone, so they need no lock. A shared flag, cleared by the
 * destructor, silences deliveries that are still queued and may outlive the object.
 */
#include "online/ApercusSons.h"
#include "online/ClientSite.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>
#include <algorithm>
#include <sys/stat.h>

namespace
{
// What one preview download may take: a 200 answer, whole, under the preview cap.
ClientSite::Limit limitePreview() { return { ApercusSons::tailleMaxApercu, 120 * 1000, false }; }

// Makes the folder (and its parents) and keeps it private to the user.
void dossierPrive (const juce::File& d)
{
    // The mode is set on each call, so a folder that already existed with wider rights is narrowed
    // too.
    d.createDirectory();
    ::chmod (d.getFullPathName().toRawUTF8(), 0700);
}
} // namespace

ApercusSons::ApercusSons() : ApercusSons (dossierUtilisateur()) {}

ApercusSons::ApercusSons (const juce::File& dossierCache)
    : cache (dossierCache), vivant (std::make_shared<std::atomic<bool>> (true))
{
    // Queued first, so the trim is over before the first requested job writes to the folder, and
    // building the service does not wait for the disk.
    travailleur.submit ({}, [d = cache] (const std::atomic<bool>&)
    {
        dossierPrive (d);
        tailler (d, tailleMaxCache);
    }, JobRunner::Result::leavesStateAlone);
}

ApercusSons::~ApercusSons()
{
    // A download under way sees the flag and ends; the worker is joined when it goes.
    *vivant = false;
}

juce::String ApercusSons::cle (const juce::String& nom, int numero) { return nom + "#" + juce::String (numero); }

juce::File ApercusSons::dossierUtilisateur()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".cache/Tactivane/Previews");
}

juce::File ApercusSons::fichierCache (const juce::File& dossier, const juce::String& k)
{
    // The "#" is replaced before the name is made legal, so take 2 of "Pad" is stored as
    // "Pad_2.wav".
    return dossier.getChildFile (juce::File::createLegalFileName (k.replace ("#", "_")) + ".wav");
}

void ApercusSons::tailler (const juce::File& dossier, juce::int64 maximum)
{
    auto fichiers = dossier.findChildFiles (juce::File::findFiles, false);
    juce::int64 total = 0;
    for (const auto& f : fichiers)
        total += f.getSize();
    std::sort (fichiers.begin(), fichiers.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getLastModificationTime() < b.getLastModificationTime(); });
    for (const auto& f : fichiers)
    {
        // Oldest files go first and the loop stops as soon as the rest fits: with 520 MB held, a
        // 500 MB limit and an oldest file of 30 MB, that one file is deleted.
        if (total <= maximum)
            break;
        // The size is read before the deletion, after which it would be lost. A file that cannot
        // be deleted still counts, so the next oldest is tried.
        const auto taille = f.getSize();
        if (f.deleteFile())
            total -= taille;
    }
}

std::vector<float> ApercusSons::pics (const juce::AudioBuffer<float>& audio, int n)
{
    std::vector<float> p ((size_t) nombrePics, 0.0f);
    n = juce::jmin (n, audio.getNumSamples());
    if (n <= 0)
        return p;
    // A tiny floor instead of zero keeps the division below defined for a silent file, whose peaks
    // all stay 0.
    float m = 1.0e-6f;
    for (int i = 0; i < nombrePics; ++i)
    {
        // The product is taken in 64 bits because i * n can pass the int range on long files. With
        // n = 960 each bin has 10 samples; with n = 10, bin 0 would run from 0 to 0, so its end is
        // pushed to 1. The start stays below n, so the widened bin never reads past the end.
        const auto debut = (int) ((juce::int64) i * n / nombrePics);
        auto fin = (int) ((juce::int64) (i + 1) * n / nombrePics);
        fin = juce::jmax (fin, debut + 1);
        float pic = 0.0f;
        for (int c = 0; c < audio.getNumChannels(); ++c)
            pic = juce::jmax (pic, audio.getMagnitude (c, debut, fin - debut));
        p[(size_t) i] = pic;
        m = juce::jmax (m, pic);
    }
    for (auto& v : p)
        v /= m;
    return p;
}

ApercusSons::Apercu ApercusSons::decoder (const juce::File& fichier, bool garderAudio)
{
    Apercu a;
    if (! fichier.existsAsFile())
        return a;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> lecteur (formats.createReaderFor (fichier));
    if (lecteur == nullptr || lecteur->lengthInSamples <= 0 || lecteur->sampleRate <= 0.0)
        return a;
    const int canaux = juce::jmax (1, (int) lecteur->numChannels);
    // The minimum is taken in 64 bits before narrowing to int. At 48000 Hz the cap is 5,760,000
    // samples, and a longer file is cut there, so duree gives the decoded part and not the file's
    // full length.
    const auto n = (int) juce::jmin (lecteur->lengthInSamples, (juce::int64) (lecteur->sampleRate * dureeMaximale));
    juce::AudioBuffer<float> tampon (canaux, n);
    tampon.clear();
    lecteur->read (&tampon, 0, n, 0, true, true);
    a.duree = n / lecteur->sampleRate;
    a.pics = pics (tampon, n);
    if (garderAudio)
    {
        // The buffer is moved out last, once pics() has read it.
        a.audio = std::move (tampon);
        a.frequence = lecteur->sampleRate;
    }
    a.ok = true;
    return a;
}

juce::Rectangle<int> ApercusSons::carre (int w, int h)
{
    // A 300 x 200 picture gives a side of 200 starting at x = 50, y = 0.
    const int cote = juce::jmin (w, h);
    return { (w - cote) / 2, (h - cote) / 2, cote, cote };
}

juce::Rectangle<float> ApercusSons::recadrage (float w, float h, juce::Point<float> coin, float zoom, int largeur, int hauteur)
{
    // Zoom is held within 0.05 to 1, so the crop is never empty nor wider than the picture. For a
    // 1000 x 800 picture, corner (0.8, 0.5), zoom 0.5 and a 300 x 60 strip, the crop is 500 wide
    // and 60 * 500 / 300 = 100 high; x = 800 is pulled back to 500 so that the right edge fits,
    // and y stays 400.
    const float z = zoom < 0.05f ? 0.05f : juce::jmin (zoom, 1.0f);
    const float sw = z * w;
    const float sh = juce::jmin ((float) hauteur * sw / (float) juce::jmax (1, largeur), h);
    const float x = coin.x * w, y = coin.y * h;
    return { x < 0 ? 0.0f : juce::jmin (x, w - sw), y < 0 ? 0.0f : juce::jmin (y, h - sh), sw, sh };
}

const ApercusSons::Apercu* ApercusSons::apercu (const juce::String& k) const
{
    const auto i = apercus.find (k);
    return i == apercus.end() ? nullptr : &i->second;
}

void ApercusSons::poster (std::shared_ptr<std::atomic<bool>> v, std::function<void()> livraison)
{
    juce::MessageManager::callAsync ([v, l = std::move (livraison)]
    {
        // The flag is tested here, on the message thread where the service is also destroyed, so
        // it cannot go away between the test and the delivery. The captured this must not be used
        // before this test.
        if (*v)
            l();
    });
}

void ApercusSons::demander (const juce::String& nom, const Prise& prise, bool pourJouer)
{
    const auto k = cle (nom, prise.numero);
    // A request to play passes even when the key is cached, because the cached entry holds peaks
    // and no samples.
    if (! pourJouer && (apercus.count (k) > 0 || enCours.contains (k) || echecs.contains (k)))
        return;
    enCours.addIfNotAlreadyThere (k);
    // The job works on its copies and on static functions; this is captured just to be passed on
    // to the delivery.
    travailleur.submit ({}, [this, v = vivant, k, prise, pourJouer, d = cache] (const std::atomic<bool>&)
    {
        // A relative path gives an empty File, which decoder() reports as not ok, so the take ends
        // up among the failures.
        juce::File source (prise.fichier.isNotEmpty() && juce::File::isAbsolutePath (prise.fichier) ? juce::File (prise.fichier)
                                                                                                      : juce::File());
        bool telecharge = false;
        if (prise.fichier.isEmpty() && prise.url.isNotEmpty())
        {
            dossierPrive (d);
            source = fichierCache (d, k);
            if (! source.existsAsFile())
            {
                // The predicate turns true when the destructor clears the flag, which lets a
                // download stop early.
                ClientSite client ([v] { return ! *v; });
                // The body goes to a ".part" name and is renamed once complete, so the
                // existsAsFile() test above does not take a half-written file for a cached one.
                const auto part = d.getNonexistentChildFile ("." + source.getFileNameWithoutExtension(), ".part", false);
                if (client.telecharger (prise.url, part, limitePreview()) && part.moveFileTo (source))
                    telecharge = true;
                // After a successful move nothing is left under this name; after a failure this
                // removes the partial body.
                part.deleteFile();
            }
        }
        auto a = std::make_shared<Apercu> (decoder (source, pourJouer));
        a->cle = k;
        if (! a->ok && (telecharge || source.isAChildOf (d)))
            source.deleteFile();   // a cached body that is no audio is not kept
        poster (v, [this, a]
        {
            enCours.removeString (a->cle);
            if (a->ok)
            {
                auto& c = apercus[a->cle];
                // The entry is reset and filled field by field so that the samples are left out:
                // the map would otherwise keep up to two minutes of audio per take.
                c = Apercu();
                c.cle = a->cle;
                c.pics = a->pics;
                c.duree = a->duree;
                c.ok = true;
                echecs.removeString (a->cle);
            }
            else
                echecs.addIfNotAlreadyThere (a->cle);
            // Called for failures too, with ok false, and after the lists are updated, so the
            // callback can already query apercu() and aEchoue().
            if (surApercu)
                surApercu (*a);
        });
    }, JobRunner::Result::leavesStateAlone);
}

void ApercusSons::demanderVignette (const juce::String& nom, const juce::File& image)
{
    if (image.getFullPathName().isEmpty())
        return;
    // With the modification time in the key, a picture replaced under the same path is asked for
    // again.
    const auto r = nom + "|" + image.getFullPathName() + "|" + juce::String (image.getLastModificationTime().toMilliseconds());
    if (vignettesDemandees.contains (r))
        return;
    // Recorded before the job runs, so repeated calls queue one job; a picture that fails to load
    // is not retried until its file changes.
    vignettesDemandees.add (r);
    travailleur.submit ({}, [this, v = vivant, nom, image] (const std::atomic<bool>&)
    {
        juce::Image vignette;
        const auto photo = juce::ImageFileFormat::loadFrom (image);
        if (photo.isValid())
        {
            vignette = juce::Image (juce::Image::ARGB, 96, 96, true);
            juce::Graphics g (vignette);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            const auto c = carre (photo.getWidth(), photo.getHeight());
            g.drawImage (photo, 0, 0, 96, 96, c.getX(), c.getY(), c.getWidth(), c.getHeight());
        }
        // A picture that could not be loaded is still delivered, as a null image, so the receiver
        // must test it.
        poster (v, [this, nom, vignette]
        {
            if (surVignette)
                surVignette (nom, vignette);
        });
    }, JobRunner::Result::leavesStateAlone);
}

void ApercusSons::demanderBandeau (const juce::String& k, const juce::File& image, juce::Point<float> coin, float zoom,
                                   int largeur, int hauteur)
{
    // Nothing remembers earlier strips: each call queues a job, and an unreadable picture or a
    // size of 0 delivers a null image.
    travailleur.submit ({}, [this, v = vivant, k, image, coin, zoom, largeur, hauteur] (const std::atomic<bool>&)
    {
        juce::Image bandeau;
        const auto photo = juce::ImageFileFormat::loadFrom (image);
        if (photo.isValid() && largeur > 0 && hauteur > 0)
        {
            const auto s = recadrage ((float) photo.getWidth(), (float) photo.getHeight(), coin, zoom, largeur, hauteur);
            bandeau = juce::Image (juce::Image::ARGB, largeur, hauteur, true);
            juce::Graphics g (bandeau);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            g.drawImage (photo, 0, 0, largeur, hauteur, juce::roundToInt (s.getX()), juce::roundToInt (s.getY()),
                         juce::roundToInt (s.getWidth()), juce::roundToInt (s.getHeight()));
        }
        poster (v, [this, k, bandeau]
        {
            if (surBandeau)
                surBandeau (k, bandeau);
        });
    }, JobRunner::Result::leavesStateAlone);
}
