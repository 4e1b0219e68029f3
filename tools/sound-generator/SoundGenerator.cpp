// The game's sound generator: synthesises every clip the game plays (noise bursts with envelopes
// for explosions, filtered noise sweeps for whooshes and rockets, simple tones for the interface
// and coins, a short sequenced loop for the music) and writes them as 16-bit mono WAV files.
//
//     grondal-soundgen OUTPUT_DIR
//
// The output is deterministic (a fixed noise seed), so running it again reproduces the committed
// files in content/sounds/ byte for byte. Self-contained on purpose: it needs no engine.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 16000;
constexpr double PI = 3.14159265358979323846;

using Samples = std::vector<double>;

// A linear congruential noise source: the same sounds every run.
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : m_state(seed) {}
    double Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t m_state;
};

size_t Frames(double seconds)
{
    return static_cast<size_t>(seconds * RATE + 0.5);
}

// Attack then exponential decay towards silence at the end.
double Envelope(double t, double length, double attack, double sharpness)
{
    if (t < attack)
        return t / attack;
    const double x = (t - attack) / std::max(length - attack, 1e-6);
    return std::exp(-sharpness * x) * (1.0 - x);
}

// A tone whose frequency glides from f0 to f1, shaped by the envelope.
void Tone(Samples& out, double start, double length, double f0, double f1, double gain, double attack = 0.005,
          double sharpness = 3.0, double harmonics = 0.0)
{
    const size_t first = Frames(start);
    const size_t count = Frames(length);
    if (out.size() < first + count)
        out.resize(first + count, 0.0);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / RATE;
        const double f = f0 + (f1 - f0) * (t / length);
        phase += 2.0 * PI * f / RATE;
        const double wave = std::sin(phase) + harmonics * std::sin(2.0 * phase) * 0.5 +
                            harmonics * std::sin(3.0 * phase) * 0.25;
        out[first + i] += gain * Envelope(t, length, attack, sharpness) * wave;
    }
}

// Noise through a one-pole low-pass whose cutoff follows `cutoff(t)` (Hz), shaped by the envelope.
void FilteredNoise(Samples& out, double start, double length, const std::function<double(double)>& cutoff,
                   double gain, double attack, double sharpness, std::uint32_t seed, bool highPass = false)
{
    Noise noise(seed);
    const size_t first = Frames(start);
    const size_t count = Frames(length);
    if (out.size() < first + count)
        out.resize(first + count, 0.0);
    double low = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / RATE;
        const double a = 1.0 - std::exp(-2.0 * PI * cutoff(t) / RATE);
        const double n = noise.Next();
        low += a * (n - low);
        const double value = highPass ? n - low : low;
        out[first + i] += gain * Envelope(t, length, attack, sharpness) * value;
    }
}

double Note(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

void Normalise(Samples& samples, double peak)
{
    double highest = 0.0;
    for (double s : samples)
        highest = std::max(highest, std::abs(s));
    if (highest <= 0.0)
        return;
    for (double& s : samples)
        s *= peak / highest;
}

// Fades the last few milliseconds so a clip never ends on a click.
void FadeOut(Samples& samples, double seconds = 0.01)
{
    const size_t count = std::min(samples.size(), Frames(seconds));
    for (size_t i = 0; i < count; ++i)
        samples[samples.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(count);
}

bool WriteWav(const std::filesystem::path& path, const Samples& samples)
{
    std::ofstream file(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        file.put(static_cast<char>(v & 0xFF));
        file.put(static_cast<char>(v >> 8));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    u32(36 + dataBytes);
    file.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    file.write("data", 4);
    u32(dataBytes);
    for (double s : samples)
    {
        const double clamped = std::clamp(s, -1.0, 1.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0))));
    }
    return static_cast<bool>(file);
}

struct Clip
{
    const char* file;
    std::function<Samples()> make;
    double peak;
};

Samples Click()
{
    Samples s;
    Tone(s, 0.0, 0.04, 2200.0, 1800.0, 0.6, 0.001, 6.0);
    FilteredNoise(
        s, 0.0, 0.015, [](double) { return 4000.0; }, 0.5, 0.0005, 5.0, 11, true);
    return s;
}

