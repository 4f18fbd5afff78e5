// `valdrune sounds generate [DIR]`: synthesises the game's sound effects (one
// WAV per sound identifier) and its background music loops from simple
// waveforms, noise, sweeps and envelopes, so that every sound of the game is
// our own. Effects go to DIR/sounds, music to DIR/music (DIR defaults to the
// assets folder). Clips are mono, 16 bit, 22,050 Hz.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/AppCommand.h"
#include "platform/Paths.h"

namespace {
// Each entry of a recipe table builds a Clip, a buffer of samples at kRate, by mixing tones into
// it, either directly or through helpers for families of effects, jingles and music loops.
// GenerateSounds walks the table, runs one recipe at a time and has the clip write itself as a WAV
// file under the recipe's name. Every clip carries its own seeded noise generator, so its sound
// does not depend on which clips were made before it.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Tones are added to what the buffer already holds, so they may overlap in any way, and the sum is
// not limited until Write scales it. Times are in seconds from the start of the clip.
class Clip {
public:
    // The buffer starts silent and never grows: 0.3 seconds give 6615 samples, and the length must
    // cover whatever is added later.
    explicit Clip(double seconds, uint32_t seed = 1)
        : samples_(static_cast<size_t>(seconds * kRate), 0.0), rng_(seed) {}

    // A tone whose pitch slides from f0 to f1 (exponentially), with attack and exponential decay.
    Clip& Tone(double at, double length, double f0, double f1, Wave wave, double gain, double attack = 0.005,
               double decay = 0, double vibrato = 0) {
        double phase = 0;
        double lowpass = 0;
        const size_t start = static_cast<size_t>(at * kRate), n = static_cast<size_t>(length * kRate);
        // A tone that runs past the end of the clip is cut there without an error.
        for (size_t i = 0; i < n && start + i < samples_.size(); ++i) {
            const double t = static_cast<double>(i) / kRate, u = t / length;
            // Equal times give equal pitch ratios: halfway from 400 to 1200 Hz the tone is at
            // about 693 Hz, not 800. Both frequencies must be above zero, since a zero f0 divides
            // by zero and a negative ratio makes pow return NaN.
            double f = f0 * std::pow(f1 / f0, u);
            // vibrato is a rate in Hz; its depth is fixed at 3 percent either side of the sliding
            // pitch.
            if (vibrato > 0) f *= 1 + 0.03 * std::sin(2 * kPi * vibrato * t);
            // The phase is summed in cycles, sample by sample, because f changes all the time;
            // taking it as f * t would give a wrong pitch during a slide. Dropping the whole
            // cycles keeps it from 0 up to 1, as the wave formulas below expect.
            phase += f / kRate;
            phase -= std::floor(phase);
            double s = 0;
            // The shapes do not peak alike: sine and triangle reach 1, saw 0.7 and square 0.6, so
            // the same gain gives different levels.
            switch (wave) {
                case Wave::Sine: s = std::sin(2 * kPi * phase); break;
                case Wave::Square: s = phase < 0.5 ? 0.6 : -0.6; break;
                case Wave::Saw: s = 0.7 * (2 * phase - 1); break;
                case Wave::Triangle: s = 4 * std::fabs(phase - 0.5) - 1; break;
                case Wave::Noise: {
                    // Noise through a one-pole low-pass whose cut-off follows the "pitch".
                    const double white = std::uniform_real_distribution<double>(-1, 1)(rng_);
                    // k reaches 1 at about 3509 Hz (22050 / 2 pi), and from there up the noise
                    // passes unfiltered. Without the limit a k above 2 would make the filter
                    // diverge.
                    const double k = std::min(1.0, 2 * kPi * f / kRate);
                    lowpass += k * (white - lowpass);
                    // A lower cut-off leaves quieter noise, so the level is raised again: at 800
                    // Hz k is about 0.23 and the factor about 2.1. The cap of 3 takes over below
                    // about 390 Hz.
                    s = lowpass * std::min(3.0, 1.0 / std::sqrt(k));
                    break;
                }
            }
            // The ramp starts from zero, which keeps square and triangle, whose first sample is
            // not zero, from opening with a jump. The lower bound on attack avoids a division by
            // zero.
            double env = std::min(1.0, t / std::max(attack, 1e-4));
            // With a decay the level falls to 37 percent in that many seconds, counted from the
            // start of the tone and not from the end of the attack. It is not zero when the tone
            // stops: length 0.25 with decay 0.08 ends at about 4 percent. Without a decay the
            // level falls in a straight line to zero.
            env *= decay > 0 ? std::exp(-t / decay) : (1 - u);
            samples_[start + i] += gain * env * s;
        }
        return *this;
    }
    // Notes one after the other (frequencies in Hz), each `step` long.
    Clip& Arpeggio(double at, const std::vector<double>& notes, double step, Wave wave, double gain,
                   double ring = 1.5) {
        // A ring above 1 lets a note sound on under the next: with step 0.08 and ring 1.5 each
        // note lasts 0.12 seconds, while the second starts at 0.08.
        for (size_t i = 0; i < notes.size(); ++i)
            Tone(at + step * static_cast<double>(i), step * ring, notes[i], notes[i], wave, gain, 0.004, step * 0.8);
        return *this;
    }

