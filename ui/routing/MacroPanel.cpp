/*
 * Lays out and paints the simple macro view and passes its clicks on to the owner. The constructor
 * sets up the child components and wires them to the callbacks, which are read at click time, so
 * the owner may fill them in after construction. While the panel is showing, the membrane's timer
 * drives frame(), and its repaint is also what brings a changed membrane opacity to the screen.
 * resized() leaves stripBounds and cardBounds for paint(), which skips either part while its
 * rectangle is empty.
 */
#include "ui/routing/MacroPanel.h"
#include "core/modulation/MacroManager.h"
#include "ui/routing/PreferencesContent.h"
#include "ui/kit/SettingsPanel.h"
#include "ui/style/Palette.h"

namespace
{
// Sets the off-state colours only; a button that toggles, such as the favourite, must set its
// on-state colours itself.
void pillColours (juce::Button& b, juce::Colour textOff)
{
    b.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    b.setColour (juce::TextButton::textColourOffId, textOff);
}

// Calling an empty std::function throws, so this test is what lets the owner leave a callback
// unset.
void call (const std::function<void()>& f)
{
    if (f)
        f();
}
}

MacroPanel::MacroPanel (OndavellProcessor& processor, juce::MidiKeyboardState& keyboardState)
    : membrane (&processor), keyboard (keyboardState, &processor)
{
    setName ("macroPanel");
    setOpaque (true);   // paint() starts with the membrane over the opaque editor background, over the whole panel
    membrane.onFrame = [this] { frame(); };

    menuButton.setName ("menuButton");
    menuButton.setTooltip ("Preferences");
    pillColours (menuButton, DS::TEXT_MID);
    addAndMakeVisible (menuButton);

    keyboard.setKeyWidth (18.0f);
    // Notes 36 to 84 hold 29 white keys, so at 18 px each the keyboard is 522 px wide, the width
    // resized() centres.
    keyboard.setAvailableRange (lowestKey, highestKey);
    keyboard.setScrollButtonsVisible (false);
    keyboard.setColour (juce::MidiKeyboardComponent::whiteNoteColourId, juce::Colours::transparentBlack);
    keyboard.setColour (juce::MidiKeyboardComponent::keySeparatorLineColourId, juce::Colours::transparentBlack);
    keyboard.setColour (juce::MidiKeyboardComponent::shadowColourId, juce::Colours::transparentBlack);
    // The white keys have no fill, so the panel must be painted behind them; an opaque keyboard
    // would tell JUCE to leave that out.
    keyboard.setOpaque (false);
    addAndMakeVisible (keyboard);

    for (int i = 0; i < 4; ++i)
    {
        auto& knob = knobs[(size_t) i];
        // The index is zero-based and the default name one-based: knob 0 is called "MACRO 1".
        knob = std::make_unique<MacroKnob> (i, "MACRO " + juce::String (i + 1));
        addAndMakeVisible (*knob);
    }

    expertButton.setName ("expertButton");
    expertButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff111111));
    expertButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff445566));
    addAndMakeVisible (expertButton);
    backButton.setName ("macroBackButton");
    backButton.setTooltip ("Back to the front panel");
    backButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff111111));
    backButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff445566));
    // Added without being shown; updateBackButton() decides when it appears.
    addChildComponent (backButton);

    browseButton.setName ("browseButton");
    browseButton.setTooltip ("Browse presets");
    pillColours (browseButton, DS::TEXT_MID);
    addAndMakeVisible (browseButton);

    favouriteButton.setName ("favouriteButton");
    // The button flips its own state before onClick runs, so the heart has already changed when
    // the owner's callback is called.
    favouriteButton.setClickingTogglesState (true);
    pillColours (favouriteButton, DS::TEXT_LO);
    favouriteButton.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    favouriteButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffcc3344));
    addAndMakeVisible (favouriteButton);

    previousButton.setName ("previousButton");
    nextButton.setName ("nextButton");
    pillColours (previousButton, DS::TEXT_MID);
    pillColours (nextButton, DS::TEXT_MID);
    addAndMakeVisible (previousButton);
    addAndMakeVisible (nextButton);

    presetNameLabel.setName ("presetNameLabel");
    presetNameLabel.setText ("No preset loaded", juce::dontSendNotification);
    presetNameLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    presetNameLabel.setColour (juce::Label::textColourId, DS::TEXT_HI);
    presetNameLabel.setJustificationType (juce::Justification::centred);
    presetNameLabel.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // A Label has no click callback, so the panel listens to its mouse events and handles them in
    // mouseUp().
    presetNameLabel.addMouseListener (this, false);
    addAndMakeVisible (presetNameLabel);

    cardNameLabel.setName ("cardNameLabel");
    cardNameLabel.setText ("No preset loaded", juce::dontSendNotification);
    cardNameLabel.setFont (juce::Font (11.5f, juce::Font::bold));
    cardNameLabel.setColour (juce::Label::textColourId, DS::TEXT_HI);
    addAndMakeVisible (cardNameLabel);

    cardTagLabel.setName ("cardTagLabel");
    cardTagLabel.setFont (juce::Font (9.5f, juce::Font::plain));
    cardTagLabel.setColour (juce::Label::textColourId, DS::TEXT_LO);
    addAndMakeVisible (cardTagLabel);

    menuButton.onClick = [this] { showPreferences(); };
    expertButton.onClick = [this] { call (onExpert); };
    backButton.onClick = [this] { call (onBack); };
    browseButton.onClick = [this] { call (onBrowsePresets); };
    favouriteButton.onClick = [this] { call (onToggleFavourite); };
    // call() takes only functions without arguments, so the two step buttons test the callback
    // themselves; -1 is the previous preset and 1 the next.
    previousButton.onClick = [this] { if (onStepPreset) onStepPreset (-1); };
    nextButton.onClick = [this] { if (onStepPreset) onStepPreset (1); };
}

