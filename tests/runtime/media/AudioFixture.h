#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "runtime/backend/headless/VirtualAudioDevice.h"
#include "runtime/media/Mixer.h"
#include "runtime/media/Sound.h"
#include "support/WorkerWait.h"
#include "support/VirtualLoop.h"

// A fresh virtual loop, the mixer on a recording virtual device, and a temp
// folder where real MP3s are made with sox and lame.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Mixer::instance().resetForTests();
        auto device = std::make_unique<rt::VirtualAudioDevice>(v.loop);
        device->setRecording(true);
        m_device = device.get();
        rt::Mixer::instance().setDevice(std::move(device));
        char pattern[] = "/tmp/tandrel-audio-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    void TearDown() override {
        rt::Mixer::instance().resetForTests();
        std::filesystem::remove_all(dir);
    }

    // A sine of the given length and amplitude, encoded as a 44100 Hz MP3.
    std::string makeMp3(const std::string& name, double seconds, int channels = 1, double amplitude = 0.5) {
        const auto wav = dir / (name + ".wav");
        const auto mp3 = dir / (name + ".mp3");
        const std::string cmd = "sox -n -r 44100 -b 16 -c " + std::to_string(channels) + " '" + wav.string() +
                                "' synth " + std::to_string(seconds) + " sine 440 vol " + std::to_string(amplitude) +
                                " && lame --quiet -b 192 '" + wav.string() + "' '" + mp3.string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return mp3.string();
    }

    // Waits for the decoding worker (not for time: the virtual clock stands still).
    void waitLoaded(rt::Sound& sound) {
        ASSERT_TRUE(WorkerWait::until(v.loop, [&] { return sound.isLoaded() || sound.failed(); }, "the decoder"));
    }

    rt::VirtualAudioDevice& device() { return *m_device; }

    VirtualLoop v;
    std::filesystem::path dir;

private:
    rt::VirtualAudioDevice* m_device = nullptr;
};
