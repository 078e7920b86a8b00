#include "ui/kit/PresetBarLayout.h"

void layoutPresetBar (const juce::Component& bar, juce::Component& previous, juce::Component& name,
                      juce::Component& next, juce::Component& save)
{
    const int W = juce::jmax (0, bar.getWidth() - 4);
    const int H = juce::jmax (0, bar.getHeight() - 2);
    const int s = H < 14 ? 14 : juce::jmin (H, 30);
    int left = 2, right = 2 + W;

    // The save button, a square of side s - 6 centred in a slot at the right, then a gap.
    int slot = juce::jmin (right - left, s);
    right -= slot;
    save.setBounds (right + (slot - (s - 6)) / 2, 1 + (H - (s - 6)) / 2, s - 6, s - 6);
    right -= juce::jmin (8, right - left);
    // The previous button from the left, then a gap.
    slot = juce::jmin (right - left, s);
    previous.setBounds (2 + (slot - s) / 2, 1 + (H - s) / 2, s, s);
    left += slot;
    left += juce::jmin (8, right - left);
    // The next button from the right, a gap; the name button takes the rest.
    slot = juce::jmin (right - left, s);
    right -= slot;
    next.setBounds (right + (slot - s) / 2, 1 + (H - s) / 2, s, s);
    right -= juce::jmin (8, right - left);
    name.setBounds (left, 1, juce::jmax (0, right - left), H);
}