    // The folder must exist already, since opening a stream does not create one. Returns false if
    // the file cannot be opened or the stream has failed by the end.
    bool Write(const std::string& path) const {
        std::ofstream out(path, std::ios::binary);
        if (!out) return false;
        double peak = 1e-9;
        for (double s : samples_) peak = std::max(peak, std::fabs(s));
        // Only loud clips are scaled: a peak of 1.7 gives 0.5, while a peak of 0.6 gives 1 and
        // keeps its level, so quiet effects stay quiet beside loud ones.
        const double norm = 0.85 / std::max(peak, 0.85);
        const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk
        // and 8 for the data chunk's header, plus the samples.
        u32(36 + dataBytes);
        out.write("WAVEfmt ", 8);
        // The format chunk has a fixed order: its size, PCM, channels, sample rate, bytes per
        // second, bytes per frame and bits per sample. A change to the channels or the sample
        // width must change the byte counts with it, and dataBytes too.
        u32(16);
        u16(1);
        u16(1);
        u32(kRate);
        u32(kRate * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(dataBytes);
        const size_t fade = std::min<size_t>(samples_.size(), 64);  // no click at the end
        for (size_t i = 0; i < samples_.size(); ++i) {
            double s = samples_[i] * norm;
            // The factor falls from 64/64 to 1/64 over the last 64 samples, about 3 milliseconds.
            // It also softens tones cut by the end of the clip.
            if (i + fade >= samples_.size()) s *= static_cast<double>(samples_.size() - i) / fade;
            // Clamping first keeps the rounded value within 16 bits; the cast through int16_t then
            // keeps the bit pattern of negative samples.
            u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32000))));
        }
        return static_cast<bool>(out);
    }

private:
    std::vector<double> samples_;
    // Each noise sample draws from it, so reordering the noise tones of a clip, or changing the
    // length of one, changes the noise of those after it.
    std::mt19937 rng_;
};

// Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 and -12 gives 220.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Families of effects; the variant number shifts pitch and timing so that the three cuts, hits and deaths differ.
Clip Click(double f) {
    // The chain yields a reference to the temporary clip, and returning that as it is would copy
    // the buffer; std::move lets the result take it over. The recipes below that chain onto a
    // temporary do the same.
    return std::move(Clip(0.09)
                         .Tone(0, 0.05, f, f * 1.2, Wave::Sine, 0.8, 0.001, 0.015)
                         .Tone(0.02, 0.06, f * 1.5, f * 1.5, Wave::Triangle, 0.3, 0.001, 0.02));
}
// The noise climbs two octaves while a quiet saw, starting 0.08 seconds in, drops to 900 Hz. v
// raises the saw's starting pitch and also selects the seed, so variants differ in their noise as
// well.
Clip Whoosh(double f, int v) {
    Clip c(0.3, 10 + v);
    c.Tone(0, 0.25, f, f * 4, Wave::Noise, 0.9, 0.03, 0.08)
        .Tone(0.08, 0.1, 1800.0 + 300 * v, 900, Wave::Saw, 0.15, 0.002, 0.03);
    return c;
}
// v must not exceed 7: the noise starts at 1500 - 200 * v Hz, which is 100 at 7 and negative at 8,
// and a negative pitch turns the samples into NaN.
Clip Thud(double f, int v) {
    Clip c(0.3, 20 + v);
    c.Tone(0, 0.25, f, f * 0.35, Wave::Sine, 1.0, 0.002, 0.07)
        .Tone(0, 0.12, 1500.0 - 200 * v, 300, Wave::Noise, 0.6, 0.001, 0.03);
    return c;
}
Clip Twang(double f) {
    Clip c(0.35, 30);
    c.Tone(0, 0.3, f, f * 0.5, Wave::Square, 0.4, 0.002, 0.08).Tone(0, 0.15, 3000, 800, Wave::Noise, 0.4, 0.001, 0.03);
    return c;
}
// The decays are fractions of length, so the growl keeps its shape at any duration. v changes only
// the seed.
Clip Growl(double f, double length, int v) {
    Clip c(length, 40 + v);
    c.Tone(0, length, f, f * 0.8, Wave::Saw, 0.6, 0.05, length * 0.5, 9)
        .Tone(0, length, 400, 250, Wave::Noise, 0.5, 0.05, length * 0.4);
    return c;
}
// The voice falls two octaves, for example from 500 to 125 Hz. v is only the seed here, so the
// pitch and length passed in carry the audible difference between deaths.
Clip Death(double f, double length, int v) {
    Clip c(length, 50 + v);
    c.Tone(0, length, f, f * 0.25, Wave::Saw, 0.5, 0.01, length * 0.45, 6)
        .Tone(0, 0.15, 800, 200, Wave::Noise, 0.3, 0.001, 0.05);
    return c;
}
// The pitches are fixed; a longer boom decays more slowly because both decays follow length.
Clip Boom(double length, int v) {
    Clip c(length, 60 + v);
    c.Tone(0, length, 1200, 80, Wave::Noise, 1.0, 0.002, length * 0.35)
        .Tone(0, length, 90, 35, Wave::Sine, 0.9, 0.002, length * 0.4);
    return c;
}
// The seed is fixed, so two roars of the same length are identical, as DragonGoldAttack and
// IntroDragonAttack are.
Clip Roar(double length) {
    Clip c(length, 70);
    c.Tone(0, length, 300, 1500, Wave::Noise, 1.0, 0.08, length * 0.5)
        .Tone(0, length, 120, 90, Wave::Saw, 0.3, 0.05, length * 0.5, 7);
    return c;
}
Clip Pick(double f) {
    Clip c(0.3);
    c.Arpeggio(0, {f, f * 1.5}, 0.08, Wave::Triangle, 0.7).Tone(0.16, 0.12, f * 2, f * 2, Wave::Sine, 0.3, 0.002, 0.05);
    return c;
}
// Two layers play the same notes, the second a softer sine that rings longer. The last note ends
// two steps after the final step, so the extra 0.6 seconds hold it whole as long as step is at
// most 0.3. There is no rest value here, unlike in Music.
Clip Jingle(const std::vector<int>& notes, double step, Wave wave) {
    std::vector<double> f;
    for (int n : notes) f.push_back(Note(n));
    Clip c(step * static_cast<double>(notes.size()) + 0.6);
    c.Arpeggio(0, f, step, wave, 0.6, 2.5).Arpeggio(0, f, step, Wave::Sine, 0.3, 3);
    return c;
}
// The pitch may run either way: OpenPopup rises and IntroHeroFall drops. The added 0.05 seconds
// leave a short silence after the tone.
Clip Sweep(double f0, double f1, double length, Wave wave) {
    Clip c(length + 0.05);
    c.Tone(0, length, f0, f1, wave, 0.7, 0.01, length * 0.6);
    return c;
}
Clip Magic(double f) {
    Clip c(0.45, 80);
    c.Tone(0, 0.4, f, f * 3, Wave::Sine, 0.6, 0.01, 0.2, 18).Tone(0, 0.35, 2000, 6000, Wave::Noise, 0.25, 0.02, 0.12);
    return c;
}

