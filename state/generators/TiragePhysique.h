#pragma once
#include <juce_core/juce_core.h>
#include <cstdint>
#include <random>

/** What the physical generators (variation and creation) share: their random source, the drawing
    of one value from a rule's text, the parameters they never change, the tries folder, the
    naming of try files and the text that sums up how two presets differ. Thread: any (the
    folder helpers touch files: message or worker). */
namespace PlimPhysique
{
/** The random source of one run: MT19937 seeded with the low 32 bits of the seed. */
class Source
{
public:
    explicit Source (juce::int64 seed) : mt ((std::uint32_t) (seed & 0xffffffff)) {}

    /** The next 32-bit output. */
    std::uint32_t brut() { return (std::uint32_t) mt(); }
    /** A uniform value: the next output times 2^-32 in single precision (it can reach 1.0). */
    float uniform() { return (float) brut() * (1.0f / 4294967296.0f); }
    /** An index over n entries: the integer part of U times n (single precision) modulo n. */
    int index (int n) { return n <= 0 ? 0 : (int) (uniform() * (float) n) % n; }
    /** An integer uniform in 0 .. n-1 by rejection on the low bits of the outputs. */
    int entier (int n);

private:
    std::mt19937 mt;
};

/** One value drawn from a rule's text (a list "0, 1, 3", a range "0.2 .. 0.6" in either order,
    or a single number): `current` is the parameter's present value, `exploration` how far the
    draw moves from it (0..1), `forced` a uniform value used in place of the pick's draw when it
    is 0 or more. */
float tirer (const juce::String& text, float current, float exploration, Source& source, float forced = -1.0f);

/** True for a parameter the generators never change: the level, tuning and switch rows, and for
    the electric piano (model 1) every row the engine imposes. */
bool jamaisChange (int index, int modele);

/** The tries folder of a folder: the folder itself when it is named "Plim - tries", else its child
    of that name (not created). */
juce::File dossierEssais (const juce::File& folder);

/** The next free try file in `folder`: base + suffix + the counter on at least two digits, made a
    legal file name, ".xml"; a name whose preset or sidecar exists is passed over. The counter
    ends one past the number used. */
juce::File prochainLibre (const juce::File& folder, const juce::String& base, const juce::String& suffix, int& counter);

/** The parameters that differ between two physical preset elements, as
    "Release 0.40 → 1.20 · Body Size 0.50 → 0.62"; empty when none does. */
juce::String decrire (const juce::XmlElement& before, const juce::XmlElement& after);

/** A parameter's value in a preset element: the attribute read as a number, or the row's default
    when absent. */
float valeurDe (const juce::XmlElement& e, int index);

} // namespace PlimPhysique
