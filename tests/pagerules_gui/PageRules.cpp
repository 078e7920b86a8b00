#include "PageRules.h"
#include "TextRecorder.h"
#include "ui/style/Contrast.h"
#include <cxxabi.h>
#include <cstdlib>
#include <map>
#include <memory>

namespace PageRules
{
namespace
{
juce::String className (const juce::Component& c)
{
    int status = 0;
    std::unique_ptr<char, void (*) (void*)> name (abi::__cxa_demangle (typeid (c).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name != nullptr ? juce::String (name.get()) : juce::String (typeid (c).name());
}

/** What the walk learnt of a painted component. */
struct Painted
{
    juce::String path;
    /** Its own bounds in image pixels. */
    juce::Rectangle<float> own;
    bool insideViewport = false, enabled = true;
};

using PaintedMap = std::map<const juce::Component*, Painted>;

/** Paints c and its children as the framework does (position, transform, clip to the bounds,
    alpha as a layer, children in order, then the part over them). */
void paintTree (juce::Component& c, juce::Graphics& g, TextRecorder& rec, PaintedMap& painted, const juce::String& path,
                bool insideViewport, bool enabled)
{
    rec.beginComponent (c);
    auto& p = painted[&c];
    p.path = path;
    p.own = c.getLocalBounds().toFloat().transformedBy (rec.transform());
    p.insideViewport = insideViewport;
    p.enabled = enabled && c.isEnabled();
    const bool layer = c.getAlpha() < 1.0f;
    if (layer)
        g.beginTransparencyLayer (c.getAlpha());
    c.paint (g);
    for (auto* child : c.getChildren())
    {
        if (! child->isVisible() || child->isOnDesktop())
            continue;
        juce::Graphics::ScopedSaveState save (g);
        if (child->isTransformed())
            g.addTransform (juce::AffineTransform::translation ((float) child->getX(), (float) child->getY())
                                .followedBy (child->getTransform()));
        else
            g.setOrigin (child->getPosition());
        if (! g.reduceClipRegion (child->getLocalBounds()))
            continue;
        const auto name = child->getName().isNotEmpty() ? child->getName() : className (*child);
        paintTree (*child, g, rec, painted, path + "/" + name, insideViewport || dynamic_cast<juce::Viewport*> (&c) != nullptr,
                   p.enabled);
    }
    rec.beginComponent (c);
    c.paintOverChildren (g);
    if (layer)
        g.endTransparencyLayer();
}

/** How far apart two colours are: the largest difference of a channel. */
int distance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()));
}

/** What lies under a piece of text: the average of the pixels in a band two pixels wide around
    its ink, inside its clip, leaving out pixels of the text's own colour (a neighbouring letter);
    the window's black under anything left transparent. Nothing when the band has no such pixel. */
std::optional<juce::Colour> around (const juce::Image& image, juce::Rectangle<int> ink, juce::Rectangle<int> clip, juce::Colour text)
{
    const auto band = ink.expanded (2).getIntersection (clip).getIntersection (image.getBounds());
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = band.getY(); y < band.getBottom(); ++y)
        for (int x = band.getX(); x < band.getRight(); ++x)
        {
            if (ink.contains (x, y))
                continue;
            const auto c = juce::Colours::black.overlaidWith (image.getPixelAt (x, y));
            if (distance (c, text.withAlpha (1.0f)) < 40)
                continue;
            r += c.getFloatRed();
            g += c.getFloatGreen();
            b += c.getFloatBlue();
            ++n;
        }
    if (n == 0)
        return {};
    return juce::Colour::fromFloatRGBA ((float) (r / n), (float) (g / n), (float) (b / n), 1.0f);
}

/** The worst measure of each rule and component. */
class Collector
{
public:
    void add (const juce::String& rule, const juce::String& path, double measure, bool lowerIsWorse, const juce::String& detail)
    {
        auto& e = entries[rule + "\t" + path];
        if (e.detail.isEmpty() || (lowerIsWorse ? measure < e.measure : measure > e.measure))
            e = { rule, path, detail, measure };
    }
    std::vector<Breach> breaches() const
    {
        std::vector<Breach> out;
        for (const auto& [key, e] : entries)
            out.push_back ({ e.rule, e.path, e.detail });
        return out;
    }

private:
    struct Entry
    {
        juce::String rule, path, detail;
        double measure = 0;
    };
    std::map<juce::String, Entry> entries;
};

juce::String box (juce::Rectangle<float> r)
{
    return juce::String (r.getX(), 0) + "," + juce::String (r.getY(), 0) + " " + juce::String (r.getWidth(), 0) + "x"
           + juce::String (r.getHeight(), 0);
}

