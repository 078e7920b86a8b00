#pragma once
#include "engines/dna/DNAInstrument.h"
#include "engines/dna/DNASlot.h"
#include "core/events/FolderNotices.h"
#include "core/events/PollTicker.h"
#include <juce_events/juce_events.h>

/** Watches the instrument folder while started and, once a change has held still for one poll,
    reloads instrument.json into a new instrument, publishes it through the engine's slot and
    broadcasts a change message (after every load attempt, good or bad). The system's change
    notices wake it (FolderNotices): from a notice it polls every 500 ms in the poll ticker until
    the folder has held still and loaded and the instruments it replaced are released, then it
    sleeps again. Where the system gives no notices it polls all the time it is started.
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
    /** Starts watching the folder (on notices, else by polling) and stops it. */
    void startPolling();
    void stopPolling();
    /** True while started: watching for notices or polling. */
    bool isPolling() const { return notices.isWatching() || PollTicker::isJoined (*this); }
    /** True while the 500 ms poll runs (after a notice, or all the time without notices). */
    bool isPollingNow() const { return PollTicker::isJoined (*this); }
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
    bool frameTick() override;

    FolderNotices notices { [this] { PollTicker::join (*this, periodMs); } };
};
