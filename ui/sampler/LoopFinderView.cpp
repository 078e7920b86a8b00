/*
 * Carries out the loop finder's edits. Most controls change values held by the window, and
 * commitLoop or applySampleRangeEdit writes them to the engine under the current sample index.
 * loadZone works the other way and copies the engine's values into the window, so it has to follow
 * an edit that moves frames, such as a trim. Listening goes through one number in the engine,
 * auditionRequest: a sample index asks for that sample's loop and -1 ends it. The search and the
 * external editor are followed by a poll in frameTick, while drawing, layout and gestures are left
 * to helper objects.
 */
#include "ui/sampler/LoopFinderView.h"
#include "engines/sampler/ZoneFieldRows.h"
#include "engines/sampler/LoopSearch.h"
#include "engines/sampler/SampleEdits.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/SliderBinding.h"
#include "ui/style/Palette.h"

namespace
{
// Paired by index with stepDeltas: entry 0 shows "-1k" and moves by -1000, entry 5 shows "+10" and
// moves by 10. The captions also end the buttons' names, as in "startStep+10", so changing one
// renames a control.
const char* const stepCaptions[] = { "-1k", "-100", "-10", "-1", "+1", "+10", "+100", "+1k" };
constexpr int stepDeltas[] = { -1000, -100, -10, -1, 1, 10, 100, 1000 };
// Looked up with the id of cyclesBox less 1: id 1 (Free) gives 0, id 5 ("8 cyc") gives 8. Its
// order has to match the item list of that box.
constexpr int cycleChoices[] = { 0, 2, 3, 4, 8 };

// A default juce::Colour is transparent, so a caller that leaves out `on` or `textOn` keeps the
// button's present colour for that state. Only buttons that toggle pass them.
void colourButton (juce::TextButton& b, juce::Colour text, juce::Colour on = {}, juce::Colour textOn = {})
{
    b.setColour (juce::TextButton::buttonColourId, DS::BG1);
    b.setColour (juce::TextButton::textColourOffId, text);
    if (! on.isTransparent()) b.setColour (juce::TextButton::buttonOnColourId, on);
    if (! textOn.isTransparent()) b.setColour (juce::TextButton::textColourOnId, textOn);
}
} // namespace

LoopFinderView::LoopFinderView (SamplerEngine& e) : engine (&e)
{
    setName ("loopFinder");
    setOpaque (true);   // paint() covers the whole area: the page under it is not painted
    buildControls();
    // Called by hand because the controls get their colours only there.
    lookAndFeelChanged();
    // A new component starts hidden, so no poll is wanted yet; showing the window asks again
    // through visibilityChanged.
    followPoll();
}

// Must be called when either condition may have become true, as visibilityChanged and startSearch
// do. The end of a search is noticed in frameTick instead.
void LoopFinderView::followPoll()
{
    PollTicker::follow (*this, isVisible() || isSearching(), 100);
}

