/*
 * Shows one per-key setting of a piano model as a curve over the keyboard and writes mouse edits
 * into the engine's table. The pointer's x gives a key through pointSous and its height gives a
 * value measured from the graph's zero line; peindre brushes that pair into the table through
 * `sculpt`, and changed() then asks for a repaint and tells the owner. In the other direction,
 * frameTick polls the engine for sounding keys and the bypass flag, while painting reads the cells
 * back from the table. Drawing and mouse handling share the rectangles set by resized, so these
 * must be laid out before either makes sense.
 */
#include "ui/physical/sculpt/PageSculpt.h"
#include "engines/physical/EditionParTouche.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/Carte.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/bricks/Selecteur.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace
{
// Passed to the ticker as its period: a note shorter than this can start and end between two polls
// and never light its key.
constexpr int periodeMs = 50;

void colorer (juce::TextButton& b)
{
    b.setColour (juce::TextButton::buttonColourId, SynthUI::INSET);
    b.setColour (juce::TextButton::buttonOnColourId, SynthUI::ACCENT);
    b.setColour (juce::TextButton::textColourOffId, SynthUI::TEXT_MID);
    b.setColour (juce::TextButton::textColourOnId, SynthUI::INSET);
}
} // namespace

// `sculpt` is bound to the engine's own table, so its edits need no copying back. The two radio
// groups have different ids because the tabs and the brush buttons are siblings, and one shared id
// would let a brush choice switch the tab off.
PageSculpt::PageSculpt (PhysiqueEngine& e, bool ep) : engine (e), ePiano (ep), sculpt (e.parNote, ep)
{
    setName (ePiano ? "ep_sculpt" : "piano_sculpt");
    const juce::String prefixe = ePiano ? "ep_sculpt_" : "piano_sculpt_";
    for (int j = 0; j < KeySculpt::columns; ++j)
    {
        const auto& c = KeySculpt::column (j, ePiano);
        auto tab = std::make_unique<PhysiqueBriques::OngletCarte> (c.caption);
        tab->setTooltip (c.tooltip);
        tab->setName (prefixe + juce::String (c.caption).toLowerCase().replaceCharacter (' ', '_'));
        tab->setRadioGroupId (4701);
        tab->setClickingTogglesState (true);
        tab->setToggleState (j == 0, juce::dontSendNotification);
        // JUCE also sends a click to the radio button that is being switched off, so the toggle
        // state is tested; without the test the old tab could choose its column again. The raw
        // pointer stays valid after the move into `tabs`, since the tab itself does not move.
        tab->onClick = [this, j, t = tab.get()] {
            if (t->getToggleState())
                choisirColonne (j);
        };
        addAndMakeVisible (*tab);
        tabs[(size_t) j] = std::move (tab);
    }

    const std::tuple<juce::TextButton*, float, const char*> largeurs[] = {
        { &key, 0.0f, "Brush: one key" }, { &threeKeys, 1.5f, "Brush: three keys, softly" }, { &octave, 6.0f, "Brush: an octave, softly" } };
    for (auto [b, largeur, aide] : largeurs)
    {
        colorer (*b);
        b->setRadioGroupId (4702);
        b->setClickingTogglesState (true);
        b->setTooltip (aide);
        // The init-captures copy the pointer and the width out of the structured binding, because
        // the handler outlives the local table. As with the tabs, the button being switched off is
        // ignored.
        b->onClick = [this, b = b, largeur = largeur] {
            if (b->getToggleState())
                brushWidth = largeur;
        };
        addAndMakeVisible (b);
    }
    key.setConnectedEdges (juce::Button::ConnectedOnRight);
    threeKeys.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    octave.setConnectedEdges (juce::Button::ConnectedOnLeft);
    // Set silently, so the handler does not run: this choice has to agree with the initial
    // brushWidth of 1.5 in the class.
    threeKeys.setToggleState (true, juce::dontSendNotification);
    key.setName (prefixe + "brush_key");
    threeKeys.setName (prefixe + "brush_3keys");
    octave.setName (prefixe + "brush_octave");

    colorer (smooth);
    smooth.setName (prefixe + "smooth");
    smooth.setTooltip ("Smooth this setting across the keyboard: each key moves toward its neighbours");
    smooth.onClick = [this] {
        sculpt.smooth (column);
        changed();
    };
    colorer (uneven);
    uneven.setName (prefixe + "uneven");
    uneven.setTooltip ("An uneven piano: every key gets a small random touch on this setting. Click again for another piano");
    uneven.onClick = [this] {
        sculpt.uneven (column, juce::Random::getSystemRandom());
        changed();
    };
    colorer (reset);
    reset.setName (prefixe + "reset");
    reset.setTooltip (juce::String ("This setting back to the whole ") + (ePiano ? "E.PIANO" : "piano")
                      + " on every key. Right-click: every setting");
    // clearAll is read at the moment of the click, so one handler serves both the single column
    // and the whole table.
    reset.onClick = [this] {
        sculpt.reset (column, reset.clearAll);
        changed();
    };
    // The cast gives the list one element type; with a BoutonReset pointer among TextButton
    // pointers it could not be deduced.
    for (auto* b : { &smooth, &uneven, static_cast<juce::TextButton*> (&reset) })
        addAndMakeVisible (b);

    PhysiqueBriques::styleOn (bypass);
    bypass.setName (prefixe + "bypass");
    bypass.setTooltip ("Hear the piano without its per-key settings, to compare");
    // Sets a flag in the engine and leaves the cells as they are, so switching it off brings every
    // setting back. The repaint is for the graph, which paint dims while the button is on.
    bypass.onClick = [this] {
        engine.parNoteSuspendu.store (bypass.getToggleState());
        repaint();
    };
    addAndMakeVisible (bypass);
}

