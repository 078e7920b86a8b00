/*
 * Turns slot indices and take flags into the play order and short texts a panel needs; each
 * function works from its arguments alone, and slots counted from 0 are written out counted from
 * 1.
 */
#include "library/TakeSlots.h"
#include <cmath>

namespace TakeSlots
{
juce::Array<int> placeListen (juce::Array<int> players, int slot, int position)
{
    const int at = players.indexOf (slot);
    if (position < players.size())
    {
        // With {2, 0, 4}, putting 4 at position 0 gives {4, 0, 2}; a plain overwrite would list 4
        // twice.
        if (at >= 0)
            players.swap (position, at);
        else
            players.set (position, slot);
    }
    else if (at < 0)
    {
        players.add (slot);
    }
    return players;
}

juce::String lengthText (double seconds)
{
    // Rounding comes before the split, so 59.6 s becomes 60 and reads "1:00", while 0.7 s stays
    // "0:00".
    const auto whole = seconds < 1.0 ? 0 : (int) std::round (seconds);
    return juce::String (whole / 60) + ":" + juce::String (whole % 60).paddedLeft ('0', 2);
}

juce::String summary (const EtatPrises& takes, const juce::Array<int>& players)
{
    int withNotes = 0;
    for (const auto& t : takes.prises)
        withNotes += t.hasNotes ? 1 : 0;
    juce::String text = juce::String (withNotes) + (withNotes == 1 ? " take" : " takes");
    if (! players.isEmpty())
    {
        juce::StringArray numbers;
        for (int s : players)
            numbers.add (juce::String (s + 1));
        text << juce::String::fromUTF8 ("  \xc2\xb7  LISTEN ") << numbers.joinIntoString (juce::String::fromUTF8 (" \xc2\xb7 "));
    }
    return text + juce::String::fromUTF8 ("  \xc2\xb7  site ") + juce::String (takes.defaultTake + 1);
}

juce::String stateWord (bool midiExists, bool wavPresent, bool wavPlaying, bool rendering)
{
    // The order of the tests is the priority: a slot that plays while it renders reads "playing".
    if (wavPlaying)
        return "playing";
    if (rendering)
        return "rendering";
    if (wavPresent)
        return "preview";
    return midiExists ? "midi" : "none";
}
} // namespace TakeSlots
