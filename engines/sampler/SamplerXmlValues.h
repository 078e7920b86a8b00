#pragma once
#include "core/xml/XmlLecture.h"
#include "core/xml/XmlAttributes.h"
#include <juce_core/juce_core.h>
#include <atomic>
#include <memory>
#include <vector>

/** The attribute writers and readers the sampler layer's XML codecs share: plain values set on
    an element, atomics stored from an indexed element (absent or not finite: the given value),
    the visitor pair that writes or reads a table of named atomics, and the list that puts a long
    run of children under an element at once. Thread: any. */
namespace SamplerXmlValues
{
using XmlLecture::Index;

inline void setInt (juce::XmlElement& e, const char* name, int v) { e.setAttribute (name, v); }
inline void setBool (juce::XmlElement& e, const char* name, bool v) { e.setAttribute (name, v ? 1 : 0); }
inline void setReal (juce::XmlElement& e, const char* name, float v) { XmlLecture::setFloat (e, name, v); }

/** Children made one after another and put under their parent at once, in the order made. The
    framework appends a child by walking the parent's list to its end, so a list of n children
    built that way takes n * n / 2 steps; these are put in place in n steps. */
class ChildList
{
public:
    /** A new child element named `tag`, last of the list. */
    juce::XmlElement& add (const juce::String& tag) { return add (std::make_unique<juce::XmlElement> (tag)); }
    juce::XmlElement& add (std::unique_ptr<juce::XmlElement> child)
    {
        children.push_back (std::move (child));
        return *children.back();
    }
    /** Puts the children before those `parent` already has, in the order they were made. */
    void moveInFront (juce::XmlElement& parent)
    {
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            parent.prependChildElement (c->release());
        children.clear();
    }

private:
    std::vector<std::unique_ptr<juce::XmlElement>> children;
};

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
