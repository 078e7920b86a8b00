#include "core/xml/XmlLecture.h"
#include "effects/FxSlotChain.h"
#include "core/xml/XmlAttributes.h"
#include "effects/FxChainXml.h"
#include "engines/synth/MoogEngine.h"
#include "engines/synth/MoogPresetIO.h"
#include "engines/common/ChainModulationXml.h"
#include "statecodecs/CodecTestSupport.h"
#include "support/TestSupport.h"
#include <climits>
#include "effects/FxSlotParams.h"

namespace
{
juce::String nested (int depth)
{
    juce::String open, close;
    open.preallocateBytes ((size_t) depth * 3 + 8);
    close.preallocateBytes ((size_t) depth * 4 + 8);
    for (int i = 0; i < depth; ++i)
    {
        open << "<a>";
        close << "</a>";
    }
    return open + close;
}

struct Preset
{
    MoogEngine engine;
    std::array<ModEnvData, 4> envs;
    std::array<ModLfoData, 4> lfos;
};

juce::File scratch (const juce::String& name)
{
    auto dir = testsupport::testHome().getChildFile ("codecs");
    dir.createDirectory();
    return dir.getChildFile (name);
}
} // namespace

TEST (XmlLecture, NumberAndFlagReadings)
{
    struct IntCase { const char* text; int expected; } ints[] = {
        { "12", 12 }, { " 12abc", 12 }, { "-7", -7 }, { "+3", 3 }, { "abc", 0 }, { "", 0 }, { "true", 0 },
        { "99999999999", INT_MAX }, { "-99999999999", INT_MIN }, { "2.9", 2 },
    };
    for (const auto& c : ints)
        EXPECT_EQ (XmlLecture::leadingInt (c.text), c.expected) << c.text;
    struct BoolCase { const char* text; bool expected; } bools[] = {
        { "1", true }, { "true", true }, { " Yes", true }, { "T", true }, { "0", false }, { "false", false }, { "", false },
    };
    for (const auto& c : bools)
        EXPECT_EQ (XmlLecture::boolText (c.text), c.expected) << c.text;
    EXPECT_EQ (XmlLecture::leadingDouble (" 2.5e2x"), 250.0);
    EXPECT_TRUE (std::isnan (XmlLecture::leadingDouble ("nan")));
}

TEST (XmlLecture, IndexAndChildren)
{
    const auto e = XmlLecture::parse (R"(<Root a="1" a="2" b="x&gt;y" base64:c="3.AAAA"><one/><CHILD n="1"/><child n="2"/></Root>)");
    ASSERT_NE (e, nullptr);
    const XmlLecture::Index index (*e);
    EXPECT_EQ (*index.find ("a"), e->getStringAttribute ("a"));
    EXPECT_EQ (*index.find ("b"), "x>y");
    EXPECT_EQ (index.find ("c"), nullptr);
    EXPECT_EQ (index.find ("A"), nullptr);
    EXPECT_EQ (index.getInt ("missing", -4), -4);
    const auto* child = XmlLecture::firstChild (*e, "child");
    ASSERT_NE (child, nullptr);
    EXPECT_EQ (child->getIntAttribute ("n"), 1);
    EXPECT_EQ (XmlLecture::firstChild (*e, "none"), nullptr);

    // A large element: every attribute found.
    juce::XmlElement big ("Big");
    for (int i = 0; i < 3000; ++i)
        big.setAttribute ("attr" + juce::String (i), i);
    const XmlLecture::Index bigIndex (big);
    for (int i = 0; i < 3000; i += 7)
        ASSERT_EQ (bigIndex.getInt ("attr" + juce::String (i), -1), i);
}

