/*
 * Reads the catalogue list and downloads packs over HTTP, with both paths ending in one transfer
 * loop. Addresses are parsed into an origin, and each hop, redirects included, must share the
 * origin of the stored root before a connection is opened. While a transfer runs, a second thread
 * waits for its deadline; that thread and a cancelling caller both act through the stream pointer
 * published under the mutex, so the pointer is withdrawn before the stream is destroyed. Failures
 * are written to one shared reason, which the next transfer clears as it starts.
 */
#include "online/ClientSite.h"
#include "core/settings/PluginSettings.h"
#include "library/OvakpackFormat.h"
#include <juce_cryptography/juce_cryptography.h>
#include <condition_variable>
#include <thread>

namespace
{
// The scheme, host and port of an address; `rest` is what follows them (path, query).
struct Origin
{
    juce::String scheme, hote, rest;
    int port = 0;
    bool isValid = false;

    // Two addresses that both failed to parse are not equal, so a malformed address cannot match a
    // malformed root.
    bool sameAs (const Origin& o) const
    {
        return isValid && o.isValid && scheme == o.scheme && hote == o.hote && port == o.port;
    }
    juce::String texte() const
    {
        const bool defaultPort = (scheme == "http" && port == 80) || (scheme == "https" && port == 443);
        return scheme + "://" + hote + (defaultPort ? juce::String() : ":" + juce::String (port));
    }
};

Origin origine (const juce::String& url)
{
    Origin o;
    for (auto p = url.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p <= ' ' || *p == 0x7f)
            return o;   // no blanks nor control characters anywhere
    const int sep = url.indexOf ("://");
    if (sep <= 0)
        return o;
    o.scheme = url.substring (0, sep).toLowerCase();
    if (o.scheme != "http" && o.scheme != "https")
        return o;
    const auto apres = url.substring (sep + 3);
    // The authority ends at the earliest of the four delimiters, or at the end of the text when
    // there is none. A backslash counts too, so it can never become part of the host.
    int endAt = apres.length();
    for (auto c : { '/', '?', '#', '\\' })
        if (const int i = apres.indexOfChar (c); i >= 0)
            endAt = juce::jmin (endAt, i);
    const auto authority = apres.substring (0, endAt);
    o.rest = apres.substring (endAt);
    // An address carrying user information ("user@host") is refused rather than split.
    if (authority.isEmpty() || authority.containsChar ('@'))
        return o;

    juce::String port;
    // A bracketed IPv6 host contains colons itself, so the port is looked for only after the
    // closing bracket. The brackets stay in the host, which lets texte() rebuild a usable address.
    if (authority.startsWithChar ('['))
    {
        const int closing = authority.indexOfChar (']');
        if (closing < 0)
            return o;
        o.hote = authority.substring (0, closing + 1);
        const auto portPart = authority.substring (closing + 1);
        if (portPart.isNotEmpty() && ! portPart.startsWithChar (':'))
            return o;
        port = portPart.substring (1);
        if (portPart.isNotEmpty() && port.isEmpty())
            return o;
    }
    else
    {
        const int colon = authority.indexOfChar (':');
        o.hote = colon < 0 ? authority : authority.substring (0, colon);
        if (colon >= 0)
        {
            port = authority.substring (colon + 1);
            if (port.isEmpty())
                return o;
        }
    }
    o.hote = o.hote.toLowerCase();
    // No port means the scheme's default. Text that is not one to five digits leaves the port at
    // 0, which the range test below refuses; the length limit also keeps the conversion from
    // overflowing.
    if (port.isEmpty())
        o.port = o.scheme == "https" ? 443 : 80;
    else if (port.containsOnly ("0123456789") && port.length() <= 5)
        o.port = port.getIntValue();
    if (o.hote.isEmpty() || o.port <= 0 || o.port > 65535)
        return o;
    o.isValid = true;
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
class Watchdog
{
public:
    // The thread is started in the body, once the mutex, condition and flag it uses exist. It sets
    // expired before cancelling, so a transfer woken by the cancel already finds the cause. When
    // no stream is published at the deadline, the flag alone ends the transfer at its next check.
    Watchdog (ClientSite& c, int deadlineMs) : client (c)
    {
        fil = std::thread ([this, deadlineMs]
        {
            std::unique_lock<std::mutex> l (m);
            if (! cv.wait_for (l, std::chrono::milliseconds (deadlineMs), [this] { return finished; }))
            {
                expired = true;
                const std::lock_guard<std::mutex> v (client.verrou);
                if (client.courant != nullptr)
                    client.courant->cancel();
            }
        });
    }
    // Wakes the thread early and joins it, so a short transfer does not wait out its deadline and
    // the thread never outlives the client reference it holds.
    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> l (m);
            finished = true;
        }
        cv.notify_all();
        fil.join();
    }
    std::atomic<bool> expired { false };

private:
    ClientSite& client;
    std::mutex m;
    std::condition_variable cv;
    bool finished = false;
    std::thread fil;
};

