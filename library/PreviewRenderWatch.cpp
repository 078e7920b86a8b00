/*
 * Drops the waits that have reached the limit.
 */
#include "library/PreviewRenderWatch.h"

bool PreviewRenderWatch::expire (juce::uint32 nowMs)
{
    bool gaveUp = false;
    for (auto it = started.begin(); it != started.end();)
    {
        // Unsigned subtraction survives the wrap: begun at 0xFFFFFF00, a wait is 512 ms old at
        // 0x100.
        if ((juce::uint32) (nowMs - it->second) >= limitMs)
        {
            it = started.erase (it);
            gaveUp = true;
        }
        else
        {
            ++it;
        }
    }
    return gaveUp;
}