TEST (XmlLecture, GuardedParseRefusesWhatWouldHurt)
{
    juce::String error;
    EXPECT_EQ (XmlLecture::nestingDepth (nested (64)), 64);
    EXPECT_NE (XmlLecture::parse (nested (64), &error), nullptr) << error;
    EXPECT_EQ (XmlLecture::parse (nested (65), &error), nullptr);
    EXPECT_TRUE (error.contains ("64 levels")) << error;
    EXPECT_EQ (XmlLecture::parse (nested (100000), &error), nullptr);   // never reaches the framework's recursion
    // Depth counts wherever it stands: after a root that reads well, and on elements that close
    // at once (which the framework's parser takes up to the same limit).
    for (const auto& [text, refuse] : { std::pair { "<r/>" + nested (65), true }, { "<r/>" + nested (64), false },
                                        { nested (64).replace ("<a></a>", "<a><b/></a>"), false } })
    {
        EXPECT_EQ (XmlLecture::parse (text, &error) == nullptr, refuse) << error;
        if (refuse)
            EXPECT_TRUE (error.contains ("64 levels")) << error;
    }

    // Quoted '>' and '/>' inside values, comments, CDATA and processing instructions do not count.
    EXPECT_EQ (XmlLecture::nestingDepth (R"(<a x="/>" y='>'><!-- <b><c> --><b><![CDATA[<c><d>]]><?pi <e> ?></b><f/></a>)"), 2);

    // A quote opens a value only after a name and '=': one inside a comment within a tag, or one
    // standing alone in a tag (where the framework's parser gives the tag up and reads on as
    // content), hides nothing from the count. Counted as values, they hid elements that both
    // parsers then nested one call deeper each, past the end of the stack.
    struct DepthCase { const char* head; const char* tail; int depth; } quoteCases[] = {
        { "<a <!--\"-->>", "\">", 2 },
        { "<r><a \">", "\"></r>", 2 },
        { "<r><a b=\"1\"c '>", "'></r>", 2 },
    };
    for (const auto& c : quoteCases)
    {
        EXPECT_EQ (XmlLecture::nestingDepth (juce::String (c.head) + "<b/><b></b>" + c.tail), c.depth) << c.head;
        juce::String deep (c.head);
        for (int i = 0; i < 100000; ++i)
            deep << "<b>";
        EXPECT_EQ (XmlLecture::parse (deep + c.tail, &error), nullptr) << c.head;
        EXPECT_TRUE (error.contains ("64 levels")) << error;
    }

    const char* refused[] = {
        "", "   ", "not xml", "<Root a=\"1\"", "<Root><Child></Root", "<Root><Child>",
        "<!DOCTYPE r [<!ENTITY e \"<a><a>\">]><r>&e;</r>", "<Root a=\"1\" b/>",
        // A processing instruction then text inside an element: the framework's parser would
        // loop for ever (both found by fuzz targets).
        "<7>><?\x1c'>>'?>>", " <8 > <?><M>>< a>!\r-? <?>!\r-<>",
        // Characters XML forbids and references to entities no document declares (the framework's
        // parser read past the end of such text; found by a fuzz target).
        "<a>\x02</a>", "<a>&4'></a>", "<a b=\"&nbsp;\"/>", "<a>&#;</a>",
        "<M><1'<6>g2>3g><?<><?>h<>'A/></M>",
    };
    for (const char* text : refused)
        EXPECT_EQ (XmlLecture::parse (text, &error), nullptr) << text;
    // The predefined entities and character references still read.
    const auto fine = XmlLecture::parse ("<a b=\"&amp;&lt;&gt;&quot;&apos;&#65;&#x42;\">\t&#10;</a>", &error);
    ASSERT_NE (fine, nullptr) << error;
    EXPECT_EQ (fine->getStringAttribute ("b"), "&<>\"'AB");

    // Broken UTF-8 (a lead byte without its continuation, here before a tag name; found by the
    // layer fuzz target) never reaches the framework's parser, which would read past the text.
    const char broken[] = "<Layer><Sampler sf2=\"/x\"/></L\xd3y</Layer>";
    EXPECT_EQ (XmlLecture::parse (juce::String::fromUTF8 (broken, (int) sizeof (broken) - 1), &error), nullptr);
    EXPECT_TRUE (error.contains ("UTF-8")) << error;
    EXPECT_NE (XmlLecture::parse (juce::String::fromUTF8 ("<Layer name=\"Caf\xc3\xa9\"/>"), &error), nullptr) << error;

    juce::MemoryBlock b;
    EXPECT_FALSE (XmlLecture::decodeBase64 ("2000000000.AAAA", b));
    EXPECT_FALSE (XmlLecture::decodeBase64 ("-3.AAAA", b));
    EXPECT_FALSE (XmlLecture::decodeBase64 ("AAAA", b));
    EXPECT_EQ (b.getSize(), 0u);
    juce::MemoryBlock abc ("abc", 3);
    ASSERT_TRUE (XmlLecture::decodeBase64 (abc.toBase64Encoding(), b));
    EXPECT_EQ (b, abc);
}