ClientSite::Limit ClientSite::Limit::catalogue() { return { (juce::int64) 8 * 1024 * 1024, 60 * 1000, true }; }
ClientSite::Limit ClientSite::Limit::paquet() { return { OvakpackFormat::tailleMaximalePaquet, 30 * 60 * 1000, false }; }

bool ClientSite::sameOrigin (const juce::String& url, const juce::String& racine)
{
    return origine (url).sameAs (origine (racine));
}

ClientSite::ClientSite (std::function<bool()> stopCheck) : shouldStop (std::move (stopCheck)) {}
ClientSite::~ClientSite() = default;

juce::String ClientSite::rootSetting()
{
    return cleaned (PluginSettings::loadXml()->getStringAttribute ("siteRacine"));
}

// Stores the text without validating it; isValidRoot() is a separate question, and transfer()
// checks the root again before use.
bool ClientSite::setRoot (const juce::String& racine)
{
    return PluginSettings::setValeur ("siteRacine", cleaned (racine));
}

bool ClientSite::isValidRoot (const juce::String& racine)
{
    const auto o = origine (cleaned (racine));
    return o.isValid && o.rest.isEmpty();
}

juce::String ClientSite::reason() const
{
    const std::lock_guard<std::mutex> l (verrou);
    return lastReason;
}

void ClientSite::cancel()
{
    // The flag is set before the lock is taken, and transfer() publishes its stream before reading
    // the flag. Whichever comes first, either this call sees the stream or the transfer sees the
    // flag. Nothing here resets it, so a cancelled client stays cancelled.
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
    // The socket takes a bare IPv6 address: "[::1]" becomes "::1".
    if (hote.startsWithChar ('['))
        hote = hote.substring (1, hote.length() - 1);
    juce::StreamingSocket essai;
    if (essai.connect (hote, port, 3000))
        return "the server did not answer";
    return "no connection";
}

