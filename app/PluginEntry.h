#pragma once
#include <functional>

class OndavellProcessor;

/** The step that the next processor made by the shell's factory (createPluginFilter) runs once,
    after the shell's restore and before its audio starts (OndavellProcessor::startupStep). Taken
    by that processor, so a processor made later (the shell's "reset to default state") runs none.
    Thread: message. */
void setNextStartupStep (std::function<void (OndavellProcessor&)> step);
