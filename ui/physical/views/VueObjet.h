#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <cstdint>

class PhysiqueParams;
namespace Physique { struct ReglagesObjet; }

namespace PhysiqueUI
{
/** One struck object as it sounds now: a header, the object drawn in the shape of its type with
    captions, where it is hit at rest, where it is hit now and how far the slide moves that
    point, and its partials in a strip below. In e-piano form the tine shows its hammer, pickup
    voicing and bell partial. Paint only; the owner repaints it. Before `params` is set it draws
    its frame alone. Thread: message. */
class VueObjet : public juce::Component
{
public:
    void paint (juce::Graphics&) override;

    /** The hit points: now (the slide moved by the timbre) and at full slide. */
    struct Frappes
    {
        float maintenant, finGlisse;
    };
    static Frappes frappes (float hit, float slide, float timbre) noexcept;
    /** The plate's height limit in an object area `o` px high: min(150, o - 84), floored at 24. */
    static float hauteurPlaque (float o) noexcept;
    /** The e-piano subtitle for a kind (0 TINE, 1 REED) at an integer width. */
    static juce::String sousTitre (bool reed, int width);
    /** The e-piano pickup caption at an integer width for a live voicing v. */
    static juce::String legendeMicro (int width, float voicing);
    /** The line under a type's name. */
    static const char* ligneType (int type) noexcept;

    /** Fills `settings` from the record: the type, the live object values, the capture tables,
        edits and capture settings of object A or B. */
    void reglages (Physique::ReglagesObjet& settings) const;

    /** A fingerprint of every value the drawing reads, live modulation, slide and cc74 included:
        equal fingerprints paint the same picture. Cheap; no allocation. */
    uint64_t signature() const;

    bool ePiano = false;
    bool sansTitre = false;
    PhysiqueParams* params = nullptr;
    int premier = 135;
};
} // namespace PhysiqueUI
