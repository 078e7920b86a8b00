/*
 * Binds a stack of row editors to one effect chain and keeps rows, header and drag state in step
 * with it. A row's drag callbacks set dragFrom and dropTo, which the drop indicator reads through
 * pointers, and the release ends in moveSlot(). Saving runs from the prompt through saveAs() to
 * sauver(), loading from the menu through takeMenuResult() to charger(); batch actions enter at
 * saveAs() and takeMenuResult(). A move or a load changes the slots beneath the rows, so both
 * finish with syncRows().
 */
#include "ui/effects/FxSlotChainEditor.h"
#include "effects/FxSlotMove.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/ShowFolder.h"
#include "state/FxChainFiles.h"
#include "ui/style/SynthUI.h"

namespace
{
// Shares the menu's id space with the files, which use 1..n, so it has to stay above any file
// count.
constexpr int showFolderId = 10000;
} // namespace

void FxSlotChainEditor::DropIndicator::paint (juce::Graphics& g)
{
    const int from = *dragFrom, to = *dropTo;
    // Nothing is drawn while idle (-1) or while the row hovers over its own place, where a drop
    // would move nothing.
    if (from < 0 || to == from)
        return;
    const float w = (float) getWidth();
    // The bar marks the edge where the row will land: below the target when moving down, above it
    // when moving up. From 1 to 3 it is centred on 288 (y 286.5), from 3 to 1 on 72 (y 70.5).
    const float y = to > from ? (float) (rowHeight * (to + 1)) - 1.5f : (float) (rowHeight * to) - 1.5f;
    g.setColour (DS::ACCENT.withAlpha ((juce::uint8) 0xE6));
    g.fillRoundedRectangle (4.0f, y, w - 8.0f, 3.0f, 1.5f);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
    g.fillRect (0, rowHeight * from, getWidth(), rowHeight);
}

FxSlotChainEditor::FxSlotChainEditor (FxSlotChain& c) : chain (&c)
{
    setName ("fxChainEditor");
    // paint() covers the whole area: what lies behind is never drawn.
    setOpaque (true);
    saveButton.setName ("saveButton");
    loadButton.setName ("loadButton");
    viewport.setName ("viewport");
    content.setName ("content");
    dropIndicator.setName ("dropIndicator");
    // The indicator covers all the rows, so without this it would swallow their clicks and drags.
    dropIndicator.setInterceptsMouseClicks (false, false);
    dropIndicator.setVisible (true);
    // False keeps the viewport from deleting `content`, which is a member of this editor.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false, false, false);
    addAndMakeVisible (viewport);
    buildRows (c);
    content.addAndMakeVisible (dropIndicator);
    for (auto* b : { &saveButton, &loadButton })
    {
        b->setColour (juce::TextButton::buttonColourId, SynthUI::CARD);
        b->setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
        addAndMakeVisible (*b);
    }
    saveButton.setTooltip ("Save this FX chain as a preset");
    loadButton.setTooltip ("Load an FX chain preset");
    saveButton.onClick = [this] { demanderNomEtSauver(); };
    loadButton.onClick = [this] { menuCharger(); };
}

FxSlotChainEditor::~FxSlotChainEditor()
{
    // The children are detached before the rows are destroyed, so `content` holds no row while it
    // is being deleted.
    content.removeChildComponent (&dropIndicator);
    content.removeAllChildren();
    while (! rows.empty())
        rows.pop_back();
}

void FxSlotChainEditor::buildRows (FxSlotChain& c)
{
    for (int i = 0; i < FxSlotChain::numSlots; ++i)
    {
        // Each row is tied to its slot in this particular chain, which is why repoint() has to
        // build new rows instead of updating the old ones.
        auto row = std::make_unique<FxSlotRowEditor> (i, c.slots[(size_t) i]);
        row->setName ("fxRow" + juce::String (i + 1));
        row->irControls.onIrChosen = [this] (int slot, const juce::File& file) { onIrChosenFor (slot, file); };
        row->onDragStart = [this] (int slot, int)
        {
            // Starting with both equal keeps the indicator blank until the pointer reaches another
            // row.
            dragFrom = dropTo = slot;
            dropIndicator.repaint();
        };
        row->onDragMove = [this] (int, int y)
        {
            const int t = targetFor (y);
            if (t != dropTo)
            {
                dropTo = t;
                dropIndicator.repaint();
            }
        };
        row->onDrop = [this] (int, int y)
        {
            // The target comes from where the mouse was released, not from the last drag event.
            moveSlot (dragFrom, targetFor (y));
            // Cleared after the move, which still needs dragFrom; -1 turns the indicator off.
            dragFrom = dropTo = -1;
            dropIndicator.repaint();
        };
        row->setVisible (true);
        content.addChildComponent (*row);
        rows.push_back (std::move (row));
    }
}

