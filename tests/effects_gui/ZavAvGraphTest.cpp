// The Zav AV response graph in its panel: bands added by double-click, the hit test, drag and fine
// drag, the wheel on Q, Alt-click delete, the band menu, and the analyser spectrum maths.
#include "ZavAvRig.h"
#include <cmath>

namespace
{
using ProEqUI::Graphe;

// GoogleTest builds a new fixture for every test, so bands and settings never carry over from one
// test to the next. The rig is constructed before SetUp runs, also without a display; the panel
// comes with open(), which the tests call themselves, so bands can be set before or after it.
struct ZavAvGraphTest : ::testing::Test
{
    // GTEST_SKIP in SetUp ends the test before its body, so the bodies need no display check of
    // their own.
    void SetUp() override
    {
        if (! guitest::hasDisplay())
            GTEST_SKIP() << "no display";
    }
    zavavtest::Rig rig;
};
} // namespace

TEST_F (ZavAvGraphTest, DoubleClickAddsACutAtTheEdgesAndABellAtThePointerLevel)
{
    rig.open();
    auto& g = rig.graph();
    // The pixel distances below count on this size. The axis runs from 10 Hz to 30 kHz over the
    // width, so at 964 px one pixel is a step of about 0.83 %.
    ASSERT_EQ (g.getWidth(), 964);
    ASSERT_EQ (g.getHeight(), 390);
    const int W = g.getWidth();

    struct Case { const char* what; float x; float db; float echelle; float zoom; int forme; float freq; float gain; int pente; };
    // db is the level on screen, gain the one stored: the clicked level is divided by the scale,
    // then capped. -3 at scale 0.5 stores -6; 20 / 0.5 = 40 stores 30, with zoom 24 because 20 dB
    // lies outside a 12 dB view. At x = 963 the axis reads about 29.75 kHz, so the High Cut ends
    // on its cap of 22000.
    const Case cases[] = {
        { "far left: Low Cut near 10 Hz", 1.0f, 0.0f, 1.0f, 12.0f, ProEq::coupeBas, (float) Graphe::freqDeX (1.0, W), 0.0f, 3 },
        { "far right: High Cut capped", (float) W - 1.0f, 0.0f, 1.0f, 12.0f, ProEq::coupeHaut, 22000.0f, 0.0f, 3 },
        { "middle: Bell at the level", Graphe::xDeFreq (1000.0, W), 6.0f, 1.0f, 12.0f, ProEq::cloche, 1000.0f, 6.0f, 1 },
        { "scale 0.5 doubles the level", Graphe::xDeFreq (1000.0, W), -3.0f, 0.5f, 12.0f, ProEq::cloche, 1000.0f, -6.0f, 1 },
        { "capped at +30", Graphe::xDeFreq (1000.0, W), 20.0f, 0.5f, 24.0f, ProEq::cloche, 1000.0f, 30.0f, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // All cases share one rig: the reset frees band 0, otherwise the second case's band would
        // land on index 1. With the selection cleared too, the check for a chosen band 0 can only
        // pass through the double-click.
        rig.p->remettre();
        rig.p->echelle.store (c.echelle);
        g.zoomDb = c.zoom;
        rig.panel->choisirBande (-1);
        const int before = rig.changes;
        rig.doubleClick ({ c.x, Graphe::yDeDb (c.db, g.getHeight(), c.zoom) });
        const auto& b = rig.band (0);
        ASSERT_TRUE (b.active.load());
        EXPECT_EQ (b.forme.load(), c.forme);
        // 0.4 % is about half a pixel's step on the axis: 4 Hz at 1000 Hz, 88 Hz at 22000.
        EXPECT_NEAR (b.freq.load(), c.freq, c.freq * 0.004f);
        EXPECT_NEAR (b.gain.load(), c.gain, 0.1f);
        // A new Bell is checked for its Q and a new cut for its slope index; the pente column of
        // the Bell rows is not compared.
        if (c.forme == ProEq::cloche)
            EXPECT_FLOAT_EQ (b.q.load(), 1.0f);
        else
            EXPECT_EQ (b.pente.load(), c.pente);
        EXPECT_EQ (rig.panel->bandeChoisie(), 0);
        EXPECT_GT (rig.changes, before);
        EXPECT_EQ (rig.panel->titreBande.getText(), "BAND 1");
    }

    // The next band goes to the lowest free index, here 2 with band 2 (index 1) free.
    g.zoomDb = 12.0f;
    // The last case leaves zoom 24 and scale 0.5 behind, and its Bell still holds band 0.
    rig.p->echelle.store (1.0f);
    rig.set (2, ProEq::cloche, 200.0f);
    rig.doubleClick (rig.at (4000.0, 0.0));
    EXPECT_TRUE (rig.band (1).active.load());
    EXPECT_NEAR (rig.band (1).freq.load(), 4000.0f, 20.0f);
    EXPECT_EQ (rig.panel->bandeChoisie(), 1);
}

TEST_F (ZavAvGraphTest, DoubleClickOnAHandleZeroesItsGainAndAFullEqTakesNoBand)
{
    // Steps of 0.4 octave are about 33 px here, more than twice the 12 px reach of a handle, and
    // the last band ends near 17.6 kHz, still on the axis.
    for (int k = 0; k < ProEq::nbBandes; ++k)
        rig.set (k, ProEq::cloche, (float) (30.0 * std::pow (2.0, k * 0.4)), 4.0f);
    rig.set (5, ProEq::coupeBas, 300.0f, 5.0f);   // a cut keeps a gain it does not use
    rig.open();
    rig.doubleClick (rig.at (rig.band (3).freq.load(), 4.0));
    EXPECT_FLOAT_EQ (rig.band (3).gain.load(), 0.0f);
    EXPECT_NEAR (rig.band (3).freq.load(), (float) (30.0 * std::pow (2.0, 1.2)), 0.01f);
    // The click is on the 0 dB line although the band stores 5 dB: a cut's handle does not rise
    // with its gain.
    rig.doubleClick (rig.at (300.0, 0.0));
    EXPECT_FLOAT_EQ (rig.band (5).gain.load(), 0.0f);

    // All 24 in use: a double-click on empty space changes nothing.
    std::vector<float> freqs;
    for (int k = 0; k < ProEq::nbBandes; ++k)
        freqs.push_back (rig.band (k).freq.load());
    const int changes = rig.changes;
    rig.doubleClick (rig.at (15000.0, -10.0));
    EXPECT_EQ (rig.changes, changes);
    for (int k = 0; k < ProEq::nbBandes; ++k)
        EXPECT_EQ (rig.band (k).freq.load(), freqs[(size_t) k]) << k;
}

TEST_F (ZavAvGraphTest, NearestHandleUnderTwelvePixelsWithTiesToTheLowerBand)
{
    // Two Bells at 1 kHz, at -0.5 and +0.5 dB: their handles lie 7.625 px below and above the middle.
    rig.set (4, ProEq::cloche, 1000.0f, 0.5f);
    rig.set (2, ProEq::cloche, 1000.0f, -0.5f);
    rig.open();
    auto& g = rig.graph();
    ASSERT_EQ (g.getHeight(), 390);
    const float x = g.poignee (2).x, haut = g.poignee (4).y;
    // 0.5 dB is 7.625 px, so the handles sit at 187.375 and 202.625 and y = 195 is exactly
    // halfway. The tie below only exists while this holds.
    ASSERT_FLOAT_EQ (haut, 187.375f);
    EXPECT_EQ (g.bandeSous ({ x, 195.0f }), 2) << "equal distances: the lower index";
    // One pixel up breaks the tie: 6.625 px to band index 4 against 8.625 px to index 2.
    EXPECT_EQ (g.bandeSous ({ x, 194.0f }), 4);
    // The reach is exclusive: 11.9 px still hits, 12.0 px gives -1.
    EXPECT_EQ (g.bandeSous ({ x + 11.9f, haut }), 4);
    EXPECT_EQ (g.bandeSous ({ x + 12.0f, haut }), -1);

    // A click on the tie selects band 3 (index 2); a click on empty space keeps the selection.
    rig.panel->choisirBande (4);
    rig.click ({ x, 195.0f });
    EXPECT_EQ (rig.panel->bandeChoisie(), 2);
    rig.click ({ x + 200.0f, 300.0f });
    EXPECT_EQ (rig.panel->bandeChoisie(), 2);
    // Single clicks on empty space add no band; that takes a double-click.
    EXPECT_FALSE (rig.band (0).active.load());
}

TEST_F (ZavAvGraphTest, DragMovesFrequencyAndGainAndShiftMovesAFraction)
{
    rig.set (0, ProEq::cloche, 1000.0f, 0.0f);
    rig.set (1, ProEq::coupeBas, 100.0f, 3.0f);
    rig.open();
    auto& g = rig.graph();
    const int W = g.getWidth(), H = g.getHeight();
    const auto start = rig.at (1000.0);
    const double x0 = Graphe::xDeFreq (1000.0, W);

    struct Case { const char* what; juce::ModifierKeys keys; double fine; };
    // 60 px to the right take 1000 Hz to about 1646 Hz, and 39 px up add 24 / 390 * 39 = 2.4 dB.
    // With Shift the same drag counts as 9 px and 5.85 px: about 1078 Hz and 0.36 dB.
    for (const auto& c : { Case { "plain", {}, 1.0 }, Case { "shift", juce::ModifierKeys::shiftModifier, 0.15 } })
    {
        SCOPED_TRACE (c.what);
        // start was taken with the handle at 1000 Hz and 0 dB, so the band has to return there or
        // the second drag would miss it.
        rig.band (0).freq.store (1000.0f);
        rig.band (0).gain.store (0.0f);
        rig.drag (start, start + juce::Point<float> (60.0f, -39.0f), c.keys);
        EXPECT_NEAR (rig.band (0).freq.load(), Graphe::freqDeX (x0 + 60.0 * c.fine, W), 0.5);
        EXPECT_NEAR (rig.band (0).gain.load(), 2.0 * 12.0 / H * c.fine * 39.0, 0.01);
        EXPECT_FALSE (g.enGlissement());
        EXPECT_EQ (rig.panel->potFreq.getValue(), (double) rig.band (0).freq.load()) << "the panel follows";
    }

    // A Low Cut moves only in frequency; dragging far left stops at 10 Hz.
    const auto cut = rig.at (100.0);
    // The drag ends 398 px left of the graph and 100 px higher, so it tries both the lower
    // frequency limit and the gain, which must keep its 3 dB.
    rig.drag (cut, { 2.0f - 400.0f, cut.y - 100.0f });
    EXPECT_FLOAT_EQ (rig.band (1).freq.load(), 10.0f);
    EXPECT_FLOAT_EQ (rig.band (1).gain.load(), 3.0f);
    EXPECT_EQ (rig.panel->bandeChoisie(), 1);
    EXPECT_FALSE (rig.panel->potGain.isEnabled());
}

TEST_F (ZavAvGraphTest, WheelChangesQOfTheBandUnderThePointerElseOfTheSelection)
{
    rig.set (0, ProEq::cloche, 200.0f, 0.0f, 1.0f);
    rig.set (1, ProEq::cloche, 5000.0f, 0.0f, 2.0f);
    rig.open();
    ASSERT_EQ (rig.panel->bandeChoisie(), 0);

    // The wheel multiplies Q by exp (1.5 * delta): 0.2 gives 2 * exp (0.3) = 2.70. Equal turns up
    // and down cancel out, which is why the -0.2 below returns to 2.
    rig.wheel (rig.at (5000.0), 0.2f);
    EXPECT_NEAR (rig.band (1).q.load(), 2.0f * std::exp (0.3f), 1e-4f);
    EXPECT_EQ (rig.panel->bandeChoisie(), 1) << "the wheeled band becomes the selection";
    EXPECT_NEAR (rig.panel->potQ.getValue(), 2.0 * std::exp (0.3), 1e-4);

    rig.wheel (rig.at (1000.0, -8.0), -0.2f);   // empty space: the selected band
    EXPECT_NEAR (rig.band (1).q.load(), 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ (rig.band (0).q.load(), 1.0f);

    // 39 * exp (1.5) would be about 175; Q stops at 40.
    rig.band (1).q.store (39.0f);
    rig.wheel (rig.at (5000.0), 1.0f);
    EXPECT_FLOAT_EQ (rig.band (1).q.load(), 40.0f);

    rig.panel->choisirBande (-1);
    const int changes = rig.changes;
    rig.wheel (rig.at (1000.0, -8.0), 0.5f);
    EXPECT_EQ (rig.changes, changes) << "no selection: nothing";
}

TEST_F (ZavAvGraphTest, AltClickDeletesAndTheMenuEditsTheBand)
{
    rig.set (0, ProEq::cloche, 300.0f, 0.0f);
    rig.set (1, ProEq::cloche, 3000.0f, 0.0f);
    rig.open();
    rig.click (rig.at (3000.0));
    ASSERT_EQ (rig.panel->bandeChoisie(), 1);

    // Alt-click on a band that is not selected deletes it and keeps the selection.
    rig.click (rig.at (300.0), juce::ModifierKeys::altModifier);
    EXPECT_FALSE (rig.band (0).active.load());
    EXPECT_EQ (rig.panel->bandeChoisie(), 1);
    // On the selected band: nothing is selected any more.
    rig.click (rig.at (3000.0), juce::ModifierKeys::altModifier);
    EXPECT_FALSE (rig.band (1).active.load());
    EXPECT_EQ (rig.panel->bandeChoisie(), -1);
    EXPECT_EQ (rig.panel->titreBande.getText(), "NO BAND");

    // The band menu, opened by a right-click or a Ctrl-click.
    rig.set (2, ProEq::cloche, 1000.0f, 0.0f);
    // The capture has to exist before the click that opens the menu. It keeps the menu and its
    // callback, so the test can answer with any item id.
    widgettest::MenuCapture capture;
    rig.rightClick (rig.at (1000.0));
    ASSERT_EQ (capture.shown, 1);
    EXPECT_EQ (rig.panel->bandeChoisie(), 2);
    const auto lignes = MenuSeam::lignes (capture.menu).joinIntoString ("\n");
    EXPECT_TRUE (lignes.contains ("BAND 3")) << lignes;
    ASSERT_NE (MenuSeam::trouver (capture.menu, 400), nullptr);
    EXPECT_TRUE (MenuSeam::trouver (capture.menu, 400)->isEnabled) << "Dynamic for a Bell";
    EXPECT_TRUE (MenuSeam::trouver (capture.menu, 100)->isTicked);
    for (juce::PopupMenu::MenuItemIterator it (capture.menu); it.next();)
        if (it.getItem().text == "Slope")
            EXPECT_FALSE (it.getItem().isEnabled) << "Slope only for the cuts";

    // The order matters: item 104 makes the band a High Cut before 205 sets a slope, 403 comes
    // twice to switch the solo on and off, and 0 is a menu dismissed without a choice. 402 deletes
    // the band, so it has to be last.
    struct Step { int id; std::function<bool()> done; };
    const Step steps[] = {
        { 104, [&] { return rig.band (2).forme.load() == ProEq::coupeHaut; } },
        { 205, [&] { return rig.band (2).pente.load() == 5; } },
        { 303, [&] { return rig.band (2).canal.load() == ProEq::canalMilieu; } },
        { 401, [&] { return rig.band (2).bypass.load(); } },
        { 403, [&] { return rig.p->soloBande.load() == 2 && rig.panel->boutonSolo.getToggleState(); } },
        { 403, [&] { return rig.p->soloBande.load() == -1; } },
        { 0, [&] { return rig.band (2).active.load(); } },
        { 402, [&] { return ! rig.band (2).active.load() && rig.panel->bandeChoisie() == -1; } },
    };
    for (const auto& s : steps)
    {
        auto done = capture.done;
        // Each step opens a new menu with a Ctrl-click, except the delete, which answers through
        // the callback of the menu before it.
        if (s.id != 402)
        {
            rig.click (rig.at (1000.0), juce::ModifierKeys::ctrlModifier);
            done = capture.done;
        }
        done (s.id);
        EXPECT_TRUE (s.done()) << s.id;
    }
    // With the band deleted and nothing selected, the shape combo still shows the last shape.
    EXPECT_EQ (rig.panel->choixForme.getSelectedId(), ProEq::coupeHaut + 1);

    // A menu whose graph has gone does nothing.
    rig.set (3, ProEq::cloche, 500.0f, 0.0f);
    rig.rightClick (rig.at (500.0));
    // The callback outlives the graph here, so it must notice that the graph is gone before it
    // touches the band. The bands belong to the rig's EQ and can still be read after close().
    auto late = capture.done;
    rig.close();
    late (402);
    EXPECT_TRUE (rig.band (3).active.load());
}

TEST_F (ZavAvGraphTest, SpectrumPeaksAtTheToneAndFallsByAQuarterOfTheGap)
{
    rig.open();
    auto& g = rig.graph();
    auto& ring = rig.p->tampons.load()->apres;
    auto remplir = [&] (double amplitude)
    {
        for (int i = 0; i < ProEq::tailleTampon; ++i)
            ring.donnees[(size_t) i].store ((float) (amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * i / 48000.0)));
        ring.ecriture.store (123);
    };
    rig.p->fsMoteur.store (48000.0);
    remplir (0.5);
    std::vector<float> s;
    // s starts empty: the first call sizes it to one value per pixel column and reaches the tone's
    // level at once, without a slow rise.
    g.analyseur.calculerSpectre (ring, s, g.getWidth(), 48000.0);
    ASSERT_EQ ((int) s.size(), g.getWidth());
    const auto peak = (int) (std::max_element (s.begin(), s.end()) - s.begin());
    // 1000 Hz lies near column 554. It falls between two bins (bin 85.33 at 11.7 Hz each), so the
    // level below may come out somewhat under -6 dB.
    EXPECT_NEAR (peak, Graphe::xDeFreq (1000.0, g.getWidth()), 3.0);
    // A sine of amplitude 0.5 under a Hann window of 4096: peak 0.5 * 4096 / 4 = 512, / 1024 = -6 dB.
    EXPECT_NEAR (s[(size_t) peak], -6.0, 1.5);
    EXPECT_LT (s[10], -60.0f);

    // Silence: each tick loses a quarter of the gap to -120 (+ tilt).
    const float avant = s[(size_t) peak];
    remplir (0.0);
    g.analyseur.calculerSpectre (ring, s, g.getWidth(), 48000.0);
    // The tilt is 3 dB per octave around 1 kHz, so the floor at the peak is close to -120: one
    // tick takes -6 to about -34.5.
    const double f0 = 10.0 * std::pow (3000.0, peak / (double) g.getWidth());
    const float plancher = (float) (-120.0 + 3.0 * std::log2 (f0 / 1000.0));
    EXPECT_NEAR (s[(size_t) peak], avant + (plancher - avant) * 0.25f, 0.05f);

    // The timer updates the post-EQ spectrum only while the analyser is on, the pre-EQ one only with PRE.
    remplir (0.5);
    g.timerCallback();
    EXPECT_FALSE (g.spectreApres.empty());
    EXPECT_TRUE (g.spectreAvant.empty());
    // triggerClick only posts the click; the message loop has to run before the switch changes.
    rig.panel->boutonAnalyseur.triggerClick();
    guitest::runFor (20);
    EXPECT_FALSE (rig.p->analyseur.load());
    // The ring gets another level after this copy, so a tick that still updated the spectrum would
    // show.
    const auto gele = g.spectreApres;
    remplir (0.1);
    g.timerCallback();
    EXPECT_EQ (g.spectreApres, gele);
}

TEST_F (ZavAvGraphTest, BypassedBandsLeaveTheTotalAndLiveBandsShowTheLiveTotal)
{
    rig.set (0, ProEq::cloche, 1000.0f, 9.0f, 1.0f);
    rig.p->fsMoteur.store (48000.0);
    rig.open();
    auto& g = rig.graph();
    const int W = g.getWidth(), H = g.getHeight();
    // 40 px right of the centre, near 1.4 kHz, the handle does not cover the curves.
    const int x = juce::roundToInt (Graphe::xDeFreq (1000.0, W)) + 40;
    // The expected row comes from the EQ's own filter maths, as the bell is already lower than its
    // peak gain at this column.
    auto yAt = [&] (double gainDb)
    {
        ProEq::Coef c[ProEq::calc::maxSections];
        const int n = ProEq::calc::sections (ProEq::cloche, 1000.0, 1.0, gainDb, 1, 48000.0, c);
        return juce::roundToInt (Graphe::yDeDb (ProEq::calc::reponseDb (c, n, Graphe::freqDeX (x, W), 48000.0), H, 12.0f));
    };
    // The brightest of three pixels around y (the strokes are antialiased).
    auto pixel = [&] (const juce::Image& im, int y)
    {
        auto best = im.getPixelAt (x, y);
        for (int dy : { -1, 1 })
            if (im.getPixelAt (x, y + dy).getBrightness() > best.getBrightness())
                best = im.getPixelAt (x, y + dy);
        return best;
    };
    auto white = [] (juce::Colour c) { return c.getBrightness() > 0.8f && c.getSaturation() < 0.15f; };
    const int yBell = yAt (9.0), yZero = juce::roundToInt (Graphe::yDeDb (0.0, H, 12.0f));
    // The two rows must lie well apart, or the three-pixel search around one could pick up the
    // line at the other.
    ASSERT_LT (yBell, yZero - 20);

    auto image = guitest::paint (g);
    EXPECT_TRUE (white (pixel (image, yBell))) << "the total follows the bell: " << guitest::hex (pixel (image, yBell));
    EXPECT_FALSE (white (pixel (image, yZero)));

    rig.band (0).bypass.store (true);
    image = guitest::paint (g);
    EXPECT_TRUE (white (pixel (image, yZero))) << "bypassed: the total stays flat";
    const auto grey = pixel (image, yBell);
    EXPECT_LT (grey.getSaturation(), 0.15f) << "bypassed band in grey: " << guitest::hex (grey);
    EXPECT_FALSE (white (grey));

    // Dynamic with 6 dB taken off: the light-blue live total runs at the reduced bell.
    rig.band (0).bypass.store (false);
    rig.band (0).dyn.store (true);
    // The stored 9 dB stay as they are; the reduction is kept apart in gainDyn, so the live bell
    // is at 9 - 6 = 3 dB.
    rig.p->gainDyn[0].store (-6.0f);
    image = guitest::paint (g);
    const auto live = pixel (image, yAt (3.0));
    EXPECT_GT (live.getFloatBlue(), live.getFloatRed() + 0.3f) << guitest::hex (live);
    EXPECT_TRUE (white (pixel (image, yBell))) << "the static total keeps the stored gain";
}
