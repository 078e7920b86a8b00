#pragma once
#include <vector>

namespace Physique
{
/** The bore of a blown tube: the tube's delay line and the flute jet's, each a power of two long
    enough for 18 Hz, with their write positions; a valve change stretches the tube's contents to
    the new length. Owns its lines (allocated by prepare). Thread: audio (one owner); prepare on the
    message thread. */
class WindBore
{
public:
    /** Sizes the lines for rate sr and clears them. Allocates. */
    void prepare (float sr);
    /** Silent lines, written from the start. */
    void clear() noexcept;
    /** Resamples the tube's latest contents from length `from` to length `to` (in samples), so a
        valve change keeps the standing wave. */
    void stretch (float from, float to) noexcept;
    bool empty() const noexcept { return tube.empty(); }

    std::vector<float> tube; int masqueTube = 0, ecritureTube = 0;
    std::vector<float> jet; int masqueJet = 0, ecritureJet = 0;

private:
    std::vector<float> tampon;
};
} // namespace Physique
