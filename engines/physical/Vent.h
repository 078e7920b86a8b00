#pragma once
#include "engines/physical/PeakBandPass.h"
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
#include "engines/physical/WindNoiseDraws.h"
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

    struct DC { float x1 = 0, y1 = 0; };

    /** One block of the tube's loop: what the loop reads, the state it carries and what it hands
        the output stages. Filled by startBlock, run by tubeLoop (or, for brass, side by side
        with other voices' blocks by brassLoopsSideBySide), ended by finishBlock: the three give
        what rendreBloc gives. A plain value on the render's stack. */
    struct TubeBlock
    {
        const ReglagesVent* r = nullptr;
        int n = 0;
        float cA = 0, cR = 0, c3 = 0, declinLangue = 0, pasFlutter = 0, ch0 = 0, bruitVent = 0;
        bool avecFlutter = false, avecGrain = false, fixe = true;
        float pasTube = 0, pasJet = 0, pente = 0, melange = 0, decalageJet = 0, tau = 0, kn = 0;
        float perte = 0, gainEntree = 0, cible = 0, lia = 0, souffleVibrato = 0;
        float* lTube = nullptr; float* lJet = nullptr;
        int mT = 0, mJ = 0, wT = 0, wJ = 0;
        float lT = 0, lJ = 0, sf = 0, lg = 0, lgL = 0, phF = 0, pe = 0, ly1 = 0, ly2 = 0, bl = 0, sp = 0;
        int chiff = 0, chiffLongueur = 1;
        DC bDC;
        BrassBell cloche;
        LectureLagrange lectureTube, lectureJet;
        uint32_t etat = 0;
        WindNoiseDraws tirage;
        alignas (16) float xs[32] {};
        alignas (16) float ds[32] {};
        alignas (16) float qs[32];
        float Ps[32], chs[32], sfs[32];
        float pic = 0, entreeFiltre = 0;
        bool emballe = false;
    };
    /** The first part of rendreBloc: n (1..32) samples' values and state into b. */
    void startBlock (const ReglagesVent& r, TubeBlock& b, int n) noexcept;
    /** The tube's loop over b's samples, one after another. */
    void tubeLoop (TubeBlock& b) noexcept;
    /** The output stages after the loop: the samples added to left (and right when not null), and
        the state kept for the next block. The same as shapeOutput, outputLoop and endBlock. */
    void finishBlock (TubeBlock& b, float* left, float* right) noexcept;
    /** The bell, the body and the grit's shaping of the loop's samples (grit's noise aside). */
    void shapeOutput (TubeBlock& b) noexcept;
    /** The grit's noise, DC blocking, equalisers, breath noise, click and output filter, sample by
        sample: b.xs becomes the block's output; the peak, the runaway flag and the output filter's
        last input go to b. */
    void outputLoop (TubeBlock& b) noexcept;
    /** The state kept for the next block, the runaway guard, the samples added to left (and right
        when not null), the peak and the silence count. */
    void endBlock (TubeBlock& b, float* left, float* right) noexcept;
    /** Whether outputLoop of this block may run beside other voices' (no click sounding, no mute). */
    bool outputSideBySide (const TubeBlock& b) const noexcept { return keyClick.remaining() <= 0 && ! (b.r->cuivre && b.r->windMute != 0); }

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

    // Values of the control-rate maths kept while their inputs keep the same bits (the same
    // values, fewer library calls on held notes). The loop's and the output filter's keys are
    // forgotten by preparer, since their maths read the rate.
    Memo memoAccord, memoBruitLent, memoNormeLent;
    Memo memoAttaque, memoRelache;
    float cleCoupure = -1.0f, cleResonance = -1.0f;
    bool sortieConnue = false;
};
} // namespace Physique
