/*
 * Shows the packs and the presets of the selected pack side by side, and lets the user change
 * which preset belongs where. Two list models read the overlay's own arrays: the pack rows are
 * real components that take clicks and drops, while the preset rows are painted and act as the
 * source of drags. Each edit writes through PackStore and then calls reload(), which reads files,
 * assignments and packs again and filters anew. The selection is a row number: 0 shows all
 * presets, 1 to P a pack, P + 1 those without one. The owner must call reload() once, because the
 * constructor reads nothing from disk.
 */
#include "ui/presetbar/PackBrowserOverlay.h"
#include "library/PackStore.h"
#include "library/PresetListing.h"
#include "ui/style/DeviceTransform.h"
#include "ui/kit/Dialogs.h"
#include "ui/style/Palette.h"
#include "ui/style/SynthUI.h"

//==============================================================================
/** One row of the pack column: selects on a press, takes a dropped preset name. */
class PackBrowserOverlay::PackRowComp : public juce::Component,
                                        public juce::DragAndDropTarget
{
public:
    PackRowComp (PackBrowserOverlay& o, int r) : owner (&o), row (r) { setInterceptsMouseClicks (true, false); }
    void mouseDown (const juce::MouseEvent&) override { owner->selectPackRow (row); }
    // Row 0 refuses the drag, so it neither lights up nor receives a drop: showing all presets is
    // a view, not a place to move one to. The description must be a string, which is what
    // PresetsModel sends.
    bool isInterestedInDragSource (const SourceDetails& d) override { return row != 0 && d.description.isString(); }
    void itemDragEnter (const SourceDetails&) override { hovered = true; repaint(); }
    void itemDragExit (const SourceDetails&) override { hovered = false; repaint(); }
    void itemDropped (const SourceDetails& d) override
    {
        // No exit call follows a drop, so the hover mark is cleared here. It goes before the move,
        // because the reload inside may bind this component to another row.
        hovered = false;
        owner->movePresetToRow (d.description.toString(), row);
    }
    void paint (juce::Graphics& g) override
    {
        const int w = getWidth(), h = getHeight();
        const bool selected = row == owner->selectedRow;
        // Hover wins over selection, so the selected pack still shows that it is the drop target.
        if (hovered)
            g.fillAll (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x40));
        else if (selected)
            g.fillAll (SynthUI::TRACK);
        const auto [label, count] = owner->rowText (row);
        const bool special = row == 0 || row == owner->packs.size() + 1;
        g.setFont (juce::Font (12.5f, special ? juce::Font::italic : juce::Font::bold));
        g.setColour (selected ? SynthUI::ACCENT : SynthUI::TEXT_MID);
        g.drawText (label, 10, 0, juce::jmax (0, w - 50), h, juce::Justification::centredLeft, true);
        g.setFont (juce::Font (10.0f));
        g.setColour (SynthUI::TEXT_LO);
        g.drawText (juce::String (count), 0, 0, juce::jmax (0, w - 8), h, juce::Justification::centredRight, true);
    }
    PackBrowserOverlay* owner;
    int row;
    bool hovered = false;
};

struct PackBrowserOverlay::PacksModel : juce::ListBoxModel
{
    explicit PacksModel (PackBrowserOverlay& o) : owner (o) {}
    // Two more rows than packs: with 3 packs the rows run from 0 to 4, where 1 to 3 are packs and
    // 4 is NO PACK.
    int getNumRows() override { return owner.packs.size() + 2; }
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
    // The list owns what is returned here and passes it back as `existing` for reuse. A component
    // that is not returned must therefore be deleted, or it leaks. The list can also ask for rows
    // past the end, which get no component.
    juce::Component* refreshComponentForRow (int row, bool, juce::Component* existing) override
    {
        if (row > owner.packs.size() + 1)
        {
            delete existing;
            return nullptr;
        }
        auto* comp = dynamic_cast<PackRowComp*> (existing);
        if (comp == nullptr)
        {
            delete existing;
            return new PackRowComp (owner, row);
        }
        comp->owner = &owner;
        comp->row = row;
        // The row number may be the same while its label, count or selection has changed, so a
        // reused component is repainted.
        comp->repaint();
        return comp;
    }
    PackBrowserOverlay& owner;
};

