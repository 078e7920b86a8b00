/*
 * Builds the editor around one ShaperLink, which reads the settings record and publishes the
 * edits. Controls write through link.change, and syncEtage goes the other way, loading the
 * selected stage's values into the controls without notifying them. The selected stage lives in
 * canvas.stage, so it must be set before syncEtage runs. A fixed pool of knobs is shared by the
 * stages and refilled by poser at each switch. A periodic tick redraws the moving play positions
 * and closes the window once the link is no longer usable.
 */
#include "ui/effects/beatslots/ShaperEditorComp.h"
#include "ui/kit/SliderBinding.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include "effects/beatslots/ShaperFx.h"
#include "effects/beatslots/qel/EzmarPluginClass.h"
#include "ui/kit/MenuSeam.h"
#include <algorithm>
#include <cmath>

namespace BeatSlotsFx
{
namespace
{
const char* const kDivisions[10] = { "1/16", "1/8", "1/4", "1/2", "1 Bar", "2 Bars", "4 Bars", "8 Bars", "16 Bars", "32 Bars" };
const char* const kGrids[9] = { "Auto", "4 x 4", "8 x 4", "8 x 8", "12 x 12", "16 x 8", "16 x 16", "24 x 12", "24 x 24" };
// Slot 0 holds the stage mix and the stage's own parameters start at slot 1. poser drops an index
// past the end of the row.
constexpr int kKnobSlots = 12;

void colourButton (juce::TextButton& b)
{
    b.setColour (juce::TextButton::buttonColourId, shaperColour (ShaperTone::field));
    b.setColour (juce::TextButton::buttonOnColourId, shaperColour (ShaperTone::accent));
    b.setColour (juce::TextButton::textColourOffId, shaperColour (ShaperTone::secondary));
    b.setColour (juce::TextButton::textColourOnId, shaperColour (ShaperTone::onAccent));
}
} // namespace

const char* const ShaperEditorComp::kHelp =
    "Click: point   Double-click: delete   Ctrl + drag: curve   Wheel: zoom (Shift: time)   "
    "Right click on a stage: on / off   G: ghost";

ShaperEditorComp::ShaperEditorComp (std::shared_ptr<qel::ShaperEdit> edit, std::function<bool()> alive)
    : link { std::move (edit), std::move (alive) }
{
    setName ("shaperEditor");
    setWantsKeyboardFocus (true);
    addAndMakeVisible (canvas);
    addAndMakeVisible (chain);
    addAndMakeVisible (thumbnails);
    chain.onStageSelected = [this] { syncEtage(); };

    division.setName ("division");
    // Item ids are the division index plus one, because a ComboBox uses id 0 for no selection: "1
    // Bar" is index 4 and id 5.
    for (int i = 0; i < 10; ++i)
        division.addItem (kDivisions[i], i + 1);
    division.onChange = [this] { changeDivision (division.getSelectedId()); };
    grid.setName ("grid");
    for (int i = 0; i < 9; ++i)
        grid.addItem (kGrids[i], i + 1);
    // Matches the canvas's starting 4 by 4 grid. It is set silently and before onChange exists, so
    // opening the editor does not rewrite repeatColumns.
    grid.setSelectedId (2, juce::dontSendNotification);
    grid.onChange = [this]
    {
        // The canvas grid is a view setting and changes even when the link is not usable; the
        // record is written after the check.
        appliquerGrille();
        if (! link.usable())
            return;
        const int id = juce::jlimit (1, 9, grid.getSelectedId());
        // An entry of kGX below 1 means the grid follows the division: at "4 Bars", index 6,
        // kPerDiv gives 16 columns. The result is then held between 1 and kShaperColumns.
        const int cols = juce::jlimit (1, qel::kShaperColumns, kGX[id - 1] >= 1 ? kGX[id - 1] : Canevas::kPerDiv[divisionOf (link.settings(), canvas.stage)]);
        link.change ([cols] (qel::ShaperSettings& s) { s.repeatColumns = cols; });
        canvas.repaint();
        thumbnails.repaint();
    };

    snapButton.setName ("snapButton");
    ghostButton.setName ("ghostButton");
    noteButton.setName ("noteButton");
    blocksButton.setName ("blocksButton");
    bandButton.setName ("bandButton");
    shapeButton.setName ("shapeButton");
    bascule (snapButton, "SNAP", [this] (bool on) { canvas.snap = on; });
    bascule (ghostButton, "GHOST", [this] (bool on) { canvas.ghost = on; canvas.repaint(); });
    // Shows the state canvas.ghost already starts with; no click handler runs.
    ghostButton.setToggleState (true, juce::dontSendNotification);
    bascule (noteButton, "NOTE", [this] (bool on) { link.change ([on] (qel::ShaperSettings& s) { s.noteRestart = on ? 1 : 0; }); });
    bascule (blocksButton, "BLOCKS", [this] (bool on)
    {
        // The stage is read at click time, so the one button serves whichever stage is selected
        // then.
        const int st = juce::jlimit (0, 9, canvas.stage);
        link.change ([on, st] (qel::ShaperSettings& s) { s.blockMode[st] = on; });
        canvas.repaint();
        thumbnails.repaint();
    });
    bascule (bandButton, "BAND", [this] (bool on) { link.change ([on] (qel::ShaperSettings& s) { s.pitchBand = on ? 1 : 0; }); });
    noteButton.setTooltip ("On: curves restart at every note. Off: locked to the tempo.");
    blocksButton.setTooltip ("This stage as steps: left click opens a column, right click closes it, drag paints.");
    bandButton.setTooltip ("PITCH: tape-style BAND instead of GRAIN.");

    shapeButton.setButtonText ("SHAPE");
    colourButton (shapeButton);
    shapeButton.onClick = [this] { openShapeMenu(); };
    addAndMakeVisible (shapeButton);

    for (auto* combo : { &division, &grid })
        addAndMakeVisible (*combo);

    // The knobs are made once and stay hidden until poser fills them. They must exist before
    // applyStyle, syncEtage and the setSize call below, which all work through this pool.
    for (int i = 0; i < kKnobSlots; ++i)
    {
        auto* k = knobs.add (new Potard());
        k->caption.setName ("caption" + juce::String (i));
        k->knob.setName ("knob" + juce::String (i));
        k->knob.setLookAndFeel (&knobLook);
        k->caption.setMinimumHorizontalScale (0.6f);
        addChildComponent (k->caption);
        addChildComponent (k->knob);
    }

    applyStyle();
    appliquerGrille();
    syncEtage();
    setSize (470, 548);
    // A phase of zero or more differs from -1, so the first tick counts it as moved and draws it.
    shownPhases.fill (-1.0f);
    PollTicker::join (*this, 50);
}

// Ticks stop first, so none reaches a half-destroyed editor. The knobs then let go of knobLook
// before it is destroyed, as JUCE requires of a look and feel still in use.
ShaperEditorComp::~ShaperEditorComp()
{
    PollTicker::leave (*this);
    for (auto* k : knobs)
        k->knob.setLookAndFeel (nullptr);
    knobs.clear (true);
}

// Makes a two-state button. JUCE flips the toggle state before onClick runs, so onToggle receives
// the new state. The handler holds the button by reference, which means the button must live as
// long as its own handler; the ones passed here are members.
void ShaperEditorComp::bascule (juce::TextButton& button, const char* name, std::function<void (bool)> onToggle)
{
    button.setButtonText (name);
    button.setClickingTogglesState (true);
    colourButton (button);
    button.onClick = [this, &button, onToggle = std::move (onToggle)]
    {
        if (link.usable())
            onToggle (button.getToggleState());
    };
    addAndMakeVisible (button);
}

// The arc takes the colour of canvas.stage, so this has to run again when the stage changes; poser
// does that for the knobs it shows.
void ShaperEditorComp::colourKnob (Potard& k)
{
    k.caption.setColour (juce::Label::textColourId, shaperColour (ShaperTone::secondary));
    k.knob.setColour (juce::Slider::rotarySliderFillColourId, couleurEtage (canvas.stage));
    k.knob.setColour (juce::Slider::rotarySliderOutlineColourId, shaperColour (ShaperTone::line));
    k.knob.setColour (juce::Slider::thumbColourId, shaperColour (ShaperTone::text));
    k.knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    k.knob.setColour (juce::Slider::textBoxTextColourId, shaperColour (ShaperTone::text));
}

// Colours set on a component are stored values that do not follow the theme, so they are all set
// again here when the look and feel changes.
void ShaperEditorComp::applyStyle()
{
    for (auto* b : { &snapButton, &ghostButton, &noteButton, &blocksButton, &bandButton, &shapeButton })
        colourButton (*b);
    for (auto* combo : { &division, &grid })
    {
        combo->setColour (juce::ComboBox::backgroundColourId, shaperColour (ShaperTone::field));
        combo->setColour (juce::ComboBox::textColourId, shaperColour (ShaperTone::text));
        combo->setColour (juce::ComboBox::outlineColourId, shaperColour (ShaperTone::line));
        combo->setColour (juce::ComboBox::arrowColourId, shaperColour (ShaperTone::secondary));
    }
    for (auto* k : knobs)
        colourKnob (*k);
}

void ShaperEditorComp::lookAndFeelChanged()
{
    applyStyle();
    repaint();
}

juce::String ShaperEditorComp::percent (float v)
{
    // Rounds to the nearest whole percent, with halves going to the even number in the default
    // rounding mode: 0.125 gives 12.5 and shows "12 %".
    return juce::String ((int) std::nearbyint (v * 100.0f)) + " %";
}

// Fills one knob of the pool for the current stage and makes it visible. Values run from 0 to 1,
// and toText turns them into the text shown. The same knob serves another parameter after a stage
// change, so caption, colours, value and handler are all replaced together.
void ShaperEditorComp::poser (int index, const juce::String& caption, float value, std::function<juce::String (float)> toText,
                              std::function<void (float)> onChange)
{
    if (index < 0 || index >= knobs.size())
        return;
    auto& k = *knobs[index];
    k.caption.setText (caption, juce::dontSendNotification);
    k.caption.setJustificationType (juce::Justification::centred);
    k.caption.setFont (police (9.0f, true));

    auto& knob = k.knob;
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 56, 13);
    colourKnob (k);
    // A stage's setting as a fraction of its travel; the caption says which.
    static constexpr ParamDesc stageRow { "stage", "", "", 0.0, 0.0, 1.0, false, 0.001 };
    KnobOptions options;
    options.noReset = true;
    options.tooltip = caption;
    options.text = [toText = std::move (toText)] (double v) { return toText ((float) v); };
    options.onValue = [this, onChange = std::move (onChange)] (double v)
    {
        if (link.usable())
            onChange ((float) v);
        return true;
    };
    // The getter returns the number captured by this call, not the live record; a knob takes a
    // newer value when syncEtage calls poser again.
    bindSlider (knob, { stageRow, [value] { return value; }, {}, nullptr }, {}, std::move (options));
    k.caption.setVisible (true);
    knob.setVisible (true);
}