void LoopFinderView::lookAndFeelChanged()
{
    // The style's palette, read again on every style change.
    for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId, juce::TextButton::textColourOffId })
        closeButton.setColour (id, juce::Colours::transparentBlack);
    for (auto* row : { &startSteppers, &endSteppers })
        for (auto& b : *row)
            colourButton (b, DS::TEXT_MID);
    // Colours written as literals stay the same under every style; those from DS follow the
    // palette.
    colourButton (startSnapButton, juce::Colour (0xff4ade80));
    colourButton (endSnapButton, juce::Colour (0xfff72585));
    colourButton (sampleStartSnapButton, juce::Colours::white);
    colourButton (sampleEndSnapButton, juce::Colour (0xffb0b8c8));
    colourButton (loopButton, DS::TEXT_MID, juce::Colour (0xff1f7a4a), juce::Colour (0xff4ade80));
    colourButton (lockButton, DS::TEXT_MID, DS::ACCENT_DIM, DS::TEXT_HI);
    colourButton (playLoopButton, DS::TEXT_MID, juce::Colour (0xff1f7a4a), juce::Colour (0xff0a0e18));
    colourButton (autoFindButton, DS::ACCENT);
    colourButton (trimLoopButton, juce::Colour (0xfff72585));
    for (auto* b : { &loopViewButton, &dcFixButton, &normalizeButton, &fitButton, &reloadButton, &openExternalButton, &setEditorButton })
        colourButton (*b, DS::TEXT_MID);
    for (auto* box : { &curveBox, &cyclesBox })
    {
        box->setColour (juce::ComboBox::backgroundColourId, DS::BG1);
        box->setColour (juce::ComboBox::textColourId, DS::ACCENT);
        box->setColour (juce::ComboBox::outlineColourId, DS::BORDER);
    }
    crossfadeKnob.setColour (juce::Slider::rotarySliderFillColourId, DS::ACCENT);
    crossfadeKnob.setColour (juce::Slider::rotarySliderOutlineColourId, DS::BG0);
    crossfadeKnob.setColour (juce::Slider::thumbColourId, DS::ACCENT);
    crossfadeKnob.setColour (juce::Slider::textBoxTextColourId, DS::TEXT_MID);
    crossfadeKnob.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    crossfadeKnob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    applyToAllButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff2a1a10));
    applyToAllButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffe8a840));
    repaint();
}

// Writes to the engine, so the engine has to outlive the window. The request is withdrawn here
// because no control would be left to end the audition.
LoopFinderView::~LoopFinderView()
{
    autoFind.search.stop();
    engine->auditionRequest.exchange (-1);
}

// Follow this with loadZone: the sample index and the loop values still come from the former
// layer, and an edit made before then would write them to the new engine.
void LoopFinderView::setEngine (SamplerEngine& e, int number)
{
    layerNumber = number;
    // The number is stored before this test, so it is updated even when the engine stays the same.
    if (engine == &e) return;
    // Has to reach the old engine before the pointer moves, or that layer would keep its request
    // while the window only speaks to the new one.
    engine->auditionRequest.exchange (-1);
    engine = &e;
    drawing.forgetPeaks();
    repaint();
}

