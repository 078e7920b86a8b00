#pragma once
#include "ui/kit/OpaqueCover.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

/** The dimmed full-window overlay in which the user sorts the presets of the presets folder into
    packs: the pack column (ALL PRESETS, every pack with its count, NO PACK) and the presets of the
    selected row. A preset dragged onto a pack row moves there (onto NO PACK: out of its pack);
    packs are created, renamed (merged onto an existing name) and deleted (after a question; the
    presets stay, without a pack); a double-click loads a preset. Everything is re-read from
    `Packs.xml` and the folder after each change. Thread: message. */
class PackBrowserOverlay : public juce::Component,
                           public juce::DragAndDropContainer,
                           public OpaqueCard
{
public:
    explicit PackBrowserOverlay (const juce::File& presetsFolder);
    ~PackBrowserOverlay() override;

    std::function<void (const juce::File&)> onLoad;
    std::function<void()> onClose;

    /** Re-reads the folder and the pack file and refreshes both lists. */
    void reload();
    /** Selects row 0 (ALL PRESETS), 1..P (a pack) or P + 1 (NO PACK), clamped. */
    void selectPackRow (int row);
    void rebuildFiltered();
    /** Assigns a preset to the pack of a row (row 0 does nothing; P + 1 takes it out). */
    void movePresetToRow (const juce::String& presetName, int row);
    /** Presets assigned exactly to `pack` ("" counts those without a pack). */
    int countInPack (const juce::String& pack) const;
    /** Renames the selected pack to `name` (an existing name merges the two). */
    void renameSelectedPack (const juce::String& name);
    /** Deletes the selected pack: its presets stay, without a pack; ALL PRESETS is selected. */
    void deleteSelectedPack();
    void addPack (const juce::String& name);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    int getSelectedRow() const noexcept { return selectedRow; }
    const juce::StringArray& getPacks() const noexcept { return packs; }
    /** The names of the presets shown on the right. */
    juce::StringArray shownPresets() const;
    juce::Rectangle<int> getCard() const noexcept { return card; }
    /** The card's fill, opaque in every style. */
    Card opaqueCard() const override { return { card.toFloat().reduced (0.5f), 8.0f }; }
    /** The label and count a pack row shows. */
    std::pair<juce::String, int> rowText (int row) const;

    juce::ListBox packsList, presetsList;
    juce::TextButton newPackButton { "+ New pack" }, renameButton { "Rename" }, deleteButton { "Delete pack" };
    juce::TextButton closeButton;

    class PackRowComp;

private:
    struct PacksModel;
    struct PresetsModel;
    void updateButtons();

    juce::File presetsFolder;
    juce::Array<juce::File> presets;
    juce::StringPairArray assignments { true };
    juce::StringArray packs;
    juce::Array<int> filtered;
    int selectedRow = 0;
    juce::Rectangle<int> card;
    std::unique_ptr<PacksModel> packsModel;
    std::unique_ptr<PresetsModel> presetsModel;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PackBrowserOverlay)
    JUCE_DECLARE_NON_COPYABLE (PackBrowserOverlay)
};
