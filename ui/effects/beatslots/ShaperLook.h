#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "effects/beatslots/qel/ShaperEdit.h"
#include <functional>
#include <memory>

/** What the Shaper editor and its widgets share: the palette, the stage colours and font, the
    link to the edited Shaper and the value a stage plays at a point of its cycle.
    Thread: message. */
namespace BeatSlotsFx
{
constexpr juce::uint32 kShFond = 0xff0c0c14;    ///< canvas background
constexpr juce::uint32 kShTrait = 0xff2a2a38;   ///< lines and outlines
constexpr juce::uint32 kShTexte = 0xffe9e7ef;   ///< text
constexpr juce::uint32 kShDiscret = 0xff8a8899; ///< secondary text
constexpr juce::uint32 kShChamp = 0xff14141d;   ///< fields, buttons off
constexpr juce::uint32 kShOr = 0xffd6ae51;      ///< gold accent, buttons on
constexpr juce::uint32 kShSurOr = 0xff1a1206;   ///< text on gold
constexpr juce::uint32 kShPage = 0xff0b0b11;    ///< window background

/** The roles of the editor's palette. */
enum class ShaperTone { background, line, text, secondary, field, accent, onAccent, page };

/** A role's colour in the current style. In a dark style the editor keeps its own dark palette
    (the constants above); in a light one its surfaces, lines and texts are turned over
    (DS::onStyle). The accent is the gold in the first style and the style's own accent in the
    others. Every text role reads at 4.5:1 on the surfaces it is drawn on. */
juce::Colour shaperColour (ShaperTone);

/** A colour made to stand out from the editor's surfaces by `amount` (a hovered outline):
    brighter in a dark style, darker in a light one. */
juce::Colour standingOut (juce::Colour, float amount);

/** The colour of a stage (index clamped to 0..9), made readable on the editor's fields in a
    light style. */
juce::Colour couleurEtage (int stage) noexcept;

/** The editor's font: the default typeface at `size` points, bold or plain. */
juce::Font police (float size, bool bold);

/** The edited Shaper as the editor's widgets reach it: its shared editing side (kept alive here,
    so a replaced Shaper never leaves the editor with freed memory) and the opener's validity test
    (true while the slot still plays this Shaper; empty means always). Every paint and handler
    asks usable() first. */
struct ShaperLink
{
    std::shared_ptr<qel::ShaperEdit> edit;
    std::function<bool()> alive;

    bool usable() const { return edit != nullptr && (! alive || alive()); }
    const qel::ShaperSettings& settings() const { return edit->settings(); }
    /** Applies a change to the record and publishes the whole record. */
    void change (const std::function<void (qel::ShaperSettings&)>& f) const { edit->edit (f); }
    float phase (int stage) const { return juce::jlimit (0.0f, 1.0f, edit->stagePhase (juce::jlimit (0, 9, stage))); }
};

/** The stage's division, clamped to 0..9. */
int divisionOf (const qel::ShaperSettings&, int stage) noexcept;

/** The value stage s plays at phase u (0..1) of division d: its step grid in block mode (the
    neutral value in switched-off columns), for the RPT stage with `repeatAsCount` its repeat
    count c as (c - 1) / 7, otherwise its curve. Not clamped. */
float stageValueAt (const qel::ShaperSettings&, int s, int d, float u, bool repeatAsCount) noexcept;

/** Gives the segment from point j to j + 1 the handles of a quadratic bend b (0: straight). */
void setBend (qel::ShaperPt* points, int j, float b) noexcept;
/** The bend of the segment from point j to j + 1. */
float bendOf (const qel::ShaperPt* points, int j) noexcept;

/** One of the SHAPE pop-up's curves (id 1..8) written into `points` with straight segments;
    returns its point count (0 for another id; the points are then untouched). */
int shapePreset (int id, qel::ShaperPt* points) noexcept;
/** The SHAPE pop-up's names, id 1..8 at index id - 1. */
extern const char* const kShapeNames[8];

/** Writes float k of an inner effect's little-endian parameter block (qel::chunkFloat reads it). */
void setBlockFloat (uint8_t* block, int k, float v) noexcept;
} // namespace BeatSlotsFx
