/*
 * Joins the sound files on disk and the catalogue into one list, filters it, and shows it as rows,
 * a card and a player strip. `actualiser` rebuilds `sons` and `fiches` in the same order;
 * `filtrer` then derives `lignes`, whose numbers index `sons`, so rows have meaning only until the
 * next rebuild. Each paint refills the click targets that the mouse handlers read. From `ouvrir`
 * to `fermerTout` a timer drives the catalogue reads and the audition. `publishState` mirrors the
 * result into the component's properties.
 */
#include "ui/online/NavigateurTactivane.h"
#include "ui/kit/MenuSeam.h"
#include "core/settings/Produits.h"
#include "instrument/EcouteHote.h"
#include "online/SonsDuSite.h"
#include "ui/online/BrowserSoundCard.h"
#include "ui/online/BrowserHeader.h"
#include "ui/online/BrowserKit.h"
#include "ui/online/BrowserPlayerStrip.h"
#include "ui/kit/Utf8.h"

using C = BrowserKit::C;
using K = BrowserKit;

namespace
{
/** A rectangle of the browser clipped to it; empty when nothing remains. */
juce::Rectangle<int> inside (const juce::Component& c, int x0, int y0, int x1, int y1)
{
    return juce::Rectangle<int>::leftTopRightBottom (x0, y0, x1, y1).getIntersection (c.getLocalBounds());
}
} // namespace

NavigateurTactivane::NavigateurTactivane (SonsDuSite& c)
    : catalogue (c), feuille (*this), suggestions (*this), previewFolder (Produits::sousDossier ("WAV_Preview"))
{
    setName ("navigateur");
    champRecherche.setName ("champRecherche");
    champRecherche.setTextToShowWhenEmpty (utf8 ("Search sounds, instruments, tags\xe2\x80\xa6"), C::eteint());
    champRecherche.setFont (K::police (12.0f));
    champRecherche.setIndents (0, 6);
    for (auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId })
        champRecherche.setColour (id, juce::Colours::transparentBlack);
    champRecherche.setColour (juce::TextEditor::textColourId, C::vif());
    champRecherche.setColour (juce::CaretComponent::caretColourId, C::vif());
    champRecherche.setColour (juce::TextEditor::highlightColourId, C::traitFort());
    champRecherche.onTextChange = [this] { searchChanged(); };
    champRecherche.onReturnKey = [this] { suggestions.setVisible (false); };
    champRecherche.onEscapeKey = [this]
    {
        // Escape goes one step at a time: it closes the suggestions, then empties the field, then
        // acts on the browser.
        if (suggestions.isVisible())
            suggestions.setVisible (false);
        else if (champRecherche.isEmpty())
            fermerTout();
        else
        {
            // The change is notified, so `searchChanged` runs and the list returns to its
            // unfiltered state.
            champRecherche.setText ({}, true);
        }
    };
    champRecherche.onFocusLost = [this] { suggestions.setVisible (false); };
    addAndMakeVisible (champRecherche);

    liste.setName ("liste");
    liste.setModel (&listModel);
    liste.setRowHeight (44);
    liste.setColour (juce::ListBox::backgroundColourId, C::fond());
    liste.setColour (juce::ListBox::outlineColourId, C::fond());
    liste.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, C::trait());
    liste.getViewport()->setScrollBarThickness (4);
    liste.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (liste);

    voile.action = [this]
    {
        feuille.setVisible (false);
        voile.setVisible (false);
        repaint();
    };
    // Later children lie in front: the veil covers the list, the sheet lies over the veil, and the
    // suggestions over both.
    addChildComponent (voile);
    addChildComponent (feuille);
    addChildComponent (suggestions);

    apercusSons.surApercu = [this] (const ApercusSons::Apercu& a) { audition.previewReceived (a); };
    apercusSons.surVignette = [this] (const juce::String& k, const juce::Image& i)
    {
        vignettes[k] = i;
        repaint();
    };
    apercusSons.surBandeau = [this] (const juce::String& k, const juce::Image& i)
    {
        bandeaux[k] = i;
        // A picture strip appears only in the card, so only that area is repainted; a thumbnail
        // repaints the whole browser.
        repaint (zoneCarte());
    };
    setWantsKeyboardFocus (true);
    publishState();
}

NavigateurTactivane::~NavigateurTactivane()
{
    stopTimer();
    audition.stopListening();
    // The list lets go of its model before the members are destroyed, so it cannot call one that
    // is already gone.
    liste.setModel (nullptr);
}

