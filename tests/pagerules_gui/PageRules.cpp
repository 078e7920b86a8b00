#include "PageRules.h"
#include "TextRecorder.h"
#include "ui/bricks/Carte.h"
#include "ui/kit/ControlTooltips.h"
#include "ui/style/Contrast.h"
#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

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

/** Where a showing component lies on the root's picture. */
struct Placed
{
    const juce::Component* component = nullptr;
    juce::String path;
    /** Its own bounds, and the part of them its ancestors leave visible, in root pixels. */
    juce::Rectangle<float> own, visible;
    /** Root pixels to one unit of the component. */
    float scale = 1.0f;
    bool insideViewport = false, enabled = true;
    /** Its text is drawn faint on purpose by its page's own rule (PhysiqueBriques::dimmedMark). */
    bool dimmed = false;
};

/** Every showing component under c, parents before children and siblings in painting order. */
void place (const juce::Component& root, const juce::Component& c, const juce::String& path, juce::Rectangle<float> parentVisible,
            bool insideViewport, bool enabled, bool dimmedAbove, std::vector<Placed>& out)
{
    // A mark on a component drawn below full opacity dims it and its children; on one at full
    // opacity, only what its own paint draws.
    const bool marked = c.getProperties().contains (PhysiqueBriques::dimmedMark);
    const bool dimsChildren = dimmedAbove || (marked && c.getAlpha() < 1.0f);
    Placed p;
    p.component = &c;
    p.path = path;
    p.own = root.getLocalArea (&c, c.getLocalBounds()).toFloat();
    p.visible = p.own.getIntersection (parentVisible);
    // The scale in floating point: a small component's bounds rounded to whole pixels would
    // misstate it (a 20 px chip at 0.8 spans 16 px, but 17 once its edges are rounded outwards).
    p.scale = c.getHeight() > 0 ? root.getLocalArea (&c, c.getLocalBounds().toFloat()).getHeight() / (float) c.getHeight() : 1.0f;
    p.insideViewport = insideViewport;
    p.enabled = enabled && c.isEnabled();
    p.dimmed = dimmedAbove || marked;
    if (p.visible.isEmpty())
        return;
    out.push_back (p);
    for (auto* child : c.getChildren())
        if (child->isVisible() && ! child->isOnDesktop())
            place (root, *child, path + "/" + (child->getName().isNotEmpty() ? child->getName() : className (*child)), p.visible,
                   insideViewport || dynamic_cast<const juce::Viewport*> (&c) != nullptr, p.enabled, dimsChildren, out);
}

/** The component a text at this point belongs to: the smallest showing one holding the point (a
    label rather than its card, a card rather than an overlay over the whole window) and, when
    the text's clip is given, holding that clip too (a component only draws inside itself: an
    overlay the text shows beside is not the one that drew it); the root when none. */
const Placed& at (const std::vector<Placed>& placed, juce::Point<float> point, std::optional<juce::Rectangle<float>> clip = {})
{
    // With a clip, a component of a viewport's content also holds the text whose middle lies in
    // its own bounds but is scrolled out of sight (a line the viewport's edge shows only a
    // sliver of): the part of it in view holds the clip.
    const auto holds = [&] (const Placed& p)
    { return p.visible.contains (point) || (clip && p.insideViewport && p.own.contains (point)); };
    const Placed* best = nullptr;
    for (const auto& p : placed)
        if (holds (p) && (! clip || p.visible.expanded (1.0f).contains (*clip))
            && (best == nullptr || p.own.getWidth() * p.own.getHeight() <= best->own.getWidth() * best->own.getHeight()))
            best = &p;
    if (best == nullptr)
        return clip ? at (placed, point) : placed.front();
    return *best;
}

/** Where a glyph is on screen: the middle of its ink; for a glyph whose middle lies past the
    window's edge (cut by the window's foot under its scroll), the middle of the part its clip
    lets through. */
juce::Point<float> shownAt (const TextRecorder::Glyph& gl, juce::Rectangle<float> window)
{
    const auto seen = gl.ink.getIntersection (gl.clip.toFloat()).getIntersection (window);
    return window.contains (gl.ink.getCentre()) || seen.isEmpty() ? gl.ink.getCentre() : seen.getCentre();
}

/** Where a glyph of `p` may lie uncut: inside its clip; while the window scrolls its view, also
    past an edge of the window that `p` runs on beyond (the rest of it is a scroll away). */