void LoopFinderView::buildControls()
{
    const auto add = [this] (juce::Component& c, const juce::String& name)
    {
        c.setName (name);
        addAndMakeVisible (c);
    };
    add (closeButton, "closeButton");
    closeButton.onClick = [this] { closeWindow(); };

    for (int i = 0; i < 8; ++i)
        for (auto [row, start] : { std::pair { &startSteppers, true }, { &endSteppers, false } })
        {
            auto& b = (*row)[(size_t) i];
            b.setButtonText (stepCaptions[i]);
            add (b, juce::String (start ? "startStep" : "endStep") + stepCaptions[i]);
            b.setTriggeredOnMouseDown (true);
            b.setRepeatSpeed (350, 60);   // held: once at once, after 350 ms, then every 60 ms
            // `start` is a structured binding, which a C++17 lambda cannot capture by name, hence
            // the copy in the capture. The delta is copied too, as `i` is gone when the button is
            // pressed.
            b.onClick = [this, start = start, d = stepDeltas[i]] { start ? adjustStart (d) : adjustEnd (d); };
        }

    // The first two move the loop points and end in commitLoop; the last two move the played range
    // and end in applySampleRangeEdit.
    const struct { juce::TextButton* b; const char* name; const char* tip; std::function<void()> act; } snaps[] = {
        { &startSnapButton, "startSnapButton", "Snap start to nearest zero crossing", [this] { snapToZero (true); } },
        { &endSnapButton, "endSnapButton", "Snap end to nearest zero crossing", [this] { snapToZero (false); } },
        { &sampleStartSnapButton, "sampleStartSnapButton", "Snap Start Sample to nearest zero crossing",
          [this] { snapSampleToZero (true); } },
        { &sampleEndSnapButton, "sampleEndSnapButton", "Snap End Sample to nearest zero crossing",
          [this] { snapSampleToZero (false); } } };
    for (const auto& s : snaps)
    {
        add (*s.b, s.name);
        s.b->setTooltip (s.tip);
        s.b->onClick = s.act;
    }

    add (loopButton, "loopButton");
    loopButton.setClickingTogglesState (true);
    loopButton.setToggleState (loopOn, juce::dontSendNotification);
    loopButton.setTooltip ("Enable/disable looping for this sample");
    loopButton.onClick = [this]
    {
        // The button has already flipped its state when onClick runs, so this reads the new one.
        loopOn = loopButton.getToggleState();
        commitLoop();
    };
    add (loopViewButton, "loopViewButton");
    loopViewButton.setTooltip ("Zoom en plein ecran sur la region de boucle (horizontal + vertical)");
    loopViewButton.onClick = [this] { frameLoop(); };
    add (lockButton, "lockButton");
    lockButton.setClickingTogglesState (true);
    lockButton.setTooltip ("Verrouille la longueur de la boucle : glisser dans la zone la deplace sans la redimensionner");
    lockButton.onClick = [this] { lockLength = lockButton.getToggleState(); };
    add (autoFindButton, "autoFindButton");
    autoFindButton.onClick = [this] { startSearch(); };
    playLoopButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xb6 PLAY LOOP")));
    add (playLoopButton, "playLoopButton");
    playLoopButton.setClickingTogglesState (true);
    playLoopButton.setTooltip ("Ecoute la boucle en continu (crossfade inclus) pendant l'edition");
    playLoopButton.onClick = [this] { setAudition (playLoopButton.getToggleState()); };

    add (curveBox, "curveBox");
    // Ids start at 1 because a ComboBox uses 0 for no selection. The engine's curve number is
    // therefore the id less 1: "Linear" has id 2 and is sent as 1.
    curveBox.addItemList ({ "Eq-Power", "Linear", "S-Curve" }, 1);
    curveBox.setSelectedId (1, juce::dontSendNotification);
    curveBox.setTooltip ("Courbe de crossfade de la boucle");
    curveBox.onChange = [this]
    {
        if (sampleIndex >= 0)
            engine->setLoopXfadeCurve (sampleIndex, curveBox.getSelectedId() - 1);
        quality = computeQuality();
        repaint();
    };
    add (cyclesBox, "cyclesBox");
    cyclesBox.addItemList ({ "Free", "2 cyc", "3 cyc", "4 cyc", "8 cyc" }, 1);
    cyclesBox.setSelectedId (1, juce::dontSendNotification);
    cyclesBox.setTooltip ("Auto Find : boucle libre, ou verrouillee a un nombre exact de cycles de la periode detectee");
    cyclesBox.onChange = [this]
    {
        const int id = cyclesBox.getSelectedId();
        // The range test covers id 0, no selection, which falls back to a free loop instead of
        // reading before the table.
        autoFind.cycleCount = id >= 1 && id <= 5 ? cycleChoices[id - 1] : 0;
    };

    const auto action = [&] (juce::TextButton& b, const char* name, std::function<void()> act)
    {
        add (b, name);
        b.onClick = std::move (act);
    };
    action (dcFixButton, "dcFixButton", [this]
    {
        if (sampleIndex < 0) return;
        engine->processDCOffset (sampleIndex, 0, -1);
        afterAudioEdit();
    });
    action (normalizeButton, "normalizeButton", [this]
    {
        if (sampleIndex < 0) return;
        engine->processNormalize (sampleIndex, 0, -1);
        afterAudioEdit();
    });
    action (trimLoopButton, "trimLoopButton", [this]
    {
        if (sampleIndex < 0) return;
        engine->processTrim (sampleIndex, loopStart, loopEnd);
        // The trim cuts the audio to the loop, so the points held here belong to the former frames
        // and are read back. loadZone also drops the peaks, recomputes the quality and renews the
        // audition, so afterAudioEdit is not needed.
        loadZone (sampleIndex);
        // The zoom is stored in frames of the audio before the trim and would frame the wrong
        // part.
        view = {};
        repaint();
    });
    action (fitButton, "fitButton", [this]
    {
        view = {};
        repaint();
    });

    reloadButton.setButtonText (juce::String (juce::CharPointer_UTF8 ("\xe2\x86\xbb RELOAD")));
    const struct { juce::TextButton* b; const char* name; const char* tip; std::function<void()> act; } outside[] = {
        { &reloadButton, "reloadButton", "Reload sample from disk after editing in external app", [this] { editorLink.reloadShownSample(); } },
        { &openExternalButton, "openExternalButton", "Open sample in external audio editor", [this] { editorLink.openShownSample(); } },
        { &setEditorButton, "setEditorButton", "Choose which application to use for external editing",
          [this] { editorLink.chooseEditor(); } } };
    for (const auto& o : outside)
    {
        add (*o.b, o.name);
        o.b->setTooltip (o.tip);
        o.b->onClick = o.act;
    }

    add (crossfadeKnob, "crossfadeKnob");
    crossfadeKnob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    crossfadeKnob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 14);
    // The knob shows the shown sample's crossfade: each move goes to the sample's loop edit, as
    // the loop points do.
    KnobOptions crossfade;
    crossfade.edit = false;
    // The value passed in is ignored, since commitLoop reads the knob itself along with the loop
    // points.
    crossfade.onValue = [this] (double) {
        commitLoop();
        return true;
    };
    bindSlider (crossfadeKnob, { ZoneFieldRows::loopCrossfade, {}, {}, nullptr }, {}, std::move (crossfade));
    crossfadeKnob.setValue (ZoneFieldRows::loopCrossfade.defaultValue, juce::dontSendNotification);

    add (applyToAllButton, "applyToAllButton");
    applyToAllButton.setTooltip ("Applique cette longueur + courbe de X-FADE a TOUS les samples de ce layer (crossfade global apres import SF2)");
    applyToAllButton.onClick = [this] { applyCrossfadeToAll(); };
}

