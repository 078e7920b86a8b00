/*
 * Keeps the message loop turning while a batch run waits, and answers two questions such waits
 * ask: whether two pictures match and whether a component tree is still busy. Both waits run the
 * loop in short steps and look again after each one, so timers, repaints and posted calls go on
 * meanwhile. The busy check is a recursive walk over component properties, and its yes or no is
 * whether the list of names came back empty.
 */
#include "app/BatchWaits.h"
#include "app/StandardOutput.h"
#include <cstring>

namespace BatchWaits
{
bool waitUntil (const std::function<bool()>& done, juce::uint32 maxMs, const juce::String& what, int stepMs)
{
    const auto debut = juce::Time::getMillisecondCounter();
    bool dit = false;
    // The unsigned difference stays right when the millisecond counter wraps round. The bound is
    // looked at between steps, so a wait can overrun it by about one step.
    while (! done() && juce::Time::getMillisecondCounter() - debut < maxMs)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (stepMs);
        if (! dit && juce::Time::getMillisecondCounter() - debut >= 10000)
        {
            say ("waiting for " + what + " (10 s so far)");
            dit = true;
        }
    }
    // Asked once more, so a condition that came true during the last step counts as held even
    // though the time is up.
    const bool held = done();
    // A wait of 12340 ms that held prints "waited 12.3 s for ..."; one under ten seconds prints
    // nothing.
    if (const auto duree = juce::Time::getMillisecondCounter() - debut; duree >= 10000)
        say (juce::String (held ? "waited " : "gave up after ") + juce::String (duree / 1000.0, 1) + " s for " + what);
    return held;
}

void waitForWindow (const juce::Component* window, int maxMs)
{
    const auto start = juce::Time::getMillisecondCounter();
    auto* mm = juce::MessageManager::getInstance();
    while ((int) (juce::Time::getMillisecondCounter() - start) < maxMs)
    {
        mm->runDispatchLoopUntil (20);
        // A showing window still gets more than 250 ms of loop time; a null window uses up the
        // whole of maxMs.
        if (window != nullptr && window->isShowing() && juce::Time::getMillisecondCounter() - start > 250)
            break;
    }
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    // Row by row, because rows may be padded in memory and the padding is not part of the picture.
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;
    return true;
}

void busyNames (juce::Component& c, juce::StringArray& noms)
{
    // A component without the property reads as false. The walk goes on below a busy component, so
    // a busy parent and its busy child are both listed.
    if ((bool) c.getProperties()["occupe"])
        noms.add (c.getName().isNotEmpty() ? c.getName() : juce::String ("(unnamed)"));
    for (auto* child : c.getChildren())
        busyNames (*child, noms);
}

bool occupe (juce::Component& c)
{
    juce::StringArray noms;
    busyNames (c, noms);
    return ! noms.isEmpty();
}
} // namespace BatchWaits
