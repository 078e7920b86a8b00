#pragma once
#include "online/ClientSite.h"
#include "online/SonsDuSite.h"
#include "core/settings/Produits.h"
#include "library/OvakpackFormat.h"
#include "support/ServeurCatalogue.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <mutex>

namespace onlinetest
{
/** Waits until the condition holds, at most `ms`; returns whether it held. */
inline bool attendre (const std::function<bool()>& condition, int ms = 30000)
{
    return testsupport::waitUntil (condition, ms);
}

/** Fresh product folders with the local server as the catalogue address; false when the server
    is not up or the address cannot be set. */
inline bool surLeSiteLocal (const testsupport::ServeurCatalogue& serveur)
{
    for (const auto& d : { Produits::documents(), Produits::donnees() })
        d.deleteRecursively();
    return serveur.pret() && ClientSite::setRoot (serveur.racine);
}

/** Starts the service on the product's folders at once; true once its first round has ended. */
inline bool demarrer (SonsDuSite& service, int ms = 20000)
{
    service.attenteAuDepartMs = 0;
    service.lancer (Produits::sousDossier ("Presets"), Produits::sousDossier ("Samples"), Produits::donnees().getChildFile ("sons-du-site.xml"));
    return attendre ([&service] { return service.premierTourFini(); }, ms);
}

/** One entry of a pack's archive. */
struct Entree
{
    juce::String chemin, contenu;
    /** Bytes that are not text (a picture); when given, they stand in place of `contenu`. */
    juce::MemoryBlock octets {};
};

/** A small real PNG (a cover is decoded before it is installed); `teinte` changes its bytes. */
inline juce::MemoryBlock petitPng (juce::uint8 teinte)
{
    juce::Image image (juce::Image::RGB, 4, 4, true);
    image.clear (image.getBounds(), juce::Colour (teinte, 90, 160));
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

/** The preset document of a pack whose zones name these sample files. */
inline juce::String presetAvecZones (const juce::StringArray& fichiers)
{
    juce::XmlElement preset ("OndavellPreset");
    preset.setAttribute ("ovakpackVersion", 1);
    auto* zones = preset.createNewChildElement ("Layers")->createNewChildElement ("Layer")->createNewChildElement ("ImportedZones");
    for (const auto& f : fichiers)
        zones->createNewChildElement ("Zone")->setAttribute ("file", f);
    return preset.toString();
}

/** An enciphered pack file of these entries. */
inline juce::File paquet (const juce::File& fichier, const std::vector<Entree>& entrees)
{
    juce::ZipFile::Builder builder;
    for (const auto& e : entrees)
        builder.addEntry (e.octets.getSize() > 0 ? new juce::MemoryInputStream (e.octets, true)
                                                 : new juce::MemoryInputStream (e.contenu.toRawUTF8(), e.contenu.getNumBytesAsUTF8(), true),
                          6, e.chemin, juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    auto block = out.getMemoryBlock();
    OvakpackFormat::detail::encryptInPlace (block);
    fichier.getParentDirectory().createDirectory();
    fichier.replaceWithData (block.getData(), block.getSize());
    return fichier;
}

/** A good pack: zones on a.wav (twice) and b.wav, a cover and a sidecar. `version` changes the
    samples' bytes. */
inline juce::File bonPaquet (const juce::File& fichier, const juce::String& version = "1", bool avecFiche = true)
{
    std::vector<Entree> e { { "preset.xml", presetAvecZones ({ "/made/a.wav", "/made/b.wav", "C:\\made\\a.wav" }) },
                            { "samples/a.wav", "RIFF a " + version },
                            { "samples/b.wav", "RIFF b " + version },
                            { "artwork.png", {}, petitPng ((juce::uint8) version.hashCode()) } };
    if (avecFiche)
        e.push_back ({ "fiche.pmeta", "<PluginPresetMeta comment=\"from the pack\" tags=\"keys\"/>" });
    return paquet (fichier, e);
}

/** The first zone's sample content of an installed preset; "" when the preset or the sample
    cannot be read. */
inline juce::String premierSample (const juce::File& preset)
{
    auto doc = juce::parseXML (preset);
    if (doc == nullptr)
        return {};
    return juce::File (doc->getChildByName ("Layers")->getChildElement (0)->getChildByName ("ImportedZones")
                           ->getChildElement (0)->getStringAttribute ("file")).loadFileAsString();
}

/** Every file below the folders the service writes (presets, samples, downloads, the packs'
    store, the temporary folder), as paths; "what is there" for the nothing-new checks. */
inline juce::StringArray contenu()
{
    juce::StringArray noms;
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    for (const auto& d : { Produits::sousDossier ("Presets"), Produits::sousDossier ("Samples"),
                           home.getChildFile (".cache/Tactivane/Downloads"), Produits::donnees().getChildFile ("Paquets") })
        for (const auto& f : d.findChildFiles (juce::File::findFilesAndDirectories, true))
            noms.add (f.getFullPathName());
    // The temporary folder (which also holds the test's home): only the importer's unpack folders.
    for (const auto& f : temp.findChildFiles (juce::File::findFilesAndDirectories, false))
        if (f.getFileName().contains ("ovakpack"))
            noms.add (f.getFullPathName());
    noms.sort (false);
    return noms;
}

/** A fresh home for the product (documents, data, cache), a server of its own, the root set. */
class OnlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
        for (const auto& d : { Produits::documents(), Produits::donnees(), home.getChildFile (".cache/Tactivane"),
                               home.getChildFile ("Documents/Ondavell") })
            d.deleteRecursively();
        serveur = std::make_unique<testsupport::ServeurCatalogue>();
        ASSERT_TRUE (serveur->pret());
        ASSERT_TRUE (ClientSite::setRoot (serveur->racine));
        presets = Produits::sousDossier ("Presets");
        samples = Produits::sousDossier ("Samples");
        registre = Produits::donnees().getChildFile ("sons-du-site.xml");
    }
    void TearDown() override
    {
        service.reset();
        serveur.reset();
    }

    /** Starts the service without its start delay and waits for its first read. */
    SonsDuSite& demarrer()
    {
        service = std::make_unique<SonsDuSite>();
        service->attenteAuDepartMs = 0;
        service->suivi = [this] (const juce::String& t)
        {
            const std::lock_guard<std::mutex> l (journalVerrou);
            journal.add (t);
        };
        service->lancer (presets, samples, registre);
        EXPECT_TRUE (attendre ([this] { return service->premierTourFini(); }));
        return *service;
    }

    /** Asks a new read and waits until it and its synchronisation ended. */
    void relire()
    {
        const int avant = service->rereadsFinished();
        service->reessayer();
        EXPECT_TRUE (attendre ([this, avant] { return service->rereadsFinished() > avant; }));
        EXPECT_TRUE (attendre ([this] { return service->statut().isEmpty(); }));
    }

    /** Queues the sound and waits until its installation ended. */
    void installer (const CloudPreset& son)
    {
        service->demander (son);
        const auto nom = juce::File::createLegalFileName (son.name.trim());
        EXPECT_TRUE (attendre ([&] { return ! service->enCours (nom); }));
    }

    /** The catalogue list served: replaces the normal answer with this JSON ("{root}" is the server). */
    void servirListe (const juce::String& json)
    {
        fautes.getDynamicObject()->setProperty (ClientSite::cataloguePath, juce::JSON::parse ("{}"));
        fautes[ClientSite::cataloguePath].getDynamicObject()->setProperty ("body", json);
        serveur->fautes (juce::JSON::toString (fautes));
    }
    /** A fault on one path (see the server's documentation). */
    void fauteSur (const juce::String& chemin, const juce::String& json)
    {
        fautes.getDynamicObject()->setProperty (chemin, juce::JSON::parse (json));
        serveur->fautes (juce::JSON::toString (fautes));
    }

    juce::StringArray journalCopie()
    {
        const std::lock_guard<std::mutex> l (journalVerrou);
        return journal;
    }

    std::unique_ptr<testsupport::ServeurCatalogue> serveur;
    std::unique_ptr<SonsDuSite> service;
    juce::File presets, samples, registre;
    juce::var fautes { new juce::DynamicObject() };
    std::mutex journalVerrou;
    juce::StringArray journal;
};
} // namespace onlinetest
