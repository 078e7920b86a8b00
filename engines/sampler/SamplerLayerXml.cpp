#include "engines/sampler/SamplerLayerXml.h"
#include "engines/sampler/ZoneRoot.h"
#include "core/modulation/ModAmountsXml.h"
#include "core/settings/Produits.h"
#include "core/xml/XmlLecture.h"
#include "effects/FxChainXml.h"
#include "engines/common/PerVoiceFxRows.h"
#include "engines/sampler/SF2BankCache.h"
#include "engines/sampler/SamplerEngine.h"
#include "engines/sampler/SamplerPageRows.h"
#include <algorithm>
#include <sys/stat.h>
#include <type_traits>

namespace SamplerLayerXml
{
namespace
{
using XmlLecture::Index;

/** A stored path as a file, only when it is absolute and names a regular file. */
bool isRegularFile (const juce::String& path)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return false;
    struct stat st {};
    return ::stat (path.toRawUTF8(), &st) == 0 && S_ISREG (st.st_mode);
}

juce::String lastComponent (const juce::String& path)
{
    return path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
}

void setInt (juce::XmlElement& e, const char* name, int v) { e.setAttribute (name, v); }
void setBool (juce::XmlElement& e, const char* name, bool v) { e.setAttribute (name, v ? 1 : 0); }
void setReal (juce::XmlElement& e, const char* name, float v) { XmlLecture::setFloat (e, name, v); }

void storeFloat (const Index& e, const char* name, std::atomic<float>& field, float absent)
{
    field.store (e.getFiniteFloat (name, absent));
}

void storeFlag (const Index& e, const char* name, std::atomic<bool>& field, bool absent)
{
    field.store (e.getFlag (name, absent));
}

//==============================================================================
// Sampler settings and groups, in stored order.

template <typename Engine, typename V>
void visitSettings (Engine& s, V&& v)
{
    using R = SamplerPageRows::Row;
    const auto& env = SamplerEngine::desc;
    visitRow (v, SamplerPageRows::desc (R::gain), s.gain);
    visitRow (v, SamplerPageRows::desc (R::output), s.outputGain);
    visitRow (v, env[SamplerEngine::pressSmooth], s.pressureSmooth);
    visitRow (v, env[SamplerEngine::pressThreshold], s.pressureThreshold);
    visitRow (v, env[SamplerEngine::pressCurve], s.pressureCurve);
    const auto& switches = SamplerEngine::switches;
    const auto flag = [&v] (const ParamDesc& row, auto& field) { v (row.id, field, row.absentOrDefault() != 0.0); };
    flag (switches[SamplerEngine::velSwitch], s.velEnabled);
    flag (switches[SamplerEngine::layersSwitch], s.layersSimultaneous);
    visitRow (v, SamplerPageRows::desc (R::pan), s.pan);
    visitRow (v, SamplerPageRows::desc (R::glide), s.glideMs);
    flag (switches[SamplerEngine::monoSwitch], s.mono);
    flag (switches[SamplerEngine::legatoSwitch], s.legato);
    visitRow (v, SamplerPageRows::desc (R::tune), s.tuneSemis);
    visitRow (v, SamplerPageRows::desc (R::fine), s.fineCents);
}

/** The 18 groups; `always` marks the ten written even when neutral. */
template <typename Engine, typename V>
void visitGroups (Engine& s, V&& v)
{
    v ("gainMod", s.gainMod, true);
    v ("adsrAtkMod", s.adsrAtkMod, true);
    v ("adsrDecMod", s.adsrDecMod, true);
    v ("adsrSusMod", s.adsrSusMod, true);
    v ("adsrRelMod", s.adsrRelMod, true);
    v ("adsrHoldMod", s.adsrHoldMod, true);
    v ("tuneMod", s.tuneMod, true);
    v ("fineMod", s.fineMod, true);
    v ("panMod", s.panMod, true);
    v ("glideMod", s.glideMod, true);
    v ("outputGainMod", s.outputGainMod, false);
    v ("pressThreshMod", s.pressThreshMod, false);
    v ("pressCurveMod", s.pressCurveMod, false);
    v ("pressSmoothMod", s.pressSmoothMod, false);
    v ("zoneVolumeMod", s.zoneVolumeMod, false);
    v ("zoneCoarseMod", s.zoneCoarseMod, false);
    v ("zoneFineMod", s.zoneFineMod, false);
    v ("zonePanMod", s.zonePanMod, false);
}

template <typename Env, typename V>
void visitEnv (Env& env, V&& v)
{
    const auto& d = SamplerEngine::desc;
    const auto& on = SamplerEngine::Env::enabledRow;
    v (on.id, env.enabled, on.absentOrDefault() != 0.0);
    visitRow (v, d[SamplerEngine::envAttack], env.attack);
    visitRow (v, d[SamplerEngine::envHold], env.hold);
    visitRow (v, d[SamplerEngine::envDecay], env.decay);
    visitRow (v, d[SamplerEngine::envSustain], env.sustain);
    visitRow (v, d[SamplerEngine::envRelease], env.release);
}

struct Writer
{
    juce::XmlElement& e;
    void operator() (const char* name, const std::atomic<float>& f, float) const { setReal (e, name, f.load()); }
    void operator() (const char* name, const std::atomic<bool>& f, bool) const { setBool (e, name, f.load()); }
};

struct Reader
{
    const Index& e;
    void operator() (const char* name, std::atomic<float>& f, float absent) const { storeFloat (e, name, f, absent); }
    void operator() (const char* name, std::atomic<bool>& f, bool absent) const { storeFlag (e, name, f, absent); }
};

//==============================================================================
// Per-voice filter and drive.

const char* const depthNames[] = { "Cc74", "Pressure", "Pitchbend", "Velocity" };

template <typename Record>
auto plainDepths (Record& m) { return std::array { &m.cc74, &m.pressure, &m.pitchbend, &m.velocity }; }

} // namespace