// Loads the record into the controls for canvas.stage. Each selection is set without notification,
// since a notified change of the division box would run changeDivision and edit the record just by
// showing it.
void ShaperEditorComp::syncEtage()
{
    if (! link.usable())
        return;
    const auto& r = link.settings();
    const int s = juce::jlimit (0, 9, canvas.stage);
    division.setSelectedId (divisionOf (r, s) + 1, juce::dontSendNotification);
    noteButton.setToggleState (r.noteRestart != 0, juce::dontSendNotification);
    blocksButton.setToggleState (r.blockMode[s], juce::dontSendNotification);
    // The RPT stage has its own grid of repeat counts in place of a curve, so block mode is not
    // offered there.
    blocksButton.setEnabled (s != qel::kRpt);
    bandButton.setToggleState (r.pitchBand != 0, juce::dontSendNotification);
    bandButton.setVisible (s == qel::kPch);
    // Stages use different numbers of knobs. All are hidden first, so none is left over from the
    // previous stage.
    for (auto* k : knobs)
    {
        k->caption.setVisible (false);
        k->knob.setVisible (false);
    }

    // The handler keeps s, the stage at the time of the call, so it goes on editing the stage
    // whose value the knob shows.
    poser (0, "STAGE MIX", r.stageMix[s], percent, [this, s] (float v) { link.change ([s, v] (qel::ShaperSettings& x) { x.stageMix[s] = v; }); });

    // The inner effects' continuous parameters, edited in the record's parameter blocks.
    auto inner = [this] (Kind kind, const ParamSpec* specs, int count, bool present, const uint8_t* block, uint8_t* (*blockOf) (qel::ShaperSettings&))
    {
        // A stage without a stored parameter block shows its mix knob alone.
        if (! present)
            return;
        int slot = 1;
        for (int k = 0; k < count; ++k)
        {
            // Stepped parameters get no knob and use up no slot, while k stays the index in the
            // block. If parameters 0 and 2 are continuous and 1 is stepped, they sit in slots 1
            // and 2 but are still read and written at 0 and 2.
            if (specs[k].steps != 0)
                continue;
            poser (slot++, specs[k].name, qel::chunkFloat (block, k), [kind, k] (float v) { return display (kind, k, v); },
                   [this, kind, k, blockOf] (float v)
                   {
                       // blockOf finds the block inside the record handed to the edit; the block
                       // pointer used for the initial value is read-only and belongs to the
                       // current settings.
                       link.change ([kind, k, v, blockOf] (qel::ShaperSettings& x)
                       {
                           setBlockFloat (blockOf (x), k, v);
                           if (kind == Delay && k == 1)
                               x.delayFreeTime = true;   // STEP set by hand: the delay no longer follows the division
                       });
                   });
        }
    };
    if (s == qel::kRvb)
        inner (Reverb, kReverbParams, 8, r.hasReverbState, r.reverbState, [] (qel::ShaperSettings& x) { return x.reverbState; });
    if (s == qel::kDly)
        inner (Delay, kDelayParams, 12, r.hasDelayState, r.delayState, [] (qel::ShaperSettings& x) { return x.delayState; });
    if (s == qel::kTap)
    {
        poser (1, "STOP", r.tapeStop, percent, [this] (float v) { link.change ([v] (qel::ShaperSettings& x) { x.tapeStop = v; }); });
        poser (2, "START", r.tapeStart, percent, [this] (float v) { link.change ([v] (qel::ShaperSettings& x) { x.tapeStart = v; }); });
    }
    repaint();
}

