#pragma once
#include <juce_core/juce_core.h>
#include <memory>
#include <vector>

/** The delivered sounds' descriptions: every `*.xml` file of a folder (root `Sounds`), each
    `Sound` element one sound:
      name, category (a type word of the tag vocabulary), tags, description, take (the preview's
      phrase: "chords", "melody", "figure", "bass", "drums"), gain (dB, written by `ondavell-sounds levels
      --write` from a measurement), takeTouch (how hard the take plays: its velocities and pressure
      times this, 0.5..1.45, 1 when absent; written by the same run so the previews play at one
      loudness), and optionally fmVoice (a factory FM voice, 1..32) and
      `SoundFont` (file, bank, program, layer: one program of a bank played by a sampler layer),
      whose `Zones` children (keyLo, keyHi, any of start, attack, release in seconds, and level in
      dB) reshape the program's zones that lie within the keys: their samples start `start` seconds
      into the recording (a slow recorded swell skipped, never past a loop's start), their envelope
      takes the attack and the release given (the zone's own times, as the zone editor shows them),
      and `level` dB is added to their level (where two cover a zone, the later one holds);
    its children are elements of the whole-instrument document, laid over the silent document
    (an element matches the child of the same tag and the same `i`, when it has one; attributes
    are set, children matched in turn; an unmatched element is added). Its `Macros` element
    names the four macros, gives their values (0: the sound as described) and the knobs each
    maps (`Slider`: an identifier of `SoundLevels::macroKnobs()`, min and max), written into the
    pack's preset as the macro manager writes them. A `Chain` element (name,
    description) is an effect-chain preset instead: its `MasterFxChain` child is the chain.
    Thread: the tool's main thread. */
struct SoundBook
{
    /** What a `Zones` element sets on the zones of a program's keys (negative: as the bank has it). */
    struct ZoneShape
    {
        int keyLo = 0, keyHi = 127;
        double start = -1.0, attack = -1.0, release = -1.0;
        double level = 0.0;   ///< dB added to the zones' level
        bool covers (int lo, int hi) const noexcept { return lo >= keyLo && hi <= keyHi; }
    };
    struct Sound
    {
        juce::File source;                ///< the description file
        juce::String name, category, tags, description, take;
        double gain = 0.0;
        double takeTouch = 1.0;        ///< factor on the take's velocities and pressure
        int fmVoice = 0;                  ///< 1..32, 0 for none
        juce::File soundFont;             ///< empty for none
        int bank = 0, program = 0, layer = 0;
        std::vector<ZoneShape> zoneShapes;
        std::shared_ptr<const juce::XmlElement> overlay;   ///< the `Sound` element
    };
    struct Chain
    {
        juce::String name, description;
        std::shared_ptr<const juce::XmlElement> chain;   ///< the `MasterFxChain` element
    };

    /** The bounds of a sound's takeTouch. */
    static constexpr double minTakeTouch = 0.5, maxTakeTouch = 1.45;

    std::vector<Sound> sounds;
    std::vector<Chain> chains;

    /** Reads every description file of `folder`; false with `error` naming the file and the
        reason (a file that does not parse, a sound without a name, a name given twice, a `Zones`
        element whose keys or times make no sense). */
    bool read (const juce::File& folder, juce::String& error);

    /** Lays `overlay`'s children over `document` as described above. Thread: any. */
    static void layOver (juce::XmlElement& document, const juce::XmlElement& overlay);

    /** Rewrites one attribute of the sound's `Sound` element in its description file (the text
        kept as it is but for that attribute's value; added at the end of the opening tag when
        missing); false with `error` when the file or the sound's element is not found or the file
        cannot be written. */
    static bool writeAttribute (const Sound& sound, const juce::String& attribute, const juce::String& value, juce::String& error);
};
