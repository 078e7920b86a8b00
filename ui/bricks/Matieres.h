#pragma once
#include <juce_graphics/juce_graphics.h>

/** The named materials of the struck objects: four families of four points in the
    hardness / brightness plane, each with a ring time and a swatch look; the object names built
    from them, the swatches, and the order of the object types on the OBJECTS page. The names
    are starting points only: nothing of them is stored. Thread: any (constant data); vignette:
    message. */
namespace Matieres
{
struct Point
{
    const char* nom;
    float durete;
    float brillance;
    float tenue;
    int matiere;
    bool etiquetteDessous;
};

struct Famille
{
    const char* nom;
    const Point* points;
    int nombre;
};

extern const Point cordes[4], peaux[4], barres[4], plaques[4];
extern const Famille fCordes, fPeaux, fBarres, fPlaques;

/** The object types in the order the OBJECTS page offers them (TINE is not offered). */
extern const int ordreTypes[7];

/** The number of swatch looks (0..28); any other look paints like 22. */
constexpr int thumbnailCount = 29;

/** The family of an object type (STRING; BEAM and MARIMBA: BAR; PLATE; MEMBRANE: SKIN), or
    null for TUBE, TINE and CAPTURE. */
const Famille* familyOf (int type) noexcept;
/** The index of the family's point nearest to (hard, bright), brightness counting half, within
    a distance below `seuil`; ties go to the earlier point; -1 when none. */
int nearestPoint (const Famille& family, float hard, float bright, float seuil = 0.2f) noexcept;
/** The distance the nearest rule measures, in 32-bit floating point. */
float distance (const Point& p, float hard, float bright) noexcept;
/** "STEEL STRING", "SKIN · CUSTOM", "PIPE", "TINE" or "CAPTURE". */
juce::String nomObjet (int type, float hard, float bright);
/** The dot of a named material on a map, centred on c: radius 6 in the accent colour when it is
    the chosen one, else radius 5 in the mid text colour; leaves that colour set. */
void namedPoint (juce::Graphics& g, juce::Point<float> c, bool choisi);
/** Paints swatch `look` into `r` (rounded corners of 3, at 0.86 x `opacity`); nothing for an
    empty rectangle. */
void vignette (juce::Graphics& g, juce::Rectangle<float> r, int look, float opacity);
} // namespace Matieres
