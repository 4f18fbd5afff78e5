// Where each request of the service goes: POST /Client/<Call> to the Client
// API; POST /Social/<Call> to the simulated social network (SocialProvider),
// when it is on; POST /Analytics (a player's analytics events, with their session
// ticket) to the analytics store; /admin and below to the operator's console;
// when a folder of the built browser game is served, every other GET and
// HEAD to its files (WebFiles); everything else answered in the Client API's
// public error shape.
// It turns the handlers' answers into HTTP answers (status, JSON text, the
// fields of the request's log line), so the handlers know nothing of HTTP and
// the listener knows nothing of the calls.
#pragma once

#include "server/AdminConsole.h"
#include "server/AnalyticsStore.h"
#include "server/ClientApi.h"
#include "server/HttpExchange.h"
#include "server/ServiceFigures.h"
#include "server/SocialProvider.h"
#include "server/WebFiles.h"

namespace vd::server {

class ServiceRoutes {
public:
    // Everything handed in must outlive the routes; `web` may be null (no game files served),
    // `analytics` too (no analytics kept) and `social` (no simulated social network).
    ServiceRoutes(ClientApi& api, const WebFiles* web, AdminConsole& admin, AnalyticsStore* analytics,
                  ServiceFigures& figures, const SocialProvider* social = nullptr)
        : api_(api), web_(web), admin_(admin), analytics_(analytics), figures_(figures), social_(social) {}
    HttpResponse Handle(const HttpRequest& request);

private:
    HttpResponse ClientCall(const std::string& call, const HttpRequest& request);
    HttpResponse WebFile(const HttpRequest& request) const;
    HttpResponse Analytics(const HttpRequest& request);
    HttpResponse Social(const std::string& call, const HttpRequest& request);
    // The Client API's answer as HTTP, counted in the live figures under `name`.
    HttpResponse Answer(const std::string& name, const ClientApi::Reply& reply, double ms);
    ClientApi& api_;
    const WebFiles* web_;
    AdminConsole& admin_;
    AnalyticsStore* analytics_;
    ServiceFigures& figures_;
    const SocialProvider* social_;
};

}  // namespace vd::server
