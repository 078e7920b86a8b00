#pragma once
#include <juce_core/juce_core.h>

namespace PlimTrap
{
/** The one clock of the variation generators: roll seeds, the observer's millisecond counter and
    the date stamps of the rules files' lines all come from it, so tests can set the time.
    Thread: message. */
class Horloge
{
public:
    virtual ~Horloge() = default;

    /** Milliseconds since the Unix epoch. */
    virtual juce::int64 millisecondes() const { return juce::Time::currentTimeMillis(); }
    /** The framework's millisecond counter (wraps at 2^32). */
    virtual juce::uint32 tickCount() const { return juce::Time::getMillisecondCounter(); }

    /** The seed of a roll: the epoch milliseconds reduced to their low 31 bits. */
    juce::int64 graine() const { return millisecondes() & 0x7fffffff; }
    /** The local date and time "%d/%m/%Y %H:%M". */
    juce::String date() const { return juce::Time (millisecondes()).formatted ("%d/%m/%Y %H:%M"); }

    /** The clock in use: the system's unless a test installed another. */
    static const Horloge& current();
    /** Installs `clock` (not owned; null returns to the system clock). */
    static void installer (const Horloge* clock);
};
} // namespace PlimTrap
