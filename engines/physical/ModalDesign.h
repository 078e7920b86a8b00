#pragma once
#include "engines/physical/ObjetModes.h"
#include "engines/physical/ReglagesObjet.h"
#include <cstdint>

namespace Physique
{
struct ObjectIrregularity;
struct ResonatorBank;

/** The modes of an object worked out from its settings: its mode table (built again only when
    the type, shape or capture moved), each mode's frequency, ring time, level and weight, the
    electric piano's bar and bell modes, and the partials two objects blend between in a morph.
    Fixed storage, no allocation. Thread: audio (one owner). */
class ModalDesign
{
public:
    /** The partials of an object, in the closed form of its loop for a STRING or TUBE. */
    struct Partiels
    {
        int n = 0;
        float frequence[32] {}, t60[32] {}, niveau[32] {}, poids[32] {};
    };

    /** A colour row of the tone bar: mix, gain and up to two partials. */
    struct Tint { float mix, gain; int nb; float ratios[2], levels[2], decays[2]; };
    static const Tint& teinte (int i) noexcept;

    /** A mode table and the type, shape and capture signature it was built for. */
    struct Table
    {
        TableModes modes;
        int type = -1;
        float forme = -1.0f;
        uint64_t signature = 0;
    };

    /** The hash of what a CAPTURE object's table is built from: its tables by serial, the
        player's edits, the capture settings, the shape and `dureteCapture`. Never 0. */
    uint64_t signatureCapture (const ReglagesObjet& s) const noexcept;

    /** Tunes `bank` to the modes of the modal object `s` at f0, struck at p with decay D. */
    void tune (const ReglagesObjet& s, float f0, float sr, float p, float D, const ObjectIrregularity& irregularity,
               ResonatorBank& bank) noexcept;

    /** Tunes `bank` to the partials of `s`, moved by `morph` 0..1 towards those of `partenaire`
        when there is one (frequencies and ring times geometrically, levels linearly). */
    void blend (const ReglagesObjet& s, float f0, float sr, float frappe, float D, const ReglagesObjet* partenaire,
                float fP, float partnerStrike, float dP, float morph, const ObjectIrregularity& irregularity,
                ResonatorBank& bank) noexcept;

    /** The partials of `s` at f0 struck at `frappe` with decay D, scattered by `irregularity`; a modal
        type takes its table from `t`, building it again when it does not fit. */
    void partiels (const ReglagesObjet& s, float f0, float sr, float frappe, float D, const ObjectIrregularity& irregularity,
                   Table& t, Partiels& out) const noexcept;

    float dureteCapture = 0.7f;   ///< the hardness 0..1 a CAPTURE object blends its hard table by
    Table table, tablePartenaire;
};
} // namespace Physique
