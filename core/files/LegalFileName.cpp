/*
 * Filters the typed name character by character, passes the rest through the framework's legal
 * form, then strips leading dots, with one flag per kind of change. The flags become the sentence
 * that the note function wraps for display.
 */
#include "core/files/LegalFileName.h"

juce::String legalFileName (const juce::String& typed, juce::String* changes)
{
    bool controls = false, separators = false, others = false, dots = false;
    juce::String kept;
    const auto trimmed = typed.trim();   // white space around the name (a last line break too) is no change
    for (auto p = trimmed.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c < 0x20 || c == 0x7f)
        {
            controls = true;
            kept << ' ';
        }
        else if (c == '/' || c == '\\')
            separators = true;
        else
            kept << juce::String::charToString (c);
    }
    auto name = juce::File::createLegalFileName (kept.trim()).trim();
    // Compared before the dots are stripped, so those are reported only under their own flag.
    others = name != kept.trim();
    // Trimming inside the loop also catches dots behind spaces: ". .a" becomes "a".
    while (name.startsWithChar ('.'))
    {
        dots = true;
        name = name.substring (1).trimStart();
    }
    if (changes != nullptr)
    {
        juce::StringArray removed;
        if (separators)
            removed.add ("the path separators");
        if (others)
            removed.add ("the characters a file name cannot hold");
        if (dots)
            removed.add ("the leading dots");
        juce::String text;
        // Typing ../My/Kick gives MyKick and "removed the path separators and the leading dots";
        // three removals are joined by a comma and then "and".
        for (int i = 0; i < removed.size(); ++i)
            text << (i == 0 ? "removed " : i == removed.size() - 1 ? " and " : ", ") << removed[i];
        if (controls)
            text << (text.isEmpty() ? "" : "; ") << "turned the line breaks and control characters into spaces";
        *changes = text;
    }
    return name;
}

juce::String legalFileNameNote (const juce::String& name, const juce::String& changes)
{
    if (changes.isEmpty() || name.isEmpty())
        return {};
    return "As \"" + name + "\": " + changes + ".";
}
