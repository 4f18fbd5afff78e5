#include "platform/sdl/StderrCapture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace vd::sdl {

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    char path[] = "/tmp/valdrune-stderr-XXXXXX";
    file_ = ::mkstemp(path);
    if (file_ < 0) return;
    ::unlink(path);  // nothing is left behind, whatever happens
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(file_, STDERR_FILENO) < 0) {
        if (saved_ >= 0) ::close(saved_);
        ::close(file_);
        saved_ = file_ = -1;
    }
}

StderrCapture::~StderrCapture() { Release(); }

std::string StderrCapture::Release() {
    if (saved_ < 0) return {};
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
    std::string text;
    if (::lseek(file_, 0, SEEK_SET) == 0) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(file_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    }
    ::close(file_);
    file_ = -1;
    return text;
}

}  // namespace vd::sdl
