/*
 * Measures how long it takes to play a clip again on a voice that already played it, and the heap
 * allocations this makes. A synthesized half-second shot is written to a temporary folder, which
 * the mixer output reads as its content root.
 */
#include <stdlib.h>  // setenv

#include <filesystem>
#include <fstream>
#include <memory>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/audio/audio_clip.h"
#include "engine/backends/desktop/mixer_audio_output.h"
#include "tools/synth_sounds/sounds.h"
#include "tools/synth_sounds/wav_file.h"

namespace {

// A gunshot restarted on its voice, as every shot does, once its file has been decoded.
void BM_MixerRestartsAClip(benchmark::State& state) {
  // The final 0 keeps a driver already set in the environment; the variable has to be in place
  // before the device opens.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "railshot_mixer_bench";
  std::filesystem::create_directories(folder / "sounds");
  std::ofstream(folder / "sounds/shot.wav", std::ios::binary)
      << synth::EncodeWav(synth::PlayerGunshot(synth::SampleCount(0.5)));
  auto device = std::make_unique<engine::AudioDevice>();
  if (!device->Open()) {
    state.SkipWithError("no mixer here");
    return;
  }
  {
    engine::MixerAudioOutput output(std::move(device), {folder});
    const auto clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"sounds/shot.wav", 0.5f});
    const engine::AudioOutput::VoiceId voice = output.OpenVoice();
    // Played once before counting starts, so first-use work stays out of the figure.
    output.Play(voice, clip, false, 1.0f);
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) output.Play(voice, clip, false, 0.8f);
    state.counters["allocs_per_play"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_MixerRestartsAClip)->Unit(benchmark::kNanosecond);

}  // namespace