// The ticker is left first so that no poll reaches a page being destroyed. The flag lives in the
// engine and would outlast the page, leaving the settings suspended with no button here to restore
// them.
PageSculpt::~PageSculpt()
{
    PollTicker::leave (*this);
    engine.parNoteSuspendu.store (false);
}

// isVisible() stays true when a parent is hidden, so polling may go on then; frameTick tests
// isShowing() for that case.
void PageSculpt::visibilityChanged() { PollTicker::follow (*this, isVisible(), periodeMs); }

// Clamps to the existing columns: -1 gives column 0, and 20 gives the last one. The tab is set
// without notification because this method is also what its click calls; the radio group still
// turns the other tabs off.
void PageSculpt::choisirColonne (int c)
{
    column = juce::jlimit (0, KeySculpt::columns - 1, c);
    tabs[(size_t) column]->setToggleState (true, juce::dontSendNotification);
    repaint();
}

// The common end of every edit made here, whether by brush, button or double-click. The owner's
// callback may be empty.
void PageSculpt::changed()
{
    repaint();
    if (onChange)
        onChange();
}

// KeySculpt::position counts in widths of a white key, hence the scaling by w. The result also
// fits the graph, because resized gives graph and keyboard the same left edge and width.
float PageSculpt::xDe (int note) const noexcept
{
    const float w = (float) keyboardArea.getWidth() / (float) KeySculpt::whiteKeys;
    return (float) keyboardArea.getX() + w * KeySculpt::position (note);
}

float PageSculpt::halfHeight() const noexcept { return (float) juce::jmax (graphArea.getHeight() - 44, 0) / 2.0f; }

float PageSculpt::zeroLine() const noexcept { return (float) graphArea.getY() + 22.0f + halfHeight(); }

// The two lookups take different units: keyAt wants fractions of the strip's width and height,
// since black and white keys share the same x, while nearestKey wants x in white-key widths. An
// empty keyboard area skips the first and passes 0 to the second, which avoids dividing by zero.
int PageSculpt::pointSous (juce::Point<float> p) const
{
    const float w = (float) keyboardArea.getWidth() / (float) KeySculpt::whiteKeys;
    if (keyboardArea.toFloat().contains (p) && keyboardArea.getWidth() > 0)
        return KeySculpt::keyAt ((p.x - (float) keyboardArea.getX()) / (float) keyboardArea.getWidth(),
                                 (p.y - (float) keyboardArea.getY()) / (float) juce::jmax (1, keyboardArea.getHeight()));
    return KeySculpt::nearestKey (w > 0.0f ? (p.x - (float) keyboardArea.getX()) / w : 0.0f);
}

