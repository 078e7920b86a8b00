#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class FxSlotChain;
namespace ProEq { struct Parametres; struct Bande; }

/** The Zav AV screenshot pages: "fx/zavav" shows the panel on master-chain slot 1 set to a Zav AV
    at its defaults (no band); "fx/zavav-demo" adds a Low Cut at 80 Hz (24 dB/oct), a Bell at 1 kHz
    (+6 dB, Q 1) and a High Shelf at 8 kHz (-4 dB), selects band 2 and feeds the analyser with one
    second of pink noise through the EQ. Thread: message. */
namespace ZavAvPages
{
bool handles (const juce::String& page);
juce::StringArray names();
/** The panel of the page, null for another page. */
std::unique_ptr<juce::Component> build (const juce::String& page, FxSlotChain& masterChain);
/** Runs one second of pink noise (48 kHz) through a Zav AV engine on these settings, so that
    both analyser rings hold it. */
void feedAnalyser (ProEq::Parametres&);
/** Resets a band and puts it in use with these fields (its `active` flag last). */
void setBand (ProEq::Bande&, int forme, float freq, float gain, float q, int pente);
} // namespace ZavAvPages
