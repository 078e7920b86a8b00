#include "engines/sampler/ImportedZonesXml.h"
#include "engines/sampler/LayerZoneHome.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerXmlValues.h"
#include "engines/sampler/ZoneRoot.h"
#include "engines/sampler/ZoneShapeXml.h"
#include <array>
#include <map>
#include <vector>

namespace ImportedZonesXml
{
using namespace SamplerXmlValues;

namespace
{
constexpr int rightHalf = 2, leftHalf = 4;   // a bank header's sample types

/** What a zone stores about its sample besides the file: the loop as setLoopEdit takes it (start,
    end, crossfade, on), the crossfade curve, the played range (given, start, end) and the sample
    type (1 unless a half of a stereo pair). Zones of one file that agree on all of it share one
    sample. */
using SampleSettings = std::array<int, 9>;

SampleSettings settingsOf (const Index& a)
{
    const bool ranged = a.has ("smpStart") || a.has ("smpEnd");
    const int type = a.getInt ("sampleType", 1);
    return { a.getInt ("loopStart", 0), a.getInt ("loopEnd", 0), a.getInt ("xfadeLen", 64), a.getFlag ("hasLoop", false) ? 1 : 0,
             a.getInt ("xfadeCurve", 0), ranged ? 1 : 0, ranged ? a.getInt ("smpStart", 0) : 0,
             ranged ? a.getInt ("smpEnd", 0) : 0, type == leftHalf || type == rightHalf ? type : 1 };
}

/** A file the zones name, decoded once; `uses` counts the samples still to be made from it. */
struct DecodedFile
{
    juce::File file;
    SampleAudioFile audio;
    int uses = 0;
};

/** One sample the zones make: its file (index into the decoded files), its settings, and the
    layer's sample index once made (-1 until then, or when the layer refused it). */
struct PlannedSample
{
    int decoded = -1;
    SampleSettings settings {};
    int index = -1;
};

/** The samples an `ImportedZones` element makes, each file decoded once. */
struct SamplePlan
{
    std::vector<DecodedFile> files;
    std::vector<PlannedSample> samples;
    std::vector<int> sampleOfZone;   ///< per child, in document order: index into `samples`, -1 when not loaded
    juce::int64 frames = 0;          ///< frames of decoded audio the samples take
    juce::File passedAt;             ///< the file whose sample took the frames past the bound (none: within it)

    SamplePlan (const juce::XmlElement& e, SamplerEngine& engine, SamplerLayerXml::SampleFinder& finder)
    {
        std::map<juce::String, int> fileOf;                             // a found path: index into files, -1 undecodable
        std::map<std::pair<int, SampleSettings>, int> sampleOf;
        for (const auto* c = e.getFirstChildElement(); c != nullptr; c = c->getNextElement())
        {
            const Index a (*c);
            const auto found = finder.locateStored (a.getString ("file"));
            int f = -1;
            if (found != juce::File())
            {
                const auto [at, fresh] = fileOf.try_emplace (found.getFullPathName(), -1);
                if (fresh)
                {
                    DecodedFile d { found, {}, 0 };
                    if (d.audio.read (engine.formats, found, true))
                    {
                        at->second = (int) files.size();
                        files.push_back (std::move (d));
                    }
                }
                f = at->second;
            }
            int s = -1;
            if (f >= 0)
            {
                const auto key = std::make_pair (f, settingsOf (a));
                const auto [at, fresh] = sampleOf.try_emplace (key, (int) samples.size());
                if (fresh)
                {
                    samples.push_back ({ f, key.second, -1 });
                    ++files[(size_t) f].uses;
                    frames += files[(size_t) f].audio.audio.getNumSamples();
                    if (frames > maxDecodedFrames)
                    {
                        passedAt = found;
                        return;
                    }
                }
                s = at->second;
            }
            sampleOfZone.push_back (s);
        }
    }

