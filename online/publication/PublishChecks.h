#pragma once
#include <juce_core/juce_core.h>
#include <array>

/** The checks that say whether one of the user's sounds is ready to be published: its sample
    files, its description and tags, its cover and its demo takes with their previews. The publish
    window shows them; the command-line publisher prints them. Thread: message or worker (reads
    the preset, its sidecar and its take files; keeps nothing). */
namespace PublishChecks
{
/** One check row: `etat` 0 satisfied, 1 warning, 2 blocking (only the sample row blocks). */
struct Controle
{
    int etat = 0;
    juce::String texte;
};

struct Checks
{
    /** Sample files, description and tags, cover, demos. */
    std::array<Controle, 4> controles;
    /** The cover picture file; an empty File when the sound has none. */
    juce::File couverture;
    /** The take slots (0..4) published as demos, in listening order. */
    juce::Array<int> prises;
    /** Those slots of `prises` whose preview WAV is missing or older than the take. */
    juce::Array<int> aRendre;

    /** The sample row blocks publishing (samples missing). */
    bool blocked() const noexcept { return controles[0].etat == 2; }
};

/** Status text shown when the sample row blocks and nothing else was said. */
inline const char* const blockedText = "Plug in the drive that holds the samples, then reopen this window.";

/** The sample files and the enabled convolution-reverb impulse files (slot type 7) that a
    preset's XML names: absolute paths with a sample extension, attributes in order then children
    depth first, each text once. */
void cheminsDEchantillons (const juce::XmlElement& element, juce::StringArray& samples, juce::StringArray& irs);

/** The cover of a sound: Images/<name>.jpg, .jpeg or .png (the first that is a file) in the
    preset's folder; an empty File when none. */
juce::File coverOf (const juce::File& preset);

/** Runs the four checks on a preset file. */
Checks verifier (const juce::File& preset);
} // namespace PublishChecks