void checkLabels (juce::Component& c, const PaintedMap& painted, Collector& out)
{
    for (auto* child : c.getChildren())
        if (child->isVisible())
            checkLabels (*child, painted, out);
    auto* label = dynamic_cast<juce::Label*> (&c);
    const auto it = painted.find (&c);
    if (label == nullptr || it == painted.end() || ! it->second.enabled || label->isBeingEdited())
        return;
    const auto text = label->getText();
    if (text.trim().isEmpty() || text.containsChar ('\n'))
        return;
    auto& look = label->getLookAndFeel();
    const auto font = look.getLabelFont (*label);
    const auto area = look.getLabelBorderSize (*label).subtractedFrom (label->getLocalBounds());
    if ((int) ((float) area.getHeight() / font.getHeight()) > 1)
        return;
    auto squash = label->getMinimumHorizontalScale();
    if (squash <= 0.0f)
        squash = juce::Font::getDefaultMinimumHorizontalScaleFactor();
    const float needed = font.getStringWidthFloat (text) * squash;
    if (needed > (float) area.getWidth() + 0.5f)
        out.add ("cut", it->second.path, needed - (float) area.getWidth(), false,
                 "\"" + text + "\" needs " + juce::String (needed, 0) + " px of " + juce::String (area.getWidth()));
}
} // namespace

std::vector<Breach> check (juce::Component& root)
{
    const int w = juce::jmax (1, root.getWidth()), h = juce::jmax (1, root.getHeight());
    // One paint with the text: a second one would meet the pictures the components keep of
    // the first.
    juce::Image image (juce::Image::ARGB, w, h, true);
    PaintedMap painted;
    std::vector<TextRecorder::Glyph> glyphs;
    {
        TextRecorder rec (image, true);
        juce::Graphics g (rec);
        paintTree (root, g, rec, painted, root.getName(), false, true);
        glyphs = rec.glyphs;
    }

    Collector out;
    struct Run
    {
        const juce::Component* component = nullptr;
        juce::Rectangle<float> ink;
        juce::Rectangle<int> clip;
        std::optional<juce::Colour> colour;
        std::vector<juce::Rectangle<float>> glyphInk;
    };
    std::map<int, Run> runs;
    for (const auto& gl : glyphs)
    {
        const auto it = painted.find (gl.component);
        if (it == painted.end() || ! it->second.enabled)
            continue;
        // A glow or a watermark drawn faintly behind a text is decoration, not text to read.
        if (gl.colour && gl.colour->getFloatAlpha() < 0.2f)
            continue;
        const auto& p = it->second;
        const auto seen = gl.ink.getSmallestIntegerContainer().getIntersection (gl.clip);
        if (seen.isEmpty())
            continue;
        if (gl.height < minimumHeight - 0.05f)
            out.add ("small", p.path, gl.height, true, "text " + juce::String (gl.height, 1) + " px high");
        const bool cut = p.insideViewport ? ! p.own.expanded (1.0f).contains (gl.ink)
                                          : ! gl.clip.toFloat().expanded (1.0f).contains (gl.ink);
        if (cut)
            out.add ("cut", p.path, 1, false, "text at " + box (gl.ink) + " drawn under " + box (gl.clip.toFloat()));
        auto& run = runs[gl.run];
        if (run.glyphInk.empty())
        {
            run.component = gl.component;
            run.ink = gl.ink;
            run.clip = gl.clip;
            run.colour = gl.colour;
        }
        run.ink = run.ink.getUnion (gl.ink);
        run.glyphInk.push_back (gl.ink.getIntersection (gl.clip.toFloat()));
    }

    for (auto it = runs.begin(); it != runs.end(); ++it)
    {
        const auto& run = it->second;
        const auto& p = painted[run.component];
        const auto ink = run.ink.getSmallestIntegerContainer();
        const auto under = run.colour ? around (image, ink, run.clip, *run.colour) : std::optional<juce::Colour>();
        if (under)
        {
            const double contrast = Contrast::ratio (*run.colour, *under);
            if (contrast < minimumContrast)
                out.add ("contrast", p.path, contrast, true,
                         juce::String (contrast, 2) + ":1, #" + run.colour->toDisplayString (true) + " on #" + under->toDisplayString (false));
        }
    }

    // Two separate pieces of text whose ink crosses (by more than a pixel each way).
    auto crosses = [] (juce::Rectangle<float> a, juce::Rectangle<float> b)
    {
        const auto i = a.getIntersection (b);
        return i.getWidth() > 1.0f && i.getHeight() > 1.0f;
    };
    for (auto a = runs.begin(); a != runs.end(); ++a)
        for (auto b = std::next (a); b != runs.end(); ++b)
        {
            if (! crosses (a->second.ink, b->second.ink))
                continue;
            for (const auto& ga : a->second.glyphInk)
            {
                const bool hit = std::any_of (b->second.glyphInk.begin(), b->second.glyphInk.end(),
                                              [&] (const auto& gb) { return crosses (ga, gb); });
                if (hit)
                {
                    const auto& pa = painted[a->second.component];
                    const auto& pb = painted[b->second.component];
                    out.add ("overlap", pb.path, 1, false,
                             "text at " + box (b->second.ink) + " crosses "
                                 + (pa.path == pb.path ? juce::String ("its own text") : "text of " + pa.path) + " at " + box (a->second.ink));
                    break;
                }
            }
        }
    checkLabels (root, painted, out);
    return out.breaches();
}
} // namespace PageRules