bool ClientSite::telecharger (const juce::String& url, const juce::File& cible, const Limit& limite,
                              const juce::String& expectedSha256)
{
    bool ok = false;
    {
        // A JUCE file output stream appends to an existing file, so an old one is removed first.
        // The inner block closes the stream before the file is hashed or deleted.
        cible.deleteFile();
        juce::FileOutputStream sortie (cible, 16384);
        const auto notWritten = [&sortie]
        { return "the download could not be written (" + sortie.getStatus().getErrorMessage() + ")"; };
        if (! sortie.openedOk())
        {
            fail (notWritten());
            return false;
        }
        ok = transfer (url, limite, sortie);
        // The last bytes may still sit in the 16 KB buffer, so a full disk can show only after
        // this flush.
        sortie.flush();
        if (ok && sortie.getStatus().failed())
        {
            fail (notWritten());
            ok = false;
        }
    }
    // The hash is taken from the file as written, not from the bytes in passing. A file that
    // cannot be read back hashes to an empty string and so counts as a mismatch.
    if (ok && expectedSha256.isNotEmpty() && sha256 (cible) != expectedSha256.trim().toLowerCase())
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
    const auto rootText = rootSetting();
    if (rootText.isEmpty())
        return fail (noRootReason), false;
    const auto racine = origine (rootText);
    if (! racine.isValid || racine.rest.isNotEmpty())
        return fail ("The catalogue address is not an http or https address."), false;

    // Declared outside the loop, so one deadline covers all the redirects together.
    Watchdog watchdog (*this, limite.deadlineMs);
    auto url = depart;
    for (int redirects = 0;; ++redirects)
    {
        const auto o = origine (url);
        if (! o.sameAs (racine))
            return fail ("outside the catalogue"), false;
        if (stopped() || watchdog.expired)
            return fail (watchdog.expired ? "timed out" : "stopped"), false;

        // Built for GET with automatic redirects off, so a 3xx answer comes back here and its
        // target passes the origin check at the top of the loop.
        juce::WebInputStream stream (juce::URL (url), false);
        stream.withConnectionTimeout (connectTimeoutMs).withNumRedirectsToFollow (0);
        {
            const std::lock_guard<std::mutex> l (verrou);
            courant = &stream;
        }
        const auto letGo = [this]
        {
            const std::lock_guard<std::mutex> l (verrou);
            courant = nullptr;
        };
        // cancel() may have come between the check above and the publication of the stream.
        if (cancelled)
            stream.cancel();

        const double debut = now();
        if (! stream.connect (nullptr))
        {
            letGo();
            if (watchdog.expired)
                return fail ("timed out"), false;
            const auto why = noAnswerReason (o.hote, o.port);
            if (why == "no connection" && now() - debut >= connectTimeoutMs - 1000)
                return fail ("timed out"), false;
            return fail (why), false;
        }
        const int statut = stream.getStatusCode();
        const auto responseHeaders = stream.getResponseHeaders();

        if (statut == 301 || statut == 302 || statut == 303 || statut == 307 || statut == 308)
        {
            letGo();
            const auto location = responseHeaders.getValue ("Location", {}).trim();
            if (location.isEmpty())
                return fail ("answered " + juce::String (statut)), false;
            // With a maximum of 5, five redirects are followed and a sixth redirect answer fails.
            if (redirects >= maxRedirects)
                return fail ("too many redirects"), false;
            // A path such as "/p/a" is put on the current origin. Other forms are kept as they
            // are, so "//h/a" or "a/b", having no scheme, is refused on the next turn.
            url = location.startsWithChar ('/') && ! location.startsWith ("//") ? o.texte() + location : location;
            continue;
        }
        if (statut == 0)
            return letGo(), fail (noAnswerReason (o.hote, o.port)), false;
        if (limite.any2xx ? (statut < 200 || statut > 299) : statut != 200)
            return letGo(), fail ("answered " + juce::String (statut)), false;

        // Stays -1 when the header is absent or not a plain number; the length check is then
        // skipped. At most 18 digits always fit in 64 bits.
        juce::int64 announced = -1;
        const auto longueur = responseHeaders.getValue ("Content-Length", {}).trim();
        if (longueur.isNotEmpty() && longueur.containsOnly ("0123456789") && longueur.length() < 19)
            announced = longueur.getLargeIntValue();
        if (announced > limite.bytes)
            return letGo(), fail ("too large"), false;

        juce::HeapBlock<char> tampon (65536);
        juce::int64 total = 0;
        double lastData = now();
        juce::String erreur;
        while (erreur.isEmpty())
        {
            if (stopped())
            {
                erreur = "stopped";
                break;
            }
            const int n = stream.read (tampon.get(), 65536);
            if (n <= 0)
                break;
            // Counted before writing, so the block that crosses the cap is not written; a body of
            // exactly the cap passes.
            total += n;
            lastData = now();
            if (total > limite.bytes)
                erreur = "too large";
            else if (! sortie.write (tampon.get(), (size_t) n))
            {
                erreur = "the download could not be written";
                if (auto* file = dynamic_cast<juce::FileOutputStream*> (&sortie))
                    erreur << " (" << file->getStatus().getErrorMessage() << ")";
            }
        }
        letGo();
        // The loop also ends without a reason when a read returns nothing, whether at the end of
        // the body or on an error. The deadline and stop tests come first because both cancel the
        // stream, which could otherwise pass for a network failure. A stream error after at least
        // 14 s without data is reported as a timeout, a quicker one as a cut.
        if (erreur.isEmpty())
        {
            if (watchdog.expired)
                erreur = "timed out";
            else if (stopped())
                erreur = "stopped";
            else if (stream.isError())
                erreur = now() - lastData >= connectTimeoutMs - 1000 ? "timed out" : "cut short";
            else if (announced >= 0 && total != announced)
                erreur = "cut short";
            else if (total == 0)
                erreur = "empty";
        }
        if (erreur.isNotEmpty())
            return fail (erreur), false;
        return true;
    }
}
