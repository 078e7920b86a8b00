#pragma once
#include <juce_events/juce_events.h>
#include <vector>

/** The one message-thread timer behind the program's polls: the editor's live views (meters, the
    keyboard, knob rings, the arpeggiator's cursor), its slower re-reads of values changed
    elsewhere, and the effect chains' hand-over of built effects. Separate timers each wake the
    process on their own phase; here every poll shares one wake-up. Each client joins with its own
    period while it has something to watch (a view: while it shows) and leaves when it has not; a
    client's tick says whether it drew something new.

    The timer runs at `hurryMs` while the user works the mouse or keys (`hurry`), at `liveMs` while
    a tick drew something within the last `settleMs`, and at `restMs` otherwise, so a program that shows nothing changing wakes a few times a second
    (the framework's timer thread looks at least every 100 ms: a rest period that is a multiple
    of that costs it no wake-up of its own). A client's period is rounded up to the timer's steps. With no client it stops. Built with the
    first client and gone with the last. Thread: message. */
class PollTicker : private juce::Timer
{
public:
    /** Something polled by the ticker. */
    class Client
    {
    public:
        virtual ~Client();
        /** One poll; returns true when it found a change (and repainted). */
        virtual bool frameTick() = 0;
    };

    static constexpr int hurryMs = 16;
    static constexpr int liveMs = 33;
    static constexpr int restMs = 200;
    static constexpr int settleMs = 1500;

    /** Adds `client`, polled about every `periodMs` (never faster than the ticker runs); a client
        already in takes the new period. */
    static void join (Client& client, int periodMs);
    /** Removes `client` (nothing when it is not in). */
    static void leave (Client& client);
    static bool isJoined (const Client& client);
    /** Joins while `shouldRun`, else leaves: the usual follow-the-visibility step. */
    static void follow (Client& client, bool shouldRun, int periodMs);

    /** The user is at work (mouse, keys): run at `hurryMs` for the next `settleMs`. */
    static void hurry();

    /** The ticker while clients exist, else null. */
    static PollTicker* instance() noexcept;

    /** Runs one tick at `nowMs` (what the timer does); returns the number of clients polled. */
    int tick (juce::uint32 nowMs);
    /** The period the timer runs at now. */
    int currentPeriod() const noexcept { return period; }
    int clientCount() const noexcept { return (int) clients.size(); }

private:
    PollTicker() = default;
    void timerCallback() override;
    void setPeriod (int ms);

    struct Entry
    {
        Client* client;
        int periodMs;
        juce::uint32 lastMs;
    };
    std::vector<Entry> clients;
    juce::uint32 lastChangeMs = 0;
    juce::uint32 lastHurryMs = 0;
    bool hurried = false;
    bool everChanged = false;
    int period = 0;
};
