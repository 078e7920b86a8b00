#pragma once
#include "engines/dna/DNASampleLoader.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <memory>

class DNAPanel;
struct DNAInstrument;

/** The DNA tab's listening: the LISTEN A/B card (its loop button and the A and B buttons, the pair
    of the selected zone built on the tab's job runner, its score) and the two players of the ZONES
    row (▶ Sample, ▶ Model and its score, ■). The buttons are the tab's children, placed by the card;
    the card paints nothing (the tab's backdrop draws its line in `textArea`). Thread: message. */
class DNAListenCard
{
public:
    /** Names and wires the buttons; the tab adds them among its children. */
    explicit DNAListenCard (DNAPanel& tab);

    /** Places the buttons in `card` (two rows on a narrow card) and sets `textArea` below them. */
    void place (juce::Rectangle<int> card);

    /** Asks for the selected zone's pair to be built on the job runner; false (status "This zone
        cannot play yet.") when the zone cannot play. The loop plays the previous pair meanwhile. */
    bool construireAB();
    void toggleLoop();
    void scorerAB (std::shared_ptr<const DNAInstrument> instrument, int zone);
    void playSample();
    void jouerModele();
    void stopSound();
    /** While the loop plays, the pair is built again for what changed (120 ms later, on a tick). */
    void rebuildIfLooping (double now);
    /** The heartbeat's part: frees the old pair, rebuilds a pair that is due, names the loop button. */
    void tick (double now);

    juce::TextButton boutonBoucleAB { juce::CharPointer_UTF8 ("\xe2\x96\xb6 Loop A/B") }, boutonA { "A  sample" }, boutonB { "B  model" };
    /** Where the card's line goes, below its buttons. */
    juce::Rectangle<int> textArea;
    juce::String texteScoreAB;
    /** A rebuild of the pair waits for its delay. */
    bool abARefaire = false;
    /** Pairs published since construction (what the tests count). */
    int pairsPublished = 0;

private:
    DNAPanel& tab;
    double abDemandeMs = 0.0;
    /** The reference sample of the A/B pair and its identity (path and modification time). */
    juce::String cleSonAB;
    std::shared_ptr<const DNASampleLoader::Son> sonAB;
    std::atomic<bool> scoreEnCours { false };
    bool scoreARefaire = false;
};
