#include "ui/sampler/ZoneRootMarker.h"

juce::Rectangle<int> ZoneRootMarker::grabArea() const
{
    const int x = juce::roundToInt (centreX);
    return { x - 7, bottom - 10, 15, 11 };
}

juce::Path ZoneRootMarker::shape() const
{
    const float cx = centreX, base = (float) bottom - 1.0f, top = base - 6.0f;
    juce::Path p;
    if (beyond == 0)
        p.addTriangle (cx, top, cx - 4.0f, base, cx + 4.0f, base);
    else
    {
        // An arrow on the edge key: its tip toward the root, its back on the far side.
        const float tip = cx + 4.0f * (float) beyond, back = cx - 3.0f * (float) beyond;
        p.addTriangle (tip, (top + base) * 0.5f, back, top, back, base);
    }
    return p;
}
