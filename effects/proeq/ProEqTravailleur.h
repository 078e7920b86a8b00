#pragma once
#include <juce_core/juce_core.h>

namespace ProEq
{
/** The one worker thread of the process that designs the linear-phase filter sets of every Zav AV
    engine ("Zav AV linear phase", low priority). Engines hold it through `Ref`: the first one
    starts it, the last one to go stops it (waiting up to 4 s for a slice in progress).
    Thread: constructed and destroyed on the message thread. */
class TravailleurLineaire final : public juce::TimeSliceThread
{
public:
    TravailleurLineaire() : juce::TimeSliceThread ("Zav AV linear phase")
    {
        startThread (juce::Thread::Priority::low);
    }
    ~TravailleurLineaire() override { stopThread (4000); }

    using Ref = juce::SharedResourcePointer<TravailleurLineaire>;
};
} // namespace ProEq