juce::Rectangle<float> allowedInk (juce::Rectangle<float> clip, const Placed& p, juce::Rectangle<float> window, bool windowScrolls)
{
    if (! windowScrolls)
        return clip;
    auto allowed = clip;
    if (clip.getY() <= window.getY() + 1.0f && p.own.getY() < window.getY())
        allowed.setTop (p.own.getY());
    if (clip.getBottom() >= window.getBottom() - 1.0f && p.own.getBottom() > window.getBottom())
        allowed.setBottom (p.own.getBottom());
    if (clip.getX() <= window.getX() + 1.0f && p.own.getX() < window.getX())
        allowed.setLeft (p.own.getX());
    if (clip.getRight() >= window.getRight() - 1.0f && p.own.getRight() > window.getRight())
        allowed.setRight (p.own.getRight());
    return allowed;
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

/** Whether drawing painted later hides every glyph inside `area`, and there is one. */
bool allHidden (const std::vector<TextRecorder::Glyph>& glyphs, juce::Rectangle<float> area)
{
    bool any = false;
    for (const auto& gl : glyphs)
        if (area.contains (gl.ink.getCentre()))
        {
            if (! gl.hidden())
                return false;
            any = true;
        }
    return any;
}

void checkLabels (const std::vector<Placed>& placed, const std::vector<TextRecorder::Glyph>& glyphs, Collector& out)
{
    for (const auto& p : placed)
    {
        auto* label = dynamic_cast<const juce::Label*> (p.component);
        if (label == nullptr || ! p.enabled || label->isBeingEdited() || allHidden (glyphs, p.visible))
            continue;
        const auto text = label->getText();
        if (text.trim().isEmpty() || text.containsChar ('\n'))
            continue;
        auto& look = label->getLookAndFeel();
        const auto font = look.getLabelFont (const_cast<juce::Label&> (*label));
        const auto area = look.getLabelBorderSize (const_cast<juce::Label&> (*label)).subtractedFrom (label->getLocalBounds());
        if ((int) ((float) area.getHeight() / font.getHeight()) > 1)
            continue;
        auto squash = label->getMinimumHorizontalScale();
        if (squash <= 0.0f)
            squash = juce::Font::getDefaultMinimumHorizontalScaleFactor();
        const float needed = font.getStringWidthFloat (text) * squash;
        if (needed > (float) area.getWidth() + 0.5f)
            out.add ("cut", p.path, needed - (float) area.getWidth(), false,
                     "\"" + text + "\" needs " + juce::String (needed, 0) + " px of " + juce::String (area.getWidth()));
    }
}
/** A button's text without its spaces, in capitals: the framework draws nothing for a space, and
    a look may draw a caption in capitals. */
juce::String letters (const juce::String& text)
{
    return text.removeCharacters (" \t\n").toUpperCase();
}

/** Every showing, enabled text button wholly in view draws its whole text: the glyphs it leaves
    on screen are its text, not the text ended early or with "..." where the room ran out. A
    button that draws no glyph of its own (a picture in its place) is left alone. Any other
    button ends none of its lines with an ellipsis its own text does not hold. */
void checkButtons (const std::vector<Placed>& placed, const std::vector<TextRecorder::Glyph>& glyphs, const std::vector<bool>& halo,
                   Collector& out)
{
    // What each component leaves on screen; a button that later drawing covers in part (an
    // overlay over it) is not judged.
    std::map<const Placed*, juce::String> drawnBy;
    // Each line of text a component leaves on screen, as drawn (a run a glyph at a time).
    std::map<const Placed*, std::vector<juce::String>> linesBy;
    std::set<const Placed*> covered;
    int lastRun = -1;
    const Placed* lastOwner = nullptr;
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        if (halo[i])
            continue;
        const auto* owner = &at (placed, shownAt (glyphs[i], placed.front().own), glyphs[i].clip.toFloat());
        if (glyphs[i].covered != 0)
        {
            covered.insert (owner);
            continue;
        }
        const auto character = juce::String::charToString (glyphs[i].character);
        drawnBy[owner] << character;
        auto& lines = linesBy[owner];
        if (glyphs[i].run != lastRun || owner != lastOwner || lines.empty())
            lines.push_back ({});
        lines.back() << character;
        lastRun = glyphs[i].run;
        lastOwner = owner;
    }
    const auto ellipsis = juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    const auto shortened = [&ellipsis] (const juce::String& drawn, const juce::String& text) {
        return (drawn.endsWith ("...") && ! text.contains ("...")) || (drawn.endsWith (ellipsis) && ! text.contains (ellipsis));
    };
    for (const auto& p : placed)
    {
        // A button that paints its caption its own way (a card with a title and a subtitle):
        // none of its lines ends in an ellipsis its text does not hold.
        auto* plain = dynamic_cast<const juce::Button*> (p.component);
        if (plain != nullptr && dynamic_cast<const juce::TextButton*> (p.component) == nullptr && p.enabled
            && p.visible.contains (p.own.reduced (1.0f)) && covered.count (&p) == 0 && plain->getButtonText().isNotEmpty())
            if (const auto it = linesBy.find (&p); it != linesBy.end())
                for (const auto& line : it->second)
                    if (shortened (line, plain->getButtonText()))
                    {
                        out.add ("cut", p.path, 1, false, "a line drawn as \"" + line + "\"");
                        break;
                    }
        auto* button = dynamic_cast<const juce::TextButton*> (p.component);
        if (button == nullptr || ! p.enabled || ! p.visible.contains (p.own.reduced (1.0f)))
            continue;
        const auto text = letters (button->getButtonText());
        if (text.isEmpty())
            continue;
        if (covered.count (&p) > 0)
            continue;
        const auto it = drawnBy.find (&p);
        const auto drawn = it == drawnBy.end() ? juce::String() : letters (it->second);
        const bool ended = (drawn.endsWith ("...") && ! text.endsWith ("...")) || (drawn.endsWith (ellipsis) && ! text.endsWith (ellipsis));
        if (drawn.isNotEmpty() && drawn != text && (ended || text.startsWith (drawn)))
            out.add ("cut", p.path, 1, false, "\"" + button->getButtonText() + "\" drawn as \"" + drawn + "\"");
    }
}