Samples ButtonPositive()
{
    Samples s;
    Tone(s, 0.0, 0.09, Note(7), Note(7), 0.6, 0.003, 2.5, 0.4);    // E5
    Tone(s, 0.07, 0.14, Note(14), Note(14), 0.6, 0.003, 3.0, 0.4); // B5
    return s;
}

Samples ButtonNegative()
{
    Samples s;
    Tone(s, 0.0, 0.1, Note(-2), Note(-3), 0.6, 0.003, 2.0, 0.8);    // G4
    Tone(s, 0.09, 0.16, Note(-9), Note(-10), 0.6, 0.003, 2.5, 0.8); // C4
    return s;
}

Samples CoinUp()
{
    Samples s;
    Tone(s, 0.0, 0.07, Note(19), Note(24), 0.6, 0.002, 3.0, 0.3);
    return s;
}

Samples CoinDown()
{
    Samples s;
    Tone(s, 0.0, 0.07, Note(24), Note(19), 0.6, 0.002, 3.0, 0.3);
    return s;
}

Samples Upgrade()
{
    Samples s;
    const int notes[] = {3, 7, 10, 15}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        Tone(s, 0.07 * i, 0.16, Note(notes[i]), Note(notes[i]), 0.45, 0.003, 3.0, 0.3);
    FilteredNoise(
        s, 0.2, 0.2, [](double) { return 6000.0; }, 0.15, 0.01, 4.0, 23, true);
    return s;
}

Samples Grab()
{
    Samples s;
    Tone(s, 0.0, 0.14, 150.0, 70.0, 0.8, 0.002, 4.0);
    FilteredNoise(
        s, 0.0, 0.05, [](double) { return 1500.0; }, 0.6, 0.001, 5.0, 31);
    return s;
}

Samples Throw()
{
    Samples s;
    // A whoosh: the cutoff rises and falls as the prop passes.
    FilteredNoise(
        s, 0.0, 0.38, [](double t) { return 300.0 + 2600.0 * std::sin(PI * t / 0.38); }, 1.0, 0.12, 1.5, 41);
    return s;
}

Samples Explosion()
{
    Samples s;
    FilteredNoise(
        s, 0.0, 0.9, [](double t) { return 3200.0 * std::exp(-4.0 * t) + 150.0; }, 1.0, 0.003, 3.5, 53);
    Tone(s, 0.0, 0.5, 70.0, 40.0, 0.7, 0.002, 3.0);
    return s;
}

Samples SoldierDeath()
{
    Samples s;
    Tone(s, 0.0, 0.32, 240.0, 110.0, 0.6, 0.01, 2.0, 1.0);
    FilteredNoise(
        s, 0.0, 0.3, [](double) { return 900.0; }, 0.35, 0.01, 2.5, 61);
    return s;
}

Samples RocketLaunch()
{
    Samples s;
    FilteredNoise(
        s, 0.0, 0.6, [](double t) { return 400.0 + 3000.0 * t / 0.6; }, 1.0, 0.03, 1.5, 71);
    Tone(s, 0.0, 0.4, 90.0, 60.0, 0.5, 0.01, 3.0);
    return s;
}

Samples RocketFlight()
{
    // A steady hiss with a slow wobble, the same level end to end so it loops.
    Samples s(Frames(1.0), 0.0);
    Noise noise(83);
    double low = 0.0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        const double t = static_cast<double>(i) / RATE;
        const double a = 1.0 - std::exp(-2.0 * PI * (1400.0 + 400.0 * std::sin(2.0 * PI * 4.0 * t)) / RATE);
        low += a * (noise.Next() - low);
        s[i] = low;
    }
    return s;
}

Samples RocketHit()
{
    Samples s;
    FilteredNoise(
        s, 0.0, 0.8, [](double t) { return 2400.0 * std::exp(-3.0 * t) + 100.0; }, 1.0, 0.002, 3.0, 97);
    Tone(s, 0.0, 0.6, 55.0, 30.0, 0.9, 0.002, 2.5);
    return s;
}

