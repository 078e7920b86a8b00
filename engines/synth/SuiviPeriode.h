#pragma once
#include <vector>

/** Period tracking of a recording by McLeod's normalised square difference (NSDF), one analysis
    point per window of W samples, windows H samples apart. Used by ImportTable. */
class SuiviPeriode
{
public:
    /** The analysis settings for a sample rate. */
    struct Reglages
    {
        int fenetre = 0;      ///< W: power of two at or above floor(2 fs / 30 + 1)
        int pas = 0;          ///< H: max(64, floor(0.005 fs))
        int periodeMax = 0;   ///< Lmax: floor(fs / 30), at most W / 2
        int periodeMin = 0;   ///< Lmin: max(2, floor(fs / 2000))
    };

    /** One analysis window. */
    struct Point
    {
        double position = 0.0;   ///< sample index of the window centre
        double periode = 0.0;    ///< samples, fractional; 0 when the window has no pitch
        double clarte = 0.0;     ///< NSDF value at the chosen peak, 0..1
        double niveau = 0.0;     ///< RMS over about one period around the centre
    };

    /** Settings for sample rate fs. Thread: any. */
    static Reglages reglages (double fs);

    /** The analysis points of x (n samples), one per window that fits: floor((n - W) / H) + 1
        points, none when n < W. Thread: worker; allocates. */
    static std::vector<Point> analyser (const float* x, int n, const Reglages& r);
};
