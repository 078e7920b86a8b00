#pragma once
#include <array>

class PhysiqueParams;

/** The rules of the E.PIANO page that read only parameter values: the five bell types, the
    buttons that the bar colour and bell type light, and which card tabs carry a mark.
    Pure functions of the parameter record. Thread: any. */
namespace EPianoRules
{
/** Level, pitch (times the note), decay (times RING) and brightness of bell type k (clamped
    to 0..4): CLASSIC, GLASS, CHIME, STEEL, MELLOW. */
const std::array<float, 4>& typeCloche (int k) noexcept;

/** The bell type written by button k: `epBellType` = k and the four bell values of that row,
    each clamped to its parameter's range. */
void appliquerCloche (PhysiqueParams& p, int k) noexcept;

/** The button (0..4) that a bar colour or bell type value lights: the nearest whole number,
    clamped to 0..4. */
int litButton (float valeur) noexcept;

/** The card marks: NOISE, MECH, RELEASE, VELOCITY, BAR and BELL carry one when their card
    moves the sound away from the plain tine. The bell is unmarked only at level 1, pitch within
    0.0005 of 6.2669, decay 1, bright 0 and type 0 (exact comparisons; -0 counts as 0). */
struct Marques
{
    bool bruit = false, meca = false, relache = false, velocite = false, barre = false, cloche = false;
};
Marques marques (const PhysiqueParams& p) noexcept;
} // namespace EPianoRules
