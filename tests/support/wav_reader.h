/*
 * Turns a WAV file's bytes into header fields and samples that tests can measure. ParseWav takes
 * bytes from ReadBytes or straight from an encoder. It checks the layout, sample width and data
 * length; the other header fields are passed on as found, for the caller to judge.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Reads the plain PCM WAV files the game's sounds are: a RIFF header, a "fmt " chunk, then "data".
namespace testing_support {

struct WavFile {
  std::uint16_t format = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t byteRate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint32_t riffSize = 0;
  std::vector<std::int16_t> samples;

  double Seconds() const {
    // `samples` counts the values of all channels together, so 88200 of them in 2 channels at
    // 44100 Hz last 1 second.
    return channels == 0 || sampleRate == 0 ? 0.0 : static_cast<double>(samples.size()) / channels / sampleRate;
  }
  // The loudest sample, as a fraction of full scale.
  double Peak() const {
    int loudest = 0;
    // The negation is done in int, so -32768 becomes 32768 and gives a peak of exactly 1.0.
    for (const std::int16_t sample : samples) loudest = std::max(loudest, sample < 0 ? -sample : +sample);
    return loudest / 32768.0;
  }
};

inline std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  // Starts from the highest byte: 0x44 0xAC 0x00 0x00 gives 0x0000AC44, which is 44100.
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Nullopt for anything but a 44-byte header followed by 16-bit samples.
inline std::optional<WavFile> ParseWav(const std::string& bytes) {
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
      LittleEndian(bytes, 16, 4) != 16 || bytes.compare(36, 4, "data") != 0) {
    return std::nullopt;
  }
  WavFile wav;
  wav.riffSize = LittleEndian(bytes, 4, 4);
  wav.format = static_cast<std::uint16_t>(LittleEndian(bytes, 20, 2));
  wav.channels = static_cast<std::uint16_t>(LittleEndian(bytes, 22, 2));
  wav.sampleRate = LittleEndian(bytes, 24, 4);
  wav.byteRate = LittleEndian(bytes, 28, 4);
  wav.blockAlign = static_cast<std::uint16_t>(LittleEndian(bytes, 32, 2));
  wav.bitsPerSample = static_cast<std::uint16_t>(LittleEndian(bytes, 34, 2));
  const std::uint32_t dataSize = LittleEndian(bytes, 40, 4);
  // Exact equality turns away a cut-off file as well as one with more chunks after the data.
  if (wav.bitsPerSample != 16 || dataSize % 2 != 0 || bytes.size() != 44 + std::size_t{dataSize}) return std::nullopt;
  wav.samples.resize(dataSize / 2);
  for (std::size_t i = 0; i < wav.samples.size(); ++i) {
    wav.samples[i] = static_cast<std::int16_t>(LittleEndian(bytes, 44 + 2 * i, 2));
  }
  return wav;
}

// Nullopt means the file could not be opened; an empty file gives an empty string.
inline std::optional<std::string> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

}  // namespace testing_support
