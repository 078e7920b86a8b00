#pragma once
#include <juce_core/juce_core.h>
#include <iostream>

/** Prints one line of a run's report on standard output (the batch run's status, errors and
    listings, the help table). Thread: message. */
inline void say (const juce::String& line)
{
    std::cout << line.toStdString() << std::endl;
}