void writeVoiceFx (juce::XmlElement& layer, const PerVoiceFxParams& fx)
{
    auto& e = *layer.createNewChildElement ("SamplerVoiceFx");
    const auto depths = [&e] (const char* prefix, const ModAmounts& m) {
        const auto d = plainDepths (m);
        for (size_t k = 0; k < 4; ++k)
            setReal (e, (juce::String (prefix) + depthNames[k]).toRawUTF8(), d[k]->load());
    };
    PerVoiceFxRows::visitFilterValues (fx, [&e] (const char* name, const auto& field, double) {
        using T = typename std::decay_t<decltype (field)>::value_type;
        if constexpr (std::is_same_v<T, bool>)
            setBool (e, name, field.load());
        else if constexpr (std::is_same_v<T, float>)
            setReal (e, name, field.load());
        else
            setInt (e, name, (int) field.load());
    });
    depths ("cutoff", fx.cutoffModAll);
    depths ("reso", fx.resoModAll);
    setBool (e, PerVoiceFxRows::settings[PerVoiceFxRows::driveOn].id, fx.driveEnabled.load());
    setReal (e, PerVoiceFxRows::desc[PerVoiceFxRows::drive].id, fx.driveAmount.load());
    depths ("drive", fx.driveModAll);
    saveModAmounts (&e, "cutoffModAll", fx.cutoffModAll);
    saveModAmounts (&e, "resoModAll", fx.resoModAll);
    saveModAmounts (&e, "driveModAll", fx.driveModAll);
    saveModAmountsIfUsed (&e, "filterKeytrackMod", fx.filterKeytrackMod);
    saveModAmountsIfUsed (&e, "volKeytrackMod", fx.volKeytrackMod);
}

