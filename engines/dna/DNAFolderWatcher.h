#pragma once
#include "engines/dna/DNAInstrument.h"
#include "engines/dna/DNASlot.h"
#include "core/events/PollTicker.h"
#include <juce_events/juce_events.h>

/** Polls the instrument folder every 500 ms (in the poll ticker, while started) and, once a change has held still for one poll,
    reloads instrument.json into a new instrument, publishes it through the engine's slot and
    broadcasts a change message (after every load attempt, good or bad).
    Thread: message only. */
class DNAFolderWatcher : public juce::ChangeBroadcaster, private PollTicker::Client
{
public:
    static constexpr int periodMs = 500;

    explicit DNAFolderWatcher (DNASlot<DNAInstrument>* slot);
    ~DNAFolderWatcher() override;

    /** One line per file: instrument.json, then every file under samples and analysis (sorted by
        full path), each "relative path|modification ms|size" and a line feed. */
    juce::String signature() const;
    /** Starts and stops the 500 ms poll. */
    void startPolling() { PollTicker::join (*this, periodMs); }
    void stopPolling() { PollTicker::leave (*this); }
    bool isPolling() const { return PollTicker::isJoined (*this); }
    /** One poll. */
    void verifier();
    /** Loads the folder now and publishes the instrument when it loads. */
    void charger();
    /** Watches `folder` from now on: both signatures set to its current one (nothing loaded). */
    void surveiller (const juce::File& folder);

    DNASlot<DNAInstrument>* slot;
    juce::File folder;
    juce::String loadedSignature, pendingSignature;
    bool lastLoadOk = false;
    juce::String message;
    juce::int64 lastLoadTime = 0;
    int loadCount = 0;

    /** Loads `folder` into a new instrument without publishing: null with the error text on failure. */
    static std::shared_ptr<DNAInstrument> lireDossier (const juce::File& folder, juce::String& error);

private:
    bool frameTick() override
    {
        verifier();
        return false;
    }
};
