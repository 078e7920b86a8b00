#pragma once
#include <cstdint>

namespace FM
{
/** How the six operators of one algorithm are connected (indices count from 0). */
struct Algo
{
    uint8_t modulateurs[6] {}; ///< entry k: bit m set when operator m + 1 modulates operator k + 1
    uint8_t porteuses = 0;     ///< bit k set when operator k + 1 is a carrier
    int sourceRetour = 5;      ///< operator whose output is fed back
    int cibleRetour = 5;       ///< operator whose phase receives the feedback
};

/** Algorithm n (clamped into 1..32); the table is built from its compact text on first use.
    Thread: any (no allocation after the first call). */
const Algo& algo (int n) noexcept;
} // namespace FM
