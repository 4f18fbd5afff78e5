// The "online-check" command, for testers and operators: one round trip of
// everything the game asks of its back-end, headless, printed as one JSON
// object (see OnlineRoundTrip). Against the embedded service on a throwaway
// store unless --backend names a server. The player's own data is never
// touched: the check keeps its data in memory.
// Exit code: 0 when every step succeeds, 1 when one fails, 2 on bad flags.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/AppCommand.h"
#include "app/OnlineBackend.h"
#include "data/ResourcesController.h"
#include "online/DisplayName.h"
#include "online/OnlineRoundTrip.h"
#include "platform/BackendService.h"
#include "platform/GameHost.h"
#include "platform/HttpLimits.h"
#include "platform/Log.h"
#include "platform/PreferenceStoreMemory.h"

namespace {
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// The trip part is handed to OnlineRoundTrip unchanged; an empty back-end address selects the
// embedded service.
struct CheckOptions {
    std::string backend;
    OnlineRoundTrip::Options trip;
};

// Fractional milliseconds from the steady clock, which a change of the system time does not
// disturb.
double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

int RunCheck(const CheckOptions& o) {
    const auto start = Clock::now();
    vd::Log::SetEcho(false);  // the one JSON line is the output; the log file keeps the details
    // Installed before the host is created, so that preferences written during the trip go to
    // memory.
    vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
    if (auto used = ResourcesController::UseCatalogueFolder(""); !used) {
        std::cout << json{{"ok", false}, {"error", "catalogues: " + used.error()}}.dump() << "\n";
        return 1;
    }
    // Both flag checks come before a server is started or a folder made, so returning 2 leaves
    // nothing to tidy up.
    if (!DisplayName::IsCatalogueCountry(o.trip.country)) {
        std::cerr << "online-check: --country: '" << o.trip.country << "' is not a country code of the catalogue\n";
        return 2;
    }
    if (!o.trip.name.empty() && !DisplayName::Problem(o.trip.name).empty()) {
        std::cerr << "online-check: --name: '" << o.trip.name
                  << "' is not a name the game sends (3 to 20 characters, no | _ < > & or quotes)\n";
        return 2;
    }
    // Its destructor stops an embedded server on whichever way out is taken. With a shared address
    // it is never started.
    OnlineBackend backend;
    std::filesystem::path scratch;
    if (!o.backend.empty()) {
        vd::BackendService::SetBaseUrl(o.backend);
    } else {
        static std::mt19937_64 rng(std::random_device{}());
        // The random suffix, below one billion, keeps checks that run side by side apart: a draw
        // of 7,000,000,042 gives valdrune-online-check-42.
        scratch =
            std::filesystem::temp_directory_path() / ("valdrune-online-check-" + std::to_string(rng() % 1000000000));
        std::filesystem::create_directories(scratch);
        if (vd::Status started = backend.StartEmbedded((scratch / "backend.db").string()); !started) {
            std::cout << json{{"ok", false}, {"kind", "embedded"}, {"error", started.error()}}.dump() << "\n";
            std::filesystem::remove_all(scratch);
            return 1;
        }
    }
    const auto tripStart = Clock::now();
    json steps;
    bool ok = false;
    {
        // The inner block destroys the host while the back-end still runs, before the time is
        // taken, so roundTripMs includes setting up and closing the host.
        vd::GameHost host;
        ok = OnlineRoundTrip::Run(host, o.trip, steps);
    }
    const double roundTrip = Ms(tripStart);
    // Put together before Stop, which would clear the embedded address. Times are rounded to a
    // tenth: 123.456 becomes 1234.56, then 1235, then 123.5. totalMs also covers loading the
    // catalogues and starting the server.
    json out = {{"ok", ok},
                {"backend", vd::BackendService::BaseUrl()},
                {"kind", o.backend.empty() ? "embedded" : "shared"},
                {"roundTripMs", std::round(roundTrip * 10) / 10},
                {"totalMs", std::round(Ms(start) * 10) / 10},
                {"steps", steps}};
    std::cout << out.dump() << "\n";
    // The server is stopped before its store is deleted. For a shared back-end scratch is empty
    // and nothing is removed.
    backend.Stop();
    if (!scratch.empty()) std::filesystem::remove_all(scratch);
    return ok ? 0 : 1;
}
}  // namespace

static AppCommand onlineCheck{
    "online-check",
    "log in, name, post, read the world and country boards and the own rank, back up and read back; one JSON line",
    [](CLI::App& cmd, AppContext&) -> AppRun {
        auto o = std::make_shared<CheckOptions>();
        cmd.add_option("--backend", o->backend, "address of the back-end to check (default: the embedded service)")
            ->check([](const std::string& url) { return vd::HttpLimits::Parse(url).error; });
        cmd.add_option("--custom-id", o->trip.customId, "log in with this custom id (default: a fresh one)");
        cmd.add_option("--name", o->trip.name, "display name to set (default: a fresh one)");
        cmd.add_option("--country", o->trip.country, "country code of the display name (default US)");
        cmd.add_option("--level", o->trip.level, "0-based level posted (default 4)")->check(CLI::Range(0, 20));
        return [o] { return RunCheck(*o); };
    }};