void readVoiceFx (const juce::XmlElement& child, PerVoiceFxParams& fx)
{
    const Index e (child);
    const auto depths = [&e] (const char* prefix, ModAmounts& m) {
        const auto d = plainDepths (m);
        for (size_t k = 0; k < 4; ++k)
            d[k]->store (e.getFiniteFloat (juce::String (prefix) + depthNames[k], 0.0f));
    };
    PerVoiceFxRows::visitFilterValues (fx, [&e] (const char* name, auto& field, double absent) {
        using T = typename std::decay_t<decltype (field)>::value_type;
        if constexpr (std::is_same_v<T, bool>)
            storeFlag (e, name, field, absent != 0.0);
        else if constexpr (std::is_same_v<T, float>)
            storeFloat (e, name, field, (float) absent);
        else
            field.store ((T) e.getInt (name, (int) absent));
    });
    depths ("cutoff", fx.cutoffModAll);
    depths ("reso", fx.resoModAll);
    const auto& driveOn = PerVoiceFxRows::settings[PerVoiceFxRows::driveOn];
    storeFlag (e, driveOn.id, fx.driveEnabled, driveOn.absentOrDefault() != 0.0);
    const auto& drive = PerVoiceFxRows::desc[PerVoiceFxRows::drive];
    storeFloat (e, drive.id, fx.driveAmount, (float) drive.absentOrDefault());
    depths ("drive", fx.driveModAll);
    for (auto [prefix, record] : { std::pair<const char*, ModAmounts*> { "cutoffModAll", &fx.cutoffModAll },
                                   { "resoModAll", &fx.resoModAll }, { "driveModAll", &fx.driveModAll } })
        if (e.has (juce::String (prefix) + "Cc74"))
            loadModAmounts (e, prefix, *record);
    loadModAmounts (e, "filterKeytrackMod", fx.filterKeytrackMod);
    loadModAmounts (e, "volKeytrackMod", fx.volKeytrackMod);
}

void writeEnv (juce::XmlElement& parent, const SamplerEngine& engine)
{
    visitEnv (engine.env, Writer { *parent.createNewChildElement ("SamplerEnv") });
}

void readEnv (const juce::XmlElement& element, SamplerEngine& engine)
{
    visitEnv (engine.env, Reader { Index (element) });
}

