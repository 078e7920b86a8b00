/*
 * Reads a folder of XML descriptions into sounds and chains, merges a description into an
 * instrument document, and writes single attributes back into the description text. read() refuses
 * bad values up front, so the generator can use names as file names and layer numbers as indices
 * without further checks. The elements it keeps share ownership of their parsed file.
 * writeAttribute() edits the file on disk only; the Sound in memory keeps its old values.
 */
#include "tools/sounds/SoundBook.h"
#include <cmath>

namespace
{
// With an `i`, tag and `i` must both agree, and `i` is compared as text, so "1" does not match
// "01". Without one, the first child of that tag matches, even if it carries an `i` itself.
juce::XmlElement* matching (juce::XmlElement& parent, const juce::XmlElement& e)
{
    const bool keyed = e.hasAttribute ("i");
    for (auto* c : parent.getChildIterator())
        if (c->getTagName().equalsIgnoreCase (e.getTagName())
            && (! keyed || c->getStringAttribute ("i") == e.getStringAttribute ("i")))
            return c;
    return nullptr;
}
} // namespace

// Only the overlay's children are merged, so the Sound element's own attributes, such as its name
// and tags, do not enter the document. Attributes the overlay does not mention keep their values.
void SoundBook::layOver (juce::XmlElement& document, const juce::XmlElement& overlay)
{
    for (auto* e : overlay.getChildIterator())
    {
        // Not part of the instrument's state: DeliveredSounds::document() loads the program into a
        // sampler layer itself.
        if (e->getTagName() == "SoundFont")
            continue;
        auto* target = matching (document, *e);
        if (target == nullptr)
        {
            // A deep copy, because the document takes ownership of what is added while the overlay
            // stays const and shared.
            document.addChildElement (new juce::XmlElement (*e));
            continue;
        }
        for (int a = 0; a < e->getNumAttributes(); ++a)
            target->setAttribute (e->getAttributeName (a), e->getAttributeValue (a));
        layOver (*target, *e);
    }
}

