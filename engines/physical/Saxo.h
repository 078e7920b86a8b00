#pragma once
#include "engines/physical/PeakBandPass.h"
#include "engines/physical/Biquad.h"
#include "engines/physical/BoreLoss.h"
#include "engines/physical/KeyClick.h"
#include "engines/physical/ReglagesSaxo.h"
#include "engines/physical/SaxHorn.h"
#include "engines/physical/WindVibrato.h"
#include <cstdint>
#include <vector>

namespace Physique
{
/** The reed's pressures pr[0..n) from mouth pressures pm, bore pressures pb and sqrt |pm - pb|
    (`racine`), with the reed's stiffness factor S: eight guarded Newton steps per sample, four
    samples at a time (eight where the processor has AVX). Every array holds n rounded up to a
    multiple of four. Thread: any. */
void resoudreAnche (const float* pm, const float* pb, const float* racine, float S, float* pr, int n) noexcept;

/** The output's level at mouth pressures P[0..n) (0 to 1.3): 0.9 P^1.3 + 0.1, four lanes at a
    time, within 3e-7 of it (130 dB; the library's powf, called once a sample, was a tenth of the
    sample loop). It scales only what leaves the bore: nothing of it returns into the loop.
    Both arrays hold n rounded up to a multiple of four. Thread: any. */
void outputLevels (const float* P, float* out, int n) noexcept;

/** A single-reed instrument: a breath envelope drives a reed solved implicitly every sample
    against the wave returning from a bore of two interpolated lines, then DC blocking, fixed tone
    filters, a horn shelf, breath noise, a key click, drive and a state-variable low-pass. Mono,
    added to both outputs. Owns its two lines (allocated by preparer).
    Thread: audio (one owner); preparer on the message thread. */
struct Saxo
{
    /** Sizes the lines and designs the fixed filters; leaves the model released and silent. */
    void preparer (double sampleRate);
    /** Control-rate update before each sub-block. */
    void accorder (const ReglagesSaxo& r) noexcept;
    /** Renders 1..32 samples and adds them to left (and right when not null). */
    void rendreBloc (const ReglagesSaxo& r, float* left, float* right, int n) noexcept;

    /** A note start: keeps the bore when the model still sounds (a re-tongued note), otherwise
        starts from an empty bore. `rapport`/`pas` are the glide set-up (1 and 0 without glide). */
    void demarrer (const ReglagesSaxo& r, float f, float p, float t, float v, float rapport, float pas) noexcept;
    /** Whether a note start now keeps the bore's contents. */
    bool garderaAlesage() const noexcept { return ! relache && souffle > 0.01f; }
    /** A legato move to f: glide (set by the caller) and a softer key click. */
    void lier (const ReglagesSaxo& r, float f, float rapport, float pas) noexcept;
    /** Stop without tail: clears every line and state. */
    void couper() noexcept;

    float tauxEch = 44100.0f;
    float coefDC = 0.0f;
    std::vector<float> ligneA; int masqueA = 0, ecritureA = 0;
    std::vector<float> ligneB; int masqueB = 0, ecritureB = 0;
    BoreLoss perte;
    Biquad resonance480, resonance1650, passeBas7k;
    SaxHorn pavillon;
    PeakBandPass bruitSouffle;
    KeyClick clicTouches;
    PasseBasSVF filtreSortie;
    float derniereCouleur = -1.0f;
    float cibleDrive = 0.0f, drive = -1.0f;
    float driveDCx1 = 0.0f, driveDCy1 = 0.0f;
    bool filtreContourne = true;
    float frequence = 0.0f, pression = 0.0f, timbre = 0.5f, velocite = 0.0f;
    float souffle = 0.0f, langue = 0.0f, cibleSouffle = 0.0f;
    float sortieDCx1 = 0.0f, sortieDCy1 = 0.0f;
    float crete = 0.0f;
    int silence = 0;
    bool relache = true;
    float rapportGlisse = 1.0f, pasGlisse = 0.0f;
    float frequenceJouee = 0.0f;
    WindVibrato vibrato { 0.0012f };
    float phaseGrowl = 0.0f, deriveGrowl = 0.0f, growl = 0.0f;
    int langueCompteur = 0, langueLongueur = 1;
    float niveauBruit = 0.0f, bord = 0.0f, gainSortie = 0.1f;
    float longueurCibleA = 2.0f, longueurCibleB = 2.0f, longueurA = -1.0f, longueurB = -1.0f;
    float ouverture = 0.5f;
    uint32_t alea = 610839777u;

private:
    void effacerAlesage() noexcept;
    void effacerFiltres() noexcept;
    void clic (const ReglagesSaxo& r, float niveau) noexcept;
    float tampon[32] {};
};
} // namespace Physique