TEST (XmlLecture, OversizedFilesAreRefusedBeforeReading)
{
    const auto file = scratch ("huge.xml");
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        out << "<MoogEnginePreset name=\"x\">";
        juce::MemoryBlock zeros (1 << 20, true);
        std::memset (zeros.getData(), ' ', zeros.getSize());
        for (int i = 0; i < 65; ++i)
            out.write (zeros.getData(), zeros.getSize());
        out << "</MoogEnginePreset>";
    }
    ASSERT_GT (file.getSize(), XmlLecture::maxBytes);
    Preset p;
    p.engine.params.filterCutoff = 0.123f;
    const auto r = MoogPresetIO::loadEnginePreset (file, p.engine, p.envs.data(), p.lfos.data(), 48000.0, 512);
    EXPECT_TRUE (r.failed());
    EXPECT_TRUE (r.getErrorMessage().contains ("64 MB")) << r.getErrorMessage();
    EXPECT_EQ (p.engine.params.filterCutoff.load(), 0.123f);
    file.deleteFile();
}

TEST (EnginePresetFile, SaveLoadAndRefusals)
{
    Preset a;
    a.engine.params.filterCutoff = 0.3f;
    a.engine.params.cutoffMod.pressure = 0.75f;
    a.engine.chain.slots[1].type = 2;
    a.engine.chain.slots[1].delayMs = 420.0f;
    a.lfos[2].rate = 3.5f;
    a.envs[1].sustainMod.slewFall = 9.0f;
    const auto file = scratch ("Warm Pad.xml");
    ASSERT_TRUE (MoogPresetIO::saveEnginePreset (file, "Warm Pad", a.engine, a.envs.data(), a.lfos.data()).wasOk());
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml"));
    EXPECT_TRUE (text.contains ("\r\n"));
    const auto root = juce::parseXML (text);
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "MoogEnginePreset");
    EXPECT_EQ (root->getStringAttribute ("name"), "Warm Pad");
    EXPECT_EQ (root->getAttributeName (0), "name");
    juce::StringArray tags;
    for (auto* c : root->getChildIterator())
        tags.add (c->getTagName());
    EXPECT_EQ (tags, juce::StringArray ({ "SynthVoiceFx", "MasterFxChain", "Modulation" }));

    Preset b;
    juce::StringArray problems;
    ASSERT_TRUE (MoogPresetIO::loadEnginePreset (file, b.engine, b.envs.data(), b.lfos.data(), 48000.0, 512, &problems).wasOk());
    EXPECT_TRUE (problems.isEmpty());
    EXPECT_EQ (b.engine.params.filterCutoff.load(), 0.3f);
    EXPECT_EQ (b.engine.params.cutoffMod.pressure.load(), 0.75f);
    EXPECT_EQ (b.engine.chain.slots[1].delayMs.load(), 420.0f);
    EXPECT_EQ (b.lfos[2].rate.load(), 3.5f);
    EXPECT_EQ (b.envs[1].sustainMod.slewFall.load(), 9.0f);
    const auto again = scratch ("again.xml");
    ASSERT_TRUE (MoogPresetIO::saveEnginePreset (again, "Warm Pad", b.engine, b.envs.data(), b.lfos.data()).wasOk());
    EXPECT_EQ (again.loadFileAsString(), text);

    // Missing, cut off at many places, or garbled: refused with a reason, nothing changes.
    const auto broken = scratch ("broken.xml");
    std::vector<juce::String> bad { {}, "<?xml version=\"1.0\"?>", text.substring (0, 40) };
    for (int cut = 100; cut < text.length() - 30; cut += text.length() / 23)
        bad.push_back (text.substring (0, cut));
    for (const auto& t : bad)
    {
        ASSERT_TRUE (broken.replaceWithText (t));
        Preset c;
        c.engine.params.filterCutoff = 0.9f;
        c.engine.chain.slots[0].type = 1;
        c.lfos[0].rate = 6.0f;
        const auto r = MoogPresetIO::loadEnginePreset (broken, c.engine, c.envs.data(), c.lfos.data(), 48000.0, 512);
        EXPECT_TRUE (r.failed()) << t.length();
        EXPECT_TRUE (r.getErrorMessage().isNotEmpty());
        EXPECT_EQ (c.engine.params.filterCutoff.load(), 0.9f);
        EXPECT_EQ (c.engine.chain.slots[0].type.load(), 1);
        EXPECT_EQ (c.lfos[0].rate.load(), 6.0f);
    }
    Preset d;
    EXPECT_TRUE (MoogPresetIO::loadEnginePreset (scratch ("absent.xml"), d.engine, d.envs.data(), d.lfos.data(), 48000.0, 512).failed());
}