Samples RocketShotDown()
{
    Samples s;
    FilteredNoise(
        s, 0.0, 0.5, [](double t) { return 5000.0 * std::exp(-5.0 * t) + 300.0; }, 1.0, 0.002, 4.0, 101);
    FilteredNoise(
        s, 0.05, 0.3, [](double) { return 7000.0; }, 0.3, 0.002, 3.0, 103, true);
    return s;
}

Samples LevelComplete()
{
    Samples s;
    const int notes[] = {3, 7, 10};
    for (int i = 0; i < 3; ++i)
        Tone(s, 0.12 * i, 0.2, Note(notes[i]), Note(notes[i]), 0.45, 0.005, 2.0, 0.5);
    Tone(s, 0.36, 0.7, Note(15), Note(15), 0.5, 0.005, 2.5, 0.5);
    Tone(s, 0.36, 0.7, Note(10), Note(10), 0.3, 0.005, 2.5, 0.5);
    return s;
}

Samples GameOver()
{
    Samples s;
    const int notes[] = {-2, -5, -9}; // G4 E4 C4
    for (int i = 0; i < 3; ++i)
        Tone(s, 0.16 * i, 0.24, Note(notes[i]), Note(notes[i]) * 0.98, 0.45, 0.005, 1.5, 0.9);
    Tone(s, 0.48, 0.6, Note(-10), Note(-11), 0.5, 0.005, 2.0, 0.9);
    return s;
}

Samples Music()
{
    // Two bars at 120 beats a minute (4 s), every note on the eighth-note grid, so the end meets
    // the start.
    const double beat = 0.5;
    Samples s(Frames(8 * beat), 0.0);
    const int bass[8] = {-21, -21, -14, -21, -16, -16, -9, -14}; // A2, E3, C3 ...
    for (int i = 0; i < 8; ++i)
        Tone(s, i * beat, beat * 0.9, Note(bass[i]), Note(bass[i]), 0.5, 0.01, 2.0, 0.6);
    const int lead[16] = {0, 3, 7, 3, 0, 3, 7, 10, -1, 3, 7, 3, -5, -1, 2, -1};
    for (int i = 0; i < 16; ++i)
        Tone(s, i * beat / 2, beat / 2 * 0.8, Note(lead[i]), Note(lead[i]), 0.22, 0.005, 3.0, 0.2);
    for (int i = 0; i < 16; ++i)
        FilteredNoise(
            s, i * beat / 2, 0.05, [](double) { return 3000.0; }, i % 2 == 0 ? 0.18 : 0.1, 0.001, 6.0,
            200u + static_cast<std::uint32_t>(i), true);
    s.resize(Frames(8 * beat)); // tails past the loop point are cut, not wrapped
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: grondal-soundgen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error)
    {
        std::fprintf(stderr, "grondal-soundgen: cannot create '%s': %s\n", dir.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    const std::vector<Clip> clips = {
        {"ui_click.wav", Click, 0.6},
        {"button_positive.wav", ButtonPositive, 0.7},
        {"button_negative.wav", ButtonNegative, 0.7},
        {"coin_up.wav", CoinUp, 0.5},
        {"coin_down.wav", CoinDown, 0.5},
        {"upgrade.wav", Upgrade, 0.7},
        {"grab.wav", Grab, 0.7},
        {"throw.wav", Throw, 0.7},
        {"explosion.wav", Explosion, 0.8},
        {"soldier_death.wav", SoldierDeath, 0.6},
        {"rocket_launch.wav", RocketLaunch, 0.7},
        {"rocket_flight.wav", RocketFlight, 0.4},
        {"rocket_hit.wav", RocketHit, 0.85},
        {"rocket_shot_down.wav", RocketShotDown, 0.75},
        {"level_complete.wav", LevelComplete, 0.7},
        {"game_over.wav", GameOver, 0.7},
        {"music_main.wav", Music, 0.45},
    };
    for (const Clip& clip : clips)
    {
        Samples samples = clip.make();
        Normalise(samples, clip.peak);
        if (std::string(clip.file) != "music_main.wav" && std::string(clip.file) != "rocket_flight.wav")
            FadeOut(samples);
        if (!WriteWav(dir / clip.file, samples))
        {
            std::fprintf(stderr, "grondal-soundgen: cannot write '%s'\n", (dir / clip.file).string().c_str());
            return 1;
        }
    }
    return 0;
}