// The entry must also carry its own position as its index, so a list that no longer matches gives
// null rather than another sample. With 3 entries, index 3 gives null too. The pointer leads into
// the engine's list: fetch it again after an engine call instead of keeping it.
const LoadedSample* LoopFinderView::shownSample() const
{
    const auto& list = engine->layerSamples;
    if (sampleIndex < 0 || sampleIndex >= (int) list.size() || list[(size_t) sampleIndex].index != sampleIndex)
        return nullptr;
    return &list[(size_t) sampleIndex];
}

// `frames` is written in each case, 0 without a sample, so callers that need only the length may
// ignore the pointer. A non-null result means at least one frame.
const float* LoopFinderView::shownFrames (int& frames) const
{
    const auto* s = shownSample();
    frames = s != nullptr ? s->audio.getNumSamples() : 0;
    return s != nullptr && frames > 0 && s->audio.getNumChannels() > 0 ? s->audio.getReadPointer (0) : nullptr;
}

// Stops the search first, as its result would belong to the sample shown before. If the engine has
// no such sample, the loop and range values keep their former contents. Controls are set without
// notification, so that loading does not write an edit back to the engine.
void LoopFinderView::loadZone (int sample)
{
    autoFind.search.stop();
    sampleIndex = sample;
    autoFind.refusedNote.clear();
    if (const auto* s = shownSample())
    {
        const int frames = s->audio.getNumSamples();
        loopStart = s->loopStart;
        loopEnd = s->loopEnd;
        sampleStart = s->smpStart;
        // A stored end of 0 or less stands for the end of the audio: with 48000 frames, 0 becomes
        // 48000.
        sampleEnd = s->smpEnd > 0 ? (int) s->smpEnd : frames;
        crossfadeKnob.setValue (s->xfadeLen, juce::dontSendNotification);
        // Limits the stored curve to 0..2 before adding 1 for the box's id; a stored 5 would show
        // as id 3, "S-Curve".
        curveBox.setSelectedId (juce::jlimit (0, 2, (int) s->xfadeCurve) + 1, juce::dontSendNotification);
        loopOn = s->hasLoop;
        loopButton.setToggleState (loopOn, juce::dontSendNotification);
    }
    drawing.forgetPeaks();
    quality = computeQuality();
    // Moves a running audition to the new sample. The button's state decides, so one switched on
    // while no sample was shown starts to play here.
    if (playLoopButton.getToggleState() && sampleIndex >= 0)
        engine->auditionRequest.exchange (sampleIndex);
    repaint();
}