MacroPanel::~MacroPanel()
{
    // The membrane is the first member declared and so the last destroyed; its timer stops here,
    // before the knobs and buttons that frame() uses are gone.
    membrane.stopTimer();
    presetNameLabel.removeMouseListener (this);
}

void MacroPanel::refreshFromMacroManager()
{
    auto& macros = MacroManager::get();
    for (int i = 0; i < 4; ++i)
    {
        auto& knob = *knobs[(size_t) i];
        // A macro without a name falls back to the knob's default, so clearing a name brings
        // "MACRO n" back.
        knob.nameLabel.setText (macros.getName (i).isNotEmpty() ? macros.getName (i) : knob.defaultName,
                                juce::dontSendNotification);
        // Sent without notification so that the slider's listeners don't take a refresh for a
        // user's edit.
        knob.slider.setValue (macros.getValue (i), juce::dontSendNotification);
    }
}

void MacroPanel::updateBackButton()
{
    // Both callbacks are tested before canGoBack() is called; with either one unset, BACK stays
    // hidden.
    backButton.setVisible (onBack != nullptr && canGoBack != nullptr && canGoBack());
}

void MacroPanel::frame()
{
    // Nothing announces that canGoBack() would now answer differently, so it is asked again on
    // each frame.
    updateBackButton();
    for (auto& knob : knobs)
        knob->syncName();
    repaint();
}

void MacroPanel::updateMembraneTimer()
{
    if (isShowing())
    {
        // Starting a running JUCE timer resets its countdown, so repeated visibility or hierarchy
        // changes would keep putting off the next frame without this test.
        if (! membrane.isTimerRunning())
            membrane.startTimer (LivingMembrane::frameIntervalMs);
    }
    else
    {
        membrane.stopTimer();
    }
}

void MacroPanel::visibilityChanged()
{
    updateMembraneTimer();
    updateBackButton();
}