// ---- life ------------------------------------------------------------------------------------

void NavigateurTactivane::ouvrir()
{
    rereads.ouvrir();
    // Previews that failed earlier may be asked for again; the player strip would otherwise keep
    // showing them as unavailable.
    apercusSons.oublierEchecs();
    actualiser();
    setVisible (true);
    toFront (true);
    choix = nomCourant();
    // The row to scroll to is found by full path, ignoring case. When the filters hide the loaded
    // sound, the list does not scroll.
    if (const auto f = courant ? courant() : juce::File(); f != juce::File())
        for (int r = 0; r < lignes.size(); ++r)
            if (sons.getReference (lignes[r]).fichier.getFullPathName().equalsIgnoreCase (f.getFullPathName()))
            {
                liste.scrollToEnsureRowIsOnscreen (r);
                break;
            }
    startTimer (33);
    // A component can be visible while its parent is not, and then cannot take the focus.
    if (isShowing())
        champRecherche.grabKeyboardFocus();
}

void NavigateurTactivane::fermerTout()
{
    // One call closes one layer: the sheet, else the suggestions, else the browser itself. Only
    // the last stops the audition and the timer, and the hiding is left to the `fermer` callback.
    if (feuille.isVisible())
    {
        feuille.setVisible (false);
        voile.setVisible (false);
        repaint();
        return;
    }
    if (suggestions.isVisible())
    {
        suggestions.setVisible (false);
        return;
    }
    audition.stopListening();
    audition.sonEcoute.clear();
    audition.dernierEcoute.clear();
    stopTimer();
    if (fermer)
        fermer();
}

void NavigateurTactivane::visibilityChanged()
{
    // The "occupe" property depends on visibility, so it is published again here.
    publishState();
}

void NavigateurTactivane::timerCallback()
{
    rereads.suivre (isVisible());
    // A pack link waiting for a read is claimed once that read has ended, whoever rebuilds.
    if (cloud.readFinished())
        actualiser();
    audition.suivre();
}

// ---- the list ------------------------------------------------------------------------------------

void NavigateurTactivane::actualiser()
{
    cloud.claimPending();
    sons = SonsNavigateur::construire (fichiers ? fichiers() : juce::Array<juce::File>(), catalogue.listeDuSite(), previewFolder,
                                       [this] (const juce::String& nom) { return catalogue.isOwnCopy (nom); });
    // The records are refilled in step with the sounds: `lignes` is computed from the records but
    // used to index the sounds.
    fiches.clearQuick();
    for (const auto& s : sons)
    {
        fiches.add (s);
        if (s.couverture.isNotEmpty())
            apercusSons.demanderVignette (s.nom, juce::File (s.couverture));
    }
    // A sound asked for earlier is loaded by the first rebuild that finds it installed.
    // `chargerSon` clears the pending name, so later rebuilds do not load it again.
    if (aInstaller.isNotEmpty())
        for (const auto& s : sons)
            if (s.nom == aInstaller && s.installe)
            {
                // A copy, because loading calls out through `charger`, and the reference would
                // dangle if that rebuilt the list.
                const auto copy = s;
                chargerSon (copy);
                if (depuisPage)
                {
                    depuisPage = false;
                    // Closing waits until the current call has returned, and the safe pointer
                    // covers a browser deleted in between.
                    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<NavigateurTactivane> (this)]
                    {
                        if (safe != nullptr)
                            safe->fermerTout();
                    });
                }
                break;
            }
    filtrer();
}

void NavigateurTactivane::filtrer()
{
    lignes = ClassementSons::lignes (fiches, filtres, tri);
    cloud.montrerPageCloud();
    // From here on the local flag hides the member of the same name, so the call on the member has
    // to come before it.
    const bool cloud = filtres.source == 2;
    liste.setVisible (! cloud);
    champRecherche.setVisible (! cloud);
    if (cloud)
    {
        feuille.setVisible (false);
        voile.setVisible (false);
        suggestions.setVisible (false);
    }
    // The number of rows may have changed, and the list box reads it again only when told.
    liste.updateContent();
    liste.repaint();
    if (feuille.isVisible())
        feuille.repaint();
    publishState();
    repaint();
}

void NavigateurTactivane::basculer (int genre, const juce::String& valeur)
{
    ClassementSons::basculer (filtres, genre, valeur);
    filtrer();
}