void FxSlotChainEditor::repoint (FxSlotChain& newChain)
{
    chain = &newChain;
    for (auto& r : rows)
        content.removeChildComponent (r.get());
    while (! rows.empty())
        rows.pop_back();
    buildRows (newChain);
    // The new rows were added after the indicator and would otherwise cover it.
    dropIndicator.toFront (false);
    for (auto& r : rows)
        r->syncFromParams();
    resized();
}

int FxSlotChainEditor::targetFor (int y) noexcept
{
    if (y < 0)
        return 0;
    // With 72 px rows, y = 150 gives 2, and y = 600 gives 8, which is held at 7. A drag past the
    // end therefore targets the last row.
    return juce::jlimit (0, FxSlotChain::numSlots - 1, y / rowHeight);
}

bool FxSlotChainEditor::moveSlot (int from, int to)
{
    // A refused move leaves the chain as it was, so the rows need no re-read.
    if (! FxSlotMove::moveSlot (*chain, from, to))
        return false;
    syncRows();
    return true;
}

void FxSlotChainEditor::syncRows()
{
    for (auto& r : rows)
        r->syncFromParams();
    resized();
    repaint();
}

void FxSlotChainEditor::onIrChosenFor (int slot, const juce::File& file)
{
    if (slot < 0 || slot >= FxSlotChain::numSlots)
        return;
    // The reverb's hand-over reads the slot's `irFile` (the row has stored it) and loads it.
    chain->syncReverbs();
    juce::ignoreUnused (file);
}

void FxSlotChainEditor::paint (juce::Graphics& g)
{
    const int w = getWidth(), b = juce::jmin (getHeight(), headerHeight);
    g.fillAll (SynthUI::PAGE);
    g.setColour (SynthUI::INSET);
    g.fillRect (0, 0, w, b);
    g.setColour (SynthUI::BORDER);
    g.fillRect (0, b - 1, w, 1);
    g.setColour (SynthUI::ACCENT);
    g.fillEllipse (10.0f, (float) (b / 2 - 3), 6.0f, 6.0f);
    g.setFont (SynthUI::titleFont());
    g.setColour (SynthUI::TEXT_HI);
    g.drawText ("FX CHAIN", 24, 0, juce::jmax (0, w - 24), b, juce::Justification::centredLeft, true);
    if (presetName.isNotEmpty())
    {
        g.setFont (SynthUI::labelFont());
        g.setColour (SynthUI::ACCENT);
        // The name starts right of the title and ends 260 px before the right edge, leaving room
        // for the hint and the buttons: at a width of 800 it spans 100 to 540.
        g.drawText (juce::String (juce::CharPointer_UTF8 ("\xc2\xb7  ")) + presetName, 100, 0, juce::jmax (0, w - 360), b,
                    juce::Justification::centredLeft, true);
    }
    g.setFont (SynthUI::captionFont());
    g.setColour (SynthUI::TEXT_LO);
    // Right-aligned to end at w - 146, which is 16 px left of the SAVE button at w - 130. Changing
    // the button positions in resized() means changing this too.
    g.drawText ("drag = to reorder", 10, 0, juce::jmax (0, w - 156), b, juce::Justification::centredRight, true);
}

void FxSlotChainEditor::resized()
{
    const int w = getWidth(), h = getHeight(), b = juce::jmin (h, headerHeight);
    // Leaves 3 px above and below the buttons, so 20 px in a full header; a very small editor
    // gives 0 rather than a negative height.
    const int bh = juce::jmax (0, b - 6);
    loadButton.setBounds (w - 66, 3, 60, bh);
    saveButton.setBounds (w - 130, 3, 60, bh);
    const int cw = juce::jmax (0, w);
    // The content keeps its full height of 576 px whatever the editor's size, and the viewport
    // scrolls what does not fit.
    content.setSize (cw, contentHeight);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setBounds (0, rowHeight * (int) i, cw, rowHeight);
    dropIndicator.setBounds (0, 0, cw, contentHeight);
    viewport.setBounds (0, b, cw, juce::jmax (0, h - b));
}

