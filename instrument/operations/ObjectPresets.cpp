/*
 * Turns the settings of one of two struck objects into an XML element and back, and wraps both
 * directions in file handling. write and read walk the same groups: nine consecutive parameters
 * after the object's On switch, three that lie outside that run, the capture, and seven capture
 * edits. A parameter added to one of them has to be added to the other. Attribute names drop the
 * object's letter, which is what lets a preset move between the two objects. save and load change
 * the engine's stored preset name only as their last step, after everything that can fail.
 */
#include "instrument/operations/ObjectPresets.h"
#include "core/modulation/ModAmountsXml.h"
#include "core/settings/Produits.h"
#include "core/xml/XmlLecture.h"
#include "engines/physical/PhysiqueEngine.h"

namespace
{
constexpr const char* racine = "PhysicalObjectPreset";

/** The object's first parameter (its On switch). */
int base (int object) noexcept { return object == 0 ? PhysIdx::aOn : PhysIdx::bOn; }

/** The object's three settings outside its block: UNEVEN, STIFF, BEAT. */
std::array<int, 3> outsideBlock (int object) noexcept
{
    return object == 0 ? std::array<int, 3> { PhysIdx::aIrreg, PhysIdx::aStiff, PhysIdx::aBeat }
                       : std::array<int, 3> { PhysIdx::bIrreg, PhysIdx::bStiff, PhysIdx::bBeat };
}

// The capture edits are seven consecutive indices, so j runs 0..6 from the object's CapKey.
int capture (int object, int j) noexcept { return (object == 0 ? PhysIdx::aCapKey : PhysIdx::bCapKey) + j; }

/** The attribute of a parameter: its id without the object's letter. */
juce::String attributeName (int i) { return juce::String (PhysiqueParams::desc (i).id).substring (1); }

// With groupe false only the plain value is written and the parameter's modulation is left out of
// the file.
void writeValue (juce::XmlElement& e, const PhysiqueParams& p, int i, bool groupe)
{
    const auto nom = attributeName (i);
    XmlLecture::setFloat (e, nom, p.get (i));
    // Slew times alone still count as a setting worth keeping.
    if (groupe)
        saveModAmountsIfUsed (&e, nom + "Mod", p.mods[(size_t) i]);
}

// absent is used only when the attribute is missing. With groupe false, whatever modulation the
// parameter already has stays as it is.
void readValue (PhysiqueParams& p, const juce::XmlElement& e, int i, double absent, bool groupe)
{
    const auto nom = attributeName (i);
    p.set (i, (float) e.getDoubleAttribute (nom, absent));
    if (groupe)
        loadModAmounts (&e, nom + "Mod", p.mods[(size_t) i]);
}
} // namespace

namespace ObjectPresets
{
juce::File folder() { return Produits::sousDossier ("PhysicalObjects"); }

std::unique_ptr<juce::XmlElement> write (const PhysiqueParams& p, int object, const juce::String& name)
{
    // Any index other than 0 means object B, here and in read.
    object = object == 0 ? 0 : 1;
    auto e = std::make_unique<juce::XmlElement> (racine);
    e->setAttribute ("name", name);
    // The + 1 skips the On switch, which is not stored; read switches the object on itself. This
    // relies on the nine indices after each On switch belonging to that object.
    for (int i = base (object) + 1; i <= base (object) + 9; ++i)
        writeValue (*e, p, i, PhysiqueParams::desc (i).modulatable);
    for (int i : outsideBlock (object))
        writeValue (*e, p, i, true);
    // The tag given here has to match the child name that read searches for.
    p.ecrireCaptureObjet (*e, "Capture", object);
    for (int j = 0; j < 7; ++j)
        writeValue (*e, p, capture (object, j), true);
    return e;
}

juce::Result read (PhysiqueParams& p, int object, const juce::XmlElement& root)
{
    // Checked before the first set, so a wrong root leaves p untouched.
    if (! root.getTagName().equalsIgnoreCase (racine))
        return juce::Result::fail ("it is not an object preset (its root is <" + root.getTagName() + ">)");
    object = object == 0 ? 0 : 1;
    for (int i = base (object) + 1; i <= base (object) + 9; ++i)
        readValue (p, root, i, PhysiqueParams::desc (i).defaultValue, PhysiqueParams::desc (i).modulatable);
    // A preset without these attributes gets 0 here, not the parameter's default as in the two
    // other groups.
    for (int i : outsideBlock (object))
        readValue (p, root, i, 0.0, true);

    // The first matching child wins. With none, record stays null and is still passed on, so that
    // the object does not keep its earlier recording.
    const juce::XmlElement* record = nullptr;
    for (auto* child : root.getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("Capture"))
        {
            record = child;
            break;
        }
    p.lireCaptureObjet (object, record);

    for (int j = 0; j < 7; ++j)
        readValue (p, root, capture (object, j), PhysiqueParams::desc (capture (object, j)).defaultValue, true);
    p.set (base (object), 1.0f);
    return juce::Result::ok();
}

juce::Result save (PhysiqueEngine& engine, int object, const juce::String& name, juce::File* written)
{
    // Characters a file name cannot hold are dropped, so "Soft/Bell" goes to SoftBell.xml while
    // the name attribute keeps the slash. Names that reduce to the same file name share one file,
    // and the later save replaces it.
    const auto fileName = juce::File::createLegalFileName (name.trim());
    if (fileName.isEmpty())
        return juce::Result::fail ("\"" + name + "\" is not a name a preset file can have.");
    const auto dossier = folder();
    if (! dossier.isDirectory() && dossier.createDirectory().failed())
        return juce::Result::fail (dossier.getFullPathName() + ": the folder could not be created.");
    const auto file = dossier.getChildFile (fileName + ".xml");
    const auto e = write (engine.params, object, name);
    // The temporary file sits beside the target and is deleted when temp goes out of scope, so
    // every failed return leaves the old preset in place.
    juce::TemporaryFile temp (file);
    if (! e->writeTo (temp.getFile()) || ! temp.overwriteTargetFileWithTemporary())
        return juce::Result::fail (file.getFullPathName() + ": the file could not be written.");
    (object == 0 ? engine.aPreset : engine.bPreset) = name;
    if (written != nullptr)
        *written = file;
    return juce::Result::ok();
}

juce::Result load (PhysiqueEngine& engine, int object, const juce::File& file)
{
    if (! file.existsAsFile())
        return juce::Result::fail (file.getFullPathName() + ": the file does not exist.");
    juce::XmlDocument doc (file);
    const auto e = doc.getDocumentElement();
    if (e == nullptr)
        return juce::Result::fail (file.getFullPathName() + ": the file could not be read as XML ("
                                   + (doc.getLastParseError().isNotEmpty() ? doc.getLastParseError() : juce::String ("empty"))
                                   + ").");
    // The only failure read reports comes before any change, so returning early here leaves both
    // the object and its name as they were.
    const auto r = read (engine.params, object, *e);
    if (r.failed())
        return juce::Result::fail (file.getFullPathName() + ": " + r.getErrorMessage() + ".");
    (object == 0 ? engine.aPreset : engine.bPreset) = file.getFileNameWithoutExtension();
    return r;
}
} // namespace ObjectPresets
