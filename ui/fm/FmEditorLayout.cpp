/*
 * Turns the editor's size into bounds for its controls and into the rectangles the paint code
 * fills with captions and notes, then refreshes the page when watched engine values move. The body
 * has three columns: the bank hangs from the left edge, the LFO and play cards from the right
 * edge, and the algorithm and operator cards take what is left. Some lines read bounds set just
 * above them, so their order matters. tick() compares the engine with the values it last stored
 * and reports whether it refreshed anything.
 */
#include "ui/fm/FmEditor.h"
#include "engines/fm/FmEngine.h"

void FmEditor::resized()
{
    const int W = getWidth(), H = getHeight();
    const int band = juce::jlimit (0, 48, H);
    // Narrower than the body, the bank column gives up to 110 units (the columns right of it move
    // left by as much and keep their widths); narrower still, the page scrolls sideways.
    const int d = juce::jlimit (0, largeurCorps - largeurMinimale, largeurCorps - W);
    const int Wc = std::max (W, largeurMinimale);
    // Q stops growing at 1468 and fixes where the envelope ends and the level column starts. Past
    // that the level column takes the extra width: at Wc = 1600 the keyboard view is 360 wide
    // instead of 228.
    const int Q = std::min (Wc, 1468);
    const int c = 316 - d;   // the left edge of the middle column
    const int I = (H - 72) / 2;

    // Header: slots taken from the left of the strip, each control centred in its slot.
    {
        int left = 8;
        const int right = 8 + std::max (W - 16, 0);
        const auto slot = [&] (juce::Component* c, int want, int w, int h)
        {
            // A slot never takes more than what is left of the strip, but the control keeps its
            // full size, so when room runs out it overlaps its neighbours instead of shrinking.
            const int s = std::min (want, std::max (right - left, 0));
            if (c != nullptr)
                c->setBounds (left + (s - w) / 2, (band - h) / 2, w, h);
            left += s;
        };
        slot (&fmTab, 60, 60, 26);
        slot (nullptr, 4, 0, 0);
        slot (&fxTab, 52, 52, 26);
        slot (nullptr, 14, 0, 0);
        slot (&onButton, 52, 52, 26);
        slot (nullptr, 14, 0, 0);
        const int reste = std::max (right - left, 0);
        // At 440 half the remaining room is exactly 220, so the bar's width does not jump at the
        // threshold. W = 700 leaves 488 and gives 244.
        const int P = reste >= 440 ? std::min (reste / 2, 380) : 220;
        slot (&presetBar, P, P, 32);
        slot (nullptr, 14, 0, 0);
        headerTextArea = { left, 0, std::max (right - left, 0), band };
    }

    fxEditor.setBounds (8, 56, std::max (W - 16, 0), std::max (H - 64, 0));

    bankCardArea = { 8, 56, 280 - d, std::max (H - 64, 0) };
    // A narrowed bank card has no room for LOAD .SYX beside its title: the button takes a row of
    // its own under it.
    const int listTop = d > 0 ? 116 : 86;
    // paintStill() reads this button's y to decide whether the card title must stop short of it,
    // so the position beside the title has to stay above 86.
    loadSyxButton.setBounds (d > 0 ? juce::Rectangle<int> (16, 86, 264 - d, 24) : juce::Rectangle<int> (170, 59, 108, 24));
    bankScroller.setBounds (8, listTop, 280 - d, std::max (H - listTop - 8, 0));
    // The list takes its width and its minimum height from the scroller, so the scroller must be
    // placed first.
    bankList.setSize (bankScroller.getMaximumVisibleWidth(), std::max (bankList.hauteurVoulue(), bankScroller.getHeight()));

    algoCardArea = { c, 56, Wc - 316 - c, std::max (I, 0) };
    prevAlgoButton.setBounds (c + 120, 59, 24, 24);
    algoNumberArea = { c + 148, 59, 34, 24 };
    nextAlgoButton.setBounds (c + 186, 59, 24, 24);
    allAlgosButton.setBounds (c + 216, 59, 72, 24);
    opMap.setBounds (c + 12, 96, Wc - 586 - c, std::max (I - 50, 0));
    feedbackPot.setBounds (Wc - 558, 96, 64, 94);
    transposePot.setBounds (Wc - 482, 96, 64, 94);
    syncButton.setBounds (Wc - 398, 130, 48, 24);
    readCaptionArea = { Wc - 558, 204, 230, 16 };
    legendArea = { Wc - 558, 226, 230, 170 };

    opCardArea = { c, I + 64, Wc - 316 - c, std::max (I, 0) };
    for (int k = 0; k < 6; ++k)
        opCards[(size_t) k].setBounds (c + 24 + 68 * k, I + 67, 64, 24);
    rolePillArea = { c + 438, I + 69, 116, 20 };
    opOnButton.setBounds (Wc - 372, I + 67, 44, 24);
    // Paste and copy are chained leftwards from the ON button with gaps of 6, so each comes after
    // the button it reads.
    pasteButton.setBounds (opOnButton.getX() - 68, I + 67, 62, 24);
    copyButton.setBounds (pasteButton.getX() - 64, I + 67, 58, 24);
    pitchCaptionArea = { c + 12, I + 102, 196, 16 };
    ratioButton.setBounds (c + 12, I + 120, 98, 24);
    fixedButton.setBounds (c + 110, I + 120, 98, 24);
    readoutArea = { c + 12, I + 148, 196, 34 };
    readoutNoteArea = { c + 12, I + 182, 196, 16 };
    for (auto& page : opPages)
    {
        page->coarsePot.setBounds (c + 10, I + 204, 64, 94);
        page->finePot.setBounds (c + 76, I + 204, 64, 94);
        page->detunePot.setBounds (c + 142, I + 204, 64, 94);
        page->rateScalingPot.setBounds (c + 10, I + 330, 64, 94);
        page->levelPot.setBounds (Q - 560, I + 116, 64, 94);
        page->velocityPot.setBounds (Q - 494, I + 116, 64, 94);
    }
    moreCaptionArea = { c + 12, I + 310, 196, 16 };
    tremoloLabelArea = { c + 82, I + 346, 126, 14 };
    for (int k = 0; k < 4; ++k)
        amsButtons[(size_t) k].setBounds (c + 82 + 31 * k, I + 362, 31, 24);
    tremoloNoteArea = { c + 82, I + 392, 140, 44 };
    envCaptionArea = { c + 232, I + 102, Q - 812 - c, 16 };
    opEnvView.setBounds (c + 232, I + 120, Q - 812 - c, 196);
    // U is the share of one envelope stage. With Q = 1468 and c = 316 it is 73, which makes each
    // field 69 wide with 4 between fields.
    const int U = (Q - 860 - c) / 4;
    for (int k = 0; k < 4; ++k)
    {
        rateNumbers[(size_t) k].setBounds (c + 280 + U * k, I + 340, U - 4, 24);
        levelNumbers[(size_t) k].setBounds (c + 280 + U * k, I + 370, U - 4, 24);
    }
    envNoteArea = { c + 232, I + 400, Q - 792 - c, 16 };
    levelCaptionArea = { Q - 556, I + 102, Wc - Q + 228, 16 };
    levelNoteArea = { Q - 422, I + 124, Wc - Q + 94, 80 };
    scalingCaptionArea = { Q - 556, I + 220, Wc - Q + 228, 16 };
    keyView.setBounds (Q - 556, I + 240, Wc - Q + 228, 86);
    curveLNumber.setBounds (Q - 516, I + 340, 66, 24);
    depthLNumber.setBounds (Q - 446, I + 340, 44, 24);
    curveRNumber.setBounds (Q - 516, I + 370, 66, 24);
    depthRNumber.setBounds (Q - 446, I + 370, 44, 24);
    breakNumber.setBounds (Wc - 392, I + 356, 64, 24);
    scalingNoteArea = { Q - 556, I + 400, Wc - Q + 228, 16 };
    ghostLayer.setBounds (0, 0, W, H);
    // Ghosts copy the bounds of the number fields, rates in 0 to 3 and levels in 4 to 7, so this
    // loop must stay after the one that places those fields.
    for (auto& page : opPages)
        for (int k = 0; k < 4; ++k)
        {
            page->ghosts[k].setBounds (rateNumbers[(size_t) k].getBounds());
            page->ghosts[4 + k].setBounds (levelNumbers[(size_t) k].getBounds());
        }

    lfoCardArea = { Wc - 288, 56, 280, std::max (I, 0) };
    lfoTab.setBounds (Wc - 264, 59, 46, 24);
    pitchTab.setBounds (Wc - 212, 59, 90, 24);
    waveCaptionArea = { Wc - 276, 94, 256, 16 };
    // Six buttons of 38 across 256 need steps of 43.6, so the rounded steps alternate between 44
    // and 43 and the last button ends exactly at Wc - 20.
    const int xs[6] { Wc - 276, Wc - 232, Wc - 189, Wc - 145, Wc - 102, Wc - 58 };
    for (int k = 0; k < 6; ++k)
        waveButtons[(size_t) k].setBounds (xs[k], 112, 38, 24);
    lfoView.setBounds (Wc - 276, 146, 256, 70);
    speedPot.setBounds (Wc - 276, 224, 64, 94);
    delayPot.setBounds (Wc - 212, 224, 64, 94);
    vibratoPot.setBounds (Wc - 148, 224, 64, 94);
    tremoloPot.setBounds (Wc - 84, 224, 64, 94);
    vibRangePot.setBounds (Wc - 276, 324, 64, 94);
    lfoSyncButton.setBounds (Wc - 184, 358, 48, 24);
    lfoNoteArea = { Wc - 112, 334, 96, 66 };   // 8 px in from the card's right border
    pitchEnvCaptionArea = { Wc - 276, 94, 256, 16 };
    pitchEnvView.setBounds (Wc - 276, 112, 256, 170);
    for (int k = 0; k < 4; ++k)
    {
        pitchRateNumbers[(size_t) k].setBounds (Wc - 232 + 53 * k, 306, 49, 24);
        pitchLevelNumbers[(size_t) k].setBounds (Wc - 232 + 53 * k, 336, 49, 24);
    }
    pitchEnvNoteArea = { Wc - 276, 370, 256, 50 };

    // Three sets of controls get overlapping bounds in this card, and paintStill() picks the
    // captions that go with one of them from cardPage.
    playCardArea = { Wc - 288, I + 64, 280, std::max (I, 0) };
    mpeTab.setBounds (Wc - 264, I + 67, 46, 24);
    playTab.setBounds (Wc - 212, I + 67, 52, 24);
    outputTab.setBounds (Wc - 154, I + 67, 70, 24);
    pressBrightSlider.setBounds (Wc - 256, I + 104, 236, 53);
    pressVibSlider.setBounds (Wc - 256, I + 166, 236, 53);
    slideSlider.setBounds (Wc - 256, I + 228, 236, 53);
    slideDestNumber.setBounds (Wc - 210, I + 224, 96, 20);
    mpeCaptionArea = { Wc - 276, I + 300, 256, 16 };
    mpeNoteArea = { Wc - 276, I + 320, 256, 120 };
    voicesCaptionArea = { Wc - 276, I + 102, 256, 16 };
    polyButton.setBounds (Wc - 276, I + 120, 86, 24);
    monoButton.setBounds (Wc - 190, I + 120, 85, 24);
    legatoButton.setBounds (Wc - 105, I + 120, 85, 24);
    glidePot.setBounds (Wc - 276, I + 160, 64, 94);
    bendPot.setBounds (Wc - 200, I + 160, 64, 94);
    playTransposePot.setBounds (Wc - 124, I + 160, 64, 94);
    voicesNoteArea = { Wc - 276, I + 270, 256, 40 };
    filterCaptionArea = { Wc - 276, I + 102, 256, 16 };
    for (int k = 0; k < 4; ++k)
        filterButtons[(size_t) k].setBounds (Wc - 276 + 64 * k, I + 120, 64, 24);
    cutoffPot.setBounds (Wc - 276, I + 152, 64, 94);
    resoPot.setBounds (Wc - 212, I + 152, 64, 94);
    filterNoteArea = { Wc - 136, I + 168, 116, 60 };
    outputCaptionArea = { Wc - 276, I + 256, 256, 16 };
    levelFader.setBounds (Wc - 276, I + 276, 52, 168);
    meter.setBounds (Wc - 214, I + 276, 194, 168);
}

