#include "server/WebFiles.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <system_error>

namespace vd::server {
namespace fs = std::filesystem;

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path part of a target, percent-decoded; nullopt for a broken escape or a NUL.
std::optional<std::string> DecodePath(std::string_view target) {
    const size_t end = target.find_first_of("?#");
    if (end != std::string_view::npos) target = target.substr(0, end);
    std::string out;
    out.reserve(target.size());
    for (size_t i = 0; i < target.size(); ++i) {
        char c = target[i];
        if (c == '%') {
            if (i + 2 >= target.size()) return std::nullopt;
            const int hi = HexValue(target[i + 1]), lo = HexValue(target[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        if (c == '\0') return std::nullopt;
        out += c;
    }
    return out;
}

// One part of a path for a Location header: anything but letters, digits and -._~ as %XX.
std::string Encode(std::string_view part) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : part) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

// True when `inner` is `root` or lies below it (both canonical).
bool IsInside(const fs::path& inner, const fs::path& root) {
    auto r = root.begin(), i = inner.begin();
    for (; r != root.end(); ++r, ++i)
        if (i == inner.end() || *i != *r) return false;
    return true;
}

// The canonical form of `p` when it exists as a regular file inside `root`.
std::optional<fs::path> RegularFileInside(const fs::path& p, const fs::path& root) {
    std::error_code ec;
    const fs::path real = fs::canonical(p, ec);
    if (ec || !IsInside(real, root) || !fs::is_regular_file(real, ec)) return std::nullopt;
    return real;
}

WebReply Short(int status, std::string text) {
    WebReply reply;
    reply.status = status;
    reply.headers = {{"Content-Type", "text/plain; charset=utf-8"}, {"Cache-Control", "no-store"}};
    reply.body = std::move(text) + "\n";
    return reply;
}

std::string Tag(const fs::path& file, std::uintmax_t size, std::string_view coding) {
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    const long long ticks = ec ? 0 : static_cast<long long>(written.time_since_epoch().count());
    char text[96];
    std::snprintf(text, sizeof text, "\"%llx-%llx%s%.*s\"", static_cast<unsigned long long>(size),
                  static_cast<unsigned long long>(ticks), coding.empty() ? "" : "-",
                  static_cast<int>(coding.size()), coding.data());
    return text;
}

// True when If-None-Match names `tag` (or is "*"); weak forms compare equal.
bool Matches(std::string_view ifNoneMatch, std::string_view tag) {
    while (!ifNoneMatch.empty()) {
        const size_t comma = ifNoneMatch.find(',');
        std::string_view one = Trim(ifNoneMatch.substr(0, comma));
        if (one == "*") return true;
        if (one.substr(0, 2) == "W/") one.remove_prefix(2);
        if (one == tag) return true;
        if (comma == std::string_view::npos) break;
        ifNoneMatch.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

std::string WebReply::Header(std::string_view name) const {
    const std::string wanted = Lower(name);
    for (const auto& [key, value] : headers)
        if (Lower(key) == wanted) return value;
    return "";
}

vd::Result<WebFiles> WebFiles::Open(const std::string& dir) {
    std::error_code ec;
    const fs::path root = fs::canonical(dir, ec);
    if (ec || !fs::is_directory(root, ec))
        return vd::Fail("--web " + dir + ": no such folder (build the browser game with make web)");
    if (!fs::is_regular_file(root / "index.html", ec))
        return vd::Fail("--web " + dir +
                        ": the folder has no index.html (build the browser game with make web)");
    return WebFiles(root);
}

std::string WebFiles::ContentType(std::string_view fileName) {
    static const std::map<std::string, std::string> types = {
        {"html", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"mjs", "text/javascript; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},
        {"json", "application/json"},
        {"map", "application/json"},
        {"webmanifest", "application/manifest+json"},
        {"wasm", "application/wasm"},
        {"data", "application/octet-stream"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"webp", "image/webp"},
        {"svg", "image/svg+xml"},
        {"ico", "image/x-icon"},
        {"ogg", "audio/ogg"},
        {"wav", "audio/wav"},
        {"mp3", "audio/mpeg"},
        {"ttf", "font/ttf"},
        {"otf", "font/otf"},
        {"woff2", "font/woff2"},
        {"txt", "text/plain; charset=utf-8"},
        {"gz", "application/gzip"},
    };
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return "application/octet-stream";
    const auto found = types.find(Lower(fileName.substr(dot + 1)));
    return found == types.end() ? "application/octet-stream" : found->second;
}

bool WebFiles::IsHashedName(std::string_view fileName) {
    // Parts between dots, never the first (the name) nor the last (the extension).
    size_t start = fileName.find('.');
    while (start != std::string_view::npos) {
        const size_t next = fileName.find('.', start + 1);
        if (next == std::string_view::npos) return false;
        const std::string_view part = fileName.substr(start + 1, next - start - 1);
        if (part.size() >= 8 && part.size() <= 64 &&
            std::all_of(part.begin(), part.end(), [](char c) { return HexValue(c) >= 0; }))
            return true;
        start = next;
    }
    return false;
}

std::string WebFiles::ChooseEncoding(std::string_view acceptEncoding, bool haveBrotli, bool haveGzip) {
    // Each listed coding with its weight; "*" stands for any coding not listed.
    std::map<std::string, double> weights;
    while (!acceptEncoding.empty()) {
        const size_t comma = acceptEncoding.find(',');
        std::string_view item = Trim(acceptEncoding.substr(0, comma));
        double q = 1;
        if (const size_t semi = item.find(';'); semi != std::string_view::npos) {
            std::string_view param = Trim(item.substr(semi + 1));
            item = Trim(item.substr(0, semi));
            if (param.size() > 2 && (param[0] == 'q' || param[0] == 'Q') && param[1] == '=') {
                try {
                    q = std::stod(std::string(param.substr(2)));
                } catch (const std::exception&) {
                    q = 0;
                }
            }
        }
        if (!item.empty()) weights[Lower(item)] = q;
        if (comma == std::string_view::npos) break;
        acceptEncoding.remove_prefix(comma + 1);
    }
    auto weight = [&](const std::string& coding) {
        if (auto found = weights.find(coding); found != weights.end()) return found->second;
        if (coding == "gzip")
            if (auto found = weights.find("x-gzip"); found != weights.end()) return found->second;
        if (auto any = weights.find("*"); any != weights.end()) return any->second;
        return 0.0;
    };
    const double br = haveBrotli ? weight("br") : 0, gz = haveGzip ? weight("gzip") : 0;
    if (br > 0 && br >= gz) return "br";
    if (gz > 0) return "gzip";
    return "";
}

WebReply WebFiles::Serve(const WebRequest& request) const {
    if (request.method != "GET" && request.method != "HEAD") {
        WebReply reply = Short(405, "only GET and HEAD are served here");
        reply.headers.emplace_back("Allow", "GET, HEAD");
        return reply;
    }
    const std::optional<std::string> path = DecodePath(request.target);
    if (!path || path->empty() || path->front() != '/') return Short(400, "the address could not be read");

    fs::path wanted = root_;
    std::string clean;  // the path again, its parts percent-encoded, without empty or "." parts
    size_t start = 1;
    while (start <= path->size()) {
        const size_t slash = std::min(path->find('/', start), path->size());
        const std::string part = path->substr(start, slash - start);
        if (part == "..") return Short(400, "the address leaves the served folder");
        if (!part.empty() && part != ".") {
            wanted /= part;
            clean += '/' + Encode(part);
        }
        start = slash + 1;
    }

    std::error_code ec;
    const fs::path real = fs::canonical(wanted, ec);
    if (ec || !IsInside(real, root_)) return Short(404, "no such file");
    if (fs::is_directory(real, ec)) {
        if (path->back() != '/') {
            WebReply reply = Short(301, "moved");
            // Built from the clean path, so that "//name" cannot become another host's address.
            const std::string_view target = request.target;
            const size_t query = target.find('?');
            std::string location = clean + '/';
            if (query != std::string_view::npos) location += target.substr(query);
            reply.headers.emplace_back("Location", location);
            return reply;
        }
        wanted = real / "index.html";
    }
    const std::optional<fs::path> file = RegularFileInside(wanted, root_);
    if (!file) return Short(404, "no such file");

    const std::string name = file->filename().string();
    const std::optional<fs::path> brotli = RegularFileInside(file->string() + ".br", root_);
    const std::optional<fs::path> gzip = RegularFileInside(file->string() + ".gz", root_);
    const std::string coding = ChooseEncoding(request.acceptEncoding, brotli.has_value(), gzip.has_value());

    WebReply reply;
    reply.file = coding == "br" ? *brotli : coding == "gzip" ? *gzip : *file;
    reply.fileSize = fs::file_size(reply.file, ec);
    if (ec) return Short(404, "no such file");
    const std::string tag = Tag(reply.file, reply.fileSize, coding);
    reply.headers = {
        {"Content-Type", ContentType(name)},
        {"Cache-Control", IsHashedName(name) ? "public, max-age=31536000, immutable" : "no-cache"},
        {"ETag", tag},
        {"X-Content-Type-Options", "nosniff"}};
    if (brotli || gzip) reply.headers.emplace_back("Vary", "Accept-Encoding");
    if (!coding.empty()) reply.headers.emplace_back("Content-Encoding", coding);
    if (!request.ifNoneMatch.empty() && Matches(request.ifNoneMatch, tag)) {
        reply.status = 304;
        reply.file.clear();
        reply.fileSize = 0;
    }
    return reply;
}

}  // namespace vd::server