// The same entry points as the fuzz targets FuzzChainXml and FuzzSynthLayerXml, fed with texts
// mutated from a real preset: whatever comes in, the readers end and what they store is finite.
TEST (EnginePresetFile, MutatedTextsNeverHurtTheReaders)
{
    Preset a;
    a.engine.chain.slots[0].type = 35;
    a.engine.chain.slots[0].bsState.append ("shaper state", 12);
    a.engine.chain.slots[3].type = 37;
    a.engine.chain.slots[3].proEq.bandes[5].active = true;
    a.engine.chain.slots[5].type = 26;
    juce::XmlElement root ("MoogEnginePreset");
    MoogPresetIO::writeParams (&root, a.engine);
    ChainModulationXml::writeFxChain (&root, a.engine.chain);
    ChainModulationXml::writeModulation (&root, a.envs.data(), a.lfos.data());
    const auto original = root.toString();
    juce::Random r (99);
    const char* inserts[] = { "nan", "1e300", "-", "<", ">", "\"", "<a>", "</a>", "99", "&amp;", "\xc3\xa9" };
    Preset target;
    target.engine.chain.setEffectBuilder ([] (int, const FxSlotParams&, double, int) { return std::unique_ptr<FxEffect>(); });
    int parsed = 0;
    for (int round = 0; round < 150; ++round)
    {
        juce::String t = original;
        for (int m = 1 + r.nextInt (6); --m >= 0;)
        {
            const int at = r.nextInt (t.length());
            switch (r.nextInt (4))
            {
                case 0: t = t.substring (0, at) + inserts[r.nextInt (11)] + t.substring (at); break;
                case 1: t = t.substring (0, at) + t.substring (at + r.nextInt (20)); break;
                case 2: t = t.substring (0, at) + t.substring (at, at + r.nextInt (200)) + t.substring (at); break;
                default: t = t.replaceSection (at, 1, juce::String::charToString ((juce::juce_wchar) (32 + r.nextInt (90))));
            }
        }
        const auto doc = XmlLecture::parse (t);
        if (doc == nullptr)
            continue;
        ++parsed;
        juce::StringArray problems;
        MoogPresetIO::readParams (*doc, target.engine, &problems);
        ChainModulationXml::readFxChain (*doc, target.engine.chain, 48000.0, 512, &problems);
        ChainModulationXml::readModulation (*doc, target.envs.data(), target.lfos.data());
        for (auto& s : target.engine.chain.slots)
        {
            FxSlotParams::visitScalars (s, [] (const char* name, const auto& f, auto, auto, auto) {
                ASSERT_TRUE (std::isfinite ((double) f.load())) << name;
            });
            ASSERT_LE (s.bsState.getSize(), (size_t) t.length());
        }
        ASSERT_TRUE (std::isfinite (target.engine.params.filterCutoff.load()));
        ASSERT_LE (target.lfos[0].pointCount(), 32);
    }
    EXPECT_GT (parsed, 10);
}
