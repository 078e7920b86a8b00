#pragma once
#include <atomic>
#include <complex>
#include <vector>

/** The heterodyned envelope of one partial, fitted with one or two damped complex exponentials
    A e^(j phase) 10^(-3 t / T60) e^(2 pi j offset t): a fast initial drop or a beat between two
    close frequencies is kept as a second vibration when it explains the envelope clearly better.
    Thread: any (no state); allocates. */
class DNADoubleVibration
{
public:
    struct Vibration
    {
        double amplitude = 0, t60S = 0, phaseRad = 0, offsetHz = 0;
        std::complex<double> at (double t) const;
    };

    /** The envelope series of one partial: times after the string start, values and levels. */
    struct Serie
    {
        std::vector<double> t, L;
        std::vector<std::complex<double>> z;
    };

    struct Resultat
    {
        bool deux = false;           ///< two vibrations retained
        Vibration main, second;
        double e1 = 0, best = 0;     ///< RMS level errors of one vibration and of the retained fit, dB
    };

    /** The series of points every 5 ms from tStart to tEnd (N-point Hann-weighted heterodyne at f),
        ending before a value under 0.003 of the largest so far. */
    static Serie serie (const std::vector<float>& samples, double sampleRate, int stringStartSample, double f, int N,
                        double tStart, double tEnd);

    /** Fits one vibration to points first .. end - 1; false when it cannot. */
    static bool tenue (const std::vector<double>& times, const std::vector<std::complex<double>>& values,
                       const std::vector<double>& levels, int first, int end, Vibration& v);

    /** Measures one partial (frequency f, fundamental f0, window N, time range): one vibration, or
        a main and a second vibration. `stop` (may be null) ends the optimiser early. */
    static Resultat mesurer (const std::vector<float>& samples, double sampleRate, int stringStartSample, double f, double f0,
                             int N, double tStart, double tEnd, const std::atomic<bool>* stop = nullptr);

    /** The search itself, on a ready series (dfMax = min(0.25 f0, 5 Hz)). */
    static Resultat ajuster (const Serie& s, double f0, const std::atomic<bool>* stop = nullptr);

    /** RMS over the series of min(|model level - level|, 6) dB for the sum of the given vibrations. */
    static double erreur (const Serie& s, const Vibration* a, const Vibration* b);
};