// Selects a stage from code, as a click on the chain would. canvas.stage is set before syncEtage,
// which reads it to choose the values and knob colours.
void ShaperEditorComp::selectStage (int stage)
{
    stage = juce::jlimit (0, 9, stage);
    const auto* order = link.settings().stageOrder;
    // The chain selects by position, so the stage is looked up in the order. If it is not there,
    // the search ends at kShaperStages and the remainder turns that into slot 0.
    chain.selectedSlot = (int) (std::find (order, order + qel::kShaperStages, stage) - order) % qel::kShaperStages;
    canvas.stage = stage;
    syncEtage();
    canvas.repaint();
    chain.repaint();
    thumbnails.repaint();
}

void ShaperEditorComp::appliquerGrille()
{
    const int id = juce::jlimit (1, 9, grid.getSelectedId());
    canvas.gridCols = kGX[id - 1];
    canvas.gridRows = kGY[id - 1];
    canvas.repaint();
}

// Takes the 1-based item id and carries the current curve over to the new division, replacing the
// curve held there. With d = 4 and n = 6, the points and their count go from entry 4 to entry 5,
// and stageDivision becomes 5. The source entry keeps its curve.
void ShaperEditorComp::changeDivision (int n)
{
    if (! link.usable() || n <= 0 || n > qel::kShaperDivisions)
        return;
    const int s = juce::jlimit (0, 9, canvas.stage);
    const int d = divisionOf (link.settings(), s);
    const bool delayStage = s == qel::kDly;
    // The division already in use is chosen again, so there is no curve to copy; for the delay
    // stage this still ends free time.
    if (n == d + 1)
    {
        if (delayStage && link.settings().delayFreeTime)
            link.change ([] (qel::ShaperSettings& x) { x.delayFreeTime = false; });
        return;
    }
    link.change ([s, d, n, delayStage] (qel::ShaperSettings& x)
    {
        auto& st = x.stages[s];
        st.pointCount[n - 1] = st.pointCount[d];
        std::copy (st.curves[d], st.curves[d] + qel::kShaperPoints, st.curves[n - 1]);
        x.stageDivision[s] = n - 1;
        if (delayStage)
            x.delayFreeTime = false;   // the delay follows the division again
    });
    canvas.repaint();
    thumbnails.repaint();
}