void MacroPanel::parentHierarchyChanged()
{
    // isShowing() depends on the parents and the window as well as on the panel's own flag, so
    // joining or leaving a window has to be checked here too.
    updateMembraneTimer();
    updateBackButton();
}

void MacroPanel::showPreferences()
{
    auto content = std::make_unique<PreferencesContent> (membraneOpacity);
    // The call-out is launched asynchronously and can outlive the panel; the SafePointer turns
    // null when the panel is deleted, and both callbacks test it.
    juce::Component::SafePointer<MacroPanel> safe (this);
    content->onChange = [safe] (float v)
    {
        if (safe != nullptr)
            safe->membraneOpacity = v;
    };
    content->onSettings = [safe]
    {
        // The call-out closes first; the settings place opens over the editor.
        if (auto* box = safe != nullptr ? juce::Component::getCurrentlyModalComponent() : nullptr)
            box->exitModalState (0);
        if (safe != nullptr)
            SettingsPanel::open (*safe, "moteur", 1200, 880);
    };
    // Inside the window: the call-out is placed in the top-level component, which keeps it within
    // its bounds (on the desktop it would only keep within the screen).
    auto* top = getTopLevelComponent();
    // The call-out expects the button's area in the coordinates of the component it is placed in,
    // so it is converted unless the panel is itself the top level.
    const auto area = top == this ? menuButton.getBounds() : top->getLocalArea (this, menuButton.getBounds());
    juce::CallOutBox::launchAsynchronously (std::move (content), area, top);
}

void MacroPanel::mouseUp (const juce::MouseEvent& e)
{
    // The panel's own mouse events arrive here as well; only those that come from the name label
    // open the browser.
    if (e.eventComponent == &presetNameLabel)
        call (onBrowsePresets);
}

void MacroPanel::paint (juce::Graphics& g)
{
    // The panel lies on the editor's plain background: the faint membrane is blended over that
    // colour once per frame, and each paint copies the result.
    membraneStretch.drawOver (g, DS::BG0, membrane.image, getLocalBounds(), membraneOpacity);

    if (! stripBounds.isEmpty())
    {
        // The strip's dark grey, turned light in a light style so the preset name stays readable.
        g.setColour (DS::onStyle (juce::Colour (0xff262626)));
        g.fillRoundedRectangle (stripBounds.toFloat(), 5.0f);
    }

    if (! cardBounds.isEmpty() && presetArtwork.isValid())
    {
        // The card is 196 x 69, so the side is min (188, 61) = 61 px. The artwork spans x 66 to
        // 127, which leaves 6 px before the labels at 133.
        const int side = juce::jmin (cardBounds.getWidth() - 8, cardBounds.getHeight() - 8);
        const juce::Rectangle<float> square ((float) cardBounds.getX() + 4.0f, (float) cardBounds.getY() + 4.0f,
                                             (float) side, (float) (cardBounds.getHeight() - 8));
        // Restores the clip at the end of this block; otherwise the octave names below would be
        // cut to the artwork's square.
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        clip.addRoundedRectangle (square, 3.0f);
        g.reduceClipRegion (clip);
        // The larger ratio fills the square and crops the excess. A 122 x 244 picture gives 0.5
        // and 0.25, so it is drawn at 61 x 122 and loses 30.5 px at the top and at the bottom.
        const float scale = juce::jmax (square.getWidth() / (float) presetArtwork.getWidth(),
                                        square.getHeight() / (float) presetArtwork.getHeight());
        const float w = (float) presetArtwork.getWidth() * scale, h = (float) presetArtwork.getHeight() * scale;
        // The translation is applied after the scale, so its offsets are in panel pixels and
        // centre the scaled picture on the square.
        g.drawImageTransformed (presetArtwork, juce::AffineTransform::scale (scale).translated (
                                                   square.getCentreX() - w / 2.0f, square.getCentreY() - h / 2.0f));
    }

    if (! keyboard.getBounds().isEmpty())
    {
        // The octaves' names lie on the plain background, under the faint membrane, in the low text level.
        g.setFont (juce::Font (9.0f, juce::Font::plain));
        g.setColour (DS::TEXT_LO.withAlpha ((juce::uint8) 0x99));
        // These are the Cs of the lowestKey to highestKey range, C1 to C5 with middle C as C3; a
        // change of that range needs a change here.
        for (int note : { 36, 48, 60, 72, 84 })
        {
            // The key position is relative to the keyboard, hence the added x. The 28 px text box
            // is centred on the key's left edge.
            const int x = keyboard.getX() + (int) keyboard.getKeyStartPosition (note);
            g.drawText (juce::MidiMessage::getMidiNoteName (note, true, true, 3),
                        juce::Rectangle<int> (x - 14, keyboard.getBottom() + 1, 28, 11), juce::Justification::centred,
                        true);
        }
    }
}

void MacroPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    // Keeps sizes from going negative when the panel is smaller than its fixed margins, as with a
    // 0 x 0 panel.
    auto nonNeg = [] (int v) { return juce::jmax (0, v); };

    const int band = juce::jmin (H, 48);
    const int rowHeight = nonNeg (juce::jmin (band - 18, 26));
    menuButton.setBounds (juce::Rectangle<int> (W - 26, 18, 26, rowHeight).reduced (2));

    const int c = juce::jmin (W - 26, 480);
    const int s = nonNeg (c - 100);
    // Centred in the width left of the menu button: at 1200 px, s is 380 and x is (1174 - 380) / 2
    // = 397.
    stripBounds = { (W - 26 - s) / 2, 18, s, rowHeight };
    auto strip = stripBounds.reduced (4, 0);
    // Each call cuts from what the previous ones left, so the order sets the layout: the step
    // buttons outermost, then heart and grid, and the name in the remaining 276 px.
    previousButton.setBounds (strip.removeFromLeft (24));
    nextButton.setBounds (strip.removeFromRight (24));
    favouriteButton.setBounds (strip.removeFromLeft (24));
    browseButton.setBounds (strip.removeFromRight (24));
    presetNameLabel.setBounds (strip);

    const int bottom = nonNeg (juce::jmin (H - 48, 130));
    auto bottomBand = juce::Rectangle<int> (0, H - bottom, W, bottom);
    // Leaves 54 px free under the keys, where paint() writes the octave names. At height 880 the
    // keys then lie at y 772 to 826 and the EXPERT row at 750 to 772.
    bottomBand.removeFromBottom (54);
    const auto keyRow = bottomBand.removeFromBottom (54);
    const auto expertRow = bottomBand;
    const int keyWidth = juce::jmin (W, (int) keyboard.getTotalKeyboardWidth());
    keyboard.setBounds (juce::jmax (0, (W - keyWidth) / 2), keyRow.getY(), keyWidth, keyRow.getHeight());
    expertButton.setBounds (expertRow.withTrimmedLeft (nonNeg (W - juce::jmin (W, 72))).reduced (2));
    // BACK at the top left, level with the preset strip.
    backButton.setBounds (juce::Rectangle<int> (8, 18, juce::jmin (W, 64), rowHeight).reduced (2));
    updateBackButton();

    cardBounds = { 62, H - 115, 196, 69 };
    cardNameLabel.setBounds (133, H - 111, 121, 30);
    cardTagLabel.setBounds (133, H - 81, 121, 31);

    // The knob block is 541 + 261 = 802 px wide and 321 + 290 = 611 px high, centred between the
    // top 48 px and the bottom 130 px. At 1200 x 880 it starts at (199, 93), and the last knob is
    // at (740, 414).
    const int x0 = juce::jmax (0, (W - 802) / 2);
    const int y0 = 48 + juce::jmax (0, (H - 48 - 130 - 611) / 2);
    for (int i = 0; i < 4; ++i)
        knobs[(size_t) i]->setBounds (x0 + (i % 2) * 541, y0 + (i / 2) * 321, 261, 290);
}
