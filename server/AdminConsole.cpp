#include "server/AdminConsole.h"

#include "server/ApiError.h"
#include "server/Crypto.h"
#include "server/InputRules.h"

namespace vd::server {
namespace {

using Json = nlohmann::json;

HttpResponse JsonAnswer(int status, const Json& body) {
    HttpResponse r;
    r.status = status;
    r.body = SafeDump(body);
    r.headers.emplace_back("Cache-Control", "no-store");
    return r;
}

HttpResponse Page(int status, std::string html) {
    HttpResponse r;
    r.status = status;
    r.contentType = "text/html; charset=utf-8";
    r.body = std::move(html);
    r.headers.emplace_back("Cache-Control", "no-store");
    // The page runs only its own script and is never framed by another site.
    r.headers.emplace_back(
        "Content-Security-Policy",
        "default-src 'none'; script-src 'self' 'unsafe-inline'; style-src 'unsafe-inline'; "
        "connect-src 'self'; form-action 'self'; frame-ancestors 'none'");
    r.headers.emplace_back("X-Content-Type-Options", "nosniff");
    return r;
}

HttpResponse Refusal(int status, const std::string& message) {
    return JsonAnswer(status, {{"error", message}});
}

bool IsPlayFabId(const std::string& s) {
    if (s.size() != 16) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

AdminConsole::AdminConsole(std::string token, ClientApi& api, PlayerStore& store, ServiceFigures& figures,
                           AnalyticsStore* analytics)
    : token_(std::move(token)), api_(api), store_(store), figures_(figures), analytics_(analytics) {}

bool AdminConsole::IsConsolePath(const std::string& path) {
    return path == "/admin" || path.rfind("/admin/", 0) == 0;
}

std::string AdminConsole::CookieValue() const {
    return crypto::Hex(crypto::HmacSha256(token_, "valdrune-admin-console-cookie"));
}

AdminConsole::Access AdminConsole::Check(const HttpRequest& request) const {
    const std::string& authorization = request.Header("authorization");
    static const std::string kBearer = "Bearer ";
    if (authorization.rfind(kBearer, 0) == 0)
        return crypto::ConstantTimeEqual(authorization.substr(kBearer.size()), token_) ? Access::Granted
                                                                                       : Access::Refused;
    const std::string cookie = request.Cookie(kCookie);
    if (!cookie.empty())
        return crypto::ConstantTimeEqual(cookie, CookieValue()) ? Access::Granted : Access::Refused;
    return Access::None;
}

HttpResponse AdminConsole::Handle(const HttpRequest& request) {
    if (!Enabled()) {
        HttpResponse r = JsonAnswer(404, ApiError(ApiErrorKind::UnknownCall, "no such address").Body());
        return r;
    }
    if (request.path == "/admin/login" && request.method == "POST") return Login(request);
    const Access access = Check(request);
    if (access != Access::Granted) {
        HttpResponse r =
            Page(401, AdminLoginPage(access == Access::Refused ? "That token was not accepted." : ""));
        r.headers.emplace_back("WWW-Authenticate", "Bearer realm=\"valdrune-admin\"");
        r.log["admin"] = access == Access::Refused ? "refused" : "no token";
        return r;
    }
    if (request.path == "/admin/logout" && request.method == "POST") {
        HttpResponse r = Page(200, AdminLoginPage("Signed out."));
        r.headers.emplace_back("Set-Cookie",
                               std::string(kCookie) + "=; Path=/admin; Max-Age=0; HttpOnly; SameSite=Strict");
        r.log["admin"] = "logout";
        return r;
    }
    if (request.path == "/admin" || request.path == "/admin/") {
        if (request.method != "GET" && request.method != "HEAD")
            return Refusal(405, "the console page is read with GET");
        HttpResponse r = Page(200, AdminConsolePage());
        r.log["admin"] = "page";
        return r;
    }
    static const std::string kApi = "/admin/api/";
    if (request.path.rfind(kApi, 0) == 0) {
        const std::string what = request.path.substr(kApi.size());
        try {
            HttpResponse r = Api(what, request);
            r.log["admin"] = EscapeForLog(what, 32);
            return r;
        } catch (const StoreError& e) {
            HttpResponse r = Refusal(500, "the store could not be reached; nothing was changed");
            r.log["admin"] = EscapeForLog(what, 32);
            r.log["storage_error"] = e.what();
            return r;
        }
    }
    return Refusal(404, "the console has no such page");
}

HttpResponse AdminConsole::Login(const HttpRequest& request) {
    const auto form = ParseForm(request.body);
    auto it = form.find("token");
    if (it == form.end() || !crypto::ConstantTimeEqual(it->second, token_)) {
        HttpResponse r = Page(401, AdminLoginPage("That token was not accepted."));
        r.log["admin"] = "refused";
        return r;
    }
    HttpResponse r;
    r.status = 303;
    r.contentType = "text/plain; charset=utf-8";
    r.headers.emplace_back("Location", "/admin");
    r.headers.emplace_back("Set-Cookie", std::string(kCookie) + "=" + CookieValue() +
                                             "; Path=/admin; HttpOnly; SameSite=Strict");
    r.headers.emplace_back("Cache-Control", "no-store");
    r.log["admin"] = "login";
    return r;
}

HttpResponse AdminConsole::Api(const std::string& what, const HttpRequest& request) {
    const auto query = ParseForm(request.query);
    auto arg = [&](const char* name) {
        auto it = query.find(name);
        return it == query.end() ? std::string() : it->second;
    };
    const bool post = request.method == "POST";
    Json in = Json::object();
    if (post) {
        // Only a page of this site can send JSON with the cookie; a form of another site cannot.
        if (request.Header("content-type").rfind("application/json", 0) != 0)
            return Refusal(415, "changes are sent as application/json");
        in = Json::parse(request.body, nullptr, false);
        if (!in.is_object()) return Refusal(400, "the body must be a JSON object");
    } else if (request.method != "GET") {
        return Refusal(405, "use GET to read and POST to change");
    }
    auto player = [&](const std::string& id) -> std::optional<AccountRef> {
        if (!IsPlayFabId(id)) return std::nullopt;
        return store_.FindAccount(Upper(id));
    };

    if (what == "players" && !post) {
        const std::string q = arg("q");
        if (q.empty() || q.size() > 64)
            return Refusal(400, "search with 1 to 64 characters of an id or a name");
        Json found = Json::array();
        std::vector<AccountRef> accounts;
        if (auto byId = player(q)) accounts.push_back(*byId);
        for (AccountRef& a : store_.FindAccountsByName(InputRules::NameKey(q), 50))
            if (accounts.empty() || a.id != accounts.front().id) accounts.push_back(std::move(a));
        for (const AccountRef& a : accounts)
            found.push_back({{"PlayFabId", a.playFabId},
                             {"DisplayName", a.displayName},
                             {"Created", FormatUtcTime(a.createdMs)},
                             {"Banned", api_.IsBanned(a)}});
        return JsonAnswer(200, {{"players", found}});
    }
    if ((what == "player" || what == "export") && !post) {
        auto a = player(arg("id"));
        auto data = a ? store_.ExportPlayer(a->playFabId) : std::nullopt;
        if (!data) return Refusal(404, "no player has that id");
        (*data)["Banned"] = api_.IsBanned(*a);
        HttpResponse r = JsonAnswer(200, *data);
        if (what == "export")
            r.headers.emplace_back("Content-Disposition",
                                   "attachment; filename=\"player-" + a->playFabId + ".json\"");
        return r;
    }
    if (what == "ban" && post) {
        auto a = player(in.value("PlayFabId", ""));
        if (!a) return Refusal(404, "no player has that id");
        if (!in.contains("Banned") || !in["Banned"].is_boolean())
            return Refusal(400, "Banned must be true or false");
        api_.SetBanned(*a, in["Banned"].get<bool>());
        return JsonAnswer(200, {{"PlayFabId", a->playFabId}, {"Banned", api_.IsBanned(*a)}});
    }
    if (what == "reset" && post) {
        const std::string name = in.value("StatisticName", "");
        if (name.empty() || name == "@country" || !api_.Config().FindStatistic(name))
            return Refusal(404, "the server keeps no statistic named '" + EscapeForLog(name, 64) + "'");
        const int before = store_.CurrentVersion(name);
        const int after = store_.ResetStatistic(name, api_.Now());
        return JsonAnswer(200, {{"StatisticName", name}, {"ArchivedVersion", before}, {"Version", after}});
    }
    if (what == "figures" && !post) {
        Json figures = figures_.Snapshot();
        figures["players"] = store_.Stats().accounts;
        return JsonAnswer(200, figures);
    }
    if (what == "funnel" && !post) {
        if (!analytics_) return JsonAnswer(200, {{"players", 0}, {"events", 0}, {"levels", Json::array()}});
        return JsonAnswer(200, analytics_->Funnel(api_.Now()));
    }
    if (what == "statistics" && !post) {
        Json names = Json::array();
        for (const StatisticRule& rule : api_.Config().statistics)
            if (rule.name != "@country") names.push_back(rule.name);
        return JsonAnswer(200, {{"statistics", names}});
    }
    return Refusal(404, "the console has no such call");
}

}  // namespace vd::server
