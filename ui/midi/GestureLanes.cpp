/*
 * Turns points in the strip under the piano roll's grid into tab choices, velocities and gesture
 * events, and clears gestures from a menu. It holds just the active lane and the current stroke;
 * the notes, the lock and the geometry come from the roll. Each edit holds the song's lock while
 * it changes notes and refreshes the roll after releasing it.
 */
#include "ui/midi/GestureLanes.h"
#include "ui/kit/MenuSeam.h"
#include "ui/midi/PianoRoll.h"

namespace Seq
{
int GestureLanes::laneTabAt (juce::Point<float> p) const
{
    const int kw = std::min (roll.getWidth(), roll.keyWidth()), l = std::min (roll.getHeight(), roll.lanesHeight());
    // Four equal tabs with a gap of 2 pixels: in a roll 400 high with lanes of 108, a is 25 and b
    // is 296, so tab 1 runs from 321 up to 344.
    const float a = std::max (0, l - 8) * 0.25f, b = (float) (roll.getHeight() - l + 4);
    if (! (p.x >= 3 && p.x < 3 + std::max (0, kw - 6)))
        return -1;
    for (int i = 0; i < 4; ++i)
        if (p.y >= b + i * a && p.y < b + i * a + a - 2)
            return i;
    return -1;
}

void GestureLanes::setVelocityAt (juce::Point<float> p)
{
    const int l = std::min (roll.getHeight(), roll.lanesHeight());
    // With a height of 400 and l of 114, y 294 gives 127 and y 394 gives 0, raised to 1 because a
    // MIDI note-on of velocity 0 means note off.
    const int v = juce::jlimit (1, 127, juce::roundToInt ((roll.getHeight() - 6 - p.y) / (double) (l - 14) * 127.0));
    {
        const juce::ScopedLock sl (roll.song.lock);
        auto& ns = roll.notes();
        Note* chosen = nullptr;
        double best = 8.0;
        for (auto& n : ns)
        {
            const double d = std::abs (roll.xOf (n.start) - p.x);
            if (d > 8.0)
                continue;
            // A selected note up to half a pixel farther away still replaces an unselected one, so
            // in a chord with one start the selected note is found whatever the order.
            if (chosen == nullptr || d < best || (d <= best + 0.5 && n.selected && ! chosen->selected))
            {
                chosen = &n;
                best = d;
            }
        }
        if (chosen == nullptr)
            return;
        if (chosen->selected)
        {
            for (auto& n : ns)
                if (n.selected)
                    n.velocity = v;
        }
        else
            chosen->velocity = v;
    }
    roll.repaint();
}

void GestureLanes::drawGestureAt (juce::Point<float> p)
{
    if (activeLane < 1 || activeLane > 3)
        return;
    // Bend has 14 bits, the other gestures 7. Halfway up a lane, bend gives 8192, its centre.
    const int largest = activeLane == 3 ? 16383 : 127;
    const int l = std::min (roll.getHeight(), roll.lanesHeight());
    const int value = juce::jlimit (0, largest, juce::roundToInt (largest * (roll.getHeight() - 4 - p.y) / (double) (l - 8)));
    {
        const juce::ScopedLock sl (roll.song.lock);
        stroke.drawTo (roll.song, roll.notes(), roll.beatAt (p.x), value, activeLane - 1);
    }
    roll.repaint();
}

void GestureLanes::clearGestures (int item)
{
    // Lane 0 is velocity, so a gesture's kind is its lane less one: pressure 0, slide 1, bend 2.
    const int kind = activeLane - 1;
    roll.song.checkpoint();
    {
        const juce::ScopedLock sl (roll.song.lock);
        for (auto& n : roll.notes())
        {
            if (item != 2 && ! n.selected)
                continue;
            auto& pts = n.gestures;
            pts.erase (std::remove_if (pts.begin(), pts.end(), [&] (const Expr& e) { return item == 3 || e.kind == kind; }), pts.end());
        }
    }
    roll.afterEdit();
}

void GestureLanes::gestureMenu()
{
    static const char* names[] = { "", "pressure", "slide", "bend" };
    const juce::String name = names[juce::jlimit (0, 3, activeLane)];
    const bool selection = roll.hasSelection();
    juce::PopupMenu m;
    m.addItem (1, "Clear the " + name + " of the selected notes", selection);
    m.addItem (2, "Clear the " + name + " of every note in this clip");
    m.addSeparator();
    m.addItem (3, "Clear all MPE gestures of the selected notes", selection);
    // The menu's answer can come after the roll is gone, so the callback holds a weak pointer and
    // reaches these lanes through it. An id of 0 means the menu was dismissed.
    juce::Component::SafePointer<PianoRoll> safe (&roll);
    MenuSeam::montrer (m, juce::PopupMenu::Options().withMousePosition(), [safe] (int id)
    {
        if (safe != nullptr && id > 0)
            safe->gestureLanes.clearGestures (id);
    });
}
} // namespace Seq
