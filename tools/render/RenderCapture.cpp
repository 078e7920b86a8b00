/*
 * Reads recordings of struck objects in two separate ways. wants and run work on the raw argument
 * list and print an analysis as JSON, with no processor. apply works on parsed options and puts
 * one or two recordings into the objects engine before the render. Both resolve paths through the
 * same helper and word a refusal with the same function.
 */
#include "tools/render/RenderCapture.h"
#include "instrument/PhysicalSide.h"
#include "instrument/SoundEngines.h"
#include "engines/physical/CaptureObjet.h"
#include "engines/physical/LectureCapture.h"
#include "engines/physical/MoteursPhysiques.h"
#include "tools/render/RenderOptions.h"
#include <iostream>

namespace
{
// Copies the first n values into a JSON array; with n at 0 the result is an empty array, so the
// keys stay present in the output.
juce::var liste (const float* valeurs, int n)
{
    juce::Array<juce::var> a;
    for (int i = 0; i < n; ++i)
        a.add ((double) valeurs[i]);
    return a;
}

// A relative path starts at the working directory; an absolute path is taken as it stands.
juce::File fichier (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
} // namespace

namespace RenderCapture
{
bool wants (const juce::StringArray& args)
{
    return args.contains ("--analyse-capture");
}

// Call it when wants (args) is true: it takes the argument right after the option as the file, and
// a missing option would give index -1 and so the first argument.
int run (const juce::StringArray& args)
{
    const int i = args.indexOf ("--analyse-capture");
    if (i + 1 >= args.size())
    {
        std::cerr << "--analyse-capture takes a sound file\n";
        return 2;
    }
    const auto f = fichier (args[i + 1]);
    const auto r = Physique::lireCapture (f);
    const auto& t = r.table;
    // Reference-counted: the juce::var made at the print below takes hold of the object and frees
    // it, so there is no delete here.
    auto* o = new juce::DynamicObject();
    o->setProperty ("ok", r.ok);
    o->setProperty ("message", juce::String::fromUTF8 (r.message.c_str()));
    o->setProperty ("root", (double) t.root);
    o->setProperty ("ring", (double) t.ring);
    o->setProperty ("count", t.count);
    o->setProperty ("ratios", liste (t.ratios, t.count));
    o->setProperty ("rings", liste (t.rings, t.count));
    o->setProperty ("levels", liste (t.levels, t.count));
    o->setProperty ("hitCount", t.hitCount);
    o->setProperty ("name", juce::String::fromUTF8 (t.name));
    // Printed on a refusal too, with ok set to false, so a reader of standard output gets one JSON
    // line in both cases; the reason in words goes to standard error.
    std::cout << juce::JSON::toString (juce::var (o), true) << "\n";
    if (! r.ok)
        std::cerr << "CAPTURE: " << Physique::texteRefusCapture (f, r.message) << "\n";
    return r.ok ? 0 : 1;
}

juce::String usage()
{
    return "  --analyse-capture FILE  analyse the recording of a struck object and print its table as JSON\n"
           "  --capture FILE [--capture-hard FILE] [--capture-object a|b]  with --physical objects: make FILE\n"
           "                          the SOFT (and the other the HARD) capture of object A (default) or B\n";
}

bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const SoundEngines engines (processor);
    const PhysicalSide physical (processor);
    const auto& e = options.engine;
    if (! e.containsKey ("capture") && ! e.containsKey ("capture-hard"))
        return true;
    // Reads the model of the first layer from the processor, so --physical must have been applied
    // before this call.
    if (physical.layerPhysModel[0].load() != ModelePhysique::objects)
    {
        error = "--capture needs --physical objects";
        return false;
    }
    const auto objectText = e.containsKey ("capture-object") ? e["capture-object"].trim().toLowerCase() : juce::String ("a");
    if (objectText != "a" && objectText != "b")
    {
        error = "--capture-object takes a or b";
        return false;
    }
    const int objet = objectText == "b" ? 1 : 0;
    auto& moteur = engines.physiqueEngines[(size_t) ModelePhysique::objects];
    // Soft first, then hard, each if its option is given. If the hard file is refused, the soft
    // capture made just before stays in the engine, and the false result is what tells the caller
    // to stop.
    for (const bool dure : { false, true })
    {
        const auto cle = dure ? "capture-hard" : "capture";
        if (! e.containsKey (cle))
            continue;
        const auto f = fichier (e[cle]);
        const auto r = CaptureObjet::capturerFichier (moteur, objet, dure, f);
        if (! r.ok)
        {
            error = "CAPTURE: " + Physique::texteRefusCapture (f, r.message);
            return false;
        }
    }
    return true;
}
} // namespace RenderCapture
