/*
 * Loads each clip record in the sounds folder through the content library, finds the sound file it
 * names in the game's sound folders and compares the file's playing time with the authored length.
 * The trace on each entry puts the asset's path into a failure message.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/content_setup.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/content_library.h"
#include "engine/content/registry.h"
#include "support/wav_reader.h"

namespace {

// The folder that holds a clip's file, found as the game finds it; empty when none does.
std::filesystem::path FolderHolding(const std::string& file) {
  // Folders are tried in the order SoundFolders gives them, so the first wins when two hold the
  // same name.
  for (const std::filesystem::path& folder : app::SoundFolders()) {
    if (std::filesystem::is_regular_file(folder / file)) return folder;
  }
  return {};
}

// `railshot validate` reads the clips but not their sound files, which the build makes: this checks them.
TEST(SoundFilesTest, EveryClipNamesASoundTheBuildMadeOfTheAuthoredLength) {
  engine::content::Registry registry;
  app::RegisterAllContentTypes(registry);
  engine::content::ContentLibrary library(registry, app::AssetsFolder());
  int clips = 0;
  for (const auto& entry : std::filesystem::directory_iterator(app::AssetsFolder() / "data/sounds")) {
    const std::string assetPath = "data/sounds/" + entry.path().filename().string();
    SCOPED_TRACE(assetPath);
    const auto loaded = library.LoadDataAsset(assetPath);
    ASSERT_TRUE(loaded.value) << (loaded.errors.empty() ? "" : loaded.errors.front().ToString());
    // The cast checks nothing at run time, so each file in data/sounds must be a clip record.
    const auto clip = std::static_pointer_cast<const engine::AudioClip>(loaded.value->record);
    const std::filesystem::path folder = FolderHolding(clip->File);
    ASSERT_FALSE(folder.empty()) << clip->File << " is in no sound folder";
    const std::optional<std::string> bytes = testing_support::ReadBytes((folder / clip->File).string());
    ASSERT_TRUE(bytes.has_value());
    const std::optional<testing_support::WavFile> wav = testing_support::ParseWav(*bytes);
    ASSERT_TRUE(wav.has_value()) << clip->File << " is not a plain PCM WAV file";
    EXPECT_NEAR(wav->Seconds(), clip->Length, 0.001) << clip->File;
    ++clips;
  }
  // Without this floor an empty folder would pass, since the loop would check nothing.
  EXPECT_GE(clips, 8);
}

}  // namespace
