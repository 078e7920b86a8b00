/*
 * Logs the calls the editor makes instead of showing a panel: setEngine(), the refreshes, the list
 * switches and the selections append words to one ordered list, while preview renders and play
 * toggles go to vectors of their own. A test fills `rows` and `hasSource` beforehand to choose
 * what the panel answers.
 */
#pragma once
// A bank panel that records what the editor asks of it, for the preset-list and take tests.
#include "ui/kit/BankPanelView.h"
#include <vector>

struct FakeBankPanel : BankPanelView
{
    struct Render { juce::File preset; int slot; bool play; };

    void setEngine (SamplerEngine* l) override { engine = l; calls.add ("setEngine"); }
    void refresh() override { calls.add ("refresh"); }
    void refreshMyPresets() override { calls.add ("refreshMyPresets"); }
    void showMyPresets (bool my) override { calls.add (my ? "showMyPresets" : "showSf2List"); }
    void clearFilters() override { calls.add ("clearFilters"); }
    int selectSf2Preset (int index) override
    {
        calls.add ("select " + juce::String (index));
        // The answer is the row, not the preset index: with rows { 5, 3 }, index 3 gives 1, and an
        // index that is absent gives -1.
        selected = rows.indexOf (index);
        return selected;
    }
    int selectLoadedPreset() override { calls.add ("selectLoaded"); return -1; }
    void renderSlotPreviewAsync (const juce::File& preset, int slot, bool play) override { renders.push_back ({ preset, slot, play }); }
    void togglePreviewPlay (const juce::File& wav) override { toggled.push_back (wav); file = wav; }
    const void* previewSource() const override { return hasSource ? this : nullptr; }
    juce::File previewFile() const override { return file; }

    SamplerEngine* engine = nullptr;
    juce::StringArray calls;
    juce::Array<int> rows;   ///< the preset index carried by each SF2 row
    // Starts at a value indexOf never returns, so "never asked" differs from a miss (-1).
    int selected = -2;
    std::vector<Render> renders;
    std::vector<juce::File> toggled;
    bool hasSource = false;
    juce::File file;
};