void NavigateurTactivane::searchChanged()
{
    filtres.texte = champRecherche.getText();
    filtrer();
    // The filter runs first, because the suggestions are drawn from the rows it has just computed.
    suggestions.entrees = ClassementSons::suggestions (fiches, lignes, champRecherche.getText(), filtres.source);
    if (suggestions.entrees.isEmpty())
    {
        suggestions.setVisible (false);
        return;
    }
    const auto z = zoneRecherche();
    suggestions.setBounds (juce::roundToInt (z.getX()), 52, (int) z.getWidth(), suggestions.hauteur());
    suggestions.setVisible (true);
    // Brought forward without taking the focus: the search field hides the suggestions when it
    // loses it.
    suggestions.toFront (false);
    suggestions.repaint();
}

const SonsNavigateur::Son* NavigateurTactivane::trouver (const juce::String& nom) const
{
    for (const auto& s : sons)
        if (s.nom == nom)
            return &s;
    return nullptr;
}

const SonsNavigateur::Son* NavigateurTactivane::soundOfRow (int row) const
{
    return juce::isPositiveAndBelow (row, lignes.size()) ? &sons.getReference (lignes[row]) : nullptr;
}

const SonsNavigateur::Son* NavigateurTactivane::sonChoisi() const
{
    // The sound clicked, while the list still shows it; else the one that plays; else the first row.
    if (choix.isNotEmpty())
        for (int r = 0; r < lignes.size(); ++r)
            if (const auto* s = soundOfRow (r); s != nullptr && s->nom == choix)
                return s;
    // The loaded sound is taken even when the filters hide it. For example, if a search removes
    // the clicked row, the card turns to the loaded sound, not to the first match.
    if (const auto* s = trouver (nomCourant()); s != nullptr && nomCourant().isNotEmpty())
        return s;
    // Null when no row is left, which callers must handle.
    return soundOfRow (0);
}

juce::String NavigateurTactivane::nomCourant() const
{
    const auto f = courant ? courant() : juce::File();
    // A sound is matched to the loaded file by the file name without extension, so both must stay
    // the same.
    return f == juce::File() ? juce::String() : f.getFileNameWithoutExtension();
}

juce::String NavigateurTactivane::texteEtat (const SonsNavigateur::Son& s) const
{
    return SonsNavigateur::texteEtat (s, catalogue.enCours (s.nom), catalogue.aEchoue (s.nom), catalogue.miseAJourOfferte (s.nom));
}

juce::String NavigateurTactivane::failureText() const
{
    // Speaks only of the sound last asked for. With "Pad" and the reason "disk full" it reads "Pad
    // was not installed: disk full."; without a reason it ends after "installed".
    if (aInstaller.isEmpty() || ! catalogue.aEchoue (aInstaller))
        return {};
    const auto why = catalogue.raison (aInstaller);
    return aInstaller + " was not installed" + (why.isNotEmpty() ? ": " + why : juce::String()) + ".";
}

juce::PopupMenu NavigateurTactivane::updateMenu (const SonsNavigateur::Son& s)
{
    using C = Synchronisation::Choice;
    // Makes the action of one menu item. The menu may outlast the browser and the current list, so
    // the action holds a safe pointer and the name, not the sound.
    const auto choisir = [safe = juce::Component::SafePointer<NavigateurTactivane> (this), nom = s.nom] (C c)
    {
        return [safe, nom, c]
        {
            if (safe == nullptr)
                return;
            safe->catalogue.choisir (nom, c);
            safe->liste.repaint();
            safe->publishState();
        };
    };
    juce::PopupMenu m;
    m.addSectionHeader ("You changed " + s.nom + "; a new version is online");
    m.addItem ("Replace mine with the new version (mine goes to the Trash)", choisir (C::remplacer));
    m.addItem ("Keep mine", choisir (C::keepMine));
    m.addItem ("Keep both (the new version under a new name)", choisir (C::keepBoth));
    return m;
}

juce::StringArray NavigateurTactivane::menuNames() const
{
    return { "sort", "update" };
}

bool NavigateurTactivane::openNamedMenu (const juce::String& name)
{
    if (name == "sort")
    {
        // Where the header draws its sort word.
        BrowserHeader::menuTri (*this, { 260.0f, 114.0f, 70.0f, 26.0f });
        return true;
    }
    const auto* son = sonChoisi();
    // The update menu opens only when the chosen sound offers an update; otherwise the caller gets
    // false and nothing is shown.
    if (name != "update" || son == nullptr || texteEtat (*son) != SonsNavigateur::updateText)
        return false;
    offerUpdate (*son, { 352, 260, 110, 20 });
    return true;
}