//==============================================================================
bool FmEditor::frameTick() { return tick(); }

bool FmEditor::tick()
{
    // A hidden editor leaves the stored values alone, so changes made meanwhile are found on the
    // first tick after it shows again.
    if (! isShowing())
        return false;
    bool fait = false;
    int mask = 0;
    // Each bit tells whether one of eight consecutive parameters of the selected operator has a
    // modulation amount. Operators are 22 entries apart, so index 2 checks 82 to 89, and selecting
    // another operator can change the mask by itself.
    for (int k = 0; k < 8; ++k)
        if (ModulatableSlider::hasAnyAmount (engine.params.mods[(size_t) (38 + 22 * selectedOp + k)]))
            mask |= 1 << k;
    if (mask != lastModMask)
    {
        lastModMask = mask;
        repeindreNombres();
        fait = true;
    }
    const int a = algoCourant();
    const bool e = engine.params.get (FmIdx::enabled) > 0.5f;
    const int v = engine.voixChoisie;
    // Returning fait keeps a number repaint from above reported even when nothing else moved.
    if (a == lastAlgo && e == lastEnabled && v == lastVoice)
        return fait;
    lastAlgo = a;
    lastEnabled = e;
    lastVoice = v;
    // The button is following the parameter here, so its listeners are not told and cannot take
    // the refresh for a click.
    onButton.setToggleState (e, juce::dontSendNotification);
    majEtat();
    return true;
}
