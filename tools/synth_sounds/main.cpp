// Writes the game's sounds as WAV files into the folder it is given: synth_sounds OUTPUT_FOLDER

#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/synth_sounds/sounds.h"
#include "tools/synth_sounds/wav_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: synth_sounds OUTPUT_FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "synth_sounds: cannot make " << folder << ": " << error.message() << "\n";
    return 1;
  }
  for (const synth::SoundRecipe& recipe : synth::SoundRecipes()) {
    const std::filesystem::path file = folder / (std::string(recipe.name) + ".wav");
    // Written beside and renamed, so a build that stops half-way never leaves a truncated sound.
    const std::filesystem::path partial = folder / (std::string(recipe.name) + ".wav.partial");
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out << synth::EncodeWav(synth::Synthesise(recipe));
      if (!out.flush()) {
        std::cerr << "synth_sounds: cannot write " << partial << "\n";
        return 1;
      }
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
      std::cerr << "synth_sounds: cannot write " << file << ": " << error.message() << "\n";
      return 1;
    }
  }
  return 0;
}