namespace
{

//==============================================================================
// Zones.

bool fileBacked (const LoadedSample& s) { return isRegularFile (s.file); }

bool validSample (const SamplerEngine& engine, const SF2Zone& z)
{
    return z.sampleIndex >= 0 && (size_t) z.sampleIndex < engine.layerSamples.size()
        && engine.layerSamples[(size_t) z.sampleIndex].index == z.sampleIndex;
}

const SF2Sample* bankHeader (const SamplerEngine& engine, int sampleIndex)
{
    return sampleIndex >= 0 && (size_t) sampleIndex < engine.parser.samples.size()
               ? &engine.parser.samples[(size_t) sampleIndex] : nullptr;
}

enum class ZoneHome { edits, imported, none };

ZoneHome homeOf (const SamplerEngine& engine, const SF2Zone& z)
{
    if (! validSample (engine, z))
        return ZoneHome::edits;
    const auto& s = engine.layerSamples[(size_t) z.sampleIndex];
    if (! fileBacked (s) || s.replaced)
        return ZoneHome::edits;
    const auto* h = bankHeader (engine, z.sampleIndex);
    return h != nullptr && h->sampleType == 2 ? ZoneHome::none : ZoneHome::imported;
}

void writeEdits (juce::XmlElement& layer, const SamplerEngine& engine)
{
    auto& e = *layer.createNewChildElement ("SamplerEdits");
    if (engine.preset >= 0 && (size_t) engine.preset < engine.parser.presets.size())
        setInt (e, "presetZones", (int) engine.parser.presets[(size_t) engine.preset].zones.size());
    for (size_t i = 0; i < engine.layerZones.size(); ++i)
    {
        const auto& z = engine.layerZones[i];
        if (homeOf (engine, z) != ZoneHome::edits)
            continue;
        // Hundreds of these: the writer finds each name without the framework's string pool.
        XmlLecture::AttributeWriter c (*e.createNewChildElement ("Zone"));
        c.set ("i", (int) i);
        c.set ("pz", z.presetZone);
        c.set ("si", z.sampleIndex);
        if (validSample (engine, z))
            if (const auto& s = engine.layerSamples[(size_t) z.sampleIndex]; s.replaced && fileBacked (s))
                c.set ("file", s.file);
        c.set ("keyLo", z.keyLo);
        c.set ("keyHi", z.keyHi);
        c.set ("velLo", z.velLo);
        c.set ("velHi", z.velHi);
        c.setFloat ("atten", z.atten);
        c.set ("root", z.rootKey);
        c.set ("releaseMode", z.releaseMode ? 1 : 0);
        c.set ("fixedPitch", z.fixedPitch ? 1 : 0);
        c.setFloat ("pan", z.pan);
        c.set ("coarse", z.coarse);
        c.set ("fine", z.fine);
        c.set ("sampleMode", z.sampleMode);
    }
    for (size_t p = 0; p < engine.layerSamples.size(); ++p)
    {
        const auto& s = engine.layerSamples[p];
        if (s.index != (int) p || (fileBacked (s) && ! s.replaced))
            continue;
        XmlLecture::AttributeWriter c (*e.createNewChildElement ("Loop"));
        c.set ("si", s.index);
        c.set ("start", s.loopStart);
        c.set ("end", s.loopEnd);
        c.set ("xfade", s.xfadeLen);
        c.set ("curve", s.xfadeCurve);
        c.set ("on", s.hasLoop ? 1 : 0);
        c.set ("smpStart", s.smpStart);
        c.set ("smpEnd", s.smpEnd);
    }
}

void writeImported (juce::XmlElement& layer, const SamplerEngine& engine)
{
    auto& e = *layer.createNewChildElement ("ImportedZones");
    for (const auto& z : engine.layerZones)
    {
        if (homeOf (engine, z) != ZoneHome::imported)
            continue;
        const auto& s = engine.layerSamples[(size_t) z.sampleIndex];
        const auto* h = bankHeader (engine, z.sampleIndex);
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
    }
    for (const auto* kept : engine.unloadedImportedZones)
        e.addChildElement (new juce::XmlElement (*kept));
}

void writeMatrix (juce::XmlElement& layer, const SamplerEngine::ModMatrix& m)
{
    auto& e = *layer.createNewChildElement ("ModMatrix");
    for (int s = 0; s < 4; ++s)
        for (int d = 0; d < 4; ++d)
        {
            auto& c = *e.createNewChildElement ("Cell");
            setInt (c, "s", s);
            setInt (c, "d", d);
            setReal (c, "min", m.min[s][d]);
            setReal (c, "max", m.max[s][d]);
        }
    for (int d = 0; d < 4; ++d)
    {
        auto& c = *e.createNewChildElement ("Slew");
        setInt (c, "d", d);
        setReal (c, "rise", m.slewRise[d]);
        setReal (c, "fall", m.slewFall[d]);
    }
}

void readMatrix (const juce::XmlElement& e, SamplerEngine::ModMatrix& m)
{
    for (const auto* c = e.getFirstChildElement(); c != nullptr; c = c->getNextElement())
    {
        const Index a (*c);
        const auto d = (unsigned) a.getInt ("d", 0);
        if (c->getTagName().equalsIgnoreCase ("Cell"))
        {
            const auto s = (unsigned) a.getInt ("s", 0);
            if (s <= 3 && d <= 3)
            {
                m.min[s][d] = a.getFiniteFloat ("min", 0.0f);
                m.max[s][d] = a.getFiniteFloat ("max", 0.0f);
            }
        }
        else if (c->getTagName().equalsIgnoreCase ("Slew") && d <= 3)
        {
            m.slewRise[d] = a.getFiniteFloat ("rise", 0.0f);
            m.slewFall[d] = a.getFiniteFloat ("fall", 0.0f);
        }
    }
}

/** The attributes a `SamplerEdits` zone element may change; the two flags reset when absent. */
void applyZoneAttributes (const Index& a, SF2Zone& z)
{
    z.keyLo = a.getInt ("keyLo", z.keyLo);
    z.keyHi = a.getInt ("keyHi", z.keyHi);
    z.velLo = a.getInt ("velLo", z.velLo);
    z.velHi = a.getInt ("velHi", z.velHi);
    z.atten = a.getFiniteFloat ("atten", z.atten);
    z.rootKey = a.getInt ("root", z.rootKey);
    z.releaseMode = a.getFlag ("releaseMode", false);
    z.fixedPitch = a.getFlag ("fixedPitch", false);
    z.pan = a.getFiniteFloat ("pan", z.pan);
    z.coarse = a.getInt ("coarse", z.coarse);
    z.fine = a.getInt ("fine", z.fine);
    z.sampleMode = a.getInt ("sampleMode", z.sampleMode);
}

/** Where a stored sample path is now: the path itself when it names a regular file, else the
    file of the same name below `Samples`; an empty File when neither. A relative path is never
    resolved against the working folder. */
juce::File locateStored (const juce::String& stored, SampleFinder& finder)
{
    return isRegularFile (stored) ? juce::File (stored) : finder.locateName (lastComponent (stored));
}

void replaceFromElement (const Index& a, int sampleIndex, SamplerEngine& engine, SampleFinder& finder)
{
    if (const auto* stored = a.find ("file"))
        if (const auto found = locateStored (*stored, finder); found != juce::File())
            engine.replaceSample (sampleIndex, found);
}

void applyLoop (const Index& a, SamplerEngine& engine)
{
    const int si = a.getInt ("si", -1);
    engine.setLoopEdit (si, a.getInt ("start", 0), a.getInt ("end", 0), a.getInt ("xfade", 64), a.getFlag ("on", false));
    engine.setLoopXfadeCurve (si, a.getInt ("curve", 0));
    if (a.has ("smpStart") || a.has ("smpEnd"))
        engine.setSampleRange (si, a.getInt ("smpStart", 0), a.getInt ("smpEnd", 0));
}

void readImported (const juce::XmlElement& e, SamplerEngine& engine, int* missingSamples, SampleFinder& finder)
{
    for (const auto* c = e.getFirstChildElement(); c != nullptr; c = c->getNextElement())
    {
        const Index a (*c);
        const auto stored = a.getString ("file");
        const auto found = locateStored (stored, finder);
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
        engine.addZone (z);
    }
}

void readBank (const Index& a, SamplerEngine& engine, juce::String* missingBank, juce::StringArray* problems)
{
    const auto path = a.getString ("sf2");
    if (path.isEmpty())
        return;
    const int presetIndex = a.getInt ("preset", 0);
    const auto keepPath = [&engine, &path] {
        const juce::ScopedLock sl (engine.sampleLock);
        engine.sf2 = path;
    };
    if (! isRegularFile (path))
    {
        keepPath();
        if (missingBank != nullptr)
            *missingBank = path;
        return;
    }
    juce::String error;
    if (SF2BankCache::load (engine, juce::File (path), presetIndex, error))
        return;
    keepPath();
    if (problems != nullptr)
        problems->add ("The SoundFont " + path + " could not be loaded" + (error.isNotEmpty() ? " (" + error + ")" : juce::String()));
}
} // namespace

