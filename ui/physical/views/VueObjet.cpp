/*
 * Draws the selected resonating object with its strike point, and under it a strip showing its
 * partials. paint collects the settings through reglages, gets the current and the furthest strike
 * position from frappes, then a branch per object type draws the body and, where a strike point
 * applies, sets a function that places it on the picture. The markers are drawn last over the body
 * through that function, and Partiels works from the same settings and strike position. signature
 * condenses the same parameter inputs into one number, so a caller can tell whether they changed.
 */
#include "ui/physical/views/VueObjet.h"
#include "core/realtime/LiveSources.h"
#include "engines/physical/Objet.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/CadreVue.h"
#include "ui/physical/views/Partiels.h"
#include "ui/physical/views/ValeurVive.h"
#include "ui/style/Palette.h"
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace PhysiqueUI
{
namespace
{
const juce::String point (juce::CharPointer_UTF8 (" \xc2\xb7 "));

/** The value plus its modulation, unclamped (a row not marked modulatable: its plain value). */
float somme (const PhysiqueParams& p, int i)
{
    return valeurVive (p, i, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}

float vive (const PhysiqueParams& p, int i) { return valeurViveDansPlage (p, i); }

// Small caption centred on x. The box starts 9.5 px above y, so y acts roughly as the text's
// baseline.
void legende (juce::Graphics& g, const juce::String& t, float x, float y)
{
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (police (9.5f, false));
    g.drawText (t, juce::Rectangle<float> (x - 130.0f, y - 9.5f, 260.0f, 12.5f), juce::Justification::horizontallyCentred, false);
}

// The fill comes first; drawn after the stroke it would cover the inner half of the outline.
void corps (juce::Graphics& g, const juce::Path& p)
{
    g.setColour (SynthUI::CARD);
    g.fillPath (p);
    g.setColour (SynthUI::TEXT_MID);
    g.strokePath (p, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void rectangleArrondi (juce::Graphics& g, juce::Rectangle<float> r, float coin)
{
    juce::Path p;
    p.addRoundedRectangle (r, coin);
    corps (g, p);
}
} // namespace

// The slide moves the strike over a share of the way from hit to 1. With hit 0.4, slide 0.5 and
// timbre 0.5 the current point is 0.55 and the far end, reached at timbre 1, is 0.7.
VueObjet::Frappes VueObjet::frappes (float hit, float slide, float timbre) noexcept
{
    return { juce::jlimit (0.0f, 1.0f, hit + timbre * slide * (1.0f - hit)), juce::jlimit (0.0f, 1.0f, hit + slide * (1.0f - hit)) };
}

// Takes the object area's height less 84 px for title and caption, kept within 24..150: an area of
// 200 px gives a plate of 116 px.
float VueObjet::hauteurPlaque (float o) noexcept { return std::max (24.0f, std::min (150.0f, o - 84.0f)); }

juce::String VueObjet::sousTitre (bool reed, int width)
{
    if (reed)
        return width < 380 ? "voiced as a reed" : "the same tine, voiced as a reed: harder hammer, pickup off-centre";
    return width < 380 ? "tine, tone bar, felt hammer" : "a tine and its tone bar, struck by a felt hammer";
}

juce::String VueObjet::legendeMicro (int width, float v)
{
    if (width <= 459)
        return "pickup";
    return "pickup" + point + (std::abs (v) > 0.2f ? "off-centre" : "centred");
}

// Indexed by the object type, so the order must follow the type numbers. Some entries hold UTF-8
// bytes, and the caller has to wrap the result in CharPointer_UTF8.
const char* VueObjet::ligneType (int type) noexcept
{
    static const char* const lignes[] = { "plucked or bowed string", "free bar \xc2\xb7 glockenspiel", "tuned bar \xc2\xb7 1 : 4 : 10",
                                          "metal plate", "drum skin", "closed pipe \xc2\xb7 clarinet-like", "electric piano tine",
                                          "a recorded object \xc2\xb7 its partials" };
    return lignes[juce::jlimit (0, 7, type)];
}

// Dereferences params without a test; signature and paint both return early on null before calling
// it.
void VueObjet::reglages (Physique::ReglagesObjet& s) const
{
    const auto& p = *params;
    // premier is the base row of the object's parameters, with type to fine at offsets 1 to 8. The
    // value 145 selects the b set: its capture rows, capture slots 1 and 3 and retouches[1]. Other
    // values take the a set with slots 0 and 2.
    const bool b = premier == 145;
    s.type = juce::jlimit (0, 7, juce::roundToInt (p.get (premier + 1)));
    s.decay = vive (p, premier + 2);
    s.material = vive (p, premier + 3);
    s.tone = vive (p, premier + 4);
    s.hit = vive (p, premier + 5);
    s.shape = vive (p, premier + 6);
    s.tune = vive (p, premier + 7);
    s.fine = vive (p, premier + 8);
    // paint reads the table behind this pointer. The acquire makes whatever was written before a
    // matching release store visible to those reads.
    s.capture = p.captures[b ? 1u : 0u].load (std::memory_order_acquire);
    s.captureDure = p.captures[b ? 3u : 2u].load (std::memory_order_acquire);
    // A pointer into params, not a copy, so s must not outlive the parameters.
    s.retouches = &p.retouches[b ? 1 : 0];
    s.capKey = juce::roundToInt (p.get (b ? PhysIdx::bCapKey : PhysIdx::aCapKey));
    s.capCount = juce::roundToInt (p.get (b ? PhysIdx::bCapCount : PhysIdx::aCapCount));
    s.capSize = vive (p, b ? PhysIdx::bCapSize : PhysIdx::aCapSize);
    s.capHarmonic = vive (p, b ? PhysIdx::bCapHarmonic : PhysIdx::aCapHarmonic);
    s.capDouble = vive (p, b ? PhysIdx::bCapDouble : PhysIdx::aCapDouble);
}

// Returns 0 without params. The component's size, ePiano and sansTitre are not mixed in, so a
// change to them does not show in the value.
uint64_t VueObjet::signature() const
{
    if (params == nullptr)
        return 0;
    const auto& p = *params;
    Physique::ReglagesObjet s;
    reglages (s);
    // The 64-bit FNV-1a hash: this is its start value, and each byte is XORed in before the
    // multiplication by the prime. The order of the calls below affects the result.
    uint64_t h = 14695981039346656037ull;
    auto melanger = [&h] (uint64_t v) {
        for (int k = 0; k < 8; ++k)
        {
            h ^= (v >> (8 * k)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    // Hashes the bit pattern, so the smallest change of a value counts. Copying with memcpy avoids
    // reading a float through an integer pointer.
    auto reel = [&melanger] (float v) {
        uint32_t bits;
        std::memcpy (&bits, &v, sizeof bits);
        melanger (bits);
    };
    melanger ((uint64_t) s.type);
    for (float v : { s.decay, s.material, s.tone, s.hit, s.shape, s.tune, s.fine, s.capSize, s.capHarmonic, s.capDouble })
        reel (v);
    // Going through int64_t keeps the sign, so a negative key has one well-defined 64-bit form.
    melanger ((uint64_t) (int64_t) s.capKey);
    melanger ((uint64_t) (int64_t) s.capCount);
    // The two capture tables enter by address, not by content.
    melanger ((uint64_t) reinterpret_cast<uintptr_t> (s.capture));
    melanger ((uint64_t) reinterpret_cast<uintptr_t> (s.captureDure));
    // Edits are followed through their version counter, which spares hashing the edits themselves.
    melanger ((uint64_t) (int64_t) s.retouches->version.load (std::memory_order_relaxed));
    reel (somme (p, PhysIdx::timbreHit));
    reel (MpeLiveSource::cc74.load (std::memory_order_relaxed));
    reel (p.get (PhysIdx::epKind));
    reel (somme (p, PhysIdx::pickupVoicing));
    return h;
}

void VueObjet::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const int wi = getWidth();
    cadreVue (g, w, h, nullptr);
    if (params == nullptr)
        return;
    const auto& p = *params;

    Physique::ReglagesObjet s;
    reglages (s);
    // somme does not clamp, so the slide depth is limited here before frappes and the visibility
    // test use it.
    const float slide = juce::jlimit (0.0f, 1.0f, somme (p, PhysIdx::timbreHit));
    const auto f = frappes (s.hit, slide, MpeLiveSource::cc74.load (std::memory_order_relaxed));

    // The partials strip takes 30 % of the height plus 18 px, and the object gets the rest. For h
    // = 300 the strip is 108 px and o is 192.
    const float strip = std::round (0.3f * h) + 18.0f, o = h - strip;
    // yc is the object's axis, a little below the middle of its area: o = 192 gives 117.
    const float yc = std::round (0.58f * o) + 6.0f, cx = w / 2.0f;
    // The body is at most 480 px long and otherwise leaves 30 px on either side: w = 400 gives L =
    // 340 from x = 30 to 370.
    const float L = std::min (480.0f, w - 60.0f), x0 = cx - L / 2.0f, x1 = cx + L / 2.0f;

    // The electric piano title is drawn whatever sansTitre says; that flag matters just for the
    // other objects.
    if (ePiano)
    {
        const bool reed = p.get (PhysIdx::epKind) > 0.5f;
        g.setColour (SynthUI::TEXT_HI);
        g.setFont (police (12.0f, true));
        g.drawText (reed ? "REED" : "TINE", juce::Rectangle<float> (12.0f, 8.0f, 400.0f, 15.0f), juce::Justification::left, false);
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (police (10.5f, false));
        g.drawText (sousTitre (reed, wi), juce::Rectangle<float> (12.0f, 23.5f, w - 24.0f, 13.5f), juce::Justification::left, false);
    }
    else if (! sansTitre)
    {
        g.setColour (SynthUI::TEXT_HI);
        g.setFont (police (12.0f, true));
        g.drawText (Physique::nomType (s.type), juce::Rectangle<float> (12.0f, 8.0f, 400.0f, 15.0f), juce::Justification::left, false);
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (police (10.5f, false));
        g.drawText (juce::CharPointer_UTF8 (ligneType (s.type)), juce::Rectangle<float> (12.0f, 23.5f, 400.0f, 13.5f),
                    juce::Justification::left, false);
    }

    // Maps a strike position 0..1 to a point on the drawn body. It is called after the switch, so
    // the lambdas capture by value: a reference to a case's local would dangle by then. A type
    // without a strike point leaves it empty, and the markers are skipped.
    std::function<juce::Point<float> (float)> courbe;
    switch (s.type)
    {
        case Physique::STRING:
        {
            g.setColour (SynthUI::TEXT_MID);
            g.drawLine (x0, yc, x1, yc, 2.0f);
            for (float x : { x0, x1 })
            {
                juce::Path triangle;
                triangle.addTriangle (x - 6.0f, yc + 10.0f, x, yc, x + 6.0f, yc + 10.0f);
                g.fillPath (triangle);
            }
            legende (g, "centre", cx, yc + 26.0f);
            legende (g, "bridge", x1, yc + 26.0f);
            // Position 0 is the middle of the string, and position 1 stops 4 % of its length short
            // of the bridge.
            courbe = [=] (float t) { return juce::Point<float> (x1 - (0.5f - 0.46f * t) * L, yc); };
            break;
        }
        case Physique::BEAM:
        case Physique::MARIMBA:
        {
            if (s.type == Physique::BEAM)
                rectangleArrondi (g, { x0, yc - 9.0f, L, 18.0f }, 2.0f);
            else
            {
                juce::Path barre;
                barre.startNewSubPath (x0, yc - 9.0f);
                barre.lineTo (x1, yc - 9.0f);
                barre.lineTo (x1, yc + 9.0f);
                barre.lineTo (x1 - 0.18f * L, yc + 9.0f);
                // The curve hollows out the underside between 18 % and 82 % of the length. Its
                // middle lies at yc + 2.25, leaving 11.25 px of thickness against 18 px at the
                // ends.
                barre.quadraticTo (cx, yc - 4.5f, x0 + 0.18f * L, yc + 9.0f);
                barre.lineTo (x0, yc + 9.0f);
                barre.closeSubPath();
                corps (g, barre);
            }
            g.setColour (SynthUI::TEXT_LO);
            // The dots sit 22.4 % in from either end, where a uniform free bar has the nodes of
            // its fundamental.
            for (float k : { 0.224f, 0.776f })
                g.fillEllipse (x0 + k * L - 2.5f, yc + 15.0f - 2.5f, 5.0f, 5.0f);
            legende (g, "centre", cx, yc + 30.0f);
            legende (g, "edge", x1, yc + 30.0f);
            courbe = [=] (float t) { return juce::Point<float> (cx + 0.5f * t * L, yc); };
            break;
        }
        case Physique::PLATE:
        {
            const float hm = hauteurPlaque (o);
            // Width follows SHAPE: from 0.99 times the height at 0 to 2.43 times at 1. A height of
            // 116 and SHAPE 0.5 give about 199 px.
            const float wn = (0.9f * s.shape + 0.62f) * hm * 1.6f;
            // When the wanted width exceeds L, both sides shrink by the same ratio, because the
            // proportions are what the picture has to show.
            const float wp = L < wn ? L : wn, hp = L < wn ? L / wn * hm : hm;
            // The limit of 44 keeps the plate clear of the title lines.
            const float xp = cx - wp / 2.0f, yp = std::max (44.0f, yc - hp / 2.0f - 4.0f);
            rectangleArrondi (g, { xp, yp, wp, hp }, 2.0f);
            legende (g, "proportions = SHAPE", cx, yp + hp + 14.0f);
            courbe = [=] (float t) {
                // The strike travels from near the middle at 0 to near the top left corner at 1,
                // with e going from 0.5 to 0.06.
                const float e = 0.5f - 0.44f * t;
                return juce::Point<float> (xp + wp * e, yp + hp * (0.83f * e + 0.02f));
            };
            break;
        }
        case Physique::MEMBRANE:
        {
            // A circle seen at an angle: twice as wide as it is high. For o = 192, r is 72, rx is
            // 90 and ry about 44.6.
            const float r = std::min (150.0f, o - 60.0f) / 2.0f + 6.0f, rx = 1.25f * r, ry = 0.62f * r;
            juce::Path peau;
            peau.addEllipse (cx - rx, yc - ry, 2.0f * rx, 2.0f * ry);
            corps (g, peau);
            juce::Path interieur, tirets;
            interieur.addEllipse (cx - 0.45f * rx, yc - 0.45f * ry, 0.9f * rx, 0.9f * ry);
            const float motif[] = { 2.0f, 3.0f };
            // createDashedStroke yields the outlines of the dashes as a path, which is why the
            // result is filled rather than stroked.
            juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
                .createDashedStroke (tirets, interieur, motif, 2);
            g.setColour (SynthUI::TEXT_LO);
            g.fillPath (tirets);
            legende (g, juce::String (juce::CharPointer_UTF8 ("centre: round modes only \xc2\xb7 edge: all")), cx, yc + ry + 14.0f);
            courbe = [=] (float t) { return juce::Point<float> (cx + 0.92f * t * rx, yc); };
            break;
        }
        // No strike function is set here, so no markers appear, in line with the note that HIT
        // does nothing on a tube.
        case Physique::TUBE:
        {
            rectangleArrondi (g, { x0, yc - 14.0f, L, 28.0f }, 14.0f);
            g.setColour (SynthUI::TEXT_MID);
            g.drawLine (x0 + 4.0f, yc - 12.0f, x0 + 4.0f, yc + 12.0f, 5.0f);
            juce::Path fleche;
            fleche.startNewSubPath (x1 + 6.0f, yc);
            fleche.lineTo (x1 + 28.0f, yc);
            fleche.startNewSubPath (x1 + 22.0f, yc - 5.0f);
            fleche.lineTo (x1 + 28.0f, yc);
            fleche.lineTo (x1 + 22.0f, yc + 5.0f);
            g.setColour (SynthUI::TEXT_LO);
            g.strokePath (fleche, juce::PathStrokeType (1.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
            juce::String note;
            // Below 220 px the captions for the two ends no longer fit side by side and are merged
            // into one, with a shorter note.
            if (L < 220.0f)
            {
                legende (g, juce::String (juce::CharPointer_UTF8 ("closed \xe2\x80\xba open \xc2\xb7 odd harmonics")), cx, yc + 30.0f);
                note = "no HIT on a tube";
            }
            else
            {
                g.setColour (SynthUI::TEXT_LO);
                g.setFont (police (9.5f, false));
                g.drawText ("closed", juce::Rectangle<float> (x0, yc + 20.5f, 260.0f, 12.5f), juce::Justification::left, false);
                g.drawText ("open" + point + "odd harmonics", juce::Rectangle<float> (x1 - 260.0f, yc + 20.5f, 260.0f, 12.5f),
                            juce::Justification::right, false);
                note = juce::String (juce::CharPointer_UTF8 ("HIT and SLIDE \xe2\x80\xba HIT have no effect on a tube"));
            }
            g.setColour (SynthUI::TEXT_LO);
            g.setFont (police (10.0f, true));
            g.drawText (note, juce::Rectangle<float> (cx - w / 2.0f, yc - 34.0f, w, 13.0f), juce::Justification::horizontallyCentred, false);
            break;
        }
        case Physique::TINE:
        {
            // The tine ends at 92 % of L, and the pickup is placed 6 px beyond its tip.
            const float xt = x0 + 0.92f * L;
            g.setColour (SynthUI::TEXT_MID);
            g.fillRect (x0 - 10.0f, yc - 20.0f, 12.0f, 34.0f);
            g.drawLine (x0, yc + 6.0f, xt, yc + 6.0f, 2.0f);
            rectangleArrondi (g, { x0, yc - 19.0f, 0.75f * L, 9.0f }, 3.0f);
            g.setColour (SynthUI::TEXT_LO);
            g.fillRoundedRectangle (xt + 6.0f, yc - 3.0f, 14.0f, 18.0f, 3.0f);
            legende (g, "tone bar", x0 + 0.37f * L, yc - 26.0f);
            if (ePiano)
            {
                // The same mapping as in courbe below, so the hammer stays under the current
                // strike marker; change both together. It runs from 0.23 L at position 0 to 0.83 L
                // at 1.
                const float hx = x0 + (0.65f * f.maintenant + 0.25f) * 0.92f * L;
                g.setColour (SynthUI::TEXT_LO);
                g.fillRoundedRectangle (hx - 7.0f, yc + 15.0f, 14.0f, 7.0f, 2.0f);
                g.drawLine (hx, yc + 22.0f, hx, yc + 36.0f, 2.0f);
                legende (g, "hammer", hx, yc + 50.0f);
                legende (g, legendeMicro (wi, somme (p, PhysIdx::pickupVoicing)), xt + 13.0f, yc + 30.0f);
                // Moved toward the clamped end, left of the hammer's range, which begins at 0.23
                // L.
                legende (g, "tine", x0 + 0.12f * L, yc + 30.0f);
            }
            else
            {
                legende (g, "pickup", xt + 13.0f, yc + 30.0f);
                legende (g, "tine", x0 + 0.5f * L, yc + 30.0f);
            }
            courbe = [=] (float t) { return juce::Point<float> (x0 + (0.65f * t + 0.25f) * 0.92f * L, yc + 6.0f); };
            break;
        }
        // The one type without a case of its own, the recorded object. It leaves courbe empty, so
        // no strike markers are drawn.
        default:
        {
            const auto* t = s.capture;
            // A missing table and one without partials are treated alike: the view invites the
            // user to load a sound.
            if (t == nullptr || t->count <= 0)
            {
                g.setColour (SynthUI::TEXT_MID);
                g.setFont (police (12.0f, true));
                g.drawText ("NO SOUND YET", juce::Rectangle<float> (cx - w / 2.0f, yc - 22.0f, w, 15.0f),
                            juce::Justification::horizontallyCentred, false);
                legende (g, "drop a .wav of a struck object here" + point + "or click CAPTURE", cx, yc + 10.0f);
            }
            else
            {
                g.setColour (SynthUI::TEXT_HI);
                g.setFont (police (12.0f, true));
                g.drawText (juce::String (juce::CharPointer_UTF8 (t->name)).toUpperCase(),
                            juce::Rectangle<float> (12.0f, yc - 24.0f, w - 24.0f, 15.0f), juce::Justification::horizontallyCentred, false);
                // Nearest MIDI note to the root frequency: 440 Hz gives 69 and 261.63 Hz gives 60,
                // named C4 by the octave argument below. The lower limit of 1 Hz keeps the
                // logarithm finite for a zero or negative root.
                const int midi = juce::roundToInt (12.0f * std::log2 (std::max (t->root, 1.0f) / 440.0f) + 69.0f);
                // Outside 0..127 the name is left empty and the frequency in hertz stands alone.
                const juce::String note = midi >= 0 && midi <= 127 ? juce::MidiMessage::getMidiNoteName (midi, true, true, 4) : juce::String();
                legende (g, juce::String (t->count) + " partials " + juce::String (juce::CharPointer_UTF8 ("\xc2\xb7 ")) + note + " ("
                                + juce::String (t->root, 1) + " Hz) " + juce::String (juce::CharPointer_UTF8 ("\xc2\xb7 ")) + "rings "
                                + juce::String (t->ring, 1) + " s",
                         cx, yc + 8.0f);
            }
            break;
        }
    }

    if (courbe)
    {
        // The track and its caption run from the resting strike to the point reached at full
        // slide, and disappear when the slide depth is practically zero.
        if (slide > 0.001f)
        {
            juce::Path chemin;
            chemin.startNewSubPath (courbe (s.hit));
            for (int k = 1; k <= 24; ++k)
                chemin.lineTo (courbe (s.hit + (float) k * (f.finGlisse - s.hit) / 24.0f));
            g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x59));
            g.strokePath (chemin, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            const auto fin = courbe (f.finGlisse);
            const auto slideFont = police (9.5f, true);
            const juce::Rectangle<float> place (fin.x - 30.0f, fin.y - 21.5f, 60.0f, 12.5f);
            // The caption sits on a chip of the view's ground: it would otherwise touch the
            // outline of a bar or a beam just under it, and read faint against it.
            g.setColour (SynthUI::INSET);
            g.fillRoundedRectangle (place.withSizeKeepingCentre (slideFont.getStringWidthFloat ("SLIDE") + 8.0f, place.getHeight()), 3.0f);
            g.setColour (SynthUI::ACCENT);
            g.setFont (slideFont);
            g.drawText ("SLIDE", place, juce::Justification::horizontallyCentred, false);
        }
        // The hollow dot marks the strike without the slide. The filled one follows on top and is
        // larger, so it covers the hollow dot when the two coincide.
        const auto repos = courbe (s.hit);
        g.setColour (SynthUI::INSET);
        g.fillEllipse (repos.x - 5.0f, repos.y - 5.0f, 10.0f, 10.0f);
        g.setColour (SynthUI::TEXT_MID);
        g.drawEllipse (repos.x - 5.0f, repos.y - 5.0f, 10.0f, 10.0f, 1.5f);
        const auto now = courbe (f.maintenant);
        g.setColour (SynthUI::ACCENT);
        g.fillEllipse (now.x - 6.0f, now.y - 6.0f, 12.0f, 12.0f);
        g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x59));
        g.drawEllipse (now.x - 10.0f, now.y - 10.0f, 20.0f, 20.0f, 1.0f);
    }

    Partiels liste;
    // calculer has to fill the list before dessiner draws it. It takes the current strike position
    // rather than the resting one, so the strip can follow the slide.
    liste.calculer (s, f.maintenant);
    liste.dessiner (g, w, h, o, strip, ePiano);
}
} // namespace PhysiqueUI
