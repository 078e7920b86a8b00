// Particle Storm: a burst from the keys of new notes, drifting and fading.
#include "instrument/fractal/ParticleStormScene.h"
#include "instrument/fractal/FractalMaths.h"

using namespace fractal;

// The burst depends on the count of notes alone, and new particles take their first motion step in
// the same frame, as `stepParticles` runs last.
void ParticleStormScene::update (const std::vector<MPENoteState>& notes, int nPrev, float energy, float bend, float hue,
                                 juce::Random& random)
{
    const auto r = [&random] { return random.nextFloat(); };
    const int n = (int) notes.size();
    // A rise from 1 to 3 notes gives 2 * 60 + 30 = 150 particles. A held or falling count gives
    // none, and the 3 per silent frame need two silent frames in a row.
    const int spawn = n == 0 && nPrev == 0 ? 3 : (n > nPrev ? (n - nPrev) * 60 + 30 : 0);
    for (int j = 0; j < spawn; ++j)
    {
        Particle p;
        if (n > 0)
        {
            const auto& src = notes[(size_t) (j % n)];
            p.x = keyX (src.note);
            p.y = 0.3f * src.pitchBend + 0.5f;
            p.colour = hsb (src.timbre, 0.9f, 1.0f).getARGB();
        }
        else
        {
            p.x = r();
            p.y = r();
            p.colour = hsb (hue, 0.8f, 1.0f).getARGB();
        }
        const float speed = 0.008f * r() + 0.012f * energy + 0.003f;
        const float angle = twoPi * r();
        p.vx = std::cos (angle) * speed;
        p.vy = std::sin (angle) * speed - 0.001f;
        // A life of 0.6 to 1.4, less 0.012 a frame in `stepParticles`, lasts about 50 to 117
        // frames.
        p.life = p.maxLife = 0.8f * r() + 0.6f;
        p.size = 4.0f * r() + 1.0f;
        particles.push_back (p);
    }
    stepParticles (bend);
}

void ParticleStormScene::stepParticles (float bend)
{
    for (auto& p : particles)
    {
        p.x += p.vx;
        p.y += p.vy;
        p.vx *= 0.998f;
        // At a bend of -0.75 the two terms cancel and `vy` keeps its value.
        p.vy += 0.0002f * bend + 0.00015f;
        p.life -= 0.012f;
    }
    // Runs before the trimming, which then counts living particles alone.
    removeDead (particles, [] (const Particle& p) { return p.life <= 0.0f; });
    trimOldest (particles, 2000, 500);
}