void ShaperEditorComp::applyShape (int id)
{
    // Menu results start at 1, and a menu closed without a choice gives 0, which leaves the curve
    // as it is.
    if (! link.usable() || id < 1 || id > 8)
        return;
    const int s = juce::jlimit (0, 9, canvas.stage);
    const int d = divisionOf (link.settings(), s);
    // shapePreset writes its points into the current division's curve and returns how many there
    // are, so both must go in the same edit.
    link.change ([s, d, id] (qel::ShaperSettings& x) { x.stages[s].pointCount[d] = shapePreset (id, x.stages[s].curves[d]); });
    canvas.repaint();
    thumbnails.repaint();
}

void ShaperEditorComp::openShapeMenu()
{
    if (! link.usable())
        return;
    juce::PopupMenu menu;
    for (int i = 0; i < 8; ++i)
        menu.addItem (i + 1, kShapeNames[i]);
    // The choice arrives in a callback, and the editor may have been closed by then; the safe
    // pointer is null in that case.
    juce::Component::SafePointer<ShaperEditorComp> safe (this);
    MenuSeam::montrer (menu, juce::PopupMenu::Options().withTargetComponent (&shapeButton), [safe] (int result)
    {
        if (auto* editor = safe.getComponent())
            editor->applyShape (result);
    });
}