// A music loop: bass, chords and a melody over a four-chord progression, `bars` bars of 4 beats.
Clip Music(const std::vector<std::vector<int>>& chords, const std::vector<int>& melody, double bpm, Wave lead,
           uint32_t seed) {
    // One chord fills one bar, so the number of chords sets the length: four chords at 132 bpm
    // make 16 beats, about 7.3 seconds.
    const double beat = 60.0 / bpm;
    const double length = beat * 4 * static_cast<double>(chords.size());
    Clip c(length, seed);
    // A bar has three layers: the bass on each beat, the chord half a beat later, and noise ticks
    // on every half beat, stronger on the beat. Bass and chord both stop 3.9 beats into the bar,
    // so the end of the loop does not cut them.
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const double t0 = beat * 4 * static_cast<double>(bar);
        const auto& ch = chords[bar];
        for (int b = 0; b < 4; ++b) {
            // The bass is the chord's first note two octaves down, so every chord needs at least
            // one note. A first note of 3 gives -21, about 131 Hz.
            c.Tone(t0 + b * beat, beat * 0.9, Note(ch[0] - 24), Note(ch[0] - 24), Wave::Triangle, 0.45, 0.01,
                   beat * 0.5);
            for (size_t k = 0; k < ch.size(); ++k)
                c.Tone(t0 + b * beat + beat / 2, beat * 0.4, Note(ch[k]), Note(ch[k]), Wave::Square, 0.06, 0.005,
                       beat * 0.2);
        }
        // Soft percussion: a tick on each off-beat.
        for (int b = 0; b < 8; ++b)
            c.Tone(t0 + b * beat / 2, 0.05, 6000, 4000, Wave::Noise, b % 2 ? 0.08 : 0.15, 0.001, 0.015);
    }
    // The melody is spread evenly over the whole loop, whatever its count: 16 notes over four bars
    // make one per beat, and 32 would make one per half beat.
    const double step = length / static_cast<double>(melody.size());
    for (size_t i = 0; i < melody.size(); ++i)
        if (melody[i] > -100)
            c.Tone(step * static_cast<double>(i), step * 0.95, Note(melody[i]), Note(melody[i]), lead, 0.25, 0.01,
                   step * 0.7);
    return c;
}

using Recipe = std::function<Clip()>;

