/*
 * Turns the flat array of evaluated values into the typed settings a voice plays. Switches count
 * as on above 0.5, and choices are rounded to the nearest integer.
 */
#include "engines/fm/FmVoicePatch.h"
#include "engines/fm/FmParams.h"
#include <algorithm>
#include <cmath>

void FmVoicePatch::read (const float* v) noexcept
{
    using namespace FmIdx;
    // Clamped after rounding, so the algorithm number stays within 1 to 32.
    algo = std::clamp ((int) std::nearbyint (v[FmIdx::algo]), 1, 32);
    feedback = v[FmIdx::feedback];
    oscSync = v[FmIdx::oscSync] > 0.5f;
    for (int k = 0; k < 4; ++k)
    {
        // Relies on the four rates, and likewise the four levels, having consecutive indices.
        pegR[k] = v[pegR1 + k];
        pegL[k] = v[pegL1 + k];
    }
    lfoPms = v[FmIdx::lfoPms];
    lfoDelay = v[FmIdx::lfoDelay];
    lfoPmd = v[FmIdx::lfoPmd];
    lfoAmd = v[FmIdx::lfoAmd];
    for (int o = 0; o < 6; ++o)
    {
        OperateurFm& x = ops[o];
        // Operators count from 1 in the parameter indices but from 0 in ops.
        const int n1 = o + 1;
        x.on = v[op (n1, On)] > 0.5f;
        x.fixe = v[op (n1, Fixed)] > 0.5f;
        x.coarse = v[op (n1, Coarse)];
        x.fine = v[op (n1, Fine)];
        x.detune = v[op (n1, Detune)];
        x.level = v[op (n1, Level)];
        x.vel = v[op (n1, Vel)];
        for (int k = 0; k < 4; ++k)
        {
            x.r[k] = v[op (n1, R1 + k)];
            x.l[k] = v[op (n1, L1 + k)];
        }
        x.bp = v[op (n1, Bp)];
        x.ld = v[op (n1, Ld)];
        x.rd = v[op (n1, Rd)];
        x.lc = (int) std::nearbyint (v[op (n1, Lc)]);
        x.rc = (int) std::nearbyint (v[op (n1, Rc)]);
        x.rs = v[op (n1, Rs)];
        x.ams = v[op (n1, Ams)];
    }
}
