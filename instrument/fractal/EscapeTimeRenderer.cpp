/*
 * Turns image positions into orbit starts, one at a time for a single point or as a table of
 * columns for a whole frame.
 */
#include "instrument/fractal/EscapeTimeRenderer.h"

EscapeTime EscapeTimeRenderer::Scene::at (float u, float v) const noexcept
{
    if (maxIter <= 0)
        return {};
    return escapeTime ((2.0f * u - 1.0f) * spanX + offsetX, (2.0f * v - 1.0f) * spanY + offsetY, cx, cy, maxIter);
}

void EscapeTimeRenderer::startColumns (const Scene& e, int w)
{
    // The spare entries let the last group of eight load whole: w = 10 reads up to index 15.
    columns.resize ((size_t) (w + 8));
    for (int i = 0; i < w + 8; ++i)
    {
        const float u = w > 1 ? (float) juce::jmin (i, w - 1) / (float) (w - 1) : 0.0f;
        columns[(size_t) i] = (2.0f * u - 1.0f) * e.spanX + e.offsetX;
    }
}