// ---- chain preset files -------------------------------------------------------------------

void FxSlotChainEditor::demanderNomEtSauver()
{
    // The answer may arrive after the editor has been deleted; the safe pointer is then null and
    // the answer is dropped.
    juce::Component::SafePointer<FxSlotChainEditor> self (this);
    Dialogs::get().namePrompt ("Save FX chain", presetName.isNotEmpty() ? presetName : juce::String ("My FX Chain"),
                               [self] (bool ok, juce::String name)
                               {
                                   if (ok && self != nullptr)
                                       self->saveAs (name);
                               });
}

bool FxSlotChainEditor::saveAs (const juce::String& typedName)
{
    const auto target = FxChainFiles::fileForName (typedName);
    // An empty File means the typed name left nothing usable, so no question is asked and nothing
    // is written.
    if (target == juce::File())
        return false;
    if (target.existsAsFile())
    {
        juce::Component::SafePointer<FxSlotChainEditor> self (this);
        const auto name = target.getFileNameWithoutExtension();
        // An answer given at once (a batch run's) is known before returning: a failed write then
        // returns false like an unasked one.
        auto written = std::make_shared<int> (-1);
        Dialogs::get().confirm ("Save FX chain", "\"" + name + "\" already exists. Replace it?", "Replace",
                                [self, target, written] (bool replace)
                                {
                                    if (replace && self != nullptr)
                                        *written = self->sauver (target) ? 1 : 0;
                                });
        // -1 means declined or not answered yet, 1 written and 0 failed, so only a known failure
        // returns false. The value is shared because the answer may come after this function has
        // returned.
        return *written != 0;
    }
    return sauver (target);
}

bool FxSlotChainEditor::sauver (const juce::File& target)
{
    const auto result = FxChainFiles::save (*chain, target);
    if (result.failed())
    {
        Dialogs::get().message ("Save FX chain", result.getErrorMessage());
        return false;
    }
    // Set only after a successful write, so a failure leaves the header on the previous name.
    presetName = target.getFileNameWithoutExtension();
    repaint();
    return true;
}

juce::PopupMenu FxSlotChainEditor::menuFor (const juce::Array<juce::File>& files) const
{
    juce::PopupMenu menu;
    // A disabled line, so the menu is not bare when the list is empty; its id of -1 would be
    // ignored by takeMenuResult() anyway.
    if (files.isEmpty())
        menu.addItem (-1, "No FX chain preset yet", false);
    for (int i = 0; i < files.size(); ++i)
    {
        const auto name = files[i].getFileNameWithoutExtension();
        // Ids start at 1 because a dismissed JUCE menu returns 0. The preset named in the header
        // gets the tick.
        menu.addItem (i + 1, name, true, name == presetName);
    }
    menu.addSeparator();
    menu.addItem (showFolderId, "Show folder");
    return menu;
}

void FxSlotChainEditor::menuCharger()
{
    const auto files = FxChainFiles::list();
    juce::Component::SafePointer<FxSlotChainEditor> self (this);
    // The handler keeps its own copy of the list: files added while the menu is open are not offered.
    MenuSeam::montrer (menuFor (files), juce::PopupMenu::Options().withTargetComponent (&loadButton),
                       [self, files] (int result)
                       {
                           if (self != nullptr)
                               self->takeMenuResult (result, files);
                       });
}

bool FxSlotChainEditor::takeMenuResult (int result, const juce::Array<juce::File>& files)
{
    if (result == showFolderId)
    {
        showFolderOrSayWhere (FxChainFiles::folder(), "FX Chains");
        // False because no file was loaded, although the request itself was handled.
        return false;
    }
    // Covers a dismissed menu (0) and keeps the index in range: with three files, only 1 to 3 go
    // on, to indices 0 to 2.
    if (result < 1 || result > files.size())
        return false;
    return charger (files[result - 1]);
}

bool FxSlotChainEditor::charger (const juce::File& file)
{
    if (! FxChainFiles::load (*chain, file))
        return false;
    presetName = file.getFileNameWithoutExtension();
    // The load wrote to the chain and not to the controls, so the rows have to re-read their
    // slots; this also repaints the header with the new name.
    syncRows();
    return true;
}
