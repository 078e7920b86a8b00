/*
 * Serves the built-in scales by index, 0..5 from a division count whose text is generated and 6..8
 * from ready-made texts; both functions split the range at the same point, so a name matches its
 * text only while the tables, the literal 6 and `count` agree.
 */
#include "core/midi/BuiltinScales.h"
#include "core/midi/MicrotonalTuning.h"

namespace BuiltinScales
{
namespace
{
constexpr int tets[] { 12, 19, 22, 24, 31, 53 };

struct Just
{
    const char* name;
    const char* text;
};

// Each text lists twelve pitches without the starting 0 cents, which the parser adds; the closing
// 1200.000 becomes the period.
const Just justScales[] {
    { "Just Major", "! just_major.scl\nJust Major scale (5-limit)\n12\n!\n111.731\n203.910\n315.641\n386.314\n498.045\n"
                    "590.224\n701.955\n813.686\n884.359\n996.090\n1088.269\n1200.000\n" },
    { "Just Minor", "! just_minor.scl\nJust Minor scale (5-limit)\n12\n!\n111.731\n203.910\n315.641\n386.314\n498.045\n"
                    "590.224\n701.955\n813.686\n884.359\n1017.597\n1088.269\n1200.000\n" },
    { "Pythagorean", "! pythagorean.scl\nPythagorean tuning\n12\n!\n113.685\n203.910\n317.595\n407.820\n498.045\n"
                     "611.730\n701.955\n815.640\n905.865\n1019.550\n1109.775\n1200.000\n" },
};
} // namespace

juce::String name (int i)
{
    if (i >= 0 && i < 6)
        return juce::String (tets[i]) + (tets[i] == 24 ? "-TET (quarter-tone)" : "-TET");
    if (i >= 6 && i < count)
        return justScales[i - 6].name;
    return {};
}

juce::String text (int i)
{
    if (i >= 0 && i < 6)
        return MicrotonalTuning::scaleTET (tets[i]);
    if (i >= 6 && i < count)
        return justScales[i - 6].text;
    return {};
}
} // namespace BuiltinScales
