#pragma once
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"
#include <juce_core/juce_core.h>
#include <atomic>

/** The attribute writers and readers the sampler layer's XML codecs share: plain values set on
    an element, atomics stored from an indexed element (absent or not finite: the given value),
    and the visitor pair that writes or reads a table of named atomics. Thread: any. */
namespace SamplerXmlValues
{
using XmlLecture::Index;

inline void setInt (juce::XmlElement& e, const char* name, int v) { e.setAttribute (name, v); }
inline void setBool (juce::XmlElement& e, const char* name, bool v) { e.setAttribute (name, v ? 1 : 0); }
inline void setReal (juce::XmlElement& e, const char* name, float v) { XmlLecture::setFloat (e, name, v); }

inline void storeFloat (const Index& e, const char* name, std::atomic<float>& field, float absent)
{
    field.store (e.getFiniteFloat (name, absent));
}

inline void storeFlag (const Index& e, const char* name, std::atomic<bool>& field, bool absent)
{
    field.store (e.getFlag (name, absent));
}

struct Writer
{
    juce::XmlElement& e;
    void operator() (const char* name, const std::atomic<float>& f, float) const { setReal (e, name, f.load()); }
    void operator() (const char* name, const std::atomic<bool>& f, bool) const { setBool (e, name, f.load()); }
};

struct Reader
{
    const Index& e;
    void operator() (const char* name, std::atomic<float>& f, float absent) const { storeFloat (e, name, f, absent); }
    void operator() (const char* name, std::atomic<bool>& f, bool absent) const { storeFlag (e, name, f, absent); }
};
} // namespace SamplerXmlValues
