/*
 * Keeps track of the current preset and drives the buttons that change, compare, preview or undo
 * it. Loading goes through becomeCurrent(), which updates the bar's state first and then hands the
 * file to the owner through onLoadFile. The bar holds no sound state except the edit set aside
 * during a comparison; it gets and applies snapshots through callbacks, several of which may be
 * unset. Index, name and fichierHorsListe describe the current preset together and must change
 * together. After a change, publishState() copies the visible state into the component's
 * properties.
 */
#include "ui/presetbar/PresetBar.h"
#include "core/settings/PluginSettings.h"
#include "library/PackStore.h"
#include "library/PresetListing.h"
#include "ui/style/Palette.h"

namespace
{
const char* const compareTooltip = "Compare: hear the saved version of this preset, then click again to come back to your edit.";
const char* const comparingTooltip = "You hear the SAVED version. Click to go back to your current edit.";
} // namespace

juce::String PresetBar::noPresetText()
{
    return juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x94 no preset \xe2\x80\x94"));
}

PresetBar::PresetBar (PreviewQueue::Renderer renderer)
    : preview (*this, std::move (renderer))
{
    setName ("presetBar");
    // The lambdas read getStateXml at call time, so the owner may set it after the bar is built;
    // until then the answer is null.
    observateur = std::make_unique<PlimTrap::Observateur> (
        [this]() -> std::unique_ptr<juce::XmlElement> { return getStateXml ? getStateXml() : nullptr; },
        [this] { return currentFile(); }, &dieButton);
    observateur->demarrer();
    historique.boutonEnfonce = [] { return juce::ModifierKeys::getCurrentModifiersRealtime().isAnyMouseButtonDown(); };
    historique.compteur = [this]
    {
        // The edit counter plus the owner's whole-state count.
        return gestures.editCount() + (getStateChangeCount ? getStateChangeCount() : 0u);
    };
    historique.demarrer();
    presetsDir = PluginSettings::getMainPresetsFolder();
    presetsDir.createDirectory();

    prevButton.setName ("prevButton");
    nextButton.setName ("nextButton");
    nameButton.setName ("nameButton");
    menuButton.setName ("menuButton");
    playButton.setName ("playButton");
    editButton.setName ("editButton");
    dieButton.setName ("dieButton");
    compareButton.setName ("compareButton");
    undoButton.setName ("undoButton");
    redoButton.setName ("redoButton");

    prevButton.onClick = [this] { navigateBy (-1); };
    nextButton.onClick = [this] { navigateBy (+1); };
    nameButton.setButtonText (noPresetText());
    nameButton.getProperties().set ("morlixSelector", "PRESET");
    nameButton.onClick = [this]
    {
        if (onOpenExplore)
            onOpenExplore();
        else
            menus.showPresetList();
    };
    menuButton.setTooltip ("Preset actions");
    menuButton.onClick = [this] { menus.showActionMenu(); };
    playButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xb6")));
    playButton.setTooltip ("Play preview - open the menu for \"Attach Demo MIDI\"");
    playButton.onClick = [this] { preview.playClicked(); };
    editButton.setButtonText ("EDIT");
    editButton.setTooltip ("Edit this preset: name, sound designer, pack, rating, tags, description, notes");
    editButton.onClick = [this] { fileActions.openEditDialog(); };
    dieButton.setTooltip ("Plim Trap : 10 variations d'un preset");
    dieButton.onClick = [this] { fileActions.openPlimTrap(); };
    compareButton.setTooltip (compareTooltip);
    compareButton.onClick = [this] { toggleCompare(); };
    undoButton.setTooltip ("Undo (Ctrl+Z)");
    redoButton.setTooltip ("Redo (Ctrl+Shift+Z)");
    undoButton.onClick = [this] { stepHistory (-1); };
    redoButton.onClick = [this] { stepHistory (+1); };

    appliquerCouleurs();
    for (juce::Component* c : { static_cast<juce::Component*> (&prevButton), static_cast<juce::Component*> (&nameButton),
                                static_cast<juce::Component*> (&nextButton), static_cast<juce::Component*> (&menuButton),
                                static_cast<juce::Component*> (&dieButton), static_cast<juce::Component*> (&playButton),
                                static_cast<juce::Component*> (&compareButton), static_cast<juce::Component*> (&undoButton),
                                static_cast<juce::Component*> (&redoButton), static_cast<juce::Component*> (&editButton) })
    {
        c->setLookAndFeel (&lookAndFeel.get());
        addAndMakeVisible (c);
    }

    // The history's own snapshot is preferred, with the comparison snapshot as the fallback; null
    // means that there is nothing to record.
    historique.fournirPhoto = [this]() -> std::unique_ptr<juce::XmlElement>
    {
        if (getHistorySnapshot)
            return getHistorySnapshot();
        return getCompareSnapshot ? getCompareSnapshot() : nullptr;
    };
    // `done` has to run on both paths: the owner's callback receives it, and without such a
    // callback it is called here.
    historique.appliquer = [this] (const juce::XmlElement& xml, std::function<void()> done)
    {
        if (applyHistorySnapshot)
            applyHistorySnapshot (xml, std::move (done));
        else if (done)
            done();
    };
    // While the saved version is being heard, the state is not the user's edit, so the history is
    // told that the bar is occupied.
    historique.occupe = [this] { return comparing; };
    historique.identite = [this] { return currentFile(); };
    historique.surChangement = [this] { updateArrows(); };
    updateArrows();
    refresh();
}