// The common end of the loop edits: steppers, snaps, the LOOP button and the crossfade knob. It
// sends the start, end, crossfade and on state together, so set the members before calling it.
// Without a sample only the quality and the picture are renewed.
void LoopFinderView::commitLoop()
{
    if (sampleIndex >= 0)
        engine->setLoopEdit (sampleIndex, loopStart, loopEnd, (int) crossfadeKnob.getValue(), loopOn);
    quality = computeQuality();
    repaint();
}

// Judges the first channel at the two loop points only; crossfade length and curve do not enter.
// Without audio it passes a null pointer and a length of 0, which loopQuality has to accept.
float LoopFinderView::computeQuality() const
{
    int frames = 0;
    const float* x = shownFrames (frames);
    return LoopSearch::loopQuality (x, frames, loopStart, loopEnd);
}

void LoopFinderView::adjustStart (int delta)
{
    if (shownSample() == nullptr) return;
    loopStart = LoopEditMath::stepLoopStart (loopStart, loopEnd, delta);
    commitLoop();
}

void LoopFinderView::adjustEnd (int delta)
{
    const auto* s = shownSample();
    if (s == nullptr) return;
    loopEnd = LoopEditMath::stepLoopEnd (loopStart, loopEnd, delta, s->audio.getNumSamples());
    commitLoop();
}

// Const although it moves a point: the caller passes its own member by reference. True means the
// sample has audio, even if the point was already in place; on false the point is untouched and
// callers write nothing.
bool LoopFinderView::snapPoint (int& point) const
{
    int frames = 0;
    const float* x = shownFrames (frames);
    if (x == nullptr) return false;
    point = LoopEditMath::snapToZero (x, frames, point);
    return true;
}

void LoopFinderView::snapToZero (bool start)
{
    if (snapPoint (start ? loopStart : loopEnd))
        commitLoop();
}

void LoopFinderView::snapSampleToZero (bool start)
{
    if (snapPoint (start ? sampleStart : sampleEnd))
        applySampleRangeEdit();
}

// Leaves the quality alone, since it depends on the loop points and not on the played range. An
// audition that is on is requested again so that it follows the new range.
void LoopFinderView::applySampleRangeEdit()
{
    if (sampleIndex < 0) return;
    engine->setSampleRange (sampleIndex, sampleStart, sampleEnd);
    if (playLoopButton.getToggleState())
        engine->auditionRequest.exchange (sampleIndex);
    repaint();
}

// For edits that keep the frames in place, such as normalizing or a fade. The loop points and
// range are not read back, so an edit that changes the length needs loadZone. Callers check
// beforehand that a sample is shown.
void LoopFinderView::afterAudioEdit()
{
    drawing.forgetPeaks();
    quality = computeQuality();
    if (playLoopButton.getToggleState())
        engine->auditionRequest.exchange (sampleIndex);
    repaint();
}

void LoopFinderView::frameLoop()
{
    int frames = 0;
    const float* x = shownFrames (frames);
    // Changes `view` by reference and answers whether there is something new to draw.
    if (LoopEditMath::frameLoop (x, frames, loopStart, loopEnd, view))
        repaint();
}

