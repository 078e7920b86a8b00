/*
 * Checks XmlLecture against JUCE by giving both the same input and comparing the results: numbers
 * as text, attributes set one by one, parsed trees, whole documents as text, and text read back as
 * numbers. JUCE's answer is computed on the spot, so few expected strings are spelled out here.
 * Hand-picked edge values come first and are followed in several tests by random ones from a fixed
 * seed, which makes a failing run repeatable. Trees are compared through the codectest helpers or
 * through their text, so attribute order counts as well as content.
 */
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlTextWriter.h"
#include "core/xml/XmlAttributes.h"
#include "statecodecs/CodecTestSupport.h"
#include <cmath>
#include <cstring>
#include <limits>

TEST (XmlLecture, NumbersAreWrittenWithTheFrameworksText)
{
    // The framework's own double attribute is the reference: old files were written with it.
    const auto framework = [] (double v) {
        // Goes through a real attribute because the text stored there is what has to be matched,
        // not the result of some other number-to-string call.
        juce::XmlElement e ("E");
        e.setAttribute ("v", v);
        return e.getStringAttribute ("v");
    };
    // Values sit on both sides of likely switches in notation, such as 9.99999e-6, 1.0e-5 and
    // 1.00001e-5, or 999999.9 and 1.0e6. The literal 0.99999999999999999 is nearer to 1.0 than to
    // any other double, so it arrives as exactly 1.0. Floats such as 0.2f widen to doubles with a
    // long tail of digits.
    const double edges[] = { 0.0, -0.0, 1.0, -1.0, 3.0, 0.5, 0.1, 0.2f, 0.3f, 1.0e-5, 1.00001e-5, 9.99999e-6, 1.0e6,
                             999999.9, 999999.0, 1.0e-1, 9.999999e-2, 1.0e-2, 1.0e-3, 1.0e-4, 10.0, 100.0, 1000.0,
                             1.0e4, 1.0e5, 9.9999999, 0.99999999999999999, 0.0999999999999999999, 2147483647.5,
                             12345.678, 20000.0, -4.75e-3, 0.1000022888183594, 13107.0 / 131072.0,
                             std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN() };
    // Texts are compared, not numbers, so nan can be checked with EXPECT_EQ and a lost minus sign
    // on -0.0 would show.
    for (const double v : edges)
        EXPECT_EQ (XmlLecture::formatDouble (v), framework (v)) << v;

    // Floats of every magnitude the files hold (as widened for writing), and doubles.
    juce::Random r (11);
    for (int i = 0; i < 20000; ++i)
    {
        // nextInt (14) gives 0 to 13, so the power of ten runs from -7 to 6 and the value stays
        // within about 500000 either side of zero.
        const float f = (r.nextFloat() - 0.5f) * std::pow (10.0f, (float) r.nextInt (14) - 7.0f);
        // ASSERT ends the test at the first difference, so a broken formatter does not print
        // thousands of failures.
        ASSERT_EQ (XmlLecture::formatDouble ((double) f), framework ((double) f)) << f;
        const double d = (r.nextDouble() - 0.5) * std::pow (10.0, (double) r.nextInt (14) - 7.0);
        ASSERT_EQ (XmlLecture::formatDouble (d), framework (d)) << d;
        // Values with few fraction bits, where the places of the text end on an exact tie.
        const double tie = (double) r.nextInt (1 << 20) / (double) (1 << (r.nextInt (24) + 1));
        // The numerator is below 2^20 and the divisor is a power of two from 2 to 2^24, so the
        // quotient is exact in binary: 3 / 8 is 0.375 with nothing rounded away.
        ASSERT_EQ (XmlLecture::formatDouble (tie), framework (tie)) << tie;
    }

    juce::XmlElement a ("E"), b ("E");
    for (const float f : { 0.0f, -0.0f, 0.25f, 1.0e-7f, 3.0e7f })
    {
        // The name comes from the number of attributes already there, giving v0 to v4. If setFloat
        // failed to add one, the names of the two elements would drift apart and the comparison
        // below would fail.
        XmlLecture::setFloat (a, "v" + juce::String ((int) a.getNumAttributes()), f);
        b.setAttribute ("v" + juce::String ((int) b.getNumAttributes()), (double) f);
    }
    EXPECT_EQ (codectest::attributes (a), codectest::attributes (b));
}

