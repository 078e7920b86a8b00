#pragma once
#include "online/ApercusSons.h"
#include "online/ClassementSons.h"
#include "online/SonsNavigateur.h"
#include "ui/online/BrowserAudition.h"
#include "ui/online/BrowserCloudPage.h"
#include "ui/online/CatalogueRefresh.h"
#include "ui/online/TagSheet.h"
#include "ui/online/SoundListModel.h"
#include "ui/online/SearchSuggestions.h"
#include "ui/online/TagVeil.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include "ui/kit/MenuSeam.h"

class EcouteHote;
class SonsDuSite;

/** The front panel's sound browser: every sound the user can play there, installed or offered by
    the catalogue, with a search field, group chips, a tag sheet, a sound card, a player strip for
    the demo takes and, in its Cloud tab, the catalogue's own page.

    Almost everything is painted: each paint rebuilds the list of click targets (`cibles`) in
    drawing order, and a click runs a copy of the last target under it. The real children are the
    search field, the list, the tag sheet and its veil, the search dropdown and the Cloud page.

    The owner fills the callbacks, sets `hote`, adds the browser hidden, and calls ouvrir(); the
    browser asks to be hidden through `fermer`. A missing callback is skipped.
    Thread: message. */
class NavigateurTactivane : public juce::Component, public MenuSeam::NamedMenus, private juce::Timer
{
public:
    /** A painted click target; an empty action swallows the click. */
    struct Cible
    {
        juce::Rectangle<float> zone;
        std::function<void (const juce::MouseEvent&)> action;
    };

    explicit NavigateurTactivane (SonsDuSite& catalogue);
    ~NavigateurTactivane() override;

    // Owner callbacks.
    std::function<juce::Array<juce::File>()> fichiers;
    std::function<juce::File()> courant;
    std::function<void (const juce::File&)> charger;
    std::function<void()> fermer;
    EcouteHote* hote = nullptr;

    SonsDuSite& catalogue;
    ApercusSons apercusSons;
    juce::TextEditor champRecherche;
    juce::ListBox liste;
    /** The list's rows: painting and clicks. */
    SoundListModel listModel { *this };
    TagVeil voile;
    TagSheet feuille;
    SearchSuggestions suggestions;
    /** The Cloud tab's page and its pack links. */
    BrowserCloudPage cloud { *this };

    juce::Array<SonsNavigateur::Son> sons;
    juce::Array<ClassementSons::Fiche> fiches;
    juce::Array<int> lignes;
    ClassementSons::Filtres filtres;
    int tri = 0;
    std::vector<Cible> cibles;
    std::map<juce::String, juce::Image> vignettes;
    juce::String choix;
    std::map<juce::String, juce::Image> bandeaux;
    juce::StringArray bandeauxDemandes;
    juce::String aInstaller;
    bool depuisPage = false;
    /** The demo takes' audition. */
    BrowserAudition audition { *this };
    bool jeuActif = false;
    float jeuPression = 0, jeuGlisse = 0, jeuTimbre = 0;
    juce::Array<float> notesJouees;
    juce::Rectangle<float> zoneDuJeu;
    /** Why the last favourite mark could not be written; shown on the information line. */
    juce::String favouriteError;
    /** The folder of the local take previews (set by the owner; the product's WAV_Preview by default). */
    juce::File previewFolder;

    void ouvrir();
    /** Closes the top layer: the tag sheet, else the dropdown, else the browser. */
    void fermerTout();
    void actualiser();
    void filtrer();
    void basculer (int genre, const juce::String& valeur);

    void chargerSon (const SonsNavigateur::Son&);
    /** Asks the catalogue to install the sound; the rebuild that finds it installed loads it. */
    void askInstall (const SonsNavigateur::Son&);
    /** Asks the player what to do with the update offered for this sound they changed: replace
        theirs (it goes to the Trash), keep theirs, or keep both (the new version under a free
        name). `zone` is where the menu shows, in this component. */
    void offerUpdate (const SonsNavigateur::Son&, juce::Rectangle<int> zone);
    /** "sort" (the list's order, as its header's word opens it) and "update" (the offer of a new
        version for the selected sound, when one waits). Thread: message. */
    juce::StringArray menuNames() const override;
    bool openNamedMenu (const juce::String& name) override;
    /** The component the browser's menus are shown in: the window's content, so that a menu
        never runs past the window's edge. */
    juce::Component& menuHost();
    /** A menu's options: at `zone` (in this component), inside menuHost(). */
    juce::PopupMenu::Options menuOptions (juce::Rectangle<int> zone);
    /** The menu offerUpdate shows; each item queues its choice with the catalogue. */
    juce::PopupMenu updateMenu (const SonsNavigateur::Son&);
    const SonsNavigateur::Son* sonChoisi() const;
    const SonsNavigateur::Son* trouver (const juce::String& nom) const;
    juce::String nomCourant() const;
    juce::String texteEtat (const SonsNavigateur::Son&) const;
    /** What the information line says of the last sound asked for when its installation failed:
        "NAME was not installed: REASON."; empty when it did not fail. */
    juce::String failureText() const;

    /** When the catalogue is read again. */
    CatalogueRefresh rereads { catalogue };
    /** Toggles the favourite mark in the sound's sidecar, then rebuilds. */
    void toggleFavourite (const SonsNavigateur::Son&);

    juce::Rectangle<float> zoneRecherche() const;
    float largeurSource() const;
    juce::Rectangle<int> zoneCarte() const;
    juce::Rectangle<int> playerArea() const;
    /** Adds a click target (paint only). */
    void cible (juce::Rectangle<float> zone, std::function<void (const juce::MouseEvent&)> action);
    /** The props the batch run reads (etat, sons, installes, source, selection, statut, and
        occupe while the browser shows and the service reads or installs, or a sound it asked for
        is not loaded yet). */
    void publishState();

    // Component
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

    /** The number of sounds the filters keep (the list's rows). */
    int getNumRows() const { return lignes.size(); }
    /** The sound of list row `row`, or nullptr. */
    const SonsNavigateur::Son* soundOfRow (int row) const;

private:
    void timerCallback() override;
    void searchChanged();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigateurTactivane)
};
