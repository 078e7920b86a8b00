#pragma once
#include "ui/savedialog/PresetStarButton.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

/** The save dialog's five rating stars and the rating they show. The stars are children of the
    dialog, which owns this part.
    Thread: message. */
class PresetRatingStars
{
public:
    static constexpr int starCount = 5;

    /** Adds the stars to `owner` showing `stars` (clamped to 0 to 5). */
    void addTo (juce::Component& owner, int stars);
    int getRating() const noexcept { return rating; }
    /** A click on star n (1 to 5): the same star again clears the rating. */
    void clickStar (int n);
    /** Places the stars side by side from the left of `row`. */
    void layout (juce::Rectangle<int> row);
    void addComponents (std::vector<juce::Component*>& list);

private:
    void updateStars();

    int rating = 0;
    juce::OwnedArray<PresetStarButton> starButtons;
};
