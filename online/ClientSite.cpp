#include "online/ClientSite.h"
#include "core/settings/PluginSettings.h"
#include "library/OvakpackFormat.h"
#include <juce_cryptography/juce_cryptography.h>
#include <condition_variable>
#include <thread>

namespace
{
// The scheme, host and port of an address; `reste` is what follows them (path, query).
struct Origine
{
    juce::String schema, hote, reste;
    int port = 0;
    bool valide = false;

    bool memeQue (const Origine& o) const
    {
        return valide && o.valide && schema == o.schema && hote == o.hote && port == o.port;
    }
    juce::String texte() const
    {
        const bool portUsuel = (schema == "http" && port == 80) || (schema == "https" && port == 443);
        return schema + "://" + hote + (portUsuel ? juce::String() : ":" + juce::String (port));
    }
};

Origine origine (const juce::String& url)
{
    Origine o;
    for (auto p = url.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p <= ' ' || *p == 0x7f)
            return o;   // no blanks nor control characters anywhere
    const int sep = url.indexOf ("://");
    if (sep <= 0)
        return o;
    o.schema = url.substring (0, sep).toLowerCase();
    if (o.schema != "http" && o.schema != "https")
        return o;
    const auto apres = url.substring (sep + 3);
    int fin = apres.length();
    for (auto c : { '/', '?', '#', '\\' })
        if (const int i = apres.indexOfChar (c); i >= 0)
            fin = juce::jmin (fin, i);
    const auto autorite = apres.substring (0, fin);
    o.reste = apres.substring (fin);
    if (autorite.isEmpty() || autorite.containsChar ('@'))
        return o;

    juce::String port;
    if (autorite.startsWithChar ('['))
    {
        const int ferme = autorite.indexOfChar (']');
        if (ferme < 0)
            return o;
        o.hote = autorite.substring (0, ferme + 1);
        const auto suite = autorite.substring (ferme + 1);
        if (suite.isNotEmpty() && ! suite.startsWithChar (':'))
            return o;
        port = suite.substring (1);
        if (suite.isNotEmpty() && port.isEmpty())
            return o;
    }
    else
    {
        const int deuxPoints = autorite.indexOfChar (':');
        o.hote = deuxPoints < 0 ? autorite : autorite.substring (0, deuxPoints);
        if (deuxPoints >= 0)
        {
            port = autorite.substring (deuxPoints + 1);
            if (port.isEmpty())
                return o;
        }
    }
    o.hote = o.hote.toLowerCase();
    if (port.isEmpty())
        o.port = o.schema == "https" ? 443 : 80;
    else if (port.containsOnly ("0123456789") && port.length() <= 5)
        o.port = port.getIntValue();
    if (o.hote.isEmpty() || o.port <= 0 || o.port > 65535)
        return o;
    o.valide = true;
    return o;
}

juce::String cleaned (const juce::String& racine)
{
    auto r = racine.trim();
    while (r.endsWithChar ('/'))
        r = r.dropLastCharacters (1);
    return r;
}

double now() { return juce::Time::getMillisecondCounterHiRes(); }
} // namespace

// Ends the transfer in progress when its overall deadline passes.
class ChienDeGarde
{
public:
    ChienDeGarde (ClientSite& c, int deadlineMs) : client (c)
    {
        fil = std::thread ([this, deadlineMs]
        {
            std::unique_lock<std::mutex> l (m);
            if (! cv.wait_for (l, std::chrono::milliseconds (deadlineMs), [this] { return fini; }))
            {
                expire = true;
                const std::lock_guard<std::mutex> v (client.verrou);
                if (client.courant != nullptr)
                    client.courant->cancel();
            }
        });
    }
    ~ChienDeGarde()
    {
        {
            const std::lock_guard<std::mutex> l (m);
            fini = true;
        }
        cv.notify_all();
        fil.join();
    }
    std::atomic<bool> expire { false };

private:
    ClientSite& client;
    std::mutex m;
    std::condition_variable cv;
    bool fini = false;
    std::thread fil;
};

ClientSite::Limit ClientSite::Limit::catalogue() { return { (juce::int64) 8 * 1024 * 1024, 60 * 1000, true }; }
ClientSite::Limit ClientSite::Limit::paquet() { return { OvakpackFormat::tailleMaximalePaquet, 30 * 60 * 1000, false }; }

bool ClientSite::sameOrigin (const juce::String& url, const juce::String& racine)
{
    return origine (url).memeQue (origine (racine));
}

ClientSite::ClientSite (std::function<bool()> arret) : shouldStop (std::move (arret)) {}
ClientSite::~ClientSite() = default;

juce::String ClientSite::rootSetting()
{
    return cleaned (PluginSettings::loadXml()->getStringAttribute ("siteRacine"));
}

bool ClientSite::setRoot (const juce::String& racine)
{
    return PluginSettings::setValeur ("siteRacine", cleaned (racine));
}

bool ClientSite::isValidRoot (const juce::String& racine)
{
    const auto o = origine (cleaned (racine));
    return o.valide && o.reste.isEmpty();
}

juce::String ClientSite::reason() const
{
    const std::lock_guard<std::mutex> l (verrou);
    return lastReason;
}

void ClientSite::cancel()
{
    cancelled = true;
    const std::lock_guard<std::mutex> l (verrou);
    if (courant != nullptr)
        courant->cancel();
}

bool ClientSite::stopped() const
{
    return cancelled || (shouldStop && shouldStop());
}

void ClientSite::fail (const juce::String& texte)
{
    const std::lock_guard<std::mutex> l (verrou);
    lastReason = texte;
}

