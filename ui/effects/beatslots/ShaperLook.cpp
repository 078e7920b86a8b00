/*
 * Turns the Shaper's settings into what the editor draws, and builds the curves the editor writes
 * back. stageValueAt looks up one stage at one phase from a step grid, the repeat counts or a
 * curve. shapePreset lays down points and gives them handles through setBend, whose result bendOf
 * reads back as a single number. Nothing here keeps state: the callers own the settings, points
 * and blocks passed in. Stage and division numbers are clamped before they index the settings,
 * whereas point and block indices are taken as given.
 */
#include "ui/effects/beatslots/ShaperLook.h"
#include "ui/style/Palette.h"
#include "ui/style/Styles.h"
#include <algorithm>
#include <cstring>

namespace BeatSlotsFx
{
juce::Colour shaperColour (ShaperTone tone)
{
    using C = juce::Colour;
    switch (tone)
    {
        case ShaperTone::background: return DS::onStyle (C (kShFond));
        case ShaperTone::line: return DS::onStyle (C (kShTrait));
        case ShaperTone::text: return DS::onStyle (C (kShTexte));
        case ShaperTone::secondary: return DS::onStyle (C (kShDiscret));
        case ShaperTone::field: return DS::onStyle (C (kShChamp));
        case ShaperTone::accent: return Styles::indexCourant() == 0 ? C (kShOr) : DS::ACCENT;
        case ShaperTone::onAccent:
            // Text on the accent follows the same test as the accent itself, so gold keeps its own
            // dark text and any other accent gets the style-adjusted one.
            return Styles::indexCourant() == 0 ? C (kShSurOr) : DS::onStyle (C (kShSurOr));
        case ShaperTone::page: return DS::onStyle (C (kShPage));
    }
    return C (kShFond);
}

juce::Colour standingOut (juce::Colour c, float amount)
{
    return DS::isLight() ? c.darker (amount) : c.brighter (amount);
}

juce::Colour couleurEtage (int stage) noexcept
{
    static constexpr juce::uint32 colours[qel::kShaperStages] = { 0xffe8a33a, 0xff4ab8d0, 0xffe0c04a, 0xff5ac06a, 0xff5088f8,
                                                                  0xffe05a4a, 0xff9a6ee0, 0xffd06ab8, 0xff8fbf4a, 0xffb0a090 };
    return juce::Colour (colours[juce::jlimit (0, qel::kShaperStages - 1, stage)]);
}

juce::Font police (float size, bool bold)
{
    return juce::Font (size, bold ? juce::Font::bold : juce::Font::plain);
}

int divisionOf (const qel::ShaperSettings& s, int stage) noexcept
{
    // Both the stage number and the stored division are clamped, so the result can index the
    // per-division arrays even when the record holds a value out of range.
    return juce::jlimit (0, qel::kShaperDivisions - 1, s.stageDivision[juce::jlimit (0, qel::kShaperStages - 1, stage)]);
}

float stageValueAt (const qel::ShaperSettings& s, int st, int d, float u, bool repeatAsCount) noexcept
{
    st = juce::jlimit (0, qel::kShaperStages - 1, st);
    d = juce::jlimit (0, qel::kShaperDivisions - 1, d);
    // Block mode is tested first, so an RPT stage in block mode shows its steps even when
    // repeatAsCount is set.
    if (s.blockMode[st])
    {
        const int n = juce::jlimit (1, qel::kShaperColumns, s.blockColumns);
        // With 4 columns, u = 0.6 gives 2.4 and so column 2; u = 1 gives 4, which the clamp brings
        // back to column 3.
        const int k = juce::jlimit (0, n - 1, (int) (u * (float) n));
        return s.blockOn[st][d][k] != 0 ? s.blockValue[st][d][k] : qel::kShaperGateNeutral[st];
    }
    if (repeatAsCount && st == qel::kRpt)
    {
        const int n = juce::jlimit (1, qel::kShaperColumns, s.repeatColumns);
        const int k = juce::jlimit (0, n - 1, (int) (u * (float) n));
        // Counts 1 to 8 are spread over 0 to 1: a count of 4 gives 3 / 7, about 0.43.
        return (float) (juce::jlimit (1, 8, s.repeatCounts[d][k]) - 1) / 7.0f;
    }
    const auto& stage = s.stages[st];
    return qel::EvalShaperCurve (stage.curves[d], juce::jlimit (0, qel::kShaperPoints, stage.pointCount[d]), u);
}

// Takes the middle of the segment raised by b as a quadratic control point and sets each handle to
// two thirds of the way to it. From (0, 0) to (1, 1) with b = 0.3 that point is (0.5, 0.8), so
// outDy is 0.533. Only the two handles facing each other are written, so neighbouring segments
// keep their bends.
void setBend (qel::ShaperPt* p, int j, float b) noexcept
{
    auto& a = p[j];
    auto& z = p[j + 1];
    const float mx = (a.x + z.x) * 0.5f, my = (a.y + z.y) * 0.5f + b;
    a.outDx = (mx - a.x) * (2.0f / 3.0f);
    a.outDy = (my - a.y) * (2.0f / 3.0f);
    z.inDx = (mx - z.x) * (2.0f / 3.0f);
    z.inDy = (my - z.y) * (2.0f / 3.0f);
}

float bendOf (const qel::ShaperPt* p, int j) noexcept
{
    // Solves setBend's outDy formula for b: in the example there, 1.5 x 0.533 + (0 - 1) x 0.5
    // gives 0.3 again.
    return 1.5f * p[j].outDy + (p[j].y - p[j + 1].y) * 0.5f;
}

const char* const kShapeNames[8] = { "Flat top", "Ramp up", "Ramp down", "Triangle", "Square", "Sine", "Stairs", "Pump" };

// The caller's array must have room for the longest preset, the sine's 9 points.
int shapePreset (int id, qel::ShaperPt* points) noexcept
{
    struct Xy { float x, y; };
    static const Xy flat[] = { { 0, 1 }, { 1, 1 } };
    static const Xy up[] = { { 0, 0 }, { 1, 1 } };
    static const Xy down[] = { { 0, 1 }, { 1, 0 } };
    static const Xy triangle[] = { { 0, 0 }, { 0.5f, 1 }, { 1, 0 } };
    static const Xy square[] = { { 0, 1 }, { 0.5f, 1 }, { 0.5f, 0 }, { 1, 0 } };
    static const Xy sine[] = { { 0, 0 }, { 0.125f, 0.146447f }, { 0.25f, 0.5f }, { 0.375f, 0.853553f }, { 0.5f, 1 },
                               { 0.625f, 0.853553f }, { 0.75f, 0.5f }, { 0.875f, 0.146447f }, { 1, 0 } };
    static const Xy stairs[] = { { 0, 0 }, { 0.249f, 0 }, { 0.25f, 1.0f / 3.0f }, { 0.499f, 1.0f / 3.0f },
                                 { 0.5f, 2.0f / 3.0f }, { 0.749f, 2.0f / 3.0f }, { 0.75f, 1 }, { 1, 1 } };
    static const Xy pump[] = { { 0, 0 }, { 0.06f, 0 }, { 1, 1 } };
    struct Shape { const Xy* points; int count; };
    static const Shape shapes[8] = { { flat, 2 }, { up, 2 }, { down, 2 }, { triangle, 3 },
                                     { square, 4 }, { sine, 9 }, { stairs, 8 }, { pump, 3 } };
    if (id < 1 || id > 8)
        return 0;
    const auto& shape = shapes[id - 1];
    for (int k = 0; k < shape.count; ++k)
        points[k] = qel::ShaperPt { shape.points[k].x, shape.points[k].y, 0.0f, 0.0f, 0.0f, 0.0f };
    // Needs every point in place first, since setBend reads the coordinates of both ends.
    for (int k = 0; k + 1 < shape.count; ++k)
        setBend (points, k, 0.0f);
    // No segment reaches the first point's incoming handle or the last one's outgoing handle, so
    // setBend leaves them at zero and they get a short horizontal length here.
    points[0].inDx = -0.07f;
    points[0].inDy = 0.0f;
    points[shape.count - 1].outDx = 0.07f;
    points[shape.count - 1].outDy = 0.0f;
    return shape.count;
}

void setBlockFloat (uint8_t* block, int k, float v) noexcept
{
    uint32_t bits;
    std::memcpy (&bits, &v, 4);
    // Shifting puts the low byte first whatever the machine's own byte order. For k = 2 and v =
    // 1.0 (bits 0x3F800000), bytes 8 to 11 become 00 00 80 3F.
    for (int b = 0; b < 4; ++b)
        block[k * 4 + b] = (uint8_t) (bits >> (8 * b));
}
} // namespace BeatSlotsFx
