/*
 * Ties the explorer's parts to one `library` and one `palette`, and keeps the list, the selection,
 * the layout and the tree properties in step with them. Search, tabs, sort and reset change the
 * library's filter state and end in `filtrer`, which rebuilds the rows and refreshes what depends
 * on them. Files are read by `relire` or, for a large library, by the background scan. A chosen
 * row goes out through `charger`, while the selection is set again from the host's `courant`.
 * `compact` decides which header is painted and whether the current-sound band and the macro poll
 * take part.
 */
#include "ui/explorer/NavigateurPresets.h"
#include "core/settings/Produits.h"
#include "library/PresetFolderList.h"
#include "ui/style/Palette.h"
#include "ui/kit/SettingsPanel.h"
#include "online/ClientSite.h"

juce::Colour& NavigateurPresets::Palette::operator[] (int i)
{
    juce::Colour* const slots[12] = { &c0, &c1, &c2, &c3, &c4, &c5, &c6, &c7, &c8, &c9, &c10, &c11 };
    // An index out of range takes the nearest slot: 12 gives c11, -1 gives c0.
    return *slots[juce::jlimit (0, 11, i)];
}

NavigateurPresets::Palette NavigateurPresets::paletteDuStyle()
{
    NavigateurPresets::Palette p;
    // The order is a contract with the painting code, which picks colours by slot number. Slots 1
    // and 11 share a colour, as do 7 and 10.
    const juce::Colour slots[12] = { SynthUI::CARD, SynthUI::INSET, SynthUI::CARD.interpolatedWith (SynthUI::TRACK, 0.5f),
                                     SynthUI::TRACK, SynthUI::BORDER, SynthUI::HANDLE, SynthUI::TEXT_HI, SynthUI::TEXT_MID,
                                     SynthUI::TEXT_LO, SynthUI::ACCENT, SynthUI::TEXT_MID, SynthUI::INSET };
    for (int i = 0; i < 12; ++i)
        p[i] = slots[i];
    return p;
}

NavigateurPresets::NavigateurPresets()
{
    searchField.addTo (*this);

    headerActions.connect (header);

    currentSound.addDetails (*this);

    liste.setModel (&rowModel);
    liste.setRowHeight (26);
    // A vertical scroll step equals the row height, so one step moves one row; `setCompact`
    // changes both to 28.
    liste.getViewport()->setSingleStepSizes (20, 26);
    liste.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    liste.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    // Clicks in the list leave the keyboard focus where it is, so typing can go on in the search
    // field.
    liste.setWantsKeyboardFocus (false);
    liste.setName ("liste");
    addAndMakeVisible (liste);

    currentSound.addMenuButton (*this);

    macroKnobs.addTo (*this);
    // Hands the default colours to the parts, which have been added by now.
    setPalette (palette);
    setWantsKeyboardFocus (true);
    publishProperties();
    showingPoll.wants = [this] (bool showing) { return showing && ! compact; };
    SettingsPanel::changes().addChangeListener (this);
}

NavigateurPresets::~NavigateurPresets()
{
    SettingsPanel::changes().removeChangeListener (this);
    // The overlays lie over the top-level component, so they would not go away with the explorer's
    // own children.
    overlays.closeAll();
}

bool NavigateurPresets::hasCloudLink() const
{
    return ouvrirCloud != nullptr && ClientSite::rootSetting().isNotEmpty();
}

void NavigateurPresets::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // A catalogue address kept or cleared: the site link comes or goes.
    resized();
    repaint();
}

std::unique_ptr<NavigateurPresets> NavigateurPresets::forFolder (const juce::File& folder,
                                                                   std::function<void (NavigateurPresets&)> callbacks)
{
    auto n = std::make_unique<NavigateurPresets>();
    // The folder is listed afresh at each call, so a later read sees files added or removed since.
    n->fichiers = [folder]
    {
        PresetFolderList list { "*.xml", "Packs.xml" };
        list.folder = folder;
        list.refresh();
        return list.files;
    };
    // Runs after the folder's `fichiers` is set, so the caller may replace that too.
    if (callbacks)
        callbacks (*n);
    return n;
}

void NavigateurPresets::setPalette (const Palette& p)
{
    palette = p;
    // Its paint starts by filling the whole explorer with the first colour.
    setOpaque (palette[0].isOpaque());
    searchField.recolour();
    liste.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, palette[5]);
    liste.getVerticalScrollBar().setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
    currentSound.recolour();
    currentSound.forgetArtwork();
    repaint();
    liste.repaint();
}

void NavigateurPresets::setCompact (bool c)
{
    if (! c)
        return;
    compact = true;
    liste.setRowHeight (28);
    liste.getViewport()->setSingleStepSizes (20, 28);
    liste.updateContent();
    for (auto& k : macroKnobs.knobs)
        k.setVisible (false);
    currentSound.hideParts();
    searchField.showHint();
    // The poll's condition reads `compact`, so it is evaluated again once that is set.
    showingPoll.update();
    resized();
    repaint();
}

