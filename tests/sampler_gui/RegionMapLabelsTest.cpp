// The zone map's texts: an imported recording's full-range zone and the zones over it each keep
// their name inside their own zone, and no text covers another.
#include "engines/sampler/SamplerEngine.h"
#include "ui/sampler/RegionMap.h"
#include "ui/sampler/RegionMapPicture.h"
#include <gtest/gtest.h>

// Lays five zone arrangements on the map at two widths and reads the label rectangles from a
// RegionMapPicture, with no window opened. Each label must lie inside its zone's bounds, no two
// may overlap, and each zone must show its name exactly once.
TEST (RegionMapLabels, NoTextCoversAnotherAndEachStaysInItsZone)
{
    SamplerEngine engine;
    for (const char* name : { "church_organ01", "Low", "High" })
    {
        LoadedSample s;
        // The index is the list's size before the push, so the samples are numbered 0, 1 and 2,
        // the numbers the zones below refer to.
        s.index = (int) engine.layerSamples.size();
        s.name = name;
        s.audio.setSize (1, 1000);
        engine.layerSamples.push_back (std::move (s));
    }
    const auto zone = [] (int sample, int lo, int hi, int velLo = 0, int velHi = 127)
    {
        SF2Zone z;
        z.sampleIndex = sample;
        z.keyLo = lo;
        z.keyHi = hi;
        z.velLo = velLo;
        z.velHi = velHi;
        return z;
    };
    struct Case { const char* what; std::vector<SF2Zone> zones; int focused; };
    const Case cases[] = {
        { "a zone under the import's name", { zone (0, 0, 127), zone (1, 6, 30) }, 0 },
        { "the same, the small zone focused", { zone (0, 0, 127), zone (1, 6, 30) }, 1 },
        { "two zones side by side on the import", { zone (0, 0, 127), zone (1, 0, 20), zone (2, 21, 40) }, -1 },
        { "a zone over the import's detail line", { zone (0, 0, 127), zone (1, 10, 60, 0, 20) }, 0 },
        { "zones apart", { zone (1, 0, 40), zone (2, 60, 127) }, 0 } };
    for (const auto& c : cases)
        for (const int width : { 824, 400 })
        {
            engine.layerZones = c.zones;
            // A new map for each width, so no focus or selection carries over from the pass
            // before.
            RegionMap map;
            map.engine = &engine;
            map.setSize (width, 207);
            map.focusedZone = c.focused;
            // With a focus of -1 nothing is selected either.
            if (c.focused >= 0)
                map.selectedZones = { c.focused };
            const RegionMapPicture picture (map);
            const auto labels = picture.labels();
            std::vector<int> named (c.zones.size(), 0);
            for (size_t a = 0; a < labels.size(); ++a)
            {
                const auto& la = labels[a];
                EXPECT_TRUE (map.zoneBounds (la.zone).contains (la.place)) << c.what << " @" << width << ": " << la.text;
                EXPECT_GE (la.place.getWidth(), 21) << c.what << " @" << width << ": " << la.text;
                // Only names are counted; a detail line is checked for place and width but may be
                // absent.
                named[(size_t) la.zone] += la.detail ? 0 : 1;
                // Starting at a + 1 compares each pair once: labels 0, 1 and 2 give 0-1, 0-2 and
                // 1-2.
                for (size_t b = a + 1; b < labels.size(); ++b)
                    EXPECT_FALSE (la.place.intersects (labels[b].place))
                        << c.what << " @" << width << ": \"" << la.text << "\" and \"" << labels[b].text << "\"";
            }
            for (size_t i = 0; i < c.zones.size(); ++i)
                EXPECT_EQ (named[i], 1) << c.what << " @" << width << ": zone " << i << " shows its name once";
        }
}
