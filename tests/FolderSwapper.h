#pragma once
// Another program that, for as long as it lives, swaps a folder for a link to another folder and
// back, every 20 microseconds or so, as fast as a program racing the user's command could: it has
// swapped once when it is made, and it leaves the folder in its place when it ends.

#include "platform/SysUtils.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

class TFolderSwapper {
public:
    // folder and other: paths without a trailing delimiter.
    TFolderSwapper(const String& folder, const String& other)
        : FFolder(folder), FAway(folder + "-away"), FOther(other), FThread([this] { Swap(); }) {
        // The race is on before the user's command starts.
        while (FSwaps == 0)
            std::this_thread::yield();
    }
    ~TFolderSwapper() {
        FStop = true;
        FThread.join();
    }
    TFolderSwapper(const TFolderSwapper&) = delete;
    TFolderSwapper& operator=(const TFolderSwapper&) = delete;

    // How many times the folder was swapped away.
    int Swaps() const { return FSwaps; }

private:
    static void Pause() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
        while (std::chrono::steady_clock::now() < until) {
        }
    }

    void Swap() {
        while (!FStop) {
            if (std::rename(FFolder.c_str(), FAway.c_str()) == 0) {
                ++FSwaps;
                if (::symlink(FOther.c_str(), FFolder.c_str()) == 0) {
                    Pause();
                    ::unlink(FFolder.c_str());
                }
                std::rename(FAway.c_str(), FFolder.c_str());
            }
            Pause();
        }
    }

    const String FFolder, FAway, FOther;
    std::atomic<bool> FStop{false};
    std::atomic<int> FSwaps{0};
    std::thread FThread;
};
