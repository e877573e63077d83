// The missile's whizz, the barrel's explosion and the interface's click.

#include <cmath>

#include "tools/synth_sounds/sounds.h"

namespace synth {

Samples MissileWhizz(std::size_t count) {
  // A whistle passing by: its pitch falls as it goes past (a Doppler shift) and it is loudest on passing.
  Noise noise(53);
  HighPass airLow(1500.0);
  LowPass airHigh(4000.0);
  SweptSine whistle;
  constexpr double kPassing = 0.35;
  return Render(count, {0.01, 0.05, 0.7f}, [&](double t) {
    const double pitch = 1350.0 + 550.0 * std::tanh(-(t - kPassing) / 0.12);
    const double width = t < kPassing ? 0.2 : 0.28;
    const double loudness = std::exp(-std::pow((t - kPassing) / width, 2.0));
    const double air = airHigh.Process(airLow.Process(noise.Next()));
    return loudness * (whistle.Next(pitch) + 0.8 * air);
  });
}

Samples Explosion(std::size_t count) {
  // A short blast, a low boom falling in pitch and a rumble that wavers as it dies away.
  Noise noise(61);
  Noise waver(67);
  LowPass rumbleFilter(250.0);
  LowPass rumbleSmoothing(250.0);
  LowPass waverFilter(6.0);
  HighPass blastFilter(800.0);
  SweptSine boom;
  return Render(count, {0.0005, 0.1, 0.95f}, [&](double t) {
    const float n = noise.Next();
    const double blast = blastFilter.Process(n) * Decay(t, 0.012);
    const double body = boom.Next(30.0 + 55.0 * Decay(t, 0.08)) * Decay(t, 0.35);
    const double swell = 1.0 + 6.0 * waverFilter.Process(waver.Next());
    const double rumble = rumbleSmoothing.Process(rumbleFilter.Process(n)) * 6.0 * swell * Decay(t, 0.4);
    return 0.8 * blast + body + rumble;
  });
}

Samples InterfaceClick(std::size_t count) {
  // A soft pop: a quick drop in pitch under a rounded attack, nothing sharp.
  SweptSine pop;
  return Render(count, {0.0, 0.01, 0.5f}, [&](double t) {
    const double attack = 1.0 - Decay(t, 0.0008);
    return pop.Next(500.0 + 700.0 * Decay(t, 0.004)) * attack * Decay(t, 0.012);
  });
}

}  // namespace synth
