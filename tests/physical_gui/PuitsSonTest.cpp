// The capture wells and the capture flow: what a well takes, its menu, its painting, and a
// recording analysed on the worker then published into object A or B.
#include "engines/physical/PhysiqueEngine.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "ui/kit/MenuSeam.h"
#include "ui/physical/capture/CaptureFlux.h"
#include "ui/physical/capture/PuitsSon.h"
#include "ui/style/Styles.h"
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <cmath>

using namespace guitest;
using testsupport::testHome;

namespace
{
// Writes a mono 16-bit WAV of a struck tone: a 520 Hz sine that starts at 0.7 × gain and falls by
// 60 dB per second. A gain of 0 gives a valid file with nothing but silence.
juce::File son (const juce::String& nom, double secondes, float gain)
{
    auto d = testHome().getChildFile ("puits");
    d.createDirectory();
    const auto f = d.getChildFile (nom);
    // A juce::FileOutputStream on an existing file writes at its end, so an old file has to go
    // first.
    f.deleteFile();
    juce::AudioBuffer<float> b (1, (int) (secondes * 44100.0));
    for (int i = 0; i < b.getNumSamples(); ++i)
    {
        const double t = i / 44100.0;
        b.setSample (0, i, gain * (float) (0.7 * std::pow (10.0, -3.0 * t / 1.0) * std::sin (2 * 3.14159265358979 * 520.0 * t)));
    }
    juce::WavAudioFormat wav;
    // The writer takes over the stream and closes it when it is destroyed on return, so the caller
    // gets a finished file.
    std::unique_ptr<juce::AudioFormatWriter> w (wav.createWriterFor (new juce::FileOutputStream (f), 44100.0, 1, 16, {}, 0));
    w->writeFromAudioSampleBuffer (b, 0, b.getNumSamples());
    return f;
}

// The name of the sound in a slot, or "-" when it is empty. As the capture test shows, slot 0 is
// the soft sound of A, 1 that of B and 2 the hard sound of A.
juce::String nomSlot (const PhysiqueEngine& e, int slot)
{
    const auto* t = e.params.captures[(size_t) slot].load();
    return t == nullptr ? juce::String ("-") : juce::String::fromUTF8 (t->name);
}
} // namespace

TEST (PuitsSon, TakesOneSoundFileAndOffersForgetOnlyWhenHeld)
{
    PuitsSon dur ("HARD", "drop a loud hit");
    dur.setBounds (0, 0, 90, 30);
    // These paths need not exist: the well judges a drag by the number of files and the extension,
    // in upper or lower case.
    EXPECT_TRUE (dur.isInterestedInFileDrag ({ "/x/Verre.WAV" }));
    EXPECT_TRUE (dur.isInterestedInFileDrag ({ "/x/bol.Flac" }));
    EXPECT_FALSE (dur.isInterestedInFileDrag ({ "/x/verre.mp3" }));
    EXPECT_FALSE (dur.isInterestedInFileDrag ({ "/x/a.wav", "/x/b.wav" }));
    bool libre = false;
    // Asked again at each drag and not remembered, so the drop below goes through once libre has
    // changed.
    dur.accepte = [&] { return libre; };
    EXPECT_FALSE (dur.isInterestedInFileDrag ({ "/x/a.wav" }));
    libre = true;

    juce::File depose;
    dur.surFichier = [&] (const juce::File& f) { depose = f; };
    dur.filesDropped ({ "/x/a.wav" }, 3, 3);
    EXPECT_EQ (depose, juce::File ("/x/a.wav"));
    // A drop must also end the hover state, since no separate exit event is sent here.
    EXPECT_FALSE (dur.isSurvole());

    int menus = 0, oublis = 0, clics = 0;
    // Takes the place of showing the menu: the handler gets the menu and the function that
    // receives the chosen id. Calling it with 1 picks "Forget hard" at once.
    MenuSeam::intercepter ([&] (const juce::PopupMenu& m, std::function<void (int)> fait)
    {
        ++menus;
        const auto liste = items (m);
        // A failing ASSERT leaves only this lambda; the choice is then not made and the counts
        // below fail as well.
        ASSERT_EQ (liste.size(), 1u);
        EXPECT_EQ (liste[0].text, "Forget hard");
        EXPECT_EQ (liste[0].id, 1);
        fait (1);
    });
    dur.surOubli = [&] { ++oublis; };
    dur.surClic = [&] { ++clics; };
    // A right button release made by hand and passed straight to mouseUp, so the test needs no
    // window or real mouse.
    const auto droit = [&] (PuitsSon& p)
    {
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { 5, 5 }, juce::ModifierKeys::rightButtonModifier,
                                  0, 0, 0, 0, 0, &p, &p, juce::Time(), { 5, 5 }, juce::Time(), 1, false);
        p.mouseUp (e);
    };
    droit (dur);
    EXPECT_EQ (menus, 0);   // empty: no menu
    // A name is what marks the well as holding a sound, and so turns the menu on.
    dur.setNomSon ("bol");
    droit (dur);
    EXPECT_EQ (menus, 1);
    EXPECT_EQ (oublis, 1);
    // The right button must not also count as a click, which has its own callback.
    EXPECT_EQ (clics, 0);

    PuitsSon doux ("SOFT", "drop a .wav");
    doux.setNomSon ("verre");
    droit (doux);   // no surOubli: never a menu
    EXPECT_EQ (menus, 1);
    // The handler refers to local variables of this test, so it must be removed before they go out
    // of scope.
    MenuSeam::intercepter (nullptr);
}

