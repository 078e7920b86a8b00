#pragma once
#include "ui/kit/DevicePicture.h"
#include "ui/kit/SceneKey.h"
#include <juce_graphics/juce_graphics.h>
#include <vector>

class RegionMap;

/** The zone map's drawing: the zones with their names, ranges and root markers (or the first-start
    hint), the SoundFont layers' tab strip and the keyboard strip, read from the map it belongs to.
    Keeps the whole drawing as a picture while what it shows stays the same. Thread: message. */
class RegionMapPicture
{
public:
    explicit RegionMapPicture (const RegionMap& mapToDraw) : map (mapToDraw) {}

    /** Draws the map over its whole area, from the kept picture while nothing it reads changed. */
    void paint (juce::Graphics&);

    /** One text the map writes on a zone: the zone, where, what, and whether it is the detail line. */
    struct Label
    {
        int zone = -1;
        juce::Rectangle<int> place;
        juce::String text;
        bool detail = false;
    };
    /** The zones' texts as the map lays them: each inside its own zone, never over another: a
        text whose place is taken moves down a line inside its zone, else is narrowed before the
        text in its way where it still reads whole, else is left out. The names are laid before the detail lines, each
        time the focused zone first, then the selected ones, then the rest. */
    std::vector<Label> labels() const;

private:
    /** Reads into `scene` everything paintContent reads (zones, sample names, selection, tabs,
        size and style). */
    void readScene();
    /** The zones, the tab strip and the keyboard: what the kept picture holds. */
    void paintContent (juce::Graphics&);
    void paintTabs (juce::Graphics&);
    /** The keyboard strip from y `top` down: keys tinted by the zone covering them, the focused
        zone's root bar and the octave names. */
    void paintKeyboard (juce::Graphics&, int top);

    const RegionMap& map;
    SceneKey scene;
    DevicePicture picture;

    JUCE_DECLARE_NON_COPYABLE (RegionMapPicture)
};