// Applies one brush step with the current width and reports it. A negative key means that there is
// none under the pointer and changes nothing.
void PageSculpt::peindre (int k, float value)
{
    if (k < 0)
        return;
    sculpt.brush (column, k, value, brushWidth);
    changed();
}

// Returns the key that a drag will edit, or -1 where no drag starts. hover comes first because the
// rest relies on an up-to-date hoveredHandle. A press on the strip chooses a key and edits
// nothing; onKeyClick runs before chosenKey is updated, so a callback still sees the former
// choice.
int PageSculpt::grab (const juce::MouseEvent& e)
{
    hover (pointSous (e.position));
    if (keyboardArea.toFloat().contains (e.position))
    {
        if (hoveredHandle >= 0 && onKeyClick)
            onKeyClick (hoveredHandle);
        chosenKey = hoveredHandle;
        repaint();
        return -1;
    }
    if (! graphArea.toFloat().contains (e.position))
        return -1;
    lastDragY = e.position.y;
    // Starting from the key's present value lets a Cmd drag continue from there. For the same
    // reason a Cmd press paints nothing by itself, whereas a plain press sets the key to the
    // pointer's height at once.
    dragValue = sculpt.normalised (column, hoveredHandle);
    if (! e.mods.isCommandDown())
        peindre (hoveredHandle, KeySculpt::valueAt (e.position.y, zeroLine(), halfHeight()));
    return hoveredHandle;
}

// Shift is tested first and wins over Cmd. It moves the drag to the key under the pointer; in the
// other two modes the key grabbed at the start stays the target, and sideways movement does not
// change it.
void PageSculpt::dragTo (const juce::MouseEvent& e)
{
    hover (pointSous (e.position));
    if (e.mods.isShiftDown())
    {
        draggedHandle = hoveredHandle;
        peindre (draggedHandle, KeySculpt::valueAt (e.position.y, zeroLine(), halfHeight()));
    }
    else if (e.mods.isCommandDown())
    {
        // Each event adds just the movement since the previous one, so lastDragY has to advance
        // every time or the same distance would be counted again.
        dragValue = KeySculpt::fineDrag (dragValue, e.position.y - lastDragY, (float) graphArea.getHeight());
        lastDragY = e.position.y;
        peindre (draggedHandle, dragValue);
    }
    else
    {
        // Keeps both values current so that pressing Cmd in mid-drag carries on from the value
        // just painted, without a jump.
        lastDragY = e.position.y;
        dragValue = KeySculpt::valueAt (e.position.y, zeroLine(), halfHeight());
        peindre (draggedHandle, dragValue);
    }
}

// Writes the zero straight to the table, not through the brush, so neighbouring keys keep their
// values whatever the brush width. A double-click outside the graph, such as on the strip, is
// ignored.
void PageSculpt::resetAt (const juce::MouseEvent& e)
{
    hover (pointSous (e.position));
    if (hoveredHandle < 0 || ! graphArea.toFloat().contains (e.position))
        return;
    engine.parNote.ecrire (column, hoveredHandle, 0.0f);
    changed();
}

// Copies the engine's state into the page and returns whether a sounding key changed. The loop has
// no early exit, since each key's entry must be refreshed even after a first difference is found.
// Relaxed loads suffice for a display: a count seen late is picked up by the next poll.
bool PageSculpt::frameTick()
{
    if (! isShowing())
        return false;
    bool change = false;
    for (int k = KeySculpt::first; k <= KeySculpt::last; ++k)
    {
        const bool on = engine.tenuesPubliees[(size_t) k].load (std::memory_order_relaxed) > 0;
        change = change || on != sounding[(size_t) k];
        sounding[(size_t) k] = on;
    }
    const bool suspendu = engine.parNoteSuspendu.load();
    // The flag can also change outside this button. Setting the toggle silently keeps the handler
    // from writing the value back to the engine.
    if (bypass.getToggleState() != suspendu)
        bypass.setToggleState (suspendu, juce::dontSendNotification);
    if (change)
        repaint();
    return change;
}

