#pragma once

namespace Physique
{
/** The brass bell and body: the blare, a biased tanh whose drive follows the breath and the
    attack's flare, then the body, the tube's wave low-passed and mixed back in. A plain value
    inside the tube; allocates nothing. Thread: audio (one owner); prepare on the message thread. */
class BrassBell
{
public:
    void prepare (float sampleRate) noexcept;
    /** No flare and a still body. */
    void clear() noexcept { eclat = corpsEtat = 0.0f; }
    /** A note's attack flare, from its velocity (0..1) and the chiff amount. */
    void flare (float velocite, float windChiff) noexcept
    {
        eclat = (0.6f * velocite + 0.4f) * (windChiff >= 0.0f ? (windChiff <= 1.0f ? windChiff : 1.0f) : 0.0f);
    }
    /** The control step: bell and body amounts (0..1, clamped) with the lips at U Hz, rate sr. */
    void set (float windBell, float windBody, float U, float sr) noexcept;
    /** Whether the body runs. */
    bool body() const noexcept { return corpsTube > 0.001f; }
    /** The share of the tube's radiated slope in the bell's input. */
    float melange() const noexcept;
    /** The blare's drive for a sample of pressure P; the flare decays by one sample. */
    float drive (float P) noexcept { return driveStep (P, blare, eclat, coefEclat); }
    /** drive's step for any float type (a float, or one voice a lane): the drive from P with the
        blare amount and the flare `eclat`, which decays by `coef`. */
    template <typename T, typename S>
    static T driveStep (T P, S blare, T& eclat, S coef) noexcept
    {
        const T d = (P * P + 0.2f) * blare + 0.6f * eclat;
        eclat *= coef;
        return d;
    }
    /** The blare amount, the flare and the flare's decay a sample, as driveStep reads them. */
    float blareAmount() const noexcept { return blare; }
    float flareLevel() const noexcept { return eclat; }
    float flareDecay() const noexcept { return coefEclat; }
    void setFlareLevel (float e) noexcept { eclat = e; }
    /** Shapes xs[0, n) (xs and ds run to a multiple of eight past n) by the drives ds, then adds
        the body from the tube's samples qs. */
    void run (float* xs, const float* ds, const float* qs, int n) noexcept;

private:
    float blare = 0.0f, eclat = 0.0f, coefEclat = 0.0f;
    float corpsTube = 0.0f, coefCorps = 0.0f, corpsEtat = 0.0f;
};
} // namespace Physique
