#pragma once
#include <atomic>
#include <cstdint>

namespace juce { class XmlElement; }

/** Machine-wide calibration of incoming pressure (channel and polyphonic key pressure).

    Process-wide values: written by the loader and the calibration page with atomic stores, read
    by the audio road event by event. The raw and peak values are written by the audio road and
    read (and reset to -1 with an exchange) by the calibration page. */
struct EntreePression
{
    static std::atomic<float> debut;     ///< raw value (0..127 scale) of the knee, 0..120
    static std::atomic<float> niveau;    ///< output percent reached at the knee, 0..80
    static std::atomic<float> courbe;    ///< curve, exponent 2^(courbe / 50), -100..100
    static std::atomic<float> maximum;   ///< output ceiling in percent, 10..100
    static std::atomic<int32_t> dernierBrut; ///< last raw pressure received, -1 before any
    static std::atomic<int32_t> picBrut;     ///< highest raw pressure since the page's reset

    /** Reads the four values from the settings file, once per process (later calls do nothing).
        Thread: message or worker (reads the settings file). */
    static void charger();

    /** Reads "pressionDebut", "pressionNiveau", "pressionCourbe", "pressionMax" from a settings
        root (defaults 0, 25, 0, 100) and stores them clamped. Thread: message or worker. */
    static void chargerDepuis (const juce::XmlElement& reglages);

    /** Stores the four values, each clamped to its range (a value that is not finite takes the
        default). Thread: any. */
    static void store (float debut, float niveau, float courbe, float maximum) noexcept;

    /** True when the current values leave pressure unchanged. Thread: any. */
    static bool estNeutre() noexcept;

    /** Maps a raw pressure 0..127 through the given calibration; a touch (v > 0) never maps to 0.
        Thread: any (no allocation). */
    static int mapper (int v, float debut, float niveau, float courbe, float maximum) noexcept;

    /** Maps a raw pressure through the current values. Thread: any. */
    static int mapper (int v) noexcept;

    /** The value the audio road plays for a raw pressure: unchanged while the calibration is
        neutral, else mapped. Thread: any. */
    static int playedValue (int v) noexcept;
};

/** Machine-wide curve of incoming note-on velocities. Same threading as EntreePression. */
struct EntreeVelocite
{
    static std::atomic<float> courbe;    ///< curve, exponent 2^(courbe / 50), -100..100
    static std::atomic<float> mini;      ///< output floor in percent, 0..60
    static std::atomic<float> maxi;      ///< output ceiling in percent, 10..100
    static std::atomic<int32_t> dernierBrut;   ///< last raw velocity, -1 before any
    static std::atomic<int32_t> picBrut;       ///< highest raw velocity since the page's reset
    static std::atomic<int32_t> dernierSortie; ///< velocity the last note-on was given

    /** Reads the three velocity keys from the settings file (PluginSettings::getVelociteEntree)
        and stores them clamped; run by every processor built. Thread: message or worker. */
    static void charger();

    /** Stores the three values clamped to -100..100, 0..60 and 10..100 (a value that is not
        finite takes the default). Thread: any. */
    static void store (float courbe, float mini, float maxi) noexcept;

    /** True when the curve is the identity (courbe 0, mini 0, maxi exactly 100). Thread: any. */
    static bool estIdentite() noexcept;

    /** Maps a velocity 1..127 through the given curve; the result lies in 1..127.
        Thread: any (no allocation). */
    static int mapper (int v, float courbe, float mini, float maxi) noexcept;

    /** Maps a velocity through the current values. Thread: any. */
    static int mapper (int v) noexcept;

    /** The velocity the audio road gives a raw velocity 1..127: unchanged for the identity
        curve, else mapped. Thread: any. */
    static int playedValue (int v) noexcept;
};

namespace calibration
{
/** Rounds to the nearest integer, halfway cases to the even one. Thread: any. */
double arrondiPair (double x) noexcept;

/** Clamps v to lo..hi; a value that is not finite gives fallback. Thread: any. */
float borner (float v, float lo, float hi, float fallback) noexcept;
} // namespace calibration
