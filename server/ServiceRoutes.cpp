#include "server/ServiceRoutes.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "server/ApiError.h"

namespace vd::server {
namespace {

// A Client call's name: letters and digits, as every call of the API is named.
bool IsCallName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

HttpResponse Json(int status, const nlohmann::json& body) {
    HttpResponse r;
    r.status = status;
    r.body = SafeDump(body);
    return r;
}

}  // namespace

HttpResponse ServiceRoutes::Handle(const HttpRequest& request) {
    static const std::string kClient = "/Client/";
    if (request.path.compare(0, kClient.size(), kClient) == 0) {
        const std::string call = request.path.substr(kClient.size());
        if (request.method == "POST" && IsCallName(call)) return ClientCall(call, request);
    } else if (static const std::string kSocial = "/Social/";
               social_ && request.method == "POST" && request.path.compare(0, kSocial.size(), kSocial) == 0) {
        const std::string call = request.path.substr(kSocial.size());
        if (call == "SignUp" || call == "SignIn") return Social(call, request);
    } else if (request.path == "/Analytics" && request.method == "POST" && analytics_) {
        return Analytics(request);
    } else if (AdminConsole::IsConsolePath(request.path) && admin_.Enabled()) {
        return admin_.Handle(request);
    } else if (web_ && (request.method == "GET" || request.method == "HEAD")) {
        return WebFile(request);
    }
    return Json(404,
                ApiError(ApiErrorKind::UnknownCall, "no such address; calls are POST /Client/<Call>").Body());
}

HttpResponse ServiceRoutes::WebFile(const HttpRequest& request) const {
    const std::string target = request.query.empty() ? request.path : request.path + "?" + request.query;
    WebReply reply = web_->Serve(
        {request.method, target, request.Header("accept-encoding"), request.Header("if-none-match")});
    HttpResponse r;
    r.status = reply.status;
    r.contentType = reply.Header("Content-Type");
    for (const auto& [name, value] : reply.headers)
        if (name != "Content-Type") r.headers.emplace_back(name, value);
    if (!reply.file.empty()) {
        std::ifstream in(reply.file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!in) {
            r.status = 500;
            r.contentType = "text/plain; charset=utf-8";
            r.body = "the file could not be read\n";
        } else {
            r.body = std::move(bytes).str();
        }
    } else {
        r.body = std::move(reply.body);
    }
    return r;
}

HttpResponse ServiceRoutes::ClientCall(const std::string& call, const HttpRequest& request) {
    const auto started = std::chrono::steady_clock::now();
    const ClientApi::Reply reply =
        api_.Handle(call, request.body, request.Header("x-authorization"), request.clientAddress);
    return Answer(
        call, reply,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
}

HttpResponse ServiceRoutes::Analytics(const HttpRequest& request) {
    const auto started = std::chrono::steady_clock::now();
    const ClientApi::Reply reply = api_.HandleSessionCall(
        request.body, request.Header("x-authorization"), request.clientAddress,
        [this](const nlohmann::json& in, const AccountRef& me) {
            const auto events = in.find("Events");
            if (events == in.end())
                throw ApiError(ApiErrorKind::InvalidParams, "Events is required", "Events");
            if (auto bad = analytics_->Add(me.playFabId, *events, api_.Now()))
                throw ApiError(ApiErrorKind::InvalidParams, *bad, "Events");
            return nlohmann::json{{"Received", events->size()}};
        });
    return Answer(
        "Analytics", reply,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
}

HttpResponse ServiceRoutes::Social(const std::string& call, const HttpRequest& request) {
    const auto started = std::chrono::steady_clock::now();
    const ClientApi::Reply reply =
        api_.HandleOpenCall(request.body, request.clientAddress, [&](const nlohmann::json& in) {
            return call == "SignUp" ? social_->SignUp() : social_->SignIn(in, api_.Now());
        });
    return Answer(
        "Social" + call, reply,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
}

HttpResponse ServiceRoutes::Answer(const std::string& call, const ClientApi::Reply& reply, double ms) {
    figures_.Record(call, reply.status, ms);
    HttpResponse r = Json(reply.status, reply.body);
    if (auto retry = reply.body.find("retryAfterSeconds");
        retry != reply.body.end() && retry->is_number_integer())
        r.headers.emplace_back("Retry-After", std::to_string(retry->get<int>()));
    r.log["call"] = call;
    if (!reply.accountHash.empty()) r.log["account"] = reply.accountHash;
    if (!reply.storageError.empty()) r.log["storage_error"] = reply.storageError;
    return r;
}

}  // namespace vd::server
