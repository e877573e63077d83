#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "engine/services/log.h"

namespace testing_support {

// Runs of the whole game, headless, each with its own script, trace and settings file in a fresh folder.
class HeadlessRunTest : public ::testing::Test {
 protected:
  HeadlessRunTest()
      : folder_(std::filesystem::path(::testing::TempDir()) / ("railshot-run-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~HeadlessRunTest() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path) << text;
    return path;
  }

  app::CommandLine Headless(const std::string& script) {
    app::CommandLine commandLine;
    commandLine.headless = true;
    commandLine.script = Write("script.txt", script).string();
    commandLine.trace = (folder_ / "trace.jsonl").string();
    commandLine.settings = (folder_ / "settings.db").string();
    return commandLine;
  }

  std::vector<nlohmann::json> Trace() {
    std::ifstream in(folder_ / "trace.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  std::filesystem::path folder_;
  engine::LogCapture quiet_;  // the runs' info lines are checked through the trace
};

}  // namespace testing_support
