// ondavell-site: the catalogue service from the command line, in the current HOME.
//   sync          one start of the service: delivered sounds, catalogue read, synchronisation;
//                 ends with 1 when a sound could not be installed (a delivered one included)
//   get NAME      installs one catalogue sound on demand
//   root [URL]    shows or sets the catalogue's root address (setting siteRacine)
//   publish PRESET.xml [--password-stdin] [--limit S] [--replace]
//                 checks a sound, renders its missing take previews and publishes it with the
//                 site project's upload script (the admin password read from standard input);
//                 a name published by another developer is replaced only with --replace
#include "online/ClientSite.h"
#include "online/NomSon.h"
#include "online/SonsDuSite.h"
#include "online/publication/PublishRun.h"
#include "online/publication/EtatsDev.h"
#include "online/publication/PublishChecks.h"
#include "core/settings/Produits.h"
#include "instrument/operations/PreviewRender.h"
#include "library/DemoTakes.h"
#include <iostream>
#include <string>
#include <juce_events/juce_events.h>
#include <cstdio>

namespace
{
void ligne (const juce::String& texte)
{
    std::printf ("%s\n", texte.toRawUTF8());
    std::fflush (stdout);
}

// Starts the service on the user's folders and waits for its first read and synchronisation.
void demarrer (SonsDuSite& service)
{
    service.attenteAuDepartMs = 0;
    service.suivi = ligne;
    service.lancer (Produits::sousDossier ("Presets"), Produits::sousDossier ("Samples"),
                    Produits::donnees().getChildFile ("sons-du-site.xml"));
    while (! service.premierTourFini())
        juce::Thread::sleep (20);
    const int etat = service.etat();
    ligne ("catalogue: " + juce::String (etat == 1 ? "read" : "unreachable") + " (state " + juce::String (etat) + ", "
           + juce::String (service.listeDuSite().size()) + " sounds)");
}

// A sound the synchronisation could not install keeps its reason: the run then ends with 1,
// naming each one, so a script sees that the catalogue is not all in place.
int synchronise()
{
    SonsDuSite service;
    demarrer (service);
    // A delivered sound that could not go in (a full disk, a damaged pack) was told on the
    // standard error; the run says it failed.
    const bool wholeBooks = service.deliveredNotice().isEmpty();
    if (service.etat() != 1)
        return 1;
    int failed = 0;
    const auto presets = Produits::sousDossier ("Presets");
    for (const auto& son : service.listeDuSite())
    {
        const auto nom = NomSon::pour (son.name);
        auto why = service.raison (nom);
        // A sound the catalogue lists without a pack address is never fetched: unless it is here
        // already, it is not installed either.
        if (why.isEmpty() && son.downloadUrl.isEmpty() && NomSon::presetExistant (presets, nom) == juce::File())
            why = "the catalogue gives no address for its pack";
        if (why.isNotEmpty())
        {
            ligne ("not installed: " + nom + ": " + why);
            ++failed;
        }
    }
    if (failed > 0)
        ligne (juce::String (failed) + (failed == 1 ? " sound was" : " sounds were") + " not installed");
    return failed == 0 && wholeBooks ? 0 : 1;
}

int get (const juce::String& name)
{
    SonsDuSite service;
    demarrer (service);
    if (service.etat() != 1)
        return 1;
    const auto nom = NomSon::pour (name);
    for (const auto& son : service.listeDuSite())
    {
        if (! NomSon::pour (son.name).equalsIgnoreCase (nom))
            continue;
        service.demander (son);
        const auto cle = NomSon::pour (son.name);
        while (service.enCours (cle))
            juce::Thread::sleep (20);
        if (service.aEchoue (cle))
        {
            ligne ("not installed: " + cle + ": " + service.raison (cle));
            return 1;
        }
        ligne ("installed: " + cle);
        return 0;
    }
    ligne ("no sound of that name in the catalogue: " + name);
    return 1;
}

int root (const juce::StringArray& args)
{
    if (args.isEmpty())
    {
        ligne (ClientSite::rootSetting());
        return 0;
    }
    if (args[0].isNotEmpty() && ! ClientSite::isValidRoot (args[0]))
    {
        std::fprintf (stderr, "not an http or https root address (scheme, host and port): %s\n", args[0].toRawUTF8());
        return 2;
    }
    if (! ClientSite::setRoot (args[0]))
    {
        std::fprintf (stderr, "the settings file could not be written\n");
        return 1;
    }
    ligne (ClientSite::rootSetting());
    return 0;
}
int publish (const juce::StringArray& args)
{
    const juce::File preset (juce::File::getCurrentWorkingDirectory().getChildFile (args[0]));
    if (! preset.existsAsFile())
    {
        std::fprintf (stderr, "no such preset file: %s\n", preset.getFullPathName().toRawUTF8());
        return 2;
    }
    PublishRun::Request request;
    request.preset = preset;
    for (int i = 1; i < args.size(); ++i)
    {
        if (args[i] == "--password-stdin")
        {
            std::string line;
            std::getline (std::cin, line);
            request.password = juce::String::fromUTF8 (line.data(), (int) line.size()).trimCharactersAtEnd ("\r\n");
        }
        else if (args[i] == "--replace")
            request.replace = true;
        else if (args[i] == "--limit" && i + 1 < args.size() && args[i + 1].getIntValue() > 0)
            request.settings.limitMs = args[++i].getIntValue() * 1000;
        else
        {
            std::fprintf (stderr, "usage: ondavell-site publish PRESET.xml [--password-stdin] [--limit S] [--replace]\n");
            return 2;
        }
    }

    auto printChecks = [] (const PublishChecks::Checks& v) {
        static const char* const marks[] = { "[ok]", "[! ]", "[x ]" };
        for (const auto& c : v.controles)
            ligne (juce::String (marks[juce::jlimit (0, 2, c.etat)]) + " " + c.texte);
    };
    auto v = PublishChecks::verifier (preset);
    printChecks (v);
    if (v.blocked())
    {
        ligne (PublishChecks::blockedText);
        return 1;
    }
    if (! v.aRendre.isEmpty())
    {
        ligne ("Rendering " + juce::String (v.aRendre.size()) + " demo preview(s)...");
        const auto takes = PresetPreviewRenderer::lireEtatPrises (preset);
        for (const int s : v.aRendre)
            if (! PresetPreviewRenderer::renderPreview (preset, takes.prises[(size_t) s].midi,
                                                        PresetPreviewRenderer::previewWavFileFor (preset, s)))
                ligne ("Take " + juce::String (s + 1) + ": the preview could not be rendered");
        v = PublishChecks::verifier (preset);
        printChecks (v);
    }
    request.takes = v.prises;
    const auto outcome = PublishRun::run (request, nullptr, ligne);
    if (outcome.end == PublishRun::End::success)
        EtatsDev::noterPublication (preset);
    ligne (outcome.end == PublishRun::End::otherAuthor
               ? outcome.message.upToLastOccurrenceOf (".", true, false) + " Nothing was published; add --replace to replace it."
               : outcome.message);
    return outcome.end == PublishRun::End::success ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String (juce::CharPointer_UTF8 (argv[i])));
    const auto command = args[0];
    args.remove (0);

    juce::MessageManager::getInstance();
    int code = 2;
    if (command == "sync" && args.isEmpty())
        code = synchronise();
    else if (command == "get" && args.size() == 1)
        code = get (args[0]);
    else if (command == "root" && args.size() <= 1)
        code = root (args);
    else if (command == "publish" && args.size() >= 1)
        code = publish (args);
    else
        std::fprintf (stderr, "usage: ondavell-site sync | get NAME | root [URL] | publish PRESET.xml [--password-stdin] [--limit S] [--replace]\n");
    juce::MessageManager::deleteInstance();
    return code;
}
