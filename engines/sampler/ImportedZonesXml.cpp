#include "engines/sampler/ImportedZonesXml.h"
#include "engines/sampler/LayerZoneHome.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerXmlValues.h"
#include "engines/sampler/ZoneRoot.h"
#include "engines/sampler/ZoneShapeXml.h"

namespace ImportedZonesXml
{
using namespace SamplerXmlValues;

namespace
{
constexpr int rightHalf = 2, leftHalf = 4;   // a bank header's sample types
}

void write (juce::XmlElement& layer, const SamplerEngine& engine)
{
    auto& e = *layer.createNewChildElement ("ImportedZones");
    for (const auto& z : engine.layerZones)
    {
        if (LayerZoneHome::of (engine, z) != LayerZoneHome::Home::imported)
            continue;
        const auto& s = engine.layerSamples[(size_t) z.sampleIndex];
        const auto* h = LayerZoneHome::bankHeader (engine, z.sampleIndex);
        auto& c = *e.createNewChildElement ("Zone");
        c.setAttribute ("file", s.file);
        setInt (c, "keyLo", z.keyLo);
        setInt (c, "keyHi", z.keyHi);
        setInt (c, "velLo", z.velLo);
        setInt (c, "velHi", z.velHi);
        setInt (c, "rootKey", ZoneRoot::of (z, s.rootKey));
        setReal (c, "atten", z.atten);
        setReal (c, "pan", z.pan);
        setInt (c, "coarse", z.coarse);
        setInt (c, "fine", z.fine);
        setInt (c, "pitchCorr", z.pitchCorr + (h != nullptr ? h->pitchCorrection : 0));
        setInt (c, "scaleTuning", z.scaleTuning);
        setInt (c, "exclusiveClass", z.exclusiveClass);
        setInt (c, "sampleMode", z.sampleMode);
        setBool (c, "releaseMode", z.releaseMode);
        setBool (c, "fixedPitch", z.fixedPitch);
        setBool (c, "hasLoop", s.hasLoop);
        setInt (c, "loopStart", s.loopStart);
        setInt (c, "loopEnd", s.loopEnd);
        setInt (c, "xfadeLen", s.xfadeLen);
        setInt (c, "xfadeCurve", s.xfadeCurve);
        setInt (c, "smpStart", s.smpStart);
        setInt (c, "smpEnd", s.smpEnd);
        if (h != nullptr && (h->sampleType == leftHalf || h->sampleType == rightHalf))
            setInt (c, "sampleType", h->sampleType);
        ZoneShapeXml::write (c, z);
    }
    for (const auto* kept : engine.unloadedImportedZones)
        e.addChildElement (new juce::XmlElement (*kept));
}

void read (const juce::XmlElement& e, SamplerEngine& engine, int* missingSamples, SamplerLayerXml::SampleFinder& finder)
{
    for (const auto* c = e.getFirstChildElement(); c != nullptr; c = c->getNextElement())
    {
        const Index a (*c);
        const auto stored = a.getString ("file");
        const auto found = finder.locateStored (stored);
        const int index = found != juce::File() ? engine.importSampleFile (found) : -1;
        if (index < 0)
        {
            // Kept as read, so that the next save does not lose the zone.
            if (missingSamples != nullptr)
                ++*missingSamples;
            engine.unloadedImportedZones.add (new juce::XmlElement (*c));
            continue;
        }
        engine.setLoopEdit (index, a.getInt ("loopStart", 0), a.getInt ("loopEnd", 0), a.getInt ("xfadeLen", 64),
                            a.getFlag ("hasLoop", false));
        engine.setLoopXfadeCurve (index, a.getInt ("xfadeCurve", 0));
        if (a.has ("smpStart") || a.has ("smpEnd"))
            engine.setSampleRange (index, a.getInt ("smpStart", 0), a.getInt ("smpEnd", 0));

        SF2Zone z;
        z.sampleIndex = index;
        z.keyLo = a.getInt ("keyLo", 0);
        z.keyHi = a.getInt ("keyHi", 127);
        z.velLo = a.getInt ("velLo", 0);
        z.velHi = a.getInt ("velHi", 127);
        z.rootKey = a.getInt ("rootKey", 60);
        if (z.rootKey < 0)
        {
            z.rootKey = parseRootNoteFromName (found.getFileNameWithoutExtension());
            if (z.rootKey < 0)
                z.rootKey = (z.keyLo + z.keyHi) / 2;
        }
        z.atten = a.getFiniteFloat ("atten", 0.0f);
        z.pan = a.getFiniteFloat ("pan", 0.0f);
        z.coarse = a.getInt ("coarse", 0);
        z.fine = a.getInt ("fine", 0);
        z.pitchCorr = a.getInt ("pitchCorr", 0);
        z.scaleTuning = a.getInt ("scaleTuning", 100);
        z.exclusiveClass = a.getInt ("exclusiveClass", 0);
        z.sampleMode = a.getInt ("sampleMode", 0);
        z.releaseMode = a.getFlag ("releaseMode", false);
        z.fixedPitch = a.getFlag ("fixedPitch", false);
        ZoneShapeXml::read (a, z);
        // A half of a stereo pair plays with its partner as the bank's pair did.
        if (const int type = a.getInt ("sampleType", 1); (type == leftHalf || type == rightHalf)
                                                          && (size_t) index < engine.parser.samples.size())
            engine.parser.samples[(size_t) index].sampleType = (uint16_t) type;
        engine.addZone (z);
    }
}

int parseRootNoteFromName (const juce::String& text)
{
    static constexpr int semis[] = { 9, 11, 0, 2, 4, 5, 7 };   // A..G
    const auto isLetter = [] (juce::juce_wchar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const int n = text.length();
    for (int p = 0; p < n; ++p)
    {
        const auto c = text[p];
        if (c < 'A' || c > 'G' || (p > 0 && isLetter (text[p - 1])))
            continue;
        int note = semis[c - 'A'];
        int at = p + 1;
        if (at < n && text[at] == '#') { ++note; ++at; }
        else if (at < n && text[at] == 'b') { --note; ++at; }
        if (at >= n || text[at] < '0' || text[at] > '9')
            continue;
        note += 12 * ((int) (text[at] - '0') + 1);
        if (note < 128)
            return note;
    }
    return -1;
}
} // namespace ImportedZonesXml
