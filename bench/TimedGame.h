// Measures the game's own CPU time for a frame, stepping and drawing. The server's time is taken off, and this header
// replaces the GL calls in which a software driver does its work, so include it in one source of a program.
#pragma once

#include "engine/scene/Director.h"
#include "tests/support/OnlineGame.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <ctime>
#include <functional>
#include <numeric>
#include <vector>

void GL_APIENTRY glClear(GLbitfield) {}
void GL_APIENTRY glBufferData(GLenum, GLsizeiptr, const void*, GLenum) {}
void GL_APIENTRY glDrawElements(GLenum, GLsizei, GLenum, const void*) {}

class TimedGame : public OnlineGame {
public:
    // In milliseconds.
    struct FrameTimes {
        double mean;
        double percentile99;
    };

    static double cpuMilliseconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    // `prepare` runs before each frame, off the clock.
    FrameTimes measure(int frames, const std::function<void(int frame)>& prepare) {
        std::vector<double> times;
        for (int frame = 0; frame < frames; ++frame) {
            prepare(frame);
            step();
            engine::Director::instance().drawFrame();
            times.push_back(cpuMilliseconds() - m_frameStart);
        }
        std::ranges::sort(times);
        return {std::reduce(times.begin(), times.end()) / frames, times[times.size() * 99 / 100]};
    }

protected:
    void beforeFrame() override {
        OnlineGame::beforeFrame();
        m_frameStart = cpuMilliseconds();
    }

private:
    double m_frameStart = 0;
};
