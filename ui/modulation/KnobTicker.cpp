#include "ui/modulation/KnobTicker.h"
#include "ui/kit/Showing.h"
#include "ui/modulation/ModulatableSlider.h"
#include <algorithm>
#include <memory>

namespace
{
std::unique_ptr<KnobTicker>& le()
{
    static std::unique_ptr<KnobTicker> t;
    return t;
}
} // namespace

KnobTicker* KnobTicker::instance() noexcept
{
    return le().get();
}

void KnobTicker::enrol (ModulatableSlider& k)
{
    auto& t = le();
    if (t == nullptr)
    {
        t.reset (new KnobTicker());
        PollTicker::join (*t, intervalMs);
    }
    t->knobs.push_back (&k);
}

void KnobTicker::retirer (ModulatableSlider& k)
{
    auto& t = le();
    if (t == nullptr)
        return;
    auto& v = t->knobs;
    // Knobs usually go in the reverse order of their making.
    const auto it = std::find (v.rbegin(), v.rend(), &k);
    if (it != v.rend())
    {
        *it = v.back();
        v.pop_back();
    }
    if (v.empty())
        t.reset();
}

int KnobTicker::tick()
{
    int n = 0;
    changed = false;
    // Whether a knob shows is asked first, and of its parent once for the knobs side by side
    // under it (they are made together, so they follow each other here): most knobs sit on a
    // page that does not show, and are passed over for a pointer compare and a flag.
    const juce::Component* parent = nullptr;
    bool parentShows = false;
    // Indexed: a repaint never adds or removes knobs, but be safe against a knob made or
    // destroyed by a callback (the vector may move).
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto* k = knobs[i];
        if (! k->isVisible())
            continue;
        auto* p = k->getParentComponent();
        if (p == nullptr)
        {
            if (! Showing::now (*k))
                continue;
        }
        else
        {
            if (p != parent)
            {
                parent = p;
                parentShows = Showing::now (*p);
            }
            if (! parentShows)
                continue;
        }
        if (k->hasSomethingToShow())
        {
            if (k->tickStep())
                changed = true;
            ++n;
        }
    }
    return n;
}
