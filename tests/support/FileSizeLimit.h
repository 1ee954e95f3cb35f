#pragma once
// Makes every write beyond a file size fail, as a full disk would, for the length of a test:
// the process's file size limit is lowered and its signal ignored, so that the write answers
// "File too large" instead. Linux and other POSIX systems only.

#include <csignal>
#include <cstddef>

#include <sys/resource.h>

class TFileSizeLimitGuard {
public:
    explicit TFileSizeLimitGuard(std::size_t Bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &FSaved);
        FHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FSaved;
        limit.rlim_cur = static_cast<rlim_t>(Bytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimitGuard()
    {
        ::setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FHandler);
    }
    TFileSizeLimitGuard(const TFileSizeLimitGuard&) = delete;
    TFileSizeLimitGuard& operator=(const TFileSizeLimitGuard&) = delete;

private:
    rlimit FSaved{};
    void (*FHandler)(int) = nullptr;
};