// Rows here are positions in `filtered`, whose entries are indices into `presets`; a file is
// reached through both. With filtered = {1, 4}, row 1 is presets[4].
struct PackBrowserOverlay::PresetsModel : juce::ListBoxModel
{
    explicit PresetsModel (PackBrowserOverlay& o) : owner (o) {}
    int getNumRows() override { return owner.filtered.size(); }
    void paintListBoxItem (int row, juce::Graphics& g, int w, int h, bool selected) override
    {
        // A list box also paints the empty space under its last row, with row numbers beyond the
        // model's count.
        if (! juce::isPositiveAndBelow (row, owner.filtered.size()))
            return;
        const auto name = owner.presets[owner.filtered[row]].getFileNameWithoutExtension();
        if (selected)
            g.fillAll (SynthUI::TRACK);
        g.setFont (juce::Font (12.5f));
        g.setColour (selected ? SynthUI::ACCENT : SynthUI::TEXT_MID);
        g.drawText (name, 10, 0, w - 130, h, juce::Justification::centredLeft, true);
        g.setFont (juce::Font (10.0f));
        g.setColour (SynthUI::TEXT_LO);
        g.drawText (owner.assignments[name], w - 124, 0, 116, h, juce::Justification::centredRight, true);
    }
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override
    {
        if (juce::isPositiveAndBelow (row, owner.filtered.size()) && owner.onLoad)
            owner.onLoad (owner.presets[owner.filtered[row]]);
    }
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) override
    {
        // An empty var tells the list not to start a drag. Multiple selection is off, so the first
        // row is the one dragged.
        if (rows.isEmpty() || ! juce::isPositiveAndBelow (rows[0], owner.filtered.size()))
            return {};
        return owner.presets[owner.filtered[rows[0]]].getFileNameWithoutExtension();
    }
    PackBrowserOverlay& owner;
};

//==============================================================================
PackBrowserOverlay::PackBrowserOverlay (const juce::File& folder)
    : presetsFolder (folder)
{
    setName ("packBrowser");
    packsModel = std::make_unique<PacksModel> (*this);
    presetsModel = std::make_unique<PresetsModel> (*this);
    packsList.setName ("packs");
    presetsList.setName ("presets");
    packsList.setModel (packsModel.get());
    presetsList.setModel (presetsModel.get());
    packsList.setRowHeight (28);
    presetsList.setRowHeight (24);
    presetsList.setMultipleSelectionEnabled (false);
    for (auto* list : { &packsList, &presetsList })
    {
        list->setColour (juce::ListBox::backgroundColourId, SynthUI::CARD);
        list->setColour (juce::ListBox::outlineColourId, SynthUI::BORDER);
        list->setOutlineThickness (1);
        addAndMakeVisible (list);
    }
    newPackButton.setName ("newPackButton");
    renameButton.setName ("renameButton");
    deleteButton.setName ("deleteButton");
    closeButton.setName ("closeButton");
    closeButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x9c\x95")));
    for (auto* b : { &newPackButton, &renameButton, &deleteButton, &closeButton })
    {
        b->setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
        b->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
        addAndMakeVisible (b);
    }
    deleteButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffcc4444));

    // The dialogs answer later, when the overlay may already be closed and deleted. Their
    // callbacks hold this weak reference and test it before touching anything; the buttons' own
    // lambdas can use `this`, as the buttons are members.
    juce::WeakReference<PackBrowserOverlay> self (this);
    newPackButton.onClick = [this, self]
    {
        Dialogs::get().namePromptAt (newPackButton, "New pack", "New Pack", [self] (bool ok, juce::String text)
        {
            if (self != nullptr && ok)
                self->addPack (text);
        });
    };
    renameButton.onClick = [this, self]
    {
        // Only rows 1 to P name a pack; the test also keeps packs[selectedRow - 1] in range for
        // the dialog's text.
        if (selectedRow < 1 || selectedRow > packs.size())
            return;
        Dialogs::get().namePromptAt (renameButton, "Rename pack", packs[selectedRow - 1], [self] (bool ok, juce::String text)
        {
            if (self != nullptr && ok)
                self->renameSelectedPack (text);
        });
    };
    deleteButton.onClick = [this, self]
    {
        if (selectedRow < 1 || selectedRow > packs.size())
            return;
        Dialogs::get().confirm ("Delete pack", "Delete the pack \"" + packs[selectedRow - 1] + "\"? Its presets stay, without a pack.",
                                "Delete", [self] (bool ok)
        {
            if (self != nullptr && ok)
                self->deleteSelectedPack();
        });
    };
    closeButton.onClick = [this] { if (onClose) onClose(); };
    // Needed for Escape to reach keyPressed().
    setWantsKeyboardFocus (true);
}

PackBrowserOverlay::~PackBrowserOverlay()
{
    // The models are declared after the lists and so are destroyed before them. Detaching them
    // first keeps the lists from holding pointers to dead models while they are torn down.
    packsList.setModel (nullptr);
    presetsList.setModel (nullptr);
}

