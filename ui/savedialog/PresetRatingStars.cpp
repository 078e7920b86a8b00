/*
 * Keeps a rating from 0 to 5 and lights that many stars. Clicks and the initial value change the
 * rating first, and updateStars() then sets the buttons from it, so the rating and not a button's
 * state is what counts.
 */
#include "ui/savedialog/PresetRatingStars.h"

void PresetRatingStars::addTo (juce::Component& owner, int stars)
{
    for (int n = 1; n <= starCount; ++n)
    {
        auto* star = starButtons.add (new PresetStarButton());
        star->onClick = [this, n] { clickStar (n); };
        star->setTooltip ("Rates the preset " + juce::String (n) + " of " + juce::String (starCount) + " stars");
        owner.addAndMakeVisible (star);
    }
    rating = juce::jlimit (0, starCount, stars);
    updateStars();
}

void PresetRatingStars::clickStar (int n)
{
    // With a rating of 3, a click on star 3 gives 0 and a click on star 2 gives 2.
    rating = n == rating ? 0 : juce::jlimit (0, starCount, n);
    updateStars();
}

void PresetRatingStars::updateStars()
{
    // k counts from 0, so a rating of 3 lights buttons 0, 1 and 2. No notification is sent, as
    // nobody clicked.
    for (int k = 0; k < starButtons.size(); ++k)
        starButtons[k]->setToggleState (k < rating, juce::dontSendNotification);
}

void PresetRatingStars::layout (juce::Rectangle<int> row)
{
    for (auto* star : starButtons)
        star->setBounds (row.removeFromLeft (32));
}

void PresetRatingStars::addComponents (std::vector<juce::Component*>& list)
{
    for (auto* s : starButtons)
        list.push_back (s);
}
