#include "ui/sampler/LoopFinderLayout.h"
#include "ui/sampler/LoopFinderView.h"

namespace
{
/** The zero-crossing buttons' slots, wide enough for "ZX" in the shared look. */
constexpr int snapWidth = 38;
/** A stepper's least slot, wide enough for "-100" in the shared look, and a row of steppers with
    its caption and zero-crossing button. */
constexpr int stepperSlot = 50, captionWidth = 78;
constexpr int steppersWidth = captionWidth + 6 + 8 * stepperSlot + 6 + snapWidth;

/** Takes `width` (limited to what is left) from the left of `area`. */
juce::Rectangle<int> takeLeft (juce::Rectangle<int>& area, int width) { return area.removeFromLeft (juce::jmin (width, area.getWidth())); }
juce::Rectangle<int> takeTop (juce::Rectangle<int>& area, int height) { return area.removeFromTop (juce::jmin (height, area.getHeight())); }
} // namespace

void LoopFinderLayout::place (LoopFinderView& f)
{
    const int W = f.getWidth(), H = f.getHeight();
    const int header = juce::jmin (H, 30);
    f.closeButton.setBounds (juce::Rectangle<int> (W - juce::jmin (W, 80), 0, juce::jmin (W, 80), header).reduced (2, 4));

    juce::Rectangle<int> content (8, header + 4, juce::jmax (W - 16, 0), juce::jmax (H - header - 8, 0));
    const int ch = content.getHeight();
    const auto piece = [&content] (int h)
    {
        auto r = takeTop (content, h);
        takeTop (content, 5);
        return r;
    };
    waveRect = piece (juce::jmax (120, ch * 38 / 100));
    seamRect = piece (juce::jmax (100, ch * 28 / 100));
    qualityRect = piece (22);
    infoRect = piece (18);
    auto row = piece (26);

    const std::pair<juce::Component*, int> rowSlots[] = {
        { &f.curveBox, 100 }, { nullptr, 6 }, { &f.applyToAllButton, 110 }, { nullptr, 10 }, { &f.dcFixButton, 70 },
        { &f.normalizeButton, 86 }, { &f.trimLoopButton, 86 }, { nullptr, 6 }, { &f.fitButton, 50 }, { nullptr, 10 },
        { &f.sampleStartSnapButton, snapWidth }, { &f.sampleEndSnapButton, snapWidth }, { nullptr, 10 }, { &f.loopButton, 56 },
        { &f.loopViewButton, 78 }, { &f.lockButton, 56 } };
    for (auto [c, w] : rowSlots)
    {
        const auto slot = takeLeft (row, w);
        if (c != nullptr) c->setBounds (slot.reduced (2));
    }

    auto bottom = content;
    const int bh = bottom.getHeight();
    const auto right = [&bottom] (int w) { return bottom.removeFromRight (juce::jmin (w, bottom.getWidth())); };
    {
        // The knob under its caption.
        auto slot = right (80);
        crossfadeCaptionRect = slot.removeFromTop (juce::jmin (14, slot.getHeight()));
        f.crossfadeKnob.setBounds (slot.reduced (4, 2));
    }
    // The buttons from the right, on one line between the steppers' two rows; where that leaves the
    // steppers too little room, on two lines beside them (playing and finding beside LOOP START).
    using Slot = std::tuple<juce::Component*, int, int>;
    const Slot editing[] = { { &f.reloadButton, 90, 82 }, { &f.setEditorButton, 90, 82 }, { &f.openExternalButton, 150, 142 } };
    const Slot playing[] = { { &f.autoFindButton, 110, 102 }, { &f.cyclesBox, 80, 72 }, { &f.playLoopButton, 120, 112 } };
    const auto slotsWidth = [] (const auto& slots)
    {
        int sum = 0;
        for (const auto& slot : slots)
            sum += std::get<1> (slot);
        return sum;
    };
    const bool twoLines = bottom.getWidth() - slotsWidth (editing) - slotsWidth (playing) < steppersWidth;
    if (twoLines)
    {
        auto buttons = right (juce::jmax (slotsWidth (editing), slotsWidth (playing)));
        const int lineHeight = buttons.getHeight() / 2;
        const int h = juce::jmin (lineHeight - 4, 26);
        const auto placeLine = [h] (const auto& slots, juce::Rectangle<int> line)
        {
            for (auto [c, slotWidth, w] : slots)
                c->setBounds (line.removeFromRight (juce::jmin (slotWidth, line.getWidth())).withSizeKeepingCentre (w, juce::jmax (0, h)));
        };
        placeLine (playing, buttons.removeFromTop (lineHeight));
        placeLine (editing, buttons);
    }
    else
    {
        const int buttonHeight = bh < 54 ? 18 : juce::jmin (bh / 3, 26);
        for (const auto* slots : { &editing, &playing })
            for (auto [c, slotWidth, w] : *slots)
                c->setBounds (right (slotWidth).withSizeKeepingCentre (w, buttonHeight));
    }
    auto upper = bottom.removeFromTop (juce::jmin (bh, bh / 2 - 2));
    startCaptionRect = layoutSteppers (upper, f.startSteppers, f.startSnapButton);
    endCaptionRect = layoutSteppers (bottom, f.endSteppers, f.endSnapButton);
}

juce::Rectangle<int> LoopFinderLayout::layoutSteppers (juce::Rectangle<int> row, std::array<juce::TextButton, 8>& steppers, juce::TextButton& snap)
{
    const auto caption = takeLeft (row, captionWidth);
    const int w = row.getWidth();
    takeLeft (row, 4);
    takeLeft (row, 2);
    // The eight share what the caption and the zero-crossing button leave.
    const int slot = juce::jmax (28, (w - 6 - 6 - snapWidth) / 8);
    for (auto& b : steppers)
        b.setBounds (takeLeft (row, slot).reduced (1, 2));
    takeLeft (row, 6);
    snap.setBounds (takeLeft (row, snapWidth).reduced (1, 2));
    return caption;
}
