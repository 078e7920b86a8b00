#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

class RegionMap;
class SamplerEngine;

/** The zone map's mouse: a press on the layer tabs shows, solos or deletes a layer; on the map it
    selects (shift adds and starts a rubber band), steps through stacked zones on a click, moves or
    resizes the selected zones by the edge it took, or drags a zone's root marker. Holds the drag
    under way and sets the cursor over each. Thread: message. */
class RegionMapGestures
{
public:
    explicit RegionMapGestures (RegionMap& owner) : map (owner) {}
    ~RegionMapGestures() { endEdit(); }

    void mouseDown (const juce::MouseEvent&);
    void mouseDrag (const juce::MouseEvent&);
    void mouseUp (const juce::MouseEvent&);
    void mouseMove (const juce::MouseEvent&);

    /** True while a rubber band wide enough to draw is being dragged. */
    bool bandShown() const noexcept { return interaction == 2 && lasso.getWidth() >= 3; }
    juce::Rectangle<int> getBand() const noexcept { return lasso; }

private:
    struct DragStart
    {
        int zone, keyLo, keyHi, velLo, velHi;
    };
    bool tabMouseDown (const juce::MouseEvent&);
    int edgeAt (int zone, int x, int y) const;
    /** A move, resize or root drag holds the layer's publications from its press to its release,
        so the audio thread gets the gesture's result once. */
    void beginEdit();
    void endEdit();

    RegionMap& map;
    int interaction = 0;   ///< 0 none, 1 zone drag, 2 rubber band, 3 root drag
    int dragZone = -1;
    int dragEdge = 0;      ///< 1 body, 2 left, 3 right, 4 top, 5 bottom
    juce::Point<int> dragStart;
    std::vector<DragStart> dragStarts;
    juce::Rectangle<int> lasso;
    bool cycleOnRelease = false;
    SamplerEngine* editing = nullptr;   ///< the layer whose publish batch the gesture holds open

    JUCE_DECLARE_NON_COPYABLE (RegionMapGestures)
};
