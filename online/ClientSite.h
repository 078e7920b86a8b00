#pragma once
#include <juce_core/juce_core.h>
#include <atomic>
#include <functional>
#include <mutex>

/** The one client of the catalogue site: reads the catalogue list and downloads files, only from
    the site's root (the setting `siteRacine`: scheme, host and port, http or https).

    Every address is checked before it is opened: its scheme, host and port must be the root's.
    Redirects are followed here, by hand (at most maxRedirects), each target checked
    alike. A transfer has 15 s to connect, may go 15 s without data, has an overall deadline and a
    size cap (Limit), and compares the bytes received with `Content-Length`. Each failure leaves
    a reason in English: "no connection", "the server did not answer" (it took the connection and
    sent nothing), "timed out", "answered N", "too large", "cut short", "outside the catalogue",
    "too many redirects", and for a pack with a checksum "the pack does not match the catalogue's
    SHA-256".

    cancel() may be called from any thread: it ends a blocked transfer within about a second and
    makes every later one fail at once. Every other call runs on one worker thread at a time.
    Thread: worker (network and file I/O; allocates). */
class ClientSite
{
public:
    /** What one kind of transfer may take. */
    struct Limit
    {
        juce::int64 bytes = 0;     ///< largest body accepted
        int deadlineMs = 0;            ///< overall deadline of the transfer
        bool any2xx = false;       ///< any 2xx status is an answer (else only 200)

        /** The catalogue list: 8 MB, 60 s, any 2xx. */
        static Limit catalogue();
        /** A pack: the pack format's largest file, 30 min, 200 only. */
        static Limit paquet();
    };

    /** The answer of readCatalogue(). */
    struct Lecture
    {
        bool succeeded = false;   ///< a body of a 2xx answer arrived whole
        juce::String texte;     ///< that body as UTF-8 text
        juce::String reason;    ///< why not, when not
    };

    static constexpr const char* cataloguePath = "/api/public/onda-presets";
    static constexpr int connectTimeoutMs = 15000;
    static constexpr int maxRedirects = 5;

    /** `shouldStop` (may be empty) is asked between steps; true ends the transfer. */
    explicit ClientSite (std::function<bool()> shouldStop = {});
    ~ClientSite();

    /** The setting `siteRacine`, trimmed, without a trailing slash; empty by default. */
    static juce::String rootSetting();
    /** The reason a read gives when no catalogue address is set. */
    static constexpr const char* noRootReason = "No catalogue address is set.";
    /** Stores the setting `siteRacine` (the text trimmed, without a trailing slash). */
    static bool setRoot (const juce::String& racine);
    /** True when the text is an http or https root: scheme, host and optional port, no path. */
    static bool isValidRoot (const juce::String& racine);

    /** GET of the root + cataloguePath. With no root set nothing is requested and the read
        fails with "No catalogue address is set.". */
    Lecture readCatalogue();

    /** Downloads `url` into `cible` (written whole or deleted). True when a 200 answer of at
        least one byte arrived whole within the limit and, when `sha256` (hex) is given, its bytes
        have that SHA-256; else false with reason() telling why. */
    bool telecharger (const juce::String& url, const juce::File& cible, const Limit& limite,
                      const juce::String& sha256 = {});

    /** The SHA-256 of a file's bytes in lower-case hex; empty when it cannot be read. Thread: any. */
    static juce::String sha256 (const juce::File& fichier);

    /** True when both are valid http(s) addresses of one scheme, host and port (parsed, not
        compared as text). Thread: any. */
    static bool sameOrigin (const juce::String& url, const juce::String& racine);

    /** The reason of the last failure (empty after a success). */
    juce::String reason() const;

    /** Ends the current transfer within about a second, and every later one at once. Thread: any. */
    void cancel();

private:
    bool transfer (const juce::String& url, const Limit& limite, juce::OutputStream& sortie);
    bool stopped() const;
    juce::String noAnswerReason (juce::String hote, int port) const;
    void fail (const juce::String& texte);

    std::function<bool()> shouldStop;
    std::atomic<bool> cancelled { false };
    mutable std::mutex verrou;            // guards courant and lastReason
    juce::WebInputStream* courant = nullptr;
    juce::String lastReason;

    friend class Watchdog;
    JUCE_DECLARE_NON_COPYABLE (ClientSite)
};