bool SoundBook::read (const juce::File& folder, juce::String& error)
{
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*.xml");
    // Fixes the order of the sounds. The parallel generator processes each read the folder and
    // take every n-th sound by index, so a differing order would make some twice and miss others.
    files.sort();
    if (files.isEmpty())
        return error = folder.getFullPathName() + ": no description file", false;
    juce::StringArray names;
    for (const auto& f : files)
    {
        std::shared_ptr<const juce::XmlElement> root (juce::XmlDocument::parse (f).release());
        if (root == nullptr || ! root->hasTagName ("Sounds"))
            return error = f.getFullPathName() + ": not a `Sounds` document", false;
        for (auto* e : root->getChildIterator())
        {
            const auto name = e->getStringAttribute ("name").trim();
            // The name becomes file names as it stands, so one that would have to be altered is
            // refused.
            if (name.isEmpty() || juce::File::createLegalFileName (name) != name)
                return error = f.getFullPathName() + ": a " + e->getTagName() + " without a plain name", false;
            // Compared without case, over all files and over sounds and chains together: "Pad" and
            // "pad" clash.
            if (names.contains (name, true))
                return error = f.getFullPathName() + ": the name " + name + " is given twice", false;
            names.add (name);
            // Points at the child but shares ownership of the root, so the whole parsed file lives
            // as long as any sound or chain still refers to it.
            std::shared_ptr<const juce::XmlElement> element (root, e);
            if (e->hasTagName ("Chain"))
            {
                const auto* chain = e->getChildByName ("MasterFxChain");
                if (chain == nullptr)
                    return error = f.getFullPathName() + ": the chain " + name + " has no MasterFxChain", false;
                chains.push_back ({ name, e->getStringAttribute ("description"), std::shared_ptr<const juce::XmlElement> (root, chain) });
                continue;
            }
            Sound s;
            s.source = f;
            s.name = name;
            s.category = e->getStringAttribute ("category");
            s.tags = e->getStringAttribute ("tags");
            s.description = e->getStringAttribute ("description");
            s.take = e->getStringAttribute ("take", "chords");
            s.gain = e->getDoubleAttribute ("gain");
            s.takeTouch = e->getDoubleAttribute ("takeTouch", 1.0);
            // Written as a negated range test so that NaN, for which both comparisons are false,
            // is refused too.
            if (! (s.takeTouch >= minTakeTouch && s.takeTouch <= maxTakeTouch))
                return error = f.getFullPathName() + ": the sound " + name + " has a takeTouch outside "
                               + juce::String (minTakeTouch) + ".." + juce::String (maxTakeTouch), false;
            s.fmVoice = e->getIntAttribute ("fmVoice");
            if (const auto* sf = e->getChildByName ("SoundFont"))
            {
                s.soundFont = juce::File (sf->getStringAttribute ("file"));
                s.bank = sf->getIntAttribute ("bank");
                s.program = sf->getIntAttribute ("program");
                // Held in range instead of refused, 7 becoming 3, because document() uses it as an
                // array index.
                s.layer = juce::jlimit (0, 3, sf->getIntAttribute ("layer"));
                for (auto* z : sf->getChildWithTagNameIterator ("Zones"))
                {
                    ZoneShape t;
                    t.keyLo = z->getIntAttribute ("keyLo", 0);
                    t.keyHi = z->getIntAttribute ("keyHi", 127);
                    bool timesHold = true;
                    // Only times actually given are checked: the default of -1 means "as the bank
                    // has it", while a written -1 is an error.
                    for (auto [attribute, time] : { std::pair { "start", &t.start }, { "attack", &t.attack }, { "release", &t.release } })
                        if (z->hasAttribute (attribute))
                        {
                            *time = z->getDoubleAttribute (attribute);
                            timesHold = timesHold && *time >= 0.0 && *time <= 60.0;
                        }
                    t.level = z->getDoubleAttribute ("level", 0.0);
                    if (t.keyLo < 0 || t.keyHi > 127 || t.keyLo > t.keyHi || ! timesHold || std::abs (t.level) > 24.0)
                        return error = f.getFullPathName() + ": the sound " + name
                                       + " has a Zones element with keys outside 0..127, a time outside 0..60 s or a level beyond 24 dB", false;
                    s.zoneShapes.push_back (t);
                }
            }
            s.overlay = element;
            sounds.push_back (std::move (s));
        }
    }
    // Entries read before a failure stay in the vectors, so callers give up on false. A second
    // read() would append to the first.
    return true;
}

bool SoundBook::writeAttribute (const Sound& sound, const juce::String& attribute, const juce::String& newValue, juce::String& error)
{
    // Loaded anew on each call: the level run sets gain, touch and tags one after another, and
    // each edit must build on the last.
    const auto text = sound.source.loadFileAsString();
    // A plain text search, so `name` has to be the first attribute, one space after the tag.
    const auto opening = "<Sound name=\"" + sound.name + "\"";
    const int start = text.indexOf (opening);
    const int end = start < 0 ? -1 : text.indexOf (start, ">");
    if (end < 0)
        return error = sound.source.getFullPathName() + ": no element for " + sound.name, false;
    auto head = text.substring (start, end);
    // The leading space and the `="` make the match whole: looking for `take` does not stop at
    // `takeTouch`. The new value goes in as given, so the caller passes text that is valid inside
    // quotes.
    const auto key = " " + attribute + "=\"";
    const auto value = key + newValue + "\"";
    const int at = head.indexOf (key);
    // Setting gain to -4.5 in ` gain="-3.0" take="bass"` replaces from the space before gain to
    // its closing quote and leaves the rest.
    if (at >= 0)
        head = head.substring (0, at) + value + head.substring (head.indexOf (at + key.length(), "\"") + 1);
    else
        head = head + value;
    // The new text goes to a temporary file that then replaces the description, so a failed write
    // leaves the original intact. The null line ending keeps the file's own line breaks.
    juce::TemporaryFile temp (sound.source);
    if (! temp.getFile().replaceWithText (text.substring (0, start) + head + text.substring (end), false, false, nullptr)
        || ! temp.overwriteTargetFileWithTemporary())
        return error = sound.source.getFullPathName() + ": could not be written", false;
    return true;
}