PresetBar::~PresetBar()
{
    // Preview, history and observer are stopped while the members used by their callbacks still
    // exist; the observer also holds a pointer to dieButton.
    preview.stopPreview();
    historique.arreter();
    observateur = nullptr;
    // The buttons let go of the look and feel before the members are destroyed, so none is left
    // pointing at a dead one.
    for (auto* c : getChildren())
        c->setLookAndFeel (nullptr);
}

//==============================================================================
juce::Array<juce::File> PresetBar::presetsSurLeDisque() const
{
    return PresetListing::presetFiles (presetsDir);
}

juce::Array<juce::File> PresetBar::presetsDuPack (const juce::String& pack) const
{
    auto all = presetsSurLeDisque();
    // Here an empty pack name means no filter, and not the presets without a pack.
    if (pack.isEmpty())
        return all;
    const auto table = PackStore::load (presetsDir);
    juce::Array<juce::File> kept;
    for (const auto& f : all)
        if (table[f.getFileNameWithoutExtension()] == pack)
            kept.add (f);
    return kept;
}

void PresetBar::refresh()
{
    // The index is not looked up again here. A caller that keeps the current name across a new
    // list must follow with selectByName(), as setPresetsDir() does.
    presets = PresetListing::sortedPresetFiles (presetsDir);
    publishState();
    repaint();
}

void PresetBar::mainPresetsFolderChanged()
{
    fichierHorsListe = juce::File();
    presetsDir = PluginSettings::getMainPresetsFolder();
    presetsDir.createDirectory();
    // The empty name takes the index to -1, so nothing from the old folder stays current. No
    // preset is loaded.
    setCurrentName ({});
    refresh();
}

void PresetBar::setPresetsDir (const juce::File& folder)
{
    presetsDir = folder;
    presetsDir.createDirectory();
    refresh();
    // Looks for the same name in the new folder. If it is absent the index is -1, though the name
    // stays on show.
    selectByName (currentName);
}

juce::File PresetBar::currentFile() const
{
    // A valid index wins; otherwise the answer is the file loaded from outside the list, or an
    // empty File when there is none.
    return juce::isPositiveAndBelow (currentIndex, presets.size()) ? presets[currentIndex] : fichierHorsListe;
}

void PresetBar::showName (const juce::String& text)
{
    const auto shown = text.isEmpty() ? noPresetText() : text;
    if (nameButton.getButtonText() != shown)
        nameButton.setButtonText (shown);
}

void PresetBar::loadMetaFrom (const juce::File& file)
{
    // Starts from blank values, so nothing of the previous preset remains when there is no file.
    currentMeta = PluginPresetMeta();
    if (file != juce::File())
        currentMeta.load (file);
}

void PresetBar::selectByName (const juce::String& name)
{
    // Case is ignored and the first match wins; -1 stays when no preset has the name.
    currentIndex = -1;
    for (int i = 0; i < presets.size(); ++i)
        if (presets[i].getFileNameWithoutExtension().equalsIgnoreCase (name))
        {
            currentIndex = i;
            break;
        }
    publishState();
}

