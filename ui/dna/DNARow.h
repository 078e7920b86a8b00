#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <initializer_list>

/** The DNA tab's rows of buttons, right-aligned in their card. */
namespace DNARow
{
/** One button of a row: the component, its widest size and the gap before it. */
struct Place
{
    juce::Component* c;
    int width;
    int gap;
};

/** Places a row ending at `right`, inside a run of at most `run` px: each button takes at most its
    width, and the gaps shrink to what is left. */
inline void place (std::initializer_list<Place> row, int right, int run, int y, int h)
{
    int total = 0;
    for (const auto& p : row)
        total += p.width + p.gap;
    run = std::max (run, 0);
    int x = right - std::min (total, run);
    int left = run;
    for (const auto& p : row)
    {
        const int gap = std::min (p.gap, std::max (left - p.width, 0));
        x += gap;
        left -= gap;
        const int w = std::min (p.width, std::max (left, 0));
        p.c->setBounds (x, y, w, h);
        x += w;
        left -= w;
    }
}
} // namespace DNARow