ClientSite::Lecture ClientSite::readCatalogue()
{
    Lecture l;
    juce::MemoryOutputStream corps;
    l.succeeded = transfer (rootSetting() + cataloguePath, Limit::catalogue(), corps);
    if (l.succeeded)
        l.texte = corps.toUTF8();
    else
        l.reason = reason();
    return l;
}

juce::String ClientSite::sha256 (const juce::File& fichier)
{
    juce::FileInputStream in (fichier);
    if (! in.openedOk())
        return {};
    return juce::SHA256 (in).toHexString().toLowerCase();
}

// Why a transfer got nothing: a server that takes the connection but never answers is told apart
// from one that cannot be reached by opening a plain connection to it again.
juce::String ClientSite::noAnswerReason (juce::String hote, int port) const
{
    if (stopped())
        return "stopped";
    if (hote.startsWithChar ('['))
        hote = hote.substring (1, hote.length() - 1);
    juce::StreamingSocket essai;
    if (essai.connect (hote, port, 3000))
        return "the server did not answer";
    return "no connection";
}

bool ClientSite::telecharger (const juce::String& url, const juce::File& cible, const Limit& limite,
                              const juce::String& attendu)
{
    bool ok = false;
    {
        cible.deleteFile();
        juce::FileOutputStream sortie (cible, 16384);
        if (! sortie.openedOk())
        {
            fail ("the download could not be written");
            return false;
        }
        ok = transfer (url, limite, sortie);
        sortie.flush();
        if (ok && sortie.getStatus().failed())
        {
            fail ("the download could not be written");
            ok = false;
        }
    }
    if (ok && attendu.isNotEmpty() && sha256 (cible) != attendu.trim().toLowerCase())
    {
        fail ("the pack does not match the catalogue's SHA-256");
        ok = false;
    }
    if (! ok)
        cible.deleteFile();
    return ok && cible.getSize() > 0;
}

bool ClientSite::transfer (const juce::String& depart, const Limit& limite, juce::OutputStream& sortie)
{
    fail ({});
    const auto texteRacine = rootSetting();
    if (texteRacine.isEmpty())
        return fail (noRootReason), false;
    const auto racine = origine (texteRacine);
    if (! racine.valide || racine.reste.isNotEmpty())
        return fail ("The catalogue address is not an http or https address."), false;

    ChienDeGarde chien (*this, limite.deadlineMs);
    auto url = depart;
    for (int saut = 0;; ++saut)
    {
        const auto o = origine (url);
        if (! o.memeQue (racine))
            return fail ("outside the catalogue"), false;
        if (stopped() || chien.expire)
            return fail (chien.expire ? "timed out" : "stopped"), false;

        juce::WebInputStream flux (juce::URL (url), false);
        flux.withConnectionTimeout (connectTimeoutMs).withNumRedirectsToFollow (0);
        {
            const std::lock_guard<std::mutex> l (verrou);
            courant = &flux;
        }
        const auto lacher = [this]
        {
            const std::lock_guard<std::mutex> l (verrou);
            courant = nullptr;
        };
        // cancel() may have come between the check above and the publication of the stream.
        if (cancelled)
            flux.cancel();

        const double debut = now();
        if (! flux.connect (nullptr))
        {
            lacher();
            if (chien.expire)
                return fail ("timed out"), false;
            const auto pourquoi = noAnswerReason (o.hote, o.port);
            if (pourquoi == "no connection" && now() - debut >= connectTimeoutMs - 1000)
                return fail ("timed out"), false;
            return fail (pourquoi), false;
        }
        const int statut = flux.getStatusCode();
        const auto entetes = flux.getResponseHeaders();

        if (statut == 301 || statut == 302 || statut == 303 || statut == 307 || statut == 308)
        {
            lacher();
            const auto lieu = entetes.getValue ("Location", {}).trim();
            if (lieu.isEmpty())
                return fail ("answered " + juce::String (statut)), false;
            if (saut >= maxRedirects)
                return fail ("too many redirects"), false;
            url = lieu.startsWithChar ('/') && ! lieu.startsWith ("//") ? o.texte() + lieu : lieu;
            continue;
        }
        if (statut == 0)
            return lacher(), fail (noAnswerReason (o.hote, o.port)), false;
        if (limite.any2xx ? (statut < 200 || statut > 299) : statut != 200)
            return lacher(), fail ("answered " + juce::String (statut)), false;

        juce::int64 annonce = -1;
        const auto longueur = entetes.getValue ("Content-Length", {}).trim();
        if (longueur.isNotEmpty() && longueur.containsOnly ("0123456789") && longueur.length() < 19)
            annonce = longueur.getLargeIntValue();
        if (annonce > limite.bytes)
            return lacher(), fail ("too large"), false;

        juce::HeapBlock<char> tampon (65536);
        juce::int64 total = 0;
        double derniereDonnee = now();
        juce::String erreur;
        while (erreur.isEmpty())
        {
            if (stopped())
            {
                erreur = "stopped";
                break;
            }
            const int n = flux.read (tampon.get(), 65536);
            if (n <= 0)
                break;
            total += n;
            derniereDonnee = now();
            if (total > limite.bytes)
                erreur = "too large";
            else if (! sortie.write (tampon.get(), (size_t) n))
                erreur = "the download could not be written";
        }
        lacher();
        if (erreur.isEmpty())
        {
            if (chien.expire)
                erreur = "timed out";
            else if (stopped())
                erreur = "stopped";
            else if (flux.isError())
                erreur = now() - derniereDonnee >= connectTimeoutMs - 1000 ? "timed out" : "cut short";
            else if (annonce >= 0 && total != annonce)
                erreur = "cut short";
            else if (total == 0)
                erreur = "empty";
        }
        if (erreur.isNotEmpty())
            return fail (erreur), false;
        return true;
    }
}
