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
    bool help = false;
    std::string error;

    static LaunchOptions parse(const std::vector<std::string>& args);
    static std::string usage();
};