//==============================================================================
SampleFinder::SampleFinder() : SampleFinder (Produits::sousDossier ("Samples")) {}
SampleFinder::SampleFinder (const juce::File& r) : root (r) {}
SampleFinder::~SampleFinder() = default;

juce::File SampleFinder::locateName (const juce::String& name)
{
    if (name.isEmpty() || ! root.isDirectory())
        return {};
    if (index == nullptr)
        index = std::make_unique<SfzImporter::NameIndex> (root, false);
    const auto found = index->find (name);
    return isRegularFile (found.getFullPathName()) ? found : juce::File();
}

juce::File SampleFinder::locate (const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (isRegularFile (path))
        return file;
    const auto found = locateName (file.getFileName());
    return found != juce::File() ? found : file;
}

juce::File retrouverSample (const juce::File& file)
{
    SampleFinder finder;
    return finder.locate (file);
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

void writeLayerXml (juce::XmlElement* layer, const SamplerEngine& engine)
{
    jassert (layer != nullptr);
    auto& s = *layer->createNewChildElement ("Sampler");
    s.setAttribute ("sf2", engine.sf2);
    setInt (s, "preset", engine.preset);
    visitSettings (engine, Writer { s });
    visitGroups (engine, [&s] (const char* prefix, const ModAmounts& m, bool always) {
        if (always)
            saveModAmounts (&s, prefix, m);
        else
            saveModAmountsIfUsed (&s, prefix, m);
    });
    writeEnv (*layer, engine);
    writeEdits (*layer, engine);
    writeImported (*layer, engine);
    writeMatrix (*layer, engine.modMatrix);
    FxChainXml::writeSlots (*layer->createNewChildElement ("MasterFxChain"), engine.fxChain, FxChainXml::Form::state);
    writeVoiceFx (*layer, engine.voiceFx);
}

void readLayerXml (const juce::XmlElement* layer, SamplerEngine& engine, juce::String* missingBank,
                   int* missingSamples, double sampleRate, int blockSize, juce::StringArray* problems,
                   SampleFinder* finder)
{
    jassert (layer != nullptr);
    if (layer == nullptr)
        return;
    std::unique_ptr<SampleFinder> own;
    if (finder == nullptr)
        finder = (own = std::make_unique<SampleFinder>()).get();
    // Every bake and publication of the load happens once, when it is complete.
    const SamplerEngine::PublishBatch batch (engine);

    if (const auto* c = XmlLecture::firstChild (*layer, "Sampler"))
    {
        const Index a (*c);
        visitSettings (engine, Reader { a });
        visitGroups (engine, [&a] (const char* prefix, ModAmounts& m, bool) { loadModAmounts (a, prefix, m); });
        readBank (a, engine, missingBank, problems);
    }
    if (const auto* c = XmlLecture::firstChild (*layer, "SamplerEnv"))
        readEnv (*c, engine);
    if (const auto* c = XmlLecture::firstChild (*layer, "SamplerEdits"); c != nullptr && ! engine.parser.presets.empty())
        applySamplerEditsXml (*c, engine, problems, finder);
    if (const auto* c = XmlLecture::firstChild (*layer, "ImportedZones"))
        readImported (*c, engine, missingSamples, *finder);
    if (const auto* c = XmlLecture::firstChild (*layer, "ModMatrix"))
        readMatrix (*c, engine.modMatrix);
    if (const auto* c = XmlLecture::firstChild (*layer, "MasterFxChain"))
        FxChainXml::readSlots (*c, engine.fxChain, sampleRate > 0.0 ? sampleRate : 44100.0, blockSize, problems);
    if (const auto* c = XmlLecture::firstChild (*layer, "SamplerVoiceFx"))
        readVoiceFx (*c, engine.voiceFx);
}

void readOlderLayout (const juce::XmlElement& root, SamplerEngine& engine, int* missingSamples, double sampleRate,
                      int blockSize, juce::StringArray* problems, SampleFinder* finder)
{
    std::unique_ptr<SampleFinder> own;
    if (finder == nullptr)
        finder = (own = std::make_unique<SampleFinder>()).get();

    if (const auto* c = XmlLecture::firstChild (root, "ModMatrix"))
        readMatrix (*c, engine.modMatrix);
    if (const auto* c = XmlLecture::firstChild (root, "SamplerEnv"))
        readEnv (*c, engine);
    if (const auto* c = XmlLecture::firstChild (root, "Sampler"))
    {
        // The single-sampler era stored the first six settings only; the others keep their values.
        constexpr int olderSettings = 6;
        const Index a (*c);
        int k = 0;
        visitSettings (engine, [&a, &k] (const char* name, auto& field, auto absent) {
            if (k++ < olderSettings)
                Reader { a } (name, field, absent);
        });
        readBank (a, engine, nullptr, problems);
    }
    if (const auto* c = XmlLecture::firstChild (root, "SamplerEdits"); c != nullptr && ! engine.parser.presets.empty())
        applySamplerEditsXml (*c, engine, problems, finder);
    if (const auto* c = XmlLecture::firstChild (root, "ImportedZones"))
        readImported (*c, engine, missingSamples, *finder);
    if (const auto* c = XmlLecture::firstChild (root, "MasterFxChain"))
    {
        for (const auto* slot = c->getFirstChildElement(); slot != nullptr; slot = slot->getNextElement())
            if (! slot->isTextElement())
                FxChainXml::readOlderSlot (*slot, engine.fxChain, problems);
        engine.fxChain.reloadConvIRs (sampleRate > 0.0 ? sampleRate : 44100.0, blockSize);
    }
    if (const auto* c = XmlLecture::firstChild (root, "SamplerVoiceFx"))
        readVoiceFx (*c, engine.voiceFx);
}

void applySamplerEditsXml (const juce::XmlElement& edits, SamplerEngine& engine, juce::StringArray* problems,
                           SampleFinder* finder)
{
    std::unique_ptr<SampleFinder> own;
    if (finder == nullptr)
        finder = (own = std::make_unique<SampleFinder>()).get();
    const SamplerEngine::PublishBatch batch (engine);
    const Index top (edits);
    const int p = engine.preset;
    const bool presetValid = p >= 0 && (size_t) p < engine.parser.presets.size();
    const auto* presetZones = presetValid ? &engine.parser.presets[(size_t) p].zones : nullptr;
    const bool counted = top.has ("presetZones");
    const bool rebuild = counted && presetZones != nullptr && top.getInt ("presetZones", -1) == (int) presetZones->size();
    // Zones saved against another version of the preset would land on the wrong zones by
    // index: the bank's own zones play, and only loops and ranges (by sample) are applied.
    const bool bankChanged = counted && ! rebuild;
    if (bankChanged && problems != nullptr)
        problems->add ("The SoundFont " + engine.sf2 + " changed since the layer was saved: its zone edits were not applied");

    if (rebuild)
    {
        std::vector<SF2Zone> list;
        std::vector<int> replaced;
        for (const auto* c = edits.getFirstChildElement(); c != nullptr; c = c->getNextElement())
        {
            if (! c->getTagName().equalsIgnoreCase ("Zone"))
                continue;
            const Index a (*c);
            const int pz = a.getInt ("pz", -1);
            SF2Zone z;
            if (pz >= 0 && (size_t) pz < presetZones->size())
            {
                z = (*presetZones)[(size_t) pz];
                z.presetZone = pz;
            }
            else
                z.sampleIndex = a.getInt ("si", -1);
            if (std::find (replaced.begin(), replaced.end(), z.sampleIndex) == replaced.end())
            {
                replaced.push_back (z.sampleIndex);
                replaceFromElement (a, z.sampleIndex, engine, *finder);
            }
            applyZoneAttributes (a, z);
            list.push_back (std::move (z));
        }
        engine.restoreZoneSnapshot (list);
    }

    for (const auto* c = edits.getFirstChildElement(); c != nullptr; c = c->getNextElement())
    {
        const Index a (*c);
        if (c->getTagName().equalsIgnoreCase ("Zone"))
        {
            if (rebuild || bankChanged || ! a.has ("i"))
                continue;
            const int i = a.getInt ("i", -1);
            if (i < 0 || (size_t) i >= engine.layerZones.size())
                continue;
            replaceFromElement (a, engine.layerZones[(size_t) i].sampleIndex, engine, *finder);
            auto z = engine.layerZones[(size_t) i];
            applyZoneAttributes (a, z);
            engine.updateZone (i, z);
        }
        else if (c->getTagName().equalsIgnoreCase ("Loop"))
            applyLoop (a, engine);
    }
}
} // namespace SamplerLayerXml
