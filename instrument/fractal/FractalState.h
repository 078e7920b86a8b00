#pragma once
#include <juce_graphics/juce_graphics.h>
#include "core/midi/MPENoteState.h"
#include "instrument/fractal/EscapeTime.h"
#include <array>
#include <deque>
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
    static constexpr int canvasWidth = 1000;
    static constexpr int canvasHeight = 560;

    /** "Julia Set" ... "Peinture" for 0-11; empty above. */
    static juce::String sceneName (int index);

    struct HyperStar { float x, y, z, px, py; juce::uint32 colour; };
    struct Star2D { float x, y, size, speed, phase; juce::uint32 colour; };
    struct Shooter { float x, y, vx, vy, life, spare; };
    struct CometTrail
    {
        int note = -1;
        std::deque<juce::Point<float>> points;
        float drift = 0, speed = 0;
        juce::uint32 colour = 0;
    };
    struct LissPoint { float x, y, life; juce::uint32 colour; };
    struct Particle { float x, y, vx, vy, life, maxLife, size; juce::uint32 colour; };
    struct NebulaCloud { float x, y, radius, hue, alpha, vx, vy; };
    struct Brush { bool active = false; float x = 0, y = 0, angle = 0, speed = 6, hue = 0, wobblePhase = 0; };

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
    /** A new canvas filled with ff17120d; every brush ends its stroke. */
    void resetCanvas();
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
    juce::Image canvas;
    std::array<HyperStar, 350> hyperStars;
    std::vector<Star2D> starField;
    std::vector<Shooter> shooters;
    std::vector<CometTrail> comets;
    std::vector<LissPoint> lissPoints;
    std::vector<Particle> particles;
    std::array<NebulaCloud, 14> clouds;
    std::array<Star2D, 200> nebulaStars;
    std::array<Brush, 16> brushes;
    /** The scenes' fresh random draws. */
    juce::Random random;
    /** Frames run since construction. */
    int ticks = 0;
    /** The dots of the last Peinture splash (0 when the last stroke started softly). */
    int splashDots = 0;

    /** The scenes' updates, run by `tick` for the current scene (public for the tests). */
    void updateJulia (int n);
    void updateHyperSpace();
    void updateStarField (int n);
    void updateComet();
    void updatePlasma();
    void updateAurora();
    void updateLissajous (int n);
    void updateParticleStorm (int n, int nPrev);
    void updateNebula();
    void updateZoomDive (int n);
    void updatePeinture();

    /** Particle Storm's pruning and motion step (also used by its update). */
    void stepParticles();

private:
    /** The escape-time scenes' common part: the start point of (u, v) and the colour of a result. */
    struct EscapeScene
    {
        float spanX, spanY, offsetX, offsetY, cx, cy;
        int maxIter;
        /** The orbit of the image point (u, v). */
        EscapeTime at (float u, float v) const noexcept;
    };
    EscapeScene juliaScene() const noexcept;
    EscapeScene zoomScene() const noexcept;
    juce::Colour juliaShade (const EscapeTime&, int maxIter) const noexcept;
    juce::Colour zoomShade (const EscapeTime&, int maxIter) const noexcept;
    /** The escaped colours of the current escape-time scene for this frame, by the square root
        of the escape fraction s (smooth count / maxIter) from 0 to 1 in `escapeRampSteps` steps:
        Julia's brightness goes with that root and Zoom Dive's with its 0.9th power, so the steps
        are fine enough in brightness and hue to stay within one level per channel of the
        scene's shade worked out at each pixel. */
    static constexpr int escapeRampSteps = 4096;
    std::array<juce::PixelARGB, escapeRampSteps + 1> escapeRamp;
    /** Fills the render image with an escape-time scene, eight orbits at a time (four where the
        processor cannot): the ramp is made from `rootShade` (the escaped pixel at sqrt (s)), and
        `shade` (the colour of an escape, as the scene's colour function gives it) colours the
        inside and what falls off the ramp. */
    template <typename RootShade, typename Shade>
    void renderEscapeScene (const EscapeScene&, RootShade rootShade, Shade shade);

    /** Plasma Wave's waves of the frame: one per column of the render image, then one per row. */
    std::vector<float> plasmaWaves;
    /** The escape-time scenes' start of each column of the render image for the frame. */
    std::vector<float> escapeColumns;

    float r() noexcept { return random.nextFloat(); }
    void startStroke (Brush&, const MPENoteState&);
    void renderJulia();
    void renderPlasma();
    void renderZoomDive();
};