// A cell is an offset from the whole model's setting, not a value of its own, so the text shows
// the sum, clamped to the parameter's range. With a base of 0.9, a cell of 0.3 and a maximum of 1,
// the key shows 1 and the brackets show 0.9. The tune column returns early because its cell is
// shown directly in cents; a minus sign comes with the number, so just the plus is added.
juce::String PageSculpt::texteTouche (int note) const
{
    const float cell = engine.parNote.lire (column, note);
    juce::String t = EditionParTouche::nomNote (note) + "  ";
    if (column == KeySculpt::tuneColumn)
        return t + (cell > 0.0f ? "+" : "") + juce::String (cell, 1) + " cents";
    const int p = PhysiqueParams::idParNote (column, ePiano);
    const auto& d = PhysiqueParams::desc (p);
    const float base = engine.params.get (p);
    const float eff = (float) juce::jlimit (d.minimum, d.maximum, (double) base + cell);
    const juce::String tout = ePiano ? "whole E.PIANO" : "whole piano";
    t += PhysiqueUI::formater (p, eff);
    return cell == 0.0f ? t + "  (= " + tout + ")" : t + "  (" + tout + " " + PhysiqueUI::formater (p, base) + ")";
}

// Bypass dims the graph alone, through the alpha handed to paintGraph; the strip keeps full
// strength.
void PageSculpt::paint (juce::Graphics& g)
{
    PhysiqueBriques::carte (g, getLocalBounds(), "SCULPT", {}, false);
    const float a = bypass.getToggleState() ? 0.42f : 1.0f;
    const auto& col = KeySculpt::column (column, ePiano);

    g.setFont (PhysiqueUI::police (10.5f, false));
    g.setColour (SynthUI::TEXT_LO);
    g.drawText (juce::String (col.tooltip)
                    + (ePiano ? ".  Drag to draw; Shift paints; Cmd is finer; double-click = back to the whole E.PIANO; click a key below to choose it."
                              : ".  Drag to draw; Shift paints; Cmd is finer; double-click = back to the whole piano; click a key below to edit it on the PIANO page."),
                infoArea, juce::Justification::centredLeft, true);
    // The key under the pointer takes precedence, and the chosen key's text returns when the
    // pointer leaves.
    const int info = hoveredHandle >= 0 ? hoveredHandle : chosenKey;
    if (info >= 0)
    {
        g.setFont (PhysiqueUI::mono (12.0f));
        g.setColour (SynthUI::TEXT_HI);
        g.drawText (texteTouche (info), infoArea, juce::Justification::centredRight, false);
    }

    const float w = (float) keyboardArea.getWidth() / (float) KeySculpt::whiteKeys;
    // The graph (a full layer of lines, areas, dots and text) changes far less often than the page
    // repaints: it is kept as a picture until what it shows moves.
    const auto now = graphInputs (a);
    // The comparison must come before the assignment, or nothing would ever appear to have moved.
    // A fresh drawnGraph holds column -1, which no real column equals, so the first paint draws
    // the graph.
    const bool moved = ! (now == drawnGraph);
    drawnGraph = now;
    graphPicture.draw (g, graphArea, moved, [this, a] (juce::Graphics& pg) { paintGraph (pg, a); });

    g.setFont (PhysiqueUI::mono (10.5f));
    g.setColour (SynthUI::TEXT_LO);
    const auto la = labelArea.toFloat();
    g.drawText ("A0", juce::Rectangle<float> (xDe (21) - 10.0f, la.getY(), 30.0f, la.getHeight()), juce::Justification::centredLeft);
    // A C has note number 12 * (o + 1): 24 for C1 and 108 for C8. Half a key width is taken off
    // the centre so that the label starts at the key's left edge.
    for (int o = 1; o <= 8; ++o)
        g.drawText ("C" + juce::String (o), juce::Rectangle<float> (xDe (12 * (o + 1)) - w / 2.0f + 2.0f, la.getY(), 30.0f, la.getHeight()),
                    juce::Justification::centredLeft);

    const auto ka = keyboardArea.toFloat();
    // `i` counts white keys alone, so they lie side by side without gaps however many black keys
    // `k` passes. A sounding key's colour hides the chosen key's.
    for (int k = KeySculpt::first, i = 0; k <= KeySculpt::last; ++k)
    {
        if (KeySculpt::isBlack (k))
            continue;
        const auto touche = juce::Rectangle<float> (ka.getX() + (float) i++ * w, ka.getY(), w, ka.getHeight());
        g.setColour (sounding[(size_t) k] ? SynthUI::ACCENT : k == chosenKey ? juce::Colour (0xffd9c6a8) : juce::Colour (0xffe9eaf0));
        g.fillRect (touche);
        g.setColour (juce::Colour (0xff9a9fb3));
        g.fillRect (touche.getRight() - 0.5f, touche.getY(), 1.0f, touche.getHeight());
    }
    // The inset colour of a light style would make the black keys vanish on the white ones.
    const auto noire = SynthUI::INSET.getPerceivedBrightness() < 0.5f ? SynthUI::INSET : juce::Colour (0xff3a3d4a);
    // Black keys need a second pass because they overlap the white ones on both sides.
    for (int k = KeySculpt::first; k <= KeySculpt::last; ++k)
        if (KeySculpt::isBlack (k))
        {
            g.setColour (sounding[(size_t) k] ? SynthUI::ACCENT : k == chosenKey ? SynthUI::ACCENT_DIM : noire);
            g.fillRect (xDe (k) - 0.35f * w, ka.getY(), 0.7f * w, 0.62f * ka.getHeight());
        }
    g.setColour (SynthUI::ACCENT);
    // The dot does not depend on the edited column: noteNeutre is asked about the note alone. It
    // sits above the visible lower end of the key, which for a black key is 62% of the way down
    // the strip.
    for (int k = KeySculpt::first; k <= KeySculpt::last; ++k)
        if (! engine.parNote.noteNeutre (k))
        {
            const float bas = KeySculpt::isBlack (k) ? ka.getY() + 0.62f * ka.getHeight() : ka.getBottom();
            g.fillEllipse (xDe (k) - 2.0f, bas - 8.0f, 4.0f, 4.0f);
        }
}

