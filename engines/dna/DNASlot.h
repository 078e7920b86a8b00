#pragma once
#include "core/realtime/Handover.h"
#include <memory>

/** The DNA engine's hand-over of an immutable object (an instrument, an A/B pair) to the audio
    thread, with shared ownership so worker threads can keep the object they copied.
    The audio side is PublishedSlot's: generation, then pointer, then the acknowledgement; the
    replaced objects are released on the message thread once the audio thread has taken a newer one.
    Thread: publier, current, liberer on the message thread; prendre on the audio thread. */
template <typename T>
class DNASlot
{
public:
    using Ptr = std::shared_ptr<const T>;

    /** Publishes p (null publishes "nothing"); releases what the audio thread has let go. */
    void publier (Ptr p)
    {
        current = p;
        slot.publish (std::make_unique<Ptr> (std::move (p)));
    }

    /** The published object, for the message thread and workers that copy it. */
    Ptr courant() const { return current; }

    /** Audio thread, top of the block: takes the newest object and acknowledges its generation. */
    const T* prendre() noexcept
    {
        const Ptr* holder = slot.acquire();
        return holder != nullptr ? holder->get() : nullptr;
    }

    /** Releases the objects the audio thread no longer uses. Thread: message. */
    void liberer() { slot.collectGarbage(); }

    /** Objects still held (the current one and those awaiting release). */
    size_t retenus() const noexcept { return slot.numHeld(); }

private:
    Ptr current;
    PublishedSlot<Ptr> slot;
};
