#pragma once
#include <juce_core/juce_core.h>

/** ondavell-render --plim-trap REF.xml [--profile 808|Reese] [--seed N]: rolls tries of a
    reference preset as the Plim Trap window's LANCER LE DÉ does (rules file from its template
    when missing, liked sounds, widening, drawing, journal line), with that seed or the clock's.
    Prints one line per try (its file, a tab, its change labels) and returns 0; prints the error
    and returns 1 when nothing was written (2 for bad arguments). Thread: the render's main thread. */
namespace RenderPlimTrap
{
bool wants (const juce::StringArray& args);
int run (const juce::StringArray& args);
}
