#pragma once
#include <optional>
#include <string>
#include <vector>

// The command line of `tandrel`. parse() never exits: it reports an error
// text, and the caller prints it and exits with code 2.
struct LaunchOptions {
    int width = 1280;
    int height = 800;
    bool headless = false;
    long long frames = -1;
    std::string screenshot;
    std::string storage;
    // "KEY=VALUE" deployment settings, in the order given.
    std::vector<std::string> settings;
    // Scripted input: "FRAME:ACTION" steps separated by commas, ACTION one
    // of back (the device's Back key), blur (focus lost), focus.
    struct InputStep {
        long long frame;
        std::string action;
    };
    std::vector<InputStep> input;
    bool help = false;
    // Print the registry entries whose art is not made yet, and exit.
    bool missingArt = false;
    std::string error;

    static LaunchOptions parse(const std::vector<std::string>& args);
    static std::string usage();
};
