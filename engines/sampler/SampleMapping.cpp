/*
 * Finds a root note for a sample, from its file name or its recording, and turns a set of roots
 * into key zones. Names are scanned position by position until one spells a note in range;
 * recordings go through an autocorrelation whose strongest lag becomes a pitch. Both searches
 * return -1 for no result, which is also what MapItem uses for an unknown root, so their answers
 * fit autoMapZones directly. Everything works on its arguments alone and no call order is needed.
 */
#include "engines/sampler/SampleMapping.h"
#include <algorithm>
#include <cmath>

namespace SampleMapping
{
namespace
{
constexpr int noteToSemi[7] = { 9, 11, 0, 2, 4, 5, 7 };

/** A letter beside a note name: an ASCII letter, or any character from the accented Latin letters
    up (U+00C0 and above, but for the signs x and / of Latin-1). Decided here rather than by the
    C library, whose answer depends on the process locale. */
bool isLetter (juce::juce_wchar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xc0 && c != 0xd7 && c != 0xf7);
}

/** The note read at position `p` of `s`, or -1 when none starts there. */
int noteAt (const juce::String& s, int p)
{
    const int n = s.length();
    const auto c = s[p];
    if (c < 'A' || c > 'G')
        return -1;
    if (p > 0 && isLetter (s[p - 1]))
        return -1;
    // With its accidental and octave, C#3 adds up to 0 + 1 + 12 + 36 = 49, and Cb4 to -1 + 12 + 48
    // = 59.
    int semi = noteToSemi[c - 'A'];
    int i = p + 1;
    if (i < n && (s[i] == '#' || s[i] == 'b'))
        semi += s[i++] == '#' ? 1 : -1;
    bool negative = false;
    if (i < n && s[i] == '-')
    {
        negative = true;
        ++i;
    }
    if (i >= n || s[i] < '0' || s[i] > '9')
        return -1;
    const int octave = s[i] - '0';
    // Only a letter spoils the match, not a further digit: "A440" reads as A4 (69), while "C3v" is
    // refused.
    if (i + 1 < n && isLetter (s[i + 1]))
        return -1;
    const int note = semi + 12 + (negative ? -12 * octave : 12 * octave);
    return note >= 0 && note <= 127 ? note : -1;
}
} // namespace

int noteNumberFromFilename (const juce::String& name)
{
    for (int p = 0; p < name.length(); ++p)
        if (const int note = noteAt (name, p); note >= 0)
            return note;
    return -1;
}

juce::String noteName (int note)
{
    static const char* const names[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    if (note < 0 || note > 127)
        return {};
    return juce::String (names[note % 12]) + juce::String (note / 12 - 1);
}

int detectRootNoteFromAudio (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    if (audio.getNumChannels() < 1 || audio.getNumSamples() < 512)
        return -1;
    const int n = std::min (audio.getNumSamples(), 8192);
    const float* x = audio.getReadPointer (0);

    float sumF = 0.0f;
    double energy = 0.0;
    for (int i = 0; i < n; ++i)
    {
        sumF += x[i] * x[i];
        energy += (double) x[i] * x[i];
    }
    if (std::sqrt (sumF / (float) n) < 0.001f)
        return -1;
    // At 44100 Hz the lags run from 22 to 882. The n / 2 limit keeps at least half the window
    // overlapping, so a 512-frame recording stops at lag 256, about 172 Hz.
    const int minLag = std::max ((int) (sampleRate / 2000.0), 2);
    const int maxLag = std::min ((int) (sampleRate / 50.0), n / 2);
    if (minLag >= maxLag || energy < 1e-9)
        return -1;

    float best = -2.0f;
    int bestLag = minLag;
    for (int lag = minLag; lag <= maxLag; ++lag)
    {
        double sum = 0.0;
        for (int i = 0; i < n - lag; ++i)
            sum += (double) x[i] * x[i + lag];
        // Dividing by the energy of the whole window, not of the overlap, lowers the score of long
        // lags. With the strict comparison below, this favours the first period over its
        // multiples.
        const auto r = (float) (sum / energy);
        if (r > best)
        {
            best = r;
            bestLag = lag;
        }
    }
    if (best < 0.25f)
        return -1;
    // Lag 100 at 44100 Hz is 441 Hz, which rounds to note 69.
    const double f = sampleRate / bestLag;
    const double note = 12.0 * std::log2 (f / 440.0) + 69.0;
    return juce::jlimit (0, 127, (int) std::round (note));
}

SF2Zone addedZoneTemplate()
{
    SF2Zone z;
    z.keyLo = 0;
    z.keyHi = 127;
    z.velLo = 0;
    z.velHi = 127;
    z.sampleIndex = -1;
    z.rootKey = -1;
    z.presetZone = -1;
    z.attack = 0.001f;
    z.hold = 0.0f;
    z.decay = 0.0f;
    z.sustain = 0.0f;
    z.release = 0.05f;
    return z;
}

std::vector<SF2Zone> autoMapZones (std::vector<MapItem> items)
{
    const int n = (int) items.size();
    std::vector<SF2Zone> zones;
    if (n == 0)
        return zones;

    const int known = (int) std::count_if (items.begin(), items.end(), [] (const MapItem& m) { return m.root >= 0; });
    if (known == 0)
    {
        // Five samples get 36, 48, 60, 72 and 84; a single one gets 36, its divisor of 1 avoiding
        // a division by zero.
        const int d = n >= 3 ? n - 1 : 1;
        for (int k = 0; k < n; ++k)
            items[(size_t) k].root = 36 + 48 * k / d;
    }
    else if (known < n)
    {
        // Counts only the samples without a root: two of them among four get 36 and 48. Known
        // roots stay as given.
        int u = 0;
        for (auto& m : items)
            if (m.root < 0)
                m.root = 36 + 48 * u++ / n;
    }
    // Stable, so samples with equal roots keep the order they were given in.
    std::stable_sort (items.begin(), items.end(), [] (const MapItem& a, const MapItem& b) { return a.root < b.root; });

    zones.reserve ((size_t) n);
    for (int k = 0; k < n; ++k)
    {
        const int root = items[(size_t) k].root;
        auto z = addedZoneTemplate();
        z.keyLo = k == 0 ? 0 : juce::jlimit (0, 127, (items[(size_t) k - 1].root + root + 1) / 2);
        z.keyHi = k == n - 1 ? 127 : (root + items[(size_t) k + 1].root) / 2;
        // Roots are not checked here, so the clamp keeps the range inside the keyboard and never
        // inverted, even for a root above 127.
        z.keyHi = k == 0 ? juce::jlimit (0, 127, z.keyHi) : juce::jlimit (z.keyLo, 127, z.keyHi);
        z.sampleIndex = items[(size_t) k].sampleIndex;
        z.rootKey = root;
        zones.push_back (z);
    }
    return zones;
}
} // namespace SampleMapping
