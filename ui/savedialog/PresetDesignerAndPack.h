#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

class PresetSaveBox;

/** The save dialog's SOUND DESIGNER field and PACK menu, side by side under the artwork: the
    designer the preset is credited to (the default designer when left empty) and the pack it
    belongs to ("No pack" or one of the packs offered). Their components are children of the
    dialog, which owns this part. Thread: message. */
class PresetDesignerAndPack
{
public:
    /** Adds the titles, the field and the menu to `dialog`: the designer `designer` (the default
        one when empty), and `packs` with `currentPack` chosen when it is one of them. */
    void addTo (PresetSaveBox& dialog, const juce::String& designer, const juce::StringArray& packs,
                const juce::String& currentPack);

    /** The trimmed designer, the default designer when the field is empty. */
    juce::String getDesigner() const;
    /** Puts `designer` in the field (a designer's name typed on the tag page). */
    void setDesigner (const juce::String& designer) { designerEditor.setText (designer, false); }
    /** The chosen pack, "" for none. */
    juce::String getPack() const;

    /** Places the two titles and, under them, the field and the menu across the top of `area`,
        which loses the rows it took. */
    void layout (juce::Rectangle<int>& area, int width);
    void addComponents (std::vector<juce::Component*>& list);

private:
    juce::Label designerTitle, packTitle;
    juce::TextEditor designerEditor;
    juce::ComboBox packBox;
};
