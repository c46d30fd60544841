#pragma once
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "app/scenario/scenario_runner.h"

// One device: a data folder that outlives the scripted runs on it.
class ScenarioTest : public ::testing::Test {
 protected:
  ScenarioTest() {
    std::random_device source;
    folder = std::filesystem::temp_directory_path() / ("tessarune-scenario-" + std::to_string(source()));
    // A device whose player has been through the tutorial; the tutorial's own tests undo this.
    Run("set isTutorial int 1\n");
  }
  ~ScenarioTest() override { std::filesystem::remove_all(folder); }

  int Run(const std::string& script) {
    out.str(""), err.str("");
    ScenarioRunner runner({folder, 3, false, 1.f / 60}, out, err);
    std::istringstream in(script);
    return runner.Run(in);
  }
  std::vector<Json> Dumps() const {
    std::vector<Json> dumps;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
    return dumps;
  }

  std::filesystem::path folder;
  std::ostringstream out, err;
};
