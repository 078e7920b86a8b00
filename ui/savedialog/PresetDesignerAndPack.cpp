/*
 * Fills and reads back the designer field and the pack menu. An empty designer becomes the default
 * one both on the way in and on the way out, and the placeholder shows that same default. The menu
 * relies on its item ids: 1 means no pack and higher ids are packs, which addTo() assigns and
 * getPack() tests.
 */
#include "ui/savedialog/PresetDesignerAndPack.h"
#include "library/PluginPresetMeta.h"
#include "ui/savedialog/PresetSaveBox.h"

void PresetDesignerAndPack::addTo (PresetSaveBox& dialog, const juce::String& designer, const juce::StringArray& packs,
                                   const juce::String& currentPack)
{
    const auto defaultDesigner = PluginPresetMeta::designerParDefaut();
    dialog.setUpTitle (designerTitle, "SOUND DESIGNER");
    designerEditor.setText (designer.isNotEmpty() ? designer : defaultDesigner, false);
    dialog.setUpField (designerEditor, defaultDesigner);

    dialog.setUpTitle (packTitle, "PACK");
    packBox.addItem ("No pack", 1);
    int selected = 1;
    for (int i = 0; i < packs.size(); ++i)
        if (packs[i].isNotEmpty())
        {
            packBox.addItem (packs[i], i + 2);
            // The test on selected makes the first of two equal names win. An unknown or empty
            // currentPack leaves "No pack" chosen.
            if (selected == 1 && packs[i] == currentPack)
                selected = i + 2;
        }
    packBox.setSelectedId (selected, juce::dontSendNotification);
    packBox.setName ("packBox");
    packBox.setTooltip ("The pack the preset belongs to");
    dialog.addAndMakeVisible (packBox);
    designerEditor.setName ("designerField");
}

juce::String PresetDesignerAndPack::getDesigner() const
{
    const auto designer = designerEditor.getText().trim();
    return designer.isNotEmpty() ? designer : PluginPresetMeta::designerParDefaut();
}

juce::String PresetDesignerAndPack::getPack() const
{
    // Below 2 covers "No pack" and also 0, which a ComboBox returns when nothing is selected.
    return packBox.getSelectedId() < 2 ? juce::String() : packBox.getText();
}

void PresetDesignerAndPack::layout (juce::Rectangle<int>& area, int width)
{
    auto titles = area.removeFromTop (18);
    auto fields = area.removeFromTop (34);
    // Two equal columns with a gap of 12: a width of 412 gives the designer 200, and the pack
    // takes what is left of the area.
    const int d = (width - 12) / 2;
    designerTitle.setBounds (titles.removeFromLeft (d));
    designerEditor.setBounds (fields.removeFromLeft (d));
    titles.removeFromLeft (12);
    fields.removeFromLeft (12);
    packTitle.setBounds (titles);
    packBox.setBounds (fields);
}

void PresetDesignerAndPack::addComponents (std::vector<juce::Component*>& list)
{
    for (juce::Component* c : { (juce::Component*) &designerTitle, (juce::Component*) &designerEditor,
                                (juce::Component*) &packTitle, (juce::Component*) &packBox })
        list.push_back (c);
}
