#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PresetTagPage;

/** The tag summary at the foot of the save dialog's sound page: "TAGS", the ticked count of all
    chips, "EDIT TAGS ›" and a pill for each ticked tag, as many as the room below the rating
    holds (none when they do not all fit). A click on it opens the tag page.
    Thread: message. */
class TagSummary
{
public:
    static juce::Font font();

    /** Places the summary for the ticked tags of `tags` at the foot of the left column (`width`
        wide from x 20, the page `pageHeight` high from y 52), in `room` pixels; none under 18. */
    void place (const PresetTagPage& tags, int room, int width, int pageHeight);
    /** Paints it (nothing when it was given no room). */
    void paint (juce::Graphics&, const PresetTagPage& tags) const;

    juce::Rectangle<int> getArea() const noexcept { return zoneRecap; }
    const juce::StringArray& getTags() const noexcept { return recapTags; }

private:
    juce::Rectangle<int> zoneRecap;
    juce::StringArray recapTags;
    juce::Array<juce::Rectangle<int>> recapPastilles;
};
