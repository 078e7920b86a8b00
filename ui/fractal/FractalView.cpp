/*
 * Turns the live note table into a moving picture: each tick copies the table into a snapshot,
 * advances the scene state with it, publishes the scene's name and status, and marks the scene
 * area for painting. Button clicks and sub-page names both end in selectScene, which keeps the
 * state, the lit button and the clear button in step. Painting shows the status text cached by the
 * last publish, so a change of scene or notes has to be followed by a publish to be seen there.
 * The seed and clock settings at the top are copied once, when a view is built.
 */
#include "ui/fractal/FractalView.h"
#include "ui/fractal/FractalPainter.h"
#include "ui/style/DeviceTransform.h"

namespace
{
// Being optional, it lets 0 serve as a real seed: just an empty value falls back to the current
// time.
std::optional<juce::int64> chosenSeed;
bool steppedClock = false;
} // namespace

void FractalView::setSeed (std::optional<juce::int64> seed) { chosenSeed = seed; }
void FractalView::setSteppedClock (bool stepped) { steppedClock = stepped; }

FractalView::FractalView (LiveReadings r)
    : readings (r), state (chosenSeed ? *chosenSeed : juce::Time::currentTimeMillis()), stepped (steppedClock)
{
    setName ("fractalPage");
    // An opaque component promises to paint each of its pixels. The paint method keeps that
    // promise by filling the ground wherever the scene's own picture does not cover it.
    setOpaque (true);
    for (int k = 0; k < FractalState::sceneCount; ++k)
    {
        auto& b = sceneButtons[(size_t) k];
        b.setButtonText (FractalState::sceneName (k));
        b.setName ("sceneButton" + juce::String (k));
        // The shared group id makes the buttons exclusive: turning one on turns the others off.
        b.setRadioGroupId (99);
        b.setClickingTogglesState (true);
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff080c14));
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff0a2030));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff2e5068));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff00cfff));
        // The radio group sends a click to the button it turns off as well: only the one turned on chooses.
        b.onClick = [this, k]
        {
            if (sceneButtons[(size_t) k].getToggleState())
                selectScene (k);
        };
        addAndMakeVisible (b);
    }
    // Lights the first button without running its onClick, so the state is not told. The button
    // therefore has to match the scene in which a new state starts.
    sceneButtons[0].setToggleState (true, juce::dontSendNotification);
    clearButton.setName ("clearButton");
    clearButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff0a2030));
    clearButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff00cfff));
    // The canvas belongs to the state, so clearing it changes nothing on screen until the repaint.
    clearButton.onClick = [this] { state.painting.resetCanvas(); repaint(); };
    // Added hidden: selectScene shows it when its scene is chosen.
    addChildComponent (clearButton);
    // Gives the properties and the cached status their first values, so they can be read and drawn
    // before any tick has run.
    publish();
    // The clock choice is const, so for a stepped view this answer is no for its whole life,
    // whether it shows or not.
    showingPoll.wants = [this] (bool showing) { return showing && ! stepped; };
}

FractalView::~FractalView() = default;

bool FractalView::frameTick()
{
    tick();
    return true;
}

// The showing test comes before each frame, so a view hidden midway stops early and the count
// returned is lower than n. An n of 0 or less runs nothing. Since repaint just marks the area,
// frames run in one call are normally painted once, in their last state.
int FractalView::runFrames (int n)
{
    int run = 0;
    for (; run < n && isShowing(); ++run)
        tick();
    return run;
}

void FractalView::tick()
{
    // The order matters: the state works on the fresh snapshot, and the publish after it reads the
    // note count, energy and hue of this same frame.
    snapshot.read (readings.mpeChannels);
    state.tick (snapshot);
    publish();
    // The scene moves; the button row above it does not.
    repaint (sceneArea());
}

