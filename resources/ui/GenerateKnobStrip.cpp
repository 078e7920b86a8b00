// Build-time generator of the knob filmstrip.
//   ondavell-generate-knobstrip OUTPUT.png
// writes 31 frames of a 64 x 64 knob stacked from top to bottom (frame k at k / 30 of its travel,
// 270 degrees from seven to five o'clock): a dark shaded body with a rim, a value arc in cyan
// and a pointer line. Each pixel is 4 x 4 supersampled; the PNG is 8-bit RGBA through zlib.
#include <zlib.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
constexpr int size = 64, frames = 31, sub = 4;
constexpr double pi = 3.14159265358979323846;

struct Rgba { double r = 0, g = 0, b = 0, a = 0; };

Rgba over (Rgba dst, Rgba src)
{
    const double a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return {};
    auto mix = [&] (double s, double d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return { mix (src.r, dst.r), mix (src.g, dst.g), mix (src.b, dst.b), a };
}

/** The colour of one sample point of frame k. */
Rgba sample (double x, double y, int k)
{
    const double c = size / 2.0, dx = x - c, dy = y - c, d = std::sqrt (dx * dx + dy * dy);
    const double start = -0.75 * pi, end = 0.75 * pi, value = start + (end - start) * k / 30.0;
    const double angle = std::atan2 (dx, -dy);   // 0 at twelve o'clock, clockwise
    Rgba out;
    // Track and value arc.
    if (d >= 27.0 && d <= 30.5 && angle >= start && angle <= end)
        out = over (out, angle <= value ? Rgba { 0.0, 0.81, 1.0, 1.0 } : Rgba { 0.16, 0.17, 0.19, 1.0 });
    // Body with a vertical shade and a lighter rim.
    if (d <= 23.0)
    {
        const double t = (dy + 23.0) / 46.0;
        Rgba body { 0.30 - 0.16 * t, 0.31 - 0.16 * t, 0.34 - 0.17 * t, 1.0 };
        if (d > 21.5) body = { 0.42, 0.44, 0.48, 1.0 };
        out = over (out, body);
        // Pointer: a line from near the centre to the rim at the value's angle.
        const double ux = std::sin (value), uy = -std::cos (value);
        const double along = dx * ux + dy * uy, across = std::abs (dx * uy - dy * ux);
        if (along > 6.0 && along < 20.5 && across < 1.6)
            out = over (out, Rgba { 0.93, 0.95, 0.97, 1.0 });
    }
    return out;
}

void be32 (std::vector<unsigned char>& v, uint32_t x)
{
    for (int s = 24; s >= 0; s -= 8) v.push_back ((unsigned char) (x >> s));
}

void chunk (std::FILE* f, const char* type, const std::vector<unsigned char>& data)
{
    std::vector<unsigned char> head;
    be32 (head, (uint32_t) data.size());
    std::fwrite (head.data(), 1, 4, f);
    std::vector<unsigned char> body (type, type + 4);
    body.insert (body.end(), data.begin(), data.end());
    std::fwrite (body.data(), 1, body.size(), f);
    std::vector<unsigned char> crc;
    be32 (crc, (uint32_t) crc32 (0, body.data(), (uInt) body.size()));
    std::fwrite (crc.data(), 1, 4, f);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: ondavell-generate-knobstrip OUTPUT.png\n");
        return 2;
    }
    const int w = size, h = size * frames;
    std::vector<unsigned char> raw;
    raw.reserve ((size_t) h * (w * 4 + 1));
    for (int y = 0; y < h; ++y)
    {
        raw.push_back (0);   // no filter
        const int k = y / size, fy = y % size;
        for (int x = 0; x < w; ++x)
        {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < sub; ++sy)
                for (int sx = 0; sx < sub; ++sx)
                {
                    const auto s = sample (x + (sx + 0.5) / sub, fy + (sy + 0.5) / sub, k);
                    r += s.r * s.a; g += s.g * s.a; b += s.b * s.a; a += s.a;
                }
            const double n = sub * sub;
            auto byte = [] (double v) { return (unsigned char) std::clamp ((int) std::lround (v * 255.0), 0, 255); };
            raw.push_back (byte (a > 0 ? r / a : 0));
            raw.push_back (byte (a > 0 ? g / a : 0));
            raw.push_back (byte (a > 0 ? b / a : 0));
            raw.push_back (byte (a / n));
        }
    }
    uLongf packedSize = compressBound ((uLong) raw.size());
    std::vector<unsigned char> packed (packedSize);
    if (compress2 (packed.data(), &packedSize, raw.data(), (uLong) raw.size(), 9) != Z_OK)
        return 1;
    packed.resize (packedSize);

    std::FILE* f = std::fopen (argv[1], "wb");
    if (f == nullptr)
        return 1;
    const unsigned char signature[8] = { 137, 80, 78, 71, 13, 10, 26, 10 };
    std::fwrite (signature, 1, 8, f);
    std::vector<unsigned char> ihdr;
    be32 (ihdr, (uint32_t) w);
    be32 (ihdr, (uint32_t) h);
    ihdr.insert (ihdr.end(), { 8, 6, 0, 0, 0 });
    chunk (f, "IHDR", ihdr);
    chunk (f, "IDAT", packed);
    chunk (f, "IEND", {});
    return std::fclose (f) == 0 ? 0 : 1;
}
