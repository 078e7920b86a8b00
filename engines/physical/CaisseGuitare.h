#pragma once
#include "core/dsp/Biquad.h"
#include <vector>

namespace Physique
{
/** The guitar body's settings for one block. */
struct ReglagesCaisseGuitare
{
    int gtrBody = 0;
    float gtrSize = 0.5f, gtrAir = 0.5f, gtrTop = 0.5f, gtrSymp = 0.3f, gtrMix = 0.6f, width = 0.3f;
};

/** Display name of a body kind ("CLASSICAL", "DREADNOUGHT", "PARLOR", "JUMBO"). Thread: any. */
const char* nomCaisseGtr (int kind) noexcept;

/** The guitar engine's body, run on the sum of the strings: 24 resonant modes per channel from
    one of four body kinds (the right channel's slightly detuned), a high-pass below the body, a
    presence lift above 1.5 kHz, six open strings ringing in sympathy and a stereo width.
    Thread: audio (regler, traiter); preparer and the destructor on the message thread. */
class CaisseGuitare
{
public:
    /** One row of a body's mode table. */
    struct Mode { float hz, q, db; int groupe; };
    /** The 24 modes of body kind 0..3 (clamped). Thread: any. */
    static const Mode* modes (int kind) noexcept;

    /** Sizes the open strings' lines for fe and clears every state; the next regler designs. */
    void preparer (float fe);
    /** Stores the block's mix, sympathy and width; designs the filters when kind, size, air or
        top differ from the last design. */
    void regler (const ReglagesCaisseGuitare& r) noexcept;
    /** Processes n samples in place; `droite` is null for a one-channel buffer. A block of
        silence reaching a body whose every state and open string has fallen below `plancher`
        clears them and leaves the silence as it is. */
    void traiter (float* gauche, float* droite, int n) noexcept;

    /** Level below which a state or an open string's sample counts as silent (-140 dB). */
    static constexpr float plancher = 1.0e-7f;

    /** Band-pass with a 0 dB peak: b0, a1, a2 and its states. */
    struct PasseBande { float b0 = 0, a1 = 0, a2 = 0, y1 = 0, y2 = 0, x1 = 0, x2 = 0; };
    /** A sympathetic open string: a delay loop with an averaging loss. */
    struct CordeOuverte
    {
        std::vector<float> ligne;
        int masque = 0, ecriture = 0;
        float retard = 1.0f, gain = 0.0f, etat = 0.0f;
    };

    float tauxEch = 44100.0f;
    float melange = 0.6f, sympathie = 0.3f, largeur = 0.3f;
    float cleDessin = -1.0f;
    float presence = 1.0f, coefPresence = 0.0f;
    float presenceEtat[2] {};
    PasseBande modesGauche[24], modesDroite[24];
    float gainsModes[24] {};
    Biquad passeHautGauche, passeHautDroite;   ///< the body's high-pass, designed in `regler`
    CordeOuverte cordesOuvertes[6];

    /** The four values of the current design (kind, size, air, top); kind -1 = none yet. */
    float dessin[4] { -1.0f, 0.0f, 0.0f, 0.0f };
    /** Number of designs made since preparation (tests). */
    int nombreDessins = 0;
    /** True while every state is zero and the input has stayed silent since they were cleared. */
    bool endormie = false;

private:
    /** True when the block is silent and every state lies below the floor; clears the states then. */
    bool resteEnSilence (const float* gauche, const float* droite, int n) noexcept;
};
} // namespace Physique