void NavigateurPresets::resized()
{
    const int w = getWidth(), h = getHeight();
    if (compact)
        searchField.editor.setBounds (34, 38, juce::jmax (0, juce::jmax (0, w - 38) - 64), 18);
    chipPanel.layOut();
    // The full list lies between the 98-unit header and the 150-unit sound band: a height of 614
    // leaves it 366.
    if (compact)
        liste.setBounds (0, 97, w, juce::jmax (0, h - 97));
    else
        liste.setBounds (0, 98, w, juce::jmax (0, h - 248));
    // An open chip panel takes the list's place.
    liste.setVisible (chipPanel.getOpenPanel() == 0);
    if (! compact)
        placerA();
}

void NavigateurPresets::placerA()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    // The header comes first: its layout yields the search field's rectangle read next.
    header.layOut (W, canReset());
    searchField.editor.setBounds (header.getSearchField());

    const float y0 = H - 150.0f;
    currentSound.layOut (W, H);
    currentSound.placeParts (indexCourant(), compact);

    // Four 46-unit knobs, 62 apart: at a width of 768 they start at 504, 566, 628 and 690, and the
    // last ends 32 units from the right edge.
    const float k = 46.0f, pas = 62.0f, x0 = W - 16.0f - 4.0f * pas + (pas - k);
    for (int i = 0; i < 4; ++i)
        macroKnobs.knobs[(size_t) i].setBounds (juce::roundToInt (x0 + (float) i * pas - (pas - k)), juce::roundToInt (y0 + 40.0f), (int) k, (int) k);
}

// Leaves the list and the selection as they are; `ouvrir` follows it with `filtrer`.
void NavigateurPresets::relire()
{
    scan.forget();   // a background read still on its way is stale now
    library.fichiers = fichiers;
    library.relire();
}

void NavigateurPresets::filtrer()
{
    library.filtrer();
    // The list box must learn the new row count before a row is selected in it.
    liste.updateContent();
    selectionnerCourant();
    if (chipPanel.getOpenPanel() != 0)
        chipPanel.layOut();
    // A filter change can flip `canReset`, which the header's layout depends on.
    if (! compact)
        placerA();
    publishProperties();
    repaint();
    liste.repaint();
}

void NavigateurPresets::rereadInBackground()
{
    // The host's list is asked for here, on the message thread; only the files are read on the worker.
    const auto offered = fichiers ? fichiers() : juce::Array<juce::File>();
    // 999 files are read here at once, 1000 go to the worker. Without a `fichiers` callback the
    // list is empty and takes the plain path.
    if (offered.size() < backgroundReadThreshold)
    {
        relire();
        return;
    }
    scan.start (offered);
    // Publishes `occupe` as true straight away; the old rows stay until the scan is adopted.
    publishProperties();
    repaint();
}

void NavigateurPresets::ouvrir()
{
    rereadInBackground();
    resized();
    filtrer();
    montrerCourant();
    setVisible (true);
    toFront (false);
    // JUCE sends no visibility change when the component was already visible, so the macros and
    // the poll are refreshed by hand.
    visibilityChanged();
    // The search field takes the keyboard focus: typing searches at once, and the arrows still
    // move through the list.
    if (isShowing())
        searchField.editor.grabKeyboardFocus();
}

void NavigateurPresets::chercher (const juce::String& text)
{
    // Text from another caller is put in the field without a notification, which would bring
    // `onTextChange` back here.
    if (searchField.editor.getText() != text)
        searchField.editor.setText (text, juce::dontSendNotification);
    library.requete = text;
    filtrer();
}

void NavigateurPresets::chooseTab (int tab)
{
    library.favorisSeuls = tab == 1;
    if (tab != 2)
        library.filtrePack.clear();
    // The packs tab keeps a pack already chosen, else takes the first. With no packs the filter
    // stays empty, and `currentTab` then reports 0.
    if (tab == 2 && library.filtrePack.isEmpty() && library.packs.size() > 0)
        library.filtrePack = library.packs[0];
    filtrer();
}

int NavigateurPresets::currentTab() const
{
    if (library.favorisSeuls)
        return 1;
    return library.filtrePack.isNotEmpty() ? 2 : 0;
}

void NavigateurPresets::chooseSort (int tri)
{
    library.tri = juce::jlimit ((int) BibliothequeSons::nomAZ, (int) BibliothequeSons::parNote, tri);
    filtrer();
}

bool NavigateurPresets::canReset() const
{
    // The sort is not a filter: it does not count here, and `resetAll` leaves it alone.
    const auto& b = library;
    return b.filtreType.isNotEmpty() || b.filtrePack.isNotEmpty() || b.favorisSeuls || ! b.pucesChoisies.empty()
        || searchField.editor.getText().isNotEmpty();
}

