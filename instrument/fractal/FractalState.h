#pragma once
#include <juce_graphics/juce_graphics.h>
#include "core/midi/MPENoteState.h"
#include "instrument/fractal/CometScene.h"
#include "instrument/fractal/EscapeTimeRenderer.h"
#include "instrument/fractal/ParticleStormScene.h"
#include "instrument/fractal/PeintureCanvas.h"
#include <array>
#include <vector>

/** Everything the FRACTAL tab's twelve scenes know between two frames, without a component: the
    notes of the current tick, the smoothed expression derived from them, each scene's records and
    clocks, the per-pixel render image and the Peinture canvas. One `tick` per 33 ms frame reads a
    snapshot of the member-channel notes and runs the current scene's update; the view only draws
    what is here. The random draws of the moving scenes come from `random`, which the owner seeds
    (a fixed seed gives the same pictures for the same notes). Thread: message. */
class FractalState
{
public:
    static constexpr int sceneCount = 12;

    /** "Julia Set" ... "Peinture" for 0-11; empty above. */
    static juce::String sceneName (int index);

    struct HyperStar { float x, y, z, px, py; juce::uint32 colour; };
    struct Star2D { float x, y, size, speed, phase; juce::uint32 colour; };
    struct Shooter { float x, y, vx, vy, life, spare; };
    struct LissPoint { float x, y, life; juce::uint32 colour; };
    struct NebulaCloud { float x, y, radius, hue, alpha, vx, vy; };

    explicit FractalState (juce::int64 seed);

    /** One frame: the snapshot of `notes`, the smoothing, then the current scene's update. */
    void tick (const MemberNotes& notes);
    /** Picks scene k: empties the particles, Lissajous points and comet trails, resets `phase`
        and `zoom`; every other scene keeps its state. */
    void selectScene (int k);
    /** Sizes the render image for a view of w x h (recreated only when the size changes). */
    void setViewSize (int w, int h);
    /** The render image's size for a view of w x h. */
    static juce::Point<int> renderSizeFor (int w, int h) noexcept;
    /** Nebula's clouds and the notes' glows drawn into the render image (transparent around
        them) at the render image's size: soft as they are, stretched over the scene area they look
        as drawn at full size. Run by Nebula's update, when Nebula is picked and on a new size. */
    void renderNebula();
    /** The picture of the current scene when it draws one (Julia Set, Plasma Wave, Nebula, Zoom
        Dive) drawn into the render image at the current state, without moving the scene: run by
        their updates, and when one is picked or the image is made anew, so that the first frame
        shows it. */
    void renderPicture();

    /** The per-pixel scenes' colours of (u, v) at the current state (what their images hold). */
    juce::Colour juliaColour (float u, float v) const noexcept;
    juce::Colour zoomColour (float u, float v) const noexcept;
    juce::Colour plasmaColour (float u, float v) const noexcept;
    /** Plasma Wave's colour of (u, v) given its waves along u alone and along v alone. */
    juce::Colour plasmaColour (float u, float v, float waveU, float waveV) const noexcept;
    /** The same as a pixel of the render image. */
    juce::PixelARGB plasmaPixel (float u, float v, float waveU, float waveV) const noexcept;

    int scene = 0;
    std::vector<MPENoteState> activeNotes;
    int previousCount = 0;
    float energy = 0, hue = 0.5f, bend = 0, phase = 0;
    juce::Point<float> juliaC { -0.4f, 0.6f };
    float plasmaTime = 0, auroraPhase = 0, lissPhase = 0, nebulaTime = 0, shooterTimer = 0;
    float zoom = 0;
    juce::Point<float> zoomCentre;
    juce::Image renderImage;
    /** The scene whose picture the render image holds (-1 before the first one). */
    int renderScene = -1;
    juce::Point<int> renderSize;
    /** The view's size given to setViewSize (the scene area is 30 less high). */
    juce::Point<int> viewSize;
    std::array<HyperStar, 350> hyperStars;
    std::vector<Star2D> starField;
    std::vector<Shooter> shooters;
    CometScene comet;
    std::vector<LissPoint> lissPoints;
    ParticleStormScene particleStorm;
    std::array<NebulaCloud, 14> clouds;
    std::array<Star2D, 200> nebulaStars;
    PeintureCanvas painting;
    /** The scenes' fresh random draws. */
    juce::Random random;
    /** Frames run since construction. */
    int ticks = 0;

    /** The scenes' updates, run by `tick` for the current scene (public for the tests). */
    void updateJulia (int n);
    void updateHyperSpace();
    void updateStarField (int n);
    void updatePlasma();
    void updateAurora();
    void updateLissajous (int n);
    void updateNebula();
    void updateZoomDive (int n);

private:
    EscapeTimeRenderer::Scene juliaScene() const noexcept;
    EscapeTimeRenderer::Scene zoomScene() const noexcept;
    juce::Colour juliaShade (const EscapeTime&, int maxIter) const noexcept;
    juce::Colour zoomShade (const EscapeTime&, int maxIter) const noexcept;
    EscapeTimeRenderer escapeRenderer;

    /** Plasma Wave's waves of the frame: one per column of the render image, then one per row. */
    std::vector<float> plasmaWaves;

    float r() noexcept { return random.nextFloat(); }
    void renderJulia();
    void renderPlasma();
    void renderZoomDive();
};