// Each change is made twice, once through the writer or around it and once on a plain element with
// setAttribute or setFloat. The two must agree in names, order and text after 400 steps.
TEST (XmlLecture, AttributeWriterGivesWhatSetAttributeGives)
{
    // Random sets over a small pool of names (so that names repeat), some through the element
    // itself while the writer lives, on an element that already holds attributes.
    juce::Random r (5);
    for (int round = 0; round < 20; ++round)
    {
        juce::XmlElement viaWriter ("E"), reference ("E");
        for (auto* e : { &viaWriter, &reference })
        {
            // n3 belongs to the pool of random names and x does not, so one attribute from before
            // the writer can be overwritten in place while the other must survive untouched.
            e->setAttribute ("n3", "first");
            e->setAttribute ("x", 1);
        }
        XmlLecture::AttributeWriter w (viaWriter);
        for (int k = 0; k < 400; ++k)
        {
            // Forty names over 400 steps make most calls overwrite; 600 names in the later rounds
            // make the attribute set grow large instead.
            const auto name = "n" + juce::String (r.nextInt (round < 10 ? 40 : 600));
            const int value = r.nextInt (1000);
            switch (r.nextInt (5))
            {
                case 0: w.set (name, value); reference.setAttribute (name, value); break;
                case 1: w.set (name.toRawUTF8(), "t" + juce::String (value)); reference.setAttribute (name, "t" + juce::String (value)); break;
                // The reference uses setFloat too, since the first test already ties its text to
                // the framework's.
                case 2: w.setFloat (juce::Identifier (name), (float) value / 7.0f); XmlLecture::setFloat (reference, name, (float) value / 7.0f); break;
                case 3: w.setDouble (name, value / 3.0); reference.setAttribute (name, value / 3.0); break;
                // This change goes past the writer, so whatever the writer remembers about the
                // element must still hold, or be found again, at its next call.
                default: viaWriter.setAttribute (name, value); reference.setAttribute (name, value); break;
            }
        }
        ASSERT_EQ (codectest::attributes (viaWriter), codectest::attributes (reference)) << round;
        EXPECT_EQ (codectest::oneLine (viaWriter), codectest::oneLine (reference));
    }
}

// Both parsers read the same text and must agree on whether there is a tree at all and, if there
// is, on its text.
TEST (XmlLecture, GuardedParseBuildsTheFrameworksTree)
{
    // Documents as the program writes them and in forms it does not write; each must give the
    // tree the framework's parser gives (attribute order and duplicates included).
    juce::XmlElement written ("OndavellPreset");
    // Holds two-byte and three-byte UTF-8 characters, the characters XML has to escape, and a tab
    // and newline that would not survive unescaped inside an attribute.
    written.setAttribute ("name", juce::String::fromUTF8 ("Caf\xc3\xa9 <\"&'> \xe2\x82\xac\t\n"));
    for (int i = 0; i < 300; ++i)
        written.createNewChildElement ("Slot")->setAttribute ("v" + juce::String (i % 40), i / 7.0);
    written.createNewChildElement ("Empty");
    // The list mixes well-formed documents with unquoted values, an unclosed child, repeated
    // attributes, character references outside the valid range and content after the root. No
    // result is written down for them; the framework's parser decides what each should give.
    const juce::String texts[] = {
        written.toString(),
        written.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
        "<a x='1' y=\"it's\" z = \"2\"  ><b/><c></c></a>",
        "<?xml version=\"1.0\"?>\n<!-- first -->\n<?pi x?>\n<a><!-- inside --><b k=\"&#65;&#x42;&#x1F600;&amp;\"/></a>",
        "<a x=\"1\" x=\"2\"><b/></a> after the root <c/>",
        "<a>text<b/></a>",
        "<a><![CDATA[<b>]]></a>",
        "<a\tx=\"1\"\r\n/>",
        "<a x=\"&#0;\"/>",
        "<a x=\"&#9999999;\"/>",
        "<a x=1/>",
        "<a><b></a>",
        "<a/>",
        "<a:b c.d=\"\" _e-f=\"\"/>",
        juce::String::fromUTF8 ("<a\xc3\xa9 x=\"1\"/>"),
        juce::String::fromUTF8 ("<a x\xc3\xa9=\"1\"/>"),
    };
    for (const auto& text : texts)
    {
        const auto ours = XmlLecture::parse (text);
        const auto theirs = juce::parseXML (text);
        // Agreement on null comes first and ends the test if it fails, so theirs can be
        // dereferenced below whenever ours is not null.
        ASSERT_EQ (ours == nullptr, theirs == nullptr) << text;
        if (ours != nullptr)
            EXPECT_EQ (ours->toString(), theirs->toString()) << text;
    }
}

