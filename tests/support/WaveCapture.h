// Records what the mixer plays through OpenAL Soft's `wave` driver: a configuration file that
// chooses it, ALSOFT_CONF pointing at it, and the written file read back as samples. OpenAL
// reads its configuration once per process, so every capture of a test program shares one
// output file; each capture copies it aside before reading.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/audio/Audio.h"
#include "support/TestFiles.h"

namespace bw::test {

class WaveCapture {
  public:
    static constexpr int kRate = 44100;

    // Opens the device on the wave driver; false when it would not open.
    bool Open() {
        const std::filesystem::path dir = std::filesystem::temp_directory_path();
        const std::string id = std::to_string(::getpid());
        const std::filesystem::path conf = dir / ("bw-wave-" + id + ".conf");
        out_ = dir / ("bw-wave-" + id + ".wav");
        WriteText(conf,
                  "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
                  "frequency=44100\ndither=false\noutput-limiter=false\n[wave]\nfile=" +
                      out_.string() + "\n");
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        return Audio::OpenDevice() && Audio::DeviceName().find("Wave") != std::string::npos;
    }

    // Waits (real time: the driver writes as a sound card plays) until `source` has finished,
    // lets a little silence follow, closes the device and reads back what was written.
    const AudioClip* Finish(int source, double tailSeconds = 0.15) {
        for (int i = 0; i < 1000 && Audio::IsPlaying(source); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return FinishAfter(tailSeconds);
    }
    const AudioClip* FinishAfter(double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        Audio::CloseDevice();
        const std::filesystem::path copy =
            out_.string() + "." + std::to_string(++captures_) + ".wav";
        std::filesystem::copy_file(out_, copy, std::filesystem::copy_options::overwrite_existing);
        return Audio::LoadClip(copy);
    }

    // Seconds between the first and the last sample louder than `threshold`; 0 when none is.
    static double LoudSpan(const AudioClip& clip, int threshold = 300) {
        const auto loud = [threshold](short s) {
            return std::abs(static_cast<int>(s)) > threshold;
        };
        auto first = std::find_if(clip.samples.begin(), clip.samples.end(), loud);
        if (first == clip.samples.end()) return 0.0;
        auto last = std::find_if(clip.samples.rbegin(), clip.samples.rend(), loud);
        return static_cast<double>(std::distance(first, last.base())) / clip.sampleRate;
    }
    static int Peak(const AudioClip& clip) {
        int peak = 0;
        for (short s : clip.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }

  private:
    std::filesystem::path out_;
    static inline int captures_ = 0;
};

}  // namespace bw::test
