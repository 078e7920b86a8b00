#pragma once

/** Marks, on the calling thread, the building of a private processor (an offline rendering's):
    while one is alive, the parts built on this thread start no timers and post nothing to the
    message thread; they load what they need once, on the building thread, instead.

    The processor holds one as its first base, so the mark covers every member's construction, and
    ends it at the end of its constructor body.
    Thread: any (the mark is per thread). */
class ConstructionPrivee
{
public:
    /** Marks this thread when `privee`; a nested mark keeps the outer one. */
    explicit ConstructionPrivee (bool privee) noexcept;
    ~ConstructionPrivee() noexcept { finish(); }

    /** Ends the mark (restores this thread's previous state); later calls do nothing. */
    void finish() noexcept;

    /** True while a private processor is being built on this thread. */
    static bool active() noexcept;

    ConstructionPrivee (const ConstructionPrivee&) = delete;
    ConstructionPrivee& operator= (const ConstructionPrivee&) = delete;

private:
    bool previousMark = false, enCours = false;
};