// Covers the writer in two ways: toText turns a finished tree into text, and TextWriter builds the
// same kind of text from open, set and close calls. Both are held to the framework's toString for
// the same format.
TEST (XmlLecture, TextWriterGivesTheFrameworksText)
{
    // Trees the framework turns into text, in the formats the program uses and others: the text
    // writer must give the same bytes (old files were written by the framework).
    juce::XmlElement odd ("OndavellPreset");
    odd.setAttribute ("name", juce::String::fromUTF8 ("Caf\xc3\xa9 <\"&'> \xe2\x82\xac\t\n\r \xf0\x9f\x98\x80 a\\b {x}"));
    odd.setAttribute ("empty", juce::String());
    // Forty attributes and a value of 150 characters make the opening tag longer than the 200
    // columns of the widest format below, so wrapping between attributes is exercised there too.
    for (int i = 0; i < 40; ++i)
        odd.setAttribute ("attribute" + juce::String (i), i * 1234.5678);
    odd.setAttribute ("long", juce::String::repeatedString ("abc", 50));
    // Text and elements alternate inside one parent, which matters for layout because added line
    // breaks or indentation would become part of the text. The element belongs to odd and is used
    // again further down, so odd has to stay alive.
    auto* mixed = odd.createNewChildElement ("Mixed");
    mixed->addTextElement ("text <&> with\nlines\r\n");
    mixed->createNewChildElement ("Child")->setAttribute ("x", 1);
    mixed->addTextElement ("after");
    mixed->createNewChildElement ("Last");
    // The literal is split because a hex escape takes in as many hex digits as follow: without the
    // split, the e of "ep" would be read as part of \xa9.
    auto* deep = odd.createNewChildElement (juce::String::fromUTF8 ("D\xc3\xa9" "ep"));
    for (int level = 0; level < 6; ++level)
    {
        // Lengths run 0, 9, 18 up to 45, so the first value is empty and the tags grow as the
        // nesting gets deeper.
        deep->setAttribute (juce::String::fromUTF8 ("n\xc3\xa9") + juce::String (level), juce::String::repeatedString ("v", level * 9));
        deep = deep->createNewChildElement ("Level" + juce::String (level));
    }
    juce::XmlElement bare ("a");
    juce::XmlElement textOnly ("t");
    textOnly.addTextElement ("only text");

    juce::XmlElement::TextFormat custom;
    custom.customHeader = "<?xml version=\"1.0\"?>";
    custom.dtd = "<!-- d -->";
    juce::XmlElement::TextFormat encoding;
    encoding.customEncoding = "ISO-8859-1";
    encoding.newLineChars = "\n";
    encoding.lineWrapLength = 0;
    juce::XmlElement::TextFormat wide;
    wide.lineWrapLength = 200;
    // The order matters: the loop further down picks entries 0, 1 and 6, the default, the
    // single-line and the custom-encoding format.
    const juce::XmlElement::TextFormat formats[] = { {}, juce::XmlElement::TextFormat().singleLine(),
                                                     juce::XmlElement::TextFormat().withoutHeader(),
                                                     juce::XmlElement::TextFormat().singleLine().withoutHeader(),
                                                     custom, custom.singleLine(), encoding, wide };
    int f = 0;
    for (const auto& format : formats)
    {
        for (const auto* tree : { &odd, &bare, &textOnly })
            EXPECT_EQ (XmlLecture::toText (*tree, format), tree->toString (format)) << "format " << f << " " << tree->getTagName();
        ++f;
    }

    // Elements opened one by one, with a whole tree written among them, give the tree's text.
    for (const auto& format : { formats[0], formats[1], formats[6] })
    {
        // A writer serves one document in one format, so each format gets its own. Attributes are
        // set straight after open and before any child, since they belong in the opening tag.
        XmlLecture::TextWriter w (format);
        w.open ("OndavellPreset");
        w.set ("version", 1);
        w.setDouble ("d", 1.0 / 3.0);
        w.setFloat ("f", -0.0f);
        w.set ("s", juce::String::fromUTF8 ("\xc3\xa9<\n"));
        for (int i = 0; i < 30; ++i)
            w.setFloat (juce::Identifier ("g" + juce::String (i)), (float) i / 7.0f);
        // Opening and closing with nothing between must give the same short form as a framework
        // element without children.
        w.open ("Empty");
        w.close();
        w.write (*mixed);
        w.open ("Full");
        w.open ("Inner");
        w.set ("x", 2);
        // Three closes match the three elements still open, Inner, Full and the root; finish is
        // called only once the root is closed.
        w.close();
        w.close();
        w.close();

        juce::XmlElement reference ("OndavellPreset");
        reference.setAttribute ("version", 1);
        reference.setAttribute ("d", 1.0 / 3.0);
        reference.setAttribute ("f", (double) -0.0f);
        reference.setAttribute ("s", juce::String::fromUTF8 ("\xc3\xa9<\n"));
        for (int i = 0; i < 30; ++i)
            XmlLecture::setFloat (reference, "g" + juce::String (i), (float) i / 7.0f);
        reference.createNewChildElement ("Empty");
        // addChildElement takes ownership and mixed already belongs to odd, so a copy is added;
        // passing mixed itself would have it deleted twice.
        reference.addChildElement (new juce::XmlElement (*mixed));
        reference.createNewChildElement ("Full")->createNewChildElement ("Inner")->setAttribute ("x", 2);
        EXPECT_EQ (w.finish(), reference.toString (format));
    }
}