juce::Component& NavigateurTactivane::menuHost()
{
    // The window's content: a menu shown inside it stays within the window, at any size.
    juce::Component* hote = this;
    // Climbs until the parent is the top component: for window > content > panel > browser it
    // returns the content. A browser placed directly in the window, or without a parent, returns
    // itself.
    while (hote->getParentComponent() != nullptr && hote->getParentComponent()->getParentComponent() != nullptr)
        hote = hote->getParentComponent();
    return *hote;
}

juce::PopupMenu::Options NavigateurTactivane::menuOptions (juce::Rectangle<int> zone)
{
    // The target area is in screen coordinates even though the menu is shown inside a parent
    // component.
    return juce::PopupMenu::Options().withTargetScreenArea (localAreaToGlobal (zone)).withParentComponent (&menuHost());
}

void NavigateurTactivane::offerUpdate (const SonsNavigateur::Son& s, juce::Rectangle<int> zone)
{
    MenuSeam::montrer (updateMenu (s), menuOptions (zone), nullptr);
}

void NavigateurTactivane::chargerSon (const SonsNavigateur::Son& s)
{
    // Loading any sound drops the pending request, so an installation that ends later does not
    // replace what was just loaded.
    aInstaller.clear();
    audition.stopListening();
    // With no last audition, the player strip goes back to the loaded sound.
    audition.dernierEcoute.clear();
    if (charger)
        charger (s.fichier);
    liste.repaint();
    repaint();
}

void NavigateurTactivane::askInstall (const SonsNavigateur::Son& s)
{
    // Only one name is remembered: asking for a second sound means the first is still requested
    // but no longer loaded on arrival. It is set before the request so the published state counts
    // it as pending.
    aInstaller = s.nom;
    depuisPage = false;
    catalogue.demander (s.cloud);
    liste.repaint();
    publishState();
}

void NavigateurTactivane::toggleFavourite (const SonsNavigateur::Son& son)
{
    favouriteError.clear();
    // On failure the reason stays in `favouriteError` and the list is left as it was. On success
    // the list is rebuilt to take in the new state.
    if (! SonsNavigateur::toggleFavourite (son.fichier, favouriteError))
    {
        repaint();
        return;
    }
    actualiser();
}

// ---- layout ------------------------------------------------------------------------------------

float NavigateurTactivane::largeurSource() const
{
    const auto f = K::police (12.0f, true);
    return K::largeur (f, "All") + K::largeur (f, "Installed") + K::largeur (f, "Cloud") + 14 + 32;
}

juce::Rectangle<float> NavigateurTactivane::zoneRecherche() const
{
    const float b = K::largeur (K::police (12.0f, true), utf8 ("\xe2\x80\xb9 Back"));
    // The search zone takes what the Back word and the source words leave. With b = 40, a source
    // width of 150 and a browser of 900: x = 78, width = 900 - 24 - 150 - 14 - 78 = 634.
    const float x = b + 38;
    return { x, 18, (float) getWidth() - 24 - largeurSource() - 14 - x, 30 };
}

juce::Rectangle<int> NavigateurTactivane::zoneCarte() const
{
    // The card's area with 4 px of margin around its left and top: a browser 900 wide gives x from
    // 348 to 880. On a narrow browser the width stops at 0.
    return inside (*this, 348, 112, 348 + juce::jmax (0, juce::roundToInt (getWidth() - 368.0)), 540);
}

juce::Rectangle<int> NavigateurTactivane::playerArea() const
{
    const int b = juce::roundToInt (getHeight() - 68.0);
    return inside (*this, 24, b, 24 + getWidth() - 48, b + 52);
}

void NavigateurTactivane::resized()
{
    const auto z = zoneRecherche();
    champRecherche.setBounds (juce::roundToInt (z.getX() + 34), juce::roundToInt (z.getY()),
                              juce::jmax (0, juce::roundToInt (z.getWidth() - 46)), juce::roundToInt (z.getHeight()));
    liste.setBounds (16, 156, 312, 350);
    voile.setBounds (0, 100, getWidth(), getHeight() - 100);
    cloud.placer();
    suggestions.setBounds (juce::roundToInt (z.getX()), 52, (int) z.getWidth(), suggestions.getHeight());
    feuille.ajuster();
}