// Exact float comparison is intended, as the smallest edit must show. Anything new that paintGraph
// draws from has to be added here and in graphInputs, or the kept picture would go stale.
bool PageSculpt::GraphInputs::operator== (const GraphInputs& o) const noexcept
{
    return column == o.column && chosenKey == o.chosenKey && alpha == o.alpha && sounding == o.sounding && cells == o.cells
           && colours == o.colours;
}

// Takes the snapshot that decides whether the graph is redrawn. The cells start at index 0 for the
// first key, while `sounding` is indexed by note number. The colours are those paintGraph uses, so
// a change of style also redraws the picture.
PageSculpt::GraphInputs PageSculpt::graphInputs (float alpha) const noexcept
{
    GraphInputs in;
    in.column = column;
    in.chosenKey = chosenKey;
    in.alpha = alpha;
    in.sounding = sounding;
    for (int k = KeySculpt::first; k <= KeySculpt::last; ++k)
        in.cells[(size_t) (k - KeySculpt::first)] = engine.parNote.lire (column, k);
    in.colours = { SynthUI::INSET.getARGB(), SynthUI::BORDER.getARGB(), SynthUI::TEXT_LO.getARGB(),
                   SynthUI::TEXT_MID.getARGB(), SynthUI::ACCENT.getARGB(), SynthUI::CARD.getARGB() };
    return in;
}