void PackBrowserOverlay::reload()
{
    presets = PresetListing::sortedPresetFiles (presetsFolder);
    assignments = PackStore::load (presetsFolder);
    packs = PackStore::allPacks (presetsFolder);
    // Packs may have gone since the last read. A selection beyond the new last row falls back to
    // ALL PRESETS before the filter uses it.
    if (selectedRow >= packs.size() + 2)
        selectedRow = 0;
    rebuildFiltered();
    packsList.updateContent();
    presetsList.updateContent();
    packsList.repaint();
    presetsList.repaint();
    updateButtons();
}

void PackBrowserOverlay::updateButtons()
{
    const bool packRow = selectedRow >= 1 && selectedRow <= packs.size();
    renameButton.setEnabled (packRow);
    deleteButton.setEnabled (packRow);
}

void PackBrowserOverlay::selectPackRow (int row)
{
    // With 2 packs, row 9 becomes 3, the NO PACK row, and a negative row becomes 0.
    selectedRow = juce::jlimit (0, packs.size() + 1, row);
    rebuildFiltered();
    presetsList.updateContent();
    packsList.repaint();
    presetsList.repaint();
    // Rows scrolled out of view have no component, hence the null test.
    for (int i = 0; i < packs.size() + 2; ++i)
        if (auto* c = packsList.getComponentForRowNumber (i))
            c->repaint();
    updateButtons();
}

void PackBrowserOverlay::rebuildFiltered()
{
    // Must run after any change to presets, packs, assignments or the selection, since it stores
    // indices and not files. Walking presets in order keeps their sorting. With packs {A, B}, row
    // 2 keeps the presets assigned to B and row 3 those whose assignment is empty; a preset absent
    // from the table reads as empty too.
    filtered.clearQuick();
    for (int i = 0; i < presets.size(); ++i)
    {
        const auto a = assignments[presets[i].getFileNameWithoutExtension()];
        if (selectedRow == 0 || (selectedRow <= packs.size() && a == packs[selectedRow - 1])
            || (selectedRow == packs.size() + 1 && a.isEmpty()))
            filtered.add (i);
    }
}

int PackBrowserOverlay::countInPack (const juce::String& pack) const
{
    int n = 0;
    // Counts files, not table entries, so an assignment left for a preset that is no longer in the
    // folder adds nothing.
    for (const auto& f : presets)
        if (assignments[f.getFileNameWithoutExtension()] == pack)
            ++n;
    return n;
}

std::pair<juce::String, int> PackBrowserOverlay::rowText (int row) const
{
    if (row == 0)
        return { "ALL PRESETS", presets.size() };
    if (row == packs.size() + 1)
        return { "NO PACK", countInPack ({}) };
    const auto pack = packs[row - 1];
    return { pack, countInPack (pack) };
}

juce::StringArray PackBrowserOverlay::shownPresets() const
{
    juce::StringArray names;
    for (int i : filtered)
        names.add (presets[i].getFileNameWithoutExtension());
    return names;
}

void PackBrowserOverlay::movePresetToRow (const juce::String& presetName, int row)
{
    if (row == 0)
        return;
    // With 2 packs, row 2 gives the second name and row 3 the empty name, which means no pack.
    const auto pack = row >= 1 && row <= packs.size() ? packs[row - 1] : juce::String();
    PackStore::setPack (presetsFolder, presetName, pack);
    reload();
}

void PackBrowserOverlay::addPack (const juce::String& name)
{
    const auto pack = name.trim();
    if (pack.isEmpty())
        return;
    PackStore::addPack (presetsFolder, pack);
    reload();
}

void PackBrowserOverlay::renameSelectedPack (const juce::String& name)
{
    const auto newName = name.trim();
    if (newName.isEmpty() || selectedRow < 1 || selectedRow > packs.size())
        return;
    // The old name is copied before anything changes, as it is the key to both the assignments and
    // the declared list. Setting an existing key replaces only its value, so the keys can be
    // walked meanwhile.
    const auto old = packs[selectedRow - 1];
    auto table = PackStore::load (presetsFolder);
    for (const auto& key : table.getAllKeys())
        if (table[key] == old)
            table.set (key, newName);
    auto declared = PackStore::declaredPacks (presetsFolder);
    // Removal comes first: if the name is confirmed unchanged, the reverse order would drop the
    // pack from the declared list. When "Bass" becomes an existing "Lead", the presets of both end
    // up under "Lead" and the list keeps it once.
    declared.removeString (old);
    declared.addIfNotAlreadyThere (newName);
    // The hide setting is read and handed straight back, so that a rename leaves it as it was.
    PackStore::write (presetsFolder, table, declared, PackStore::getHideUnpacked (presetsFolder));
    reload();
}