    /** Makes each planned sample in the layer, the last one of a file taking its decoded audio. */
    void makeSamples (SamplerEngine& engine)
    {
        for (auto& s : samples)
        {
            auto& d = files[(size_t) s.decoded];
            SampleAudioFile copy;
            if (--d.uses > 0)
                copy = d.audio;
            s.index = SampleImport::importDecoded (engine, d.uses > 0 ? copy : d.audio, d.file);
            if (s.index < 0)
                continue;
            const auto& v = s.settings;
            engine.setLoopEdit (s.index, v[0], v[1], v[2], v[3] != 0);
            engine.setLoopXfadeCurve (s.index, v[4]);
            if (v[5] != 0)
                engine.setSampleRange (s.index, v[6], v[7]);
            // A half of a stereo pair plays with its partner as the bank's pair did.
            if (v[8] != 1 && (size_t) s.index < engine.parser.samples.size())
                engine.parser.samples[(size_t) s.index].sampleType = (uint16_t) v[8];
        }
    }
};

void keepAsRead (SamplerEngine& engine, const juce::XmlElement& c)
{
    engine.unloadedImportedZones.add (new juce::XmlElement (c));
}
} // namespace

void write (juce::XmlElement& layer, const SamplerEngine& engine)
{
    auto& e = *layer.createNewChildElement ("ImportedZones");
    ChildList zones;
    for (const auto& z : engine.layerZones)
    {
        if (LayerZoneHome::of (engine, z) != LayerZoneHome::Home::imported)
            continue;
        const auto& s = engine.layerSamples[(size_t) z.sampleIndex];
        const auto* h = LayerZoneHome::bankHeader (engine, z.sampleIndex);
        auto& c = zones.add ("Zone");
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
        zones.add (std::make_unique<juce::XmlElement> (*kept));
    zones.moveInFront (e);
}

void read (const juce::XmlElement& e, SamplerEngine& engine, int* missingSamples, SamplerLayerXml::SampleFinder& finder,
           juce::StringArray* problems)
{
    SamplePlan plan (e, engine, finder);
    if (plan.passedAt != juce::File())
    {
        // Refused whole, and kept as read so that the next save loses nothing.
        for (const auto* c = e.getFirstChildElement(); c != nullptr; c = c->getNextElement())
            keepAsRead (engine, *c);
        if (problems != nullptr)
            problems->add ("The imported zones were not loaded: their samples would take more than "
                           + juce::String (maxDecodedFrames) + " frames of decoded audio (passed at "
                           + plan.passedAt.getFullPathName() + ")");
        return;
    }
    plan.makeSamples (engine);

    size_t k = 0;
    for (const auto* c = e.getFirstChildElement(); c != nullptr; c = c->getNextElement(), ++k)
    {
        const int planned = plan.sampleOfZone[k];
        const int index = planned >= 0 ? plan.samples[(size_t) planned].index : -1;
        if (index < 0)
        {
            // Kept as read, so that the next save does not lose the zone.
            if (missingSamples != nullptr)
                ++*missingSamples;
            keepAsRead (engine, *c);
            continue;
        }
        const Index a (*c);
        SF2Zone z;
        z.sampleIndex = index;
        z.keyLo = a.getInt ("keyLo", 0);
        z.keyHi = a.getInt ("keyHi", 127);
        z.velLo = a.getInt ("velLo", 0);
        z.velHi = a.getInt ("velHi", 127);
        z.rootKey = a.getInt ("rootKey", 60);
        if (z.rootKey < 0)
        {
            const auto& file = plan.files[(size_t) plan.samples[(size_t) planned].decoded].file;
            z.rootKey = parseRootNoteFromName (file.getFileNameWithoutExtension());
            if (z.rootKey < 0)
                z.rootKey = (z.keyLo + z.keyHi) / 2;
        }
        z.atten = a.getFiniteFloat ("atten", 0.0f);
        z.pan = a.getFiniteFloat ("pan", 0.0f);
        z.coarse = a.getInt ("coarse", 0);
        z.fine = a.getInt ("fine", 0);
        z.pitchCorr = a.getInt ("pitchCorr", 0);
        z.scaleTuning = a.getInt ("scaleTuning", 100);
        z.limitTuning();
        z.exclusiveClass = a.getInt ("exclusiveClass", 0);
        z.sampleMode = a.getInt ("sampleMode", 0);
        z.releaseMode = a.getFlag ("releaseMode", false);
        z.fixedPitch = a.getFlag ("fixedPitch", false);
        ZoneShapeXml::read (a, z);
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