/** Whether a component's own text may end in three full stops: a label's or a button's text that
    holds them ("Load IR..."), and whatever a text editor shows (the player's text, its hint). */
bool ownTextEndsInDots (const juce::Component& c)
{
    if (auto* label = dynamic_cast<const juce::Label*> (&c))
        return label->getText().contains ("...");
    if (auto* button = dynamic_cast<const juce::Button*> (&c))
        return button->getButtonText().contains ("...");
    return dynamic_cast<const juce::TextEditor*> (&c) != nullptr;
}

/** Every showing, enabled control a player can click shows a tooltip (its own or a parent's). */
void checkTooltips (const std::vector<Placed>& placed, Collector& out)
{
    for (const auto& p : placed)
    {
        auto& c = const_cast<juce::Component&> (*p.component);
        if (p.enabled && ControlTooltips::isControl (c) && ControlTooltips::shownFor (c).isEmpty())
            out.add ("tooltip", p.path, 1, false, "a " + className (c) + " with no tooltip");
    }
}

/** The root painted once, with every glyph it drew and its showing components. */
struct Painting
{
    juce::Image image;
    std::vector<TextRecorder::Glyph> glyphs;
    std::vector<Placed> placed;
};

Painting paintAll (juce::Component& root)
{
    const int w = juce::jmax (1, root.getWidth()), h = juce::jmax (1, root.getHeight());
    Painting out;
    // One paint with the text: a second one would meet the pictures the components keep of
    // the first.
    out.image = juce::Image (juce::Image::ARGB, w, h, true);
    {
        TextRecorder rec (out.image, true);
        juce::Graphics g (rec);
        root.paintEntireComponent (g, false);
        out.glyphs = rec.glyphs;
    }
    place (root, root, root.getName(), root.getLocalBounds().toFloat(), false, true, false, out.placed);
    return out;
}
} // namespace

bool breaks (const std::vector<Breach>& breaches, const juce::String& rule, const juce::String& path)
{
    return std::any_of (breaches.begin(), breaches.end(), [&] (const Breach& b) { return b.rule == rule && b.path == path; });
}

