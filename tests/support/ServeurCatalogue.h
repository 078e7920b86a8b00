#pragma once
#include <juce_core/juce_core.h>

namespace testsupport
{
/** The local catalogue server (site/catalogue-server.py) on 127.0.0.1, started with --port 0 on a
    fresh folder of its own, stopped (its own process only) when this object goes. */
class ServeurCatalogue
{
public:
    /** `options` go to the server after its folder and port (e.g. --admin-password-file F). */
    explicit ServeurCatalogue (const juce::StringArray& options = {});
    ~ServeurCatalogue();

    /** True once the server printed its address. */
    bool pret() const { return racine.isNotEmpty(); }

    /** `--add PACK --name N` with further options; true when the script succeeded. */
    bool ajouter (const juce::File& pack, const juce::String& name, const juce::StringArray& options = {});

    /** Writes faults.json (path -> reply), read by the server at every request. */
    void fautes (const juce::String& json) const;

    /** The server's address of a path. */
    juce::String url (const juce::String& chemin) const { return racine + chemin; }

    juce::File dossier;     ///< the served folder
    juce::String racine;    ///< http://127.0.0.1:PORT

private:
    juce::ChildProcess processus;
};
} // namespace testsupport