TEST (PuitsSon, PaintsEmptyAnalysingAndNamed)
{
    for (int style = 0; style < 3; ++style)
    {
        Styles::appliquer (style);
        PuitsSon p ("SOFT", "drop a .wav");
        p.setBounds (0, 0, 96, 32);
        const auto vide = paint (p);
        EXPECT_EQ (p.texteLigne(), "drop a .wav");
        // While an analysis runs, the line shows its progress in place of the hint or name: 0.42
        // reads 42 %.
        p.setAnalyse (true, 0.42f);
        EXPECT_EQ (p.texteLigne(), juce::String (juce::CharPointer_UTF8 ("Analysing\xe2\x80\xa6 42 %")));
        const auto analyse = paint (p);
        p.setAnalyse (false, 1.0f);
        p.setNomSon ("dong03");
        // The line's text is also kept as a property of the component, which can be read without
        // painting.
        EXPECT_EQ (p.getProperties()["text"].toString(), "dong03");
        const auto nomme = paint (p);
        const auto differe = [] (const juce::Image& a, const juce::Image& b)
        {
            for (int y = 0; y < a.getHeight(); ++y)
                for (int x = 0; x < a.getWidth(); ++x)
                    if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                        return true;
            return false;
        };
        EXPECT_TRUE (differe (vide, analyse)) << style;
        EXPECT_TRUE (differe (analyse, nomme)) << style;
        // The pictures are written, four times larger, only when this variable names a folder; an
        // ordinary run leaves no files.
        if (auto dir = juce::SystemStats::getEnvironmentVariable ("ONDAVELL_SHOTS", {}); dir.isNotEmpty())
            for (const auto& [nom, img] : std::vector<std::pair<const char*, juce::Image>> { { "vide", vide }, { "analyse", analyse }, { "nomme", nomme } })
            {
                juce::FileOutputStream out (juce::File (dir).getChildFile ("puits-" + juce::String (nom) + "-" + juce::String (style) + ".png"));
                juce::PNGImageFormat().writeImageToStream (img.rescaled (img.getWidth() * 4, img.getHeight() * 4), out);
            }
    }
    // The style is global, so the first one is put back for the tests that follow.
    Styles::appliquer (0);
}

