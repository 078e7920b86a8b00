// Comet: a trail per sounding note, falling from its key; an idle comet while none sounds.
#include "instrument/fractal/CometScene.h"
#include "instrument/fractal/FractalMaths.h"

using namespace fractal;

// Runs in a fixed order: dead trails are dropped, each note then starts or moves its trail, and
// the idle comet steps last, so a note and the idle comet never advance in the same frame.
void CometScene::update (const std::vector<MPENoteState>& notes, float bend, float hue, juce::Random& random)
{
    const auto r = [&random] { return random.nextFloat(); };
    const bool silent = notes.empty();
    // Note -1 marks the idle comet, a value that matches no MIDI note. In silence it alone is
    // kept; otherwise it goes with the trails whose note has ended.
    removeDead (comets, [&notes, silent] (const CometTrail& t)
    {
        if (silent)
            return t.note != -1;
        return std::none_of (notes.begin(), notes.end(), [&t] (const MPENoteState& n) { return n.note == t.note; });
    });

    for (const auto& note : notes)
    {
        // Trails are keyed by note number, so two entries with the same number share one trail and
        // move it twice in the frame.
        auto it = std::find_if (comets.begin(), comets.end(), [&note] (const CometTrail& t) { return t.note == note.note; });
        if (it == comets.end())
        {
            CometTrail t;
            t.note = note.note;
            t.drift = (r() - 0.5f) * 0.015f;
            t.speed = (0.2f + 0.5f * r()) * 0.008f;
            t.colour = hsb (note.timbre, 0.85f, 1.0f).getARGB();
            t.points.push_back ({ keyX (note.note), 0.05f });
            comets.push_back (std::move (t));
            continue;
        }
        auto& t = *it;
        // The trail ran off the bottom in an earlier frame while its note was held. It starts
        // again at the key with its drift kept, but the speed it had built up is reset.
        if (t.points.empty())
        {
            t.points.push_back ({ keyX (note.note), 0.02f });
            t.speed = 0.003f;
            continue;
        }
        t.drift += 0.001f * bend;
        t.speed += 0.0003f * note.pressure + 0.0001f;
        const auto last = t.points.back();
        float x = last.x + t.drift, y = last.y + t.speed;
        // The sign is set rather than flipped, so the drift points inwards after touching an edge,
        // whatever `bend` had made of it.
        if (x < 0.0f) { x = 0.0f; t.drift = std::abs (t.drift); }
        if (x > 1.0f) { x = 1.0f; t.drift = -std::abs (t.drift); }
        t.points.push_back ({ x, y });
        if (t.points.size() > 60)
            t.points.pop_front();
        // The trail stays in `comets` without points until the next update, so a reader of
        // `points` must allow for none.
        if (y > 1.1f)
            t.points.clear();
    }

    if (silent)
        updateIdle (hue, random);
}

void CometScene::updateIdle (float hue, juce::Random& random)
{
    const auto idleColour = hsb (hue, 0.8f, 1.0f).getARGB();
    auto it = std::find_if (comets.begin(), comets.end(), [] (const CometTrail& t) { return t.note == -1; });
    if (it == comets.end())
    {
        CometTrail t;
        t.drift = 0.004f;
        t.speed = 0.003f;
        t.colour = idleColour;
        t.points.push_back ({ 0.1f, 0.05f });
        comets.push_back (std::move (t));
        return;
    }
    auto& t = *it;
    if (t.points.empty())
    {
        t.drift = 0.004f;
        t.speed = 0.003f;
        t.points.push_back ({ random.nextFloat(), 0.02f });
        return;
    }
    t.colour = idleColour;
    // The step past an edge is still stored and only the next one turns back: with drift 0.004, x
    // goes 0.998, 1.002, 0.998.
    const auto p = t.points.back() + juce::Point<float> (t.drift, t.speed);
    if (p.x < 0.0f || p.x > 1.0f)
        t.drift = -t.drift;
    if (p.y < 0.0f || p.y > 1.0f)
        t.speed = -t.speed;
    t.points.push_back (p);
    if (t.points.size() > 80)
        t.points.pop_front();
}