std::vector<PaintedText> paintedTexts (juce::Component& root)
{
    const auto painting = paintAll (root);
    std::vector<PaintedText> out;
    if (painting.placed.empty())
        return out;
    int run = -1;
    float penEnd = 0.0f;
    for (const auto& gl : painting.glyphs)
    {
        if (gl.hidden())
            continue;
        if (gl.run != run || out.empty())
        {
            out.push_back ({ at (painting.placed, shownAt (gl, painting.placed.front().own), gl.clip.toFloat()).path, {} });
            run = gl.run;
        }
        // The framework draws nothing for a space: a gap of more than a tenth of the font's
        // height before a glyph stands for one.
        else if (gl.penStart - penEnd > 0.1f * gl.height)
            out.back().text << ' ';
        out.back().text << juce::String::charToString (gl.character);
        penEnd = gl.penEnd;
    }
    return out;
}

std::vector<Breach> check (juce::Component& root, std::vector<Breach>* kept)
{
    const auto painting = paintAll (root);
    const auto& image = painting.image;
    const auto& glyphs = painting.glyphs;
    const auto& placed = painting.placed;
    if (placed.empty())
        return {};

    Collector out;
    const auto window = placed.front().own;
    // A scroll bar of the window's own (not a viewport's) shows: the window scrolls its view.
    const bool windowScrolls = std::any_of (placed.begin(), placed.end(), [] (const Placed& p)
                                            { return ! p.insideViewport && dynamic_cast<const juce::ScrollBar*> (p.component) != nullptr; });
    struct Run
    {
        const Placed* placed = nullptr;
        juce::Rectangle<float> ink;
        juce::Rectangle<int> clip;
        std::optional<juce::Colour> colour;
        std::vector<juce::Rectangle<float>> glyphInk;
        juce::String text;
    };
    // A glow or a shadow: a faint copy of a glyph under the glyph itself, drawn again at much
    // more opacity at (nearly) the same place. It lends the text a halo and is not text of its own.
    std::vector<bool> halo (glyphs.size(), false);
    {
        std::map<juce::juce_wchar, std::vector<size_t>> byCharacter;
        for (size_t i = 0; i < glyphs.size(); ++i)
            byCharacter[glyphs[i].character].push_back (i);
        const auto opacity = [] (const TextRecorder::Glyph& gl) { return gl.colour ? gl.colour->getFloatAlpha() : 1.0f; };
        for (const auto& [character, same] : byCharacter)
            for (auto i : same)
                if (opacity (glyphs[i]) < 0.5f)
                    for (auto j : same)
                        if (j > i && opacity (glyphs[j]) >= 2.0f * opacity (glyphs[i])
                            && glyphs[j].ink.getCentre().getDistanceFrom (glyphs[i].ink.getCentre()) <= 2.5f)
                        {
                            halo[i] = true;
                            break;
                        }
    }
    std::map<int, Run> runs;
    // A stretch of a run (glyphs closer than half the font's height, a space included): one whose
    // clip shows some of its glyphs and leaves others wholly out is cut, as is one whose glyph
    // the clip cuts through.
    struct Word
    {
        const Placed* placed = nullptr;
        bool shown = false, lost = false;
        juce::String text;
        juce::Rectangle<int> clip;
    };
    std::map<std::pair<int, int>, Word> words;
    int wordRun = -1, word = 0;
    float wordPenEnd = 0.0f;
    for (size_t index = 0; index < glyphs.size(); ++index)
    {
        const auto& gl = glyphs[index];
        // Text that drawing painted above it covers is not on screen.
        if (gl.hidden() || halo[index])
            continue;
        const auto& p = at (placed, shownAt (gl, window), gl.clip.toFloat());
        if (! p.enabled)
            continue;
        const auto seen = gl.ink.getSmallestIntegerContainer().getIntersection (gl.clip);
        if (gl.run != wordRun || std::abs (gl.penStart - wordPenEnd) > 0.5f * gl.height)
            ++word;
        wordRun = gl.run;
        wordPenEnd = gl.penEnd;
        auto& w = words[{ gl.run, word }];
        if (w.placed == nullptr)
        {
            w.placed = &p;
            w.clip = gl.clip;
        }
        w.text << juce::String::charToString (gl.character);
        if (! seen.isEmpty())
            w.shown = true;
        // Inside a viewport's content, a glyph within its own component is only scrolled away;
        // while the window scrolls, so is one past the window's edge.
        else if (p.insideViewport ? ! p.own.expanded (1.0f).contains (gl.ink)
                                  : ! allowedInk (gl.clip.toFloat(), p, window, windowScrolls).expanded (1.0f).contains (gl.ink))
            w.lost = true;
        if (seen.isEmpty())
            continue;
        // The height at the component's own scale (the window's scale aside).
        const float height = gl.height / juce::jmax (1.0e-6f, p.scale);
        if (height < minimumHeight - 0.05f)
            out.add ("small", p.path, height, true,
                     "\"" + juce::String::charToString (gl.character) + "\" " + juce::String (height, 1) + " px high");
        const bool cut = p.insideViewport ? ! p.own.expanded (1.0f).contains (gl.ink)
                                          : ! allowedInk (gl.clip.toFloat(), p, window, windowScrolls).expanded (1.0f).contains (gl.ink);
        if (cut)
            out.add ("cut", p.path, 1, false,
                     "\"" + juce::String::charToString (gl.character) + "\" at " + box (gl.ink) + " drawn under " + box (gl.clip.toFloat()));
        auto& run = runs[gl.run];
        if (run.glyphInk.empty())
        {
            run.placed = &p;
            run.ink = gl.ink;
            run.clip = gl.clip;
            run.colour = gl.colour;
        }
        run.ink = run.ink.getUnion (gl.ink);
        run.glyphInk.push_back (gl.ink.getIntersection (gl.clip.toFloat()));
        run.text << juce::String::charToString (gl.character);
    }

    for (const auto& [key, w] : words)
        if (w.shown && w.lost)
            out.add ("cut", w.placed->path, 1, false, "\"" + w.text + "\" partly left out of its clip " + box (w.clip.toFloat()));

    for (auto it = runs.begin(); it != runs.end(); ++it)
    {
        const auto& run = it->second;
        const auto& p = *run.placed;
        // Text its page draws faint by its own rule is meant to read as faint: text of a marked
        // component, or of one inside the component it was laid to (a viewport's content larger
        // than the view lays its own paint's text to the view's holder).
        const auto middle = run.ink.getCentre();
        if (p.dimmed || std::any_of (placed.begin(), placed.end(), [&] (const Placed& q)
                                     { return q.dimmed && q.own.contains (middle) && p.component->isParentOf (q.component); }))
            continue;
        const auto ink = run.ink.getSmallestIntegerContainer();
        const auto under = run.colour ? around (image, ink, run.clip, *run.colour) : std::optional<juce::Colour>();
        if (under)
        {
            const double contrast = Contrast::ratio (*run.colour, *under);
            const auto pair = contrast < minimumContrast ? Contrast::stylePairOf (*run.colour, *under) : std::nullopt;
            if (pair && kept != nullptr)
                kept->push_back ({ pair->text + " on " + pair->background, p.path,
                                   juce::String (contrast, 2) + ":1 (\"" + run.text + "\"): " + pair->reason });
            if (contrast < minimumContrast && ! pair)
                out.add ("contrast", p.path, contrast, true,
                         "\"" + run.text + "\" " + juce::String (contrast, 2) + ":1, #" + run.colour->toDisplayString (true) + " on #" + under->toDisplayString (false));
        }
    }

    // Text a paint() drew too wide for its room: the framework ends such a line with three full
    // stops (drawText and drawFittedText alike), where a paint means the whole text to show.
    // The instrument's own painted texts that end in three full stops whole are not cuts (a run's
    // text holds its glyphs without the blanks).
    const auto whole = [] (const juce::String& text) {
        for (const char* own : { "play a note...", "Connecting to the cloud..." })
            if (text == juce::String (own).removeCharacters (" "))
                return true;
        return false;
    };
    for (const auto& [id, run] : runs)
        if (run.text.endsWith ("...") && ! ownTextEndsInDots (*run.placed->component) && ! whole (run.text))
            out.add ("cut", run.placed->path, 1, false, "\"" + run.text + "\" ended early with \"...\"");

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
                    const auto& pa = *a->second.placed;
                    const auto& pb = *b->second.placed;
                    out.add ("overlap", pb.path, 1, false,
                             "text at " + box (b->second.ink) + " crosses "
                                 + (pa.path == pb.path ? juce::String ("its own text") : "text of " + pa.path) + " at " + box (a->second.ink));
                    break;
                }
            }
        }
    checkLabels (placed, glyphs, out);
    checkButtons (placed, glyphs, halo, out);
    checkTooltips (placed, out);
    return out.breaches();
}
} // namespace PageRules