// The table is built on the first call and holds functions, so no clip is synthesised until its
// recipe runs. The name becomes the file name, so a repeated one would overwrite the earlier file.
// A new music loop must be added to IsMusic as well.
const std::vector<std::pair<std::string, Recipe>>& Recipes() {
    static const std::vector<std::pair<std::string, Recipe>> r = {
        {"BackgroundInGame",
         [] {
             // Numbers are semitones from A4. In the melody -999 is a rest, as is any value of
             // -100 or less.
             return Music({{3, 7, 10}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}},
                          {15, 14, 10, 14, 15, 17, 19, 17, 15, 12, 10, -999, 8, 10, 12, 10}, 132, Wave::Square, 1);
         }},
        {"BackgroundHome",
         [] {
             // The closing rest leaves the last beat to the accompaniment before the loop starts
             // again.
             return Music({{0, 4, 7}, {-3, 0, 4}, {5, 9, 12}, {7, 11, 14}},
                          {12, 16, 19, 16, 17, 16, 14, 12, 9, 12, 14, 16, 14, 11, 12, -999}, 104, Wave::Triangle, 2);
         }},
        {"BackgroundCastle",
         [] {
             return Music({{2, 5, 9}, {-2, 2, 5}, {0, 4, 7}, {-3, 0, 4}},
                          {14, 17, 21, 17, 19, 17, 14, 12, 14, 10, 12, 9, 10, 12, 14, -999}, 96, Wave::Triangle, 3);
         }},
        {"ButtonClick", [] { return Click(900); }},
        {"Win",
         [] {
             return Jingle({3, 7, 10, 15, 10, 15, 19}, 0.11, Wave::Square);
         }},
        {"Lose",
         [] {
             // The slowest step in the table: five notes of 0.22 seconds plus the tail make 1.7
             // seconds.
             return Jingle({7, 6, 5, 3, -2}, 0.22, Wave::Triangle);
         }},
        {"OpenPopup", [] { return Sweep(400, 1200, 0.18, Wave::Sine); }},
        {"HeroDrag", [] { return Sweep(300, 700, 0.15, Wave::Triangle); }},
        {"HeroDrop", [] { return Thud(220, 0); }},
        {"HeroHit", [] { return Thud(180, 0); }},
        {"HeroCut", [] { return Whoosh(500, 0); }},
        {"HeroUpLevel",
         [] {
             return Jingle({0, 4, 7, 12}, 0.07, Wave::Square);
         }},
        {"HeroDie", [] { return Death(500, 0.9, 0); }},
        {"HeroYeah",
         [] {
             return Jingle({7, 12, 16}, 0.1, Wave::Triangle);
         }},
        {"EnemyHit", [] { return Thud(150, 1); }},
        {"EnemyCut", [] { return Whoosh(350, 1); }},
        {"EnemyShoot", [] { return Twang(520); }},
        {"EnemyBite", [] { return Growl(140, 0.35, 0); }},
        {"OpenChest",
         [] {
             return std::move(
                 Thud(120, 2).Arpeggio(0.12, {Note(12), Note(16), Note(19), Note(24)}, 0.06, Wave::Triangle, 0.5));
         }},
        {"RescuePrincess",
         [] {
             return Jingle({12, 16, 19, 24, 19, 24, 28}, 0.12, Wave::Triangle);
         }},
        {"BlockWallBreak", [] { return Boom(0.45, 1); }},
        {"CoinMove",
         [] {
             return Jingle({19, 24}, 0.06, Wave::Square);
         }},
        {"BuildItem", [] { return Thud(260, 3); }},
        {"HeroDownLevel",
         [] {
             // Falls through a minor chord, where HeroUpLevel climbs a major one.
             return Jingle({12, 7, 3, 0}, 0.08, Wave::Square);
         }},
        {"EnemyDie", [] { return Death(420, 0.5, 0); }},
        {"HeroPickSword", [] { return std::move(Pick(700).Tone(0, 0.2, 3000, 5000, Wave::Noise, 0.2, 0.002, 0.05)); }},
        {"EnemyDogDie", [] { return Death(700, 0.5, 1); }},
        {"EnemyDie2", [] { return Death(360, 0.55, 2); }},
        {"EnemyDie3", [] { return Death(300, 0.6, 3); }},
        {"DemonAttack", [] { return Growl(110, 0.45, 1); }},
        {"EnemyStart",
         [] {
             return Jingle({-5, 0, -5, 3}, 0.12, Wave::Saw);
         }},
        {"HeroHit2", [] { return Thud(200, 1); }},
        {"HeroHit3", [] { return Thud(240, 2); }},
        {"HeroCut2", [] { return Whoosh(600, 1); }},
        {"HeroCut3", [] { return Whoosh(700, 2); }},
        {"HeroPushWall", [] { return Thud(100, 3); }},
        {"BuildItemDone",
         [] {
             return Jingle({0, 4, 7, 12, 16}, 0.09, Wave::Triangle);
         }},
        {"TowerLevelUp", [] { return Sweep(200, 900, 0.45, Wave::Square); }},
        {"BearDie", [] { return Death(200, 0.8, 4); }},
        {"BearStart", [] { return Growl(90, 0.7, 2); }},
        {"DragonDie", [] { return Death(250, 1.0, 5); }},
        {"DragonStart", [] { return Roar(0.9); }},
        {"PickKey", [] { return Pick(1200); }},
        {"PickFood", [] { return Pick(500); }},
        {"PickGloves", [] { return Pick(600); }},
        {"PickShield", [] { return std::move(Pick(800).Tone(0, 0.2, 900, 900, Wave::Square, 0.2, 0.001, 0.06)); }},
        {"DragonGoldDie", [] { return Death(320, 1.0, 6); }},
        {"DragonGoldAttack", [] { return Roar(0.7); }},
        {"FireDie", [] { return Boom(0.6, 2); }},
        {"FireAttack", [] { return Roar(0.5); }},
        {"PoliceStickDie", [] { return Death(380, 0.6, 7); }},
        {"PoliceStickAttack", [] { return Thud(300, 4); }},
        {"SpiderDie", [] { return Death(900, 0.4, 8); }},
        {"SpiderAttack",
         [] {
             return std::move(Clip(0.35, 90)
                                  .Tone(0, 0.3, 2000, 4000, Wave::Noise, 0.6, 0.01, 0.1)
                                  .Tone(0, 0.25, 1200, 600, Wave::Square, 0.2, 0.01, 0.06));
         }},
        {"YetiDie", [] { return Death(180, 0.9, 9); }},
        {"YetiAttack", [] { return Growl(75, 0.6, 3); }},
        {"Knife", [] { return Whoosh(900, 3); }},
        {"Bomb", [] { return Boom(0.8, 3); }},
        {"Trap", [] { return std::move(Thud(400, 5).Tone(0, 0.15, 2500, 1500, Wave::Square, 0.2, 0.001, 0.04)); }},
        {"Bow", [] { return Twang(380); }},
        {"ButtonStart",
         [] {
             return Jingle({12, 19}, 0.07, Wave::Square);
         }},
        {"Gloves", [] { return Thud(170, 6); }},
        {"Axe1", [] { return std::move(Whoosh(400, 4).Tone(0.1, 0.4, 1500, 100, Wave::Noise, 0.7, 0.001, 0.12)); }},
        {"Axe2", [] { return std::move(Whoosh(450, 5).Tone(0.05, 0.45, 2500, 200, Wave::Noise, 0.8, 0.001, 0.15)); }},
        {"EnemyGoblinDie", [] { return Death(900, 0.45, 10); }},
        {"PrincessStart",
         [] {
             return Jingle({16, 19, 24}, 0.12, Wave::Sine);
         }},
        {"BombGoblin", [] { return Boom(0.7, 4); }},
        {"KappaDie", [] { return std::move(Death(600, 0.5, 11).Tone(0, 0.3, 300, 900, Wave::Sine, 0.3, 0.01, 0.1)); }},
        {"GoblinKappaAttack", [] { return Growl(220, 0.35, 4); }},
        {"Elemental", [] { return Magic(500); }},
        {"Mace", [] { return Thud(130, 7); }},
        {"Pollaxe", [] { return Whoosh(300, 6); }},
        {"Bow2", [] { return Twang(460); }},
        {"IntroRunStart", [] { return Sweep(200, 500, 0.3, Wave::Triangle); }},
        {"IntroCutEnemy", [] { return Whoosh(550, 7); }},
        {"IntroEnemyStart", [] { return Growl(130, 0.5, 5); }},
        {"IntroEnemyDie", [] { return Death(400, 0.6, 12); }},
        {"IntroPrincessStart",
         [] {
             // The same notes and step as PrincessStart; only the wave differs.
             return Jingle({16, 19, 24}, 0.12, Wave::Triangle);
         }},
        {"IntroPrincessScare",
         [] { return std::move(Clip(0.6).Tone(0, 0.55, 1200, 1500, Wave::Sine, 0.6, 0.02, 0.3, 12)); }},
        {"IntroDragonStart", [] { return Roar(1.0); }},
        {"IntroHeroJump", [] { return Sweep(250, 800, 0.25, Wave::Square); }},
        {"IntroHeroFall", [] { return Sweep(900, 150, 0.6, Wave::Triangle); }},
        {"IntroHeroFallInLove",
         [] {
             return Jingle({12, 16, 19, 16, 24}, 0.14, Wave::Sine);
         }},
        {"IntroDragonAttack", [] { return Roar(0.7); }},
        {"IntroPrincessEnd",
         [] {
             return Jingle({12, 14, 16, 19, 24}, 0.14, Wave::Triangle);
         }},
        {"IntroBackground",
         [] {
             return Music({{-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}, {-8, -5, -1}},
                          {12, -999, 11, 9, 7, -999, 9, 11, 12, 14, 16, -999, 14, 12, 11, -999}, 88, Wave::Triangle, 4);
         }},
        {"IntroWolfDie", [] { return Death(650, 0.6, 13); }},
        {"IntroWolfStart", [] { return std::move(Clip(1.0).Tone(0, 0.95, 500, 800, Wave::Sine, 0.7, 0.2, 0.6, 5)); }},
        {"IntroEnemySmile",
         [] {
             return Jingle({-5, -2, 1}, 0.1, Wave::Saw);
         }},
        {"LuckySpinRotate", [] { return Click(1300); }},
        {"LuckySpinHit",
         [] {
             return Jingle({12, 16, 19, 24, 28}, 0.08, Wave::Square);
         }},
        {"TurkeyJump",
         [] {
             // The sweep's clip is 0.25 seconds long, and the added tone runs from 0.1 to exactly
             // that end.
             return std::move(
                 Sweep(300, 1000, 0.2, Wave::Square).Tone(0.1, 0.15, 1000, 700, Wave::Triangle, 0.4, 0.002, 0.05));
         }},
    };
    return r;
}

