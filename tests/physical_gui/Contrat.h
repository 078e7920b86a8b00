#pragma once
// The contract every control of a model page keeps, checked over a list of its sliders: an id
// that starts with the page's prefix and no other control's, and a move that writes its own
// parameter and nothing else.
#include "engines/physical/PhysiqueEngine.h"
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <cstring>
#include <set>

namespace contrat
{
/** Every parameter's bits (a value compared as stored, -0 and NaN included). */
inline std::vector<uint32_t> bits (const PhysiqueEngine& e)
{
    std::vector<uint32_t> r (PhysiqueParams::nombre);
    for (int i = 0; i < PhysiqueParams::nombre; ++i)
    {
        const float v = e.params.get (i);
        std::memcpy (&r[(size_t) i], &v, sizeof v);
    }
    return r;
}

/** The indices whose bits differ between two records. */
inline std::vector<int> ecarts (const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    std::vector<int> r;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            r.push_back ((int) i);
    return r;
}

/** Moves each slider to the far end of its parameter and checks the write and the id; the ids
    seen join `ids`. */
inline void verifier (PhysiqueEngine& e, const std::vector<std::pair<juce::Slider*, int>>& controles, const juce::String& prefixe,
                      std::set<juce::String>& ids)
{
    for (auto [slider, param] : controles)
    {
        const auto id = slider->getName();
        EXPECT_TRUE (id.startsWith (prefixe)) << id;
        EXPECT_TRUE (ids.insert (id).second) << id;
        const auto avant = bits (e);
        const auto& d = PhysiqueParams::desc (param);
        slider->setValue (e.params.get (param) == (float) d.maximum ? d.minimum : d.maximum, juce::sendNotificationSync);
        EXPECT_EQ (ecarts (avant, bits (e)), std::vector<int> { param }) << id;
    }
}
} // namespace contrat
