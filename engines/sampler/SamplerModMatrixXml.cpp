/*
 * Turns the modulation matrix into child elements that carry their own source and destination
 * numbers, and back. As position is held in the `s` and `d` attributes, reading does not depend on
 * element order, and a cell or slew that is absent keeps the value already in the matrix.
 */
#include "engines/sampler/SamplerModMatrixXml.h"
#include "engines/sampler/SamplerXmlValues.h"

namespace SamplerModMatrixXml
{
using namespace SamplerXmlValues;

void write (juce::XmlElement& layer, const SamplerEngine::ModMatrix& m)
{
    auto& e = *layer.createNewChildElement ("ModMatrix");
    for (int s = 0; s < 4; ++s)
        for (int d = 0; d < 4; ++d)
        {
            auto& c = *e.createNewChildElement ("Cell");
            setInt (c, "s", s);
            setInt (c, "d", d);
            setReal (c, "min", m.min[s][d]);
            setReal (c, "max", m.max[s][d]);
        }
    for (int d = 0; d < 4; ++d)
    {
        auto& c = *e.createNewChildElement ("Slew");
        setInt (c, "d", d);
        setReal (c, "rise", m.slewRise[d]);
        setReal (c, "fall", m.slewFall[d]);
    }
}

void read (const juce::XmlElement& e, SamplerEngine::ModMatrix& m)
{
    for (const auto* c = e.getFirstChildElement(); c != nullptr; c = c->getNextElement())
    {
        const Index a (*c);
        // The cast to unsigned lets one comparison reject both ends: -1 becomes 4294967295 and
        // fails `<= 3`, as does 4. A missing index reads as 0.
        const auto d = (unsigned) a.getInt ("d", 0);
        if (c->getTagName().equalsIgnoreCase ("Cell"))
        {
            const auto s = (unsigned) a.getInt ("s", 0);
            if (s <= 3 && d <= 3)
            {
                m.min[s][d] = a.getFiniteFloat ("min", 0.0f);
                m.max[s][d] = a.getFiniteFloat ("max", 0.0f);
            }
        }
        else if (c->getTagName().equalsIgnoreCase ("Slew") && d <= 3)
        {
            m.slewRise[d] = a.getFiniteFloat ("rise", 0.0f);
            m.slewFall[d] = a.getFiniteFloat ("fall", 0.0f);
        }
    }
}

} // namespace SamplerModMatrixXml
