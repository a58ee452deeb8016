#pragma once
// A small file system (tmpfs) mounted on a fresh folder for one test, so a disk can really
// fill. Mounting needs root; `error` says why it could not be mounted (skip the test then).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/mount.h>

#include "support/TempDir.h"

namespace testing_support {

struct SmallDisk {
    TempDir dir;
    bool mounted = false;
    std::string error;
    explicit SmallDisk(int kib) {
        std::filesystem::create_directories(dir.path);
        std::string opts = "size=" + std::to_string(kib) + "k";
        if (::mount("tmpfs", dir.path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opts.c_str()) == 0)
            mounted = true;
        else
            error = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted) ::umount2(dir.path.c_str(), MNT_DETACH);
    }
    // Fills what is left with one file; returns the bytes it took.
    size_t fill() {
        std::FILE* f = std::fopen((dir.path / "filler").c_str(), "wb");
        if (!f) return 0;
        std::setvbuf(f, nullptr, _IONBF, 0);
        const std::string block(4096, 'f');
        size_t total = 0;
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size())
            total += block.size();
        std::fclose(f);
        return total;
    }
    void freeSpace() { std::filesystem::remove(dir.path / "filler"); }
};

} // namespace testing_support