void PageSculpt::paintGraph (juce::Graphics& g, float a)
{
    const auto& col = KeySculpt::column (column, ePiano);
    const auto gr = graphArea.toFloat();
    g.setColour (SynthUI::INSET);
    // Filled before the transparency layer begins, so that bypass fades the curve and its marks
    // but leaves the background opaque.
    g.fillRect (graphArea);
    const float w = (float) keyboardArea.getWidth() / (float) KeySculpt::whiteKeys;
    const auto ax = axis();
    const float y0 = ax.origin;
    auto yDe = [&] (int k) { return ax.y (sculpt.normalised (column, k)); };
    {
        juce::Graphics::ScopedSaveState etat (g);
        g.reduceClipRegion (graphArea);
        g.beginTransparencyLayer (a);
        g.setColour (SynthUI::BORDER);
        for (int k = 24; k <= 108; k += 12)
            g.fillRect (xDe (k) - w / 2.0f, gr.getY(), 1.0f, gr.getHeight());
        for (float n : { -0.5f, 0.5f })
            g.fillRect (gr.getX(), ax.y (n), gr.getWidth(), 1.0f);
        if (! ePiano && (column == 4 || column == 5))
        {
            // The hatching starts half a white key to the right of note 91's centre. Its slanted
            // lines begin a full graph height further left, because a line has to start there to
            // reach the top at x0; the clip removes what falls outside.
            const float x0 = xDe (91) + w / 2.0f;
            juce::Graphics::ScopedSaveState hachures (g);
            g.reduceClipRegion (juce::Rectangle<float> (x0, gr.getY(), gr.getRight() - x0, gr.getHeight()).toNearestInt());
            g.setColour (SynthUI::TEXT_LO.withAlpha ((juce::uint8) 64));
            for (float x = x0 - gr.getHeight(); x < gr.getRight(); x += 9.0f)
                g.drawLine (x, gr.getBottom(), x + gr.getHeight(), gr.getY(), 1.0f);
            g.setFont (PhysiqueUI::police (10.5f, true));
            g.setColour (SynthUI::TEXT_MID);
            g.drawText ("NO DAMPERS", juce::Rectangle<float> (x0 + 8.0f, gr.getY() + 6.0f, 120.0f, 14.0f), juce::Justification::centredLeft);
        }
        for (int k = KeySculpt::first; k <= KeySculpt::last; ++k)
            if (k == chosenKey || sounding[(size_t) k])
            {
                g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) (k == chosenKey ? 41 : 26)));
                g.fillRect (xDe (k) - 7.0f, gr.getY(), 14.0f, gr.getHeight());
            }
        // The curve runs from the graph's left edge through every key to its right edge.
        constexpr int keys = KeySculpt::last - KeySculpt::first + 1;
        // Two points more than there are keys: the first and last keys are each used twice, once
        // at the graph's edge, which makes the curve run flat to both sides. With 88 keys, points
        // 0 and 1 share the first key's height, and points 88 and 89 the last key's.
        const auto courbe = through (keys + 2, [&] (int i) {
            const int k = juce::jlimit (KeySculpt::first, KeySculpt::last, KeySculpt::first + i - 1);
            const float x = i == 0 ? gr.getX() : i == keys + 1 ? gr.getRight() : xDe (k);
            return juce::Point<float> (x, yDe (k));
        });
        // The area lies between the curve and the zero line, so one path serves for both signs: it
        // is filled twice, clipped first to the part above zero and then to the part below, each
        // in its own colour.
        const auto aire = areaUnder (courbe, gr.getX(), gr.getRight(), y0);
        {
            juce::Graphics::ScopedSaveState haut (g);
            g.reduceClipRegion (juce::Rectangle<float> (gr.getX(), gr.getY(), gr.getWidth(), y0 - gr.getY()).toNearestInt());
            g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 56));
            g.fillPath (aire);
        }
        {
            juce::Graphics::ScopedSaveState bas (g);
            g.reduceClipRegion (juce::Rectangle<float> (gr.getX(), y0, gr.getWidth(), gr.getBottom() + 1.0f - y0).toNearestInt());
            g.setColour (SynthUI::TEXT_MID.withAlpha ((juce::uint8) 41));
            g.fillPath (aire);
        }
        g.setColour (SynthUI::TEXT_MID);
        g.fillRect (gr.getX(), y0 - 0.75f, gr.getWidth(), 1.5f);
        g.setColour (SynthUI::ACCENT);
        g.strokePath (courbe, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        for (int k = KeySculpt::first; k <= KeySculpt::last; ++k)
        {
            const bool choisi = k == chosenKey, sonne = sounding[(size_t) k];
            // Keys at exactly zero get no handle unless they are chosen or sounding, which leaves
            // the edited keys easy to pick out.
            if (engine.parNote.lire (column, k) == 0.0f && ! choisi && ! sonne)
                continue;
            paintHandle (g, { xDe (k), yDe (k) }, choisi ? 9.0f : 6.0f, sonne ? SynthUI::ACCENT : SynthUI::CARD, SynthUI::ACCENT, 1.5f);
        }
        g.setFont (PhysiqueUI::police (10.5f, true));
        g.setColour (SynthUI::ACCENT);
        g.drawText (juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xb2 ")) + col.up,
                    juce::Rectangle<float> (gr.getX() + 10.0f, gr.getY() + 6.0f, 240.0f, 14.0f), juce::Justification::centredLeft);
        g.setColour (SynthUI::TEXT_MID);
        g.drawText (juce::String (juce::CharPointer_UTF8 ("\xe2\x96\xbc ")) + col.down,
                    juce::Rectangle<float> (gr.getX() + 10.0f, gr.getBottom() - 20.0f, 240.0f, 14.0f), juce::Justification::centredLeft);
        // Has to close the layer before `etat` restores the graphics state at the end of the
        // block.
        g.endTransparencyLayer();
    }
}

