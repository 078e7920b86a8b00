#pragma once
#include "engines/physical/BandePasse.h"
#include "engines/physical/Biquad.h"
#include "engines/physical/BrassBell.h"
#include "engines/physical/BrassLips.h"
#include "engines/physical/BreathNoise.h"
#include "engines/physical/KeyClick.h"
#include "engines/physical/LipCracks.h"
#include "engines/physical/Memo.h"
#include "engines/physical/ReglagesVent.h"
#include "engines/physical/ReleaseFall.h"
#include "engines/physical/TubeLoss.h"
#include "engines/physical/WindBore.h"
#include "engines/physical/WindEqualisers.h"
#include "engines/physical/WindGrit.h"
#include "engines/physical/WindSlur.h"
#include "engines/physical/WindTongue.h"
#include "engines/physical/WindVibrato.h"
#include <cstdint>

namespace Physique
{
/** A blown tube: a breath envelope with a tongue (WindTongue) drives either a flute jet (a second
    delay line and a cubic jet curve; the PAN kind is a stopped pipe) or a pair of brass lips (a
    two-pole resonator opening a valve, with cracks, slow wander and valve changes that stretch the
    tube's contents), into a tube line closed by a one-pole loss. Then grit, DC blocking, the kind
    and mute equalisers, breath noise, a key click and a state-variable low-pass. Mono, added to
    both outputs. Owns its lines (allocated by preparer).
    Thread: audio (one owner); preparer on the message thread. */
struct Vent
{
    /** Sizes the lines and designs the fixed filters; leaves the model released and silent. */
    void preparer (double sampleRate);
    /** Control-rate update before each sub-block. */
    void accorder (const ReglagesVent& r) noexcept;
    /** Renders 1..32 samples and adds them to left (and right when not null). */
    void rendreBloc (const ReglagesVent& r, float* left, float* right, int n) noexcept;

    /** A note start at f (fd without pitch bend) from the previous pitch fp (0 for none). Consumes
        the engine's crack request `craquement` (may be null). */
    void demarrer (const ReglagesVent& r, float f, float fd, float p, float t, float v, float fp, int* craquement) noexcept;
    /** A release with tail: the breath falls, a fall may start, and a brass release may leave a
        crack request for the engine's next note. */
    void relacher (const ReglagesVent& r, int* craquement) noexcept;
    /** A legato move to f (fd without pitch bend): slur, glide, key click and note connection. */
    void lier (const ReglagesVent& r, float f, float fd) noexcept;
    /** Stop without tail: clears every line and state as the preparation does. */
    void couper() noexcept { effacerTout(); }
    /** Whether a note start now keeps the tube's contents (a re-tongued note). */
    bool garderaTube() const noexcept { return ! relache && souffle > 0.01f; }

    struct DC { float x1 = 0, y1 = 0; };

    float tauxEch = 44100.0f;
    float coefDC = 0.0f, coefDC3 = 0.0f;
    WindBore bore;
    float perteEtat = 0.0f;
    TubeLoss loss;
    BrassLips levres;
    BreathNoise souffleBruit;
    KeyClick keyClick;
    WindEqualisers equalisers;
    PasseBasSVF filtreSortie;
    float frequence = 0.0f, pression = 0.0f, timbre = 0.5f, velocite = 0.0f;
    float souffle = 0.0f, cibleSouffle = 0.0f;
    WindTongue tongue;
    DC sortieDC, boucleDC;
    float crete = 0.0f;
    int silence = 0;
    bool relache = true, filtreContourne = true;
    float rapportGlisse = 1.0f, pasGlisse = 0.0f;
    float frequenceJouee = 0.0f;
    WindVibrato vibrato;
    float phaseFlutter = 0.0f;
    float frequenceDoigtee = 0.0f;
    float derniereDoigtee = 0.0f, desaccord = 0.0f;
    float flutter = 0.0f, gainSortie = 0.0f;
    float decalage = 0.0f;
    float longueurCibleTube = 4.0f, longueurTube = -1.0f, longueurCibleJet = 1.0f, longueurJet = -1.0f;
    float retourJet = 0.5f;
    bool tuyauBouche = false;
    uint32_t alea = 22222u;
    WindSlur slur;
    float sortiePrec = 0.0f;
    WindGrit grit;
    BrassBell bell;
    float bruitLent = 0.0f, coefBruitLent = 0.0f, normeBruitLent = 0.0f;
    float hiss = 0.0f;
    LipCracks craques;
    ReleaseFall fall;

private:
    /** Whether the lips follow the fingered pitch apart from the tube (brass other than the trombone). */
    bool levresSuivent (const ReglagesVent& r) const noexcept { return r.cuivre && r.windKind != 2 && frequenceDoigtee > 1.0f; }
    void effacerTout() noexcept;
    void effacerLignes() noexcept;
    void effacerFiltres() noexcept;
    float bloc[32] {};

    // Values of the control-rate maths kept while their inputs keep the same bits (the same
    // values, fewer library calls on held notes). The loop's and the output filter's keys are
    // forgotten by preparer, since their maths read the rate.
    Memo memoAccord, memoBruitLent, memoNormeLent;
    Memo memoAttaque, memoRelache;
    float cleCoupure = -1.0f, cleResonance = -1.0f;
    bool sortieConnue = false;
};
} // namespace Physique
