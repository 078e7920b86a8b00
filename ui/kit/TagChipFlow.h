#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

/** A row of toggle chips, one per tag, flowing onto as many lines as its width needs. The save
    dialog shows one per tag family; the bank panel uses it for its filter chips.
    Thread: message. */
class TagChipFlow : public juce::Component
{
public:
    TagChipFlow() = default;
    ~TagChipFlow() override;

    /** Called after any chip was clicked. */
    std::function<void()> onChange;

    /** Replaces every chip: one per tag, in order, named and labelled with the tag. With
        `multiSelect` false the chips form one radio group. */
    void setTags (const juce::StringArray& tags, bool multiSelect, juce::Colour off, juce::Colour on);

    /** Colours every chip: `off` and `on` behind, the palette's texts on them (a style change). */
    void setColours (juce::Colour off, juce::Colour on);

    /** Places the chips for `width` and returns the height they need (0 without chips). */
    int layout (int width);

    /** The tags of the ticked chips, in chip order. */
    juce::StringArray ticked() const;

    const juce::OwnedArray<juce::TextButton>& getChips() const noexcept { return chips; }

    void resized() override;

    /** The flow itself: chip bounds for text widths (fractions dropped) in a row `width` wide (0
        or less: one line); returns the height. */
    static int flow (const std::vector<float>& textWidths, int width, std::vector<juce::Rectangle<int>>& bounds);

    static constexpr int chipHeight = 22, gap = 5, lineStep = 27, radioGroup = 4242;

private:
    juce::OwnedArray<juce::TextButton> chips;
    bool multiSelect = true;

    JUCE_DECLARE_NON_COPYABLE (TagChipFlow)
};