TEST (XmlLecture, TextWriterKeepsOneLineAfterText)
{
    // An element with children or several attributes after text, on one line: the framework's
    // writer cannot write it; ours keeps it on one line and the text reads back as the tree.
    const auto tree = juce::parseXML (R"(<Later a="1"><One/>words<Two b="2" c="3"><Three/></Two>more<Four/></Later>)");
    ASSERT_NE (tree, nullptr);
    const auto text = XmlLecture::toText (*tree, juce::XmlElement::TextFormat().singleLine().withoutHeader());
    // The expected text is spelled out because the framework's writer cannot act as the reference
    // for this tree. It equals the parsed input, so the order of words and elements is checked as
    // well.
    EXPECT_EQ (text, R"(<Later a="1"><One/>words<Two b="2" c="3"><Three/></Two>more<Four/></Later>)");
}

TEST (XmlLecture, NumbersAreReadAsTheFrameworkReadsThem)
{
    // The framework's reading is the reference, bit for bit (the sign of a zero included): texts
    // the program writes, and forms it does not.
    const auto same = [] (const juce::String& text) {
        // memcmp tells 0.0 from -0.0, which == would treat as equal, and shows a difference in the
        // last bit. Two nan values need not share their bits, so they count as the same by isnan
        // alone.
        const double ours = XmlLecture::leadingDouble (text), theirs = text.getDoubleValue();
        return std::isnan (ours) ? std::isnan (theirs) : std::memcmp (&ours, &theirs, sizeof (double)) == 0;
    };
    // Includes digit strings longer than a double can hold, long runs of leading zeros, exponents
    // complete and cut short, signs without digits, a leading space and trailing letters. These
    // are the places where a quick reading path could part from the framework's.
    const char* const texts[] = { "0.0", "-0.0", "-0", "0", "-00.000", "007.25", "1.", "-5.", ".5", "-.5", "+1.5", " 2.5",
                                  "1.5e3", "1.5E-3", "1.5e", "2.5x", "1.5.5", "0.1000022888183594",
                                  "123456789.123456789", "0.000000000000000001234", "12345678901234567.5",
                                  "1234567890123456789.0", "0.99999999999999999999", "99999999999999999.9",
                                  "-", "", "abc", "nan", "-inf", "1e400", "0.00000000000000000000000001",
                                  "179769313486231570000000000000000000000000000000000000000000000000000000.0" };
    for (const char* text : texts)
        EXPECT_TRUE (same (text)) << text;
    juce::Random r (12);
    for (int i = 0; i < 20000; ++i)
    {
        const double d = (r.nextDouble() - 0.5) * std::pow (10.0, (double) r.nextInt (16) - 8.0);
        // Every other text comes from a value narrowed to float and widened again, which has a
        // different pattern of digits from a full double.
        const auto text = XmlLecture::formatDouble (i % 2 == 0 ? d : (double) (float) d);
        ASSERT_TRUE (same (text)) << text;
        // Joins an integer part of 0 to 999 to a fraction of up to 19 digits, more than a double
        // can hold. The minus is stripped so that 412 and -9035 give 412.9035 rather than a broken
        // number.
        const auto digits = juce::String (r.nextInt (1000)) + "." + juce::String (r.nextInt64()).removeCharacters ("-");
        ASSERT_TRUE (same (digits)) << digits;
    }
}