TEST (CaptureFlux, AnalysesOnTheWorkerThenPublishes)
{
    FakeDialogs dialogues;
    PhysiqueEngine e (ModelePhysique::objects);
    CaptureFlux flux (e);
    int changements = 0;
    flux.onChange = [&] { ++changements; };

    const auto verre = son ("verre.wav", 1.5, 1.0f);
    // The extension is checked before any work starts: the call returns false and leaves the flow
    // free for the next one.
    EXPECT_FALSE (flux.capturer (0, false, verre.withFileExtension ("mp3")));
    // The arguments are the object, 0 for A or 1 for B, then whether this is the hard sound, then
    // the file.
    ASSERT_TRUE (flux.capturer (0, false, verre));
    EXPECT_TRUE (flux.enCours (0, false));
    // Refused even though it is for the other object: one worker serves them both.
    EXPECT_FALSE (flux.capturer (1, false, verre));   // one analysis at a time
    ASSERT_TRUE (runUntil ([&] { return ! flux.occupe(); }, 10000));
    EXPECT_EQ (nomSlot (e, 0), "verre");
    EXPECT_EQ (e.aPreset, "verre");
    EXPECT_EQ (e.params.get (PhysIdx::aType), 7.0f);
    // A lower limit only, as the number of calls made during an analysis isn't fixed.
    EXPECT_GE (changements, 2);

    PuitsSon puitsDoux ("SOFT", "drop a .wav"), puitsDur ("HARD", "drop a loud hit");
    ASSERT_TRUE (flux.capturer (0, true, son ("fort.wav", 1.5, 1.0f)));
    // Copies the state of object 0 into the two wells. Only the hard one shows progress; the soft
    // one keeps the name captured before.
    flux.majPuits (puitsDoux, puitsDur, 0);
    EXPECT_TRUE (puitsDur.texteLigne().startsWith (juce::String (juce::CharPointer_UTF8 ("Analysing\xe2\x80\xa6"))));
    EXPECT_EQ (puitsDoux.texteLigne(), "verre");
    ASSERT_TRUE (runUntil ([&] { return ! flux.occupe(); }, 10000));
    EXPECT_EQ (nomSlot (e, 2), "fort");
    EXPECT_EQ (nomSlot (e, 0), "verre");
    flux.majPuits (puitsDoux, puitsDur, 0);
    EXPECT_EQ (puitsDur.texteLigne(), "fort");
    // Object B holds nothing yet, so the same well goes back to its hint.
    flux.majPuits (puitsDoux, puitsDur, 1);
    EXPECT_EQ (puitsDoux.texteLigne(), "drop a .wav");

    // A refusal: the alert, and nothing changes.
    const auto* doux = e.params.captures[0].load();
    const auto* dur = e.params.captures[2].load();
    // Accepted at first, because the file is a readable WAV; that it is silent comes out only in
    // the analysis.
    ASSERT_TRUE (flux.capturer (0, false, son ("muet.wav", 1.0, 0.0f)));
    ASSERT_TRUE (runUntil ([&] { return ! flux.occupe(); }, 10000));
    // The first dialog of the whole test, so the successful captures above asked nothing.
    ASSERT_EQ (dialogues.asked.size(), 1u);
    EXPECT_EQ (dialogues.asked[0].title, "CAPTURE");
    EXPECT_EQ (dialogues.asked[0].text, "muet.wav: The sound is silent.");
    EXPECT_EQ (e.params.captures[0].load(), doux);
    EXPECT_EQ (e.params.captures[2].load(), dur);
    EXPECT_EQ (e.aPreset, "verre");

    flux.forgetHard (0);
    // Slot 2 is the hard sound of A; forgetting it empties the slot.
    EXPECT_EQ (nomSlot (e, 2), "-");

    // The chooser: a cancel or a vanished file does nothing; a chosen file is captured.
    dialogues.answer = false;
    flux.choisir (1, false);
    EXPECT_FALSE (flux.occupe());
    dialogues.answer = true;
    dialogues.file = verre.getSiblingFile ("parti.wav");
    flux.choisir (1, false);
    EXPECT_FALSE (flux.occupe());
    dialogues.file = verre;
    flux.choisir (1, false);
    EXPECT_EQ (dialogues.asked.back().text, "*.wav;*.aif;*.aiff;*.flac");
    EXPECT_EQ (dialogues.lastStart, juce::File::getSpecialLocation (juce::File::userHomeDirectory));
    ASSERT_TRUE (runUntil ([&] { return ! flux.occupe(); }, 10000));
    EXPECT_EQ (nomSlot (e, 1), "verre");
    EXPECT_EQ (e.params.get (PhysIdx::bType), 7.0f);
    // Slot 1 is emptied by hand so that the last check can tell whether the flow below put
    // something in it.
    e.params.captures[1].store (nullptr);

    // Destroying the flow while its worker runs hands nothing back.
    {
        // The 3 s sound gives the worker something to do, and court is destroyed at the end of
        // this block, right after the start.
        CaptureFlux court (e);
        ASSERT_TRUE (court.capturer (1, false, son ("bol.wav", 3.0, 1.0f)));
    }
    // Gives a late result time to arrive; checking slot 1 at once would pass even if one were
    // still on its way.
    runFor (300);
    EXPECT_EQ (nomSlot (e, 1), "-");
}