void NavigateurPresets::resetAll()
{
    auto& b = library;
    b.filtreType.clear();
    b.filtrePack.clear();
    b.favorisSeuls = false;
    b.pucesChoisies.clear();
    // Silent, so `filtrer` runs once, after every filter is empty.
    searchField.editor.setText ({}, juce::dontSendNotification);
    b.requete.clear();
    filtrer();
}

void NavigateurPresets::publishProperties()
{
    auto& props = getProperties();
    const auto& b = library;
    juce::Array<juce::var> rows;
    for (int i : b.lignes)
        rows.add (b.sons[(size_t) i].nom);
    props.set ("count", b.lignes.size());
    props.set ("occupe", scan.reading());
    props.set ("rows", rows);
    props.set ("query", searchField.editor.getText());
    static const char* const tabs[] = { "all", "fav", "packs" };
    props.set ("tab", tabs[currentTab()]);
    props.set ("sort", BibliothequeSons::cleDuTri (b.tri));
    const int cur = indexCourant();
    props.set ("current", cur >= 0 ? b.sons[(size_t) cur].nom : juce::String());
}

// ---- Selection ----

void NavigateurPresets::selectionnerCourant()
{
    const auto fichier = courant ? courant() : juce::File();
    liste.deselectAllRows();
    // Looked up in the whole library, not the rows: a current sound that is filtered out still
    // sets `current` but leaves no row selected.
    const int cur = library.indexDe (fichier);
    getProperties().set ("current", cur >= 0 ? library.sons[(size_t) cur].nom : juce::String());
    if (fichier == juce::File())
        return;
    const auto& b = library;
    for (int r = 0; r < b.lignes.size(); ++r)
        if (Produits::memeChemin (b.sons[(size_t) b.lignes[r]].fichier, fichier))
        {
            // The first true means no scrolling, so filtering does not move the view;
            // `montrerCourant` does that where it is wanted.
            liste.selectRow (r, true, true);
            return;
        }
}

int NavigateurPresets::indexCourant() const
{
    if (! courant)
        return -1;
    return library.indexDe (courant());
}

void NavigateurPresets::choisirLigne (int row)
{
    const auto& b = library;
    if (row < 0 || row >= b.lignes.size())
        return;
    liste.selectRow (row, false, true);
    // A copy: the host may filter or re-read the library during `charger`, and a reference into
    // `sons` might not outlive that.
    const auto fichier = b.sons[(size_t) b.lignes[row]].fichier;
    if (charger)
        charger (fichier);
    publishProperties();
    repaint();
}

void NavigateurPresets::montrerCourant()
{
    const int r = liste.getSelectedRow();
    if (r >= 0)
        liste.scrollToEnsureRowIsOnscreen (r);
}

void NavigateurPresets::followCurrent()
{
    selectionnerCourant();
    montrerCourant();   // the loaded sound's row in view, wherever the sound was chosen
    // The sound band's parts are placed for the current sound's index, which has just changed.
    if (! compact)
        placerA();
    repaint();
}

bool NavigateurPresets::keyPressed (const juce::KeyPress& key) { return keys.pressed (key); }
void NavigateurPresets::mouseMove (const juce::MouseEvent& e) { pointer.move (e.position); }
void NavigateurPresets::mouseExit (const juce::MouseEvent&) { pointer.exit(); }
void NavigateurPresets::mouseDown (const juce::MouseEvent& e) { pointer.down (e.position); }

// ---- Macros ----

void NavigateurPresets::visibilityChanged()
{
    // `isShowing` depends on the parents too, so a host that shows or hides itself has to call
    // this, as `NavigateurHote` does.
    if (isShowing())
        macroKnobs.readMacros();
    showingPoll.update();
}

bool NavigateurPresets::frameTick() { return macroKnobs.readMacros(); }

juce::String NavigateurPresets::countText() const
{
    if (scan.reading())
        return juce::String (juce::CharPointer_UTF8 ("Reading\xe2\x80\xa6"));
    const int n = library.lignes.size(), total = (int) library.sons.size();
    if (n == total)
        return juce::String (total) + (total == 1 ? " sound" : " sounds");
    return juce::String (n) + " of " + juce::String (total);
}

// ---- Painting (it only reads state, the artwork cache aside) ----

void NavigateurPresets::paint (juce::Graphics& g)
{
    g.fillAll (palette[0]);
    if (compact)
        compactHeader.paint (g);
    else
    {
        header.paint (g);
        currentSound.paint (g);
    }
    if (chipPanel.getOpenPanel() != 0)
    {
        juce::Graphics::ScopedSaveState etat (g);
        // Clips to the list's area, so chips cannot paint over the header or the sound band.
        if (! compact)
            g.reduceClipRegion (0, 98, getWidth(), juce::jmax (0, getHeight() - 248));
        chipPanel.paint (g);
        // The panel covers the list's area, so the empty-list text must not be drawn over it.
        return;
    }
    if (library.lignes.isEmpty())
        rowModel.paintEmpty (g);
}
