#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <functional>

class OndavellProcessor;

/** The tab row's solo and mute pairs of the four parts (sampler, synth, physical, FM): the buttons
    flip the flags the road reads once per block, and show them again at every poll (a mixer strip
    or a loaded preset may change them too). The buttons are children of the component they are
    added to, in the order solo then mute, part by part. Thread: message. */
class PartSoloMute
{
public:
    explicit PartSoloMute (OndavellProcessor&);

    /** Adds the eight buttons to `parent`, visible. */
    void addTo (juce::Component& parent);
    /** The buttons show the processor's flags (a solo over a silent part dimmed). */
    void refresh();
    /** Places part `part`'s pair at height y in `block`, 38 units wide (centred on it when narrower). */
    void placePair (int part, juce::Rectangle<int> block, int y);
    /** Calls `f` on every button (solo then mute, part by part). */
    void forEachButton (const std::function<void (juce::TextButton&)>& f);

private:
    OndavellProcessor& processor;
    std::array<juce::TextButton, 4> solos, mutes;

    JUCE_DECLARE_NON_COPYABLE (PartSoloMute)
};
