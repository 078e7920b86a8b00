#pragma once
#include <juce_core/juce_core.h>

/** Pack assignments of one presets folder, kept in its `Packs.xml`: root `Packs` (`hideUnpacked`
    "1" or "0"), one `Pack name=...` per declared pack in natural order, then one
    `P name=preset pack=...` per assigned preset.

    Static operations with no cached state: every call reads the file again. Preset names are
    compared without regard to case (keys of the assignment table), pack names as exact text.
    Every change is a read-modify-write of the whole file under the packs lock, so concurrent
    changes are never lost. Callers listing a whole folder read the table once with `load`
    rather than calling `packOf` per preset.
    Thread: message or worker (file I/O under a lock). */
class PackStore
{
public:
    PackStore() = delete;

    /** `Packs.xml` in the folder. Thread: any. */
    static juce::File packsFile (const juce::File& folder);

    /** The assignment table (case-insensitive keys, in file order): every child's `name` to its
        `pack`, a later child overriding an earlier one. Empty when the file is missing or does
        not parse. Thread: message/worker. */
    static juce::StringPairArray load (const juce::File& folder);

    /** The `name` of every `Pack` child in document order, without exact repeats. */
    static juce::StringArray declaredPacks (const juce::File& folder);

    /** The root's `hideUnpacked` read as the framework's boolean; false when absent. */
    static bool getHideUnpacked (const juce::File& folder);

    /** Declared packs plus every pack that holds a preset, in natural order. */
    static juce::StringArray allPacks (const juce::File& folder);

    /** The pack of one preset (its name compared without regard to case); empty when none. */
    static juce::String packOf (const juce::File& folder, const juce::String& presetName);

    /** Assigns the preset to the pack; an empty pack removes its assignment. Rewrites the file
        (creating it) in every case; returns whether it was written. */
    static bool setPack (const juce::File& folder, const juce::String& presetName, const juce::String& pack);

    /** Declares a pack (kept as given: callers trim it). Returns whether the file was written. */
    static bool addPack (const juce::File& folder, const juce::String& pack);

    /** Writes the whole file from this content: the declared packs completed with every pack
        that holds a preset and sorted naturally, then the non-empty assignments in table order.
        Returns whether the file was written. */
    static bool write (const juce::File& folder, const juce::StringPairArray& table,
                       juce::StringArray declared, bool hideUnpacked);

private:
    /** The parsed file, or null. */
    static std::unique_ptr<juce::XmlElement> lire (const juce::File& folder);
};
