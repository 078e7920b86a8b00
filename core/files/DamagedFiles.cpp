/*
 * Moves or copies a damaged file to a free timestamped name beside it and records a message either
 * way. Messages go to standard error and into a short list shared by all threads behind one mutex,
 * which the application empties when it reads it.
 */
#include "core/files/DamagedFiles.h"
#include "core/files/CheckedCopy.h"
#include <iostream>
#include <mutex>

namespace DamagedFiles
{
namespace
{
std::mutex& noticesLock()
{
    static std::mutex m;
    return m;
}

juce::StringArray& notices()
{
    static juce::StringArray n;
    return n;
}
} // namespace

// The stamp counts whole seconds, so a second copy within the same second gets -2 before .damaged,
// the next -3, until a name is free.
juce::File asideName (const juce::File& file, juce::Time when)
{
    const auto stamp = when.formatted ("%Y-%m-%d_%H-%M-%S");
    auto aside = file.getSiblingFile (file.getFileName() + "." + stamp + ".damaged");
    for (int n = 2; aside.exists(); ++n)
        aside = file.getSiblingFile (file.getFileName() + "." + stamp + "-" + juce::String (n) + ".damaged");
    return aside;
}

juce::File keepAside (const juce::File& file, const juce::String& reason, bool copy, const juce::String& outcome)
{
    const auto aside = asideName (file, juce::Time::getCurrentTime());
    const bool kept = copy ? CheckedCopy::copyFile (file, aside) : file.moveFileTo (aside);
    if (! kept)
    {
        report ("The file " + file.getFullPathName() + " is damaged (" + reason
                + ") and could not be kept aside as " + aside.getFileName() + "; it is left as it is");
        return {};
    }
    report ("The file " + file.getFullPathName() + " is damaged (" + reason + "); it is kept as " + aside.getFileName()
            + (outcome.isNotEmpty() ? "; " + outcome : juce::String()));
    return aside;
}

void report (const juce::String& message)
{
    std::cerr << message << std::endl;
    const std::lock_guard<std::mutex> guard (noticesLock());
    auto& n = notices();
    n.add (message);
    // The oldest messages go first: at 33 entries one is removed.
    if (n.size() > 32)
        n.removeRange (0, n.size() - 32);
}

juce::StringArray takeNotices()
{
    const std::lock_guard<std::mutex> guard (noticesLock());
    // Taking and emptying happen under one lock, so no message is lost or handed out twice.
    return std::exchange (notices(), {});
}
} // namespace DamagedFiles
