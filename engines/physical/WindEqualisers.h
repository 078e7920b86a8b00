#pragma once
#include "engines/physical/Biquad.h"

namespace Physique
{
struct ReglagesVent;

/** The wind model's tone: two peaking equalisers for each instrument kind (five flutes, five
    brass) and two for the brass mutes (straight, cup and harmon; the wah's centre follows the
    slide). A kind or a mute is designed when it changes, the wah at every control step. A plain
    value inside the tube; allocates nothing. Thread: audio (one owner). */
class WindEqualisers
{
public:
    /** Designs the filters of r's kind and mute at rate sr; `timbre` moves the wah. */
    void design (const ReglagesVent& r, float timbre, float sr) noexcept;
    /** Clears the filters' states, keeping their designs. */
    void clear() noexcept
    {
        sorte1.clearState();
        sorte2.clearState();
        sourdine1.clearState();
        sourdine2.clearState();
    }
    /** Forgets which kind and mute are designed, so the next design does both again. */
    void forget() noexcept { sorteCourante = sourdineCourante = -1; }
    /** One sample through the kind's pair, then the mute's pair when `muted`. */
    float traiter (float x, bool muted) noexcept
    {
        x = sorte2.process (sorte1.process (x));
        if (muted)
            x = sourdine2.process (sourdine1.process (x));
        return x;
    }

    /** The kind's two filters, as traiter runs them (one voice a lane beside others). */
    Biquad& kindFilter (int i) noexcept { return i == 0 ? sorte1 : sorte2; }
    /** The mute's first filter and the mute designed (-1: none yet), read by tests. */
    const Biquad& muteFilter() const noexcept { return sourdine1; }
    int muteDesigned() const noexcept { return sourdineCourante; }

private:
    Biquad sorte1, sorte2, sourdine1, sourdine2;
    int sorteCourante = -1, sourdineCourante = -1;
};
} // namespace Physique