void PackBrowserOverlay::deleteSelectedPack()
{
    if (selectedRow < 1 || selectedRow > packs.size())
        return;
    const auto gone = packs[selectedRow - 1];
    auto table = PackStore::load (presetsFolder);
    // The entries stay with an empty value, which the filter and the counts treat as no pack.
    for (const auto& key : table.getAllKeys())
        if (table[key] == gone)
            table.set (key, {});
    auto declared = PackStore::declaredPacks (presetsFolder);
    declared.removeString (gone);
    PackStore::write (presetsFolder, table, declared, PackStore::getHideUnpacked (presetsFolder));
    // Set before reload(), which filters by it; the old number could otherwise point at the pack
    // that moved up into the gap.
    selectedRow = 0;
    reload();
}

//==============================================================================
void PackBrowserOverlay::mouseDown (const juce::MouseEvent& e)
{
    // The card rectangle comes from the last resized(); a press on the veil around it closes the
    // overlay.
    if (! card.contains (e.getPosition()) && onClose)
        onClose();
}

bool PackBrowserOverlay::keyPressed (const juce::KeyPress& key)
{
    // Escape with a modifier is passed on. Plain Escape is consumed even when no onClose is set.
    if (key.getKeyCode() != juce::KeyPress::escapeKey || key.getModifiers().isAnyModifierKeyDown())
        return false;
    if (onClose)
        onClose();
    return true;
}

void PackBrowserOverlay::paint (juce::Graphics& g)
{
    {
        // The veil shows only around the card, whose opaque fill covers the rest.
        const juce::Graphics::ScopedSaveState keep (g);
        const auto [inside, radius] = opaqueCard();
        excludeRoundedInside (g, inside, radius);
        fillAllBlended (g, juce::Colour (0xa6000000));
    }
    // Drawn once the saved clip is back, because the card fills the very area the veil left out.
    SynthUI::drawCard (g, card, "PACKS", 40, {});
    g.setFont (SynthUI::captionFont());
    g.setColour (SynthUI::TEXT_LO);
    // The text starts 100 pixels in, to clear the title, and ends 46 before the right edge, to
    // clear the close button: together the 146 taken off the width.
    g.drawText ("drag a preset onto a pack to move it - double-click loads it", card.getX() + 100, card.getY(),
                juce::jmax (0, card.getWidth() - 146), juce::jmin (40, card.getHeight()), juce::Justification::centredLeft, true);
}

void PackBrowserOverlay::resized()
{
    // At 1000 x 600 the margins are 100 and 60, so the card is 800 x 480 and the body 776 x 428.
    // The pack column takes 240, with a list 394 high over a footer of 30; the buttons get 86, 66
    // and the remaining 88, and the presets start after a gap of 10 with 526 pixels. The jmin and
    // jmax calls keep sizes from going negative in a tiny window.
    const int w = getWidth(), h = getHeight();
    const int x = juce::jmax (30, w / 10), y = juce::jmax (24, h / 10);
    card = { x, y, juce::jmax (0, w - 2 * x), juce::jmax (0, h - 2 * y) };
    const int header = juce::jmin (40, card.getHeight());
    closeButton.setBounds (juce::Rectangle<int> (card.getRight() - juce::jmin (card.getWidth(), 36), card.getY(),
                                                 juce::jmin (card.getWidth(), 36), header).reduced (6));
    const juce::Rectangle<int> body (card.getX() + 12, card.getY() + header, juce::jmax (0, card.getWidth() - 24),
                                     juce::jmax (0, card.getHeight() - header - 12));
    // 240 rather than 220: the three footer buttons keep their texts whole.
    const int lw = juce::jmin (body.getWidth(), 240);
    auto left = body.withWidth (lw);
    const int fh = juce::jmin (30, body.getHeight());
    auto footer = left.removeFromBottom (fh);
    packsList.setBounds (left.withHeight (juce::jmax (0, body.getHeight() - fh - 4)));
    const int nw = juce::jmin (body.getWidth(), 86);
    newPackButton.setBounds (footer.removeFromLeft (nw).reduced (1, 3));
    renameButton.setBounds (footer.removeFromLeft (juce::jmin (66, lw - nw)).reduced (1, 3));
    deleteButton.setBounds (footer.reduced (1, 3));
    const int gap = juce::jmin (10, body.getWidth() - lw);
    presetsList.setBounds (body.getX() + lw + gap, body.getY(), body.getWidth() - lw - gap, body.getHeight());
}
