#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <memory>

class DNAPanel;
struct DNAInstrument;

/** The ZONES row's Compare...: another recording scored against the selected zone's sample on the
    tab's job runner, the line going to the tab's status line. The button is the tab's child.
    Thread: message. */
class DNARecordingCompare
{
public:
    /** Names and wires the button; the tab adds it among its children. */
    explicit DNARecordingCompare (DNAPanel& tab);

    /** Compare...: the file chooser for a recording to score against the selected zone's sample. */
    void choisirComparaison();
    /** Scores `other` against `reference` (zone `zone`'s sample) on the job runner; the line goes to
        the status line while the tab exists. */
    void comparer (std::shared_ptr<const DNAInstrument> instrument, int zone, const juce::File& reference, const juce::File& other);
    /** Compares `other` with the selected zone's sample now (nothing without a selected zone). */
    void compareWith (const juce::File& other);

    juce::TextButton boutonComparer { "Compare..." };
    std::atomic<bool> comparaisonEnCours { false };

private:
    DNAPanel& tab;
};
