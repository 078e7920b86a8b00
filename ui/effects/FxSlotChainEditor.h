#pragma once
#include "effects/FxSlotChain.h"
#include "ui/effects/FxChainActions.h"
#include "ui/effects/FxSlotRowEditor.h"
#include "ui/kit/Page.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

/** The editor of one eight-slot effect chain: a header band ("FX CHAIN", the preset name, the
    drag hint, SAVE and LOAD) over a scrolling stack of eight 72 px slot rows. A row dragged by its
    grip moves its slot (`moveSlot`); SAVE and LOAD keep the chain as an ".fxchain" preset file.
    It writes the chain's `FxSlotParams` atomics directly while the audio thread runs the chain.
    The owner sizes it; `repoint` re-points it at another chain.
    Thread: message. */
class FxSlotChainEditor : public juce::Component, public Page
{
public:
    static constexpr int headerHeight = 26;
    static constexpr int rowHeight = 72;
    static constexpr int contentHeight = FxSlotChain::numSlots * rowHeight;

    /** Draws the drag feedback over the rows; lets every click through to them. */
    class DropIndicator : public juce::Component
    {
    public:
        DropIndicator (const int& from, const int& to) : dragFrom (&from), dropTo (&to) {}
        void paint (juce::Graphics&) override;
    private:
        const int* dragFrom;
        const int* dropTo;
    };

    explicit FxSlotChainEditor (FxSlotChain& chain);
    ~FxSlotChainEditor() override;

    /** Re-points the editor at another chain: the rows are rebuilt on it and re-read their slots;
        the preset name stays. */
    void repoint (FxSlotChain& newChain);

    /** Moves slot `from` to position `to` (nothing unless both lie in 0..7 and differ), then every
        row re-reads its slot. Returns true when something moved. */
    bool moveSlot (int from, int to);

    /** The slot index a position y of the content lands on: y / 72, held in 0..7. */
    static int targetFor (int y) noexcept;

    /** SAVE's action: the name prompt ("Save FX chain"), the replace question, then `sauver`. */
    void demanderNomEtSauver();
    /** Saves the chain under a typed name as the prompt's answer does (the replace question
        included); nothing for a name that is empty once made legal. False when nothing is left
        of the name or the file could not be written; true when it was written or the replace
        question was asked. */
    bool saveAs (const juce::String& typedName);
    /** Writes the chain to `target`; on success the header shows its name, on failure the
        "Could not write ..." box. Returns true when written. */
    bool sauver (const juce::File& target);
    /** LOAD's action: the menu of saved chains and "Show folder". */
    void menuCharger();
    /** The load menu for a list of files (as menuCharger builds it). */
    juce::PopupMenu menuFor (const juce::Array<juce::File>& files) const;
    /** The menu's answer for the list it was built from: 10000 shows the folder, 1..n loads file
        n - 1; anything else does nothing. Returns true when a file was loaded. */
    bool takeMenuResult (int result, const juce::Array<juce::File>& files);
    /** Loads a preset file into the chain and shows it; false (chain untouched) for a bad file. */
    bool charger (const juce::File& file);

    /** The rows re-read their slots and the editor lays itself out again. */
    void syncRows();

    juce::Component& getPageComponent() override { return *this; }
    void refreshFromState() override { syncRows(); }
    bool runAction (const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& error) override
    {
        return FxChainActions::run (this, name, arg, out, error);
    }

    void paint (juce::Graphics&) override;
    void resized() override;

    FxSlotChain& getChain() const noexcept { return *chain; }
    FxSlotRowEditor* row (int i) const noexcept
    {
        return i >= 0 && i < (int) rows.size() ? rows[(size_t) i].get() : nullptr;
    }
    const juce::String& getPresetName() const noexcept { return presetName; }
    int getDragFrom() const noexcept { return dragFrom; }
    int getDropTo() const noexcept { return dropTo; }
    juce::Component& getContent() noexcept { return content; }
    DropIndicator& getDropIndicator() noexcept { return dropIndicator; }

private:
    void buildRows (FxSlotChain& chain);
    void onIrChosenFor (int slot, const juce::File& file);

    FxSlotChain* chain;
    juce::TextButton saveButton { "SAVE" };
    juce::TextButton loadButton { "LOAD" };
    juce::String presetName;
    juce::Viewport viewport;
    juce::Component content;
    std::vector<std::unique_ptr<FxSlotRowEditor>> rows;
    int dragFrom = -1;
    int dropTo = -1;
    DropIndicator dropIndicator { dragFrom, dropTo };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxSlotChainEditor)
};
