#pragma once
#include <juce_core/juce_core.h>
#include <atomic>
#include <functional>
#include <map>
#include <memory>

/** CREATE: new physical-model sounds from the model's blank preset and the recipes of its
    notebook (every "## Règles NAME" section), with family mixing between recipes, widened and
    stratified draws, and trial renders that reject a candidate much quieter than its recipe's
    reference or out of tune (four attempts), then an output-level correction. Each sound is
    written as a try with a `.pmeta` sidecar. Thread: the caller's (message or a worker of the
    window); renders offline in a private engine; allocates. */
namespace PlimPhysique
{
/** The blank preset of a model: a `PhysicalPreset` element (`name` empty, `model`, then every
    parameter) at the model's start values, switched on. */
std::unique_ptr<juce::XmlElement> neuf (int modele);

/** The parameter rules of a recipe: parameter index to value text, from the recipe's rule set
    widened by its liked sounds, without the steering keys and the never-changed parameters (a
    later key naming the same parameter wins). */
std::map<int, juce::String> reglesDeRecette (const juce::String& rulesText, const juce::String& recipe, int modele);

/** A parameter's family: its id up to the first character that is not a lower-case letter
    ("bodySize" gives "body"); and the family's name in texts ("object A" for "a"). */
juce::String famille (int index);
juce::String nomDeFamille (const juce::String& family);

/** A range rule made twice as wide (logarithmically when mn > 0 and mx / mn >= 8), clamped into
    [lo, hi], written "mn .. mx" with six significant digits. */
juce::String elargie (const juce::String& range, double lo, double hi);

/** What CREATE can be handed besides its inputs. */
struct OptionsCreation
{
    /** The trial render: the level of a candidate in dB and its pitch offset in cents. Empty:
        a private MesureEssai of the model. */
    std::function<float (const juce::XmlElement&, float& pitchOffset)> mesurer;
    /** Called before each creation with (its number from 1, the count). */
    std::function<void (int, int)> progres;
    /** When set, the run stops before the next creation (the files written stay). */
    const std::atomic<bool>* arret = nullptr;
};

/** Creates sounds into the tries folder of `folder` (created when missing), each from `recipe`
    or, when it is empty, from a recipe drawn per creation. On a failure `error` is set and the
    tries written before it are returned. */
juce::Array<juce::File> creer (const juce::File& folder, const juce::String& rulesText, const juce::String& recipe, int modele,
                               juce::int64 seed, juce::String& error, const OptionsCreation& options = {});
} // namespace PlimPhysique
