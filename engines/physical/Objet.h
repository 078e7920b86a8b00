#pragma once
#include "engines/physical/BowedString.h"
#include "engines/physical/GuideOnde.h"
#include "engines/physical/ObjetModes.h"
#include "engines/physical/ReglagesObjet.h"
#include "engines/physical/PhysiqueParams.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Physique
{
/** One struck, bowed or noise-excited object: a bank of up to 32 damped complex resonators or a
    waveguide, retuned before every sub-block only when its key settings moved beyond small
    tolerances, and morphing towards a partner's settings. Thread: audio (one owner), except
    allouer() on the message thread. */
class Objet
{
public:
    struct Cle
    {
        int type = -1;
        float frequence = 0, decay = 0, material = 0, tone = 0, frappe = 0, shape = 0, epBar = 0, epBarDecay = 0, irreg = 0;
        bool limite = false;
        float stiff = 0, beat = 0;
        uint64_t signature = 0;
        float epBarTune = 0, epBarBloom = 0, epBellLevel = 0, epBellBright = 0, epBellDecay = 0, epBellPitch = 0;
        int epBarColor = 0;
        bool epBellDouble = false;
        float epTineLevel = 0;
    };

    struct Partiels
    {
        int n = 0;
        float frequence[32] {}, t60[32] {}, niveau[32] {}, poids[32] {};
    };

    /** A colour row of the tone bar: mix, gain and up to two partials. */
    struct Teinte { float mix, gain; int nb; float ratios[2], niveaux[2], decays[2]; };
    static const Teinte& teinte (int i) noexcept;

    Objet() noexcept;

    /** Allocates the five 8192-sample lines; an object without them plays only modal types.
        Thread: message. */
    void allouer();
    bool alloue() const noexcept { return archet.alloue(); }

    void accorder (const ReglagesObjet& s, float frequence, float sampleRate, float frappe, float decayLimite, bool limite,
                   const ReglagesObjet* partenaire, float frequencePartenaire, float frappePartenaire, float morph) noexcept;
    void partiels (const ReglagesObjet& s, float frequence, float sampleRate, float frappe, float decay, TableModes& table,
                   int& tableType, float& tableForme, Partiels& sortie) noexcept;
    uint64_t signatureCapture (const ReglagesObjet& s) const noexcept;

    /** One sample of a bowed object. */
    float traiterArchet (float maillet, float bruit, float vitesse, float force) noexcept;

    /** One unbowed sample: the modal step, or the guide for a STRING or TUBE not forced modal. */
    inline __attribute__ ((always_inline)) float traiter (float maillet, float bruit) noexcept
    {
        if (typeCourant < 0)
            return 0.0f;
        if ((typeCourant == STRING || typeCourant == TUBE) && ! modalForce)
        {
            if (! guide.alloue())
                return 0.0f;
            guide.lignesPropres = false;
            return guide.traiter (maillet * gainGuideMaillet + bruit * gainGuideBruit);
        }
        return pasModal (maillet, bruit);
    }

    /** One step of the modal bank: the resonators four at a time into four running sums (so the
        sum is not one long chain of dependent additions), the last nbModes % 4 one by one. */
    inline __attribute__ ((always_inline)) float pasModal (float maillet, float bruit) noexcept
    {
        using Quatre = float __attribute__ ((vector_size (16)));
        Quatre sommes {};
        const int groupes = nbModes & ~3;
        for (int k = 0; k < groupes; k += 4)
        {
            Quatre a, b, x, y, gm, gb;
            __builtin_memcpy (&a, coefA + k, sizeof (a));
            __builtin_memcpy (&b, coefB + k, sizeof (b));
            __builtin_memcpy (&x, re + k, sizeof (x));
            __builtin_memcpy (&y, im + k, sizeof (y));
            __builtin_memcpy (&gm, gainMaillet + k, sizeof (gm));
            __builtin_memcpy (&gb, gainBruit + k, sizeof (gb));
            const Quatre nouveau = b * x + a * y;
            const Quatre suivant = a * x - b * y + gm * maillet + gb * bruit;
            __builtin_memcpy (re + k, &suivant, sizeof (suivant));
            __builtin_memcpy (im + k, &nouveau, sizeof (nouveau));
            sommes += nouveau;
        }
        float somme = (sommes[0] + sommes[1]) + (sommes[2] + sommes[3]);
        for (int k = groupes; k < nbModes; ++k)
        {
            const float nouveau = coefB[k] * re[k] + coefA[k] * im[k];
            re[k] = coefA[k] * re[k] - coefB[k] * im[k] + gainMaillet[k] * maillet + gainBruit[k] * bruit;
            im[k] = nouveau;
            somme += nouveau;
        }
        return somme;
    }

    /** Clears the modal state, the lines and every loop state (not the coefficients). */
    void effacerSignal() noexcept;
    /** Forces the next accorder to retune. */
    void invaliderCle() noexcept { cle.type = -1; }
    /** Redraws the 67 per-note random values from `graine`. */
    void tirerAleas() noexcept;

    int nbModes = 0;
    float re[32] {}, im[32] {}, coefA[32] {}, coefB[32] {}, gainMaillet[32] {}, gainBruit[32] {}, poids[32] {}, gainArchet[32] {};
    GuideOnde guide;
    BowedString archet;
    float perteChangement = 0.0f;
    bool frotte = false;
    TableModes table;
    int tableType = -1;
    float tableForme = -1.0f;
    uint64_t tableSignature = 0;
    float dureteCapture = 0.7f;
    const TableCapturee* frappeSource = nullptr;
    uint64_t frappeGeneration = 0;   ///< capture generation of the block in which frappeSource was taken
    float frappePosition = -1.0f, frappeVitesse = 1.0f, frappeGain = 0.0f;
    int typeCourant = -1;
    float gainGuideMaillet = 1.0f, gainGuideBruit = 1.0f;
    Cle cle;
    float aleas[67] {};
    uint32_t graine = 0x9E3779B9u;
    bool modalForce = false;
    TableModes tablePartenaire;
    int tablePartenaireType = -1;
    float tablePartenaireForme = -1.0f;
    Cle clePartenaire;
    float morphPrecedent = 0.0f;
    float echelleArchet = 0.5f;

private:
    void accorderModal (const ReglagesObjet& s, float f0, float sr, float p, float d) noexcept;
    void accorderGuide (const ReglagesObjet& s, float f0, float sr, float p, float d) noexcept;
    void gainsArchet() noexcept;
};
} // namespace Physique
