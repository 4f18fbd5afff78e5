// The operator's console at /admin: a page of plain HTML and a little
// JavaScript over a small JSON interface under /admin/api/ (players by id or
// name, their statistics and data, a player's export, ban and unban, a
// statistic reset now, the live figures, the analytics funnel).
//
// Every request needs the operator's token, given as "Authorization: Bearer
// TOKEN" or as the cookie the page's token form sets (HttpOnly, SameSite=Strict;
// its value is derived from the token, not the token itself). Tokens are
// compared in constant time. Without a token, or with a wrong one, the answer
// is 401 with the token form and no admin data; a wrong token is written in
// the log (never the token). Changes are POSTs of JSON, which a page of another
// site cannot send with the cookie. With no token configured the console is
// off and /admin is not found.
#pragma once

#include <string>

#include "server/AnalyticsStore.h"
#include "server/ClientApi.h"
#include "server/HttpExchange.h"
#include "server/PlayerStore.h"
#include "server/ServiceFigures.h"

namespace vd::server {

class AdminConsole {
public:
    // `analytics` may be null (no analytics file kept).
    AdminConsole(std::string token, ClientApi& api, PlayerStore& store, ServiceFigures& figures,
                 AnalyticsStore* analytics);
    bool Enabled() const { return !token_.empty(); }
    // True for the paths the console answers (/admin and below).
    static bool IsConsolePath(const std::string& path);
    HttpResponse Handle(const HttpRequest& request);

    static constexpr const char* kCookie = "valdrune_admin";

private:
    enum class Access { None, Granted, Refused };
    Access Check(const HttpRequest& request) const;
    HttpResponse Login(const HttpRequest& request);
    HttpResponse Api(const std::string& what, const HttpRequest& request);
    std::string CookieValue() const;

    std::string token_;
    ClientApi& api_;
    PlayerStore& store_;
    ServiceFigures& figures_;
    AnalyticsStore* analytics_;
};

// The console's pages: the token form (with a message when one is due) and the console.
std::string AdminLoginPage(const std::string& message);
std::string AdminConsolePage();

}  // namespace vd::server