// Both the click and the sub-page route come through here, and k is clamped first because it
// indexes the button array: with twelve scenes, 20 becomes 11. The whole view is repainted, not
// just the scene area, since the button row changes too.
void FractalView::selectScene (int k)
{
    k = juce::jlimit (0, FractalState::sceneCount - 1, k);
    state.selectScene (k);
    // No notification is sent, or the button's onClick would call this method again.
    sceneButtons[(size_t) k].setToggleState (true, juce::dontSendNotification);
    clearButton.setVisible (k == 11);
    publish();
    repaint();
}

void FractalView::showSubPage (const juce::String& sub)
{
    // The empty text needs its own test: containsOnly accepts it and getIntValue reads it as 0,
    // which would choose the first scene. The digits test rejects a minus sign. A number past the
    // end, such as "12", is ignored here, not clamped as in selectScene.
    if (sub.isNotEmpty() && sub.containsOnly ("0123456789") && sub.getIntValue() < FractalState::sceneCount)
        selectScene (sub.getIntValue());
}

juce::String FractalView::statusLine() const
{
    return FractalState::sceneName (state.scene) + "  |  notes " + juce::String ((int) state.activeNotes.size())
         + "   prs " + juce::String (state.energy, 2) + "   timbre " + juce::String (state.hue, 2);
}

void FractalView::publish()
{
    getProperties().set ("scene", FractalState::sceneName (state.scene));
    status = statusLine();
    getProperties().set ("status", status);
}

juce::Rectangle<int> FractalView::sceneArea() const
{
    // In a view lower than the button row the height becomes 0 instead of negative.
    return { 0, buttonRowHeight, getWidth(), juce::jmax (getHeight() - buttonRowHeight, 0) };
}

void FractalView::resized()
{
    const int w = getWidth(), h = getHeight();
    const int strip = juce::jmin (h, 30);
    // Whole-number division leaves a few pixels unused at the right. At a width of 1000 with
    // twelve scenes a slot is 83: each button is 79 wide with a gap of 4, and the last one ends at
    // 994.
    const int slot = w / FractalState::sceneCount;
    int x = 2, free = w;
    for (auto& b : sceneButtons)
    {
        const int s = juce::jmin (slot, juce::jmax (free, 0));
        // The jmax calls keep the bounds from going negative in a very small view. In a normal one
        // the buttons are 24 high, 3 pixels inside the 30 pixel row.
        b.setBounds (x, 3, juce::jmax (s - 4, 0), juce::jmax (strip - 6, 0));
        x += s;
        free -= s;
    }
    // The state gets the size of the full view, button row included, not that of the scene area.
    state.setViewSize (w, h);
    clearButton.setBounds (w - 78, 36, 68, 22);
}

void FractalView::paint (juce::Graphics& g)
{
    const auto area = sceneArea();
    {
        // Under a scene's opaque picture the ground never shows: only the button row is filled.
        const juce::Graphics::ScopedSaveState keep (g);
        if (FractalPainter::coversArea (state))
            g.excludeClipRegion (area);
        // This fill must stay inside the block: the saved state gives back the clip at its end,
        // and without that the scene below could not draw into the area just excluded.
        fillAllBlended (g, juce::Colour (0xff05080f));
    }
    FractalPainter::drawScene (g, state, area, stretch);

    g.setFont (juce::Font (11.0f));
    // Drawn after the scene so that it stays on top, from the text cached by publish.
    FractalPainter::drawCaption (g, status, juce::Rectangle<float> (8.0f, 34.0f, (float) getWidth() - 16.0f, 16.0f),
                                 juce::Justification::topLeft, juce::Colour (0xb27aadcc));
    // The hint goes away as soon as one note is active and returns when the list is empty again.
    if (state.activeNotes.empty())
    {
        g.setFont (juce::Font (13.0f));
        FractalPainter::drawCaption (g, "Play with MPE pressure & timbre to shape the scene", area.toFloat(),
                                     juce::Justification::centred, juce::Colour (0x993a5a72));
    }
}
