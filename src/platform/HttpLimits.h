// The rules every HTTP client of the game holds an exchange to, whatever carries
// it (the desktop client's sockets or the browser's fetch): which addresses it
// may speak to, what it may put in a header, and how much of an answer it takes.
//
// Addresses: https:// anywhere (the certificate is checked), plain http:// only
// to this machine (127.0.0.0/8, ::1, "localhost"), where nobody else is on the
// path. Headers: a name is an HTTP token, a value holds no control character
// (CR, LF, NUL...), so nothing that came from outside (a session ticket from an
// answer, for instance) can start a header or a request of its own. Answers: an
// answer is read up to MaxAnswerBytes and no further; one that announces more,
// or sends more, is cut off and reported as too large; its headers likewise up
// to MaxHeaderBytes.
#pragma once

#include <cstddef>
#include <string>

namespace vd {

class HttpLimits {
public:
    // The largest answer read (4 MiB unless changed; the back-end's largest is a few hundred KiB).
    static size_t MaxAnswerBytes();
    static void SetMaxAnswerBytes(size_t bytes);

    // The most a status line with its headers may take (64 KiB): an answer whose headers go past it
    // is cut off there, however many lines it sends.
    static constexpr size_t MaxHeaderBytes() { return 64 * 1024; }

    // An address split into its parts; `error` says what is wrong with it ("" when usable).
    struct Address {
        bool tls = false;
        std::string host;
        int port = 0;
        std::string prefix;  // the path below the host, without a trailing "/"
        std::string error;
    };
    // Reads "http://host[:port][/prefix]" or "https://...", refusing plain http to another machine.
    static Address Parse(const std::string& url);
    static bool IsLoopbackHost(const std::string& host);
    // A PEM file of certificate authorities trusted besides the system's ("" for the system's
    // only), for a back-end with a certificate of its own (the browser keeps its own trust).
    static void SetTrustedCaFile(const std::string& path);
    static std::string TrustedCaFile();

    // Why the header cannot be sent ("" when it can).
    static std::string HeaderProblem(const std::string& name, const std::string& value);

    // Counts an answer's bytes as they arrive: false once they pass MaxAnswerBytes.
    class Budget {
    public:
        explicit Budget(size_t limit = MaxAnswerBytes()) : limit_(limit) {}
        // Whether an answer announcing `length` bytes fits.
        bool Admits(size_t length) const { return length <= limit_; }
        // Takes `length` more bytes; false when they pass the limit.
        bool Take(size_t length);
        size_t limit() const { return limit_; }

    private:
        size_t limit_;
        size_t used_ = 0;
    };
    // The message of an answer cut off at `limit` bytes.
    static std::string TooLarge(size_t limit);
    // The message of an answer whose headers were cut off at `limit` bytes.
    static std::string HeadersTooLarge(size_t limit);
};

}  // namespace vd
