#pragma once

namespace Sortie
{
/** Zero-delay-feedback state-variable output filter of an engine's output section, for one
    stereo signal. Modes: 0 off, 1 low-pass, 2 band-pass, anything else high-pass. The cutoff glides
    from call to call (35 % of the remaining distance in log frequency per call).
    One object serves one signal path; it holds the state of both channels. */
struct FiltreStereo
{
    float etatG[2] {};          ///< left integrator states ic1, ic2
    float etatD[2] {};          ///< right integrator states ic1, ic2
    int mode = 0;               ///< mode of the last call
    float coupureLissee = 0.0f; ///< cutoff reached by the glide, Hz; 0 = none yet

    /** Filters n samples of left (and of right when not null) in place. The cutoff and resonance
        are unclamped targets; a state that stops being finite is reset at the end of the call.
        Thread: audio (one caller per object). */
    void traiter (float* left, float* right, int n, int modeVoulu, float cutoffHz,
                  float resonance, float sampleRate) noexcept;

    /** Clears both channel states and the glide; the mode is kept. Thread: audio or while stopped. */
    void effacer() noexcept;
};
} // namespace Sortie