void NavigateurTactivane::publishState()
{
    auto& p = getProperties();
    const int e = catalogue.etat();
    const auto statut = catalogue.statut();
    p.set ("etat", e);
    p.set ("sons", lignes.size());
    int installed = 0;
    // Counts over all the sounds, whereas "sons" above counts only the rows that pass the filters.
    for (const auto& s : sons)
        installed += s.installe ? 1 : 0;
    p.set ("installes", installed);
    p.set ("source", juce::StringArray { "All", "Installed", "Cloud" }[filtres.source]);
    p.set ("selection", sonChoisi() != nullptr ? sonChoisi()->nom : juce::String());
    p.set ("statut", statut);
    p.set ("echec", failureText());
    // Hidden, the browser waits for nothing. A sound it asked for stays pending until the rebuild
    // that finds it installed has loaded it (the service's news reaches the list by a message), or
    // until its installation failed.
    const bool waitingSound = aInstaller.isNotEmpty() && ! catalogue.aEchoue (aInstaller);
    p.set ("occupe", isVisible() && (e == 0 || statut.isNotEmpty() || waitingSound));
}

// ---- painting ------------------------------------------------------------------------------------

void NavigateurTactivane::cible (juce::Rectangle<float> zone, std::function<void (const juce::MouseEvent&)> action)
{
    cibles.push_back ({ zone, std::move (action) });
}

void NavigateurTactivane::paint (juce::Graphics& g)
{
    // The targets are rebuilt with the drawing, so each zone matches what is on screen. A partial
    // repaint still runs this whole method, and the set stays complete.
    cibles.clear();
    const float W = (float) getWidth(), H = (float) getHeight();
    g.setColour (C::fond());
    g.fillRoundedRectangle (0, 0, W, H, 12);
    g.setColour (juce::Colour (0xFF16212A));
    g.drawRoundedRectangle (0.75f, 0.75f, W - 1.5f, H - 1.5f, 11.25f, 1.5f);
    BrowserHeader::dessinerTete (*this, g);
    if (filtres.source == 2)
    {
        // The web page is a child that covers this area; the message is drawn only when the page
        // is absent or hidden.
        if (cloud.pageCloud == nullptr || ! cloud.pageCloud->isVisible())
            BrowserHeader::dessinerCloudInjoignable (*this, g);
        return;
    }
    BrowserHeader::dessinerOnglets (*this, g);
    BrowserHeader::dessinerEtatCloud (*this, g);
    BrowserHeader::dessinerTitre (*this, g);
    BrowserSoundCard::dessiner (*this, g);
    BrowserPlayerStrip::dessiner (*this, g);
}

void NavigateurTactivane::paintOverChildren (juce::Graphics& g)
{
    // Drawn over the children because the list paints its own background and would cover the text.
    if (filtres.source == 2 || ! lignes.isEmpty())
        return;
    g.setFont (K::police (12.0f));
    g.setColour (C::doux());
    g.drawText (sons.isEmpty() ? "No sound yet." : "No sound matches. Try removing a filter.", liste.getBounds(),
                juce::Justification::centred, true);
}

void NavigateurTactivane::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.position;
    bool dessus = false;
    for (const auto& c : cibles)
        dessus = dessus || c.zone.contains (p);
    setMouseCursor (dessus ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void NavigateurTactivane::mouseDown (const juce::MouseEvent& e)
{
    suggestions.setVisible (false);
    // Searched from the last registered to the first, so where zones overlap the one drawn last
    // gets the click, and only that one.
    for (auto i = cibles.size(); i-- > 0;)
        if (cibles[i].zone.contains (e.position))
        {
            // The action is copied because it may cause the targets to be rebuilt while it runs,
            // which would destroy the stored one.
            if (auto action = cibles[i].action)
                action (e);
            return;
        }
}

bool NavigateurTactivane::keyPressed (const juce::KeyPress& k)
{
    // Only a bare Escape closes; with a modifier the key is left to others.
    if (k.getKeyCode() == juce::KeyPress::escapeKey
        && ! (k.getModifiers().isShiftDown() || k.getModifiers().isCtrlDown() || k.getModifiers().isAltDown()
              || k.getModifiers().isCommandDown()))
    {
        fermerTout();
        return true;
    }
    return false;
}
