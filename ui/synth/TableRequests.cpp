/*
 * Wraps the jobs of the shared worker so that their results reach a page on the message thread.
 * Each request is counted in the page's properties by begin() before the job is handed over, and
 * counted off by finish(), which then runs the caller's function.
 */
#include "ui/synth/TableRequests.h"

namespace TableRequests
{
namespace
{
const juce::Identifier busy ("occupe");
const juce::Identifier pending ("tableJobs");

void begin (juce::Component& page)
{
    auto& props = page.getProperties();
    // A property not yet set reads as 0, so the first request makes the count 1.
    props.set (pending, (int) props[pending] + 1);
    props.set (busy, true);
}

/** Runs `step` on the message thread when the page is still there, and ends its request. */
void finish (juce::Component::SafePointer<juce::Component> page, std::function<void()> step)
{
    juce::MessageManager::callAsync ([page, step = std::move (step)]
    {
        if (page == nullptr)
            return;
        auto& props = page->getProperties();
        const int left = juce::jmax (0, (int) props[pending] - 1);
        props.set (pending, left);
        // With two requests pending, the first to end leaves 1 and the page stays busy; the second
        // clears the mark.
        if (left == 0)
            props.remove (busy);
        // Runs after the count is settled, so a step that starts another request marks the page
        // busy again.
        step();
    });
}
} // namespace

void scan (juce::Component& page, const juce::File& root, std::function<void (const juce::Array<juce::File>&)> done)
{
    begin (page);
    juce::Component::SafePointer<juce::Component> safe (&page);
    TableJobs::shared().scan (root, [safe, done = std::move (done)] (const juce::Array<juce::File>& tables)
    {
        // The list is captured by copy, because the message runs after the worker's callback has
        // returned.
        finish (safe, [done, tables] { done (tables); });
    });
}

void importer (juce::Component& page, const juce::File& source,
               std::function<void (const ImportTable::Resultat&, const juce::Array<juce::File>&)> done)
{
    begin (page);
    juce::Component::SafePointer<juce::Component> safe (&page);
    TableJobs::shared().importer (source, [safe, done = std::move (done)] (const ImportTable::Resultat& result,
                                                                           const juce::Array<juce::File>& tables)
    {
        finish (safe, [done, result, tables] { done (result, tables); });
    });
}
} // namespace TableRequests