void ShaperEditorComp::paint (juce::Graphics& g)
{
    g.fillAll (shaperColour (ShaperTone::page));
    g.setFont (police (12.0f, true));
    g.setColour (shaperColour (ShaperTone::accent));
    g.drawText ("SHAPER", juce::Rectangle<int> (8, 4, 100, 18), juce::Justification::centredLeft, false);
    g.setFont (police (9.0f, false));
    g.setColour (shaperColour (ShaperTone::secondary));
    // At the narrowest window the line is a little too long: it is drawn a little narrower, whole.
    g.drawFittedText (kHelp, juce::Rectangle<int> (6, getHeight() - 16, getWidth() - 12, 14), juce::Justification::centredLeft,
                      1, 0.85f);
}

// Stacks full-width bands from the top, each starting where the last one ended. At a height of 548
// the tops are 4, 28, 52, 80 and 254, and the thumbnails take 324 to 530. In a shorter window the
// lower bands shrink, down to zero height, instead of passing the bottom edge.
void ShaperEditorComp::resized()
{
    const int W = getWidth(), H = getHeight();
    int y = 0;
    // The next band of the column: a gap, then up to h pixels of what is left.
    auto band = [&] (int gap, int h)
    {
        y = juce::jmin (y + gap, H);
        const int top = y;
        y = juce::jmin (y + h, H);
        return std::pair<int, int> (top, y - top);
    };
    auto [y1, h1] = band (4, 20);
    using Cell = std::pair<juce::Component*, int>;
    const Cell row1[] = { { &division, 84 }, { &grid, 84 }, { &shapeButton, 56 }, { &snapButton, 46 }, { &ghostButton, 52 } };
    // Leaves room on the left for the title that paint draws in this row.
    int x = 6 + 70;
    for (auto [c, w] : row1)
    {
        c->setBounds (x, y1, w, h1);
        x += w + 4;
    }
    auto [y2, h2] = band (4, 18);
    const Cell row2[] = { { &noteButton, 52 }, { &blocksButton, 60 }, { &bandButton, 52 } };
    x = 6;
    for (auto [c, w] : row2)
    {
        c->setBounds (x, y2, w, h2);
        x += w + 4;
    }
    auto [yc, hc] = band (6, 22);
    chain.setBounds (6, yc, W - 12, hc);
    auto [yv, hv] = band (6, 168);
    canvas.setBounds (6, yv, W - 12, hv);
    auto [yk, hk] = band (6, 66);
    // Whole pixels per slot: at a width of 470, 458 / 12 gives 38, and the remaining 2 pixels stay
    // empty at the right.
    const int slotWidth = (W - 12) / kKnobSlots;
    for (int i = 0; i < knobs.size(); ++i)
    {
        const int kx = 6 + i * slotWidth;
        knobs[i]->caption.setBounds (kx, yk, slotWidth, juce::jmin (12, hk));
        knobs[i]->knob.setBounds (kx, yk + juce::jmin (12, hk), slotWidth, juce::jmax (0, hk - 12));
    }
    // The thumbnails get what is left after their gap, less 18 pixels kept for the help line at
    // the bottom. The height is worked out before band moves y, so the gap of 4 is counted here as
    // well.
    auto [yt, ht] = band (4, juce::jmax (0, H - 18 - (y + 4)));
    thumbnails.setBounds (6, yt, W - 12, ht);
}