int LoopFinderView::applyCrossfadeToAll()
{
    const int xf = (int) crossfadeKnob.getValue();
    const int count = SampleEdits::setCrossfadeOfAllLoops (*engine, xf, curveBox.getSelectedId());
    quality = computeQuality();
    repaint();
    Dialogs::get().information ("X-FADE global applique",
                                count > 0 ? juce::String (count) + " sample(s) avec boucle mis a jour (" + juce::String (xf) + " smp)."
                                          : juce::String ("Aucun sample boucle trouve dans ce layer."));
    return count;
}

void LoopFinderView::fade (bool fadeIn)
{
    if (shownSample() == nullptr) return;
    SampleEdits::processFade (*engine, sampleIndex, sampleStart, sampleEnd, fadeIn);
    afterAudioEdit();
}

// Polling is asked for only after the search has started, because followPoll looks at isSearching.
void LoopFinderView::startSearch()
{
    if (autoFind.start())
        followPoll();
}

// Collects before it tests whether to leave, so a search that ended behind a hidden window still
// delivers its result. Leaving happens here because the end of a search calls nothing else in this
// class.
bool LoopFinderView::frameTick()
{
    const bool drew = autoFind.collect();
    editorLink.poll();
    if (! isVisible() && ! isSearching())
        PollTicker::leave (*this);
    return drew;
}

// Without a sample this sends -1 even when switched on; the button stays down, and loadZone makes
// the request later.
void LoopFinderView::setAudition (bool on)
{
    engine->auditionRequest.exchange (on && sampleIndex >= 0 ? sampleIndex : -1);
}

void LoopFinderView::closeWindow()
{
    engine->auditionRequest.exchange (-1);
    playLoopButton.setToggleState (false, juce::dontSendNotification);
    // Comes last, when the audition is already ended and the button is up, so the owner may act on
    // the window at once.
    if (onClose) onClose();
}

void LoopFinderView::mouseDown (const juce::MouseEvent& e) { gestures.mouseDown (e); }
void LoopFinderView::mouseDrag (const juce::MouseEvent& e) { gestures.mouseDrag (e); }
void LoopFinderView::mouseUp (const juce::MouseEvent&) { gestures.mouseUp(); }
void LoopFinderView::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w) { gestures.mouseWheelMove (e, w); }

// Runs on showing and on hiding. followPoll comes before the return so that both are handled; a
// hidden window keeps its poll while a search runs. Hiding also ends the audition, however the
// window was hidden.
void LoopFinderView::visibilityChanged()
{
    followPoll();
    if (isVisible()) return;
    engine->auditionRequest.exchange (-1);
    playLoopButton.setToggleState (false, juce::dontSendNotification);
}

void LoopFinderView::resized()
{
    layout.place (*this);
}

// A view length of 0 or less means the whole sample, with a span of at least 1 to avoid dividing
// by zero. With a view from 1000 over 4000 frames and a rect at x 10, 400 wide, frame 3000 lands
// at 10 + 2000 / 4000 * 400 = 210. Frames outside the view give an x outside the rect.
float LoopFinderView::frameToX (double f, juce::Rectangle<int> rect) const
{
    int frames = 0;
    shownFrames (frames);
    const double span = view.length > 0.0 ? view.length : (frames < 2 ? 1.0 : frames);
    const double origin = view.length > 0.0 ? view.start : 0.0;
    return (float) (rect.getX() + (f - origin) / span * rect.getWidth());
}

// The inverse of frameToX, so both must choose span and origin alike: in that example x 210 gives
// 200 / 400 * 4000 + 1000 = 3000. The result is cut to a whole frame and may lie outside the
// sample, so callers limit it.
int LoopFinderView::xToFrame (float x, juce::Rectangle<int> rect) const
{
    int frames = 0;
    shownFrames (frames);
    const double span = view.length > 0.0 ? view.length : (frames < 2 ? 1.0 : frames);
    const double origin = view.length > 0.0 ? view.start : 0.0;
    return (int) ((x - rect.getX()) / juce::jmax (1, rect.getWidth()) * span + origin);
}

void LoopFinderView::paint (juce::Graphics& g)
{
    drawing.paint (g);
}