void PresetBar::setCurrentName (const juce::String& name)
{
    // Compared before currentName is overwritten. A change of case alone keeps a running
    // comparison and its held edit.
    if (! name.equalsIgnoreCase (currentName))
        oublierComparaison();
    preview.stopPreview();
    currentName = name;
    showName (name);
    selectByName (name);
    loadMetaFrom (juce::isPositiveAndBelow (currentIndex, presets.size()) ? presets[currentIndex] : juce::File());
    // A file from outside the list stays current only as long as the name still matches it.
    if (fichierHorsListe != juce::File() && ! fichierHorsListe.getFileNameWithoutExtension().equalsIgnoreCase (name))
        fichierHorsListe = juce::File();
}

void PresetBar::becomeCurrent (const juce::File& file, int index)
{
    // The held edit is dropped and not put back, since the new preset replaces it anyway.
    oublierComparaison();
    preview.stopPreview();
    currentIndex = index;
    // A file is current either by index or as fichierHorsListe, not both.
    fichierHorsListe = index >= 0 ? juce::File() : file;
    currentName = file.getFileNameWithoutExtension();
    showName (currentName);
    loadMetaFrom (file);
    publishState();
    // Called last, so that the owner finds the bar already showing the new preset if it looks back
    // at it.
    if (onLoadFile)
        onLoadFile (file);
}

void PresetBar::loadIndex (int index)
{
    // juce::Array's operator[] returns a copy, so the file stays valid in becomeCurrent() even if
    // the list is refreshed during the load.
    if (juce::isPositiveAndBelow (index, presets.size()))
        becomeCurrent (presets[index], index);
}

void PresetBar::chargerHorsListe (const juce::File& file)
{
    if (file == juce::File() || ! file.existsAsFile())
        return;
    becomeCurrent (file, -1);
}

void PresetBar::navigateBy (int n)
{
    if (presets.isEmpty())
        return;
    // With no current place in the list, stepping back starts at the last preset and stepping
    // forward at the first.
    if (! juce::isPositiveAndBelow (currentIndex, presets.size()))
    {
        loadIndex (n <= 0 ? presets.size() - 1 : 0);
        return;
    }
    const auto table = PackStore::load (presetsDir);
    const auto packOf = [&table] (const juce::File& f) { return table[f.getFileNameWithoutExtension()]; };
    // Stepping stays within the current preset's pack; a preset without a pack steps among the
    // others without one. The group contains at least the current preset, so m is not zero.
    const auto pack = packOf (presets[currentIndex]);
    juce::Array<int> group;
    for (int i = 0; i < presets.size(); ++i)
        if (packOf (presets[i]) == pack)
            group.add (i);
    const int m = group.size();
    const int p = group.indexOf (currentIndex);
    // The extra + m is for negative remainders, which C++ gives for negative values. For group {2,
    // 5, 9}, going forward from 9 gives (2 + 1) % 3 = 0, so index 2; going back from 2 gives -1 +
    // 3 = 2, so index 9.
    loadIndex (group[((p + n) % m + m) % m]);
}

//==============================================================================
void PresetBar::appliquerCouleurs()
{
    for (auto* chevron : { &prevButton, &nextButton })
    {
        chevron->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        chevron->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    }
    menuButton.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    // The undo and redo arrows on the inset, in the style's text colour.
    for (auto* arrow : { &undoButton, &redoButton })
    {
        arrow->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        arrow->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_HI);
    }
    // A green that reads on the bar: deeper in the light style.
    playButton.setColour (juce::TextButton::textColourOffId, juce::Colour (DS::isLight() ? 0xff166534 : 0xff4ade80));
    dieButton.setColour (juce::TextButton::textColourOffId, SynthUI::ACCENT);
    compareButton.setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
    compareButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff111111));
}

void PresetBar::lookAndFeelChanged()
{
    // A style change: the colours of the new palette, as a bar built in that style has them.
    appliquerCouleurs();
}

