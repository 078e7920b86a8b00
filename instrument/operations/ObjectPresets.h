#pragma once
#include <juce_core/juce_core.h>
#include <memory>

class PhysiqueEngine;
class PhysiqueParams;

/** Presets of one struck object of the objects model: its type, its settings, their modulation
    and, for a recorded object, the recording's tables with the per-partial edits. A preset saved
    from object A loads into A or B alike (the file does not say which object it came from).
    Files live in Documents/Tactivane/PhysicalObjects, root `PhysicalObjectPreset`, attributes
    named like the object's parameters without their leading a or b ("Type", "Decay", ...,
    "CapHit"), each followed by its modulation group (attribute + "Mod") when in use.
    Thread: message (files are read and written; capture tables are published). */
namespace ObjectPresets
{
/** The folder object presets live in; not created. */
juce::File folder();

/** The preset element of object `object` (0 = A, 1 = B), named `name`. */
std::unique_ptr<juce::XmlElement> write (const PhysiqueParams&, int object, const juce::String& name);

/** Reads a preset element into object `object`: every stored parameter and its modulation (absent
    values take their defaults, numbers are clamped), the recording (none when the element holds
    none), and the object switched on. An element that is not an object preset changes nothing
    and the result says why. */
juce::Result read (PhysiqueParams&, int object, const juce::XmlElement& root);

/** Saves object `object` of `engine` as preset `name` in folder(): written to a temporary file
    beside the target, then moved into place. The object takes the name only once the file is in
    place; a failed write leaves any older file and the old name. `written` receives the file. */
juce::Result save (PhysiqueEngine& engine, int object, const juce::String& name, juce::File* written = nullptr);

/** Loads `file` into object `object` of `engine` and names the object after the file. A file that
    cannot be read, is not XML or is not an object preset changes nothing; the result names the
    file and the reason. */
juce::Result load (PhysiqueEngine& engine, int object, const juce::File& file);
} // namespace ObjectPresets
