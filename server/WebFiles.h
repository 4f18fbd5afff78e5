// The built browser game served as files beside the API: maps a request's
// target (as it came on the wire, percent-encoded, with or without a query)
// to a file under one folder and says how to answer. It knows no HTTP library:
// the listener hands in the method and the two headers that matter and sends
// back the status, the headers and either the short body or the whole file.
//
// What it answers:
// - "/" and any folder ending in "/" serve that folder's index.html; a folder
//   asked for without its "/" is redirected to it, so the page's relative
//   addresses resolve inside it.
// - The content type comes from the file's extension (application/wasm for the
//   game's code, application/manifest+json for the web app manifest).
// - A file with a precompressed sibling (name.br, name.gz, made when the game is
//   packaged) is sent compressed when Accept-Encoding takes brotli or gzip, with
//   Vary: Accept-Encoding; otherwise as it is.
// - Hashed file names (a part of 8 to 64 hex digits between dots, as in
//   "valdrune.3f2a9c1b.wasm") never change content, so they are cached for a
//   year and immutable; everything else (the page, the service worker, the
//   manifest) is revalidated on every load (no-cache) against its ETag, and a
//   matching If-None-Match is answered 304.
// - Only what lies inside the folder is ever read: ".." is refused, a symbolic
//   link is followed only when it ends inside the folder, and only regular files
//   are sent. Methods other than GET and HEAD are refused with 405.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Result.h"

namespace vd::server {

struct WebRequest {
    std::string method;          // "GET" or "HEAD"; anything else is refused
    std::string target;          // the request target as sent: "/", "/a%20b.js?v=2"
    std::string acceptEncoding;  // the Accept-Encoding header, "" when absent
    std::string ifNoneMatch;     // the If-None-Match header, "" when absent
};

struct WebReply {
    int status = 200;
    // Content-Type and the rest, in the order they are to be sent.
    std::vector<std::pair<std::string, std::string>> headers;
    // The body of a short answer (an error text); empty when `file` is to be sent.
    std::string body;
    // The file whose bytes form the body (sent whole; for HEAD, only its size counts).
    std::filesystem::path file;
    std::uintmax_t fileSize = 0;

    // The value of header `name` (compared without case), "" when not set.
    std::string Header(std::string_view name) const;
};

class WebFiles {
public:
    // Serves the files under `dir`; fails when it is not a folder or has no index.html.
    static vd::Result<WebFiles> Open(const std::string& dir);

    WebReply Serve(const WebRequest& request) const;

    const std::filesystem::path& Root() const { return root_; }

    // The Content-Type sent for a file of this name.
    static std::string ContentType(std::string_view fileName);
    // True when the name carries a content hash, so that its content never changes.
    static bool IsHashedName(std::string_view fileName);
    // The coding to send ("br", "gzip" or "") given Accept-Encoding and which siblings exist.
    static std::string ChooseEncoding(std::string_view acceptEncoding, bool haveBrotli, bool haveGzip);

private:
    explicit WebFiles(std::filesystem::path root) : root_(std::move(root)) {}

    std::filesystem::path root_;  // canonical, without a trailing separator
};

}  // namespace vd::server
