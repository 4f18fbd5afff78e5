// Where each request of the service goes: POST /Client/<Call> to the Client
// API; when a folder of the built browser game is served, every other GET and
// HEAD to its files (WebFiles); everything else answered in the Client API's
// public error shape.
// It turns the handlers' answers into HTTP answers (status, JSON text, the
// fields of the request's log line), so the handlers know nothing of HTTP and
// the listener knows nothing of the calls.
#pragma once

#include "server/ClientApi.h"
#include "server/HttpExchange.h"
#include "server/WebFiles.h"

namespace vd::server {

class ServiceRoutes {
public:
    // `web` may be null (no game files served); it must outlive the routes.
    ServiceRoutes(ClientApi& api, const WebFiles* web) : api_(api), web_(web) {}
    HttpResponse Handle(const HttpRequest& request);

private:
    HttpResponse ClientCall(const std::string& call, const HttpRequest& request);
    HttpResponse WebFile(const HttpRequest& request) const;
    ClientApi& api_;
    const WebFiles* web_;
};

}  // namespace vd::server
