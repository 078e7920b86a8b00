#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

/** Real-time hand-overs between the message (or a worker) thread and the audio thread.

    PublishedSlot<T>: an immutable object built off the audio thread is published by pointer with
    a generation number. The audio thread calls acquire() at the top of its block, which takes the
    newest object and acknowledges its generation. The publisher frees retired objects only in
    collectGarbage(), and only those that were replaced before the acknowledged generation: time
    alone is never taken as proof that the audio thread let go.

    Thread: publish / collectGarbage / current on the message or a worker thread (one publisher at a
    time); acquire / get on the audio thread. Neither audio-side call allocates, frees or locks. */
template <typename T>
class PublishedSlot
{
public:
    PublishedSlot() = default;
    ~PublishedSlot() { clearWhenStopped(); }
    PublishedSlot (const PublishedSlot&) = delete;
    PublishedSlot& operator= (const PublishedSlot&) = delete;

    /** Hands a new object to the audio thread (nullptr publishes "nothing"). Thread: message/worker. */
    void publish (std::unique_ptr<T> object)
    {
        collectGarbage();
        const uint64_t gen = ++publishedGeneration;
        T* raw = object.release();
        owned.push_back ({ raw, gen });
        latestPtr.store (raw, std::memory_order_release);
        latestGen.store (gen, std::memory_order_release);
    }

    /** Audio thread, top of block: takes the newest object and acknowledges it. */
    T* acquire() noexcept
    {
        const uint64_t gen = latestGen.load (std::memory_order_acquire);
        T* p = latestPtr.load (std::memory_order_acquire);
        // The pointer is stored before the generation, so the pointer read here belongs to the
        // acknowledged generation or a newer one: only objects older than `gen` are ever freed.
        current_ = p;
        acknowledged.store (gen, std::memory_order_release);
        return current_;
    }

    /** Audio thread: the object taken by the last acquire(). */
    T* get() const noexcept { return current_; }

    /** Message thread: the object most recently published (may not be in use yet). */
    T* latestPublished() const noexcept { return latestPtr.load (std::memory_order_acquire); }

    /** Generation the audio thread last acknowledged. */
    uint64_t acknowledgedGeneration() const noexcept { return acknowledged.load (std::memory_order_acquire); }

    /** Frees every object older than the one the audio thread acknowledged. Thread: message/worker. */
    void collectGarbage()
    {
        const uint64_t ack = acknowledged.load (std::memory_order_acquire);
        for (auto it = owned.begin(); it != owned.end();)
        {
            if (it->generation < ack) { delete it->object; it = owned.erase (it); }
            else ++it;
        }
    }

    /** Frees everything; only when no audio thread can be running (e.g. in a destructor). */
    void clearWhenStopped()
    {
        for (auto& e : owned) delete e.object;
        owned.clear();
        latestPtr.store (nullptr);
        current_ = nullptr;
    }

    size_t numHeld() const noexcept { return owned.size(); }

    /** How many objects have been published so far. Thread: the publisher's. */
    uint64_t numPublished() const noexcept { return publishedGeneration; }

private:
    struct Entry { T* object; uint64_t generation; };
    std::vector<Entry> owned;               // publisher side only
    std::atomic<T*> latestPtr { nullptr };
    std::atomic<uint64_t> latestGen { 0 };
    std::atomic<uint64_t> acknowledged { 0 };
    uint64_t publishedGeneration = 0;
    T* current_ = nullptr;                  // audio side only
};

/** A request from the message thread that the audio thread carries out at the top of its next
    block (reset, all-notes-off, rebuild). Thread: request any; take audio. */
class AudioRequest
{
public:
    void request() noexcept { flag.store (true, std::memory_order_release); }
    /** True once per request. */
    bool take() noexcept { return flag.exchange (false, std::memory_order_acq_rel); }
    bool pending() const noexcept { return flag.load (std::memory_order_acquire); }
private:
    std::atomic<bool> flag { false };
};