// Tabs run from the left with a width taken from their caption: 4 letters give 7 * 4 + 14 = 42.
// The buttons are placed back from the right edge, and the three brush buttons touch, as their
// connected edges require.
void PageSculpt::resized()
{
    const int w = getWidth(), hauteur = getHeight();
    int x = 100;
    for (auto& t : tabs)
    {
        const int largeur = 7 * t->getButtonText().length() + 14;
        t->setBounds (x, 4, largeur, 22);
        x += largeur + 2;
    }
    bypass.setBounds (w - 74, 4, 64, 22);
    reset.setBounds (w - 136, 4, 56, 22);
    uneven.setBounds (w - 208, 4, 66, 22);
    smooth.setBounds (w - 278, 4, 64, 22);
    octave.setBounds (w - 350, 4, 62, 22);
    threeKeys.setBounds (w - 408, 4, 58, 22);
    key.setBounds (w - 450, 4, 42, 22);

    // Shares out the height below the 30-pixel title row: info first, then keyboard, then labels,
    // and the graph takes the rest, so a shrinking page loses its graph first. At height 400, a =
    // 370, s = 30 and r = 340; the keyboard takes 65 and the labels 18, leaving gh = 257. The
    // graph then spans 60 to 315, the labels 317 to 335, and the keyboard starts at 335.
    const int a = juce::jmax (hauteur - 30, 0), s = juce::jmin (a, 30);
    infoArea = { 13, 38, juce::jmax (w - 26, 0), juce::jmax (s - 12, 0) };
    const int r = a - s, kh = juce::jmin (r, 65);
    keyboardArea = { 1, 30 + s + r - kh, juce::jmax (w - 2, 0), juce::jmax (kh - 1, 0) };
    const int lh = juce::jmin (r - kh, 18), gh = r - kh - lh;
    labelArea = { 1, 30 + s + gh, juce::jmax (w - 2, 0), lh };
    graphArea = { 1, 30 + s, juce::jmax (w - 2, 0), juce::jmax (gh - 2, 0) };
}