// Decides the folder by exact name; a loop not listed here would be written among the effects
// without any message.
bool IsMusic(const std::string& name) {
    return name == "BackgroundInGame" || name == "BackgroundHome" || name == "BackgroundCastle" ||
           name == "IntroBackground";
}
}  // namespace

// Writes every clip under dir/sounds and dir/music; returns the number written, or -1 with a message on failure.
int GenerateSounds(const std::string& dir, std::ostream& err) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* sub : {"sounds", "music"}) {
        // The error_code form reports a failure through ec instead of throwing, and a folder that
        // already exists is not an error.
        fs::create_directories(fs::path(dir) / sub, ec);
        if (ec) {
            err << "valdrune: cannot create '" << (fs::path(dir) / sub).string() << "': " << ec.message() << "\n";
            return -1;
        }
    }
    int written = 0;
    for (const auto& [name, recipe] : Recipes()) {
        const fs::path path = fs::path(dir) / (IsMusic(name) ? "music" : "sounds") / (name + ".wav");
        // The clip lives only for this statement, so one buffer at a time is in memory. The first
        // failure stops the run, and files written before it stay on disk.
        if (!recipe().Write(path.string())) {
            err << "valdrune: cannot write '" << path.string() << "'\n";
            return -1;
        }
        ++written;
    }
    return written;
}

static AppCommand sounds{"sounds", "the game's sound effects and music", [](CLI::App& cmd, AppContext&) -> AppRun {
                             CLI::App* generate =
                                 cmd.add_subcommand("generate", "synthesise every sound into DIR/sounds and DIR/music");
                             // Shared with the returned closure because the parser fills it in
                             // after this callback has returned.
                             auto dir = std::make_shared<std::string>();
                             generate->add_option("DIR", *dir, "where to write (default: the assets folder)");
                             cmd.require_subcommand(1);
                             return [generate, dir]() -> int {
                                 if (!generate->parsed()) return 2;
                                 // The default is looked up when the command runs, not when it is
                                 // registered.
                                 const std::string target = dir->empty() ? vd::Paths::AssetsDir() : *dir;
                                 const int n = GenerateSounds(target, std::cerr);
                                 // GenerateSounds has already printed the reason, so only the exit
                                 // code is set here.
                                 if (n < 0) return 1;
                                 std::cout << n << " sounds written under " << target << "\n";
                                 return 0;
                             };
                         }};
