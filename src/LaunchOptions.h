#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "runtime/backend/InputScript.h"

// The command line of `tandrel`. parse() never exits: it reports an error
// text, and the caller prints it and exits with code 2.
struct LaunchOptions {
    // 0 x 0: a window that fits the screen (headless: 1280 x 800).
    int width = 0;
    int height = 0;
    bool headless = false;
    // "gl" or "software"; empty: GL on a graphics card, else software.
    std::string renderer;
    bool fullscreen = false;
    long long frames = -1;
    std::string screenshot;
    std::string storage;
    // "KEY=VALUE" deployment settings, in the order given.
    std::vector<std::string> settings;
    // Scripted input: "FRAME:ACTION" steps separated by commas (actions in
    // rt::InputScript), and screenshots at frames.
    std::vector<rt::InputScript::Step> input;
    std::vector<rt::InputScript::Shot> screenshotsAt;
    // Where the visible display tree is written at the end of the run.
    std::string tree;
    // Random inputs made by the monkey (headless only), and its seed; without
    // a seed one is drawn and printed.
    long long monkey = 0;
    std::optional<std::uint64_t> seed;
    bool help = false;
    // Print the registry entries whose art is not made yet, and exit.
    bool missingArt = false;
    bool version = false;
    // The recording device by the name SDL gives it; empty: the default one.
    std::string microphone;
    // Print the recording devices' names, and exit.
    bool listMicrophones = false;
    std::string error;

    static LaunchOptions parse(const std::vector<std::string>& args);
    static std::string usage();
};
