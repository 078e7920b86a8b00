#pragma once

namespace ProEq
{
/** One biquad section, a0 normalised to 1. Filtered in transposed direct form II. */
struct Coef
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

/** The designs and responses of the bands, shared by the engine, the linear-phase worker and the
    response graph. Thread: any (pure functions). */
namespace calc
{
constexpr int maxSections = 8;

/** Writes the sections of one band into `out` (room for 8) and returns how many (0..8).
    Shapes 0..7 (anything else: none); frequency held in 5 Hz..0.49 fs, Q in 0.025..40. Cuts are
    Butterworth of order penteDb/6 whose last section's Q is scaled by q / 0.7071. */
int sections (int forme, double freq, double q, double gainDb, int pente, double fs, Coef* out) noexcept;

/** 20 log10 of the cascade's magnitude at `freq`, floored at -240 dB; 0 dB for no sections. */
double reponseDb (const Coef* c, int count, double freq, double fs) noexcept;

/** Squared magnitude of the cascade at the angle whose cosine and sine are given (a faster
    form of reponseDb for the FIR design, which evaluates thousands of bins). */
double magnitudeCarree (const Coef* c, int count, double cosW, double sinW) noexcept;
} // namespace calc
} // namespace ProEq