bool ShaperEditorComp::keyPressed (const juce::KeyPress& key)
{
    const auto c = key.getTextCharacter();
    if (c != 'g' && c != 'G' && key.getKeyCode() != 'G' && key.getKeyCode() != 'g')
        return false;
    ghostButton.setToggleState (! ghostButton.getToggleState(), juce::dontSendNotification);
    // The silent toggle above does not fire onClick, so it is called by hand; the key then takes
    // the same path as a mouse click, including the check of the link.
    if (ghostButton.onClick) ghostButton.onClick();
    return true;
}

// Returns true when a play position moved and a repaint was asked for, otherwise false.
bool ShaperEditorComp::frameTick()
{
    if (link.usable())
    {
        link.edit->collectGarbage();
        // Edits repaint on their own; here only the moving play positions need drawing.
        bool moved = false;
        // The loop does not stop at the first change, because each stored phase must be brought up
        // to date for the next comparison.
        for (int s = 0; s < (int) shownPhases.size(); ++s)
        {
            const float p = link.phase (s);
            moved = moved || p != shownPhases[(size_t) s];
            shownPhases[(size_t) s] = p;
        }
        if (! moved)
            return false;
        canvas.repaint();
        thumbnails.repaint();
        return true;
    }
    // Leaving the ticker first keeps later ticks from queuing the close again. The window is
    // deleted from a posted message because deleting it here could destroy this editor while its
    // own method is still running. The safe pointer covers an editor that goes away before the
    // message arrives.
    PollTicker::leave (*this);
    juce::Component::SafePointer<ShaperEditorComp> safe (this);
    juce::MessageManager::callAsync ([safe]
    {
        if (auto* editor = safe.getComponent())
            if (auto* window = editor->findParentComponentOfClass<juce::DocumentWindow>())
                delete window;
    });
    return false;
}

// Gives an empty pointer when the effect is null or not a ShaperFx, so the caller must check the
// result.
std::unique_ptr<juce::Component> createShaperEditor (Effect* effect, std::function<bool()> alive)
{
    auto* shaper = dynamic_cast<ShaperFx*> (effect);
    if (shaper == nullptr)
        return {};
    return std::make_unique<ShaperEditorComp> (shaper->edit(), std::move (alive));
}
} // namespace BeatSlotsFx
