#pragma once
#include <functional>
#include <memory>
#include <vector>

/** Large objects let go of on the message thread while a hold is open (a preset switch's old
    samples and bank) are put in the hold's bin instead of being freed there and then; the bin is
    freed later on a worker thread (`freeOnWorker`), once the switch's fade-in has played. Freeing
    hundreds of megabytes takes milliseconds that the switch's silent gap should not wait for.
    Outside a hold, `keep` frees at once, as before. Only objects that the audio thread can no
    longer reach may be kept (the hand-over's retired objects after their acknowledgement).
    Thread: message (Hold, keep); the bin's freeing: worker. */
class DeferredRelease
{
public:
    using Bin = std::vector<std::shared_ptr<void>>;

    /** While alive, `keep` puts objects in this hold's bin. Holds nest; an inner hold's bin is its
        own. A bin not taken is freed when the hold ends, on the calling thread. */
    class Hold
    {
    public:
        Hold();
        ~Hold();
        Hold (const Hold&) = delete;
        Hold& operator= (const Hold&) = delete;
        /** The objects kept so far (the bin is left empty). */
        Bin take();
        size_t size() const noexcept { return bin.size(); }

    private:
        Bin bin;
        Bin* outer = nullptr;
    };

    /** Into the open hold's bin, or freed now when no hold is open. */
    static void keep (std::shared_ptr<void> object);
    static bool holding() noexcept;

    /** Frees `bin` on a worker thread once `ready()` says so (asked every few milliseconds, for
        at most `maxWaitMs`; then freed anyway). `ready` runs on the worker. */
    static void freeOnWorker (Bin bin, std::function<bool()> ready, int maxWaitMs = 2000);
    /** Waits until every bin handed to the worker is freed (tests, shutdown). */
    static void waitForWorker();
};