void PresetBar::resized()
{
    const int w = getWidth(), h = getHeight();
    const int r = juce::jmax (0, h - 2);
    // Square cells as high as the bar, held between 14 and 40 pixels wide.
    const int s = h - 2 < 14 ? 14 : juce::jmin (r, 40);
    int left = 2, right = 2 + juce::jmax (0, w - 4);
    // Each cell and gap takes what is left, so no width is ever negative.
    const auto fromRight = [&] (juce::Component* c, int width, int gapAfter)
    {
        const int cw = juce::jmin (width, right - left);
        if (c != nullptr)
            c->setBounds (right - cw, 1, cw, r);
        right -= cw;
        right -= juce::jmin (gapAfter, right - left);
    };
    // Cells are taken from the right edge inwards and the name gets the rest, so it shrinks first
    // in a narrow bar. At 800 x 32, s is 30 and these seven leave right at 488; with the chevrons
    // and their gaps taken off, the name starts at 40 and is 410 wide.
    fromRight (&menuButton, s, 6);
    fromRight (&dieButton, s, 6);
    fromRight (&playButton, s, 6);
    fromRight (&editButton, 46, 6);
    fromRight (&redoButton, s, 2);
    fromRight (&undoButton, s, 6);
    fromRight (&compareButton, 70, 12);

    const auto inside = [r] (juce::Component& c, int x, int cell)
    {
        // One pixel is left free on either side of the chevron; a cell under 3 pixels gives width
        // 0, never a negative one.
        c.setBounds (x + 1, 1, cell < 3 ? 0 : cell - 2, r);
    };
    const int prevCell = juce::jmin (s, right - left);
    inside (prevButton, left, prevCell);
    left += prevCell;
    left += juce::jmin (6, right - left);
    const int nextCell = juce::jmin (s, right - left);
    inside (nextButton, right - nextCell, nextCell);
    right -= nextCell;
    right -= juce::jmin (6, right - left);
    nameButton.setBounds (left + 2, 1, juce::jmax (0, right - left - 4), r);
}

//==============================================================================
void PresetBar::publishState()
{
    // These are copies, so a method that changes one of the values must call this afterwards.
    auto& p = getProperties();
    p.set ("current", currentName);
    p.set ("index", currentIndex);
    p.set ("count", presets.size());
    p.set ("pack", currentName.isEmpty() ? juce::String() : PackStore::packOf (presetsDir, currentName));
    p.set ("comparing", comparing);
    p.set ("historyPos", historique.getPosition());
    p.set ("historySize", historique.getSize());
}

void PresetBar::updateArrows()
{
    publishState();
    undoButton.setEnabled (historique.peutAnnuler());
    redoButton.setEnabled (historique.peutRetablir());
    undoButton.repaint();
    redoButton.repaint();
}

void PresetBar::updateCompare()
{
    // No notification, because a click message from here would run toggleCompare() again.
    compareButton.setToggleState (comparing, juce::dontSendNotification);
    compareButton.setTooltip (comparing ? comparingTooltip : compareTooltip);
    publishState();
}

void PresetBar::toggleCompare()
{
    if (! getCompareSnapshot || ! applySnapshot)
        return;
    if (comparing)
    {
        revenirAVersionEnCours();
        return;
    }
    const auto file = currentFile();
    if (file == juce::File() || ! file.existsAsFile())
        return;
    // The file is parsed before the edit is captured, so an unreadable preset leaves everything as
    // it was.
    auto saved = juce::parseXML (file);
    if (saved == nullptr)
        return;
    compareSnapshot = getCompareSnapshot();
    if (compareSnapshot == nullptr)
        return;
    // Set before the snapshot goes in, so the history already sees the bar as occupied when the
    // state changes.
    comparing = true;
    applySnapshot (*saved, {});
    updateCompare();
}

void PresetBar::revenirAVersionEnCours (std::function<void()> done)
{
    if (! comparing)
    {
        if (done)
            done();
        return;
    }
    // Flag and snapshot are cleared before the edit is applied, so a second call made meanwhile
    // finds no comparison and only runs its own `done`.
    comparing = false;
    auto held = std::move (compareSnapshot);
    updateCompare();
    if (held != nullptr && applySnapshot)
        applySnapshot (*held, std::move (done));
    else if (done)
        done();
}

void PresetBar::oublierComparaison()
{
    // Drops the held edit without applying it; revenirAVersionEnCours() is the way that brings it
    // back.
    comparing = false;
    compareSnapshot = nullptr;
    updateCompare();
}

void PresetBar::stepHistory (int step)
{
    // During a comparison either arrow only returns to the edit, whatever the step; the history
    // itself does not move.
    if (comparing)
        revenirAVersionEnCours();
    else
        historique.aller (step);
}

void PresetBar::parentHierarchyChanged()
{
    // getTopLevelComponent() returns the bar itself when it has no parent, so the reference is
    // valid at any stage.
    gestures.listenIn (*getTopLevelComponent());
}
