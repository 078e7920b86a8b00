#pragma once
#include <juce_core/juce_core.h>
#include "library/SidecarCache.h"
#include <functional>
#include <map>
#include <set>
#include <vector>

/** The sounds of the preset library as the sound explorer lists them: one record per preset file
    the host offers, read with its sidecar (`.pmeta`) and its folder's `Packs.xml`, and the filter,
    search and sort over those records. No component: the explorer, its benchmark and
    `ondavell-library sounds` use it alike.

    `relire` rebuilds `sons` and the chip lists; `filtrer` rebuilds `lignes` (the visible rows in
    display order) and the availability sets. The filter state is plain members set by the caller.
    Thread: message (file reads in `relire`); nothing is locked. */
class BibliothequeSons
{
public:
    /** One sound: a value record. */
    struct Son
    {
        juce::File fichier;           ///< the preset file
        juce::String nom;             ///< the file name without extension
        juce::String type;            ///< the first TYPE vocabulary word among the tags, or ""
        juce::String pack;            ///< its pack from the folder's Packs.xml, or ""
        juce::String comment;
        juce::String designer;
        juce::StringArray tags;       ///< canonical, distinct ignoring case
        bool fav = false;
        int note = 0;                 ///< the rating (the sidecar's `stars`), 0 to 5
        int origine = 0;              ///< 0 the user's, 1 delivered with the application, 2 catalogue
        juce::int64 modifie = 0;      ///< modification time in ms, 0 when unknown
        juce::String texteRecherche;  ///< name, tags, comment and designer in lower case, built once
    };

    /** The orders of the rows; `parNote` puts the highest rating first (then by name). */
    enum Tri { nomAZ = 0, nomZA = 1, parType = 2, parDesigner = 3, recents = 4, parNote = 5 };

    /** The host's preset files, in its order. No callback means no files. */
    std::function<juce::Array<juce::File>()> fichiers;

    /** Where delivered packs (`*.ovakpack`) lie and the catalogue registry; the defaults are the
        application's folders, tests point them elsewhere. */
    juce::File dossierLivres = dossierSonsLivres();
    juce::File registreCatalogue;

    // Filled by relire
    std::vector<Son> sons;
    juce::StringArray vocabulaireTypes;
    juce::StringArray typesPresents;
    juce::StringArray packs;
    std::map<juce::String, int> nombreParPack;
    int nombreFavoris = 0;
    juce::StringArray vocabulaires[4]; ///< chip vocabularies of families 1..3 (0 unused)

    // Filter state
    juce::String requete;
    bool favorisSeuls = false;
    juce::String filtreType;
    juce::String filtrePack;
    std::set<juce::String> pucesChoisies;
    int tri = nomAZ;

    // Filled by filtrer
    juce::Array<int> lignes;
    std::set<juce::String> tagsVisibles;
    std::set<juce::String> typesDisponibles;
    std::map<juce::String, int> nombreParType;
    std::set<juce::String> packsDisponibles;

    BibliothequeSons();

    /** Rebuilds `sons` and the lists from the offered files. Each distinct folder's Packs.xml is
        read once, and again only when it changed; sidecars are cached by path, modification time and size. Never fails. */
    void relire();

    /** Whether the sound passes the filters; `sansType` / `sansPack` ignore those filters. */
    bool passe (const Son& son, bool sansType, bool sansPack) const;

    /** Rebuilds `lignes` and the availability sets. */
    void filtrer();

    /** Sorts indices into `sons` by `tri`, stable. */
    void ordonner (juce::Array<int>& rows) const;

    /** Index in `sons` of the sound with this file (paths compared as the system does), or -1. */
    int indexDe (const juce::File& fichier) const;

    /** Index in `sons` of the first sound with this name (case ignored), or -1. */
    int indexDuNom (const juce::String& nom) const;

    /** Turns a sound's favourite mark on or off in its sidecar (created holding only `fav` when
        missing; every other attribute kept) and in the record. False when it could not be
        written; `erreur` then says why. */
    bool marquerFavori (int index, bool fav, juce::String* erreur = nullptr);

    /** Writes a sound's tags (a comma-separated line, made canonical, no empty entry, no two equal
        ignoring case) into its sidecar, keeping every other attribute. False with `erreur` set
        when it could not be written. */
    bool ecrireTags (int index, const juce::String& tags, juce::String* erreur = nullptr);

    /** Renames a sound: the preset, its sidecar, its preview takes and its pack entry. A preview
        already present under the new name is never replaced (the old one then stays). A change of
        letter case alone renames. Returns the new file, or an empty File with `erreur` set when
        nothing was renamed (empty or unusable name, another sound of that name). */
    juce::File renommer (int index, const juce::String& nouveauNom, juce::String* erreur = nullptr);

    /** Copies a sound as "<name> copy", "<name> copy 2" ... "<name> copy 99" (the first free), with
        its sidecar and pack. Returns the new file, or an empty File with `erreur` set; when every
        name is taken nothing is written. */
    juce::File dupliquer (int index, juce::String* erreur = nullptr);

    /** Moves a sound's preset, sidecar and preview takes to the Trash and drops its pack entry.
        The preset must really move first: otherwise nothing else is touched, false is returned
        and `erreur` holds "Could not move "X" to the Trash. Nothing was deleted.". */
    bool effacer (int index, juce::String* erreur = nullptr);

    /** A sound's artwork: its own picture in the `Images` folder beside the preset, else its
        pack's in `Images/Banks`, else an empty File. */
    static juce::File fichierImage (const juce::File& preset, const juce::String& nom, const juce::String& pack);

    /** A key that changes whenever the artwork file changes: "path@mtime/size"; empty for a
        missing file or a folder. */
    static juce::String signatureImage (const juce::File& image);

    /** The folder of the packs delivered with the application; an empty File when absent. */
    static juce::File dossierSonsLivres();

    /** A delivered folder (`Sons`, `DNA`) beside the executable or in its `Resources`. */
    static juce::File dossierLivre (const juce::String& nom);

    /** The name of a sort for printing and batch actions ("az", "za", "type", "designer",
        "recent", "rating"), and back (-1 for an unknown key). */
    static juce::String cleDuTri (int tri);
    static int triDeCle (const juce::String& cle);

private:
    /** The sidecars and pack indexes read so far. */
    SidecarCache lectures;

    bool avant (const Son& a, const Son& b) const;
};
